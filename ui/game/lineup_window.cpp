// The lineup window's data, controls, layout and refresh operations.
#include "ui/game/lineup_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/compmgr_records.h"
#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/text_forms.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/native.h"
#include "platform/pwr/strings.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_document.h"
#include "ui/game/lineup_drag_label.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/colours.h"
#include "ui/kit/depth_chart_hooks.h"
#include "ui/kit/edit.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_box.h"
#include "ui/kit/list_button.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"

// Builds, fills and refreshes one user's copy of the lineup window. The constructor copies the
// game's globals or the club's presets into the window's own rows, then lays out the controls; Run
// shows the first row and may block until the window closes. Everything displayed is drawn from
// those rows through currentRow, which means a preset in mode 0 and a team in modes 1 and 2. The
// functions here read the game's lineups but do not write them back. Each refresh also decides,
// from team ownership and completeness, which controls this user may touch.
int16_t lineupClosing = 0;
int16_t lineupKeyBusy = 0;
int16_t lineupResult = 0;

namespace {

// FillLineup sets this event mask only for a user who owns neither the shown team nor the team the
// window was opened for.
constexpr EVENT_MASK kLineupWatchMask = 0xFF83F;

// Option byte: league games, saved (a lineup may then be saved as a preset).
constexpr size_t kLineupSaveGames = opts::kLeagueGame;

// Diamond offsets of the ten position labels from the diamond's centre.
constexpr int kLabelAt[10][2] = {{-25, 50}, {0, 0},   {0, 50},    {50, 0},  {0, -50},
                                 {-50, 0},  {-37, -30}, {-60, -60}, {0, -85}, {60, -60}};

// Only lengthens: a string already n long or longer comes back uncut, so text that must fit a
// column has to be shortened first.
std::string pad(std::string s, size_t n) {
    if (s.size() < n) s.append(n - s.size(), ' ');
    return s;
}

// The format must take exactly one int; the result is cut at 31 characters.
std::string fmt(const char* format, int a) {
    char out[32];
    std::snprintf(out, sizeof out, format, a);
    return out;
}

// Only the top two bits count: 0x80 gives 2 and "L", 0xC0 gives 3 and "S", and both 0 and 1 read
// as "R".
const char* sideletter(uint8_t b41) {
    switch (b41 >> 6) {
        case 2: return "L";
        case 3: return "S";
        default: return "R";
    }
}

// The lineup list alone passes vScroll 0, since its frame is made high enough for all nine rows.
UListBox* makelist(PWR_CWindow* w, const PWR_CRect& frame, long command, long doubleCommand, short vScroll = 1) {
    auto* list = new UListBox(w, frame, 0);
    list->IListBox(nullptr, 0, vScroll, 1, command, doubleCommand, 1, 0);
    return list;
}

void setrows(UListBox* list, const std::vector<std::string>& rows) {
    list->SetRowTexts(rows);
}

// Null is accepted because several controls exist only in some modes; UpdateButtons passes
// saveButton and presetList without asking whether they were built.
void setenabled(PWR_CView* view, bool on) {
    if (!view) return;
    if (on) view->Enable();
    else view->Disable();
}

}  // namespace

// The 2048 square is only a provisional frame; BuildControls sizes the window once its contents
// are placed. A mode outside 0 to 2 becomes 2, and every team but 0 becomes 1, so both can serve
// as indexes afterwards.
ULineupWindow::ULineupWindow(UGameDocument* document, int t, int m, const char* message, int leave)
    : UDragTabModalWindow(dialogowner(document), centeredrect(2048, 2048), "Lineup", UMODAL_ATTRIBUTES),
      mode(m < 0 || m > 2 ? 2 : m), team(t == 0 ? 0 : 1), ownerTeam(t == 0 ? 0 : 1), mustLeave(leave) {
    SetFont(PWR_CFont("fixed", 0, 8));
    setviewbackcolor(this, kLightGrey);
    setviewforecolor(this, kBlack);
    if (message) {
        // The text is kept in the global tempmsg, cut to its size, because BuildControls makes the
        // red message from there later in this constructor.
        hasMessage_ = true;
        std::snprintf(tempmsg, kTempMsgSize, "%s", message);
        std::string copy(message);
        // The wording of the message carries meaning: in mode 2 a text containing "Pitcher
        // injured", in whatever case, lifts the team's pitchermustpitch flag and is remembered in
        // pitcherInjured. Rewording the message at its source would silently lose both effects.
        if (mode == 2 && findnocase("Pitcher injured", copy.data())) {
            if (pitchermustpitch[team]) pitchermustpitch[team] = 0;
            pitcherInjured = 1;
        }
    }
    // Must precede BuildControls, which puts the loaded preset names into the list button, and the
    // label tests below, which read dhInUse. The drag targets in turn come after the controls they
    // cover.
    LoadData();
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    BuildControls();
    MakeDragTargets();
    if (positionLabels[1] && mode != 2) {
        positionLabels[1]->Disable();
        setviewforecolor(positionLabels[1], kGrey);
    }
    // Mode 0 is left out because LoadData fills dhInUse only for the game modes; there it stays 0
    // and would grey the label for every preset.
    if (positionLabels[0] && mode != 0 && !dhInUse[team]) {
        positionLabels[0]->Disable();
        setviewforecolor(positionLabels[0], kGrey);
    }
    SetLineupTitle();
}

