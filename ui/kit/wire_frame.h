// The rubber-band frame the kit attaches to a view that the user may drag
// and resize: eight sizing handles around the band, and a press near an
// edge of the view sizes it instead of dragging it.
#pragma once

#include "platform/pwr/mouse.h"

class UWireFrame : public PWR_CWireFrame {
public:
    // The group enclosure is not used: a frame works on its owner alone.
    UWireFrame(PWR_CView* owner, PWR_CSubview* groupEnclosure = nullptr);

    // A press on a handle band of a sizable frame is taken, as sizing;
    // otherwise the framework's check decides (a drag).
    bool DoDraggingCheck(const PWR_CPoint& p) override;
    // 1, with the edges to size and the grab point set, when the point
    // lies on a handle band of the owner's visible area; else 0.
    virtual int DoSizingCheck(const PWR_CPoint& p);
    // State 2 always draws; another state is drawn only when it differs
    // from the last one drawn (the handles are drawn in exclusive-or).
    void DrawGrabbers(int state) override;

private:
    int itsLastState = -1;
};
