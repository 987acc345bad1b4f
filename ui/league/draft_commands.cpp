// The computer draft in the main window: started and stopped from its
// menu, moved on pick by pick (the computer picking for every club that is
// not the user's until a club of the user's is on the clock), logged in
// the league's draft log, and its "Auto Level" order worked out from the
// clubs' strength.
//
// Every step works in the draft's own league: a user who looks at another
// league meanwhile finds it shown again when the draft moves on, and a
// pick made while another league is shown is refused.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "host/draft_picks.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/roster_moves.h"
#include "platform/pwr/strings.h"
#include "platform/rw/rwordered.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/list_box.h"
#include "ui/kit/undo_manager.h"
#include "ui/league/draft_order_window.h"
#include "ui/league/draft_state.h"
#include "ui/league/league_operation.h"
#include "ui/league/manager_window.h"

namespace {

using leagueop::begin;

// The player list's sort and filter for a recommendation of a category
// (its tag): all players by name, starters, relievers, or the fielders
// of one position.
void showcategory(UPlayerList& list, MENU_TAG tag) {
    if (tag == CMD_RECOMMEND_FIRST) {
        list.SetSorting(0, 0);
        list.SetFilter("", "", 0, 9999, 0, 0, 5, 0, 0, 0, 0);
    } else if (tag <= CMD_RECOMMEND_FIRST + 3) {
        list.SetSorting(2, 0);
        list.SetFilter("", "", 0, 9999, 0, 0, 5, 0, 0, 0, tag == CMD_RECOMMEND_FIRST + 1 ? 1 : 2);
    } else {
        list.SetSorting(1, 0);
        list.SetFilter("", "", 0, 9999, 0, int(tag) - 210, 5, 0, 0, 0, 0);
    }
}

// Whether the list is sorted and filtered as the first category shows it.
bool neutral(const UPlayerList& list) {
    int who = 0, how = 0, minYear = 0, maxYear = 0, atBats = 0, position = 0, range = 0, innings = 0, bats = 0,
        throws = 0, type = 0;
    char name[16] = {}, team[4] = {};
    list.GetSortAndFilter(&who, &how, name, team, &minYear, &maxYear, &atBats, &position, &range, &innings, &bats,
                          &throws, &type);
    return who == 0 && how == 0 && !name[0] && !team[0] && minYear == 0 && maxYear == 9999 && atBats == 0 &&
           position == 0 && range == 5 && innings == 0 && bats == 0 && throws == 0 && type == 0;
}

void showrows(UListBox* list, const std::vector<std::string>& rows) {
    list->ClearSelection();
    list->SetRowTexts(rows);
    list->Invalidate();
}

// The eight best batters' or four best pitchers' ratings, best first: a
// rating takes the first place it beats, the later ones move down.
void keepbest(float* best, int n, float r) {
    for (int i = 0; i < n; ++i)
        if (r > best[i]) {
            for (int j = n - 1; j > i; --j) best[j] = best[j - 1];
            best[i] = r;
            return;
        }
}

// The draft's league shown alone in the league list (its clubs in the
// team list), when another is shown now.
void showdraftleague(UManagerWindow& w) {
    if (!w.draft) return;
    UListBox* list = w.leagueList;
    if (list->GetSelectedCount() == 1 && list->GetFirstSelected() == w.draftLeagueRow) return;
    list->ClearSelection();
    list->SelectRow(w.draftLeagueRow, 1);
    list->ScrollToRow(w.draftLeagueRow);
    list->Invalidate();
    w.DoCommand(MANAGER_SELECT_LEAGUE);
}

}  // namespace

void UManagerWindow::DraftCommand(MENU_TAG tag) { DraftStep(tag, false); }

namespace {

// A draft handed from a main window to the one made in its place.
struct CarriedDraft : UMainWindowCarry {
    std::unique_ptr<UDraftState> draft;
    int leagueRow = -1;
};

}  // namespace

std::unique_ptr<UMainWindowCarry> UManagerWindow::Carry() {
    if (!draft) return nullptr;
    auto carried = std::make_unique<CarriedDraft>();
    carried->draft.reset(draft);
    carried->leagueRow = draftLeagueRow;
    draft = nullptr;
    draftLeagueRow = -1;
    return carried;
}

void UManagerWindow::TakeCarry(std::unique_ptr<UMainWindowCarry> carried) {
    auto* handed = dynamic_cast<CarriedDraft*>(carried.get());
    if (!handed || !handed->draft || draft) return;
    // The league list is the same (the leagues on disk): the draft's league
    // shown again, red, with its club on the clock.
    if (handed->leagueRow < 0 || handed->leagueRow >= int(leagueList->GetRowCount())) return;
    draft = handed->draft.release();
    draftLeagueRow = handed->leagueRow;
    leagueList->SetRedRow(draftLeagueRow);
    showdraftleague(*this);
    UpdateMenus();
}

