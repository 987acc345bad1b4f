#include "ui/game/game_setup_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/lists.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/native.h"
#include "platform/pwr/select_list.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_document.h"
#include "ui/game/lineup_window.h"
#include "ui/game/starting_pitcher_dialog.h"
#include "ui/kit/bapp.h"
#include "ui/kit/command_record.h"
#include "ui/kit/layout.h"
#include "ui/kit/string_helpers.h"

namespace {

constexpr long kModalAttributes = 0x810;
constexpr COLOR kGrey = 0x09808080, kBlack = 0x07000000;
constexpr int kVisitors = 1, kHome = 0;

// What every set-up window of this copy shares for the whole run.
struct Shared {
    int16_t busy = 0;
    int16_t leagueGame = 0;
    int league[2] = {-1, -1};  // by side
    int team[2] = {-1, -1};
    int month = -1, day = -1, dayNight = -1;
    int manager[2] = {-1, -1};
    // Set-up stages (3 redo from the eligibles on, 2 eligibles set by
    // hand, 1 starter chosen, 0 lineup valid) and the opposing starter each
    // side's lineup was built for.
    int stage[2] = {3, 3};
    int lastOpposingStarter[2] = {-1, -1};
};
Shared& shared() {
    static Shared s;
    return s;
}

class Busy {
public:
    Busy() { shared().busy = 1; }
    ~Busy() { shared().busy = 0; }
};

int own_side() {
    int side = currentside();
    return side == REMOTE_SIDE ? kVisitors : kHome;
}
bool host_copy() { return currentside() != REMOTE_SIDE; }
bool league_game() { return option.byte(opts::kLeagueGame) != 0; }
int month_class() { return weather.b[weather_rec::kMonthClass]; }

PWR_CStringCollection collection(const std::vector<std::string>& items) {
    PWR_CStringCollection c;
    for (const std::string& s : items) c.Add(s.c_str());
    return c;
}

std::vector<std::string> month_names() {
    std::vector<std::string> out;
    for (const char* m : month) out.emplace_back(m ? m : "");
    return out;
}

std::vector<std::string> day_numbers() {
    std::vector<std::string> out;
    for (int d = 1; d <= 31; ++d) {
        char text[kDisplayTextMax] = {};
        numberdisplay(d, text);
        out.emplace_back(text);
    }
    return out;
}

int selected(PWR_NListButton* list) { return list ? list->GetSelectPosition() : -1; }

void select(PWR_NListButton* list, int position) {
    if (!list) return;
    if (position < 0)
        list->DeselectAll();
    else
        list->SelectItem(position);
}

// The pitcher's type for the lineup rules of modes 5 and 6.
int pitcher_category(const newplayer& p) {
    bool bit6 = (p.b[card::kThrowsHold] & 0x40) != 0;
    int8_t b85 = int8_t(p.b[card::kPitcherBalance]);
    if (bit6) return b85 > 0 ? 3 : 1;
    return b85 >= 0 ? 0 : 2;
}

}  // namespace

PWR_DEFINE_TYPE(UGameSetupWindow, &UTabModalWindow::TypeInfo())

// ------------------------------------------------------------- building

PWR_CText* UGameSetupWindow::AddLabel(float x, float y, float w, const char* text) {
    return new PWR_CText(this, PWR_CRect(x, y, x + w, y + 10 * vdialogunit), text);
}

PWR_NButton* UGameSetupWindow::AddButton(float x, float y, const char* text, long command) {
    return new PWR_NButton(this, PWR_CRect(x, y, x + 40 * hdialogunit, y + 14 * vdialogunit), text, command,
                           command == SETUP_PLAY_BALL);
}

PWR_NListButton* UGameSetupWindow::AddList(float x, float y, float w, const std::vector<std::string>& items,
                                           long command) {
    auto* list = new PWR_NListButton(this, PWR_CRect(x, y, x + w, y + 12 * vdialogunit), collection(items), -1);
    list->SetCommand(command);
    list->DeselectAll();
    return list;
}

void UGameSetupWindow::BuildSide(int side, float fx, float fy) {
    const float uh = hdialogunit, uv = vdialogunit, row = 16 * uv, lx = fx + 4 * uh, cx = lx + 30 * uh;
    const bool home = side == kHome;
    new PWR_CText(this, PWR_CPoint(lx, fy), home ? "Home" : "Visitors");
    float y = fy + 12 * uv;
    PWR_CText* leagueLabel = AddLabel(lx, y + 2 * uv, 28 * uh, "League");
    PWR_NListButton* league = AddList(cx, y, 96 * uh, {}, home ? SETUP_HOME_LEAGUE : SETUP_VISITOR_LEAGUE);
    y += row;
    PWR_CText* teamLabel = AddLabel(lx, y + 2 * uv, 28 * uh, "Team");
    PWR_NListButton* team = AddList(cx, y, 96 * uh, {}, home ? SETUP_HOME_TEAM : SETUP_VISITOR_TEAM);
    y += row;
    if (home) {
        monthLabel = AddLabel(lx, y + 2 * uv, 28 * uh, "Month");
        monthList = AddList(cx, y, 55 * uh, month_names(), SETUP_MONTH);
        dayList = AddList(cx + 58 * uh, y, 38 * uh, day_numbers(), SETUP_DAY);
        labels.emplace_back(monthList, monthLabel);
    }
    y += row;
    PWR_NListButton* manager = AddList(cx, y, 55 * uh, {"Computer", "Human"},
                                       home ? SETUP_HOME_MANAGER : SETUP_VISITOR_MANAGER);
    if (home) dayNightList = AddList(cx + 58 * uh, y, 38 * uh, {"Day", "Night"}, SETUP_DAY_NIGHT);
    y += row;
    PWR_NButton* eligibles = AddButton(lx, y, "Eligibles", home ? SETUP_HOME_ELIGIBLES : SETUP_VISITOR_ELIGIBLES);
    PWR_CText* eligiblesLabel = AddLabel(lx + 44 * uh, y + 2 * uv, 92 * uh, "0 Batters  0 Pitchers");
    y += row;
    PWR_NButton* starter = AddButton(lx, y, "Starter", home ? SETUP_HOME_STARTER : SETUP_VISITOR_STARTER);
    PWR_CText* starterLabel = AddLabel(lx + 44 * uh, y + 2 * uv, 92 * uh, "No Starter");
    y += row;
    PWR_NScrollText* boxes[2] = {new PWR_NScrollText(this, PWR_CRect(lx, y, lx + 62 * uh, y + 40 * uv)),
                                 new PWR_NScrollText(this, PWR_CRect(lx + 64 * uh, y, lx + 126 * uh, y + 32 * uv))};
    for (PWR_NScrollText* b : boxes) {
        b->SetFont(PWR_CFont("fixed", 0, 8));
        b->SetText(b == boxes[0] ? "1-\n2-\n3-\n4-\n5-" : "6-\n7-\n8-\n9-");
    }
    y += 44 * uv;
    PWR_NButton* lineup = AddButton(lx, y, "Lineup", home ? SETUP_HOME_LINEUP : SETUP_VISITOR_LINEUP);
    PWR_NButton* compMgr =
        AddButton(lx + 44 * uh, y, home ? "CompMgr" : "Comp Mgr", home ? SETUP_HOME_COMPMGR : SETUP_VISITOR_COMPMGR);
    labels.emplace_back(league, leagueLabel);
    labels.emplace_back(team, teamLabel);
    labels.emplace_back(eligibles, eligiblesLabel);
    labels.emplace_back(starter, starterLabel);
    if (home) {
        homeLeagueLabel = leagueLabel, homeLeagueList = league, homeTeamLabel = teamLabel, homeTeamList = team;
        homeManagerList = manager, homeEligiblesButton = eligibles, homeEligiblesLabel = eligiblesLabel;
        homeStarterButton = starter, homeStarterLabel = starterLabel, homeLineupButton = lineup;
        homeCompMgrButton = compMgr, homeLineupBoxes[0] = boxes[0], homeLineupBoxes[1] = boxes[1];
    } else {
        visitorLeagueLabel = leagueLabel, visitorLeagueList = league, visitorTeamLabel = teamLabel;
        visitorTeamList = team, visitorManagerList = manager, visitorEligiblesButton = eligibles;
        visitorEligiblesLabel = eligiblesLabel, visitorStarterButton = starter, visitorStarterLabel = starterLabel;
        visitorLineupButton = lineup, visitorCompMgrButton = compMgr, visitorLineupBoxes[0] = boxes[0];
        visitorLineupBoxes[1] = boxes[1];
    }
}

