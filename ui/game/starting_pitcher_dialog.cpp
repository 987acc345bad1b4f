/*
 * Lets a team's starting pitcher be picked from a list, with the selected pitcher's card and, if
 * the option is on, the ballpark's effects beside it. The constructor builds the rows and a map
 * from row to roster index; Run shows the first card and goes modal. Every command passes through
 * DoCommand, which finds the row and calls the step for it. A linked partner dialog is sent each
 * local selection, choice and cancel, so both follow the same steps. The choice is left in
 * currentpitcher and pitchstatus, not in Run's result.
 */
#include "ui/game/starting_pitcher_dialog.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/native.h"
#include "platform/pwr/select_list.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_document.h"
#include "ui/game/game_setup_window.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/colours.h"
#include "ui/kit/command_record.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/tab_window.h"

namespace {

constexpr long kSelect = 1, kStartingPitcherCancel = 2, kStartingPitcherSelectionChanged = 4004;
constexpr long kCardColumns = 70;

std::string name_of(const newplayer& p) {
    char last[16] = {};
    // Copies 15 bytes into 16 zeroed ones, so a name that fills its field still ends in a null.
    std::memcpy(last, p.b + card::kLastName, 15);
    char out[24];
    std::snprintf(out, sizeof out, "%c.%s", char(p.b[card::kFirstName]), last);
    return out;
}

// "1" or "1-%2d" by the park value; the field width of the left column.
std::string range(int v, bool wide) {
    char out[16];
    // The wide form keeps four characters for values up to 99, so the home run column lines up: 7
    // gives "1- 7" wide and "1-7" narrow.
    if (v <= 0)
        std::snprintf(out, sizeof out, wide ? "0   " : "0");
    else if (v == 1)
        std::snprintf(out, sizeof out, wide ? "1   " : "1");
    else
        std::snprintf(out, sizeof out, wide ? "1-%2d" : "1-%d", v);
    return out;
}

std::vector<std::string> park_lines() {
    std::vector<std::string> out;
    char name[22] = {}, line[96];
    ballpark.name(name, sizeof name);
    std::snprintf(line, sizeof line, "Ballpark - %s", name);
    out.emplace_back(line);
    if (weather.b[weatherrec::at::computed]) {
        char text[26] = {};
        std::memcpy(text, weather.b + weatherrec::at::text, sizeof text - 1);
        for (size_t i = 0; text[i]; ++i)
            text[i] = char(i == 0 ? std::toupper(uint8_t(text[i])) : std::tolower(uint8_t(text[i])));
        std::snprintf(line, sizeof line, "Weather: %s  Time: %s", text, daynight[weather.night() ? 1 : 0]);
        out.emplace_back(line);
    } else {
        // The blank line holds the weather's place, so the rows below stay at the same height.
        out.emplace_back("");
    }
    out.emplace_back("      SINGLE*     HOMERUN");
    // Bytes 0 and 1 are the singles for left and right, 2 and 3 the home runs in the same order.
    const uint8_t* w = weather.b + weatherrec::at::parkBytes;
    out.push_back("Left   " + range(w[0], true) + "        " + range(w[2], false));
    out.push_back("Right  " + range(w[1], true) + "        " + range(w[3], false));
    if (option.byte(opts::kRules) == 3 && option.byte(opts::kStarterParkInfo) != 0) {
        std::snprintf(line, sizeof line, "Ballpark Doubles: %3d", ballpark.b[park::kDoubles]);
        out.emplace_back(line);
        std::snprintf(line, sizeof line, "Ballpark Triples: %3d", ballpark.b[park::kTriples]);
        out.emplace_back(line);
    }
    return out;
}

}  // namespace

// Builds one list row. A rested pitcher is the bare name; with tiredness 2, fatigue rule 2 and an
// entry fatigue of 3 the row reads "J.Smith (Tired-2 F6)", the last figure being 9 - 3.
std::string startingpitcherrow(int team, int index) {
    std::string row = name_of(newpitcher[team][index]);
    int tired = sadvpitchertired(team, index, 1, 0);
    if (tired == 0) return row;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, " (Tired-%d", tired);
    row += suffix;
    if (option.byte(opts::kFatigueRule) == 2) {
        std::snprintf(suffix, sizeof suffix, " F%d", 9 - entryfatigue(team, index, 1));
        row += suffix;
    }
    return row + ")";
}

