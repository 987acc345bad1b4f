// The "Eligible Players" window: the manager of one side's club ticks which
// of its players are eligible and which go down to the minor leagues. One
// tick box per player, in four columns; injured players are marked and
// cannot be ticked; OK is allowed only inside the roster limits. In a game
// set-up both users' copies open it for the same side, linked as peers:
// only the side's own user changes anything, and every tick is mirrored to
// the other copy's window.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/kit/tab_window.h"

class PWR_CText;
class PWR_NButton;
class PWR_NCheckBox;
class UCardTextBox;

// What one copy's window asks of its peer in the other copy (virtual
// members only: the peer's code runs on the peer's display).
class UEligiblePlayersPeer {
public:
    virtual void DoCommand(long command, void* data = nullptr) = 0;
    // Takes other as the peer; forgets other if it is the peer.
    virtual void SetPeer(UEligiblePlayersPeer* other) = 0;
    virtual void Unlink(UEligiblePlayersPeer* other) = 0;
    // Forgets the peer and closes (the peer's OK or Cancel).
    virtual void ClosePeer() = 0;
    // The window (a forwarded command record's target).
    virtual PWR_CWindow* PeerWindow() = 0;

protected:
    ~UEligiblePlayersPeer() = default;
};

class UEligiblePlayersWindow : public UTabModalWindow, public UEligiblePlayersPeer {
    PWR_DECLARE_TYPE();

    // mode 1: game use (rest suggestions, the roster written on OK in a
    // league game); 0: roster use (the main window's Minor League). setup:
    // the game set-up window told on OK (null: none).
    UEligiblePlayersWindow(PWR_CDocument* document, int side, int mode, PWR_CWindow* setup = nullptr);
    ~UEligiblePlayersWindow() override;

    // Loads the statistics, refreshes and starts the modal state without
    // waiting: the result flag now (0), or 0 when the statistics could not
    // be loaded (the window is then not shown).
    short Run();
    // As Run, then handles events until OK or Cancel closes the window:
    // the result flag (1 when OK changed something).
    short RunAndWait();
    // 1 OK, 2 Cancel, 2003 refresh, 6000 + i tick box i, 31000 from the
    // peer; every command is dropped while any window handles one.
    void DoCommand(long command, void* data = nullptr) override;

    void SetPeer(UEligiblePlayersPeer* other) override { itsPeer = other; }
    void Unlink(UEligiblePlayersPeer* other) override {
        if (itsPeer == other) itsPeer = nullptr;
    }
    void ClosePeer() override;
    PWR_CWindow* PeerWindow() override { return this; }

    // Whether this copy's user may change the window (its side's user; in
    // roster use, whoever opened it).
    bool Editable() const { return itsEditable; }
    // Whether Run loaded the statistics and started the modal state.
    bool Started() const { return itsStarted; }
    int PlayerCount() const { return int(itsBoxes.size()); }
    PWR_NCheckBox* Box(int i) const { return itsBoxes[size_t(i)]; }
    PWR_NButton* OkButton() const { return itsOk; }

    // Shared by every window of the copy: the result of the last OK, and
    // the guard that drops commands while one is handled.
    static int16_t result;
    static int16_t guard;

    int itsSide;
    int itsMode;
    int itsBatters = 0;
    int itsPitchers = 0;
    UEligiblePlayersPeer* itsPeer = nullptr;

private:
    bool Prepare();
    void BoxCommand(int i, bool forwarded, intptr_t extra, void* data);
    void Refresh(int clicked, bool forwarded, void* data);
    void Ok();
    void Cancel();
    void ClosePair();
    // Player i's status character (batters first, then pitchers).
    char& Status(int i) const;

    bool itsEditable;
    bool itsStarted = false;
    PWR_CWindow* itsSetup;
    std::vector<PWR_NCheckBox*> itsBoxes;
    std::vector<PWR_CText*> itsNames;
    std::vector<int16_t> itsRecolour;
    PWR_CText* itsBatterCount = nullptr;
    PWR_CText* itsPitcherCount = nullptr;
    UCardTextBox* itsCard = nullptr;
    PWR_NButton* itsOk = nullptr;
    PWR_NButton* itsCancel = nullptr;
};
