// The main window's menu bar and toolbar: one table row per tag with its
// handler, its enabled rule and its title; the update that sets the items
// from the rows, the switch of the whole bar while autoplay runs, and the
// commands the window runs itself (lock, back up, restore, delete, find,
// select all, the undo item). The windows of other families open through
// the openers they register with the document under the command's tag; a
// tag whose opener is not registered keeps its item disabled.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "host/functions.h"
#include "host/globals.h"
#include "host/league_backup.h"
#include "host/league_records.h"
#include "host/roster_moves.h"
#include "host/shared_state.h"
#include "platform/pwr/menubar.h"
#include "platform/rw/rwordered.h"
#include "platform/xvt/api/dm.h"
#include "platform/xvt/api/fsys-dialog.h"
#include "platform/xvt/xvt_api.h"
#include "ui/league/league_operation.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/list_box.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/report_box.h"
#include "ui/kit/side.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/undo_manager.h"
#include "ui/league/manager_window.h"
#include "ui/league/sort_criteria_dialog.h"

namespace {

using W = UManagerWindow;
using MenuRow = W::MenuTable::Row;

using leagueop::LeagueOperation;
using leagueop::begin;
using leagueop::undo_failure;

bool registered(MENU_TAG tag) { return windowopener(tag) != nullptr; }

// The commands that work on one club and never on the free agents: chosen
// on the free agents' row they find no club and do nothing.
bool clubcommand(MENU_TAG tag) {
    return tag == CMD_UPDATE_TEAM || tag == CMD_UPDATE_MANAGER || tag == CMD_MINOR_LEAGUE;
}

// The rules of the items, over the conditions worked out for the update.
#define RULE(expr) [](W& w, int) { const W::MenuConditions& c = w.conditions; (void)c; return commandstate(expr); }
// The same, while the tag's window has an opener.
#define OPENER_RULE(expr) \
    [](W& w, int) { const W::MenuConditions& c = w.conditions; (void)c; return commandstate(registered(W::currenttag) && (expr)); }

const char* menuundotitle(W&, int) {
    static std::string text;
    text = undomanager ? std::string(undomanager->GetMenuText().data()) : std::string("Can't Undo");
    return text.c_str();
}

const char* drafttitle(W& w, int) { return w.draft ? "Stop ~Pickvane" : "~Pickvane"; }

// The end of a list's edit: a failure takes back what the edit's undo
// operation recorded; a change (a copy changes nothing) records the list's
// state and reloads it.
void endlistedit(PWR_CWindow* window, MENU_TAG tag, bool ok, UListBox* list, long reload) {
    if (!ok) {
        undo_failure();
        return;
    }
    if (tag == CMD_COPY) return;
    if (undomanager) undomanager->AddListState(list);
    docommandundoable(window, reload);
}

}  // namespace

MENU_TAG UManagerWindow::currenttag = 0;

