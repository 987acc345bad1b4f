/*
 * Lets a user replace one player of a team through two lists, the lineup slot to change and the
 * substitute to bring in. The constructor fills both lists and records the substitutes' card
 * numbers in row order, so a selected row leads back to a card. Each change of selection decides
 * whether OK is enabled, and accepting checks the choice again before it puts the change on the
 * substitution stack. What is allowed depends on whether the team is at bat: then only the batter
 * and the runners can be replaced, otherwise the fielders.
 */
#include "ui/game/quick_sub_dialog.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/pwr/strings.h"
#include "ui/game/entry_column.h"
#include "ui/game/game_document.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/tab_window.h"

namespace {

constexpr long kQuickSubOk = 1, kQuickSubCancel = 2, kSelectionChanged = 2006;
constexpr int kSubListRows = 15;
// Position codes as the substitution stack takes them; they also index gameposition for the text
// shown.
constexpr int kPinchHitter = 10, kPinchRunner = 11, kPitcher = 1;
constexpr size_t kPitchCounts = 2;  // fatigue rule of the option byte: pitch counts

// The last (and first) name of the player with code on team, looked up as
// the host does (into rosterrec); empty when nobody has the code.
std::string lastnameof(int team, int code) {
    char kind = 0;
    if (findslot(team, code, &kind) < 0) return "";
    char name[card::kNameSize + 1] = {};
    rosterrec.lastName(name, sizeof name);
    return name;
}

// Codes outside 0..12 give an empty text instead of reading past the table.
std::string subpositionname(int code) { return code >= 0 && code < 13 ? gameposition[code] : ""; }

std::string fullname(const newplayer& card) {
    char first[card::kNameSize + 1] = {}, last[card::kNameSize + 1] = {};
    card.firstName(first, sizeof first);
    card.lastName(last, sizeof last);
    return std::string(first) + " " + last;
}

}  // namespace

PWR_DEFINE_TYPE(UQuickSubDialog, &UTabModalWindow::TypeInfo())

UQuickSubDialog::UQuickSubDialog(int t)
    : UTabModalWindow(dialogowner(currentdocument), centeredrect(2048, 2048), "Quick Substitute", UMODAL_ATTRIBUTES, 1),
      team(t == 0 ? 0 : 1) {
    const bool bats = (offense & 1) == team;
    PWR_CStringCollection slots;
    for (int i = 0; i < 9; ++i) {
        const std::string name = lastnameof(team, gamelineup[team][i]);
        const std::string pos = subpositionname(currentpositions[team][i]);
        // The man due up is marked with a star in place of his lineup number, and only while his
        // team bats.
        if (bats && i == batterup[team]) std::snprintf(tempmsg, sizeof tempmsg, "*- %s %s", name.c_str(), pos.c_str());
        else std::snprintf(tempmsg, sizeof tempmsg, "%d- %s %s", i + 1, name.c_str(), pos.c_str());
        slots.Add(tempmsg);
    }
    // With dhswitch set the pitcher gets a row of his own after the nine lineup places; SlotRow
    // accepts that row under the same condition.
    if (dhswitch[team]) {
        std::snprintf(tempmsg, sizeof tempmsg, "-- %s P", lastnameof(team, currentpitcher[team]).c_str());
        slots.Add(tempmsg);
    }

    PWR_CStringCollection subs;
    for (int i = 0; i < kBatters && substitutes_ < kMaxSubstitutes; ++i) {
        const newplayer& card = newbatter[team][i];
        if (batstatus[team][i] != 'E' || card.code() == 0) continue;
        // Card number and list row are added in the same step, batters first and then pitchers, so
        // row n of the list is substituteCodes[n]. The two loops share the limit kMaxSubstitutes.
        substituteCodes[substitutes_++] = card.code();
        subs.Add(fullname(card).c_str());
    }
    for (int i = 0; i < kPitchers && substitutes_ < kMaxSubstitutes; ++i) {
        const newplayer& card = newpitcher[team][i];
        const char status = pitchstatus[team][i];
        if ((status != 'E' && status != 'G') || card.code() == 0) continue;
        const bool current = card.code() == currentpitcher[team];
        std::string row = fullname(card);
        if (option.byte(opts::kFatigueRule) != kPitchCounts) {
            if (!current) {
                // Shown as 9 less the fatigue: an entryfatigue of 3 gives " -F6". The current
                // pitcher gets no figure.
                std::snprintf(tempmsg, sizeof tempmsg, " -F%d", 9 - entryfatigue(team, i, 0));
                row += tempmsg;
            }
        } else {
            pcfatigue(team, 0);
            const pitchrec& p = pitches[team][i];
            // Pitches thrown and allowed, such as " 45/90". While the team bats, a pitcher other
            // than the current one gets a third figure: a fatigueShown of 5 makes it " 45/90/4".
            std::snprintf(tempmsg, sizeof tempmsg, " %d/%d", p.thrown(), p.allowed());
            row += tempmsg;
            if (bats && !current) {
                std::snprintf(tempmsg, sizeof tempmsg, "/%d", 9 - p.fatigueShown());
                row += tempmsg;
            }
        }
        substituteCodes[substitutes_++] = card.code();
        subs.Add(row.c_str());
    }

    UListColumn column(this);
    slotList = column.Add("Player/Lineup Slot to change:", slots, kSubListRows, kSelectionChanged);
    substituteList = column.Add("Substitute", subs, kSubListRows, kSelectionChanged);
    okButton = column.Finish();
}