UGameSetupWindow::UGameSetupWindow(UGameDocument* doc)
    : UTabModalWindow(doc, centeredrect(2048, 2048), "Game Setup", kModalAttributes, 1), document(doc) {
    const float uh = hdialogunit, uv = vdialogunit;
    leagueGameBox = new PWR_NCheckBox(this, PWR_CRect(7 * uh, 7 * uv, 67 * uh, 17 * uv), "League Game");
    leagueGameBox->SetSelectCommand(SETUP_LEAGUE_GAME);
    leagueGameBox->SetDeselectCommand(SETUP_LEAGUE_GAME);
    dhBox = new PWR_NCheckBox(this, PWR_CRect(72 * uh, 7 * uv, 140 * uh, 17 * uv), "Use DH Rule");
    dhBox->SetSelectCommand(SETUP_DH);
    dhBox->SetDeselectCommand(SETUP_DH);
    infoLabel = AddLabel(149 * uh, 8 * uv, 135 * uh, " ");
    const float fy = 24 * uv;
    BuildSide(kVisitors, 7 * uh, fy);
    BuildSide(kHome, 149 * uh, fy);
    float y = std::max(visitorLineupButton->GetFrame().Bottom(), homeLineupButton->GetFrame().Bottom()) + 8 * uv;
    resultFilesBox = new PWR_NCheckBox(this, PWR_CRect(7 * uh, y, 120 * uh, y + 10 * uv), "Create Game Result Files");
    resultFilesBox->SetSelectCommand(SETUP_RESULT_FILES);
    resultFilesBox->SetDeselectCommand(SETUP_RESULT_FILES);
    y += 14 * uv;
    playButton = AddButton(7 * uh, y, "Play Ball", SETUP_PLAY_BALL);
    cancelButton = AddButton(51 * uh, y, "Cancel", SETUP_CANCEL);
    daysOffButton = AddButton(95 * uh, y, "Days Off", SETUP_DAYS_OFF);
    handOverButton = AddButton(139 * uh, y, currentside() == REMOTE_SIDE ? "Home" : "Visitor", SETUP_HAND_OVER);

    // Who may touch what: the host user sets up the game and the home
    // side, the remote user the visitors.
    const bool remote = currentside() == REMOTE_SIDE;
    for (PWR_CView* v : std::initializer_list<PWR_CView*>{
             leagueGameBox, dhBox, homeLeagueList, homeTeamList, monthList, dayList, dayNightList, homeManagerList,
             homeEligiblesButton, homeStarterButton, homeLineupButton, resultFilesBox, playButton, cancelButton,
             daysOffButton})
        SetEnabled(v, !remote);
    for (PWR_CView* v : std::initializer_list<PWR_CView*>{visitorManagerList, visitorEligiblesButton,
                                                          visitorStarterButton, visitorLineupButton})
        SetEnabled(v, remote);
    SetEnabled(visitorCompMgrButton, false);
    SetEnabled(homeCompMgrButton, false);

    leagueList = std::make_unique<ULeagueList>();
    Size(centeredrect(int(handOverButton->GetFrame().Right() > homeLineupBoxes[1]->GetFrame().Right()
                              ? handOverButton->GetFrame().Right() + 11 * uh
                              : homeLineupBoxes[1]->GetFrame().Right() + 11 * uh),
                      int(y + 21 * uv)));
}

UGameSetupWindow::~UGameSetupWindow() {
    if (document && document->gameSetup == this) document->gameSetup = nullptr;
}

// ------------------------------------------------- enabling and suspending

int UGameSetupWindow::SubviewIndex(PWR_CView* view) const {
    const auto& subs = GetSubviews();
    auto it = std::find(subs.begin(), subs.end(), view);
    return it == subs.end() ? -1 : int(it - subs.begin());
}

void UGameSetupWindow::SetEnabled(PWR_CView* view, bool enabled) {
    if (!view) return;
    for (auto& [control, label] : labels)
        if (control == view) setviewforecolor(label, enabled ? kBlack : kGrey);
    if (!savedStates) {
        enabled ? view->Enable() : view->Disable();
        return;
    }
    int i = SubviewIndex(view);
    if (i >= 0 && size_t(i) < savedStates->size()) (*savedStates)[size_t(i)] = enabled ? 1 : 0;
}

void UGameSetupWindow::EnableControl(PWR_CView* view) { SetEnabled(view, true); }
void UGameSetupWindow::DisableControl(PWR_CView* view) { SetEnabled(view, false); }

bool UGameSetupWindow::IsControlEnabled(PWR_CView* view) {
    if (!view) return false;
    if (!savedStates) return view->IsEnabled();
    int i = SubviewIndex(view);
    return i >= 0 && size_t(i) < savedStates->size() && (*savedStates)[size_t(i)] != 0;
}