ULineupWindow::~ULineupWindow() {
    // The partner holds a plain pointer to this window and must drop it before the window is gone.
    if (partner) partner->Unlink(this);
    DeleteDragTargets();
}

// In mode 0 the first index of the row arrays is one of five presets of a single team; otherwise
// it is the team, and only rows 0 and 1 are filled. Status 'E' puts a player on the bench or
// pitcher list, while any other letter keeps him off it.
void ULineupWindow::LoadData() {
    if (mode == 0) {
        const newteamctrl& ctrl = teamctrl[team];
        for (int k = 0; k < 5; ++k) {
            for (int i = 0; i < 35; ++i) batterStatus[k][i] = newbatter[team][i].kind() == 'B' ? 'E' : 'I';
            for (int i = 0; i < 25; ++i) pitcherStatus[k][i] = newpitcher[team][i].kind() == 'P' ? 'E' : 'I';
            for (int s = 0; s < 9; ++s) {
                lineup[k][s] = int8_t(ctrl.presetCode(k, s));
                positions[k][s] = int8_t(ctrl.presetPosition(k, s));
                // Position 0 is a real position with its own label, so an empty slot stored as 0
                // and 0 is changed to -1. Otherwise it would display that position and count as
                // holding it.
                if (lineup[k][s] == 0 && positions[k][s] == 0) positions[k][s] = -1;
                for (int i = 0; i < 35; ++i)
                    if (lineup[k][s] != 0 && newbatter[team][i].code() == uint8_t(lineup[k][s])) batterStatus[k][i] = 'G';
            }
            // The record sizes decide how much is copied here, so presetDepthData's rows of 9 and
            // depthCharts' rows of 120 must never be smaller than those constants.
            std::memcpy(presetDepthData[k], compmgr::norest(teamtobrik[team], k), tobrik_rec::kNoRestSize);
            std::memcpy(depthCharts[k], compmgr::depthchart(teamtobrik[team], k), tobrik_rec::kDepthChartSize);
        }
        currentPitcher[0] = currentPitcher[1] = 0;
    } else {
        // Both teams are loaded whichever one is shown, because UpdateButtons checks both and the
        // opposing pitcher's line needs the other team's pitcher.
        for (int t = 0; t < 2; ++t) {
            std::memcpy(batterStatus[t], batstatus[t], 35);
            std::memcpy(pitcherStatus[t], pitchstatus[t], 25);
            for (int s = 0; s < 9; ++s) {
                lineup[t][s] = int8_t(gamelineup[t][s]);
                positions[t][s] = currentpositions[t][s];
                if (lineup[t][s] == 0 && positions[t][s] == 0) positions[t][s] = -1;
            }
            currentPitcher[t] = currentpitcher[t];
            dhInUse[t] = dhswitch[t] ? 1 : 0;
        }
    }
    LoadPresetNames();
}

void ULineupWindow::LoadPresetNames() {
    for (int k = 0; k < 5; ++k) {
        // A name is cut to 14 characters, the room in presetNames less the terminator.
        std::snprintf(presetNames[k], sizeof presetNames[k], "%s", teamctrl[team].presetNames(k).c_str());
    }
}

PWR_CStringCollection ULineupWindow::GetPresetNames() const {
    PWR_CStringCollection names;
    for (int k = 0; k < 5; ++k) {
        // Large enough for the longest entry: one digit, a dash, 14 characters of name and the
        // terminator make 17.
        char text[24];
        std::snprintf(text, sizeof text, "%d-%s", k + 1, presetNames[k]);
        names.Add(text);
    }
    return names;
}

