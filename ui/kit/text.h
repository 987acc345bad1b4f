// The static text of nearly every window: captions, field labels, values
// shown in panels, clickable words. It starts with the look of its window's
// base label, sizes itself to its text from font metrics it caches, draws
// its text in one of six placements (one vertical), can draw a border and
// an opaque background, and acts as a push button when it has a command.
#pragma once

#include <cstdint>

#include "platform/pwr/drawn.h"
#include "platform/pwr/font.h"
#include "ui/kit/kit_commands.h"

// A label with the kit's null command UCMD_NULL (or with none) is no
// button.

// Placements of a label's text.
enum UTextLayout : int {
    UTEXT_TOP_LEFT = 0,     // first line at the top; the frame follows the text
    UTEXT_LEFT = 1,         // left, the block centred vertically
    UTEXT_RIGHT = 2,        // right-aligned, centred vertically
    UTEXT_CENTER = 3,       // centred both ways
    UTEXT_INDENTED = 4,     // left with a 3-pixel indent, centred vertically
    UTEXT_VERTICAL = 5,     // one character per row; the frame follows the text
};

class UText : public PWR_CText {
    PWR_DECLARE_TYPE();

    // At the point, sized to the text.
    UText(PWR_CSubview* enclosure, const PWR_CPoint& origin, const PWR_CStringRW& text,
          const PWR_CFont* font = nullptr);
    // In the frame.
    UText(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& text,
          const PWR_CFont* font = nullptr);
    // A caption for the control to its right: right-aligned, from left to
    // 2 horizontal dialog units before the control.
    UText(PWR_CSubview* enclosure, float left, PWR_CView* control, const PWR_CStringRW& text,
          const PWR_CFont* font = nullptr);
    ~UText() override;

    void SetLayout(int placement);
    int GetLayout() const { return itsLayout; }
    // An unchanged text does nothing.
    void SetText(const PWR_CStringRW& text) override;
    // The text's height from fresh metrics, and its width.
    virtual float GetHeight();
    virtual float GetWidth();
    // The height with the metrics from the cache (font: the environment's
    // when null).
    virtual float GetCachedHeight(const PWR_CFont* font);
    // The line (from 1) and character (from 1) under a point given
    // relative to the label.
    void FitToWidth(const PWR_CPoint& point, int* line, int* column);

    void Draw(const PWR_CRect* clip) override;
    void DoMouseDown(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void DoMouseUp(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void DoMouseMove(const PWR_CPoint& p, short button, bool shift, bool control) override;
    void DoMouseDouble(const PWR_CPoint& p, short button, bool shift, bool control) override;

    int GetAscent() const { return itsAscent; }
    int GetLineHeight() const { return itsLineHeight; }

    int16_t itsBorder = 0;
    int16_t itsMouseDown = 0;
    int16_t itsPressed = 0;
    int16_t itsPressHighlight = 1;
    // Where the last press or release happened, relative to the label (a
    // point FitToWidth takes as it is).
    PWR_CPoint itsPressPoint;

private:
    void CopyBaseLabel(const PWR_CFont* font);
    PWR_CPoint LabelPoint(const PWR_CPoint& p) const;
    bool IsButton() const;
    float HeightFor(int leading, int ascent, int descent);
    void FitFrameToText();
    void RedrawInPlace();
    void ShowPressed(bool pressed);

    int itsLayout = UTEXT_TOP_LEFT;
    int itsAscent = 0;
    int itsLineHeight = 0;
};

// Empties the labels' text-metrics cache (a new window, a window brought
// to the front).
void resettextmetrics();
// Sets the view's text (a null view is left alone).
void settextof(UText* view, const char* text);
// Whether the cache holds the font's metrics.
bool textmetricscached(const PWR_CFont& font);