void UGameSetupWindow::SuspendControls() {
    auto states = std::make_unique<std::vector<int16_t>>();
    for (PWR_CView* v : GetSubviews()) {
        states->push_back(int16_t(v->IsEnabled()));
        v->Disable();
    }
    savedStates = std::move(states);
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
}

void UGameSetupWindow::ResumeControls() {
    if (savedStates) {
        std::unique_ptr<std::vector<int16_t>> states = std::move(savedStates);
        const auto& subs = GetSubviews();
        for (size_t i = 0; i < subs.size() && i < states->size(); ++i)
            (*states)[i] ? subs[i]->Enable() : subs[i]->Disable();
    }
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
}

// ------------------------------------------------------------------ Run

short UGameSetupWindow::Run() {
    Shared& sh = shared();
    fromSchedule = autogame;
    UGameSetupWindow* peerSetup = document && document->peerDocument ? document->peerDocument->GameSetup() : nullptr;
    if (currentside() == REMOTE_SIDE && peerSetup && peerSetup->fromSchedule) fromSchedule = peerSetup->fromSchedule;
    if (fromSchedule) {
        option.b[opts::kLeagueGame] = 1;
    } else {
        option.b[opts::kPlayoffRound] = 0;
        option.b[opts::kLeagueGame] = 0;
        currentgame = 1;
    }
    autogame = 0;
    displayon = 1;
    manualentries = 0;
    deletedplays = 0;
    savedgames = 0;
    dhswitch[1] = option.byte(opts::kDhRule);
    dhswitch[0] = dhswitch[1];
    visitingTeam = homeTeam = -1;
    seedrandnum();
    if (!readpitchershit()) {
        Close();
        return 0;
    }
    setchecked(leagueGameBox, league_game() ? 1 : 0);
    setchecked(dhBox, option.byte(opts::kDhRule) ? 1 : 0);
    setchecked(resultFilesBox, leagueinfo.b[league::kResultFiles] ? 1 : 0);
    if (!league_game()) {
        DisableControl(resultFilesBox);
        DisableControl(visitorCompMgrButton);
        DisableControl(homeCompMgrButton);
    }
    std::vector<std::string> leagues = leagueList->GetNames();
    visitorLeagueList->IListButton(collection(leagues), -1);
    homeLeagueList->IListButton(collection(leagues), -1);
    visitorLeagueList->DeselectAll();
    homeLeagueList->DeselectAll();
    visitorLeagueIndex = homeLeagueIndex = -1;
    for (PWR_NListButton* l : {monthList, dayList, dayNightList, visitorManagerList, homeManagerList}) l->DeselectAll();
    month = day = dayNight = -1;
    sh.manager[0] = sh.manager[1] = -1;
    UpdateSetup(SETUP_OPENED);

    if (fromSchedule) {
        for (PWR_CText* l : {visitorLeagueLabel, visitorTeamLabel, homeLeagueLabel, homeTeamLabel, monthLabel})
            setviewforecolor(l, kGrey);
        DisableControl(leagueGameBox);
        int current = leagueList->GetCurrentLeagueID();
        select(visitorLeagueList, current);
        DoCommand(SETUP_VISITOR_LEAGUE);
        select(homeLeagueList, current);
        DoCommand(SETUP_HOME_LEAGUE);
        if (visitorTeams) select(visitorTeamList, visitorTeams->ReverseIndex(legschedule.visitors(currentgame)));
        DoCommand(SETUP_VISITOR_TEAM);
        if (homeTeams) select(homeTeamList, homeTeams->ReverseIndex(legschedule.home(currentgame)));
        DoCommand(SETUP_HOME_TEAM);
        select(monthList, mm >= 1 && mm <= 12 ? mm - 1 : 0);
        select(dayList, dd >= 1 && dd <= 31 ? dd - 1 : 0);
        int night = legschedule.flag(currentgame) % 10;
        select(dayNightList, night);
        DoCommand(SETUP_MONTH);
        DoCommand(SETUP_DAY);
        DoCommand(SETUP_DAY_NIGHT);
        weather.b[weather_rec::kNight] = uint8_t(night);
        for (PWR_CView* v : std::initializer_list<PWR_CView*>{visitorLeagueList, homeLeagueList, visitorTeamList,
                                                              homeTeamList, monthList, dayList, dayNightList})
            DisableControl(v);
    }
    if (endofgame == 2) {
        setchecked(leagueGameBox, sh.leagueGame);
        DoCommand(SETUP_LEAGUE_GAME);
        select(visitorLeagueList, sh.league[kVisitors]);
        DoCommand(SETUP_VISITOR_LEAGUE);
        select(homeLeagueList, sh.league[kHome]);
        DoCommand(SETUP_HOME_LEAGUE);
        select(visitorTeamList, sh.team[kVisitors]);
        DoCommand(SETUP_VISITOR_TEAM);
        select(homeTeamList, sh.team[kHome]);
        DoCommand(SETUP_HOME_TEAM);
        select(monthList, sh.month >= 1 && sh.month <= 12 ? sh.month - 1 : 0);
        select(dayList, sh.day >= 1 && sh.day <= 31 ? sh.day - 1 : 0);
        select(dayNightList, sh.dayNight);
        DoCommand(SETUP_MONTH);
        DoCommand(SETUP_DAY);
        DoCommand(SETUP_DAY_NIGHT);
    }
    bringtofront(this);
    leagueGameBox->Activate();
    SetKeyFocus(leagueGameBox);
    // The host user starts with control.
    if (currentside() == REMOTE_SIDE) SuspendControls();
    RunModal(1);
    return 1;
}

// ------------------------------------------------------------- commands

void UGameSetupWindow::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (command == 20003) return;
    UTabModalWindow::DoMenuCommand(command, shift, control);
}

void UGameSetupWindow::Forward(long command, void* data, intptr_t extra) {
    UGameDocumentPeer* peer = document ? document->peerDocument : nullptr;
    UGameSetupWindow* other = peer ? peer->GameSetup() : nullptr;
    if (!other) return;
    UCommandRecord record(this, other, extra, command, data);
    other->DoCommand(UCMD_FORWARDED, &record);
}

void UGameSetupWindow::DoCommand(long command, void* data) {
    bool forwarded = false;
    intptr_t extra = 0;
    if (command == UCMD_FORWARDED) {
        auto* record = static_cast<UCommandRecord*>(data);
        if (!record) return;
        command = record->itsCommand;
        data = record->itsData;
        extra = record->itsExtra;
        forwarded = true;
    }
    if (command == SETUP_SET_TEXT) {
        auto* pair = static_cast<SetupTextPair*>(data);
        if (pair && pair->view && SubviewIndex(pair->view) >= 0) {
            if (auto* text = dynamic_cast<PWR_CText*>(pair->view))
                text->SetText(pair->text ? pair->text : "");
            else
                pair->view->SetTitle(pair->text ? pair->text : "");
        }
        return;
    }
    if (shared().busy) return;
    Handle(command, data, forwarded, extra);
}

