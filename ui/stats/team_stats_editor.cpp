/*
 * Edits the statistics of the host's first current club, or adds figures to them, one page at a
 * time. The opener reads the records from file, the constructor copies them, BuildPage binds one
 * page's data to the form and StorePage brings the entries back into the copies. StorePage
 * therefore has to succeed before the page changes or SaveAll runs. SaveAll works out each
 * player's totals and change, carries the change into the club and traded records, and writes
 * everything as one file set. Mode 0 edits existing totals; mode 1 enters amounts to add.
 */
#include "ui/stats/team_stats_editor.h"

#include <cstdio>
#include <cstring>

#include "host/functions.h"
#include "host/globals.h"
#include "host/stats_adders.h"
#include "host/traded_stats.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/document_base.h"
#include "ui/kit/edit_form.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/tab_window.h"
#include "ui/resources/menus.h"

namespace {

// Two records of the stat block that belong to the club as a whole rather than to a player.
// SaveAll handles 75 as a batting record and 76 as a pitching record.
constexpr int kSlotPitcherHitting = 75, kSlotBatterPitching = 76;

using tat = teamst::at;
constexpr int32_t EditU8 = UEDIT_BYTE, EditI16 = UEDIT_SHORT, EditI8 = UEDIT_CHAR;

// The club record's fields on the team page, in their order.
const UStatField kTeamFieldList[] = {
        {"Games Played", tat::gamesPlayed, EditU8},
        {"Won", tat::won, EditU8},
        {"Lost", tat::lost, EditU8},
        {"Won at Home", tat::wonHome, EditU8},
        {"Lost at Home", tat::lostHome, EditU8},
        {"Won on Road", tat::wonRoad, EditU8},
        {"Lost on Road", tat::lostRoad, EditU8},
        {"Won Vs Left", tat::wonVsLeft, EditU8},
        {"Lost Vs Left", tat::lostVsLeft, EditU8},
        {"Won Vs Right", tat::wonVsRight, EditU8},
        {"Lost Vs Right", tat::lostVsRight, EditU8},
        {"Won Extra Inn", tat::wonExtra, EditU8},
        {"Lost Extra Inn", tat::lostExtra, EditU8},
        {"Won by 1 Run", tat::wonByOne, EditU8},
        {"Lost by 1 Run", tat::lostByOne, EditU8},
        {"Left On Base", tat::leftOnBase, EditI16},
        {"Opp LOB", tat::oppLeftOnBase, EditI16},
        {"Double Plays", tat::doublePlays, EditI16},
        {"Opp DP's", tat::oppDoublePlays, EditI16},
        {"Triple Plays", tat::triplePlays, EditU8},
        {"Opp TP's", tat::oppTriplePlays, EditU8},
        {"Most Runs", tat::mostRuns, EditU8},
        {"Opp Most Runs", tat::oppMostRuns, EditU8},
        {"Most Hits", tat::mostHits, EditU8},
        {"Opp Most Hits", tat::oppMostHits, EditU8},
        {"Least Hits", tat::leastHits, EditU8},
        {"Opp Least Hits", tat::oppLeastHits, EditU8},
        {"Cur Win Streak", tat::winStreak, EditU8},
        {"Cur Loss Strk", tat::lossStreak, EditU8},
        {"Long Win Strk", tat::longWinStreak, EditU8},
        {"Long Loss Strk", tat::longLossStreak, EditU8},
        {"Combines Sho", tat::combinedShutouts, EditU8},
        {"Team ER (neg)", tat::teamEarnedRunsAdjust, EditI8},
};

std::string entryname(const playerst& e) {
    char text[40];
    std::snprintf(text, sizeof text, "%s, %c", e.lastName().c_str(), char(e.initial()));
    return text;
}

}  // namespace