// Nearly every control is placed from the frame of one made before it, so the order of creation is
// part of the layout. Moving or resizing an early control shifts those that follow, and finally
// the window itself.
void ULineupWindow::BuildControls() {
    auto* heading = new UText(this, PWR_CPoint(12, 2), "Lineup           Bats Pos");
    const PWR_CRect hf = heading->GetFrame();
    const float rowH = hf.Height();
    lineupList = makelist(this, PWR_CRect(hf.Left() - 4, hf.Bottom() + 2, hf.Right() + 4, hf.Bottom() + 2 + 9 * rowH + 6),
                          LINEUP_LINEUP_SELECTED, LINEUP_DOUBLE_LINEUP, 0);
    const PWR_CRect lf = lineupList->GetFrame();
    // The blanks reserve the line's width; ShowPitchers puts in the real text later.
    pitcherLine = new ULineupDragLabel(this, PWR_CPoint(hf.Left(), lf.Bottom() + 2), std::string(24, ' ').c_str(),
                                       LINEUP_DRAG_PITCHER_LINE);
    pitcherLine->SetCommand(LINEUP_PITCHER_LINE);
    pitcherLine->SetDoubleCommand(4044);
    // The diamond is centred under the lineup list, its middle 100 below the pitcher line and its
    // corners 50 away in each direction.
    const float cx = (lf.Left() + lf.Right()) / 2, cy = pitcherLine->GetFrame().Bottom() + 100;
    const PWR_CPoint bases[4] = {{cx, cy + 50}, {cx + 50, cy}, {cx, cy - 50}, {cx - 50, cy}};
    for (int i = 0; i < 4; ++i) new PWR_CLine(this, bases[i], bases[(i + 1) % 4]);
    // The label is the first letter of the position's name, plus the second unless that is a blank
    // or the end of the text.
    auto labeltext = [](int i) {
        std::string s(1, gameposition[i][0]);
        if (gameposition[i][1] && gameposition[i][1] != ' ') s += gameposition[i][1];
        return s;
    };
    // Made at the origin first, because the common size is taken from label 0 and can only be
    // known once that label exists. The loop after this one moves them into place.
    for (int i = 0; i < 10; ++i)
        positionLabels[i] =
            new ULineupDragLabel(this, PWR_CPoint(0, 0), labeltext(i).c_str(), LINEUP_DRAG_POSITION + i);
    // Every label as wide as the designated hitter's text and a margin.
    const float lw = positionLabels[0]->GetWidth() + 6, lh = positionLabels[0]->GetHeight();
    for (int i = 0; i < 10; ++i) {
        const float x = cx + kLabelAt[i][0], y = cy + kLabelAt[i][1];
        positionLabels[i]->Size(PWR_CRect(x - lw / 2, y - lh / 2, x + lw / 2, y + lh / 2));
        positionLabels[i]->SetLayout(UTEXT_CENTER);
        // Opaque in the window's own colour: the diamond's lines, drawn
        // before them, stop at their edges instead of running through the
        // letters.
        setviewbackcolor(positionLabels[i], kLightGrey);
        positionLabels[i]->SetOpaque(true);
    }
    auto* benchHeading = new UText(this, PWR_CPoint(hf.Right() + 18, hf.Top()), "Bench            Bats");
    const PWR_CRect bh = benchHeading->GetFrame();
    // Rounds the height to 9n - 5. For whole heights it is the next such value that is not
    // smaller: 103 stays 103 (116 / 9 gives 12), while 104 becomes 112 (117 / 9 gives 13).
    auto listheight = [&](float bottom) {
        float h = bottom - (bh.Bottom() + 2);
        int n = int((h + 5 + 8) / 9);
        return float(9 * n - 5);
    };
    const float listBottom = bh.Bottom() + 2 + listheight(positionLabels[3]->GetFrame().Bottom());
    benchList = makelist(this, PWR_CRect(bh.Left() - 4, bh.Bottom() + 2, bh.Right() + 19, listBottom),
                         LINEUP_BENCH_SELECTED, 4045);
    auto* pitchersHeading = new UText(this, PWR_CPoint(bh.Right() + 33, hf.Top()), "Pitchers        Throws");
    const PWR_CRect ph = pitchersHeading->GetFrame();
    pitcherList = makelist(this, PWR_CRect(ph.Left() - 4, ph.Bottom() + 2, ph.Right() + 19, listBottom),
                           LINEUP_PITCHERS_SELECTED, 4046);
    const PWR_CRect bf = benchList->GetFrame(), pf = pitcherList->GetFrame();
    if (mode == 2 && hasMessage_) {
        messageText = new UText(this, PWR_CPoint(pf.Left(), pf.Bottom() + 10), tempmsg);
        setviewforecolor(messageText, kRed);
        // The window ends 8 right of the pitcher list: a longer message
        // moves left so that it is read whole ("Pinch hitter must be
        // selected!" is wider than the list).
        const PWR_CRect mf = messageText->GetFrame();
        if (mf.Right() > pf.Right()) {
            // Right-aligned with the pitcher list, but never starting left of the bench list: with
            // a right edge of 500 and a width of 200 the text starts at 300.
            const float left = std::max(bf.Left(), pf.Right() - mf.Width());
            messageText->Size(PWR_CRect(left, mf.Top(), left + mf.Width(), mf.Bottom()));
        }
    }
    if (mode != 0) {
        opposingPitcherLine = new UText(this, PWR_CPoint(bf.Left() + 1, bf.Bottom() + 8), "OP-");
        opposingPitcherLine->SetCommand(LINEUP_OPPOSING_PITCHER);
        opposingPitcherLine->SetDoubleCommand(4047);
        // Inning, outs and score are read once, as the window is built.
        char number[16] = {}, line[64] = {};
        numberdisplay(inning, number);
        buildprint(outs, 2, line);
        std::string situation = std::string(half ? "Bottom of " : "Top of ") + number + "," + line + " Out";
        situationText = new UText(this, PWR_CPoint(bf.Left() + 1, opposingPitcherLine->GetFrame().Bottom()),
                                  pad(situation, 21).c_str());
        char abbrev[2][8] = {};
        battlers[1].abbrev(abbrev[1], sizeof abbrev[1]);
        battlers[0].abbrev(abbrev[0], sizeof abbrev[0]);
        char text[40];
        // The space after "at" is part of the visitors' label, so the home
        // club's label beside it never runs into it ("HBC 0 at PVL 3").
        std::snprintf(text, sizeof text, "%s %d at ", abbrev[1], totrun[1]);
        visitorScore = new UText(this, PWR_CPoint(bf.Left() + 1, situationText->GetFrame().Bottom()), text);
        std::snprintf(text, sizeof text, "%s %d", abbrev[0], totrun[0]);
        homeScore = new UText(this, PWR_CPoint(visitorScore->GetFrame().Right() + 1, visitorScore->GetFrame().Top()), text);
        visitorScore->SetDoubleCommand(LINEUP_DOUBLE_VISITORS);
        homeScore->SetDoubleCommand(LINEUP_DOUBLE_HOME);
    }
    // The presets: chosen and named in mode 0, read from in mode 1.
    if (mode == 0 || mode == 1) {
        // The space differs by mode: under the bench list modes 1 and 2 have the situation and
        // score, and under the pitcher list mode 0 has the name field.
        const PWR_CRect& under = mode == 0 ? bf : pf;
        auto* label = new UText(this, PWR_CPoint(under.Left(), under.Bottom() + 14), mode == 0 ? "Preset: " : "Read: ");
        const PWR_CRect lbl = label->GetFrame();
        // As far as the list above it reaches.
        presetList = new UListButton(this, PWR_CRect(lbl.Right() + 2, lbl.Top() - 2, under.Right(), lbl.Top() - 2 + 6 * rowH),
                                     GetPresetNames(), 0, mode == 0 ? LINEUP_PRESET : LINEUP_READ);
        // In mode 1 the lineup shown came from the game's current state, so no preset may appear
        // to have been read.
        if (mode == 1) presetList->DeselectAll();
    }
    if (mode == 0) {
        presetNameEdit = new UEdit(this, PWR_CPoint(pf.Left(), pf.Bottom() + 10), pf.Width(), 14);
        presetNameEdit->SetFont(PWR_CFont("fixed", 0, 8));
    }
    const float lineH = rowH;
    const float cardTop = positionLabels[0]->GetFrame().Bottom() + 8;
    cardBox = new UCardTextBox(this, PWR_CRect(12, cardTop, pf.Right() - 12, cardTop + 6 * lineH + 4));
    const PWR_CRect cf = cardBox->GetFrame();
    const float bt = cf.Bottom() + 12, bhgt = 14 * vdialogunit;
    // The buttons are 80 wide with gaps of 12, which is why each offset differs from its
    // neighbour's by 92: OK starts at 80 from the card's right edge, Cancel at 172, Fatigue at
    // 264.
    okButton = new PWR_NButton(this, PWR_CRect(cf.Right() - 80, bt, cf.Right(), bt + bhgt), "OK", LINEUP_OK, true);
    cancelButton = new PWR_NButton(this, PWR_CRect(cf.Right() - 172, bt, cf.Right() - 92, bt + bhgt), "Cancel",
                                   LINEUP_CANCEL);
    if (mode != 0) {
        // Exists in modes 1 and 2 only, and UpdateButtons relies on that: a null fatigueButton
        // sends it to the preset rules.
        fatigueButton = new PWR_NButton(this, PWR_CRect(cf.Right() - 264, bt, cf.Right() - 184, bt + bhgt), "Fatigue",
                                        LINEUP_FATIGUE);
        // The caption names the team the button leads to, not the one on display.
        teamButton = new PWR_NButton(this, PWR_CRect(lf.Left(), bt, lf.Left() + 80, bt + bhgt),
                                     team == 1 ? "Home" : "Visitor", LINEUP_SWITCH_TEAM);
        compareButton = new PWR_NButton(this, PWR_CRect(lf.Left() + 92, bt, lf.Left() + 172, bt + bhgt), "Compare",
                                        LINEUP_COMPARE);
        if (mode == 1 && option.byte(kLineupSaveGames)) {
            saveButton = new PWR_NButton(this, PWR_CRect(lf.Left() + 184, bt, lf.Left() + 264, bt + bhgt), "Save",
                                         LINEUP_SAVE);
            // UpdateButtons can only disable this button, so a refresh never makes it available.
            saveButton->Disable();
        }
    } else {
        clearButton = new PWR_NButton(this, PWR_CRect(lf.Left(), bt, lf.Left() + 80, bt + bhgt), "Clear", LINEUP_CLEAR);
        copyButton = new PWR_NButton(this, PWR_CRect(lf.Left() + 92, bt, lf.Left() + 172, bt + bhgt), "Copy",
                                     LINEUP_COPY);
        depthChartButton = new PWR_NButton(this, PWR_CRect(lf.Left() + 184, bt, lf.Left() + 264, bt + bhgt),
                                           "Super Tobrik", LINEUP_DEPTH_CHART);
    }
    // The final frame is measured from the last controls placed and replaces the provisional one.
    PWR_CRect frame = centeredrect(int(pf.Right() + 8), int(bt + bhgt + 12));
    if (screensmaller(640, 442)) {
        // Lifted by the title and menu heights: the content starts at the
        // top of a small screen.
        const float lift =
            float(xvt_vobj_get_attr(NULL_WIN, ATTR_TITLE_HEIGHT) + xvt_vobj_get_attr(NULL_WIN, ATTR_MENU_HEIGHT));
        // Top and bottom move up by the same amount, so the height is kept: a lift of 40 turns 0
        // to 400 into -40 to 360.
        frame = PWR_CRect(frame.Left(), -lift, frame.Right(), frame.Height() - lift);
    }
    Size(frame);
}