void UGameSetupWindow::Handle(long command, void* data, bool forwarded, intptr_t extra) {
    Shared& sh = shared();
    auto position = [&](PWR_NListButton* list) {
        if (!forwarded) return selected(list);
        int p = extra ? *reinterpret_cast<const int*>(extra) : -1;
        select(list, p);
        return p;
    };
    switch (command) {
        case SETUP_PLAY_BALL:
            PlayBall(forwarded);
            return;
        case SETUP_CANCEL:
            Disable();
            readoptions();
            if (!forwarded) Forward(command, data, 0);
            Close();
            return;
        case SETUP_LEAGUE_GAME: {
            int16_t value = forwarded && extra ? *reinterpret_cast<const int16_t*>(extra)
                                               : int16_t(leagueGameBox->IsSelected() ? 1 : 0);
            if (forwarded) setchecked(leagueGameBox, value);
            sh.leagueGame = value;
            option.b[opts::kLeagueGame] = uint8_t(2 * value);
            UpdateSetup(SETUP_LEAGUE_GAME);
            if (!LoadHomeLeague()) return;
            SetKeyFocus(leagueGameBox);
            if (!forwarded) Forward(command, data, reinterpret_cast<intptr_t>(&sh.leagueGame));
            return;
        }
        case SETUP_DH: {
            uint8_t value = forwarded && extra ? *reinterpret_cast<const uint8_t*>(extra)
                                               : uint8_t(dhBox->IsSelected() ? 1 : 0);
            option.b[opts::kDhRule] = value;
            if (forwarded) setchecked(dhBox, value);
            sh.stage[0] = sh.stage[1] = 3;
            dhswitch[1] = dhswitch[0] = value;
            UpdateSetup(SETUP_DH);
            SetKeyFocus(dhBox);
            if (!forwarded) Forward(command, data, reinterpret_cast<intptr_t>(&option.b[opts::kDhRule]));
            return;
        }
        case SETUP_VISITOR_LEAGUE:
        case SETUP_HOME_LEAGUE: {
            const bool home = command == SETUP_HOME_LEAGUE;
            PWR_NListButton* list = home ? homeLeagueList : visitorLeagueList;
            int p = position(list);
            int& index = home ? homeLeagueIndex : visitorLeagueIndex;
            sh.league[home ? kHome : kVisitors] = p;
            if (p == index) {
                if (!home && !forwarded) Forward(command, data, reinterpret_cast<intptr_t>(&sh.league[kVisitors]));
                return;
            }
            index = p;
            (home ? homeTeam : visitingTeam) = -1;
            char key[kLeagueNameSize] = {};
            std::unique_ptr<UTeamList>& teams = home ? homeTeams : visitorTeams;
            teams.reset(p >= 0 && leagueList->GetLeagueName(p, key) ? new UTeamList(key, 0) : nullptr);
            PWR_NListButton* teamList = home ? homeTeamList : visitorTeamList;
            teamList->IListButton(collection(teams ? teams->GetNames() : std::vector<std::string>{}), -1);
            teamList->DeselectAll();
            UpdateSetup(command);
            if (home) {
                if (!LoadHomeLeague()) return;
                select(visitorManagerList, leagueinfo.b[league::kVisitorHuman]);
                select(homeManagerList, leagueinfo.b[league::kHomeHuman]);
                sh.manager[kVisitors] = leagueinfo.b[league::kVisitorHuman];
                sh.manager[kHome] = leagueinfo.b[league::kHomeHuman];
                uint8_t dh = leagueinfo.b[league::kDesignatedHitter + currentteam[0]];
                if (option.byte(opts::kDhRule) != dh && !forwarded) {
                    setchecked(dhBox, dh);
                    DoCommand(SETUP_DH);
                }
                setchecked(resultFilesBox, leagueinfo.b[league::kResultFiles]);
                CopyOptionsFromLeague(0);
            }
            if (!forwarded) Forward(command, data, reinterpret_cast<intptr_t>(&sh.league[home ? kHome : kVisitors]));
            return;
        }
        case SETUP_VISITOR_TEAM:
        case SETUP_HOME_TEAM: {
            const int side = command == SETUP_HOME_TEAM ? kHome : kVisitors;
            PWR_NListButton* list = side == kHome ? homeTeamList : visitorTeamList;
            int p = position(list);
            if (side == kHome) sh.team[kVisitors] = selected(visitorTeamList);
            TeamChosen(side, p, forwarded);
            if (!forwarded) Forward(command, data, reinterpret_cast<intptr_t>(&sh.team[side]));
            return;
        }
        case SETUP_VISITOR_MANAGER:
        case SETUP_HOME_MANAGER: {
            const int side = command == SETUP_HOME_MANAGER ? kHome : kVisitors;
            sh.manager[side] = position(side == kHome ? homeManagerList : visitorManagerList);
            UpdateSetup(command);
            if (!forwarded) Forward(command, data, reinterpret_cast<intptr_t>(&sh.manager[side]));
            return;
        }
        case SETUP_MONTH:
        case SETUP_DAY: {
            const bool isMonth = command == SETUP_MONTH;
            PWR_NListButton* list = isMonth ? monthList : dayList;
            int value;
            if (forwarded) {
                value = extra ? *reinterpret_cast<const int*>(extra) : -1;
                select(list, value - 1);
            } else {
                value = selected(list) + 1;
            }
            (isMonth ? sh.month : sh.day) = value;
            int& field = isMonth ? month : day;
            if (value != field) {
                field = value;
                UpdateSetup(command);
            }
            if (!forwarded) Forward(command, data, reinterpret_cast<intptr_t>(isMonth ? &sh.month : &sh.day));
            return;
        }
        case SETUP_DAY_NIGHT: {
            int p = position(dayNightList);
            sh.dayNight = p;
            if (p != dayNight) {
                dayNight = p;
                UpdateSetup(command);
            }
            if (!forwarded) Forward(command, data, reinterpret_cast<intptr_t>(&sh.dayNight));
            return;
        }
        case SETUP_RESULT_FILES:
            if (forwarded) {
                leagueinfo.b[league::kResultFiles] = extra ? *reinterpret_cast<const uint8_t*>(extra) : 0;
                setchecked(resultFilesBox, leagueinfo.b[league::kResultFiles]);
            } else {
                leagueinfo.b[league::kResultFiles] = resultFilesBox->IsSelected() ? 1 : 0;
                Forward(command, data, reinterpret_cast<intptr_t>(&leagueinfo.b[league::kResultFiles]));
            }
            return;
        case SETUP_VISITOR_STARTER:
        case SETUP_HOME_STARTER:
        case SETUP_VISITOR_LINEUP:
        case SETUP_HOME_LINEUP:
            OpenChild(command, command == SETUP_HOME_STARTER || command == SETUP_HOME_LINEUP ? kHome : kVisitors,
                      forwarded, reinterpret_cast<PWR_CWindow*>(extra));
            return;
        case SETUP_VISITOR_ELIGIBLES_SET:
        case SETUP_HOME_ELIGIBLES_SET: {
            const int side = command == SETUP_HOME_ELIGIBLES_SET ? kHome : kVisitors;
            (side == kHome ? homeEligiblesSet : visitorEligiblesSet) = 1;
            sh.stage[side] = 2;
            UpdateSetup(side == kHome ? SETUP_HOME_ELIGIBLES : SETUP_VISITOR_ELIGIBLES);
            if (!forwarded) Forward(command, data, 0);
            return;
        }
        case SETUP_VISITOR_STARTER_CHOSEN:
        case SETUP_HOME_STARTER_CHOSEN: {
            const int side = command == SETUP_HOME_STARTER_CHOSEN ? kHome : kVisitors;
            sh.stage[side] = 1;
            UpdateSetup(side == kHome ? SETUP_HOME_STARTER : SETUP_VISITOR_STARTER);
            return;
        }
        case SETUP_VISITOR_LINEUP_DONE:
        case SETUP_HOME_LINEUP_DONE:
            UpdateSetup(command == SETUP_HOME_LINEUP_DONE ? SETUP_HOME_LINEUP : SETUP_VISITOR_LINEUP);
            return;
        case SETUP_HAND_OVER: {
            UGameDocumentPeer* peer = document ? document->peerDocument : nullptr;
            UGameSetupWindow* other = peer ? peer->GameSetup() : nullptr;
            if (!other) return;
            SuspendControls();
            other->ResumeControls();
            return;
        }
        case SETUP_DAYS_OFF:
            DaysOff(forwarded);
            return;
        default:
            UTabModalWindow::DoCommand(command, data);
    }
}

