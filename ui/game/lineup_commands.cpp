// The lineup window's commands, keys and substitutions, and how the two
// users' copies keep in step.
#include <cstdio>
#include <cstring>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/game/game_setup_window.h"
#include "ui/game/lineup_window.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/command_record.h"
#include "ui/kit/list_box.h"
#include "ui/kit/list_button.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"

namespace {

// The commands forwarded to the partner after the local handling.
bool forwardable(long command) {
    // A command that is not listed here still has its result carried over, because DoCommand calls
    // CopyToPartner before Forward.
    switch (command) {
        case LINEUP_OK:
        case LINEUP_CANCEL:
        case LINEUP_LINEUP_SELECTED:
        case LINEUP_PITCHER_LINE:
        case LINEUP_BENCH_SELECTED:
        case LINEUP_PITCHERS_SELECTED:
        case LINEUP_OPPOSING_PITCHER:
        case LINEUP_SWITCH_TEAM:
        case LINEUP_FATIGUE:
        case LINEUP_CLEAR:
        case LINEUP_READ:
            return true;
        default:
            return command >= LINEUP_DOUBLE_LINEUP && command <= LINEUP_DOUBLE_HOME;
    }
}

// The commands that come from the window's own controls.
bool usercommand(long command) { return command == 1 || command == 2 || command == 2006 || (command >= 4001 && command <= 4052); }

int askside() { return otherside(currentside()); }

void dherror() {
    askuser("ERROR!", nullptr, "To cancel DH rule select lineup slot and hit Alt-C.", okpb, 0, 1, askside());
}

}  // namespace

// Commands outside usercommand's ranges pass unchecked. For the rest the window must have its own
// owner, and when the team shown is not the user's own only the team switch remains.
bool ULineupWindow::MayRun(long command) const {
    if (!usercommand(command)) return true;
    if (!OwnOwner()) return false;
    return OwnTeam() || command == LINEUP_SWITCH_TEAM;
}

int ULineupWindow::SelectedRow(UListBox* list) const {
    if (!list) return -1;
    return list->GetSelectedCount() > 0 ? list->GetFirstSelected() : -1;
}

void ULineupWindow::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (command == CMD_NULL) return;
    PWR_CWindow::DoMenuCommand(command, shift, control);
}

// The record carries the address of this call's own row. That holds because the partner's
// DoCommand is called directly and reads the row before it returns; a deferred delivery would need
// a copy.
void ULineupWindow::Forward(long command, void* data, int16_t row) {
    if (!partner || !forwardable(command)) return;
    UCommandRecord record(this, partner->PeerWindow(), reinterpret_cast<intptr_t>(&row), command, data);
    partner->DoCommand(UCMD_FORWARDED, &record);
}

// Sends both teams' arrays whichever team is on show, so the partner's window stays right when it
// switches team.
void ULineupWindow::CopyToPartner() {
    if (!partner) return;
    ULineupState state;
    for (int t = 0; t < 2; ++t) {
        state.currentPitcher[t] = currentPitcher[t];
        std::memcpy(state.batterStatus[t], batterStatus[t], sizeof state.batterStatus[t]);
        std::memcpy(state.pitcherStatus[t], pitcherStatus[t], sizeof state.pitcherStatus[t]);
        std::memcpy(state.lineup[t], lineup[t], sizeof state.lineup[t]);
        std::memcpy(state.positions[t], positions[t], sizeof state.positions[t]);
    }
    partner->TakeState(state);
}

void ULineupWindow::TakeState(const ULineupState& state) {
    bool changed = false;
    // The size is taken from the destination, so the fields of ULineupState must keep the same
    // sizes as the window's arrays.
    auto copy = [&](auto& to, const auto& from) {
        if (std::memcmp(&to, &from, sizeof to) != 0) changed = true;
        std::memcpy(&to, &from, sizeof to);
    };
    for (int t = 0; t < 2; ++t) {
        copy(currentPitcher[t], state.currentPitcher[t]);
        copy(batterStatus[t], state.batterStatus[t]);
        copy(pitcherStatus[t], state.pitcherStatus[t]);
        copy(lineup[t], state.lineup[t]);
        copy(positions[t], state.positions[t]);
    }
    if (changed) partnerChanged = 1;
    partnerChanged = 0;
    FillLineup();
    ShowPitchers();
    FillBench();
    FillPitchers();
}