int16_t ULineupWindow::Run(int16_t noWait) {
    linkhelp(this, 326);
    ShowPitchers();
    // With -1 ShowRow knows that no preset is being left. At the initial 0 it would store the name
    // field, not yet filled, over the first preset's name.
    currentRow = -1;
    ShowRow(mode == 0 ? 0 : team);
    // In mode 0 UpdateButtons has just set the arrow, so a watching user's wait cursor has to be
    // restored here.
    if (!OwnTeam()) xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    if (mode == 0 && presetList) presetList->SelectItem(0);
    PWR_CView* first = presetNameEdit ? static_cast<PWR_CView*>(presetNameEdit) : lineupList;
    first->Activate();
    SetKeyFocus(first);
    lineupResult = 0;
    // Has to come before RunModal, which in this case does not return until the window closes.
    if (noWait == 0 && partner) partner->EnableWindow();
    RunModal(noWait);
    // The answer is a global, so nothing of the window is touched after the modal run has ended.
    return lineupResult;
}

void ULineupWindow::WaitUntilClosed() {
    // Kept apart from the window, which is gone when the wait ends.
    std::shared_ptr<int16_t> running = itsRunning;
    if (!running || !*running) return;
    xvt_win_process_modal(GetXVTWindow());
    // Tested through the local copy of the flag: only while it is still set does the window exist
    // to be closed.
    if (*running) Close();
}

