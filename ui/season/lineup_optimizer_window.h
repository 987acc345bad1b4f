// The "Compare Matchups" window: measures how one club does with one of
// its preset lineups by playing computer-managed games of that club
// against every other club of the league, pass after pass, and showing
// after each game the club's average runs scored and allowed per game.
// No command of the interface opens it: a caller passes the club and the
// preset lineup number to Run.
#pragma once

#include <cstdint>

#include "ui/kit/tab_window.h"

class PWR_NButton;
class UReportBox;

class ULineupOptimizerWindow : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    explicit ULineupOptimizerWindow(PWR_CDocument* document);
    ~ULineupOptimizerWindow() override;

    // Keeps the club (its team slot) and the preset lineup under test,
    // starts the timer and runs the modal loop until the window closes:
    // the autoplay result (0).
    short Run(int club, int preset);
    // The first tick plays the games, once.
    void DoTimer(long timer_id) override;
    // 1 Done (while enabled), 2 Stop.
    void DoCommand(long command, void* data = nullptr) override;
    // The close box: Stop while the games may go on, Done after them.
    void Close() override;
    void SizeWindow(int width, int height) override;

    // Passes over the league's clubs until Stop or the game bound.
    virtual void RunOptimizer();
    // One pairing: a game for each of the five rotation slots; 0 ends the
    // run (no park layout).
    virtual short PlayRotation();

    // Games after which the passes end (checked before each pairing).
    static constexpr int32_t kGameBound = 2500;

    UReportBox* itsResults = nullptr;
    UReportBox* itsHiddenReports = nullptr;
    PWR_NButton* itsDone = nullptr;
    PWR_NButton* itsStopButton = nullptr;
    long itsTimer = 0;
    int16_t itsStop = 0;
    int itsClub = 0;
    int itsPreset = 0;
    int32_t itsGames = 0;
    int32_t itsRunsScored = 0;
    int32_t itsRunsAllowed = 0;
    bool itsRunning = false;

private:
    void Stop();
    // One game of the pairing with the starters of rotation slot k: 1
    // played, 0 skipped, -1 the run ends.
    int PlaySlot(int k);
};