UTeamStatsEditor::UTeamStatsEditor(PWR_CDocument* document, const PWR_CStringRW& title, int editorMode)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), title, UMODAL_ATTRIBUTES, int16_t(W_DOC)),
      mode(editorMode ? 1 : 0), club(currentteam[0]) {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    // The copies the pages edit: the host's records stay as read until
    // "Save".
    blocks[0] = playerstats[0];
    if (mode == 0) {
        // A multi-team player's current status values are his traded
        // record's, before and after the edit alike: an unchanged page
        // changes nothing there.
        for (int i = 0; i < blocks[0].count(); ++i) RefreshFromTraded(*blocks[0].entry(i));
        // Taken after the refresh above. A copy made earlier would lack the refreshed values, and
        // SaveAll would count them as changes made by the user.
        blocks[1] = blocks[0];
    } else {
        // In mode 1 this block holds the amounts to add, so it starts from zero.
        blocks[1].clear();
    }
    team = teamstats[0];
    wins = leaguestats;

    // names and pages must grow in step, because the list position is used as the index into
    // pages. Player i is at i + 3 when editing and at i + 2 when adding, where the team page is
    // left out.
    PWR_CStringCollection names;
    if (mode == 0) {
        pages.push_back({kTeam, 0});
        names.Add("Team Info");
    }
    pages.push_back({kPitcherHitting, kSlotPitcherHitting});
    names.Add("Pitcher Hitting");
    pages.push_back({kBatterPitching, kSlotBatterPitching});
    names.Add("Batter Pitching");
    for (int i = 0; i < blocks[0].count(); ++i) {
        const playerst& e = *blocks[0].entry(i);
        pages.push_back({e.type() == 'B' ? kBatter : kPitcher, i});
        names.Add(entryname(e).c_str());
    }
    const UStatEditorControls controls = buildstateditor(this, names, kPageChosen, mode);
    list = controls.list;
    form = controls.form;
    save = controls.save;
    current = 0;
    BuildPage();
    fitstateditor(this, controls);
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

int16_t UTeamStatsEditor::Run() {
    linkhelp(this, XVT_HELP_TID(351 + mode));
    bringtofront(this);
    list->Activate();
    SetKeyFocus(list);
    RunModal(0);
    return 1;
}

// Returns false only when the traded record cannot be read, and rec is then unchanged. A player
// who is not active under status 'A' or has no multi-team number needs no refresh and counts as
// success.
bool UTeamStatsEditor::RefreshFromTraded(playerst& rec) {
    if (rec.status() != 'A' || rec.multiTeam() == 0) return true;
    playerst traded;
    if (!readtradednumber(rec.multiTeam(), &traded)) return false;
    rec.set_injuryDays(traded.injuryDays());
    if (rec.isPitcher()) {
        rec.set_consecutiveGames(traded.consecutiveGames());
        rec.set_daysToNext(traded.daysToNext());
    }
    return true;
}

// Builds one flat buffer for the form: the club record's bytes, then one byte per opponent with
// the wins over that club. Wins over club 4 are thus at teamst::kSize + 4, and StorePage splits
// the buffer at the same place.
void UTeamStatsEditor::AddTeamFields() {
    std::memcpy(teamPage, team.b, teamst::kSize);
    for (int o = 0; o < leaguest::kClubs; ++o) teamPage[teamst::kSize + o] = uint8_t(wins.winsOver(club, o));
    labels.clear();
    teamFields.assign(std::begin(kTeamFieldList), std::end(kTeamFieldList));
    // The labels made here must keep their places while the fields show.
    labels.reserve(leaguest::kClubs + 22 + 10);
    // The label stays null until every string has been added; the loop before Bind then fills in
    // the pointers.
    auto add = [&](const std::string& label, size_t at) {
        labels.push_back(label);
        teamFields.push_back({nullptr, at, EditU8});
    };
    for (int o = 0; o < leaguest::kClubs; ++o) {
        if (o == club || !leagueinfo.team(o)->inUse()) continue;
        char abbrev[8] = "";
        leagueinfo.team(o)->abbrev(abbrev, sizeof abbrev);
        add(std::string("Wins Vs. ") + abbrev, teamst::kSize + size_t(o));
    }
    // Eleven counters for each side, by runs scored in a game: "Team 3 runs" is at runsGames + 3,
    // and "Opp 10+ runs" at oppRunsGames + 10 takes in everything from ten up.
    for (const char* side : {"Team", "Opp"})
        for (int n = 0; n <= 10; ++n)
            add(std::string(side) + " " + std::to_string(n) + (n == 10 ? "+" : "") + " runs",
                (side[0] == 'T' ? tat::runsGames : tat::oppRunsGames) + size_t(n));
    // A club with 4 games gets four of these fields, a club with 30 gets ten.
    const int games = team.gamesPlayed() < 10 ? team.gamesPlayed() : 10;
    for (int k = 1; k <= games; ++k) add("Last10, #" + std::to_string(k), tat::lastTen + size_t(k - 1));
    const size_t first = std::size(kTeamFieldList);
    // The fixed fields already have labels, so the made ones start behind them at index first, in
    // the order in which add was called.
    for (size_t i = 0; i < labels.size(); ++i) teamFields[first + i].label = labels[i].c_str();
    binding.Bind(form, teamPage, sizeof teamPage, teamFields.data(), int(teamFields.size()));
}

// Shows the page at current. Player and club pages are bound to work, a copy, so entries reach the
// blocks only through StorePage.
void UTeamStatsEditor::BuildPage() {
    WINDOW win = GetXVTWindow();
    xvt_win_set_cursor(win, CURSOR_WAIT);
    form->ClearFields();
    const Page& page = pages[size_t(current)];
    const bool adding = mode == 1;
    switch (page.kind) {
        case kTeam: AddTeamFields(); break;
        case kBatter:
        case kPitcher:
            work = Edited(page.slot);
            // The page is left without fields when his traded record
            // cannot be read.
            if (!RefreshFromTraded(work)) break;
            if (page.kind == kBatter)
                binding.Bind(form, &work, adding ? kBatterAddFieldList : kBatterStatFieldList,
                             adding ? kBatterAddFields : kBatterStatFields);
            else
                binding.Bind(form, &work, adding ? kPitcherAddFieldList : kPitcherStatFieldList,
                             adding ? kPitcherAddFields : kPitcherStatFields);
            break;
        // These two pages show club records with the opposite kind of field list, and they have no
        // traded record to refresh from.
        case kPitcherHitting:
            work = Edited(page.slot);
            binding.Bind(form, &work, adding ? kBatterAddFieldList : kBatterStatFieldList,
                         adding ? kBatterAddFields : kBatterStatFields);
            break;
        case kBatterPitching:
            work = Edited(page.slot);
            binding.Bind(form, &work, adding ? kPitcherAddFieldList : kPitcherStatFieldList,
                         adding ? kPitcherAddFields : kPitcherStatFields);
            break;
    }
    form->FitToRows();
    xvt_win_set_cursor(win, CURSOR_ARROW);
}

// Returns 0 when the form refuses an entry, and the stored copies are then left as they were;
// returns 1 when the page was stored or had nothing to store.
int UTeamStatsEditor::StorePage() {
    // A page left empty by a failed traded read was never bound, so the binding still belongs to
    // an earlier page and must not be stored into this one.
    if (form->GetFieldCount() == 0) return 1;
    if (!binding.Store()) return 0;
    const Page& page = pages[size_t(current)];
    if (page.kind != kTeam) {
        Edited(page.slot) = work;
        return 1;
    }
    std::memcpy(team.b, teamPage, teamst::kSize);
    // The wins table is one row of kClubs per club: club 2 against club 5 is entry 2 * kClubs + 5.
    // The clubs skipped are those that got no field on the page.
    for (int o = 0; o < leaguest::kClubs; ++o)
        if (o != club && leagueinfo.team(o)->inUse()) wins.set_wins(leaguest::kClubs * club + o, teamPage[teamst::kSize + o]);
    // Has to follow the copy from teamPage, which would otherwise overwrite the sums with the
    // page's older figures.
    sumteampitching(team, blocks[0]);
    return 1;
}

int UTeamStatsEditor::SaveAll() {
    // The host's records as edited; its work records carry each change.
    playerstats[0] = blocks[0];
    teamstats[0] = team;
    leaguestats = wins;
    // The running club total: addplayerstoteam adds each player's change to it below, and it
    // becomes the club's record at the end.
    workstatt = team;
    // Block 0 gets each player's new totals, block 1 his change; the
    // change goes into the club's totals and his traded record.
    const int direction = 2 - 2 * mode;
    statblock& totals = blocks[0];
    statblock& change = blocks[1];
    bool ok = beginfileset() != 0;
    // Handles one record. When editing, new hits of 53 and old hits of 50 leave 3 in block 1; when
    // adding, old hits of 50 and an entered 3 leave 53 in block 0. Either way block 0 ends with 53
    // and block 1 with 3.
    auto carry = [&](int slot, bool pitcher, bool traded) {
        playerst& sum = pitcher ? pitcherstats : batterstats;
        playerst& other = pitcher ? workstatp : workstatb;
        sum = *totals.entry(slot);
        other = *change.entry(slot);
        if (pitcher) addinpitcherstats(direction);
        else addinbatterstats(direction);
        *(mode == 0 ? change : totals).entry(slot) = sum;
        if (traded) {
            // Loaded again because, when editing, sum now holds the difference instead of the new
            // totals.
            sum = *totals.entry(slot);
            other = *change.entry(slot);
            // The call stands before "&& ok" so that it is made for the remaining players even
            // after one has failed.
            ok = updatetradedplayer(pitcher ? 'P' : 'B', 5) && ok;
        } else {
            other = *change.entry(slot);
        }
        (pitcher ? workstatb : workstatp).clear();
        // Both work records are read here, so the one of the other kind was cleared first;
        // otherwise figures left from an earlier player would be added again.
        addplayerstoteam(1);
    };
    for (int i = 0; i < totals.count(); ++i) carry(i, totals.entry(i)->type() != 'B', true);
    carry(kSlotPitcherHitting, false, false);
    carry(kSlotBatterPitching, true, false);
    // The club's pitching totals as its pitchers now sum them (adding each
    // pitcher's change as well would count a stored team page twice).
    sumteampitching(workstatt, totals);
    // Repeated because, when adding, block 0 held the old totals at the first assignment and has
    // the new ones only now.
    playerstats[0] = totals;
    teamstats[0] = workstatt;
    // From here a failure skips the remaining writes. The club file is closed regardless, and
    // endfileset stands before "&& ok" so that the set is always ended, with 0 to cancel it.
    ok = ok && writeplayerstats(0);
    ok = ok && opencloseteamstats(2);
    ok = ok && readwriteteamstats(1, 0, club);
    opencloseteamstats(3);
    ok = ok && writeleaguestats(0);
    ok = endfileset(ok ? 1 : 0) && ok;
    if (!ok) errormessage("Stats update cancelled due to error!");
    return ok ? 1 : 0;
}

void UTeamStatsEditor::DoCommand(long command, void* data) {
    switch (command) {
        case kPageChosen: {
            // An entry the form refuses keeps the page it belongs to.
            if (!StorePage()) {
                // Puts the list back on the page still showing; without this the selection would
                // name one page and the form another.
                list->SelectItem(current);
                return;
            }
            const int chosen = list->GetSelectPosition();
            // A position outside the pages leaves current alone, and the same page is built again.
            if (chosen >= 0 && chosen < int(pages.size())) current = chosen;
            BuildPage();
            return;
        }
        // A refused entry keeps the window open. After SaveAll the window closes whatever the
        // result, as SaveAll reports its own errors.
        case kSave:
            if (!StorePage()) return;
            SaveAll();
            Close();
            return;
        // Only the editor's copies have been changed by now, so closing is enough to drop the
        // edits.
        case kCancel: Close(); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

namespace {

// The main window's team made current; its statistics read afresh.
long openteamstats(UDocumentBase* document, const WindowRequest& request) {
    if (request.teamIndex < 0) return 0;
    const int club = currentteam[0];
    // All three sets of records have to be read before the editor is created, because its
    // constructor copies them from the host's globals.
    if (!readleaguestats(0) || !opencloseteamstats(0)) return 0;
    const int read = readwriteteamstats(0, 0, club);
    // Closed before the result is tested, so a failed read does not leave the file open.
    opencloseteamstats(3);
    if (!read || !readplayerstats(10)) return 0;
    char name[40] = "";
    leagueinfo.team(club)->name(name, sizeof name);
    char title[80];
    const bool adding = request.tag == CMD_ADD_TO_PRIMARY;
    std::snprintf(title, sizeof title, adding ? "Add to Primary - %s" : "Edit stats - %s", name);
    auto* editor = new UTeamStatsEditor(document, title, adding ? 1 : 0);
    return editor->Run();
}

// Both commands share one opener, which tells them apart by the request's tag.
const bool registeredEdit = registerwindowopener(CMD_EDIT_STATISTICS, openteamstats);
const bool registeredAdd = registerwindowopener(CMD_ADD_TO_PRIMARY, openteamstats);

}  // namespace
