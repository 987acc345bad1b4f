// A window: the top of a view tree, one XVT window, owned by its document.
// Its XVT events are routed to the views: updates draw the subviews in
// order, mouse input goes to the mouse manager first and then to the view
// that holds the capture or lies deepest under the pointer, keys to the
// key focus, control events by control id to the native view, menu
// commands (unless disabled in the menu bar's mirror) to DoMenuCommand.
#pragma once

#include <map>
#include <memory>

#include "platform/pwr/view.h"

class PWR_CDocument;
class PWR_CMenuBar;
class PWR_CMouseManager;
class PWR_CNativeView;

// The command a window gets when the user has moved or sized a view with
// the wire frame.
inline constexpr long PWR_CMD_VIEW_SIZED = 20006;

class PWR_CWindow : public PWR_CSubview {
    PWR_DECLARE_TYPE();

    // Makes the XVT window (a top-level window of the copy's task window)
    // of that type, frame, title, flags and menu bar resource (0: none);
    // the window joins the document. With `shown` false no XVT window is
    // made at all: a window that is never shown and takes no input does its
    // work without asking the screen anything (IsAlive is false, Close
    // deletes it).
    PWR_CWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, long flags = WSF_NONE,
                int16_t type = W_DOC, int16_t menubar_rid = 0, bool shown = true);
    // Destroys the XVT window when it still stands.
    ~PWR_CWindow() override;

    // A window the framework did not make (the task window): its events are
    // not the framework's and it is never destroyed from here.
    static PWR_CWindow* Wrap(WINDOW existing);
    // The framework's window for an XVT window of this copy, or null.
    static PWR_CWindow* Find(WINDOW win);

    WINDOW GetXVTWindow() const { return win_; }
    bool IsAlive() const { return win_ != NULL_WIN; }
    // False for a window made without an XVT window (never shown).
    bool HasScreenWindow() const { return !unshown_; }
    PWR_CDocument* GetDocument() const { return document_; }
    void SetDocument(PWR_CDocument* document) { document_ = document; }

    // Destroys the window; its object goes with it.
    virtual void Close();
    // The close box: closes when the document agrees.
    virtual void DoClose();
    // Moves the window to the frame (client area in task window coordinates).
    void Size(const PWR_CRect& frame) override;
    // The XVT window's client size changed.
    virtual void SizeWindow(int width, int height);
    void SetTitle(const PWR_CStringRW& title) override;
    PWR_CStringRW GetTitle() const override;
    void Enable() override;
    void Disable() override;
    void Show() override;
    void Hide() override;
    void Invalidate() override;
    void InvalidateRect(const PWR_CRect& r);
    // Draws the background in the environment's back colour, then the subviews.
    void Draw(const PWR_CRect* clip) override;

    // ---- the chain of commands
    // Passes on to the document (or the application).
    void DoCommand(long command, void* data = nullptr) override;
    virtual void DoMenuCommand(MENU_TAG command, bool shift, bool control);
    // The end of the key chain: nothing.
    void DoKey(const PWR_CKey& key) override;
    virtual void DoTimer(long timer_id);
    virtual void DoUser(long id, void* data);
    // The window's own scroll bars.
    virtual void DoHScroll(int what, int pos);
    virtual void DoVScroll(int what, int pos);
    // Asks the document to bring the menu bar up to date.
    virtual void UpdateMenus();

    // ---- focus and capture
    void SetKeyFocus(PWR_CView* view) override;
    PWR_CView* GetKeyFocus() const override { return key_focus_; }
    // Mouse input goes to view until released (pointer trapped meanwhile).
    void CaptureMouse(PWR_CView* view);
    void ReleaseMouse();
    PWR_CView* GetMouseCapture() const { return capture_; }

    // ---- menus and mouse managers (owned)
    void SetMenuBar(PWR_CMenuBar* bar);
    PWR_CMenuBar* GetMenuBar() const { return menubar_.get(); }
    void SetMouseManager(PWR_CMouseManager* manager);
    PWR_CMouseManager* GetMouseManager() const { return mouse_manager_.get(); }

    // ---- event mask: events outside it change nothing
    void SetEventMask(EVENT_MASK mask) { mask_ = mask; }
    EVENT_MASK GetEventMask() const { return mask_; }

    // ---- for the framework's views
    int16_t NewControlId() { return ++last_control_id_; }
    void RegisterControl(int16_t id, PWR_CNativeView* view) { controls_[id] = view; }
    void UnregisterControl(int16_t id) { controls_.erase(id); }
    // A view is going: it loses the focus and the capture.
    void ViewGone(PWR_CView* view);

    // The XVT event handler of every framework window.
    static long EventHandler(WINDOW win, EVENT* ev);

protected:
    // Handles one event; false when the event was not the window's to take.
    virtual bool DispatchEvent(EVENT* ev);

private:
    struct Wrapped {};
    PWR_CWindow(WINDOW existing, Wrapped);
    void Bind(WINDOW win);
    void Destroyed();
    void DoUpdate(const RCT& r);
    void DoMouse(const EVENT& ev);
    bool FollowsMouse(int16_t type) const;
    bool IsUserInput(int16_t type) const;
    void DoControl(const EVENT& ev);

    WINDOW win_ = NULL_WIN;
    bool wrapped_ = false;
    // Made without an XVT window (never shown).
    bool unshown_ = false;
    PWR_CDocument* document_ = nullptr;
    EVENT_MASK mask_ = EM_ALL;
    PWR_CView* key_focus_ = nullptr;
    PWR_CView* capture_ = nullptr;
    std::unique_ptr<PWR_CMenuBar> menubar_;
    std::unique_ptr<PWR_CMouseManager> mouse_manager_;
    std::map<int16_t, PWR_CNativeView*> controls_;
    int16_t last_control_id_ = 0;
    // Handlers of this window running now, and whether the XVT window has
    // gone meanwhile: the object is deleted when the last one returns.
    int busy_ = 0;
    bool gone_ = false;
    // The window's destroy has gone to the screen: asking it anything now
    // would name a window the screen no longer has.
    bool closing_ = false;
};
