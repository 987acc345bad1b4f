// A subview whose content is larger than its frame: its scroll bars (its
// own controls, outside the subview list) move the subviews.
#pragma once

#include <memory>

#include "platform/pwr/native.h"

class PWR_CScroller : public PWR_CSubview, public PWR_NScrollBar::Listener {
    PWR_DECLARE_TYPE();
    static constexpr int SCROLLBAR_SIZE = 16;
    static constexpr int LINE_STEP = 10;

    PWR_CScroller(PWR_CSubview* enclosure, const PWR_CRect& frame);
    ~PWR_CScroller() override;

    // Makes the scroll bars asked for along the frame's right and bottom
    // edges, for content of the given size.
    virtual void IScroller(bool horizontal, bool vertical, float content_width, float content_height);
    void SetContentSize(float width, float height);
    // The visible part of the content (the frame without the bars).
    PWR_CRect GetViewArea() const;
    PWR_CPoint GetOrigin() const { return origin_; }
    // Scrolls so that the content's point lies at the view area's top-left.
    void ScrollTo(const PWR_CPoint& origin);
    // Moves the subviews by the offset and redraws.
    virtual void ScrollViews(float dx, float dy);
    // Scrolls so that the rectangle (window coordinates) becomes visible.
    void AutoScroll(const PWR_CRect& r);
    PWR_NScrollBar* GetHScrollBar() const { return hbar_.get(); }
    PWR_NScrollBar* GetVScrollBar() const { return vbar_.get(); }

    void ScrollBarUsed(PWR_NScrollBar* bar, int what, int pos) override;
    void Size(const PWR_CRect& frame) override;
    void Draw(const PWR_CRect* clip) override;
    void Disable() override;
    void Enable() override;

private:
    void PlaceBars();
    PWR_CPoint Limit() const;

    std::unique_ptr<PWR_NScrollBar> hbar_, vbar_;
    float content_w_ = 0, content_h_ = 0;
    PWR_CPoint origin_;
};