PWR_DEFINE_TYPE(UStartingPitcherDialog, &UTabModalWindow::TypeInfo())

UStartingPitcherDialog::UStartingPitcherDialog(PWR_CDocument* document, int t)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), "Starting Pitcher", UMODAL_ATTRIBUTES, 1),
      team(t == 0 ? 0 : 1) {
    const float uh = hdialogunit, uv = vdialogunit;
    auto* heading = new PWR_CText(this, PWR_CPoint(7 * uh, 7 * uv), "Pitchers");
    setviewforecolor(heading, kRed);
    const float top = 18 * uv;
    pitcherList = new PWR_NListBox(this, PWR_CRect(7 * uh, top, 147 * uh, top + 120 * uv));
    pitcherList->SetCommand(kStartingPitcherSelectionChanged);
    pitcherList->SetDoubleCommand(kSelect);
    PWR_CStringCollection rows;
    int first = -1, chosen = -1;
    for (int i = 0; i < 25; ++i) {
        char status = pitchstatus[team][i];
        // Only statuses 'E' and 'G' get a row, so rows and roster indexes differ: if pitchers 0, 3
        // and 7 qualify, row 1 is pitcher 3. Later steps must go through rowPitcher.
        if (status != 'E' && status != 'G') continue;
        rowPitcher[rows_] = uint8_t(i);
        if (first < 0) first = rows_;
        // A currentpitcher of 0 means no starter is set, so it must not match a roster entry whose
        // code is 0.
        if (newpitcher[team][i].code() == currentpitcher[team] && currentpitcher[team] != 0) chosen = rows_;
        rows.Add(startingpitcherrow(team, i).c_str());
        ++rows_;
    }
    pitcherList->Insert(rows);
    // Without a current starter in the list the first row is selected; with an empty list both
    // stay -1 and nothing is.
    if (chosen < 0) chosen = first;
    if (chosen >= 0) pitcherList->SelectItem(chosen);
    const float bx = 154 * uh;
    selectButton = new PWR_NButton(this, PWR_CRect(bx, top, bx + 40 * uh, top + 14 * uv), "Select", kSelect, true);
    cancelButton = new PWR_NButton(this, PWR_CRect(bx, top + 18 * uv, bx + 40 * uh, top + 32 * uv), "Cancel", kStartingPitcherCancel);
    float right = bx + 40 * uh;
    if (option.word(opts::kBallparkEffects) != 0) {
        float y = top + 40 * uv;
        bool first_line = true;
        for (const std::string& line : park_lines()) {
            auto* t = new PWR_CText(this, PWR_CPoint(bx, y), line.c_str());
            t->SetFont(PWR_CFont("courier", 0, 8));
            if (first_line) setviewforecolor(t, kRed);
            first_line = false;
            right = std::max(right, t->GetFrame().Right());
            y += 9 * uv;
        }
    }
    const float cy = top + 124 * uv;
    // The kit's card text box: 70 columns, six lines, in courier 8.
    PWR_CFont card_font("courier", 0, 8);
    cardBox = new UCardTextBox(this, PWR_CPoint(7 * uh, cy), kCardColumns, &card_font);
    right = std::max(right, cardBox->GetFrame().Right());
    // On the side that does not manage this team the dialog only follows its partner. Cancel can
    // be turned on later by AllowWithdraw.
    if (currentside() != team) {
        pitcherList->Disable();
        selectButton->Disable();
        cancelButton->Disable();
    }
    // The window began at a provisional 2048 square, since its extent is known only once the park
    // lines and the card box have been measured.
    Size(centeredrect(int(right + 7 * uh), int(cardBox->GetFrame().Bottom() + 7 * uv)));
}

UStartingPitcherDialog::~UStartingPitcherDialog() {
    // The partner must drop its tie to this dialog before the object is gone.
    if (partner) partner->Unlink(this);
}

short UStartingPitcherDialog::Run() {
    linkhelp(this, 333);
    // The constructor's selection has not filled the card box, so the command is run once by hand;
    // it also brings a linked partner to the same row.
    DoCommand(kStartingPitcherSelectionChanged);
    if (currentside() != team) xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    pitcherList->Activate();
    SetKeyFocus(pitcherList);
    RunModal(1);
    return 0;
}

// Gives the waiting side a way out: Cancel alone is enabled, while the list and Select stay off.
void UStartingPitcherDialog::AllowWithdraw() {
    cancelButton->Enable();
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
}

