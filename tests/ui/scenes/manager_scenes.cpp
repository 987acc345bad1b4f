// The main window "Manager" made anew on a copy, as the miscellaneous
// options dialog does when its toolbar switch changes; its key focus rule.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/globals.h"
#include "host/hooks.h"
#include "host/league_records.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/document_base.h"
#include "ui/kit/list_box.h"
#include "platform/pwr/menubar.h"
#include "ui/league/manager_window.h"
#include "ui/resources/menus.h"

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

namespace {

UManagerWindow* mainwindowof(BApp* app) {
    return app && app->itsDocument ? dynamic_cast<UManagerWindow*>(app->itsDocument->Window(DocumentWindow::Main))
                                   : nullptr;
}

// "1,3" -> rows 1 and 3; "-" -> none.
std::vector<int> rowsof(const std::string& text) {
    std::vector<int> out;
    if (text == "-") return out;
    size_t at = 0;
    while (at <= text.size()) {
        size_t comma = text.find(',', at);
        out.push_back(std::atoi(text.substr(at, comma - at).c_str()));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

void selectrows(UManagerWindow* w, UListBox* list, const std::vector<int>& rows, long command) {
    list->ClearSelection();
    for (int r : rows) list->SelectRow(r, 1);
    list->Invalidate();
    w->DoCommand(command);
}

}  // namespace

// manager_hover X Y: the pointer moved to (X, Y) of this copy's main
// window; the hint its toolbar shows then (blanks as '_', "-": none, or
// no hint text at all).
KV_SCENE(manager_hover) {
    UManagerWindow* w = mainwindowof(app);
    if (!w || args.size() < 2) return "error manager_hover";
    EVENT ev{};
    ev.type = E_MOUSE_MOVE;
    ev.v.mouse.where = PNT{int16_t(std::atoi(args[1].c_str())), int16_t(std::atoi(args[0].c_str()))};
    PWR_CWindow::EventHandler(w->GetXVTWindow(), &ev);
    if (!hintText) return "ok hint=-";
    std::string hint = hintText->GetText().data();
    for (char& c : hint)
        if (c == ' ') c = '_';
    return "ok hint=" + hint;
}

// manager_select LEAGUES TEAMS PLAYERS FOCUS: this copy's main window with
// those rows selected ("1,3" or "-"), each list's selection command sent
// in turn, and the key focus on leagues, teams or players.
KV_SCENE(manager_select) {
    UManagerWindow* w = mainwindowof(app);
    if (!w || args.size() < 4) return "error manager_select";
    selectrows(w, w->leagueList, rowsof(args[0]), MANAGER_SELECT_LEAGUE);
    if (args[1] != "-") selectrows(w, w->teamList, rowsof(args[1]), MANAGER_SELECT_TEAM);
    if (args[2] != "-") selectrows(w, w->playerList, rowsof(args[2]), MANAGER_SELECT_PLAYER);
    UListBox* focus = args[3] == "teams" ? w->teamList : args[3] == "players" ? w->playerList : w->leagueList;
    w->SetKeyFocus(focus);
    w->UpdateMenus();
    std::string names;
    for (unsigned r = 0; r < w->leagueList->GetRowCount(); ++r) {
        std::string n = w->leagueList->GetRowText(int(r)).data();
        for (char& c : n)
            if (c == ' ') c = '_';
        names.append(r ? "|" : "").append(n);
    }
    return "ok names=" + names + " leagues=" + std::to_string(w->leagueList->GetRowCount()) +
           " teams=" + std::to_string(w->teamList->GetRowCount()) +
           " players=" + std::to_string(w->playerList->GetRowCount());
}

// manager_menus: every item of this copy's main window as its menu bar
// holds it: "TAG=1" enabled, "TAG=0" not, and the undo and draft items'
// titles (blanks as '_').
// manager_info: the lines the main window's information box shows, joined
// by '|'.
KV_SCENE(manager_info) {
    UManagerWindow* w = mainwindowof(app);
    if (!w || !w->infoBox) return "error manager_info";
    std::string out = "ok ";
    for (unsigned i = 0; i < w->infoBox->GetRowCount(); ++i)
        out += (i ? "|" : "") + std::string(w->infoBox->GetRowText(int(i)).data());
    return out;
}

KV_SCENE(manager_menus) {
    UManagerWindow* w = mainwindowof(app);
    PWR_CMenuBar* bar = w ? w->GetMenuBar() : nullptr;
    if (!bar) return "error manager_menus";
    std::string out = "ok";
    for (const auto& row : UManagerWindow::MenuCommands().Rows()) {
        if (!bar->HasItem(row.tag)) continue;
        out += " " + std::to_string(row.tag) + "=" + (bar->IsEnabled(row.tag) ? "1" : "0");
    }
    for (MENU_TAG tag : {MENU_TAG(CMD_UNDO), MENU_TAG(CMD_DRAFT)}) {
        std::string title = bar->GetTitle(tag);
        for (char& c : title)
            if (c == ' ') c = '_';
        out += " title" + std::to_string(tag) + "=" + title;
    }
    return out;
}

// manager_menu TAG: the tag chosen on this copy's main window, as the
// framework delivers a menu choice (its mirror first).
KV_SCENE(manager_menu) {
    UManagerWindow* w = mainwindowof(app);
    if (!w || args.empty()) return "error manager_menu";
    const MENU_TAG tag = MENU_TAG(std::atoi(args[0].c_str()));
    PWR_CMenuBar* bar = w->GetMenuBar();
    if (bar && !bar->IsEnabled(tag)) return "ok disabled";
    w->DoMenuCommand(tag, false, false);
    return "ok ran";
}

// manager_disable N: the main window's DisableMenus(N) on this copy.
KV_SCENE(manager_disable) {
    UManagerWindow* w = mainwindowof(app);
    if (!w || args.empty()) return "error manager_disable";
    w->DisableMenus(short(std::atoi(args[0].c_str())));
    return "ok";
}

namespace {

// The season league's first playing days as the build played them once
// (tests/ui/scenes/prepared), copied into the host's data root: every file
// host_make_season_sample(days) writes, each replaced whole as the host
// replaces its files, the files it takes away taken away, and the empty
// journals it leaves beside the keyed files it holds. Answers -1
// when the build prepared no such days, else whether the copy was made.
int copy_prepared_season(int days) {
#ifdef KV_PREPARED_SEASON
    namespace fs = std::filesystem;
    const fs::path prepared(KV_PREPARED_SEASON), root = prepared / "root", data(host_data_root());
    std::ifstream stamp(prepared / "days");
    int made = -1;
    if (!(stamp >> made) || made != days) return -1;
    std::error_code ec;
    std::ifstream removed(prepared / "removed");
    for (std::string line; std::getline(removed, line);)
        if (!line.empty()) fs::remove(data / line, ec);
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const fs::path to = data / it->path().lexically_relative(root);
        const fs::path temp = to.string() + ".kv-copy";
        fs::create_directories(to.parent_path(), ec);
        if (!fs::copy_file(it->path(), temp, fs::copy_options::overwrite_existing, ec)) return 0;
        fs::rename(temp, to, ec);
        if (ec) return 0;
    }
    if (ec) return 0;
    // The keyed files the play leaves open have their empty journals beside.
    std::ifstream journals(prepared / "journals");
    for (std::string line; std::getline(journals, line);)
        if (!line.empty() && !fs::exists(data / line, ec)) std::ofstream(data / line, std::ios::app);
    // Playing the days leaves the dice on fixed seeds: so does the copy.
    host_fix_random_seeds(days + 1, 5);
    return 1;
#else
    (void)days;
    return -1;
#endif
}

}  // namespace

// manager_season N [played|copied]: the sample with its season league, N
// of its playing days played (the host's data root written again): a copy
// of the days the build played where it played them, else played here;
// "played": played here; "copied": a copy or an error.
KV_SCENE(manager_season) {
    if (args.empty()) return "error manager_season";
    const int days = std::atoi(args[0].c_str());
    const std::string how = args.size() > 1 ? args[1] : "";
    const int copied = how == "played" ? -1 : copy_prepared_season(days);
    if (copied == 0 || (copied < 0 && (how == "copied" || !host_make_season_sample(days))))
        return "error manager_season";
    return "ok";
}

// manager_reload: this copy's league list rebuilt.
KV_SCENE(manager_reload) {
    UManagerWindow* w = mainwindowof(app);
    if (!w) return "error manager_reload";
    w->DoCommand(MANAGER_RELOAD_LEAGUES);
    return "ok";
}

// manager_lists: this copy's main window as it stands, nothing chosen:
// the league rows (blanks as '_', joined by '|'), the chosen league rows
// ("-": none) and the rows of the club and player lists.
KV_SCENE(manager_lists) {
    UManagerWindow* w = mainwindowof(app);
    if (!w) return "error manager_lists";
    std::string names, chosen;
    for (unsigned r = 0; r < w->leagueList->GetRowCount(); ++r) {
        std::string n = w->leagueList->GetRowText(int(r)).data();
        for (char& c : n)
            if (c == ' ') c = '_';
        names.append(r ? "|" : "").append(n);
    }
    for (int r : w->leagueList->GetSelectedRows()) chosen.append(chosen.empty() ? "" : ",").append(std::to_string(r));
    return "ok names=" + names + " chosen=" + (chosen.empty() ? "-" : chosen) +
           " teams=" + std::to_string(w->teamList->GetRowCount()) +
           " players=" + std::to_string(w->playerList->GetRowCount());
}

// manager_sort: this copy's player list's sort and filter, and its rows
// (blanks as '_', joined by '|').
KV_SCENE(manager_sort) {
    UManagerWindow* w = mainwindowof(app);
    if (!w) return "error manager_sort";
    int who = 0, how = 0, minYear = 0, maxYear = 0, atBats = 0, position = 0, range = 0, innings = 0, bats = 0,
        throws = 0, type = 0;
    char name[16] = {}, team[4] = {};
    w->players.GetSortAndFilter(&who, &how, name, team, &minYear, &maxYear, &atBats, &position, &range, &innings,
                                &bats, &throws, &type);
    std::string rows;
    for (unsigned r = 0; r < w->playerList->GetRowCount(); ++r) {
        std::string n = w->playerList->GetRowText(int(r)).data();
        for (char& c : n)
            if (c == ' ') c = '_';
        rows.append(r ? "|" : "").append(n);
    }
    char out[512];
    std::snprintf(out, sizeof out,
                  "ok who=%d how=%d name=[%s] team=[%s] minyear=%d maxyear=%d atbats=%d position=%d range=%d "
                  "innings=%d bats=%d throws=%d type=%d selected=%d",
                  who, how, name, team, minYear, maxYear, atBats, position, range, innings, bats, throws, type,
                  w->playerList->GetSelectedCount());
    return out + std::string(" rows=") + rows;
}

// manager_filter: this copy's player list sorted by (who, how) with a
// filter of names starting with "B", at bats 10, position 1 (no button's),
// range 4, years 1990 to 2030, and its rows shown again.
KV_SCENE(manager_filter) {
    UManagerWindow* w = mainwindowof(app);
    if (!w || args.size() < 2) return "error manager_filter";
    w->players.SetSorting(std::atoi(args[0].c_str()), std::atoi(args[1].c_str()));
    w->players.SetFilter("", "", 1990, 2030, 10, 1, 4, 0, 0, 0, 0);
    return "ok";
}
