// The experience dialog: what the user tells the computer's trade logic
// about a player in a trade slot (age, experience, career and this year's
// figures). It edits the slot's entry of the host's trade table; "Okay"
// stores, "Cancel" leaves the entry as it was.
#pragma once

#include <cstdint>

#include "ui/kit/tab_window.h"

class UEditForm;

class UExperienceDialog : public UTabModalWindow {
public:
    enum : long { kOkay = 1, kCancel = 2 };

    UExperienceDialog(PWR_CDocument* document, const PWR_CStringRW& title, int pitcher, int side, int slot);

    // Builds the fields from the entry and runs the dialog until it closes.
    virtual int16_t Run();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void UpdateMenus() override {}

    int pitcher;
    int side;
    int slot;

private:
    void Store();

    UEditForm* form = nullptr;
    // The entry's figures while the dialog is open: the 16-bit ones in the
    // order of their bytes (4 to 25), then the four averages.
    uint16_t counts[11] = {};
    float averages[4] = {};
};
