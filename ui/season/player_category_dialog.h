// The player dialog of the computer manager editor: one player's category
// flags and, for a pitcher, the rule by which the computer manager takes
// him out. OK writes into the player's record in the host's memory; the
// editor's Save writes it to the roster file.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/kit/tab_window.h"

class PWR_NCheckBox;
class UEdit;

class UPitcherRemovalDialog : public UTabModalWindow {
public:
    // kind 1 a pitcher, 0 a batter; index within the side's array.
    UPitcherRemovalDialog(PWR_CDocument* document, const PWR_CStringRW& title, int kind, int index, int side);
    ~UPitcherRemovalDialog() override;

    int16_t Run();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void UpdateMenus() override {}

    int kind, index, side;
    std::vector<PWR_NCheckBox*> first, second;
    PWR_NCheckBox* noRemoval = nullptr;
    UEdit* runs = nullptr;
    UEdit* fatigue = nullptr;

private:
    void Store();
};