const UManagerWindow::MenuTable& UManagerWindow::MenuCommands() {
    static const MenuTable table = [] {
        MenuTable t;
        auto add = [&t](MENU_TAG tag, MenuHandler run, CommandState (*rule)(W&, int),
                        const char* (*title)(W&, int) = nullptr) { t.Add(MenuRow{tag, run, COMMAND_BOTH, true, rule, title}); };
        // A command that opens its window over the chosen league (and team)
        // as a league operation: it owns them until the opener returns. The
        // undo operation it opens and the lists read again after it go with
        // its tag.
        struct Opens {
            MENU_TAG tag;
            const char* undo = nullptr;
            long after = 0;
            bool afterAlways = false;
        };
        auto op = [&t](const Opens& o, CommandState (*rule)(W&, int)) {
            MenuRow r{o.tag, &W::OpenRegistered, COMMAND_BOTH, true, rule};
            r.leagueOperation = true;
            r.undo = o.undo;
            r.after = o.after;
            r.afterAlways = o.afterAlways;
            t.Add(r);
        };
        constexpr long kLeagues = MANAGER_RELOAD_LEAGUES, kTeams = MANAGER_RELOAD_TEAMS,
                       kPlayers = MANAGER_RELOAD_PLAYERS;
        // The edit menu.
        add(CMD_UNDO, &W::UndoOrRedo, RULE(undomanager && undomanager->CanUndo()), menuundotitle);
        add(CMD_CUT, &W::EditCommand, RULE(c.focus && c.focus != w.leagueList && c.focusSelected));
        add(CMD_COPY, &W::EditCommand, RULE(c.focus && c.focus != w.leagueList && c.focusSelected));
        add(CMD_DELETE, &W::EditCommand,
            RULE(c.focusSelected && (!c.D || (c.focus != w.leagueList && !c.draftLeague))));
        add(CMD_PASTE, &W::EditCommand,
            RULE((c.focus == w.playerList && c.players) || (c.focus == w.teamList && c.T1 && c.players) ||
                 (c.focus == w.teamList && !c.S && c.teams) ||
                 (c.focus == w.leagueList && !c.S && c.L1 && c.teams)));
        add(CMD_SELECT_ALL, &W::SelectAllRows, RULE(true));
        add(CMD_FILE_FRAMEWORK_ITEM, nullptr, RULE(true));
        add(CMD_POST_TO_BLOG, &W::PostToBlog, RULE(true));
        // A scheduled game opens the schedule editor in its play mode.
        MenuRow scheduled{CMD_SCHEDULED_GAME, &W::OpenRegistered, COMMAND_BOTH, true,
                      [](W& w, int) { return commandstate(registered(CMD_SCHEDULE_MAINTENANCE) && w.conditions.L1); }};
        scheduled.undo = "";
        t.Add(scheduled);
        add(CMD_OPEN_PRINT_FILE, &W::OpenPrintFile, OPENER_RULE(true));
        add(CMD_CREATE_LEAGUE, &W::OpenRegistered, OPENER_RULE(true));
        for (const Opens& o : {Opens{CMD_UPDATE_LEAGUE}, Opens{CMD_RESTART_LEAGUE, nullptr, kTeams, true},
                               Opens{CMD_LEAGUE_REPORT}, Opens{CMD_SCHEDULE_MAINTENANCE, "Schedule Maintenance"},
                               Opens{CMD_BATCH_CHANGE, nullptr, kTeams, true}, Opens{CMD_MULTIPLY_LEAGUE},
                               Opens{CMD_INSERT_BAL_RATING, "Insert BAL Rating", kLeagues}})
            op(o, OPENER_RULE(c.L1));
        add(CMD_LOCK_LEAGUE, &W::LockLeague, RULE(c.L1));
        op({CMD_PLAYOFF_LEAGUE, "Create Playoff League", kLeagues}, OPENER_RULE(c.Tmany));
        op({CMD_MERGE_EXTRAS, "Merge Extra Players", kLeagues}, OPENER_RULE(c.L1));
        op({CMD_DUPLICATE_LEAGUE, "Duplicate League", kLeagues}, OPENER_RULE(!c.D));
        add(CMD_BACKUP_LEAGUES, &W::BackupLeagues, RULE(c.Lany));
        add(CMD_RESTORE_LEAGUE, &W::RestoreLeague, RULE(true));
        op({CMD_MODEL_LEAGUE, nullptr, kLeagues, true}, OPENER_RULE(!c.D));
        op({CMD_REBUILD_LEAGUE, ""}, OPENER_RULE(c.L1));
        op({CMD_CREATE_TEAM}, OPENER_RULE(c.A && c.L1));
        for (MENU_TAG tag : {CMD_UPDATE_TEAM, CMD_UPDATE_MANAGER, CMD_MINOR_LEAGUE})
            op({tag}, OPENER_RULE(c.T1));
        add(CMD_TEAM_NOTEBOOK, &W::NotebookCommand, RULE(c.T1));
        add(CMD_GENERATE_MANAGERS, &W::GenerateManagers, RULE(c.Tany));
        op({CMD_EXPORT_MANAGER}, OPENER_RULE(c.T1));
        op({CMD_IMPORT_MANAGER}, OPENER_RULE(c.T1));
        op({CMD_TEAM_REPORT}, OPENER_RULE(c.L1));
        op({CMD_BALLPARK_DATA}, OPENER_RULE(c.T1));
        op({CMD_IMPORT_BALLPARK}, OPENER_RULE(true));
        op({CMD_COPY_BULLPEN}, OPENER_RULE(true));
        op({CMD_DAYS_OFF}, OPENER_RULE(c.S && c.Tany));
        op({CMD_RELEASE_ALL}, OPENER_RULE(c.Tany));
        add(CMD_SORT_PLAYERS, &W::SortPlayers, RULE(c.T1));
        add(CMD_DRAFT, &W::DraftCommand, RULE(c.D || c.L1), drafttitle);
        add(CMD_FIND_PLAYER, &W::FindPlayer, RULE(c.L1));
        op({CMD_COMPUTER_TRADES, nullptr, kPlayers}, OPENER_RULE(c.L1));
        op({CMD_UPDATE_PLAYER}, OPENER_RULE(c.RT && c.P1));
        add(CMD_PLAYER_NOTEBOOK, &W::NotebookCommand, RULE(c.P1));
        op({CMD_FRINGE_PLAYER}, OPENER_RULE(c.RT));
        op({CMD_NEW_PLAYER}, OPENER_RULE(c.RT));
        for (MENU_TAG tag = CMD_RECOMMEND_FIRST; tag <= CMD_RECOMMEND_LAST; ++tag)
            add(tag, &W::DraftCommand, RULE(c.Clock || c.RT));
        add(CMD_DRAFT_PLAYER, &W::DraftCommand, RULE(c.Clock && c.FA && c.P1));
        add(CMD_COMPUTER_PICK, &W::DraftCommand, RULE(c.Clock || c.RT));
        add(CMD_DRAFT_PASS, &W::DraftCommand, RULE(c.D));
        op({CMD_PLAYER_STATISTICS}, OPENER_RULE(c.P1));
        op({CMD_TEAM_REPORTS}, OPENER_RULE(c.S && c.L1));
        op({CMD_LEAGUE_REPORTS}, OPENER_RULE(c.S && c.L1));
        op({CMD_EDIT_STATISTICS, ""}, OPENER_RULE(c.S && c.T1));
        op({CMD_ADD_TO_PRIMARY, ""}, OPENER_RULE(c.S && c.T1));
        for (const Opens& o : {Opens{CMD_MULTI_TEAM_TOTALS, ""}, Opens{CMD_RECOMPUTE_STATISTICS, ""},
                               Opens{CMD_EXPORT_PLAYER_STATISTICS}})
            op(o, OPENER_RULE(c.S && c.L1));
        add(CMD_VIEW_GAME_FILE, &W::OpenRegistered, OPENER_RULE(true));
        for (const Opens& o : {Opens{CMD_IMPORT_GAME_RESULTS, "Import Game Results"}, Opens{CMD_COPY_SUBSET_STATISTICS},
                               Opens{CMD_DELETE_GAME_RESULTS, "Delete Game Results"}, Opens{CMD_EXTERNAL_FIRST},
                               Opens{CMD_EXTERNAL_FIRST + 1}, Opens{CMD_EXTERNAL_LAST}})
            op(o, OPENER_RULE(c.S && c.L1));
        op({CMD_ENCYCLOPEDIA}, OPENER_RULE(c.S && c.L1));
        // The league options: the league made current, then the document's
        // dialog.
        for (DocumentCommand tag : {CMD_GAME_RULES, CMD_LINEUP_USAGE, CMD_GAME_PREFERENCES, CMD_DICE_SETTINGS,
                                    CMD_SOUND_SETTINGS, CMD_AUTOPLAY_OPTIONS, CMD_AUTOPLAY_EVENTS})
            add(tag, &W::LeagueOption, RULE(c.L1));
        // Left to the document and the framework: no rule here.
        for (MENU_TAG tag : {MENU_TAG(CMD_BALLPARK_PREFERENCES), MENU_TAG(CMD_OFFENSE_COLOUR),
                             MENU_TAG(CMD_DEFENSE_COLOUR), MENU_TAG(CMD_PBP_TEXT_COLOUR),
                             MENU_TAG(CMD_PBP_BACK_COLOUR), MENU_TAG(CMD_MISC_OPTIONS), MENU_TAG(CMD_LEADERS_FIELDS),
                             MENU_TAG(CMD_FONT_AND_COLOURS), MENU_TAG(CMD_USER_REPORTS),
                             MENU_TAG(CMD_NEW_GAME), MENU_TAG(CMD_RESTORE_GAME)})
            t.Add(MenuRow{tag, tag == CMD_USER_REPORTS ? &W::OpenRegistered : nullptr, COMMAND_BOTH, false, nullptr});
        // The help item is switched with the top menus, not by a rule.
        t.Add(MenuRow{CMD_HELP, &W::Help, COMMAND_BOTH, false, nullptr});
        return t;
    }();
    return table;
}

