#include "ui/league/manager_window.h"

#include "platform/pwr/document.h"
#include "platform/pwr/menubar.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"

namespace {

constexpr long kDecorated = 0x10;

// Every item of the bar, top menus first.
// The bar's resource is read here, not the display's copy: no round trip.
void set_all(PWR_CWindow* w, int16_t rid, bool enabled) {
    MENU_ITEM* tree = rid ? xvt_res_get_menu(rid) : nullptr;
    PWR_CMenuBar* bar = w->GetMenuBar();
    for (MENU_ITEM* top = tree; bar && top && top->tag != 0; ++top) {
        bar->SetEnabled(top->tag, enabled);
        for (MENU_ITEM* i = top->child; i && i->tag != 0; ++i)
            if (!i->separator) bar->SetEnabled(i->tag, enabled);
    }
    if (tree) xvt_res_free_menu_tree(tree);
}

}  // namespace

PWR_DEFINE_TYPE(UManagerWindow, &UTabWindow::TypeInfo())

UManagerWindow::UManagerWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title,
                               long attributes, int16_t type, int16_t menubar_rid)
    : UMainWindow(document, frame, title, attributes | kDecorated, type, menubar_rid), itsMenuBarId(menubar_rid) {
    UpdateMenus();
}

void UManagerWindow::DisableMenus(short disable) {
    set_all(this, itsMenuBarId, disable == 0);
    if (disable == 0) UpdateMenus();
    if (PWR_CMenuBar* bar = GetMenuBar()) bar->DoUpdate();
}

void UManagerWindow::DoCommand(long command, void* data) {
    // The team list comes with the league side's lists; until then there
    // is nothing to reload.
    if (command == MANAGER_RELOAD_TEAMS) return;
    UTabWindow::DoCommand(command, data);
}

void UManagerWindow::UpdateMenus(PWR_CMenuBar* bar) {
    if (auto* doc = dynamic_cast<UDocumentBase*>(GetDocument())) doc->UpdateMenus(bar);
}

void UManagerWindow::UpdateMenus() { UpdateMenus(GetMenuBar()); }

namespace {

PWR_CWindow* makemainwindow(UDocumentBase* document, const PWR_CRect& frame) {
    return new UManagerWindow(document, frame, "Manager", 0x81, 1, MENUBAR_MANAGER);
}

const bool registered = registerdocumentwindow(DocumentWindow::Main, makemainwindow);

}  // namespace
