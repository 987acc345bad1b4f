// The box score window: the game's box score in one of four arrangements,
// with or without the game story and with the user's comment, taken to a
// print file, the printer or the blog. In end-of-game mode it also decides
// what follows the game ("Same Teams" or "End Game"); in viewing mode it
// has only the output buttons. The text is the host's box score, written
// through the report output into the window's report box.
#pragma once

#include <cstdint>

#include "ui/kit/tab_window.h"
#include "ui/kit/kit_commands.h"

class PWR_NCheckBox;
class UListButton;
class UReportBox;

class UBoxScoreWindow : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // Commands of the window's controls.
    static constexpr long kEndGame = 1, kSave = 352, kBlog = 356, kSameTeams = 2006, kChoice = 5001,
                          kComment = 6000, kReportClick = UCMD_LIST_NOTICE, kReportDouble = UCMD_NULL;
    // The arrangements, in the drop-down's order.
    static constexpr int kChoices = 4;
    static const char* const kChoiceText[kChoices];

    UBoxScoreWindow(PWR_CDocument* document, short endOfGame);
    ~UBoxScoreWindow() override;

    // Shows the report and runs the window (without waiting when noWait is
    // set); the result of the run (boxscoreresult).
    virtual short Run(short noWait);
    void DoCommand(long command, void* data = nullptr) override;
    // The whole report anew from the host's box score.
    virtual void UpdateReport();

    int boxScoreChoice = 0;
    char boxScoreComment[82] = {};
    int16_t endOfGameMode = 0;
    UListButton* choiceButton = nullptr;
    UReportBox* reportBox = nullptr;
    PWR_NCheckBox* storyCheckBox = nullptr;
};

// The result of the last run: 3 "End Game" (or the window closed
// otherwise), 2 "Same Teams". Each copy has its own.
extern int boxscoreresult;
