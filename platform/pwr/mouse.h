// Mouse handling ahead of the views: a window's mouse manager offers each
// mouse event to its handlers in the order they registered before the
// views see it. Drag sources and wire frames are such handlers.
#pragma once

#include <vector>

#include "platform/pwr/view.h"

class PWR_CMouseManager;

class PWR_CMouseHandler {
public:
    PWR_CMouseHandler() = default;
    PWR_CMouseHandler(const PWR_CMouseHandler&) = delete;
    PWR_CMouseHandler& operator=(const PWR_CMouseHandler&) = delete;
    // Leaves the managers it registered with.
    virtual ~PWR_CMouseHandler();
    // True when the handler took the event (the views do not see it). The
    // point and modifiers may be changed for the handlers after it.
    virtual bool DoDown(PWR_CWindow*, PWR_CPoint&, short&, bool&, bool&) { return false; }
    virtual bool DoUp(PWR_CWindow*, PWR_CPoint&, short&, bool&, bool&) { return false; }
    virtual bool DoMove(PWR_CWindow*, PWR_CPoint&, short&, bool&, bool&) { return false; }
    virtual bool DoDouble(PWR_CWindow*, PWR_CPoint&, short&, bool&, bool&) { return false; }
    // The view the handler works on is going.
    virtual void ViewGone(PWR_CView*) {}
    // True while the handler follows the mouse (a drag under way).
    virtual bool IsTracking() const { return false; }

private:
    friend class PWR_CMouseManager;
    std::vector<PWR_CMouseManager*> managers_;
};

class PWR_CMouseManager {
public:
    explicit PWR_CMouseManager(PWR_CWindow* window) : window_(window) {}
    ~PWR_CMouseManager();
    PWR_CMouseManager(const PWR_CMouseManager&) = delete;
    PWR_CMouseManager& operator=(const PWR_CMouseManager&) = delete;
    // The manager does not own its handlers; a handler that goes leaves it.
    void RegisterMouseHandler(PWR_CMouseHandler* handler);
    void UnregisterMouseHandler(PWR_CMouseHandler* handler);
    bool DoDown(PWR_CWindow* w, PWR_CPoint& p, short& button, bool& shift, bool& control);
    bool DoUp(PWR_CWindow* w, PWR_CPoint& p, short& button, bool& shift, bool& control);
    bool DoMove(PWR_CWindow* w, PWR_CPoint& p, short& button, bool& shift, bool& control);
    bool DoDouble(PWR_CWindow* w, PWR_CPoint& p, short& button, bool& shift, bool& control);
    // True while one of the handlers follows the mouse.
    bool IsTracking() const;
    // One XVT mouse event; true when a handler took it.
    bool DoEvent(int16_t type, PWR_CPoint p, short button, bool shift, bool control);
    void ViewGone(PWR_CView* view);

private:
    PWR_CWindow* window_;
    std::vector<PWR_CMouseHandler*> handlers_;
};

class PWR_CDragSource;

// A drop target. Points are in task-window coordinates.
class PWR_CDragSink {
public:
    // A target over the view's frame (null: a target that answers IsOver
    // itself).
    explicit PWR_CDragSink(PWR_CView* view = nullptr) : view_(view) {}
    virtual ~PWR_CDragSink();
    virtual bool IsOver(const PWR_CPoint& task_point);
    virtual void Enter(PWR_CDragSource*, const PWR_CPoint&) {}
    virtual void Over(PWR_CDragSource*, const PWR_CPoint&) {}
    virtual void Leave(PWR_CDragSource*, const PWR_CPoint&) {}
    virtual void Drop(PWR_CDragSource*, const PWR_CPoint&, long) {}
    PWR_CView* GetView() const { return view_; }

private:
    friend class PWR_CDragSource;
    PWR_CView* view_;
    std::vector<PWR_CDragSource*> sources_;
};

