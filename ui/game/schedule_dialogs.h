// Two more small modal dialogs of the game's set: the four numbers the
// schedule generator needs, and which statistics subsets are kept for the
// two teams of a game. They answer the entry dialogs' shared result.
#pragma once

#include <cstdint>

#include "ui/kit/tab_window.h"

class PWR_NButton;
class PWR_NCheckBox;
class UEdit;

// Games per team (even, not 0), percentages of games in the division and
// at night (at most 100), speed 1 to 99. The division may be left out (a
// null pointer): its field then shows 100, greyed and disabled. 1 after
// OK, 0 otherwise; only OK stores.
class UScheduleParametersDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    UScheduleParametersDialog(int* games, int* division, int* night, int* speed);
    ~UScheduleParametersDialog() override;
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;
    // Whether the four fields hold numbers OK accepts.
    bool FieldsValid() const;

    int* gamesValue = nullptr;
    int* divisionValue = nullptr;
    int* nightValue = nullptr;
    int* speedValue = nullptr;
    UEdit* fields[4] = {};
    PWR_NButton* okButton = nullptr;
};

// The subset block: 15 bytes per side (side 0 the home team at byte 0,
// side 1 the visitors at byte 15): subsets 0 to 9, "Team vs. Team", "Home
// vs. Road", "Day vs. Night", "By Month", and at 14 whether any is set.
// Only OK writes the block.
class USubsetsDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    static constexpr int kSideBytes = 15;

    explicit USubsetsDialog(uint8_t* block);
    ~USubsetsDialog() override;
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;

    uint8_t* subsetBlock = nullptr;
    PWR_NCheckBox* subsetBoxes[20] = {};  // side 0's ten, then side 1's
    PWR_NCheckBox* teamBoxes[2] = {};
    PWR_NCheckBox* homeRoadBoxes[2] = {};
    PWR_NCheckBox* dayNightBoxes[2] = {};
    PWR_NCheckBox* monthBoxes[2] = {};

private:
    // The box of byte k (0 to 13) of a side's part of the block.
    PWR_NCheckBox* BoxOf(int side, int k) const;
};
