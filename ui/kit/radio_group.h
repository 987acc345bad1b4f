// The captioned group box of the dialogs: a column or grid of radio
// buttons of which one is selected (or the frame of a grid of check boxes),
// drawn as a frame with the caption set into its top edge. The arrow keys
// move the selection; clicking a button gives the group the key focus.
#pragma once

#include "platform/pwr/native.h"

// The command of every button of a group.
inline constexpr long URADIO_BUTTON_COMMAND = 2004;

class URadioGroup : public PWR_CRadioGroup {
    PWR_DECLARE_TYPE();

    // At the frame (flag: the framework group's, kept for callers).
    URadioGroup(PWR_CSubview* enclosure, const PWR_CRect& frame, short flag, const PWR_CStringRW& caption);
    // 4 x (chars + 4) x columns horizontal units wide, 8 x rows + 12
    // vertical units high.
    URadioGroup(PWR_CSubview* enclosure, const PWR_CPoint& origin, const PWR_CStringRW& caption, int chars, int rows,
                int columns);
    ~URadioGroup() override;

    // A button below those there (its id: the number before it).
    PWR_NRadioButton* AddButton(const PWR_CStringRW& caption);
    // A button in a grid of columns.
    PWR_NRadioButton* AddButton(const PWR_CStringRW& caption, int row, int column, int columns);
    // A check box in the same grid, a subview of the group's enclosure;
    // the caller keeps it.
    PWR_NCheckBox* AddCheckBox(const PWR_CStringRW& caption, int row, int column, int columns);

    // A click on a button: the group takes the key focus first.
    void DoCommand(long command, void* data = nullptr) override;
    void Activate() override;
    void Deactivate() override;
    // Up and Right select the previous enabled button, Down and Left the
    // next, wrapping; disabled buttons are passed over.
    void DoKey(const PWR_CKey& key) override;
    void Draw(const PWR_CRect* clip) override;

    // The button the keys move to from the selected one (direction +1 or
    // -1), or -1 when no enabled button is there to take.
    int NextEnabledButton(int direction) const;

private:
    PWR_NRadioButton* SelectedButtonView() const;
};
