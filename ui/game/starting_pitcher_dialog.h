// The "Starting Pitcher" dialog: the manager of one team picks its starter
// before a game. Both users see it (each copy has its own, linked as
// partners); only the team's manager can act, and every selection, Select
// and Cancel is mirrored to the partner copy.
#pragma once

#include <cstdint>
#include <string>

#include "ui/kit/tab_window.h"

class PWR_NButton;
class PWR_NListBox;
class PWR_NScrollText;

// What one copy's dialog asks of its partner in the other copy.
class UStartingPitcherPeer {
public:
    virtual void DoCommand(long command, void* data = nullptr) = 0;
    // Takes other as the partner; forgets other if it is the partner.
    virtual void SetPartner(UStartingPitcherPeer* other) = 0;
    virtual void Unlink(UStartingPitcherPeer* other) = 0;
    // The dialog as a window (a forwarded command record's source and
    // target).
    virtual PWR_CWindow* PeerWindow() = 0;
    // Handles events until the dialog has closed.
    virtual void WaitUntilClosed() = 0;

protected:
    ~UStartingPitcherPeer() = default;
};

class UCardTextBox;

class UStartingPitcherDialog : public UTabModalWindow, public UStartingPitcherPeer {
    PWR_DECLARE_TYPE();

    UStartingPitcherDialog(PWR_CDocument* document, int team);
    ~UStartingPitcherDialog() override;

    // Shows the dialog and starts its modal state without waiting: 0.
    short Run();
    // 4004 selection changed, 1 Select, 2 Cancel, 31000 from the partner.
    void DoCommand(long command, void* data = nullptr) override;

    void SetPartner(UStartingPitcherPeer* other) override { partner = other; }
    void Unlink(UStartingPitcherPeer* other) override {
        if (partner == other) partner = nullptr;
    }
    PWR_CWindow* PeerWindow() override { return this; }
    void WaitUntilClosed() override;
    // On the screen of the user who asked but does not answer: his Cancel
    // takes input, and withdraws the question.
    void AllowWithdraw();
    // Cancelled on both screens.
    void Withdraw() { Cancel(false); }

    UStartingPitcherPeer* partner = nullptr;
    int team;
    PWR_NListBox* pitcherList = nullptr;
    uint8_t rowPitcher[25] = {};
    UCardTextBox* cardBox = nullptr;
    PWR_NButton* selectButton = nullptr;
    PWR_NButton* cancelButton = nullptr;

private:
    void SelectionChanged(bool forwarded, int row);
    void Choose(bool forwarded, int row);
    void Cancel(bool forwarded);
    int rows_ = 0;
};

// The row text of pitcher index of the team: initial, name and tiredness.
std::string startingpitcherrow(int team, int index);
