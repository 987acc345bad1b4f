// The lineup window's five preset lineups (edited in mode 0, read into a
// game's lineup and saved from it in mode 1), the double-click questions to
// the command hook and the frame over a rectangle target during a drag.
#include <cstdio>
#include <cstring>
#include <memory>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_document.h"
#include "ui/game/lineup_window.h"
#include "ui/kit/bapp.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/edit.h"
#include "ui/kit/list_box.h"
#include "ui/kit/list_button.h"
#include "ui/kit/preset_lineups_hook.h"
#include "ui/kit/undo_manager.h"

namespace {

// Where the presets lie in the team's control and computer-manager records.
using teamctrl_rec::kPresetLineups, teamctrl_rec::kPresetNames, teamctrl_rec::kPresetPositions;
using tobrik_rec::kDepthCharts;
constexpr size_t kPresetDepthData = tobrik_rec::kNoRestLists;

constexpr COLOR kWhite = 0x0BFFFFFF, kBlack = 0x07000000;

bool ispitcher(char letter) { return letter == 'P' || letter == 'U'; }

// A club's preset lineups opened from its computer manager: the window of
// the user who asked, shown without waiting over the editor.
void openpresets(PWR_CDocument* document, int team) {
    auto* game = dynamic_cast<UGameDocument*>(document);
    if (!game) return;
    auto* window = new ULineupWindow(game, team == 1 ? 1 : 0, 0, nullptr, -1);
    window->OwnAlone();
    window->Run(1);
}

const bool presetsregistered = registerpresetlineupsopener(openpresets);

}  // namespace

bool ULineupWindow::DoPresetCommand(long command, bool forwarded, int16_t& row) {
    switch (command) {
        case LINEUP_CLEAR: ClearLineup(); return true;
        case LINEUP_PRESET:
            if (mode == 0 && presetList) ShowRow(presetList->GetSelectPosition());
            return true;
        case LINEUP_READ: ReadPreset(forwarded, row); return true;
        case LINEUP_SAVE: SavePreset(); return true;
        case LINEUP_COPY: CopyPreset(); return true;
        case LINEUP_DEPTH_CHART: KeepDepthChart(); return true;
        default: return false;
    }
}

void ULineupWindow::LoadPreset(int k) {
    const uint8_t* ctrl = teamctrl[team].b;
    for (int s = 0; s < 9; ++s) {
        lineup[currentRow][s] = int8_t(ctrl[kPresetLineups + 9 * k + s]);
        positions[currentRow][s] = int8_t(ctrl[kPresetPositions + 9 * k + s]);
        if (lineup[currentRow][s] == 0 && positions[currentRow][s] == 0) positions[currentRow][s] = -1;
    }
}

void ULineupWindow::ClearLineup() {
    if (mode != 0 || currentRow < 0) return;
    for (int s = 0; s < 9; ++s) {
        ReleasePlayer(lineup[currentRow][s]);
        lineup[currentRow][s] = 0;
        positions[currentRow][s] = -1;
    }
    FillLineup();
    FillBench();
    FillPitchers();
}

void ULineupWindow::ReadPreset(bool forwarded, int16_t& row) {
    if (mode != 1 || !presetList || currentRow < 0) return;
    const int k = forwarded ? row : presetList->GetSelectPosition();
    if (k < 0 || k > 4) return;
    if (forwarded) presetList->SelectItem(k);
    row = int16_t(k);
    const int r = currentRow;
    for (int s = 0; s < 9; ++s) ReleasePlayer(lineup[r][s]);
    LoadPreset(k);
    if (!dhInUse[team] && currentPitcher[team] > 0)
        insertpitcherinlineup(reinterpret_cast<uint8_t*>(lineup[r]), positions[r], currentPitcher[team], -1);
    // Who is no longer available (hurt, resting, not in the game) leaves
    // his slot; the slot keeps its position.
    for (int s = 0; s < 9; ++s) {
        if (lineup[r][s] == 0) continue;
        char letter = 0;
        const int index = findslot(team, uint8_t(lineup[r][s]), &letter);
        char* status = index < 0                          ? nullptr
                       : ispitcher(letter) && index < 25 ? &pitcherStatus[r][index]
                       : index < 35                       ? &batterStatus[r][index]
                                                          : nullptr;
        if (status && *status == 'E') *status = 'G';
        else lineup[r][s] = 0;
    }
    if (saveButton) saveButton->Enable();
    FillLineup();
    ShowPitchers();
    FillBench();
    FillPitchers();
}

void ULineupWindow::SavePreset() {
    if (mode != 1 || !presetList || currentRow < 0) return;
    const int k = presetList->GetSelectPosition();
    if (k < 0 || k > 4) return;
    uint8_t* ctrl = teamctrl[team].b;
    for (int s = 0; s < 9; ++s) {
        // The pitcher of the day is no part of a preset.
        const bool pitcher = positions[currentRow][s] == 1;
        ctrl[kPresetLineups + 9 * k + s] = pitcher ? 0 : uint8_t(lineup[currentRow][s]);
        ctrl[kPresetPositions + 9 * k + s] = pitcher ? uint8_t(-1) : uint8_t(positions[currentRow][s]);
    }
    // The club's file changes: one operation this copy's user can take
    // back (the other copy's undo never reaches it).
    if (undomanager) undomanager->Begin("Save Lineup");
    writeroster(team);
}

