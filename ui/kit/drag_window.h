// The window bases of the windows that let the user drag players between
// lists: a UTabWindow or UTabModalWindow with a mouse manager of its own
// (the registry of drag sources), which sees every mouse event of the
// window before the window's views do.
#pragma once

#include "platform/pwr/mouse.h"
#include "ui/kit/tab_window.h"

// The mouse part both drag bases share.
template <class Base>
class UDragPart : public Base {
public:
    template <class... Args>
    explicit UDragPart(Args&&... args) : Base(std::forward<Args>(args)...) {
        // The window owns its manager and offers it every mouse event
        // before the views under the pointer see it.
        itsMouseManager = new PWR_CMouseManager(this);
        this->SetMouseManager(itsMouseManager);
    }

    PWR_CMouseManager* itsMouseManager = nullptr;
    int16_t itsMouseShift = 0;
    int16_t itsMouseControl = 0;

protected:
    // Every mouse event of the window passes here first: the flags of the
    // latest one are kept whoever takes it.
    bool DispatchEvent(EVENT* ev) override {
        if (ev && (ev->type == E_MOUSE_DOWN || ev->type == E_MOUSE_UP || ev->type == E_MOUSE_MOVE ||
                   ev->type == E_MOUSE_DBL)) {
            itsMouseShift = ev->v.mouse.shift ? 1 : 0;
            itsMouseControl = ev->v.mouse.control ? 1 : 0;
        }
        return Base::DispatchEvent(ev);
    }
};

class UDragTabWindow : public UDragPart<UTabWindow> {
public:
    UDragTabWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, long attributes,
                   int16_t type, int16_t menubar_rid)
        : UDragPart<UTabWindow>(document, frame, title, attributes, type, menubar_rid) {}
};

class UDragTabModalWindow : public UDragPart<UTabModalWindow> {
public:
    UDragTabModalWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, long attributes)
        : UDragPart<UTabModalWindow>(document, frame, title, attributes, int16_t(W_DOC)) {}
};