void ULineupWindow::ShowRow(int row) {
    // Rows 0 to 4 exist in mode 0 and 0 to 1 otherwise; any other row is ignored and the display
    // stays as it was.
    if (row < 0 || row > (mode == 0 ? 4 : 1)) return;
    if (mode == 0 && presetNameEdit) {
        if (currentRow >= 0) {
            // The name typed for the preset being left is saved before the field is refilled, and
            // the list is rebuilt so that it shows the new name.
            std::snprintf(presetNames[currentRow], sizeof presetNames[currentRow], "%s",
                          presetNameEdit->GetText().data());
            presetList->IListButton(GetPresetNames(), row);
        }
        presetNameEdit->SetTitle(presetNames[row]);
    }
    // Set before the three fills, which all read it.
    currentRow = row;
    FillLineup();
    FillBench();
    FillPitchers();
}

// Team numbers are compared directly with the user's side. OwnTeam follows the team on display,
// OwnOwner the team the window was opened for; the two differ while an owner looks at the other
// club.
bool ULineupWindow::OwnTeam() const { return ownedAlone || team == currentside(); }
bool ULineupWindow::OwnOwner() const { return ownedAlone || ownerTeam == currentside(); }

void ULineupWindow::FillLineup() {
    if (!lineupList || currentRow < 0) return;
    std::vector<std::string> rows;
    for (int s = 0; s < 9; ++s) rows.push_back(FormatPlayerRow(1, s));
    setrows(lineupList, rows);
    if (mode == 0) {
        uint8_t slots[9];
        for (int s = 0; s < 9; ++s) slots[s] = uint8_t(lineup[currentRow][s]);
        MarkMinorLeaguers(lineupList, slots, 9);
    }
    const bool own = OwnTeam();
    setenabled(lineupList, own);
    xvt_win_set_cursor(GetXVTWindow(), own ? CURSOR_ARROW : CURSOR_WAIT);
    // A watching window takes no mouse or keys but its frame's.
    xvt_win_set_event_mask(GetXVTWindow(), own || OwnOwner() ? EVENT_MASK(-1) : kLineupWatchMask);
    UpdateButtons();
}

