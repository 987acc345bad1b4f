// Views: a rectangle of a window that draws itself and takes input, owned
// by its enclosure. Frames are in the window's client coordinates. A view
// passes what it does not handle to its enclosure: commands and keys go
// view -> enclosure -> window -> document -> application.
#pragma once

#include <memory>
#include <vector>

#include "platform/pwr/environment.h"
#include "platform/pwr/geometry.h"
#include "platform/pwr/object.h"
#include "platform/pwr/strings.h"

class PWR_CSubview;
class PWR_CWindow;

// Where views draw: their window, or while a page is printed, the print
// window (the innermost context in force).
class PWR_CDrawingContext {
public:
    explicit PWR_CDrawingContext(WINDOW target);
    ~PWR_CDrawingContext();
    PWR_CDrawingContext(const PWR_CDrawingContext&) = delete;
    PWR_CDrawingContext& operator=(const PWR_CDrawingContext&) = delete;
    // The target in force, or null.
    static WINDOW Current();

private:
    WINDOW previous_;
};

class PWR_CView : public PWR_CObjectRWC {
    PWR_DECLARE_TYPE();

    // The view joins the enclosure's subviews (after those already there);
    // a view without enclosure is a window.
    PWR_CView(PWR_CSubview* enclosure, const PWR_CRect& frame);
    // Leaves the enclosure, the key focus and the mouse capture.
    ~PWR_CView() override;
    PWR_CView(const PWR_CView&) = delete;
    PWR_CView& operator=(const PWR_CView&) = delete;

    // ---- structure
    PWR_CSubview* GetEnclosure() const { return enclosure_; }
    virtual void SetEnclosure(PWR_CSubview* enclosure);
    PWR_CWindow* GetCWindow() const { return window_; }
    long GetId() const { return id_; }
    const PWR_CRect& GetFrame() const { return frame_; }
    // The new frame; the old and new places are redrawn.
    virtual void Size(const PWR_CRect& frame);
    // Moves the frame's top-left corner, keeping its size.
    void Move(const PWR_CPoint& top_left);

    // ---- state (each acts on this view alone)
    virtual bool IsEnabled() const { return enabled_; }
    virtual void Enable();
    virtual void Disable();
    virtual bool IsActive() const { return active_; }
    virtual void Activate();
    virtual void Deactivate();
    virtual bool IsShown() const { return shown_; }
    virtual void Show();
    virtual void Hide();
    virtual void SetTitle(const PWR_CStringRW& title) { title_ = title; }
    virtual PWR_CStringRW GetTitle() const { return title_; }
    void SetGlue(long glue) { glue_ = glue; }
    long GetGlue() const { return glue_; }

    // ---- commands
    void SetCommand(long command) { command_ = command; }
    long GetCommand() const { return command_; }
    void SetDoubleCommand(long command) { double_command_ = command; }
    long GetDoubleCommand() const { return double_command_; }
    // Passes the command on to the enclosure (a window passes it to its
    // document).
    virtual void DoCommand(long command, void* data = nullptr);

    // ---- environment
    // An environment of the view's own; shared: its subviews draw with it
    // as well.
    virtual void SetEnvironment(const PWR_CEnvironment& env, bool shared = false);
    // The view's own, else the nearest enclosure's, else the default.
    const PWR_CEnvironment& GetEnvironment() const;
    bool HasOwnEnvironment() const { return env_ != nullptr; }
    virtual void SetFont(const PWR_CFont& font);

    // ---- drawing
    // Draws the view (clip: the part to draw, in window coordinates; the
    // XVT clip is already set to it).
    virtual void Draw(const PWR_CRect* clip);
    // Draws the view on a page: Draw with the page as drawing target.
    virtual void PrintDraw(WINDOW print_window, const PWR_CRect& band);
    // Asks for the view to be drawn again.
    virtual void Invalidate();
    // The window drawing goes to (see PWR_CDrawingContext).
    WINDOW GetDrawWindow() const;
    // Sets the target's drawing tools and font to the view's environment.
    void ApplyEnvironment() const;

    // ---- input
    virtual bool IsPointInside(const PWR_CPoint& p) const { return frame_.IsPointInRect(p); }
    // The deepest view under the point (this one when it has no subview there).
    virtual PWR_CView* FindEventTarget(const PWR_CPoint& p);
    virtual void DoMouseDown(const PWR_CPoint& p, short button, bool shift, bool control);
    virtual void DoMouseUp(const PWR_CPoint& p, short button, bool shift, bool control);
    virtual void DoMouseMove(const PWR_CPoint& p, short button, bool shift, bool control);
    // A double click sends the double command when there is one.
    virtual void DoMouseDouble(const PWR_CPoint& p, short button, bool shift, bool control);
    // Passes the key to the enclosure.
    virtual void DoKey(const PWR_CKey& key);

protected:
    // For the window, which is its own window.
    void SetWindow(PWR_CWindow* w) { window_ = w; }
    void SetFrameOnly(const PWR_CRect& frame) { frame_ = frame; }

private:
    friend class PWR_CSubview;
    PWR_CSubview* enclosure_ = nullptr;
    PWR_CWindow* window_ = nullptr;
    long id_;
    PWR_CRect frame_;
    PWR_CStringRW title_;
    bool enabled_ = true, active_ = false, shown_ = true;
    long command_ = 0, double_command_ = 0, glue_ = 0;
    std::unique_ptr<PWR_CEnvironment> env_;
};

// A view that holds other views, drawn after it in the order they joined.
class PWR_CSubview : public PWR_CView {
    PWR_DECLARE_TYPE();

    PWR_CSubview(PWR_CSubview* enclosure, const PWR_CRect& frame);
    // Deletes the subviews.
    ~PWR_CSubview() override;

    const std::vector<PWR_CView*>& GetSubviews() const { return subviews_; }
    // Takes a view in (it leaves its old enclosure).
    virtual void AddSubview(PWR_CView* view);
    virtual void RemoveSubview(PWR_CView* view);
    // Moves a subview in the drawing order to just after (or before) the
    // reference, another subview; nothing when either is not one.
    void PlaceSubview(PWR_CView* view, PWR_CView* reference, bool after);

    void Draw(const PWR_CRect* clip) override;
    // Draws the subviews that meet clip, each clipped to its frame.
    void DrawSubviews(const PWR_CRect* clip);
    void SetEnvironment(const PWR_CEnvironment& env, bool shared = false) override;
    PWR_CView* FindEventTarget(const PWR_CPoint& p) override;
    // Moving the subview moves its subviews with it.
    void Size(const PWR_CRect& frame) override;
    // Moves every subview by the offset (no redraw).
    void TranslateSubviews(const PWR_CPoint& offset);

    virtual void SetKeyFocus(PWR_CView* view);
    virtual PWR_CView* GetKeyFocus() const;

private:
    friend class PWR_CView;
    std::vector<PWR_CView*> subviews_;
};
