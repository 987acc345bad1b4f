// The lineup window: one team's batting order of nine slots with their
// positions, the team's eligible bench players and pitchers, a diamond of
// position labels, the pitchers, the situation and a card of the player
// last selected. Mode 1 sets the starting lineups before a game, mode 2
// makes substitutions during one, mode 0 edits the team's five preset
// lineups (read into mode 1 with "Read:" and stored back with Save).
//
// Each user has a copy of the window for the same team, linked as
// partners: only the user whose side owns the team acts; the other copy
// watches. After every command the acting copy copies its data rows into
// the partner and has it redraw; selections, Home/Visitor, Fatigue, Compare,
// OK and Cancel are forwarded to the partner as command 31000.
#pragma once

#include <cstdint>
#include <string>

#include "platform/pwr/geometry.h"
#include "platform/pwr/strings.h"
#include "ui/kit/drag_window.h"

class PWR_CDragSource;
class PWR_NButton;
class UEdit;
class UListButton;
class UListDragSink;
class URectDragSink;
class PWR_CText;
class UCardTextBox;
class UGameDocument;
class UListBox;
class UText;

// Commands of the window.
enum LineupCommand : long {
    LINEUP_OK = 1,
    LINEUP_CANCEL = 2,
    LINEUP_DEPTH_CHART = 2006,
    LINEUP_LINEUP_SELECTED = 4001,
    LINEUP_PITCHER_LINE = 4002,
    LINEUP_BENCH_SELECTED = 4003,
    LINEUP_PITCHERS_SELECTED = 4004,
    LINEUP_OPPOSING_PITCHER = 4005,
    // Drags begin from the three lists and the ten position labels (4009 +
    // the position's index) and end on the lists, the labels (4022 + the
    // index), the bench and pitcher areas and the pitcher line.
    LINEUP_DRAG_LINEUP = 4006,
    LINEUP_DRAG_BENCH = 4007,
    LINEUP_DRAG_PITCHERS = 4008,
    LINEUP_DRAG_POSITION = 4009,
    LINEUP_DRAG_LAST_POSITION = 4018,
    LINEUP_DROP_LINEUP = 4019,
    LINEUP_DROP_BENCH = 4020,
    LINEUP_DROP_PITCHERS = 4021,
    LINEUP_DROP_POSITION = 4022,
    LINEUP_DROP_LAST_POSITION = 4031,
    LINEUP_TARGET_ENTER = 4032,
    LINEUP_TARGET_LEAVE = 4033,
    LINEUP_DROP_BENCH_AREA = 4036,
    LINEUP_DROP_PITCHERS_AREA = 4037,
    LINEUP_CLEAR = 4034,
    LINEUP_PRESET = 4035,
    LINEUP_SWITCH_TEAM = 4038,
    LINEUP_READ = 4039,
    LINEUP_SAVE = 4040,
    LINEUP_DRAG_PITCHER_LINE = 4041,
    LINEUP_DROP_PITCHER_LINE = 4042,
    LINEUP_DOUBLE_LINEUP = 4043,
    LINEUP_DOUBLE_VISITORS = 4048,
    LINEUP_DOUBLE_HOME = 4049,
    LINEUP_COMPARE = 4050,
    LINEUP_COPY = 4051,
    LINEUP_FATIGUE = 4052,
};

// The rows the acting window copies into its partner after a command: both
// teams' pitcher, batter and pitcher status, batting order and positions.
struct ULineupState {
    int currentPitcher[2] = {};
    char batterStatus[2][35] = {};
    char pitcherStatus[2][25] = {};
    int8_t lineup[2][9] = {};
    int8_t positions[2][9] = {};
};

// What one copy's lineup window asks of its partner in the other copy.
class ULineupPeer {
public:
    virtual void DoCommand(long command, void* data = nullptr) = 0;
    // Takes other as the partner; forgets other if it is the partner.
    virtual void SetPartner(ULineupPeer* other) = 0;
    virtual void Unlink(ULineupPeer* other) = 0;
    // Takes the acting window's rows and shows them.
    virtual void TakeState(const ULineupState& state) = 0;
    // Repeats the acting window's lineup key (see DoLineupKey) on the same
    // list (0 lineup, 1 bench, 2 pitchers) with the same row selected
    // (-1: none).
    virtual void MirrorLineupKey(int index, int kind, int list, int selected) = 0;
    // Lets the window take input again.
    virtual void EnableWindow() = 0;
    // Handles that copy's events until the window has closed (a window
    // still standing when the copy's event source ends is closed).
    virtual void WaitUntilClosed() = 0;
    // The window (a forwarded command record's source and target).
    virtual PWR_CWindow* PeerWindow() = 0;

protected:
    ~ULineupPeer() = default;
};