// A closing window calls this on its partner. The comparison keeps a link to some other peer
// intact.
void ULineupWindow::Unlink(ULineupPeer* other) {
    if (partner == other) partner = nullptr;
}

// Repeats a key on this window's own arrays instead of copying the result, so both windows must
// hold the same lineup before the key. list is 0 for the lineup, 1 for the bench and 2 for the
// pitchers.
void ULineupWindow::MirrorLineupKey(int index, int kind, int list, int selected) {
    UListBox* focus = list == 0 ? lineupList : list == 1 ? benchList : pitcherList;
    // The partner works on the same selection as the acting window had.
    if (selected >= 0) focus->SelectRow(selected, 1);
    // Mirror is 0 here, otherwise the two windows would send the key back and forth without end.
    DoLineupKey(index, kind, focus, 0);
}

// Runs a command from this window's controls or one forwarded by the partner. A local command is
// checked by MayRun, handled, and then passed on as state plus command; a forwarded one skips the
// check and is not sent back. Cases that return, unlike those that break, send nothing to the
// partner.
void ULineupWindow::DoCommand(long command, void* data) {
    if (lineupClosing) return;
    bool forwarded = false;
    int16_t row = -1;
    intptr_t extra = 0;
    if (!UnwrapForwarded(command, data, extra, forwarded)) return;
    if (forwarded) {
        // Compare's extra is the partner's new window, not a row.
        if (command != LINEUP_COMPARE && command != LINEUP_DEPTH_CHART && extra)
            row = *reinterpret_cast<const int16_t*>(extra);
    } else if (!MayRun(command)) {
        // A look-only window takes no command from its controls, however
        // it arrived.
        return;
    }
    // Handling a command can unlink or replace the partner, so the pointer is compared again
    // before anything is sent.
    ULineupPeer* keep = partner;
    switch (command) {
        case LINEUP_OK:
            // Ok and Cancel tell the partner themselves and close the window, so nothing after
            // them may run.
            Ok(forwarded);
            return;
        case LINEUP_CANCEL:
            Cancel(forwarded);
            return;
        case LINEUP_LINEUP_SELECTED:
        case LINEUP_BENCH_SELECTED:
        case LINEUP_PITCHERS_SELECTED: {
            UListBox* list = command == LINEUP_LINEUP_SELECTED  ? lineupList
                             : command == LINEUP_BENCH_SELECTED ? benchList
                                                                : pitcherList;
            // A forwarded selection brings only a row number, which is checked against this
            // window's own list. For a local command the list already shows the selection.
            if (forwarded) {
                list->ClearSelection();
                if (row >= 0 && row < int(list->GetRowCount())) list->SelectRow(row, 1);
            }
            row = int16_t(SelectedRow(list));
            // At most one of the three lists keeps a selection, so the card box and the keys refer
            // to one player.
            for (UListBox* other : {lineupList, benchList, pitcherList})
                if (other != list) other->ClearSelection();
            // Describe's kind is the distance from LINEUP_LINEUP_SELECTED, so the command codes
            // must keep the order lineup, pitcher line, bench, pitchers, opposing pitcher.
            Describe(int(command - LINEUP_LINEUP_SELECTED), row);
            break;
        }
        case LINEUP_PITCHER_LINE:
        case LINEUP_OPPOSING_PITCHER:
            Describe(int(command - LINEUP_LINEUP_SELECTED), -1);
            break;
        case LINEUP_SWITCH_TEAM:
            SwitchTeam();
            break;
        case LINEUP_FATIGUE:
            showStamina = showStamina ? 0 : 1;
            FillPitchers();
            break;
        case LINEUP_TARGET_ENTER:
        case LINEUP_TARGET_LEAVE:
            DrawTargetFrame(data);
            return;
        case LINEUP_COMPARE:
            Compare(forwarded, extra);
            break;
        case LINEUP_DEPTH_CHART:
            DepthChart(forwarded, extra);
            break;
        case CMD_LIST_NOTICE:
        case CMD_NULL: return;
        case LINEUP_DRAG_PITCHER_LINE: BeginDrag(command); break;
        case LINEUP_DROP_BENCH_AREA:
        case LINEUP_DROP_PITCHERS_AREA:
        case LINEUP_DROP_PITCHER_LINE: Drop(command, data); break;
        default:
            // Only a preset command that was handled breaks out at once. After a drag, a drop or a
            // double command, control goes on to the test below and may still reach the base
            // class.
            if (command >= LINEUP_DRAG_LINEUP && command <= LINEUP_DRAG_LAST_POSITION)
                BeginDrag(command);
            else if (command >= LINEUP_DROP_LINEUP && command <= LINEUP_DROP_LAST_POSITION)
                Drop(command, data);
            else if (command >= LINEUP_DOUBLE_LINEUP && command <= LINEUP_DOUBLE_HOME) AskCommandHook(command);
            else if (DoPresetCommand(command, forwarded, row)) break;
            if (command >= LINEUP_LINEUP_SELECTED && command <= LINEUP_FATIGUE) break;
            PWR_CWindow::DoCommand(command, data);
            break;
    }
    // The state goes first so that the partner repeats the command on equal arrays. Testing
    // forwarded stops the partner from echoing it.
    if (keep && keep == partner && !forwarded) {
        CopyToPartner();
        Forward(command, data, row);
    }
}