// Where a drag starts: DoDrag begins it while the button is down; the
// moves then go to the registered sinks (enter, over, leave) and the
// release drops on the sink under the pointer.
class PWR_CDragSource : public PWR_CMouseHandler {
public:
    explicit PWR_CDragSource(PWR_CView* view) : view_(view) {}
    ~PWR_CDragSource() override;
    void RegisterSink(PWR_CDragSink* sink, bool on = true);
    // Starts a drag carrying data from the window, with that cursor.
    virtual void DoDrag(long flags, long data, PWR_CWindow* window, long cursor);
    bool IsDragging() const { return window_ != nullptr; }
    long GetData() const { return data_; }
    PWR_CView* GetView() const { return view_; }

    bool DoMove(PWR_CWindow* w, PWR_CPoint& p, short&, bool&, bool&) override;
    // The release leaves the sink under the pointer, then drops on it.
    bool DoUp(PWR_CWindow* w, PWR_CPoint& p, short&, bool&, bool&) override;
    void ViewGone(PWR_CView* view) override;
    bool IsTracking() const override { return IsDragging(); }

private:
    friend class PWR_CDragSink;
    PWR_CPoint ToTask(PWR_CWindow* w, const PWR_CPoint& p) const;
    void End();

    PWR_CView* view_;
    std::vector<PWR_CDragSink*> sinks_;
    PWR_CDragSink* current_ = nullptr;
    PWR_CWindow* window_ = nullptr;
    long data_ = 0;
};

// A rubber-band frame over a view: pressing inside the view drags it,
// pressing within GRABBERSIZE of an edge (when sizing is on) moves that
// edge; the band is drawn in exclusive-or while the button is down. At the
// release the view takes its new frame and the window gets 20006.
class PWR_CWireFrame : public PWR_CMouseHandler {
public:
    static constexpr int GRABBERSIZE = 6;
    enum Edge { TOP = 1, BOTTOM = 2, LEFT = 4, RIGHT = 8 };

    explicit PWR_CWireFrame(PWR_CView* owner, bool sizing = true) : owner_(owner), sizing_(sizing) {}
    ~PWR_CWireFrame() override;
    PWR_CView* GetOwner() const { return owner_; }
    void SetSizing(bool on) { sizing_ = on; }
    bool IsSizing() const { return sizing_; }
    // Whether a press at the point starts a drag of the owner.
    virtual bool DoDraggingCheck(const PWR_CPoint& p);
    // The edges a press at the point would size (0: none).
    int EdgesAt(const PWR_CPoint& p) const;

    bool DoDown(PWR_CWindow* w, PWR_CPoint& p, short&, bool&, bool&) override;
    bool DoMove(PWR_CWindow* w, PWR_CPoint& p, short&, bool&, bool&) override;
    bool DoUp(PWR_CWindow* w, PWR_CPoint& p, short&, bool&, bool&) override;
    void ViewGone(PWR_CView* view) override;
    bool IsTracking() const override { return tracking_; }
    // Lets go of a band still tracked in the window: the band is erased
    // and the pointer released, the owner keeps its frame.
    virtual void DoDeselect(PWR_CWindow* w);

protected:
    // The sizing handles of the band, drawn in exclusive-or with the band's
    // tools: state 1 shows them, 0 takes them away again (drawing twice
    // erases). The framework's handles are the four corners.
    virtual void DrawGrabbers(int state);
    // The frame as tracked now (the owner's frame while no press is on).
    PWR_CRect GetBand() const;
    // The window a press is being tracked in, or null.
    PWR_CWindow* GetTrackingWindow() const { return window_; }
    // A dragging check may decide the edges the press sizes (0: a drag)
    // and where the grab is; otherwise the press sizes the edges it is
    // near (EdgesAt).
    void SetSizingEdges(int edges) { edges_ = edges; }
    int GetSizingEdges() const { return edges_; }
    void SetGrabPoint(const PWR_CPoint& p) { grab_ = p; }

private:
    PWR_CRect Tracked(const PWR_CPoint& p) const;
    void DrawBand(const PWR_CRect& r, bool show);

    PWR_CView* owner_;
    bool sizing_;
    bool tracking_ = false;
    int edges_ = 0;
    PWR_CPoint grab_;
    PWR_CRect band_;
    PWR_CWindow* window_ = nullptr;
};