UManagerWindow::MenuConditions UManagerWindow::Conditions() {
    MenuConditions c;
    if (!leagueList || !teamList || !playerList) return c;
    PWR_CView* f = GetKeyFocus();
    if (f == leagueList || f == teamList || f == playerList) c.focus = static_cast<UListBox*>(f);
    c.focusSelected = c.focus && c.focus->GetSelectedCount() > 0;
    const int l = leagueList->GetSelectedCount(), t = teamList->GetSelectedCount(),
              p = playerList->GetSelectedCount();
    c.L1 = l == 1;
    c.Lany = l >= 1;
    c.T1 = c.L1 && t == 1;
    c.Tany = c.L1 && t >= 1;
    c.Tmany = c.L1 && t > 1;
    c.P1 = c.T1 && p == 1;
    const int teamRow = teamList->GetFirstSelected();
    c.FA = c.T1 && teamRow == 0;
    c.RT = c.T1 && teamRow > 0;
    c.Clock = teamList->itsRedRow >= 0;
    c.D = draft != nullptr;
    c.S = leagueStarted != 0;
    c.A = canAddTeam != 0;
    c.draftLeague = c.D && leagueList->GetFirstSelected() == draftLeagueRow;
    c.players = host_clipboard_has(currentside(), "PLR") != 0;
    c.teams = host_clipboard_has(currentside(), "TEAM") != 0;
    return c;
}