void UManagerWindow::DraftStep(MENU_TAG tag, bool automatic) {
    if (tag == CMD_DRAFT) {
        if (draft) {
            delete draft;
            draft = nullptr;
            draftLeagueRow = -1;
            leagueList->SetRedRow(-1);
            teamList->SetRedRow(-1);
            leagueList->Invalidate();
            teamList->Invalidate();
            return;
        }
        const int row = leagueList->GetFirstSelected();
        if (leagueList->GetSelectedCount() != 1 || !leagues.GetLeague(row)) return;
        UDraftState* started = opendraftorder(GetDocument(), row);
        if (!started) return;
        draft = started;
        draftLeagueRow = row;
        leagueList->SetRedRow(row);
        leagueList->Invalidate();
        if (draft->orderType == UDraftState::AutoLevel) LevelDraftOrder();
        AdvanceDraft();
        return;
    }
    if (tag == CMD_DRAFT_PASS) {
        if (!draft) return;
        showdraftleague(*this);
        WriteDraftLog();
        AdvanceDraft();
        return;
    }
    // The computer's pick for the club on the clock: the best free agent
    // recommended, then drafted. Without a draft, for the club chosen.
    // Chosen from the menu it is the club's pick and moves the draft on;
    // asked for by AdvanceDraft, that loop moves on itself.
    const bool computer = tag == CMD_COMPUTER_PICK;
    if (computer) tag = CMD_RECOMMEND_FIRST;
    if (tag >= CMD_RECOMMEND_FIRST && tag <= CMD_RECOMMEND_LAST) {
        showdraftleague(*this);
        const int clock = teamList->itsRedRow > 0 ? teamList->itsRedRow : teamList->GetFirstSelected();
        if (clock <= 0 || !MakeLeagueCurrent() || !teams.GetTeam(clock, 0)) return;
        if (teamList->GetSelectedCount() == 1 && teamList->GetFirstSelected() == 0) {
            playerList->ClearSelection();
        } else {
            SelectAlone(teamList, 0);
            DoCommand(MANAGER_SELECT_TEAM);
        }
        teamList->SetRedRow(clock);
        teamList->Invalidate();
        const int index = recommendplayer(int(tag) - 207);
        if (index < 0) {
            if (index == -2 && draft) DraftCommand(CMD_DRAFT);
            // A computer pick that finds nobody of its kind passes.
            else if (computer && draft) {
                WriteDraftLog();
                if (!automatic) AdvanceDraft();
            }
            return;
        }
        if (!draft) {
            showcategory(players, tag);
            showrows(playerList, players.GetNames());
        } else if (!neutral(players)) {
            showcategory(players, CMD_RECOMMEND_FIRST);
            showrows(playerList, players.GetNames());
        }
        const int row = players.ReverseIndex(index);
        if (row < 0) return;
        SelectAlone(playerList, row);
        DoCommand(MANAGER_SELECT_PLAYER);
        if (!computer) return;
        xvt_dwin_update(GetXVTWindow());
        tag = CMD_DRAFT_PLAYER;
    }
    if (tag != CMD_DRAFT_PLAYER) return;

    // Draft the chosen free agents to the club on the clock.
    const int clock = teamList->itsRedRow;
    if (clock <= 0 || teamList->GetSelectedCount() != 1 || teamList->GetFirstSelected() != 0) return;
    if (draft && leagueList->GetFirstSelected() != draftLeagueRow) return;
    // The free agents' indexes before any leaves the file, signed from the
    // highest down so that the lower ones stay valid.
    std::vector<int> indexes;
    for (int row : playerList->GetSelectedRows()) indexes.push_back(players.ConvertIndex(row));
    std::sort(indexes.rbegin(), indexes.rend());
    if (!draft) begin("Draft Player");
    if (!MakeLeagueCurrent() || !teams.GetTeam(clock, 0)) return;
    char file[kLeagueNameSize + 8] = {};
    teams.GetLeagueName(file);
    std::strcat(file, ".FRE");
    for (int index : indexes) {
        newplayer card = players.GetPlayer(players.ReverseIndex(index));
        WriteDraftLog(card);
        if (!acquireplayer(&card, file, index)) {
            leagueop::undo_failure();
            break;
        }
    }
    if (indexes.empty()) WriteDraftLog();
    if (undomanager) undomanager->AddListState(playerList);
    if (undomanager && undomanager->itsName.length()) undomanager->AddCommand(this, MANAGER_RELOAD_PLAYERS);
    else DoCommand(MANAGER_RELOAD_PLAYERS);
    if (draft) DoCommand(MANAGER_RELOAD_PLAYERS);
    if (!automatic) AdvanceDraft();
}

void UManagerWindow::MarkDraftClock() {
    if (!draft) return;
    const bool shown = leagueList->GetSelectedCount() == 1 && leagueList->GetFirstSelected() == draftLeagueRow;
    const bool due = draft->position >= 0 && draft->position < draft->teamCount;
    teamList->SetRedRow(shown && due ? teams.ReverseIndex(draft->order[draft->position]) : -1);
    teamList->Invalidate();
}

