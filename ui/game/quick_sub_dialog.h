// "Quick Substitute": one substitution in the middle of a game without the
// lineup window: a pinch hitter or pinch runner while the team bats, a
// defensive change (a new pitcher too) while it fields. The change goes to
// the host's substitution stack; its one-line description is left in the
// host's tempmsg (empty when nothing was changed) for the game screen.
#pragma once

#include <cstdint>

#include "ui/kit/tab_window.h"

class PWR_NButton;
class UListButton;

class UQuickSubDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    static constexpr int kMaxSubstitutes = 60;  // 35 batters and 25 pitchers
    static constexpr int kPitcherRow = 9;       // the slot list's row of a team with the designated hitter

    // For team 0 (home) or 1 (visitors), in the current game document.
    explicit UQuickSubDialog(int team);
    ~UQuickSubDialog() override;

    // Runs until OK or Cancel closes the dialog; the caller reads tempmsg.
    void Run();
    // 2006 a choice changed, 1 OK, 2 Cancel; each first empties tempmsg.
    void DoCommand(long command, void* data = nullptr) override;

    UListButton* slotList = nullptr;
    UListButton* substituteList = nullptr;
    PWR_NButton* okButton = nullptr;
    int32_t substituteCodes[kMaxSubstitutes] = {};
    int32_t team = 0;

private:
    // The chosen slot row and substitute row, or -1.
    int SlotRow() const;
    int SubstituteRow() const;
    // While the team bats: 10 when the slot's player is at the plate, 11
    // when he is on base, 0 for neither (or the pitcher's row).
    int OffensivePosition(int row) const;
    bool Allowed(int row) const;
    void Accept();
    int substitutes_ = 0;
};