// Finds the player number behind the selection and shows his card. An empty slot, a row out of
// range or a missing pitcher leaves a number of 0 or less, or one findslot does not know, and the
// card is cleared. Bench and pitcher rows go through benchRows and pitcherRows because a list row
// is not the roster index.
void ULineupWindow::Describe(int kind, int row) {
    int number = 0;
    switch (kind) {
        case 0:
            if (row >= 0 && row < 9 && currentRow >= 0) number = lineup[currentRow][row];
            break;
        case 1: number = currentPitcher[team]; break;
        case 2:
            if (row >= 0 && row < int(benchList->GetRowCount())) number = newbatter[team][benchRows[row]].code();
            break;
        case 3:
            if (row >= 0 && row < int(pitcherList->GetRowCount())) number = newpitcher[team][pitcherRows[row]].code();
            break;
        case 4: number = currentPitcher[1 - team]; break;
        default: break;
    }
    // Kind 4 is the opponent's pitcher, so the lookup and the statistics must use the other team
    // as well.
    const int t = kind == 4 ? 1 - team : team;
    char letter = 0;
    if (number > 0 && findslot(t, number, &letter) >= 0) {
        const char* text = DescribePlayer(&rosterrec, FindStats(t, number), ComputeGamesPlayedRatio(t));
        cardBox->SetText(text ? text : "");
    } else {
        cardBox->ClearRows();
    }
}

// Turns the window to the other team, except in mode 0. The preset names depend on the team, so
// they are reloaded, and the save button is disabled because no preset is selected any more.
void ULineupWindow::SwitchTeam() {
    if (mode == 0) return;
    team = 1 - team;
    teamButton->SetTitle(team == 1 ? "Home" : "Visitor");
    LoadPresetNames();
    if (presetList) {
        presetList->IListButton(GetPresetNames(), 0);
        presetList->DeselectAll();
    }
    if (saveButton) saveButton->Disable();
    SetLineupTitle();
    ShowPitchers();
    ShowRow(team);
}

// batterup is reduced modulo 9 to a slot: a value of 13 gives slot 4, the fifth man in the order.
bool ULineupWindow::IsBatterUp(int s) const { return batterup[team] % 9 == s; }

