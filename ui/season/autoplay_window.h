// The autoplay window: plays the league's schedule days from its timer
// without human play, does each new day's business first (day files,
// transactions, days off, the computer trade's draw), shows one line per
// game, and stops at a game that is to be played by hand, whose set-up its
// Done button then opens. The game document opens it (its autoplay
// command); the day loop belongs to the season side.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/kit/league_operation.h"
#include "ui/kit/tab_window.h"

class PWR_NButton;
class UReportBox;
struct TradeSettings;

class UAutoplayWindow : public UTabWindow {
    PWR_DECLARE_TYPE();

    // Titled "Autoplay" whatever the given title; the two values and the
    // menu bar are not used.
    UAutoplayWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW& title, short value1,
                    short value2, int16_t menubar_rid);
    ~UAutoplayWindow() override;

    // Shows the window and starts its timer; returns the autoplay result
    // (0: the run starts on the first tick).
    virtual short Run();
    // The kept timer's ticks run the day loop, a step at a time: each step
    // keeps a new timer for the next, until the run ends.
    void DoTimer(long timer_id) override;
    // 1 Done (while enabled), 2 Stop.
    void DoCommand(long command, void* data = nullptr) override;
    // The close box: Stop while a run may go on, Done after it.
    void Close() override;
    void SizeWindow(int width, int height) override;

    // The day loop over currentday..lastday, from where the run stands to
    // the end of its next step: a game played, or a day over. True when
    // the run goes on with another step.
    virtual bool RunAutoplay();
    // Sets up the slot currentgame of the day in legschedule and plays it
    // with the computer managing both sides; non-zero when it reached its
    // end.
    virtual short PlayGame();

    // A game's side whose user must choose its eligible players: the
    // eligible players window, or the run's stop at a game for a person.
    void NeedsPerson(int side, const std::string& game);
    // The run stops at the game as at a game to be played by hand: Done
    // opens its set-up.
    void StopForPerson(const std::string& game);
    // Plays the game set up for the computer on the document's invisible
    // game screen; true when it reached its end.
    bool PlayOnScreen();
    // The scores list's heading of the day, once per day.
    void DayHeading();
    // Appends a line to a list, scrolled to it and drawn at once.
    static void ShowLine(UReportBox* list, const char* text, int code);
    // The day's files are held back from the day's start and committed
    // together, in one flush, once the days played since the last commit
    // hold kGamesACommit games, at the run's last day, when the run stops,
    // or when a person is asked (EndDayFiles: false, and said, when they
    // could not be written). A commit that another follows (more) is
    // committed only: the run's days are made durable together when it
    // stops or asks a person.
    void BeginDayFiles();
    bool EndDayFiles(bool more = false);

    long itsTimer = 0;
    int16_t itsStop = 0;
    UReportBox* itsScores = nullptr;
    UReportBox* itsTrades = nullptr;
    PWR_NButton* itsDone = nullptr;
    PWR_NButton* itsStopButton = nullptr;
    TradeSettings* itsTradeSettings = nullptr;
    // The hidden list the host's report text lands in during the run.
    UReportBox* itsHiddenReports = nullptr;
    // Set once the day's heading is in the scores list.
    bool itsHeadingDone = false;
    // Set while the day loop runs, from its first step to its last (the
    // close box and Done wait for it).
    bool itsRunning = false;
    // Set once the run's first step has run.
    bool itsRunBegun = false;
    // Where the run stands between two steps: its day, last day and
    // whether every day is played (the host's day globals serve both
    // copies), the next game slot of its day (-1: the day is still to
    // begin), whether a game of the day was played, and the first-day flag.
    int16_t itsDay = 0;
    int16_t itsLastDay = 0;
    int16_t itsAllDays = 0;
    int itsNextGame = -1;
    bool itsDayPlayed = false;
    // The games played since the last commit, held back with their days.
    int itsGamesHeld = 0;
    int itsFirstDay = 0;
    // Set while the day's game files are held back (put aside between
    // two steps).
    bool itsDayFiles = false;
    // The league the run plays in, held while the window stands: its days
    // are played there whatever the other copy makes current meanwhile.
    leagueop::LeagueHold itsLeague;

private:
    void Stop();
    void Done();
    // The trade step of a day's business.
    void TradeStep();
    // The deal's lines, and the deal recorded in the list and the log.
    std::vector<std::string> DealLines(const int clubOf[2]);
    void RecordDeal(const int clubOf[2]);
};