void ULineupWindow::CopyPreset() {
    if (mode != 0 || !presetList) return;
    const int from = presetList->GetSelectPosition() < 0 ? 0 : presetList->GetSelectPosition();
    char question[40];
    std::snprintf(question, sizeof question, "Copy LU #%d to which lineup?", from + 1);
    const char* answers[] = {"Copy to lineup 1", "Copy to lineup 2", "Copy to lineup 3", "Copy to lineup 4",
                             "Copy to lineup 5", nullptr};
    // The question waits for the answer: the window may close meanwhile.
    const std::shared_ptr<int16_t> running = itsRunning;
    const int to = askuser("Copy Lineup", question, nullptr, answers, 1, 0, otherside(currentside()));
    if (to < 0 || to > 4 || !running || *running == 0) return;
    TakeBackDepthCharts();
    for (int i = 0; i < 35; ++i) batterStatus[to][i] = newbatter[team][i].kind() == 'B' ? 'E' : 'I';
    for (int s = 0; s < 9; ++s) {
        lineup[to][s] = lineup[from][s];
        positions[to][s] = lineup[from][s] == 0 && positions[from][s] == 0 ? int8_t(-1) : positions[from][s];
        for (int i = 0; i < 35; ++i)
            if (lineup[to][s] != 0 && newbatter[team][i].code() == uint8_t(lineup[to][s])) batterStatus[to][i] = 'G';
    }
    std::memcpy(depthCharts[to], depthCharts[from], sizeof depthCharts[to]);
    std::memcpy(presetDepthData[to], presetDepthData[from], sizeof presetDepthData[to]);
    ShowRow(to);
    FillLineup();
    FillBench();
}

void ULineupWindow::KeepDepthChart() {
    if (mode != 0 || currentRow < 0) return;
    // The computer manager's depth chart of the preset shown goes to the
    // team's record, where its editor works on it.
    std::memcpy(teamtobrik[team].b + kDepthCharts + 120 * currentRow, depthCharts[currentRow], 120);
    std::memcpy(teamtobrik[team].b + kPresetDepthData + 9 * currentRow, presetDepthData[currentRow], 9);
    presetlineup[team] = int16_t(currentRow);
    std::memcpy(depthCharts[currentRow], teamtobrik[team].b + kDepthCharts + 120 * currentRow, 120);
    std::memcpy(presetDepthData[currentRow], teamtobrik[team].b + kPresetDepthData + 9 * currentRow, 9);
    chartHandedOut[currentRow] = true;
}

void ULineupWindow::TakeBackDepthCharts() {
    // The depth chart window stored its preset's chart in the record on OK
    // (and left it as handed on Cancel): the record holds the chart now.
    for (int k = 0; k < 5; ++k) {
        if (!chartHandedOut[k]) continue;
        std::memcpy(depthCharts[k], teamtobrik[team].b + kDepthCharts + 120 * k, 120);
        std::memcpy(presetDepthData[k], teamtobrik[team].b + kPresetDepthData + 9 * k, 9);
    }
}

void ULineupWindow::WritePresets() {
    TakeBackDepthCharts();
    if (presetNameEdit && currentRow >= 0)
        std::snprintf(presetNames[currentRow], sizeof presetNames[currentRow], "%s", presetNameEdit->GetText().data());
    uint8_t* ctrl = teamctrl[team].b;
    for (int k = 0; k < 5; ++k) {
        for (int s = 0; s < 9; ++s) {
            ctrl[kPresetLineups + 9 * k + s] = uint8_t(lineup[k][s]);
            ctrl[kPresetPositions + 9 * k + s] = uint8_t(positions[k][s]);
        }
        std::memset(ctrl + kPresetNames + 15 * k, 0, 15);
        std::memcpy(ctrl + kPresetNames + 15 * k, presetNames[k], std::strlen(presetNames[k]));
        std::memcpy(teamtobrik[team].b + kPresetDepthData + 9 * k, presetDepthData[k], 9);
        std::memcpy(teamtobrik[team].b + kDepthCharts + 120 * k, depthCharts[k], 120);
    }
    writeroster(team);
}

void ULineupWindow::AskCommandHook(long command) {
    long id = 0;
    if (command == LINEUP_DOUBLE_VISITORS) {
        id = 8100;
    } else if (command == LINEUP_DOUBLE_HOME) {
        id = 8000;
    } else {
        const int t = command == 4047 ? 1 - team : team;
        int number = 0;
        switch (command) {
            case LINEUP_DOUBLE_LINEUP: {
                const int s = SelectedRow(lineupList);
                if (s >= 0 && s < 9 && currentRow >= 0) number = uint8_t(lineup[currentRow][s]);
                break;
            }
            case 4045: number = RowPlayer(false, SelectedRow(benchList)); break;
            case 4046: number = RowPlayer(true, SelectedRow(pitcherList)); break;
            default: number = currentPitcher[t]; break;
        }
        char letter = 0;
        const int index = number > 0 ? findslot(t, number, &letter) : -1;
        if (index < 0) return;
        id = lineupcommandid(t, ispitcher(letter), index);
    }
    // The hook answers whether it took the command; nothing else follows.
    commandhook(GetXVTWindow(), id);
}

void ULineupWindow::DrawTargetFrame(const void* data) {
    if (!data || !IsAlive()) return;
    PWR_CRect r = static_cast<const URectAreaData*>(data)->rect;
    r.Inflate(-1, -1);
    // Exclusive-or with a pen of all ones: the leave drawing takes away
    // what the enter drawing showed.
    const PWR_CEnvironment env(kWhite, kBlack, kWhite, PAT_HOLLOW, kWhite, PAT_SOLID, 2,
                               PWR_CObjectRWC::GetG()->GetSTDFont(), M_XOR, P_SOLID, FALSE, kWhite, kBlack, kWhite,
                               kWhite);
    const WINDOW win = GetXVTWindow();
    env.Apply(win);
    RCT rect = r.ToRCT();
    xvt_dwin_draw_rect(win, &rect);
    DRAW_CTOOLS t = env.GetDrawTools();
    t.mode = M_COPY;
    xvt_dwin_set_draw_ctools(win, &t);
}