void UManagerWindow::UpdateMenus(PWR_CMenuBar* bar) {
    if (auto* doc = dynamic_cast<UDocumentBase*>(GetDocument())) doc->UpdateMenus(bar);
    PWR_CView* focused = GetKeyFocus();
    if (!bar || !focused || !focused->IsA(UListBox::TypeInfo())) return;
    conditions = Conditions();
    const int side = currentside();
    for (const MenuRow& r : MenuCommands().Rows()) {
        currenttag = r.tag;
        if (r.enabled) bar->SetEnabled(r.tag, r.enabled(*this, side) == CommandState::On);
        if (r.title) bar->SetTitle(r.tag, r.title(*this, side));
    }
    currenttag = 0;
    if (!toolbar) return;
    toolbar->UpdateMenuButtons();
    // A button whose tag has no item in the bar follows what the window
    // does with it: undo while there is something to undo, the others
    // always (the document or the window decides).
    bool hintedOff = false;
    for (PWR_CView* v : toolbar->GetSubviews()) {
        auto* b = dynamic_cast<PWR_CMenuButton*>(v);
        if (!b) continue;
        if (!bar->HasItem(b->GetMenuTag())) {
            const bool on = b->GetMenuTag() != CMD_UNDO || (undomanager && undomanager->CanUndo());
            if (on != b->IsEnabled()) {
                on ? b->Enable() : b->Disable();
                b->Invalidate();
            }
        }
        hintedOff = hintedOff || (b == hintedButton && !b->IsEnabled());
    }
    // The hint of a button that is now off goes.
    if (hintedOff && hintText) {
        hintText->SetText("");
        hintedButton = nullptr;
    }
}

void UManagerWindow::UpdateMenus() { UpdateMenus(GetMenuBar()); }

void UManagerWindow::DisableMenus(short disable) {
    PWR_CMenuBar* bar = GetMenuBar();
    if (!bar) return;
    static const MENU_TAG kTops[] = {MANAGER_MENU_FILE,  MANAGER_MENU_EDIT,  MANAGER_MENU_OPTIONS,
                                     MANAGER_MENU_LEAGUE, MANAGER_MENU_TEAM, MANAGER_MENU_PLAYER,
                                     MANAGER_MENU_STATS,  MANAGER_MENU_HELP};
    if (disable) {
        for (MENU_TAG tag : {MENU_TAG(CMD_SCHEDULED_GAME), MENU_TAG(CMD_NEW_GAME), MENU_TAG(CMD_RESTORE_GAME),
                             MENU_TAG(CMD_UNDO), MENU_TAG(CMD_CUT), MENU_TAG(CMD_COPY), MENU_TAG(CMD_PASTE),
                             MENU_TAG(CMD_DELETE), MENU_TAG(CMD_HELP)})
            bar->SetEnabled(tag, false);
        for (MENU_TAG tag : kTops) bar->SetEnabled(tag, false);
        bar->DoUpdate();
        if (toolbar) toolbar->UpdateMenuButtons();
        Disable();
        return;
    }
    for (MENU_TAG tag : kTops) bar->SetEnabled(tag, true);
    bar->SetEnabled(CMD_HELP, true);
    UpdateMenus(bar);
    bar->DoUpdate();
    Enable();
}

