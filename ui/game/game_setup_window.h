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

class UGameSetupWindow : public UTabModalWindow {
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
    virtual void ResumeControls();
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
    PWR_CText* visitorLeagueLabel = nullptr;
    PWR_NListButton* visitorLeagueList = nullptr;
    PWR_CText* visitorTeamLabel = nullptr;
    PWR_NListButton* visitorTeamList = nullptr;
    PWR_NListButton* visitorManagerList = nullptr;
    PWR_CText* visitorEligiblesLabel = nullptr;
    PWR_NButton* visitorEligiblesButton = nullptr;
    PWR_CText* visitorStarterLabel = nullptr;
    PWR_NButton* visitorStarterButton = nullptr;
    PWR_NScrollText* visitorLineupBoxes[2] = {};
    PWR_NButton* visitorLineupButton = nullptr;
    PWR_NButton* visitorCompMgrButton = nullptr;
    PWR_CText* homeLeagueLabel = nullptr;
    PWR_NListButton* homeLeagueList = nullptr;
    PWR_CText* homeTeamLabel = nullptr;
    PWR_NListButton* homeTeamList = nullptr;
    PWR_CText* monthLabel = nullptr;
    PWR_NListButton* monthList = nullptr;
    PWR_NListButton* dayList = nullptr;
    PWR_NListButton* dayNightList = nullptr;
    PWR_NListButton* homeManagerList = nullptr;
    PWR_CText* homeEligiblesLabel = nullptr;
    PWR_NButton* homeEligiblesButton = nullptr;
    PWR_CText* homeStarterLabel = nullptr;
    PWR_NButton* homeStarterButton = nullptr;
    PWR_NScrollText* homeLineupBoxes[2] = {};
    PWR_NButton* homeLineupButton = nullptr;
    PWR_NButton* homeCompMgrButton = nullptr;
    PWR_NCheckBox* resultFilesBox = nullptr;
    PWR_NButton* playButton = nullptr;
    PWR_NButton* daysOffButton = nullptr;
    PWR_NButton* handOverButton = nullptr;
    PWR_NButton* cancelButton = nullptr;
    std::unique_ptr<ULeagueList> leagueList;
    std::unique_ptr<UTeamList> visitorTeams;
    std::unique_ptr<UTeamList> homeTeams;
    int visitorLeagueIndex = -1, homeLeagueIndex = -1;
    int visitingTeam = -1, homeTeam = -1;
    int month = -1, day = -1, dayNight = -1;
    short fromSchedule = 0;
    short homeEligiblesSet = 0, visitorEligiblesSet = 0;
    // The label that turns grey with each control.
    std::vector<std::pair<PWR_CView*, PWR_CText*>> labels;
    // One state per subview while the controls are suspended.
    std::unique_ptr<std::vector<int16_t>> savedStates;

private:
    PWR_CText* AddLabel(float x, float y, float w, const char* text);
    PWR_NButton* AddButton(float x, float y, const char* text, long command);
    PWR_NListButton* AddList(float x, float y, float w, const std::vector<std::string>& items, long command);
    void BuildSide(int side, float fx, float fy);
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
    bool Teams() const { return visitingTeam != -1 && homeTeam != -1; }
    bool DateSet() const { return month != -1 && day != -1 && dayNight != -1; }
    void Forward(long command, void* data, intptr_t extra);
    void TeamChosen(int side, int position, bool forwarded);
    void PlayBall(bool forwarded);
    void DaysOff(bool forwarded);
    void OpenChild(long command, int side, bool forwarded, PWR_CWindow* peerWindow);
    void Handle(long command, void* data, bool forwarded, intptr_t extra);
};