bool ULineupWindow::IsRunner(int s) const {
    const int number = currentRow >= 0 ? lineup[currentRow][s] : 0;
    // An empty base also reports runner 0, so an empty slot would otherwise match it.
    if (number == 0) return false;
    for (int b = 1; b <= 3; ++b)
        if (bases[b].runner() == number) return true;
    return false;
}

// Restricts changes only in mode 2, during a game. The team at bat may replace just the batter due
// up or a man on base, and a pitcher who must still pitch keeps his slot.
bool ULineupWindow::MayChangeAtBat(int s) const {
    if (mode != 2) return true;
    if (team == offense && !IsBatterUp(s) && !IsRunner(s)) return false;
    if (pitchermustpitch[team] && positions[currentRow][s] == 1) return false;
    return true;
}

// Keeps each position with one man: another slot that held it drops to -1, no position. Giving
// position 1 to a filled slot also makes that man the current pitcher.
void ULineupWindow::GivePosition(int s, int position) {
    for (int k = 0; k < 9; ++k)
        if (k != s && positions[currentRow][k] == position) positions[currentRow][k] = -1;
    positions[currentRow][s] = int8_t(position);
    if (position == 1 && lineup[currentRow][s] != 0) {
        currentPitcher[team] = lineup[currentRow][s];
        ShowPitchers();
    }
}

// Puts a newcomer into a batting slot and settles his status, his position and the current
// pitcher. It makes no checks of its own, so DoLineupKey tests the slot and the mode before
// calling it.
void ULineupWindow::PutIntoSlot(int s, int newcomer, bool pitcher) {
    const int row = currentRow;
    // Read before the position can be overwritten below, since the choice of current pitcher
    // depends on what the slot held at the start.
    const bool replacesPitcher = positions[row][s] == 1;
    ReleasePlayer(lineup[row][s]);
    lineup[row][s] = int8_t(newcomer);
    char letter = 0;
    const int index = findslot(team, newcomer, &letter);
    if (index >= 0) {
        // The limits match the 25 pitcher and 35 batter status bytes that Ok copies to the game.
        if (pitcher && index < 25) pitcherStatus[row][index] = 'G';
        else if (!pitcher && index < 35) batterStatus[row][index] = 'G';
    }
    // For the team at bat, 10 marks the man who replaces the batter due up and 11 one who replaces
    // a runner. Ok looks for 11 to decide whether to hold runners.
    if (mode == 2 && team == offense) positions[row][s] = int8_t(IsBatterUp(s) ? 10 : 11);
    // A pitcher entering for the fielding team in a slot coded above 9, such as a 10 left from
    // batting, takes position 1. The designated hitter's slot with code 12 is left alone.
    if (pitcher && positions[row][s] > 9 && team == defense &&
        !(mode == 2 && positions[row][s] == 12 && dhInUse[team] && s == dhslot[team]))
        positions[row][s] = 1;
    if (positions[row][s] == 1 && !replacesPitcher) {
        currentPitcher[team] = newcomer;
    } else if (replacesPitcher) {
        // When the pitcher's slot goes to a man who is not from the pitcher list, no current
        // pitcher is left until one is chosen.
        currentPitcher[team] = pitcher ? newcomer : -1;
    }
    ShowPitchers();
}

void ULineupWindow::DoKey(const PWR_CKey& key) {
    if (lineupKeyBusy || !IsEnabled()) return;
    // A look-only window takes no keys, whatever the framework passes on.
    if (!OwnTeam()) return;
    const int c = key.GetCharacter();
    PWR_CView* focus = GetKeyFocus();
    const bool inList = focus && (focus == lineupList || focus == benchList || focus == pitcherList);
    // Index 0 with kind 1 means position 1, the pitcher.
    if (inList && (c == 'p' || c == 'P')) {
        DoLineupKey(0, 1, focus, 1);
        return;
    }
    if (c == 'c' || c == 'C') {
        if (focus == lineupList) DoLineupKey(0, 2, focus, 1);
        else dherror();
        return;
    }
    if (inList && ((c >= '0' && c <= '9') || c == ':')) {
        // '4' becomes index 3. Plain, that is the fourth batting slot; with IsControl it is
        // position 4, because DoLineupKey adds the 1 back.
        DoLineupKey(c - '1', key.IsControl() ? 1 : 0, focus, 1);
        return;
    }
    // The flag makes a DoKey that arrives while the base class is still handling this one return
    // at once.
    lineupKeyBusy = 1;
    UTabModalWindow::DoKey(key);
    lineupKeyBusy = 0;
}