void UStartingPitcherDialog::WaitUntilClosed() {
    // Kept apart from the dialog, which is gone when the wait ends.
    std::shared_ptr<int16_t> running = itsRunning;
    if (!running || !*running) return;
    // After this returns the dialog may no longer exist, so the shared flag is tested before any
    // member is used; still set means the window is open and has to be closed here.
    xvt_win_process_modal(GetXVTWindow());
    if (*running) Close();
}

void UStartingPitcherDialog::DoCommand(long command, void* data) {
    bool forwarded = false;
    int row = -1;
    intptr_t extra = 0;
    if (!UnwrapForwarded(command, data, extra, forwarded)) return;
    // A forwarded command carries a pointer to the row number, or 0 for none. A row outside this
    // list becomes -1, which the steps treat as no selection.
    if (forwarded) {
        // The partner's row, checked against this list.
        int16_t r = extra ? *reinterpret_cast<const int16_t*>(extra) : -1;
        row = r >= 0 && r < rows_ ? r : -1;
    } else {
        row = pitcherList->GetSelectPosition();
    }
    switch (command) {
        case kStartingPitcherSelectionChanged: SelectionChanged(forwarded, row); return;
        case kSelect: Choose(forwarded, row); return;
        case kStartingPitcherCancel: Cancel(forwarded); return;
        default: UTabModalWindow::DoCommand(command, data);
    }
}

void UStartingPitcherDialog::SelectionChanged(bool forwarded, int row) {
    // The partner's selection is shown in this list first, so the list and the card agree.
    if (forwarded) {
        if (row >= 0) pitcherList->SelectItem(row);
        else pitcherList->DeselectAll();
    }
    if (row >= 0 && row < rows_) {
        newplayer& p = newpitcher[team][rowPitcher[row]];
        playerst* stats = FindStats(team, p.code());
        const char* text = DescribePlayer(&p, stats, ComputeGamesPlayedRatio(team));
        cardBox->SetText(text ? text : "");
        // Select is turned on only for the side that manages the team; the following side sees the
        // card but cannot choose.
        if (currentside() == team) selectButton->Enable();
    } else {
        cardBox->SetText("");
        selectButton->Disable();
    }
    // Only a local change is sent on; passing on a forwarded one would send it back and forth
    // without end. The record points at a local variable, so it is good only during this call.
    if (!forwarded && partner) {
        int16_t r = int16_t(row);
        UCommandRecord record(this, partner->PeerWindow(), reinterpret_cast<intptr_t>(&r), kStartingPitcherSelectionChanged, nullptr);
        partner->DoCommand(UCMD_FORWARDED, &record);
    }
}

void UStartingPitcherDialog::Choose(bool forwarded, int row) {
    Disable();
    if (row >= 0 && row < rows_) {
        int index = rowPitcher[row];
        int code = newpitcher[team][index].code();
        // Picking the present starter again changes nothing. A new one is marked 'G', one of the
        // two statuses the constructor lists.
        if (code != currentpitcher[team]) {
            currentpitcher[team] = int16_t(code);
            pitchstatus[team][index] = 'G';
        }
    }
    // The partner gets the row even when it is -1, so its dialog closes along with this one.
    if (!forwarded && partner) {
        int16_t r = int16_t(row);
        UCommandRecord record(this, partner->PeerWindow(), reinterpret_cast<intptr_t>(&r), kSelect, nullptr);
        partner->DoCommand(UCMD_FORWARDED, &record);
    }
    // The set-up is told even when no row was chosen: it draws the lineup
    // up for the starter the team has.
    auto* doc = dynamic_cast<UGameDocument*>(GetDocument());
    if (doc && doc->gameSetup)
        doc->gameSetup->DoCommand(team == 0 ? SETUP_HOME_STARTER_CHOSEN : SETUP_VISITOR_STARTER_CHOSEN);
    Close();
}

// Closes both dialogs and leaves the starter as he was. No row goes with the command: the 0
// reaches the partner as row -1, which its Cancel does not use.
void UStartingPitcherDialog::Cancel(bool forwarded) {
    Disable();
    if (!forwarded && partner) {
        UCommandRecord record(this, partner->PeerWindow(), 0, kStartingPitcherCancel, nullptr);
        partner->DoCommand(UCMD_FORWARDED, &record);
    }
    Close();
}