void UManagerWindow::DoMenuCommand(MENU_TAG tag, bool shift, bool control) {
    if (tag == CMD_NULL) return;
    // The lists' own commands are no menu items: one that arrives as a
    // menu choice was not made by this window and changes nothing.
    if (Commands().Find(tag)) return;
    const MenuRow* row = MenuCommands().Find(tag);
    if (row && row->enabled) {
        // Whatever the menu showed when it was sent: a command whose item
        // is off now changes nothing.
        conditions = Conditions();
        currenttag = tag;
        const bool on = row->enabled(*this, currentside()) == CommandState::On;
        currenttag = 0;
        if (!on) return;
    }
    if (!row || !row->run) {
        UTabWindow::DoMenuCommand(tag, shift, control);
        return;
    }
    (this->*row->run)(tag);
    UpdateMenus();
}

// ------------------------------------------------------------ the commands

void UManagerWindow::PassOn(MENU_TAG tag) { UTabWindow::DoMenuCommand(tag, false, false); }

void UManagerWindow::LeagueOption(MENU_TAG tag) {
    if (!MakeLeagueCurrent()) return;
    PassOn(tag);
}

void UManagerWindow::UndoOrRedo(MENU_TAG) {
    if (undomanager && undomanager->CanUndo()) undomanager->Undo();
}

void UManagerWindow::LockLeague(MENU_TAG) {
    if (!MakeLeagueCurrent()) return;
    if (leagueinfo.started()) {
        errormessage("This function cannot be used after the league has been started");
        return;
    }
    if (leaguelockedas(leagueinfo, currentleague)) {
        errormessage("League is already locked!");
        return;
    }
    LeagueOperation operation;
    if (!operation) return;
    if (!finalwarning("lock the league") || !finalwarning("lock the league - this is the final warning")) return;
    // Another command may have read another league while the questions
    // were open.
    host_reselect_league_operation();
    // A lock cannot be undone: the write must not join the last operation.
    begin("");
    std::memset(leagueinfo.b + league::kLockName, 0, 16);
    std::memcpy(leagueinfo.b + league::kLockName, currentleague, strnlen(currentleague, 15));
    leagueinfo.b[league::kLockByte] = 1;
    writeleague(1);
}

void UManagerWindow::BackupLeagues(MENU_TAG) {
    std::vector<int> rows = leagueList->GetSelectedRows();
    if (rows.empty()) return;
    CursorWait();
    begin("");
    int errors = 0;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (!leagues.GetLeague(*it) || !backupleague()) {
            xvt_dm_post_error("%s encountered error during backup!", currentleague);
            ++errors;
        }
    }
    const int n = int(rows.size());
    if (errors && n > 1)
        xvt_dm_post_error("%d of %d %s encountered errors during backup!", errors, n, "Leagues");
    else if (!errors)
        xvt_dm_post_note("%d %s has been backed up into Backup folder", n, n == 1 ? "League" : "Leagues");
    CursorArrow();
}

// The user picks a print file of the print folder; the viewer shows it.
void UManagerWindow::OpenPrintFile(MENU_TAG tag) {
    WindowOpener open = windowopener(tag);
    auto* document = dynamic_cast<UDocumentBase*>(GetDocument());
    if (!open || !document) return;
    FILE_SPEC spec{};
    spec.dir = CurrentPrintDirectory;
    std::snprintf(spec.type, sizeof spec.type, "PRT");
    if (xvt_dm_post_file_open(&spec, "Select print file to open:") != FL_OK) return;
    WindowRequest request;
    request.tag = tag;
    request.directory = spec.dir.path;
    request.file = spec.name;
    open(document, request);
}

void UManagerWindow::RestoreLeague(MENU_TAG) {
    LastDirectory = nullptr;
    FILE_SPEC spec{};
    std::snprintf(spec.dir.path, sizeof spec.dir.path, "%s", BackupDirectory.path);
    std::snprintf(spec.type, sizeof spec.type, "LZP");
    SelectDirectory(nullptr);
    if (xvt_dm_post_file_open(&spec, "Select league to restore:") != FL_OK) return;
    // Only the backups of the backup folder are read.
    namespace fs = std::filesystem;
    std::error_code a, b;
    const bool inFolder = fs::weakly_canonical(fs::path(spec.dir.path), a) ==
                                  fs::weakly_canonical(fs::path(BackupDirectory.path), b) &&
                          !a && !b;
    std::string name = spec.name;
    std::string league = name;
    if (league.size() > 4 && strcasecmp(league.c_str() + league.size() - 4, ".lzp") == 0)
        league.resize(league.size() - 4);
    std::snprintf(msg, sizeof msg,
                  "Restore the %s league - this will overwrite all data for this league (note: this function "
                  "cannot be undone)",
                  league.c_str());
    std::string question = msg;
    if (!finalwarning(question.c_str())) return;
    // The restore writes the backup's league: the operation holds it.
    LeagueOperation operation;
    if (!operation) return;
    host_hold_league(league.c_str());
    begin("");
    if (!inFolder || !restoreleague(name.c_str())) {
        std::snprintf(msg, sizeof msg, "Error %d creating zip file", 888);
        errormessage(msg);
    }
    DoCommand(MANAGER_RELOAD_LEAGUES);
}

