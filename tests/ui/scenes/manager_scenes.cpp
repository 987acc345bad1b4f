// The main window "Manager" made anew on a copy, as the miscellaneous
// options dialog does when its toolbar switch changes; its key focus rule.
#include <cstdlib>
#include <string>
#include <vector>

#include "host/globals.h"
#include "host/league_records.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/document_base.h"
#include "ui/kit/list_box.h"
#include "ui/league/manager_window.h"

// args: the toolbar option (0 or 1).
KV_SCENE(manager_toolbar) {
    option.b[opts::kToolbar] = static_cast<uint8_t>(args.empty() ? 1 : std::atoi(args[0].c_str()));
    if (!app || !app->itsDocument) return "error manager_toolbar: no document";
    app->itsDocument->ReopenMainWindow();
    return "ok manager_toolbar";
}

// The key focus rule of the main window: once a list has it, only a list
// takes it. Answers the list holding the focus after each request.
KV_SCENE(manager_focus) {
    auto* w = app && app->itsDocument
                      ? dynamic_cast<UManagerWindow*>(app->itsDocument->Window(DocumentWindow::Main))
                      : nullptr;
    if (!w) return "error manager_focus: no main window";
    auto name = [w](PWR_CView* v) -> std::string {
        if (v == w->leagueList) return "leagues";
        if (v == w->teamList) return "teams";
        if (v == w->playerList) return "players";
        return v ? "other" : "none";
    };
    PWR_CView* button = nullptr;
    if (w->toolbar)
        for (PWR_CView* v : w->toolbar->GetSubviews())
            if (dynamic_cast<PWR_CMenuButton*>(v)) button = v;
    std::string out = "ok";
    for (PWR_CView* v : std::vector<PWR_CView*>{w->teamList, w->infoBox, button, nullptr, w->playerList}) {
        w->SetKeyFocus(v);
        out += " " + name(w->GetKeyFocus());
    }
    return out;
}
