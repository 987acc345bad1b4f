// "Compare Matchups": two pitcher-against-batter matchups side by side,
// each with the chance of nine kinds of result on one roll of the dice, as
// text lines and as one stacked bar each in a chart between them. The
// lineup window opens it; the user who pressed Compare drives it and the
// other user's copy, linked as its partner, follows every change without
// taking input. "Other" turns the comparison round (the other team's
// batters against this team's pitchers); "Done" in the driving copy closes
// both.
#pragma once

#include <cstdint>
#include <string>

#include "ui/game/compare_odds.h"
#include "ui/kit/tab_window.h"

class PWR_NButton;
class PWR_CRectangle;
class UChartView;
class UListButton;
class URadioGroup;
class UText;

enum CompareCommand : long {
    COMPARE_DONE = 6000,
    COMPARE_OTHER = 6001,
    COMPARE_SELECTION = 6002,
};

// What one copy's compare window asks of its partner in the other copy.
class UCompareMatchupsPeer {
public:
    virtual void DoCommand(long command, void* data = nullptr) = 0;
    virtual void SetPartner(UCompareMatchupsPeer* other) = 0;
    // The partner other goes: this window forgets it, and takes over when
    // it watched while other drove (otherWatching 0).
    virtual void PartnerLeft(UCompareMatchupsPeer* other, int16_t otherWatching) = 0;
    // Whether the window is in the middle of a command.
    virtual bool IsBusy() = 0;
    // The window (a forwarded command record's target).
    virtual PWR_CWindow* PeerWindow() = 0;

protected:
    ~UCompareMatchupsPeer() = default;
};

class UCompareMatchupsWindow : public UTabModalWindow, public UCompareMatchupsPeer {
    PWR_DECLARE_TYPE();

    // battingTeam: whose batters are compared (0 home, 1 visitors) against
    // the other team's pitchers.
    UCompareMatchupsWindow(PWR_CDocument* document, int battingTeam);
    ~UCompareMatchupsWindow() override;

    // Chooses the pitchers in the game and the batters up, computes and
    // starts the modal state without waiting: 1.
    short Run();
    // 6000 Done, 6001 Other, 6002 a list's choice, 31000 from the partner.
    void DoCommand(long command, void* data = nullptr) override;
    // The copy of the user who watches: disabled, the wait cursor, only
    // the frame's events.
    virtual void Watch();
    // The driving copy went without "Done" (its user's copy ended): this
    // one takes its own user's input, so that it can be closed.
    virtual void TakeOver();

    void SetPartner(UCompareMatchupsPeer* other) override { partner = other; }
    void PartnerLeft(UCompareMatchupsPeer* other, int16_t otherWatching) override;
    bool IsBusy() override { return busy != 0; }
    PWR_CWindow* PeerWindow() override { return this; }

    UCompareMatchupsPeer* partner = nullptr;
    int16_t busy = 0;
    int16_t watching = 0;
    URadioGroup* matchupFrames[2] = {};
    URadioGroup* chartFrame = nullptr;
    UText* resultLines[2][COMPARE_CATEGORIES] = {};
    UListButton* pitcherLists[2] = {};
    UListButton* batterLists[2] = {};
    UChartView* chart = nullptr;
    PWR_NButton* otherButton = nullptr;
    PWR_NButton* doneButton = nullptr;
    int32_t battingTeam;
    int32_t pitcherRows[25] = {};
    int32_t batterRows[35] = {};
    int32_t pitcherCount = 0;
    int32_t batterCount = 0;
    // Player codes by batting team x 2 + matchup.
    int32_t rememberedPitchers[4] = {};
    int32_t rememberedBatters[4] = {};
    float results[2][COMPARE_CATEGORIES] = {};

    // The row texts of the pitchers and batters the lists offer.
    static std::string PitcherRow(int team, int index);
    static std::string BatterRow(int team, int index);

private:
    void Fill();
    void Compute();
    void Remember();
    void Selection(bool forwarded, const int16_t* positions);
    void Forward(long command, const int16_t* positions);
    void RebuildChart();
    PWR_CRectangle* chartBack_ = nullptr;
};
