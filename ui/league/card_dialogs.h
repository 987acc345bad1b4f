// The player card editors: the batter's (nine pages) and the pitcher's
// (eight pages), one page of labelled fields at a time, chosen in a
// drop-down list. Each page is a table of rows (label, value, kind, width,
// check, place) that one builder turns into the form; coded ratings and
// averages are edited as texts and decimals decoded from the card, and the
// card columns as the host's grid text. The dialog edits a copy of the
// card: Cancel leaves the host's current card and the files as they were,
// OK checks every value, encodes it back and stores the card through the
// host.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/card.h"
#include "ui/kit/tab_window.h"

class PWR_NButton;
class UEditForm;
class UListButton;

// The values a card page edits besides the card's own bytes.
struct CardWorkingValues {
    enum Text : int {
        Steal,
        Running,
        Bats,
        Bunt,
        HitAndRun,
        PowerLeft,
        PowerRight,
        SuperiorSteal,
        LeadOut,  // 11: dice totals 2 to 12
        Position = LeadOut + 11,  // 8 fielding slots
        Range = Position + 8,
        SlotError = Range + 8,
        OutfieldArm = SlotError + 8,
        CatcherArm,
        PitcherError,
        HittingCard,
        StarterEndurance,
        ReliefEndurance,
        Throws,
        Hold,
        StarRating,
        Balk,
        WildPitch,
        Closer,
        Fielding,
        kTexts
    };
    enum Decimal : int { Average, OnBase, Slugging, Share, Era, kDecimals };
    enum Wide : int { Year, AtBats, Innings, HitsAllowed, PitcherStrikeouts, kWides };
    char text[kTexts][8] = {};
    float decimal[kDecimals] = {};
    // 16-bit values, edited apart from the card (they stand at odd places).
    uint16_t wide[kWides] = {};
    // The card columns' grid text and row labels, by side, column and row,
    // and the text each cell had when the dialog opened.
    char grid[2][3][11][40] = {};
    char gridLabel[2][3][11][16] = {};
    char gridOpened[2][3][11][40] = {};
};

// Decodes a card into the working values (pitcher: the pitcher's fields).
void decodecard(const newplayer& card, CardWorkingValues& values);
// Encodes the working values back into the card; on a value that is no
// valid code, a message naming its field and false (the card untouched).
bool encodecard(const CardWorkingValues& values, newplayer& card);

class UCardUpdateDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // card: the card edited (a copy is edited; on a stored OK the card
    // gets the stored bytes). team: the club slot the card is stored to
    // (-1: the free agents); reference: the card it replaces (-1: new).
    UCardUpdateDialog(PWR_CWindow* owner, newplayer* card, int existing, int fringe, const char* title, bool pitcher,
                      int team, int reference);
    ~UCardUpdateDialog() override;

    // Prepares and decodes the card, shows the first page, runs the modal
    // loop; 1 when OK stored the card.
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;
    void BuildPage();

    // The rows of a page.
    struct Row;
    std::vector<Row> PageRows(int page);
    const std::vector<std::string>& Pages() const { return itsPages; }
    int CurrentPage() const { return itsPage; }

    UListButton* itsPageSelector = nullptr;
    PWR_NButton* itsOk = nullptr;
    PWR_NButton* itsCancel = nullptr;
    UEditForm* itsForm = nullptr;
    newplayer* itsCard = nullptr;
    newplayer itsEdited{};
    int itsExisting = 0;
    int itsFringe = 0;
    bool itsPitcher = false;
    int itsTeam = -1;
    int itsReference = -1;
    int itsPage = 0;
    CardWorkingValues itsValues;
    std::vector<std::string> itsPages;
    std::shared_ptr<int> itsStored;

private:
    void Save();
    bool ApplyGrid(newplayer& card);
};

class UBatterUpdateDialog : public UCardUpdateDialog {
    PWR_DECLARE_TYPE();
    UBatterUpdateDialog(PWR_CWindow* owner, newplayer* card, int existing, int fringe, const char* title, int team = -1,
                        int reference = -1)
        : UCardUpdateDialog(owner, card, existing, fringe, title, false, team, reference) {}
};

class UPitcherUpdateDialog : public UCardUpdateDialog {
    PWR_DECLARE_TYPE();
    UPitcherUpdateDialog(PWR_CWindow* owner, newplayer* card, int existing, int fringe, const char* title,
                         int team = -1, int reference = -1)
        : UCardUpdateDialog(owner, card, existing, fringe, title, true, team, reference) {}
};