void UManagerWindow::EditCommand(MENU_TAG tag) {
    PWR_CView* f = GetKeyFocus();
    const int side = currentside();
    if (f == leagueList) {
        if (tag == CMD_DELETE) DeleteLeagues();
        // Clubs on the clipboard go to the chosen league.
        if (tag != CMD_PASTE || !host_clipboard_has(side, "TEAM")) return;
        teamList->Activate();
        SetKeyFocus(teamList);
        TeamEdit(tag);
        return;
    }
    if (f == teamList) {
        // Players on the clipboard go to the chosen club.
        if (tag != CMD_PASTE || !host_clipboard_has(side, "PLR")) {
            TeamEdit(tag);
            return;
        }
        playerList->Activate();
        SetKeyFocus(playerList);
    } else if (f != playerList) {
        return;
    }
    intRWGOrderedVector chosen = playerList->GetSelectedRows();
    players.ConvertIndexes(chosen);
    const int teamRow = teamList->GetFirstSelected();
    // The free agents (row 0, or no club chosen) or the chosen club.
    const bool free = teamRow <= 0;
    if (!MakeLeagueCurrent() || (!free && !teams.GetTeam(teamRow, 0))) return;
    LeagueOperation operation;
    if (!operation) return;
    bool ok = false;
    switch (tag) {
        case CMD_CUT:
            begin("Cut Players");
            ok = (free ? CopyFreePlayers(chosen) : CopyPlayers(chosen)) &&
                 (free ? DeleteFreePlayers(chosen) : DeletePlayers(chosen));
            break;
        case CMD_COPY:
            begin("");
            ok = free ? CopyFreePlayers(chosen) : CopyPlayers(chosen);
            break;
        case CMD_PASTE:
            begin("Paste Players");
            ok = free ? PasteFreePlayers() : PastePlayers();
            break;
        case CMD_DELETE:
            begin("Delete Players");
            ok = free ? DeleteFreePlayers(chosen) : DeletePlayers(chosen);
            break;
        default: return;
    }
    endlistedit(this, tag, ok, playerList, MANAGER_RELOAD_PLAYERS);
}

void UManagerWindow::TeamEdit(MENU_TAG tag) {
    // Row 0 is the free agents, not a club.
    intRWGOrderedVector chosen;
    for (int row : teamList->GetSelectedRows())
        if (row > 0) chosen.push_back(row);
    teams.ConvertIndexes(chosen);
    if (!MakeLeagueCurrent()) return;
    LeagueOperation operation;
    if (!operation) return;
    bool ok = false;
    switch (tag) {
        case CMD_CUT:
            begin("Cut Teams");
            ok = CopyTeams(chosen) && DeleteTeams(chosen);
            break;
        case CMD_COPY:
            begin("");
            ok = CopyTeams(chosen);
            break;
        case CMD_PASTE:
            begin("Paste Teams");
            ok = PasteTeams();
            break;
        case CMD_DELETE:
            begin("Delete Teams");
            ok = DeleteTeams(chosen);
            break;
        default: return;
    }
    endlistedit(this, tag, ok, teamList, MANAGER_RELOAD_TEAMS);
}

void UManagerWindow::DeleteLeagues() {
    std::vector<int> rows = leagueList->GetSelectedRows();
    if (rows.empty()) return;
    if (rows.size() == 1) {
        if (!leagues.GetLeague(rows[0])) return;
        std::snprintf(msg, sizeof msg, "Delete the %s league", currentleague);
    } else {
        std::snprintf(msg, sizeof msg, "%s", "Delete the selected leagues");
    }
    std::string question = msg;
    LeagueOperation operation;
    if (!operation) return;
    if (!finalwarning(question.c_str())) return;
    begin(rows.size() == 1 ? "Delete League" : "Delete Leagues");
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (!leagues.GetLeague(*it)) continue;
        char pattern[32];
        std::snprintf(pattern, sizeof pattern, "%.6s*.*", currentleague);
        erasefiles(pattern, &RosterDirectory);
        erasefiles(pattern, &StatsDirectory);
    }
    if (undomanager) undomanager->AddListState(leagueList);
    docommandundoable(this, MANAGER_RELOAD_LEAGUES);
}