// In modes 1 and 2 team and currentRow must name the same club, since the status comes from one
// and the player from the other.
void ULineupWindow::FillBench() {
    if (!benchList || currentRow < 0) return;
    std::vector<std::string> rows;
    int n = 0;
    for (int i = 0; i < 35; ++i) {
        if (batterStatus[currentRow][i] != 'E') continue;
        // Maps list rows to roster indexes: with players 2, 5 and 9 eligible, row 1 is player 5.
        // Entries past the last row keep old values, so a row must be checked against the list
        // before use.
        benchRows[n++] = uint8_t(i);
        rows.push_back(FormatPlayerRow(0, newbatter[team][i].code()));
    }
    setrows(benchList, rows);
    if (mode == 0) {
        uint8_t numbers[35];
        for (int k = 0; k < n; ++k) numbers[k] = newbatter[team][benchRows[k]].code();
        MarkMinorLeaguers(benchList, numbers, n);
    }
    setenabled(benchList, OwnTeam());
}

void ULineupWindow::FillPitchers() {
    if (!pitcherList || currentRow < 0) return;
    std::vector<std::string> rows;
    int n = 0;
    for (int i = 0; i < 25; ++i) {
        if (pitcherStatus[currentRow][i] != 'E') continue;
        // The same mapping as benchRows, into the 25 pitchers.
        pitcherRows[n++] = uint8_t(i);
        rows.push_back(FormatPlayerRow(0, newpitcher[team][i].code()));
    }
    setrows(pitcherList, rows);
    if (mode == 0) {
        uint8_t numbers[25];
        for (int k = 0; k < n; ++k) numbers[k] = newpitcher[team][pitcherRows[k]].code();
        MarkMinorLeaguers(pitcherList, numbers, n);
    }
    setenabled(pitcherList, OwnTeam());
}

void ULineupWindow::MarkMinorLeaguers(UListBox* list, const uint8_t* numbers, int count) {
    RWBitVec blue(size_t(count), false);
    for (int k = 0; k < count; ++k)
        for (int i = 0; i < 35 && numbers[k] != 0; ++i)
            if (getminor(team, i) == numbers[k]) blue.setBit(size_t(k));
    list->SetBlueRows(blue);
    list->Invalidate();
}