class ULineupWindow : public UDragTabModalWindow, public ULineupPeer {
public:
    // document owns the window; team 0 home, 1 visitors; mode 0, 1 or 2;
    // message null or shown in red (mode 2); mustLeave a player number
    // that has to leave before OK, or -1.
    ULineupWindow(UGameDocument* document, int team, int mode, const char* message, int mustLeave);
    ~ULineupWindow() override;
    // The presets of a club opened by one user alone (from the club's
    // computer manager): that user edits them, whichever side he plays.
    void OwnAlone() { ownedAlone = true; }

    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void DoKey(const PWR_CKey& key) override;
    void UpdateMenus() override {}

    // kind 0 moves or substitutes into batting slot index, kind 1 gives
    // position index + 1, kind 2 cancels the designated hitter; focus is
    // one of the three lists; mirror repeats the call on the partner.
    virtual void DoLineupKey(int index, int kind, PWR_CView* focus, int mirror);
    virtual void FillLineup();
    virtual void ShowPitchers();
    virtual void UpdateButtons();
    virtual void FillBench();
    virtual void FillPitchers();
    virtual void SetLineupTitle();

    // Shows the window; with noWait 0 runs it modally and answers 1 after
    // OK, else answers 0 at once.
    int16_t Run(int16_t noWait);
    // Takes a player out of the current row; his roster index (0 for none).
    int ReleasePlayer(int number);
    // The first empty slot of the current row, else fallback.
    int FindEmptySlot(int fallback);
    // The five presets as "%d-%s" (number from 1, name).
    PWR_CStringCollection GetPresetNames() const;
    void ShowRow(int row);
    // One row text: kind 0 bench or pitcher list (value a player number),
    // 1 lineup slot (value the slot), 2 pitcher line, 3 opposing pitcher.
    std::string FormatPlayerRow(int kind, int value);

    void SetPartner(ULineupPeer* other) override { partner = other; }
    void Unlink(ULineupPeer* other) override;
    void TakeState(const ULineupState& state) override;
    void MirrorLineupKey(int index, int kind, int list, int selected) override;
    void EnableWindow() override { Enable(); }
    void WaitUntilClosed() override;
    PWR_CWindow* PeerWindow() override { return this; }

    ULineupPeer* partner = nullptr;
    int partnerChanged = 0;
    int mode;
    int team;
    int ownerTeam;
    int currentRow = 0;
    int showStamina = 0;
    int mustLeave;
    int16_t pitcherInjured = 0;
    int8_t lineup[5][9] = {};
    int8_t positions[5][9] = {};
    char presetNames[5][15] = {};
    int currentPitcher[2] = {-1, -1};
    uint8_t dhInUse[2] = {};
    char batterStatus[5][35] = {};
    char pitcherStatus[5][25] = {};
    uint8_t benchRows[35] = {};
    uint8_t pitcherRows[25] = {};
    uint8_t presetDepthData[5][9] = {};
    uint8_t depthCharts[5][120] = {};

    UListBox* lineupList = nullptr;
    UListBox* benchList = nullptr;
    UListBox* pitcherList = nullptr;
    UText* positionLabels[10] = {};
    UText* pitcherLine = nullptr;
    UText* opposingPitcherLine = nullptr;
    UText* situationText = nullptr;
    UText* visitorScore = nullptr;
    UText* homeScore = nullptr;
    UText* messageText = nullptr;
    UCardTextBox* cardBox = nullptr;
    PWR_NButton* okButton = nullptr;
    PWR_NButton* cancelButton = nullptr;
    PWR_NButton* fatigueButton = nullptr;
    PWR_NButton* teamButton = nullptr;
    PWR_NButton* compareButton = nullptr;
    // The preset list button ("Preset:" in mode 0, "Read:" in mode 1), the
    // preset's name (mode 0) and the preset buttons.
    UListButton* presetList = nullptr;
    UEdit* presetNameEdit = nullptr;
    PWR_NButton* clearButton = nullptr;
    PWR_NButton* copyButton = nullptr;
    PWR_NButton* depthChartButton = nullptr;
    PWR_NButton* saveButton = nullptr;