void UManagerWindow::SelectAllRows(MENU_TAG) {
    PWR_CView* f = GetKeyFocus();
    long command = f == leagueList   ? MANAGER_SELECT_LEAGUE
                   : f == teamList   ? MANAGER_SELECT_TEAM
                   : f == playerList ? MANAGER_SELECT_PLAYER
                                     : 0;
    if (!command) return;
    auto* list = static_cast<UListBox*>(f);
    list->SelectAll();
    list->Invalidate();
    DoCommand(command);
}

void UManagerWindow::FindPlayer(MENU_TAG) {
    char answer[26] = {};
    if (!xvt_dm_post_string_prompt("Enter Player's Name\n\nExample: 'Ned Parlow' or 'Parlow'", answer,
                                   int(sizeof answer)))
        return;
    answer[sizeof answer - 1] = '\0';
    for (size_t n = std::strlen(answer); n > 0 && answer[n - 1] == ' '; --n) answer[n - 1] = '\0';
    if (!MakeLeagueCurrent()) return;
    LeagueOperation operation;
    if (!operation) return;
    // The search stops at the fifth match and then tells that more players
    // may match: what lies past it is not read.
    constexpr int kShown = 5;
    std::vector<std::string> lines;
    bool more = false;
    auto add = [&](const std::string& line) {
        lines.push_back(line.substr(0, 35));
        more = int(lines.size()) == kShown;
    };
    auto matches = [&](const newplayer& p) {
        char first[17] = {}, last[17] = {}, both[40];
        p.firstName(first, sizeof first);
        p.lastName(last, sizeof last);
        std::snprintf(both, sizeof both, "%s %s", first, last);
        return findnocase(answer, both) != nullptr;
    };
    auto line = [](const char* team, const newplayer& p) {
        char first[17] = {}, last[17] = {}, out[64];
        p.firstName(first, sizeof first);
        p.lastName(last, sizeof last);
        std::snprintf(out, sizeof out, "\n%s-%s %s", team, first, last);
        return std::string(out);
    };
    for (int t = 0; t < league::kMaxTeams && !more; ++t) {
        if (!leagueinfo.team(t)->inUse()) continue;
        currentteam[0] = uint8_t(t);
        if (!readroster(0)) continue;
        char team[8] = {};
        leagueinfo.team(t)->abbrev(team, sizeof team);
        for (int i = 0; i < totbat[0] && i < kBatters && !more; ++i)
            if (matches(newbatter[0][i])) add(line(team, newbatter[0][i]));
        for (int i = 0; i < totpitch[0] && i < kPitchers && !more; ++i)
            if (matches(newpitcher[0][i])) add(line(team, newpitcher[0][i]));
    }
    if (!more) {
        char file[kLeagueNameSize + 8];
        std::snprintf(file, sizeof file, "%.6s.FRE", currentleague);
        freef = dfopen(&RosterDirectory, file, "rb");
        if (!freef) {
            errormessage("ERROR: Cannot find free agent file!");
            return;
        }
        if (IO_SI(freef, &freeagents, 0))
            for (int i = 0; i < freeagents && !more; ++i) {
                if (!IO_newbat(freef, &rosterrec, 1)) break;
                if (matches(rosterrec)) add(line("FREE AGENT", rosterrec));
            }
        std::fclose(freef);
        freef = nullptr;
    }
    if (lines.empty()) {
        errormessage("No matching player found");
        return;
    }
    std::string text = "Matching player(s) found:";
    for (const std::string& l : lines) text += l;
    if (more) text += "\nMore players match";
    errormessage(text.c_str());
}

void UManagerWindow::SortPlayers(MENU_TAG) {
    if (!(new USortCriteriaDialog(GetDocument(), &players))->Run()) return;
    std::vector<std::string> rows = players.GetNames();
    // One player chosen stays chosen in the new order.
    std::string chosen;
    if (playerList->GetSelectedCount() == 1) chosen = playerList->GetRowText(playerList->GetFirstSelected()).data();
    playerList->SetRowTexts(rows);
    if (!chosen.empty()) {
        const int row = playerList->FindRow(PWR_CStringRW(chosen.c_str()));
        if (row >= 0) {
            playerList->SelectRow(row, 1);
            playerList->ScrollToRow(row);
        }
    }
    playerList->Invalidate();
}