// Carries out a lineup key on the selected player. Kind 0 moves him to batting slot index, kind 1
// gives him position index + 1, and kind 2 cancels the designated hitter. Every refusal returns
// before the refill at the end, so a refused key changes nothing and is not mirrored.
void ULineupWindow::DoLineupKey(int index, int kind, PWR_CView* focus, int mirror) {
    const int row = currentRow;
    if (row < 0 || (focus != lineupList && focus != benchList && focus != pitcherList)) return;
    const int selected = SelectedRow(static_cast<UListBox*>(focus));
    int changed = -1;
    if (kind == 1) {
        // Alt with a digit: index + 1 is a position code, 0 to 9.
        const int p = index + 1;
        if (p < 0 || p > 9) return;
        if (mode == 2 && team == offense) return;
        // Position 1 can be given or taken only in mode 2, and not while the current pitcher must
        // still pitch.
        const bool pitcherAllowed = mode == 2 && !pitchermustpitch[team];
        if (p == 1 && !pitcherAllowed) return;
        if (focus == lineupList) {
            if (selected < 0 || selected > 8) return;
            if (positions[row][selected] == 1 && !pitcherAllowed) return;
            if (mode == 2 && dhInUse[team] && selected == dhslot[team]) {
                dherror();
                return;
            }
            GivePosition(selected, p);
            changed = selected;
        } else {
            if (selected < 0) return;
            int holder = -1;
            for (int s = 8; s >= 0; --s)
                if (positions[row][s] == p) {
                    holder = s;
                    break;
                }
            const int target = FindEmptySlot(holder);
            const bool pitcher = focus == pitcherList;
            if (pitcher && mode != 2) return;
            const int number = RowPlayer(pitcher, selected);
            if (number == 0) return;
            if (pitcher && target < 0 && p == 1 && dhInUse[team]) {
                // A team with the designated hitter has no pitcher's slot:
                // the new man only takes the mound.
                MakeCurrentPitcher(number, true);
                ShowPitchers();
            } else {
                if (target < 0 || (pitcher && dhInUse[team])) return;
                // The old holder loses the position first. If he sits in the target slot and held
                // position 1, PutIntoSlot would otherwise treat this as replacing the pitcher;
                // GivePosition sets the new pitcher instead.
                if (holder >= 0) positions[row][holder] = -1;
                PutIntoSlot(target, number, pitcher);
                GivePosition(target, p);
                changed = target;
            }
        }
    } else if (kind == 2) {
        if (focus != lineupList) {
            dherror();
            return;
        }
        // The first condition that holds picks the message, so a team without a designated hitter
        // is told that before the must-bat rule is looked at.
        const char* refusal = mode != 2          ? "Cannot cancel DH before game starts"
                              : !dhInUse[team]   ? "Cannot cancel DH, team is not using it!"
                              : dhmustbat[team] ? "Cannot cancel DH, he must bat at least 1 time!"
                                                : nullptr;
        if (refusal) {
            askuser("ERROR!", nullptr, refusal, okpb, 0, 1, askside());
            return;
        }
        if (mustLeave != -1 || selected < 0 || selected > 8) return;
        dhInUse[team] = 0;
        // The current pitcher takes the selected man's place in the order. The slot gets position
        // 1 before the loop, so if the designated hitter himself was selected, no slot is left
        // with code 0. Otherwise he stays in the order with code 12 if his team bats, or with no
        // position if it is in the field.
        ReleasePlayer(lineup[row][selected]);
        lineup[row][selected] = int8_t(currentPitcher[team]);
        positions[row][selected] = 1;
        for (int s = 0; s < 9; ++s)
            if (positions[row][s] == 0) positions[row][s] = int8_t(team != defense ? 12 : -1);
        positionLabels[1]->Enable();
        changed = selected;
    } else {
        // A key that maps to no batting slot ('0' and ':' unshifted) does
        // nothing: the rows hold slots 0 to 8 only.
        const int s = index;
        if (s < 0 || s > 8 || selected < 0) return;
        if (focus == lineupList) {
            if (mode == 2 || selected > 8) return;
            const int8_t player = lineup[row][selected], position = positions[row][selected];
            // Moves the man and shifts those between by one. From slot 1 to slot 4, the men in 2,
            // 3 and 4 move to 1, 2 and 3 and he takes 4. With equal slots the loop does not run
            // and he is written back in place.
            const int step = selected < s ? 1 : -1;
            for (int k = selected; k != s; k += step) {
                lineup[row][k] = lineup[row][k + step];
                positions[row][k] = positions[row][k + step];
            }
            lineup[row][s] = player;
            positions[row][s] = position;
        } else {
            const bool pitcher = focus == pitcherList;
            if (pitcher && mode != 2) return;
            if (!MayChangeAtBat(s)) return;
            const int number = RowPlayer(pitcher, selected);
            if (number == 0) return;
            PutIntoSlot(s, number, pitcher);
        }
        changed = s;
    }
    FillLineup();
    FillBench();
    FillPitchers();
    for (UListBox* list : {lineupList, benchList, pitcherList}) list->ClearSelection();
    if (changed >= 0) lineupList->SelectRow(changed, 1);
    SetKeyFocus(lineupList);
    // Sends the selection as it was before the change, because the partner's lists have not
    // changed yet.
    if (mirror && partner) partner->MirrorLineupKey(index, kind, focus == lineupList ? 0 : focus == benchList ? 1 : 2, selected);
}