int UGameSetupWindow::LoadHomeLeague() {
    if (!homeTeams || selected(homeLeagueList) < 0) return 1;
    homeTeams->GetLeagueName(currentleague);
    readleague(1);
    if (option.byte(opts::kLeagueGame) != 0 && !leagueinfo.started() && !startleague()) {
        Close();
        return 0;
    }
    return 1;
}

void UGameSetupWindow::TeamChosen(int side, int position, bool) {
    Shared& sh = shared();
    sh.team[side] = position;
    UTeamList* teams = side == kHome ? homeTeams.get() : visitorTeams.get();
    PWR_NListButton* list = side == kHome ? homeTeamList : visitorTeamList;
    int& field = side == kHome ? homeTeam : visitingTeam;
    int number = teams ? teams->ConvertIndex(position) : -1;
    if (number == field && number != -1) return;
    if (!teams || position < 0) return;
    teams->GetLeagueName(currentleague);
    if (!readleague(1) || !teams->GetTeam(position, side)) {
        // The side keeps no team (its data would be the previous team's);
        // the host has told the user what it could not read.
        list->DeselectAll();
        field = -1;
        UpdateSetup(side == kHome ? SETUP_HOME_TEAM : SETUP_VISITOR_TEAM);
        ChainNotReady();
        return;
    }
    battlers[side] = *leagueinfo.team(currentteam[side]);
    loadrotation(side, currentday, currentgame);
    std::memset(presetleague[side], 0, sizeof presetleague[side]);
    std::memcpy(presetleague[side], currentleague, std::min(sizeof presetleague[side], std::strlen(currentleague)));
    field = currentteam[side];
    if (side == kHome) weather.b[weather_rec::kComputed] = 0;
    UpdateSetup(side == kHome ? SETUP_HOME_TEAM : SETUP_VISITOR_TEAM);
}

void UGameSetupWindow::DaysOff(bool forwarded) {
    if (!host_copy()) return;
    if (!finalwarning("reset injury and rest status by giving both teams 15 days rest")) return;
    for (int team = 0; team < 2; ++team) {
        if (!readplayerstats(team) || !autodayoff(team, 16)) continue;
        for (char& c : batstatus[team])
            if (c == 'J') c = 'E';
        for (char& c : pitchstatus[team])
            if (c == 'J') c = 'E';
    }
    computerpickineligibles(month_class() + 4, 1, 1);
    if (!forwarded) Forward(SETUP_DAYS_OFF, nullptr, 0);
}

void UGameSetupWindow::OpenChild(long command, int side, bool forwarded, PWR_CWindow* peerWindow) {
    Busy busy;
    BApp* app = document ? document->application : nullptr;
    if (app) app->BlockInput(1);
    const bool lineup = command == SETUP_HOME_LINEUP || command == SETUP_VISITOR_LINEUP;
    PWR_CWindow* dialog = nullptr;
    if (lineup) {
        auto* window = new ULineupWindow(document, side == kHome ? 0 : 1, 1, nullptr, -1);
        window->Disable();
        window->Run(1);
        dialog = window;
    } else {
        auto* window = new UStartingPitcherDialog(document, side);
        window->Disable();
        window->Run();
        dialog = window;
    }
    if (!forwarded) {
        Forward(command, nullptr, reinterpret_cast<intptr_t>(dialog));
    } else if (peerWindow && lineup) {
        // The other copy's window, which that copy made for this command.
        auto* partner = static_cast<ULineupWindow*>(peerWindow);
        static_cast<ULineupWindow*>(dialog)->partner = partner;
        partner->partner = static_cast<ULineupWindow*>(dialog);
    } else if (peerWindow) {
        auto* partner = static_cast<UStartingPitcherDialog*>(peerWindow);
        static_cast<UStartingPitcherDialog*>(dialog)->partner = partner;
        partner->partner = static_cast<UStartingPitcherDialog*>(dialog);
        xvt_win_set_event_mask(dialog->GetXVTWindow(), EVENT_MASK(0xff83f));
    }
    bringtofront(dialog);
    xvt_app_process_pending_events();
    if (app) app->UnblockInput(1);
    dialog->Enable();
    // The watching copy's lineup, made from inside the other copy's command:
    // drawn now, for its first update would wait behind that command.
    if (forwarded && lineup) xvt_dwin_update(dialog->GetXVTWindow());
}