void UManagerWindow::NotebookCommand(MENU_TAG tag) {
    // The same notebooks a double-click on the lists opens.
    OpenNotebook(tag == CMD_TEAM_NOTEBOOK ? MANAGER_OPEN_TEAM : MANAGER_OPEN_PLAYER, nullptr);
}

void UManagerWindow::PostToBlog(MENU_TAG) { postblog(); }

// The contents topic of the help file, which the help item shows.
constexpr XVT_HELP_TID HELP_CONTENTS = 32006;

void UManagerWindow::Help(MENU_TAG) {
    // The help layer shows it on this copy's screen only.
    if (helpfile) xvt_help_display_topic(helpfile, HELP_CONTENTS);
}

void UManagerWindow::OpenRegistered(MENU_TAG tag) {
    const MENU_TAG opener = tag == CMD_SCHEDULED_GAME ? MENU_TAG(CMD_SCHEDULE_MAINTENANCE) : tag;
    WindowOpener open = windowopener(opener);
    auto* document = dynamic_cast<UDocumentBase*>(GetDocument());
    if (!open || !document) return;
    WindowRequest request;
    request.tag = tag;
    request.leagueRow = leagueList->GetSelectedCount() == 1 ? leagueList->GetFirstSelected() : -1;
    request.teamRow = teamList->GetSelectedCount() == 1 ? teamList->GetFirstSelected() : -1;
    request.teamIndex = request.teamRow >= 0 ? teams.ConvertIndex(request.teamRow) : -1;
    request.playerRow = playerList->GetSelectedCount() == 1 ? playerList->GetFirstSelected() : -1;
    request.playerIndex = request.playerRow >= 0 ? players.ConvertIndex(request.playerRow) : -1;
    request.players = &players;
    // The rebuild reports its progress in this window and switches its
    // menus off while it runs.
    if (tag == CMD_REBUILD_LEAGUE) request.caller = this;
    const MenuRow* row = MenuCommands().Find(tag);
    const bool leagueOperation = row && row->leagueOperation;
    // A league the other copy's operation holds: its user is told who.
    char key[kLeagueNameSize] = {};
    if (leagueOperation && request.leagueRow >= 0 && leagues.GetLeagueName(request.leagueRow, key) &&
        host_refuse_held_league(currentside(), key))
        return;
    // The league (and, where the command works on one, the team) made
    // current first; a failed read ends the command.
    if (request.leagueRow >= 0 && !leagues.GetLeague(request.leagueRow)) return;
    // The free agents' row is no club: a league command stays possible,
    // but a command that edits a club's own records (its roster, its
    // computer manager) ends there without a word.
    if (request.teamIndex < 0 && clubcommand(tag)) return;
    if (request.teamIndex >= 0 && !teams.GetTeam(request.teamRow, 0)) return;
    // From here to the opener's return the command owns them.
    std::optional<LeagueOperation> owned;
    if (leagueOperation && !owned.emplace()) return;
    // A playoff league is neither restarted nor the source of another.
    if ((tag == CMD_RESTART_LEAGUE || tag == CMD_PLAYOFF_LEAGUE) && leagueinfo.b[league::kType] == 'P') {
        errormessage(tag == CMD_RESTART_LEAGUE ? "You cannot restart a playoff league"
                                               : "You cannot create a playoff league from another playoff league!");
        return;
    }
    // A scheduled game is set up as a game of the schedule editor's play
    // mode.
    if (tag == CMD_SCHEDULED_GAME) {
        seedrandnum();
        if (!readpitchershit()) return;
        request.mode = 1;
    }
    // The undo operation the command's row opens, and the refresh that
    // follows it.
    const char* operation = row ? row->undo : nullptr;
    const long after = row ? row->after : 0;
    if (operation) begin(operation);
    const long result = open(document, request);
    if (operation && *operation && !result) {
        undo_failure();
        return;
    }
    if (after && (result || row->afterAlways)) {
        if (after == MANAGER_RELOAD_LEAGUES && undomanager) undomanager->AddListState(leagueList);
        docommandundoable(this, after);
    }
}

#undef RULE
#undef OPENER_RULE