void UManagerWindow::AdvanceDraft() {
    if (!draft) return;
    begin("");
    while (draft) {
        if (draft->Advance() == UDraftState::NewRoundLevelled) {
            LevelDraftOrder();
            draft->position = 0;
        }
        if (draft->Finished()) {
            DraftCommand(CMD_DRAFT);
            begin("");
            return;
        }
        showdraftleague(*this);
        MarkDraftClock();
        if (teamList->itsRedRow >= 0) teamList->ScrollToRow(teamList->itsRedRow);
        if (draft->manual[draft->order[draft->position] % UDraftState::kSlots]) {
            begin("");
            return;
        }
        // The computer's pick does not move the draft on itself: this loop
        // does, until a club of the user's is on the clock or the last
        // round is done.
        DraftStep(CMD_COMPUTER_PICK, true);
    }
}

void UManagerWindow::WriteDraftLog(const newplayer& player) {
    // Only a pick or pass in the draft's league is the draft's.
    if (!draft || leagueList->GetSelectedCount() != 1 || leagueList->GetFirstSelected() != draftLeagueRow) return;
    char first[20] = {}, last[20] = {};
    player.firstName(first, sizeof first);
    player.lastName(last, sizeof last);
    char line[160];
    std::snprintf(line, sizeof line, "drafts %c.%s\n", first[0] ? first[0] : ' ', last);
    // (the club's name goes before it below)
    const std::string club = teamList->itsRedRow >= 0 ? std::string(teamList->GetRowText(teamList->itsRedRow).data()) : "";
    char name[kLeagueNameSize] = {};
    if (!leagues.GetLeagueName(draftLeagueRow, name)) return;
    const std::string file = std::string("Draft") + (std::strlen(name) > 4 ? name + 4 : "") + ".PRT";
    FILE* log = dfopen(&CurrentPrintDirectory, file.c_str(), "a");
    if (!log) log = dfopen(&CurrentPrintDirectory, file.c_str(), "w");
    if (!log) return;
    // The headings go before the pick's first line only: a club that signs
    // several free agents at once makes one pick.
    if (!draft->headed) {
        if (draft->round == 1 && draft->position == 0 && !draft->reverse)
            std::fprintf(log, "[1]Drafting Report for %s\n", name);
        if (draft->FirstOfRound()) std::fprintf(log, "[1]Round %d\n", int(draft->round));
        draft->headed = 1;
    }
    if (player.kind() == 0) std::fprintf(log, "%s passes\n", club.c_str());
    else std::fprintf(log, "%s %s", club.c_str(), line);
    std::fclose(log);
}

void UManagerWindow::WriteDraftLog() {
    newplayer none;
    none.clear();
    WriteDraftLog(none);
}

void UManagerWindow::LevelDraftOrder() {
    if (!draft || !leagues.GetLeague(draftLeagueRow)) return;
    struct Slot {
        float score = 0;
        int count = 0;
        char city[20] = {};
        int team = 0;
    };
    Slot slots[UDraftState::kSlots];
    for (int t = 0; t < UDraftState::kSlots; ++t) {
        Slot& s = slots[t];
        s.team = t;
        if (leagueinfo.team(t)->year() == 0) continue;
        currentteam[0] = uint8_t(t);
        if (!readroster(0)) return;
        leagueinfo.team(t)->name(s.city, sizeof s.city);
        float batters[8] = {}, pitchers[4] = {};
        // Every player's rating counts, and the best ones count again.
        auto rate = [&s](float r, float* best, int n) {
            ++s.count;
            s.score += r;
            keepbest(best, n, r);
        };
        for (int i = 0; i < totbat[0] && i < kBatters; ++i) {
            rosterrec = newbatter[0][i];
            rate(altrating(1), batters, 8);
        }
        for (float r : batters) s.score += r;
        for (int i = 0; i < totpitch[0] && i < kPitchers; ++i) {
            playerpitch = newpitcher[0][i];
            rate(altrating(0), pitchers, 4);
        }
        for (float r : pitchers) s.score += r;
    }
    for (Slot& s : slots) {
        s.score = s.count ? s.score / float(s.count) : 0.0f;
        if (s.city[0]) s.score += float(randomly(1000)) * 0.0001f;
    }
    // Weakest first; slots of equal score keep their places.
    for (int i = 0; i < UDraftState::kSlots - 1; ++i)
        for (int j = i + 1; j < UDraftState::kSlots; ++j)
            if (slots[i].score > slots[j].score) std::swap(slots[i], slots[j]);
    int16_t order[UDraftState::kSlots] = {};
    int n = 0;
    for (const Slot& s : slots)
        if (s.score != 0 && n < UDraftState::kSlots) order[n++] = int16_t(s.team);
    // Clubs of the draft that rated 0 (no players, or the random addition
    // came out 0) pick last, in the order they had, so that no club picks
    // twice in a round and none drops out.
    for (int i = 0; i < draft->teamCount && n < draft->teamCount; ++i)
        if (std::find(order, order + n, draft->order[i]) == order + n) order[n++] = draft->order[i];
    std::copy(order, order + std::max(n, int(draft->teamCount)), draft->order);
}