void ULineupWindow::ShowPitchers() {
    if (mode != 0) {
        if (pitcherLine) pitcherLine->SetText(FormatPlayerRow(2, currentPitcher[team]).c_str());
        // Kind 3 makes FormatPlayerRow look in the other team's roster, so the number passed must
        // be that team's pitcher.
        if (opposingPitcherLine) opposingPitcherLine->SetText(FormatPlayerRow(3, currentPitcher[1 - team]).c_str());
    }
    UpdateButtons();
}

void ULineupWindow::UpdateButtons() {
    if (!okButton) return;
    bool complete = true;
    if (mode != 0) {
        for (int t = 0; t < 2; ++t) {
            // During a game the side at bat may have gaps. Before it both teams must be complete,
            // so OK can be disabled on account of the team not shown.
            if (mode == 2 && t == offense) continue;
            bool held[10] = {};
            for (int s = 0; s < 9; ++s)
                if (positions[t][s] >= 0 && positions[t][s] <= 9) held[positions[t][s]] = true;
            for (int s = 0; s < 9; ++s) {
                if (lineup[t][s] != 0 && positions[t][s] >= 0) continue;
                // The one gap allowed is an empty slot at position 12 with the designated hitter
                // in use, and only if positions 2 to 9 are all filled. Eight fielders and that one
                // empty slot therefore pass; with any fielder missing they do not.
                bool dhGap = lineup[t][s] == 0 && positions[t][s] == 12 && dhInUse[t];
                for (int p = 2; dhGap && p <= 9; ++p) dhGap = held[p];
                if (!dhGap) complete = false;
            }
        }
        // Zero and negative values mean nobody has to leave. The check uses the owner's team, so
        // looking at the other club does not lift it.
        if (mustLeave > 0) {
            for (int s = 0; s < 9; ++s)
                if (lineup[ownerTeam][s] == mustLeave) complete = false;
            if (currentPitcher[ownerTeam] == mustLeave) complete = false;
        }
    }
    setenabled(okButton, complete);
    if (fatigueButton) {
        // This overrules the completeness result above: OK needs both the shown team and the owner
        // team to be this user's.
        if (!OwnTeam() || !OwnOwner()) {
            okButton->Disable();
            fatigueButton->Disable();
            cancelButton->Disable();
            compareButton->Disable();
            if (!OwnOwner()) teamButton->Disable();
            else teamButton->Enable();
            setenabled(presetList, false);
            // Save stores the shown lineup: not the other user's.
            setenabled(saveButton, false);
            xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
        } else {
            fatigueButton->Enable();
            cancelButton->Enable();
            compareButton->Enable();
            teamButton->Enable();
            setenabled(presetList, true);
            xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
        }
    } else {
        for (PWR_CView* b : {static_cast<PWR_CView*>(cancelButton), static_cast<PWR_CView*>(clearButton),
                             static_cast<PWR_CView*>(copyButton), static_cast<PWR_CView*>(presetList)})
            setenabled(b, true);
        // The depth chart is the season family's window, there once it
        // registered its opener; the watching user's copy follows the owner's.
        setenabled(depthChartButton, depthchartopener() != nullptr && OwnTeam());
        xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
    }
}

void ULineupWindow::SetLineupTitle() {
    // Mode 0 keeps the plain title given in the constructor.
    if (mode == 0) return;
    // In a game the title follows the team in the field: the visitors' name
    // while they field, else the home club's. Before the game (the set-up's
    // window) nobody fields yet: it names its own club.
    const int fielding = mode == 1 ? team : defense ? 1 : 0;
    // Writes through the shared global msg, so whatever a caller had there is lost.
    std::snprintf(msg, sizeof msg, fielding ? "Visiting Lineup - %s" : "Home Lineup - %s", teamname[fielding]);
    SetTitle(msg);
}

