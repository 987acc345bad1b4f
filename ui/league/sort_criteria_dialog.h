// "Change Player Sort Criterea": how the main window's player list is
// sorted and filtered. It reads the list's sort and filter, and hands them
// back to the list only when "Sort" closes it.
#pragma once

#include <cstdint>

#include "ui/kit/tab_window.h"

class PWR_CDocument;
class PWR_CView;
class UEdit;
class UListButton;
class UPlayerList;
class URadioGroup;
class UText;

class USortCriteriaDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    USortCriteriaDialog(PWR_CDocument* document, UPlayerList* list);
    ~USortCriteriaDialog() override;

    // Fills the controls from the list, runs the dialog and answers the
    // result flag (non-zero: "Sort" pressed).
    short Run();
    void DoCommand(long command, void* data = nullptr) override;

    // The sort of a "Sort By" button (who, how), and the button of a sort
    // (button 0 for any pair no button stands for).
    static void SortOfButton(int button, int* who, int* how);
    static int ButtonOfSort(int who, int how);

    UPlayerList* playerList;
    URadioGroup* sortBy = nullptr;
    URadioGroup* position = nullptr;
    URadioGroup* pitcherType = nullptr;
    UListButton* bats = nullptr;
    UListButton* throws = nullptr;
    UEdit* names = nullptr;
    UEdit* minAtBats = nullptr;
    UEdit* minInnings = nullptr;
    UEdit* maxRange = nullptr;
    UEdit* teamCodes = nullptr;
    UEdit* minYear = nullptr;
    UEdit* maxYear = nullptr;
    UText* namesLabel = nullptr;
    UText* minAtBatsLabel = nullptr;
    UText* minInningsLabel = nullptr;
    UText* maxRangeLabel = nullptr;
    UText* teamCodesLabel = nullptr;
    UText* minYearLabel = nullptr;
    UText* maxYearLabel = nullptr;
    static int16_t result;

private:
    // Greys the batters' or the pitchers' controls for the chosen sort.
    void ApplySortEnabling();
    // -1 until the first enabling: each group changes only when its state does.
    int batterControls = -1, pitcherControls = -1;
};
