// The small modal entry dialogs of a game: Quickplay (how far the game is
// played without stopping), a dice roll and a split card entered by hand,
// and the list of items toggled between " (YES)" and " (NO)" that asks
// about injuries and rest. Each lays itself out in its constructor, shows
// itself and runs until closed in Run, and answers the dialogs' shared
// result (the question box's modalresult, one per copy).
#pragma once

#include <cstdint>

#include "platform/xvt/xvt.h"
#include "ui/kit/tab_window.h"

class PWR_NButton;
class PWR_NCheckBox;
class RWBitVec;
class UListBox;
class URadioGroup;

// Quickplay: results 6 to 9 stop at the start of that inning, 99 plays to
// the end of the game, 0 is a cancel.
class UQuickplayDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    static constexpr int kToEndOfGame = 99;

    explicit UQuickplayDialog(int inning);
    ~UQuickplayDialog() override;
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;

    URadioGroup* group = nullptr;
    PWR_NButton* playButton = nullptr;
};

// A dice roll: (white die - 1) x 11 + (red total - 2), 0 to 65; -1 when
// cancelled. Mode 4 leaves only the white faces 4 to 6.
class UDiceRollDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    explicit UDiceRollDialog(int mode);
    ~UDiceRollDialog() override;
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;

    URadioGroup* whiteGroup = nullptr;
    URadioGroup* redGroup = nullptr;
    PWR_NButton* selectButton = nullptr;
    PWR_NButton* cancelButton = nullptr;
};

// A split card: its number - 1 (0 to 19); -1 when closed another way.
class USplitResultDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    USplitResultDialog();
    ~USplitResultDialog() override;
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;

    URadioGroup* cardGroup = nullptr;
    PWR_NButton* selectButton = nullptr;
};

// Items marked yes or no; a click on a row turns its mark over, "All" and
// "None" set or clear them all. The marks are the caller's and change in
// place (Cancel keeps the flips made). With help topic 460 a check box
// keeps the option word "update injury and rest info". 1 when confirmed.
class UInjuryRestDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    static constexpr int kInjuryTopic = 460;

    UInjuryRestDialog(SLIST items, RWBitVec* marks, const char* title, const char* heading, int helpTopic,
                      int widthChars, int rows);
    ~UInjuryRestDialog() override;
    virtual int16_t Run();
    void DoCommand(long command, void* data = nullptr) override;
    // Every row's text anew from the items and marks.
    void FillList();
    // Item i's text and its mark.
    PWR_CStringRW RowText(int i) const;

    UListBox* listBox = nullptr;
    SLIST itemList = nullptr;
    RWBitVec* itemMarks = nullptr;
    PWR_NCheckBox* updateCheck = nullptr;
    int32_t helpTopic = 0;
};
