// The in-game notebook: the modal "Stats" window either manager opens from
// the game screen. One report box shows a page chosen from a drop-down
// list: each side's lineup card, roster ratings, defense grid and replay
// statistics, the box score, the play account, the computer manager's
// odds with the park, the out-of-town scoreboard and the play accounts of
// the other games of the day (up to the inning this game has reached).
// The page can be printed or saved as a print file.
#pragma once

#include <cstdint>
#include <string>

#include "ui/kit/tab_window.h"
#include "ui/kit/kit_commands.h"

class UListButton;
class UReportBox;

class UGameNotebook : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // Commands of the window's controls.
    static constexpr long kDone = 1, kSave = 352, kPageChosen = 5001, kReportClick = UCMD_LIST_NOTICE,
                          kReportDouble = UCMD_NULL;
    // Pages: the side at bat's four, the side in the field's four, then
    // these; the out-of-town games follow the scoreboard.
    static constexpr int kBoxScorePage = 8, kPlayAccountPage = 9, kMiscellaneousPage = 10, kOutOfTownPage = 11,
                         kFirstGamePage = 12;
    static constexpr int kMaxGames = 30;

    // openingFlag 0: the first page; 1: the out-of-town scoreboard.
    UGameNotebook(PWR_CDocument* document, int openingFlag);
    ~UGameNotebook() override;

    // Fills the page and runs the window until it closes: 1.
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;

    // Fills the report box with the current page.
    void FillPage();
    // Shows the window on its page without running it (Run's first half).
    void ShowOnPage();

    int32_t currentPage = 0;
    int32_t openingFlag = 0;
    int32_t gameNumbers[kMaxGames] = {};
    UListButton* pageList = nullptr;
    UReportBox* reportBox = nullptr;
    int32_t pageCount = 0;
};

// The play account file of a game of the day: "PAC%4d" with its blanks
// made zeros, and ".prt".
std::string playaccountfile(int gameNumber);
