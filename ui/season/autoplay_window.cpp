#include "ui/season/autoplay_window.h"

#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/resources/menus.h"

namespace {

constexpr long kAutoplayAttributes = 0x12;
constexpr long kTickMs = 100;

}  // namespace

PWR_DEFINE_TYPE(UAutoplayWindow, &UTabWindow::TypeInfo())

UAutoplayWindow::UAutoplayWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW&, short,
                                 short, int16_t menubar_rid)
    : UTabWindow(document, frame, "Autoplay", kAutoplayAttributes, 1, menubar_rid) {}

UAutoplayWindow::~UAutoplayWindow() {
    if (itsTimer > 0) xvt_timer_destroy(itsTimer);
}

short UAutoplayWindow::Run() {
    Show();
    itsTimer = xvt_timer_create(GetXVTWindow(), kTickMs);
    return 0;
}

// The day loop runs here once the season side brings it.
void UAutoplayWindow::DoTimer(long) {}

namespace {

PWR_CWindow* makeautoplaywindow(UDocumentBase* document, const PWR_CRect& frame) {
    return new UAutoplayWindow(document, frame, PWR_CObjectRWC::GetG()->GetNULLString(), 0, 1, MENUBAR_AUTOPLAY);
}

void startautoplaywindow(PWR_CWindow* window) { static_cast<UAutoplayWindow*>(window)->Run(); }

const bool registered = registerdocumentwindow(DocumentWindow::Autoplay, makeautoplaywindow, startautoplaywindow);

}  // namespace