UQuickSubDialog::~UQuickSubDialog() = default;

void UQuickSubDialog::Run() {
    runentrydialog(this, slotList);
}

// The selected row, or -1 when nothing usable is selected, so callers need only test for a
// negative value.
int UQuickSubDialog::SlotRow() const {
    const int row = slotList->GetSelectPosition();
    const int rows = dhswitch[team] ? kPitcherRow + 1 : kPitcherRow;
    return row >= 0 && row < rows ? row : -1;
}

int UQuickSubDialog::SubstituteRow() const {
    const int row = substituteList->GetSelectPosition();
    return row >= 0 && row < substitutes_ ? row : -1;
}

// The position a substitute would take for the man in this lineup row while his team bats: pinch
// hitter, pinch runner, or 0 when the man is neither at the plate nor on base.
int UQuickSubDialog::OffensivePosition(int row) const {
    if (row < 0 || row >= kPitcherRow) return 0;
    const int code = gamelineup[team][row];
    if (code == 0) return 0;
    // The man at the plate: the matchup's batter, from either table.
    const int index = matchup.batterIndex();
    // The index alone does not tell which table the batter came from, so the card number is
    // compared in both, each behind its own range check.
    if ((index >= 0 && index < kBatters && newbatter[team][index].code() == code) ||
        (index >= 0 && index < kPitchers && newpitcher[team][index].code() == code))
        return kPinchHitter;
    for (int b = 1; b <= 3; ++b)
        if (bases[b].runner() == code) return kPinchRunner;
    return 0;
}

bool UQuickSubDialog::Allowed(int row) const {
    if (row < 0) return false;
    if ((offense & 1) == team) return OffensivePosition(row) != 0;
    // The pitcher row is tested first because it lies past the lineup places and must not be used
    // to index currentpositions.
    const bool pitcherRow = row == kPitcherRow || currentpositions[team][row] == kPitcher;
    return !(pitchermustpitch[team] && pitcherRow);
}

void UQuickSubDialog::DoCommand(long command, void* data) {
    // Cleared on each command, so tempmsg is empty after Cancel and holds the "Quick Sub" line
    // only after an accepted substitution.
    tempmsg[0] = '\0';
    switch (command) {
        case kSelectionChanged: {
            const bool on = SubstituteRow() >= 0 && Allowed(SlotRow());
            if (on) okButton->Enable();
            else okButton->Disable();
            return;
        }
        case kQuickSubOk: Accept(); return;
        case kQuickSubCancel: Close(); return;
        default: (void)data; return;
    }
}

void UQuickSubDialog::Accept() {
    const int row = SlotRow(), sub = SubstituteRow();
    if (row < 0 || sub < 0) return;
    int position;
    if ((offense & 1) == team) {
        position = OffensivePosition(row);
        if (position == 0) {
            errormessage("Invalid quicksub offensive position!");
            return;
        }
    } else {
        if (!Allowed(row)) return;
        // In the field the substitute takes over the position of the man he replaces; the extra
        // row has no entry there and means the pitcher.
        position = row == kPitcherRow ? kPitcher : currentpositions[team][row];
    }
    const int code = substituteCodes[sub];
    char kind = 0;
    const std::string name = findslot(team, code, &kind) >= 0 ? fullname(rosterrec) : " ";
    // Built apart and copied to tempmsg at the end, so anything the calls in between write to
    // tempmsg does not end up in the result.
    char line[sizeof tempmsg];
    std::snprintf(line, sizeof line, "Quick Sub- %s, %s", name.c_str(), subpositionname(position).c_str());
    if (row == kPitcherRow) {
        putonsubstack(team, 2, 0, code, kPitcher);
    } else {
        // The stack counts lineup places from 1, with 0 for the pitcher outside the lineup.
        // Replacing row 3, who plays position 6, is passed as place 4, position 6.
        putonsubstack(team, 2, row + 1, code, position);
        if (position == kPinchRunner) autoholdrunners();
    }
    std::snprintf(tempmsg, sizeof tempmsg, "%s", line);
    Close();
}
