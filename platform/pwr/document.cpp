/*
 * A document holds plain pointers to its windows and registers itself with the application for its
 * whole lifetime. Windows enter the list through AddWindow and leave through RemoveWindow, which
 * tells the application when the last one has gone. Commands are handed up to the application, and
 * dropped when there is none.
 */
#include "platform/pwr/document.h"

#include <algorithm>

#include "platform/pwr/application.h"
#include "platform/pwr/window.h"

const PWR_CTypeInfo& PWR_CDocument::TypeInfo() {
    static const PWR_CTypeInfo info("PWR_CDocument", {&PWR_CObjectRWC::TypeInfo()});
    return info;
}
const PWR_CTypeInfo& PWR_CDocument::GetTypeInfo() const { return TypeInfo(); }

PWR_CDocument::PWR_CDocument(PWR_CApplication* app) : app_(app) {
    if (app_) app_->AddDocument(this);
}

PWR_CDocument::~PWR_CDocument() {
    // Each window leaves the list as it goes.
    while (!windows_.empty()) {
        PWR_CWindow* w = windows_.back();
        // The entry goes before the window is closed, so a RemoveWindow call made during Close
        // finds nothing and DocumentEmptied is not sent from a document being destroyed.
        windows_.pop_back();
        w->SetDocument(nullptr);
        if (w->IsAlive())
            w->Close();
        else
            delete w;
    }
    if (app_) app_->RemoveDocument(this);
}

void PWR_CDocument::AddWindow(PWR_CWindow* window) {
    if (window && std::find(windows_.begin(), windows_.end(), window) == windows_.end()) windows_.push_back(window);
}

void PWR_CDocument::RemoveWindow(PWR_CWindow* window) {
    auto it = std::find(windows_.begin(), windows_.end(), window);
    if (it == windows_.end()) return;
    windows_.erase(it);
    if (windows_.empty() && app_) app_->DocumentEmptied(this);
}

bool PWR_CDocument::CanCloseWindow(PWR_CWindow*) { return true; }

bool PWR_CDocument::CloseAll() {
    // Iterates over a copy, since closing a window can change windows_.
    std::vector<PWR_CWindow*> list = windows_;
    for (PWR_CWindow* w : list) {
        // A window may have left the list while an earlier one closed; its pointer must not be
        // used then.
        if (std::find(windows_.begin(), windows_.end(), w) == windows_.end()) continue;
        if (!CanCloseWindow(w)) return false;
        w->Close();
    }
    return windows_.empty();
}

void PWR_CDocument::UpdateMenus(PWR_CWindow*) {}

void PWR_CDocument::DoCommand(long command, void* data) {
    if (app_) app_->DoCommand(command, data);
}

void PWR_CDocument::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (app_) app_->DoMenuCommand(command, shift, control);
}
