// The "Game Setup" window in which the two users prepare one game: league
// game or exhibition, DH rule, each side's league and team, the date and
// day or night, who manages each side, eligible players, starters and
// lineups. Each user's copy has one; the two mirror each other: what one
// user chooses is replayed in the other's copy. Only one copy takes input
// at a time (the hand-over button passes control).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/kit/tab_window.h"

class PWR_CText;
class PWR_NButton;
class PWR_NCheckBox;
class PWR_NScrollText;
class UGameDocument;
class ULeagueList;
class UTeamList;
class PWR_NListButton;

// The commands of the window.
enum GameSetupCommand : long {
    SETUP_PLAY_BALL = 1,
    SETUP_CANCEL = 2,
    SETUP_OPENED = 3000,
    SETUP_LEAGUE_GAME = 3001,
    SETUP_DH = 3002,
    SETUP_VISITOR_LEAGUE = 3003,
    SETUP_VISITOR_TEAM = 3004,
    SETUP_VISITOR_MANAGER = 3005,
    SETUP_VISITOR_ELIGIBLES = 3006,
    SETUP_VISITOR_STARTER = 3007,
    SETUP_VISITOR_LINEUP = 3008,
    SETUP_VISITOR_COMPMGR = 3009,
    SETUP_HOME_LEAGUE = 3010,
    SETUP_HOME_TEAM = 3011,
    SETUP_MONTH = 3012,
    SETUP_DAY = 3013,
    SETUP_DAY_NIGHT = 3014,
    SETUP_HOME_MANAGER = 3015,
    SETUP_HOME_ELIGIBLES = 3016,
    SETUP_HOME_STARTER = 3017,
    SETUP_HOME_LINEUP = 3018,
    SETUP_HOME_COMPMGR = 3019,
    SETUP_RESULT_FILES = 3020,
    SETUP_VISITOR_ELIGIBLES_SET = 3022,
    SETUP_VISITOR_STARTER_CHOSEN = 3023,
    SETUP_VISITOR_LINEUP_DONE = 3024,
    SETUP_HOME_ELIGIBLES_SET = 3025,
    SETUP_HOME_STARTER_CHOSEN = 3026,
    SETUP_HOME_LINEUP_DONE = 3027,
    SETUP_HAND_OVER = 3028,
    SETUP_DAYS_OFF = 6000,
    SETUP_SET_TEXT = 31001,
};

// The data of the set-text command: a view of the window and its new text.
struct SetupTextPair {
    PWR_CView* view;
    const char* text;
};

// One side of the window (visitors or home): its controls, made from the
// side's rows, and what the window knows of the side.
struct SetupSide {
    PWR_CText* leagueLabel = nullptr;
    PWR_NListButton* leagueList = nullptr;
    PWR_CText* teamLabel = nullptr;
    PWR_NListButton* teamList = nullptr;
    PWR_NListButton* managerList = nullptr;
    PWR_NButton* eligiblesButton = nullptr;
    PWR_CText* eligiblesLabel = nullptr;
    PWR_NButton* starterButton = nullptr;
    PWR_CText* starterLabel = nullptr;
    PWR_NScrollText* lineupBoxes[2] = {};
    PWR_NButton* lineupButton = nullptr;
    PWR_NButton* compMgrButton = nullptr;
    std::unique_ptr<UTeamList> teams;
    // The league list's position the teams were read for, the team's number
    // (-1: none), and whether the user set the eligibles by hand.
    int leagueIndex = -1;
    int team = -1;
    short eligiblesSet = 0;
};

// What one copy's set-up window asks of the other copy's.
class UGameSetupPeer {
public:
    virtual void DoCommand(long command, void* data = nullptr) = 0;
    // Gives that copy's user control of the window.
    virtual void ResumeControls() = 0;
    // Whether that copy's set-up is the schedule's game (its autogame).
    virtual short FromSchedule() = 0;
    // That copy's information line (the view of a set-text command).
    virtual PWR_CView* InfoLabel() = 0;
    // The window (a forwarded command record's target).
    virtual PWR_CWindow* PeerWindow() = 0;

protected:
    ~UGameSetupPeer() = default;
};

class UGameSetupWindow : public UTabModalWindow, public UGameSetupPeer {
    PWR_DECLARE_TYPE();

    explicit UGameSetupWindow(UGameDocument* document);
    ~UGameSetupWindow() override;

    // Fills and shows the window and starts its modal run without waiting:
    // 1, or 0 when it could not be filled (the window is then gone).
    virtual short Run();
    // Enabling while the controls are suspended only records the state.
    virtual void EnableControl(PWR_CView* view);
    virtual void DisableControl(PWR_CView* view);
    virtual bool IsControlEnabled(PWR_CView* view);
    virtual void SuspendControls();
    void ResumeControls() override;
    short FromSchedule() override { return fromSchedule; }
    PWR_CView* InfoLabel() override;
    PWR_CWindow* PeerWindow() override { return this; }
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void UpdateMenus() override {}

    // The refresh after a change (code 3000 or the command that changed).
    void UpdateSetup(long code);
    // The batting slots first..last of a side, one line each.
    std::string LineupText(int side, int first, int last);
    // Makes the home league current (0: the league could not be started
    // and the window closed).
    int LoadHomeLeague();

    UGameDocument* document;
    PWR_NCheckBox* leagueGameBox = nullptr;
    PWR_NCheckBox* dhBox = nullptr;
    PWR_CText* infoLabel = nullptr;
    // The two sides, by side (0 home, 1 visitors).
    SetupSide sides[2];
    // The date, built with the home side.
    PWR_CText* monthLabel = nullptr;
    PWR_NListButton* monthList = nullptr;
    PWR_NListButton* dayList = nullptr;
    PWR_NListButton* dayNightList = nullptr;
    PWR_NCheckBox* resultFilesBox = nullptr;
    PWR_NButton* playButton = nullptr;
    PWR_NButton* daysOffButton = nullptr;
    PWR_NButton* handOverButton = nullptr;
    PWR_NButton* cancelButton = nullptr;
    std::unique_ptr<ULeagueList> leagueList;
    int month = -1, day = -1, dayNight = -1;
    short fromSchedule = 0;
    // The label that turns grey with each control.
    std::vector<std::pair<PWR_CView*, PWR_CText*>> labels;
    // One state per subview while the controls are suspended.
    std::unique_ptr<std::vector<int16_t>> savedStates;

private:
    PWR_CText* AddLabel(float x, float y, float w, const char* text);
    PWR_NButton* AddButton(float x, float y, const char* text, long command);
    void BuildSide(int side);
    void SetEnabled(PWR_CView* view, bool enabled);
    int SubviewIndex(PWR_CView* view) const;
    void ChainLeagues();
    void ChainTeams();
    void ChainDate();
    bool ChainEligibility();
    void ChainStarters(bool homeOnly);
    void ChainLineups();
    void ChainShowLineups();
    void ChainNotReady();
    void ShowEligibles();
    bool Teams() const { return sides[0].team != -1 && sides[1].team != -1; }
    bool DateSet() const { return month != -1 && day != -1 && dayNight != -1; }
    void Forward(long command, void* data, intptr_t extra);
    void TeamChosen(int side, int position, bool forwarded);
    void PlayBall(bool forwarded);
    void DaysOff(bool forwarded);
    // peerWindow: the other copy's dialog for the same command, as its
    // peer interface (ULineupPeer or UStartingPitcherPeer), when forwarded.
    void OpenChild(long command, int side, bool forwarded, intptr_t peerWindow);
    void Handle(long command, void* data, bool forwarded, intptr_t extra);
};