void UGameSetupWindow::PlayBall(bool forwarded) {
    Shared& sh = shared();
    sh.busy = 1;
    Disable();
    auto give_up = [&] {
        Enable();
        sh.busy = 0;
    };
    if (!fromSchedule && league_game()) {
        const int16_t previous = currentday;
        bool found = false;
        for (currentday = 0; currentday < sched::kDays; ++currentday) {
            figurescheduleday(currentday);
            if (mm == sh.month && dd == sh.day) {
                found = true;
                break;
            }
        }
        if (!found) {
            // The day the league was on stays the current one.
            currentday = previous;
            figurescheduleday(currentday);
            errormessage(
                "Invalid date info.  Check month and day.  If that is correct update League starting date in "
                "schedule maintenance!");
            give_up();
            return;
        }
        if (leagueinfo.b[league::kType] == 'P') {
            static const char* const rounds[] = {"Playoff Round 1", "Playoff Round 2",   "NL Div Series",
                                                 "AL Div Series",   "NL Champion Series", "AL Champion Series",
                                                 "World Series",    nullptr};
            int answer = askuser("Playoff", nullptr, "Choose one", const_cast<const char**>(rounds), 1, 0, 1);
            if (answer < 0) {
                give_up();
                return;
            }
            option.b[opts::kPlayoffRound] = uint8_t(answer + 1);
        }
    }
    bool changed = false;
    if (sh.league[kVisitors] == sh.league[kHome]) {
        uint8_t& dh = leagueinfo.b[league::kDesignatedHitter + currentteam[0]];
        if (dh != option.byte(opts::kDhRule)) dh = option.byte(opts::kDhRule), changed = true;
        if (leagueinfo.b[league::kVisitorHuman] != uint8_t(sh.manager[kVisitors])) changed = true;
        if (leagueinfo.b[league::kHomeHuman] != uint8_t(sh.manager[kHome])) changed = true;
    }
    leagueinfo.b[league::kVisitorHuman] = uint8_t(sh.manager[kVisitors]);
    leagueinfo.b[league::kHomeHuman] = uint8_t(sh.manager[kHome]);
    if (changed || leagueinfo.b[league::kResultFiles] != option.byte(opts::kResultFiles)) writeleague(1);
    for (int t = 0; t < 2; ++t) {
        std::memcpy(startbatstatus[t], batstatus[t], sizeof batstatus[t]);
        for (char& c : startbatstatus[t])
            if (c == '*') c = 'E';
        std::memcpy(startpitchstatus[t], pitchstatus[t], sizeof pitchstatus[t]);
    }
    inithighlight();
    newgame();
    UGameDocument* doc = document;
    BApp* app = doc ? doc->application : nullptr;
    Close();
    if (app) app->BlockInput(1);
    if (doc) doc->DoCommand(10, nullptr);
    PWR_CWindow* screen = doc ? reinterpret_cast<PWR_CWindow*>(doc->managerScreen) : nullptr;
    if (screen) screen->Disable();
    UGameSetupWindow* other = doc && doc->peerDocument ? doc->peerDocument->GameSetup() : nullptr;
    if (!forwarded && other) {
        // This copy's window is gone: the record names no source.
        UCommandRecord record(nullptr, other, 0, SETUP_PLAY_BALL, nullptr);
        other->DoCommand(UCMD_FORWARDED, &record);
    }
    if (screen && doc->managerScreen) screen->Enable();
    if (app) app->UnblockInput(1);
    xvt_app_process_pending_events();
    sh.busy = 0;
}

// -------------------------------------------------------------- refresh

std::string UGameSetupWindow::LineupText(int side, int first, int last) {
    std::string out;
    for (int n = first; n <= last; ++n) {
        char kind = 0;
        char line[64];
        if (findslot(side, gamelineup[side][n - 1], &kind) >= 0) {
            char name[16] = {};
            std::memcpy(name, rosterrec.b + card::kLastName, 15);
            std::snprintf(line, sizeof line, "%d-%c.%.15s\n", n, char(rosterrec.b[card::kFirstName]), name);
        } else {
            std::snprintf(line, sizeof line, "%d-\n", n);
        }
        out += line;
    }
    return out;
}

void UGameSetupWindow::ShowEligibles() {
    char text[64];
    std::snprintf(text, sizeof text, "Batters %d  Pitchers %d", eligbat(kVisitors, 1), eligpitch(kVisitors, 1));
    visitorEligiblesLabel->SetText(text);
    std::snprintf(text, sizeof text, "Batters %d  Pitchers %d", eligbat(kHome, 1), eligpitch(kHome, 1));
    homeEligiblesLabel->SetText(text);
}

void UGameSetupWindow::ChainNotReady() {
    const int own = own_side();
    PWR_NButton* starter = own == kHome ? homeStarterButton : visitorStarterButton;
    PWR_NButton* lineup = own == kHome ? homeLineupButton : visitorLineupButton;
    PWR_NScrollText** boxes = own == kHome ? homeLineupBoxes : visitorLineupBoxes;
    if (IsControlEnabled(starter)) {
        (own == kHome ? homeStarterLabel : visitorStarterLabel)->SetText("No Starter");
        DisableControl(starter);
    }
    if (IsControlEnabled(lineup)) {
        DisableControl(boxes[0]);
        DisableControl(boxes[1]);
        boxes[0]->SetText("1-\n2-\n3-\n4-\n5-");
        boxes[1]->SetText("6-\n7-\n8-\n9-");
        DisableControl(lineup);
        DisableControl(own == kHome ? homeCompMgrButton : visitorCompMgrButton);
    }
    if (host_copy()) {
        DisableControl(homeCompMgrButton);
        DisableControl(daysOffButton);
    }
    DisableControl(playButton);
}

void UGameSetupWindow::ChainLeagues() {
    const int own = own_side();
    PWR_NListButton* leagues = own == kHome ? homeLeagueList : visitorLeagueList;
    PWR_NListButton* teams = own == kHome ? homeTeamList : visitorTeamList;
    if (selected(leagues) < 0) {
        teams->IListButton(PWR_CStringCollection(), -1);
        DisableControl(teams);
    } else {
        EnableControl(teams);
    }
    DisableControl(own == kHome ? homeEligiblesButton : visitorEligiblesButton);
    (own == kHome ? homeEligiblesLabel : visitorEligiblesLabel)->SetText("Batters 0  Pitchers 0");
    if (host_copy() && IsControlEnabled(monthList)) {
        DisableControl(monthList);
        DisableControl(dayList);
        DisableControl(dayNightList);
        infoLabel->SetText("");
        weather.b[weather_rec::kComputed] = 0;
    }
    ChainNotReady();
}