    // The drag source and its targets: the three lists, the pitcher line,
    // the bench and pitcher list areas and the ten position labels.
    PWR_CDragSource* dragSource = nullptr;
    UListDragSink* lineupSink = nullptr;
    UListDragSink* benchSink = nullptr;
    UListDragSink* pitchersSink = nullptr;
    URectDragSink* pitcherLineSink = nullptr;
    URectDragSink* benchAreaSink = nullptr;
    URectDragSink* pitchersAreaSink = nullptr;
    URectDragSink* labelSinks[10] = {};
    // Opened by its user from the game screen, not asked for by the game:
    // a change he chose, which OK makes one operation he can take back. A
    // change the game asked for is not: without it the game cannot go on.
    bool chosenByUser = false;

private:
    bool hasMessage_ = false;
    // Whether this copy's user acts for the shown team / the owner team.
    bool OwnTeam() const;
    bool ownedAlone = false;
    // The presets whose depth chart was handed to the depth chart window,
    // and their charts read back from the record before they are used.
    bool chartHandedOut[5] = {};
    void TakeBackDepthCharts();
    bool OwnOwner() const;
    // Whether a command from this copy's own controls or keys may run: a
    // watching window takes none (but Home/Visitor in its owner's window).
    bool MayRun(long command) const;
    void BuildControls();
    void LoadData();
    void CopyToPartner();
    void Forward(long command, void* data, int16_t row);
    void Describe(int kind, int row);
    void SwitchTeam();
    void Ok(bool forwarded);
    void Cancel(bool forwarded);
    // Opens the Compare Matchups window for the shown team; the partner's
    // copy (extra: this side's window when forwarded) follows it.
    void Compare(bool forwarded, intptr_t extra);
    // "Super Tobrik": the shown preset's depth chart; the partner's copy
    // (extra: this side's depth chart when forwarded) watches it.
    void DepthChart(bool forwarded, intptr_t extra);
    // Puts player number newcomer (status list batters or pitchers) into
    // slot s of the current row by the substitution rules.
    void PutIntoSlot(int s, int newcomer, bool pitcher);
    void GivePosition(int s, int position);
    bool IsBatterUp(int s) const;
    bool IsRunner(int s) const;
    // Whether slot s of the team at bat may change (mode 2).
    bool MayChangeAtBat(int s) const;
    int SelectedRow(UListBox* list) const;
    void MakeDragTargets();
    void DeleteDragTargets();
    // A drag starts (LINEUP_DRAG_LINEUP to LINEUP_DRAG_LAST_POSITION, or
    // LINEUP_DRAG_PITCHER_LINE): the targets it may land on.
    void BeginDrag(long command);
    // A drop command with its data; true when the lineup changed.
    void Drop(long command, void* data);
    // The player number of a bench (pitcher false) or pitcher list row, 0
    // for none.
    int RowPlayer(bool pitcher, int row) const;
    void CancelDh(int slot, bool byKey);
    // The bench player or pitcher becomes the team's pitcher (the old one
    // released) and takes the slot of position 1 when there is one.
    void MakeCurrentPitcher(int number, bool pitcher);
    // The preset commands (Clear, Preset, Read, Save, Copy, depth chart);
    // false for any other command.
    bool DoPresetCommand(long command, bool forwarded, int16_t& row);
    void ClearLineup();
    void ReadPreset(bool forwarded, int16_t& row);
    void SavePreset();
    void CopyPreset();
    void KeepDepthChart();
    // Writes the five presets into the team's records and files them.
    void WritePresets();
    // Copies preset k of the team control record into the current row.
    void LoadPreset(int k);
    // A double click: asks the kit's command hook about the player or team.
    void AskCommandHook(long command);
    // The frame over a rectangle target while a drag is over it.
    void DrawTargetFrame(const void* data);
    // The pitcher line and position labels start drags when pressed and
    // moved off; the list rows of minor leaguers are blue in mode 0.
    void MarkMinorLeaguers(UListBox* list, const uint8_t* numbers, int count);
    void LoadPresetNames();
};

// 1 while a lineup window closes; every command is ignored meanwhile.
extern int16_t lineupClosing;
// 1 while a lineup window passes a key to the base handler.
extern int16_t lineupKeyBusy;
// 1 after OK of the lineup window last run.
extern int16_t lineupResult;
