// Copies a club's data to another club of any league: mode 1 imports the
// whole ballpark of the source club as the destination's park, mode 2
// copies the names of the fifteen pitching orders and the fifty bullpen
// lines of the source's computer manager into the destination's (the
// orders' pitchers stay the destination's own). Each side chooses a league
// and then one of its clubs; the OK button waits until both clubs are
// chosen.
#pragma once

#include <memory>

#include "ui/kit/tab_window.h"

class PWR_NButton;
class PWR_CText;
class UListButton;
class URadioGroup;
class ULeagueList;
class UTeamList;

class UImportCopyDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    enum Mode { ImportBallpark = 1, CopyBullpen = 2 };
    enum Command : long {
        kSourceLeague = 3003,
        kSourceTeam = 3004,
        kDestinationLeague = 3010,
        kDestinationTeam = 3011,
    };

    UImportCopyDialog(PWR_CDocument* owner, const char* title, int mode);
    ~UImportCopyDialog() override;

    // Fills the league lists, shows the dialog and runs it modally; 1.
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;
    // Enables each side's team list while a league is chosen there, and
    // the OK button while both sides have a club.
    void UpdateControls();

    // One side of the dialog: 0 the source, 1 the destination.
    struct Side {
        URadioGroup* box = nullptr;
        PWR_CText* leagueLabel = nullptr;
        PWR_CText* teamLabel = nullptr;
        UListButton* leagues = nullptr;
        UListButton* teams = nullptr;
        std::unique_ptr<UTeamList> clubs;
        int league = -1;  // list position
        int team = -1;    // club slot
        bool teamsOn = true;
    };

    int itsMode = 1;
    std::unique_ptr<ULeagueList> itsLeagues;
    Side itsSides[2];
    PWR_NButton* itsOk = nullptr;
    PWR_NButton* itsCancel = nullptr;
    // 1 when OK copied (the test of a run's outcome).
    std::shared_ptr<int> itsDone;

private:
    void LeagueChosen(int side);
    void TeamChosen(int side);
    bool Import();
    bool CopyBullpenLogic();
};