void UGameSetupWindow::ChainTeams() {
    Shared& sh = shared();
    sh.stage[0] = sh.stage[1] = 3;
    if (!Teams()) return;
    if (!(option.word(opts::kBallparkEffects) > 1 && ballpark.b[park::kWeatherApplies] != 0)) {
        weather.b[weather_rec::kComputed] = 0;
        std::memcpy(weather.b + weather_rec::kParkBytes, ballpark.b + park::kLeftSingles, 4);
        weather.b[weather_rec::kText] = 0;
        if (!infoLabel->GetText().isNull()) infoLabel->SetText("");
    }
    if (host_copy()) {
        EnableControl(monthList);
        EnableControl(dayList);
        EnableControl(dayNightList);
    }
    if (!league_game()) {
        leaguestats.clear();
        std::memset(teamstats, 0, sizeof teamstats);
        std::memset(playerstats, 0, sizeof playerstats);
    } else {
        readstatsforgame(0);
    }
    ChainDate();
}

void UGameSetupWindow::ChainDate() {
    Shared& sh = shared();
    if (!DateSet()) {
        ChainNotReady();
        return;
    }
    if (infoLabel->GetText().isNull() || infoLabel->GetText() == " ") weather.b[weather_rec::kComputed] = 0;
    if (weather.b[weather_rec::kComputed] == 0 || month_class() + 4 != month ||
        weather.b[weather_rec::kNight] != dayNight) {
        mm = int16_t(month);
        weather.b[weather_rec::kMonthClass] = uint8_t(month < 5 ? 0 : month <= 8 ? month - 4 : 5);
        weather.b[weather_rec::kNight] = uint8_t(dayNight);
        if (option.word(opts::kBallparkEffects) > 1 && ballpark.b[park::kWeatherApplies] != 0) {
            computeweather();
            infoLabel->SetText(tempmsg);
            UGameDocumentPeer* peer = document ? document->peerDocument : nullptr;
            if (UGameSetupWindow* other = peer ? peer->GameSetup() : nullptr) {
                SetupTextPair pair{other->infoLabel, tempmsg};
                other->DoCommand(SETUP_SET_TEXT, &pair);
            }
        }
        if (sh.stage[kVisitors] == 3 || sh.stage[kHome] == 3) {
            const int vs = sh.stage[kVisitors], hs = sh.stage[kHome];
            clearlineups(vs, hs);
            markinjuriesandrest(vs, hs);
            markminorsineligible(month_class() + 4, vs, hs);
            computerpickeligibles(vs, hs);
            computerpickineligibles(month_class() + 4, vs, hs);
        }
    }
    EnableControl(own_side() == kHome ? homeEligiblesButton : visitorEligiblesButton);
    homeEligiblesSet = visitorEligiblesSet = 0;
    if (ChainEligibility()) ChainStarters(false);
}

bool UGameSetupWindow::ChainEligibility() {
    Shared& sh = shared();
    ShowEligibles();
    for (int side : {kVisitors, kHome}) {
        const int b = eligbat(side, 1), p = eligpitch(side, 1);
        char who[32];
        std::snprintf(who, sizeof who, "%s team", side == kVisitors ? "Visiting" : "Home");
        const char* rule = nullptr;
        int limit = 0;
        if (b < 8) {
            rule = "%s has less than 8 batters.";
        } else if (b > 25) {
            rule = "%s cannot have more than %d batters eligible for a game.", limit = 25;
        } else if (p == 0) {
            rule = "%s does not have any eligible pitchers.";
        } else if (p > 15) {
            rule = "%s cannot have more than %d pitchers eligible for a game!", limit = 15;
        } else if (option.byte(opts::kLeagueGame) == 1 && option.byte(opts::kRosterMode) == 1 &&
                   month_class() + 4 < 9 && b + p > 25) {
            rule = "%s cannot have more than 25 players eligible when using 40/25 mode before September.";
        } else if (fringecheck(side, 0) == 0) {
            ChainNotReady();
            return false;
        }
        if (rule) {
            std::snprintf(msg, sizeof msg, rule, who, limit);
            errormessage(msg);
            ChainNotReady();
            return false;
        }
    }
    for (int side : {kVisitors, kHome})
        if (sh.stage[side] == 2 && std::find(pitchstatus[side], pitchstatus[side] + kPitchers, 'G') !=
                                       pitchstatus[side] + kPitchers)
            sh.stage[side] = -1;
    if (sh.stage[kVisitors] > 1 || sh.stage[kHome] > 1) {
        clearcounters(sh.stage[kVisitors], sh.stage[kHome]);
        stretchdrive = isstretchdrive();
        for (int side : {kVisitors, kHome}) {
            if (sh.stage[side] < 2) continue;
            const uint8_t mode = option.byte(side == kHome ? opts::kHomeLineup : opts::kVisitorLineup);
            if (mode == 4) {
                resetgamestatus(side);
                if (!autolineups(side)) currentpitcher[side] = 0;
            } else {
                int r = computerselectstarter(side);
                if (r < 0 || r >= kPitchers) {
                    currentpitcher[side] = 0;
                } else {
                    currentpitcher[side] = newpitcher[side][r].code();
                    pitchstatus[side][r] = 'G';
                }
            }
        }
    }
    for (int side : {kVisitors, kHome})
        if (sh.stage[side] == -1) sh.stage[side] = 2;
    return true;
}

void UGameSetupWindow::ChainStarters(bool homeOnly) {
    for (int side : {kVisitors, kHome}) {
        if (homeOnly && side != kHome) continue;
        if (own_side() == side) EnableControl(side == kHome ? homeStarterButton : visitorStarterButton);
        for (char& c : pitchstatus[side])
            if (c == 'G') c = 'E';
        PWR_CText* label = side == kHome ? homeStarterLabel : visitorStarterLabel;
        char kind = 0;
        int index = currentpitcher[side] ? findslot(side, currentpitcher[side], &kind) : -1;
        if (index < 0) {
            label->SetText("No Starter");
            continue;
        }
        if (kind == 'P' && index < kPitchers) pitchstatus[side][index] = 'G';
        char name[16] = {}, text[40];
        std::memcpy(name, rosterrec.b + card::kLastName, 15);
        std::snprintf(text, sizeof text, "%c. %s", char(rosterrec.b[card::kFirstName]), name);
        label->SetText(text);
    }
    ChainLineups();
}