// Accepts the lineup. In mode 2 only the window where the user acted makes the substitutions, so
// they reach the game once; the forwarded call just notifies and closes. Mode 0 writes the
// presets, and mode 1 stores lineup, positions and status directly in the game.
void ULineupWindow::Ok(bool forwarded) {
    lineupClosing = 1;
    Disable();
    auto* doc = dynamic_cast<UGameDocument*>(GetDocument());
    if (mode == 2 && !forwarded) {
        int line = 0;
        bool held = false;
        // A change its user chose is one operation he can take back, begun
        // before its first substitution reaches the game. One the game
        // asked for is not, and the change before it can no longer be
        // taken back alone either.
        UGameScreen* screen = doc ? doc->managerScreen : nullptr;
        bool changed = false;
        auto changing = [&] {
            // Runs its work once, at the first difference found. Without a screen changed stays
            // false, which is why EndLineupUndo can be called below without testing the pointer.
            if (changed || !screen) return;
            changed = true;
            if (chosenByUser) screen->BeginLineupUndo();
            else screen->ForgetLineupUndo(true);
        };
        auto message = [&](int t, const char* format, int number, int position, int slot) {
            // A full message table or an unknown player drops only the text; the substitution
            // itself has already been queued.
            if (line >= int(kSubMessages)) return;
            char letter = 0;
            if (findslot(t, number, &letter) < 0) return;
            char abbrev[8] = {}, first[17] = {}, last[17] = {};
            battlers[t].abbrev(abbrev, sizeof abbrev);
            rosterrec.firstName(first, sizeof first);
            rosterrec.lastName(last, sizeof last);
            const char* pos = position >= 0 && position <= 12 ? gameposition[position] : "";
            // One of the formats has no field for the slot, and snprintf ignores the surplus
            // argument.
            std::snprintf(SubMessage[line++], kSubMessageWidth, format, abbrev, first, last, pos, slot);
        };
        for (int t = 0; t < 2; ++t) {
            if (dhInUse[t] != (dhswitch[t] ? 1 : 0)) {
                changing();
                candh(t);
            }
            for (int s = 0; s < 9; ++s) {
                if (uint8_t(lineup[t][s]) == gamelineup[t][s] && positions[t][s] == currentpositions[t][s]) continue;
                changing();
                // Slots are passed counting from 1. Slot 0, used below, stands for a pitcher who
                // is not in the batting order.
                putonsubstack(t, 2, s + 1, uint8_t(lineup[t][s]), positions[t][s]);
                message(t, "%s Sub- %s %s, %s (LU %d)", uint8_t(lineup[t][s]), positions[t][s], s + 1);
                if (positions[t][s] == 11) held = true;
            }
            // With a designated hitter the pitcher has no batting slot, so the loop above cannot
            // notice that he changed. A value of -1, no pitcher chosen, is skipped.
            if (dhInUse[t] && currentPitcher[t] != currentpitcher[t] && currentPitcher[t] > 0) {
                changing();
                putonsubstack(t, 2, 0, currentPitcher[t], 1);
                message(t, "%s Sub- %s %s, %s", currentPitcher[t], 1, 0);
            }
        }
        if (held) autoholdrunners();
        if (changed && chosenByUser) screen->EndLineupUndo();
    } else if (mode == 0) {
        WritePresets();
    } else if (mode == 1) {
        for (int t = 0; t < 2; ++t) {
            std::memcpy(batstatus[t], batterStatus[t], 35);
            std::memcpy(pitchstatus[t], pitcherStatus[t], 25);
            for (int s = 0; s < 9; ++s) {
                gamelineup[t][s] = uint8_t(lineup[t][s]);
                currentpositions[t][s] = positions[t][s];
            }
        }
    }
    // Must be set before Cancel, which reads it to tell the partner whether this was an OK.
    lineupResult = 1;
    if (doc) {
        if (doc->gameSetup) {
            doc->gameSetup->DoCommand(SETUP_HOME_LINEUP_DONE);
            doc->gameSetup->DoCommand(SETUP_VISITOR_LINEUP_DONE);
        }
        if (doc->managerScreen) {
            doc->managerScreen->DoCommand(SCREEN_HOME_STATS_CHANGED);
            doc->managerScreen->DoCommand(SCREEN_VISITOR_STATS_CHANGED);
        }
    }
    // With defenseReady at 0, gameturn gives the turn to the side in the field.
    defenseReady = 0;
    // The commands above handed out the turn before it was cleared, and a
    // screen inside a command of its own (a nested wait) turns them away:
    // the turn goes to the defence on both screens now.
    if (mode == 2 && !forwarded && doc && doc->managerScreen) {
        UGameScreen* screen = doc->managerScreen;
        screen->RefreshMenus(screen->GetMenuBar(), 0);
        screen->BeginBusyBoth();
        screen->EnableTurn();
    }
    Cancel(forwarded);
}

// Closes both windows, for OK as well as for cancel. The forwarded call does not notify back, so
// the exchange ends after one step.
void ULineupWindow::Cancel(bool forwarded) {
    lineupClosing = 1;
    Disable();
    ULineupPeer* p = partner;
    lineupClosing = 0;
    if (!forwarded && p) {
        // The partner closes with this window: it forgets this one first.
        p->Unlink(this);
        partner = nullptr;
        // Extra is 0 because there is no row to send; the receiver tests it before reading through
        // it.
        UCommandRecord record(this, p->PeerWindow(), 0, lineupResult ? LINEUP_OK : LINEUP_CANCEL, nullptr);
        p->DoCommand(UCMD_FORWARDED, &record);
    }
    // Events still waiting are run while the flag is set, so commands they bring to this window
    // are dropped by DoCommand.
    lineupClosing = 1;
    xvt_app_process_pending_events();
    lineupClosing = 0;
    Close();
}