// Builds the row in order: prefix, name, marks, then ratings. The columns depend on padding at
// fixed lengths, so a longer prefix or suffix moves what follows.
std::string ULineupWindow::FormatPlayerRow(int kind, int value) {
    const int t = kind == 3 ? 1 - team : team;
    std::string text;
    int number = value;
    if (kind == 1) {
        const int s = value;
        // batterup is reduced modulo 9, so 9 means the first slot again. The batter up shows '*'
        // in place of his number; the first slot otherwise begins "1-".
        text = std::string(1, (mode != 0 && batterup[team] % 9 == s) ? '*' : char('1' + s)) + "-";
        number = currentRow >= 0 ? lineup[currentRow][s] : 0;
    } else if (kind == 2) {
        text = "P-";
    } else if (kind == 3) {
        text = "OP-";
    }
    // Applied at each return, so a slot without a player still shows its position in column 22, as
    // long as it has one from 0 to 12.
    auto positioncolumn = [&](std::string s) {
        if (kind != 1 || currentRow < 0) return s;
        const int p = positions[currentRow][value];
        if (p >= 0 && p <= 12) s = pad(s, 22) + gameposition[p];
        return s;
    };
    char letter = 0;
    int index = number > 0 ? findslot(t, number, &letter) : -1;
    if (index < 0) return positioncolumn(text);
    // This points into the global rosterrec, not at a copy, so the calls further down must leave
    // that record in place until its last use.
    const uint8_t* r = rosterrec.b;
    // Sixteen bytes are copied into seventeen zeroed ones, so a name that fills its field is still
    // terminated.
    char last[17] = {};
    std::memcpy(last, r + 25, 16);
    char name[24];
    std::snprintf(name, sizeof name, "%c.%s", char(r[9]), last);
    text += name;
    const bool pitcher = letter == 'P' || letter == 'U';
    if (kind == 0 && pitcher && mode != 0) {
        const int tired = sadvpitchertired(t, index, showStamina, 0);
        if (tired) {
            // Cut to 12 so that a three-character mark such as "-S5" or "- T" ends exactly at the
            // 15 padded to below.
            if (text.size() > 12) text.resize(12);
            if (showStamina == 1) text += fmt("-S%d", tired);
            else if (option.byte(opts::kFatigueRule) == 2) text += fmt("-F%d", 9 - entryfatigue(t, index, 0));
            else text += "- T";
        }
        static const char marks[] = "/^*#";
        // Entries 1 to 4 of the rotation give '/', '^', '*' and '#' in that order.
        for (int k = 1; k <= 4; ++k)
            if (number == rotation[t][k]) text += marks[k - 1];
        text = pad(text, 15);
    } else if (kind == 0) {
        text = pad(text, 15);
    } else if (kind == 1) {
        text = pad(text, 16);
    }
    const bool pitchCounts = mode == 2 && option.byte(opts::kFatigueRule) == 2;
    if (kind <= 1) text += ' ';
    else if (kind == 2 && pitchCounts) text = trimmedright(pad(text, 10));
    char balance[16] = {};
    if (pitcher) {
        if (kind == 1) {
            // A pitcher in the batting order shows his batting data and leaves here, without the
            // throwing hand and balance.
            text += fmt("#%d", r[48]) + ((r[45] & 1) ? "N" : "W") + sideletter(r[41]);
            return positioncolumn(text);
        }
        if (kind >= 2) text += "(";
        text += (r[49] & 0x80) ? "L " : "R ";
        formatbalance(balance, int8_t(r[85]), 1);
        text += balance;
        if (kind >= 2) text += ")";
        if (kind == 2 && pitchCounts && index < 25) {
            // Called before the counts are read from pitches. Values of 40 and 90 show as "40/90";
            // when his team is at bat 9 - p[4] follows, so 3 adds "/6".
            pcfatigue(t, 0);
            const uint8_t* p = pitches[t][index].b;
            text += fmt("%d", p[3]) + fmt("/%d", p[1]);
            if (t == offense) text += fmt("/%d", 9 - p[4]);
        }
    } else {
        text += std::string(sideletter(r[41])) + " ";
        formatbalance(balance, int8_t(r[78]), 0);
        text += balance;
    }
    return positioncolumn(text);
}

// Changes only the player's status; his slot and currentPitcher are left for the caller to clear.
int ULineupWindow::ReleasePlayer(int number) {
    if (number == 0 || currentRow < 0) return 0;
    char letter = 0;
    const int index = findslot(team, number, &letter);
    if (index < 0) return 0;
    // In a game a player taken out gets 'I' and appears on neither list again; in modes 0 and 1 he
    // becomes eligible once more.
    const char status = mode == 2 ? 'I' : 'E';
    if ((letter == 'P' || letter == 'U') && index < 25) pitcherStatus[currentRow][index] = status;
    else if (index < 35) batterStatus[currentRow][index] = status;
    return index;
}

// Only the player number decides: a slot that has a position but no player counts as empty.
int ULineupWindow::FindEmptySlot(int fallback) {
    if (currentRow < 0) return fallback;
    for (int s = 0; s < 9; ++s)
        if (lineup[currentRow][s] == 0) return s;
    return fallback;
}