void UGameSetupWindow::ChainLineups() {
    Shared& sh = shared();
    if (!Teams()) return;
    if (option.word(opts::kBallparkEffects) > 1 && ballpark.b[park::kWeatherApplies] != 0 && !DateSet()) return;
    for (int side : {kVisitors, kHome}) {
        if (sh.stage[side] != 1 && sh.stage[side] != 2) continue;
        bool valid = true;
        for (int slot = 0; slot < 9 && valid; ++slot) {
            char kind = 0;
            int index = findslot(side, gamelineup[side][slot], &kind);
            if (currentpositions[side][slot] == 1 && kind == 'P') {
                gamelineup[side][slot] = uint8_t(currentpitcher[side]);
            } else if (!(kind == 'B' && index >= 0 && index < kBatters && batstatus[side][index] == 'G')) {
                valid = false;
            }
        }
        if (valid) sh.stage[side] = 0;
    }
    for (int side : {kVisitors, kHome}) {
        const int opponent = 1 - side;
        if (sh.stage[side] != 0 || sh.lastOpposingStarter[side] == currentpitcher[opponent]) continue;
        char k1 = 0, k2 = 0;
        int mine = sh.lastOpposingStarter[side] >= 0 ? findslot(opponent, sh.lastOpposingStarter[side], &k1) : -1;
        newplayer before = rosterrec;
        int theirs = findslot(opponent, currentpitcher[opponent], &k2);
        newplayer now = rosterrec;
        if (mine < 0 || k1 != 'P' || theirs < 0 || k2 != 'P' || (before.b[card::kThrowsHold] & 0x80) != (now.b[card::kThrowsHold] & 0x80)) {
            sh.stage[side] = 1;
        } else {
            const uint8_t mode = option.byte(side == kHome ? opts::kHomeLineup : opts::kVisitorLineup);
            if ((mode == 5 || mode == 6) && pitcher_category(before) != pitcher_category(now)) sh.stage[side] = 1;
        }
    }
    for (int side : {kVisitors, kHome}) {
        const int opponent = 1 - side;
        const uint8_t mode = option.byte(side == kHome ? opts::kHomeLineup : opts::kVisitorLineup);
        if (mode == 4 || sh.stage[side] == 0) continue;
        resetgamestatus(side);
        if (currentpitcher[side]) {
            char kind = 0;
            int index = findslot(side, currentpitcher[side], &kind);
            if (kind == 'B' && index >= 0 && index < kBatters) batstatus[side][index] = 'G';
            if (kind == 'P' && index >= 0 && index < kPitchers) pitchstatus[side][index] = 'G';
        }
        int hand = getpitcherside(opponent);
        char kind = 0;
        int balance = findslot(opponent, currentpitcher[opponent], &kind) >= 0 ? int8_t(rosterrec.b[card::kPitcherBalance]) : 0;
        usepresetlineup(side, hand, balance);
        checkthatpositionsexist(side, -1);
        const short eligiblesSet = side == kHome ? homeEligiblesSet : visitorEligiblesSet;
        if (sh.stage[side] == 3 || (eligiblesSet == 0 && sh.manager[side] == 0)) restlineupplayers(side, hand);
        replacelineupplayers(side, hand);
        sh.lastOpposingStarter[side] = currentpitcher[opponent];
    }
    sh.stage[0] = sh.stage[1] = 0;
    ShowEligibles();
    ChainShowLineups();
}

void UGameSetupWindow::ChainShowLineups() {
    const int own = own_side();
    PWR_NScrollText** boxes = own == kHome ? homeLineupBoxes : visitorLineupBoxes;
    EnableControl(own == kHome ? homeLineupButton : visitorLineupButton);
    EnableControl(boxes[0]);
    EnableControl(boxes[1]);
    visitorLineupBoxes[0]->SetText(LineupText(kVisitors, 1, 5).c_str());
    visitorLineupBoxes[1]->SetText(LineupText(kVisitors, 6, 9).c_str());
    homeLineupBoxes[0]->SetText(LineupText(kHome, 1, 5).c_str());
    homeLineupBoxes[1]->SetText(LineupText(kHome, 6, 9).c_str());
    if (host_copy()) {
        EnableControl(playButton);
        if (league_game()) EnableControl(daysOffButton);
    }
}

void UGameSetupWindow::UpdateSetup(long code) {
    Shared& sh = shared();
    switch (code) {
        case SETUP_OPENED:
            sh.stage[0] = sh.stage[1] = 3;
            sh.lastOpposingStarter[0] = sh.lastOpposingStarter[1] = -1;
            if (league_game()) DisableControl(visitorLeagueList);
            ChainLeagues();
            return;
        case SETUP_LEAGUE_GAME:
            sh.stage[0] = sh.stage[1] = 3;
            if (!league_game()) {
                if (!host_copy()) EnableControl(visitorLeagueList);
                DisableControl(resultFilesBox);
                DisableControl(daysOffButton);
                DisableControl(visitorCompMgrButton);
                DisableControl(homeCompMgrButton);
                return;
            }
            DisableControl(visitorLeagueList);
            if (selected(homeLeagueList) >= 0 && selected(homeLeagueList) != selected(visitorLeagueList)) {
                select(visitorLeagueList, selected(homeLeagueList));
                DoCommand(SETUP_VISITOR_LEAGUE);
            } else if (selected(homeLeagueList) < 0 && selected(visitorLeagueList) >= 0) {
                select(homeLeagueList, selected(visitorLeagueList));
                DoCommand(SETUP_HOME_LEAGUE);
            }
            if (host_copy()) {
                EnableControl(resultFilesBox);
                if (IsControlEnabled(playButton)) EnableControl(daysOffButton);
            }
            ChainTeams();
            return;
        case SETUP_DH:
            ChainLineups();
            return;
        case SETUP_VISITOR_LEAGUE:
            sh.stage[0] = sh.stage[1] = 3;
            ChainLeagues();
            return;
        case SETUP_HOME_LEAGUE:
            sh.stage[0] = sh.stage[1] = 3;
            if (league_game()) {
                select(visitorLeagueList, selected(homeLeagueList));
                DoCommand(SETUP_VISITOR_LEAGUE);
            }
            ChainLeagues();
            return;
        case SETUP_VISITOR_TEAM:
        case SETUP_HOME_TEAM:
            ChainTeams();
            return;
        case SETUP_VISITOR_MANAGER:
        case SETUP_MONTH:
        case SETUP_DAY:
        case SETUP_DAY_NIGHT:
        case SETUP_HOME_MANAGER:
            ChainDate();
            return;
        case SETUP_VISITOR_ELIGIBLES:
        case SETUP_HOME_ELIGIBLES:
            if (ChainEligibility()) ChainStarters(false);
            return;
        case SETUP_VISITOR_STARTER:
            ChainStarters(false);
            return;
        case SETUP_HOME_STARTER:
            ChainStarters(true);
            return;
        case SETUP_VISITOR_LINEUP:
        case SETUP_HOME_LINEUP:
            ChainShowLineups();
            return;
        default:
            return;
    }
}
