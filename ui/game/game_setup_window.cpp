/*
 * Lets one or two copies of the program settle the league, clubs, date, managers, eligible
 * players, starters and lineups before a game, then starts it. A command enters through DoCommand,
 * is unwrapped if the other copy sent it, and Handle stores the choice in the window and in
 * Shared. UpdateSetup then enters a chain of steps at the point the change affects: leagues,
 * teams, date, eligibility, starters, lineups, display. A step whose needs are not met ends the
 * chain, in most cases through ChainNotReady, which switches the later controls off. Each side's
 * stage number in Shared tells the chain how much of that side to redo. A choice made by the local
 * user is sent on with Forward, and the receiving copy repeats the work without sending it back.
 */
#include "ui/game/game_setup_window.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <span>
#include <type_traits>

#include "host/day_business.h"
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
#include "ui/kit/autoplay_runs.h"
#include "ui/kit/bapp.h"
#include "ui/kit/colours.h"
#include "ui/kit/command_record.h"
#include "ui/kit/dialog_table.h"
#include "ui/kit/document_base.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/list_button.h"
#include "ui/kit/string_collection.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/tab_window.h"
#include "ui/resources/menus.h"

namespace {

// Both values index sides, kSides and the host's per-side arrays, and the chain finds the opponent
// as 1 - side, so they must stay 0 and 1.
constexpr int kGameSetupVisitors = 1, kGameSetupHome = 0;

// What every set-up window of this copy shares for the whole run.
struct Shared {
    // While this is set DoCommand drops what arrives, except SETUP_SET_TEXT. It is a plain flag,
    // not a count.
    int16_t busy = 0;
    // The check box as 0 or 1, whereas the option byte holds 0, 1 or 2. The other copy reads it
    // through an int16_t pointer, so the type must stay the same on both ends.
    int16_t leagueGame = 0;
    int league[2] = {-1, -1};  // by side
    // A position in the team list, unlike SetupSide's team, which holds the club's number. The two
    // must not be mixed: ConvertIndex and ReverseIndex translate between them.
    int team[2] = {-1, -1};
    // Month and day count from 1, so an empty list gives -1 + 1 = 0. The third is a list position,
    // 0 for day and 1 for night.
    int month = -1, day = -1, dayNight = -1;
    // The position in the manager list: 0 for the computer, 1 for a human, -1 until the home
    // league has been read.
    int manager[2] = {-1, -1};
    // Set-up stages (3 redo from the eligibles on, 2 eligibles set by
    // hand, 1 starter chosen, 0 lineup valid) and the opposing starter each
    // side's lineup was built for.
    int stage[2] = {3, 3};
    int lastOpposingStarter[2] = {-1, -1};
};
// One object for the whole run, so the choices outlive the window that made them. Run reads them
// back when endofgame is 2, and PlayBall still uses the object after closing its window.
Shared& shared() {
    static Shared s;
    return s;
}

// Holds the busy flag for a scope, so that each way out of it clears the flag. Two of these must
// not be nested, because the inner one would clear the flag while the outer one still needs it.
class Busy {
public:
    Busy() { shared().busy = 1; }
    ~Busy() { shared().busy = 0; }
};

// What tells the two sides apart, by side: the title, the word the
// eligibility messages use, the commands of the side's controls and of the
// windows that report back, the option byte of its lineup mode, where its
// frame stands (dialog units), and whether the date's controls stand on it.
struct SideSpec {
    const char* title;
    const char* teamWord;
    const char* compMgrLabel;
    float x;
    long league, team, manager, eligibles, starter, lineup, compMgr;
    long eligiblesSet, starterChosen, lineupDone;
    size_t lineupMode;
    bool date;
};
// Row 0 is home and row 1 the visitors, to agree with the two side constants. The values are
// matched to the fields by position, so a field added to SideSpec needs its value at the same
// place in both rows.
constexpr SideSpec kSides[2] = {
    {"Home", "Home", "CompMgr", 149, SETUP_HOME_LEAGUE, SETUP_HOME_TEAM, SETUP_HOME_MANAGER, SETUP_HOME_ELIGIBLES,
     SETUP_HOME_STARTER, SETUP_HOME_LINEUP, SETUP_HOME_COMPMGR, SETUP_HOME_ELIGIBLES_SET, SETUP_HOME_STARTER_CHOSEN,
     SETUP_HOME_LINEUP_DONE, opt::at::homeLineup, true},
    {"Visitors", "Visiting", "Comp Mgr", 7, SETUP_VISITOR_LEAGUE, SETUP_VISITOR_TEAM, SETUP_VISITOR_MANAGER,
     SETUP_VISITOR_ELIGIBLES, SETUP_VISITOR_STARTER, SETUP_VISITOR_LINEUP, SETUP_VISITOR_COMPMGR,
     SETUP_VISITOR_ELIGIBLES_SET, SETUP_VISITOR_STARTER_CHOSEN, SETUP_VISITOR_LINEUP_DONE, opt::at::visitorLineup, false},
};

// The side a command of the window belongs to (home for the window's own).
int commandside(long command) {
    // Only the visitors' commands are looked up and the rest fall through to home. A new command
    // for the visitors must be added to this list as well, or Handle would apply it to the home
    // side.
    const SideSpec& v = kSides[kGameSetupVisitors];
    for (long c : {v.league, v.team, v.manager, v.eligibles, v.starter, v.lineup, v.compMgr, v.eligiblesSet,
                   v.starterChosen, v.lineupDone})
        if (c == command) return kGameSetupVisitors;
    return kGameSetupHome;
}

// The lineup boxes' text while a side has no lineup.
constexpr const char* kEmptyLineup[2] = {"1-\n2-\n3-\n4-\n5-", "6-\n7-\n8-\n9-"};

// The user of the remote copy runs the visitors, and the user of the host copy, with or without a
// second copy, runs the home side.
int own_side() {
    int side = currentside();
    return side == REMOTE_SIDE ? kGameSetupVisitors : kGameSetupHome;
}
bool host_copy() { return currentside() != REMOTE_SIDE; }
// Counts both nonzero values as a league game: Run stores 1 for a game from the schedule, and the
// check box stores 2.
bool league_game() { return option.byte(opt::at::leagueGame) != 0; }
// A number from 0 to 5 that ChainDate derives from the month. Callers add 4 to get a month from 4
// to 9 back, so July is stored as 3 and read as 7.
int month_class() { return weather.b[weatherrec::at::monthClass]; }

// The order is part of the data: the list position is stored as the manager byte, and ChainLineups
// tests for 0 to find a computer manager.
std::vector<std::string> manager_names() { return {"Computer", "Human"}; }
std::vector<std::string> day_night_names() { return {"Day", "Night"}; }

// Here month is the host's table of names, while inside the window's methods the same word is the
// chosen month. A null name becomes an empty entry, so that position plus 1 stays the month's
// number.
std::vector<std::string> month_names() {
    std::vector<std::string> out;
    for (const char* m : month) out.emplace_back(m ? m : "");
    return out;
}

// Offers 31 days whatever the month is. A date that is not in the schedule is caught later, in
// PlayBall, for a league game set up by hand.
std::vector<std::string> day_numbers() {
    std::vector<std::string> out;
    for (int d = 1; d <= 31; ++d) {
        char text[kDisplayTextMax] = {};
        numberdisplay(d, text);
        out.emplace_back(text);
    }
    return out;
}

// A missing list counts as nothing selected, so callers need only test for a negative position.
int selected(PWR_NListButton* list) { return list ? list->GetSelectPosition() : -1; }

// The pitcher's type for the lineup rules of modes 5 and 6.
int pitcher_category(const newplayer& p) {
    // Bit 0x40 picks the pair 1 and 3 or the pair 0 and 2, and the sign of the balance picks
    // within the pair. Zero goes with the negative values when the bit is set (1) and with the
    // positive ones when it is clear (0). The cast makes the byte signed: 0xFE counts as -2 and
    // gives 1 or 2.
    bool bit6 = (p.b[newplayer::at::throwsHold] & 0x40) != 0;
    int8_t b85 = int8_t(p.b[newplayer::at::pitcherBalance]);
    if (bit6) return b85 > 0 ? 3 : 1;
    return b85 >= 0 ? 0 : 2;
}

}  // namespace

PWR_DEFINE_TYPE(UGameSetupWindow, &UTabModalWindow::TypeInfo())

// ------------------------------------------------------------- building

PWR_CText* UGameSetupWindow::AddLabel(float x, float y, float w, const char* text) {
    // The position and width arrive already multiplied by the dialog units, and only the height of
    // 10 units is scaled here.
    return new PWR_CText(this, PWR_CRect(x, y, x + w, y + 10 * vdialogunit), text);
}

// The position is already scaled by the caller, while the size is fixed at 40 by 14 dialog units.
// The last argument singles out the Play Ball button.
PWR_NButton* UGameSetupWindow::AddButton(float x, float y, const char* text, long command) {
    return new PWR_NButton(this, PWR_CRect(x, y, x + 40 * hdialogunit, y + 14 * vdialogunit), text, command,
                           command == SETUP_PLAY_BALL);
}

// A side is two tables of rows in dialog units: its lists and labels down
// to the lineup boxes, and the two buttons under them (the boxes get their
// font and text between the two, as the window always made them).
void UGameSetupWindow::BuildSide(int side) {
    const SideSpec& spec = kSides[side];
    SetupSide& s = sides[side];
    // Labels stand at lx and lists 30 units to the right of them at cx, and each row lies 16 units
    // below the one before.
    const float lx = spec.x + 4, cx = lx + 30, fy = 24, row = 16;
    std::vector<DialogRow> rows;
    // Where each row's view goes, in the order of the rows.
    std::vector<std::function<void(PWR_CView*)>> keep;
    // Adds a row and, at the same index, the function that will store its view, so the two vectors
    // must grow together. The slot is held by reference and filled only at the end of BuildSide.
    // The static_cast is not checked, so the control kind must fit the slot's pointer type.
    auto add = [&](DialogControl control, const char* label, long command, DialogPlace place, auto& slot,
                   std::vector<std::string> (*items)() = nullptr) {
        DialogRow r{control, label, command, place};
        r.items = items;
        rows.push_back(r);
        keep.emplace_back([&slot](PWR_CView* v) { slot = static_cast<std::remove_reference_t<decltype(slot)>>(v); });
    };
    // The title is not needed later, but add wants a slot for each row, so a local takes it.
    PWR_CText* title = nullptr;
    add(DialogControl::Label, spec.title, 0, {lx, fy, 0, 10}, title);
    float y = fy + 12;
    add(DialogControl::Text, "League", 0, {lx, y + 2, 28, 10}, s.leagueLabel);
    add(DialogControl::List, "", spec.league, {cx, y, 96, 12}, s.leagueList);
    y += row;
    add(DialogControl::Text, "Team", 0, {lx, y + 2, 28, 10}, s.teamLabel);
    add(DialogControl::List, "", spec.team, {cx, y, 96, 12}, s.teamList);
    y += row;
    if (spec.date) {
        add(DialogControl::Text, "Month", 0, {lx, y + 2, 28, 10}, monthLabel);
        add(DialogControl::List, "", SETUP_MONTH, {cx, y, 55, 12}, monthList, month_names);
        add(DialogControl::List, "", SETUP_DAY, {cx + 58, y, 38, 12}, dayList, day_numbers);
    }
    // The row is counted for the visitors too, although they have no date lists, so that the rows
    // below stand level on both sides.
    y += row;
    add(DialogControl::List, "", spec.manager, {cx, y, 55, 12}, s.managerList, manager_names);
    if (spec.date) add(DialogControl::List, "", SETUP_DAY_NIGHT, {cx + 58, y, 38, 12}, dayNightList, day_night_names);
    y += row;
    add(DialogControl::Button, "Eligibles", spec.eligibles, {lx, y, 40, 14}, s.eligiblesButton);
    add(DialogControl::Text, "0 Batters  0 Pitchers", 0, {lx + 44, y + 2, 92, 10}, s.eligiblesLabel);
    y += row;
    add(DialogControl::Button, "Starter", spec.starter, {lx, y, 40, 14}, s.starterButton);
    add(DialogControl::Text, "No Starter", 0, {lx + 44, y + 2, 92, 10}, s.starterLabel);
    y += row;
    add(DialogControl::ScrollText, "", 0, {lx, y, 62, 40}, s.lineupBoxes[0]);
    add(DialogControl::ScrollText, "", 0, {lx + 64, y, 62, 32}, s.lineupBoxes[1]);
    // The boxes must be the last two rows before this count, since they are found below as upper -
    // 2 and upper - 1. The home side has 16 rows here, so its boxes are views 14 and 15; the
    // visitors have 12, so theirs are 10 and 11.
    const size_t upper = rows.size();
    y += 44;
    add(DialogControl::Button, "Lineup", spec.lineup, {lx, y, 40, 14}, s.lineupButton);
    add(DialogControl::Button, spec.compMgrLabel, spec.compMgr, {lx + 44, y, 40, 14}, s.compMgrButton);

    // The span points into the storage of rows, so no row may be added after it is made. Changes
    // to existing rows do show through it, which the shift of the lower buttons relies on.
    const std::span<DialogRow> all(rows);
    DialogViews made = builddialog(this, all.first(upper), 0);
    // The boxes hold their lines whole in the font they get: each as tall as
    // the first one's five lines of it (with the edit's margins), and the
    // buttons under them move down by what the boxes grew.
    PWR_CFont lineupFont("fixed", 0, 8);
    // The font is mapped to this window before its metrics are asked for, as they depend on the
    // font the window really gets.
    lineupFont.Map(GetXVTWindow());
    int leading = 0, ascent = 0, descent = 0;
    lineupFont.GetMetrics(GetXVTWindow(), &leading, &ascent, &descent);
    // Five lines plus 6 for the margins: with a leading of 1, an ascent of 10 and a descent of 3,
    // a line takes 14 and the box 76. The floor of 1 keeps the height positive if the metrics come
    // back as zeros.
    const float needed = 5.0f * float(std::max(1, leading + ascent + descent)) + 6.0f;
    float grown = 0;
    for (int i = 0; i < 2; ++i) {
        PWR_NScrollText* box = static_cast<PWR_NScrollText*>(made.views[upper - 2 + size_t(i)]);
        box->SetFont(lineupFont);
        const PWR_CRect f = box->GetFrame();
        // Boxes only grow. The first one is the taller, so its growth alone moves the buttons.
        // With heights of 80 and 64 and 76 needed, the first stays, the second grows to 76 and
        // still ends above the first one's bottom, and the buttons keep their place.
        if (f.Height() < needed) {
            if (i == 0) grown = needed - f.Height();
            box->Size(PWR_CRect(f.Left(), f.Top(), f.Right(), f.Top() + needed));
        }
        box->SetText(kEmptyLineup[i]);
    }
    // The growth was measured in window units and the rows are in dialog units, hence the
    // division: 12 at 2 per unit moves the buttons by 6. It has to happen before the second
    // builddialog call reads the rows.
    for (size_t i = upper; i < rows.size(); ++i) rows[i].place.y += grown / vdialogunit;
    DialogViews lower = builddialog(this, all.subspan(upper), 0);
    made.views.insert(made.views.end(), lower.views.begin(), lower.views.end());
    // The views of both batches now stand in row order, so each keeper gets the view of its own
    // row. Before this loop the members of the side are not set.
    for (size_t i = 0; i < rows.size(); ++i) keep[i](made.views[i]);

    // SetEnabled looks through these pairs to grey a label along with its control.
    if (spec.date) labels.emplace_back(monthList, monthLabel);
    labels.emplace_back(s.leagueList, s.leagueLabel);
    labels.emplace_back(s.teamList, s.teamLabel);
    labels.emplace_back(s.eligiblesButton, s.eligiblesLabel);
    labels.emplace_back(s.starterButton, s.starterLabel);
}

// Builds the controls and settles which of them each user may touch. The lists of leagues stay
// empty and the choices unset until Run.
UGameSetupWindow::UGameSetupWindow(UGameDocument* doc)
    : UTabModalWindow(doc, centeredrect(2048, 2048), "Game Setup", UMODAL_ATTRIBUTES, 1), document(doc) {
    const float uh = hdialogunit, uv = vdialogunit;
    leagueGameBox = new PWR_NCheckBox(this, PWR_CRect(7 * uh, 7 * uv, 67 * uh, 17 * uv), "League Game");
    // Ticking and clearing send the same command, so the handler has to read the state from the
    // box. The other two boxes work the same way.
    leagueGameBox->SetSelectCommand(SETUP_LEAGUE_GAME);
    leagueGameBox->SetDeselectCommand(SETUP_LEAGUE_GAME);
    dhBox = new PWR_NCheckBox(this, PWR_CRect(72 * uh, 7 * uv, 140 * uh, 17 * uv), "Use DH Rule");
    dhBox->SetSelectCommand(SETUP_DH);
    dhBox->SetDeselectCommand(SETUP_DH);
    // The single space is a marker: ChainDate takes it, like an empty label, to mean that no
    // weather has been worked out yet.
    infoLabel = AddLabel(149 * uh, 8 * uv, 135 * uh, " ");
    BuildSide(kGameSetupVisitors);
    BuildSide(kGameSetupHome);
    SetupSide &home = sides[kGameSetupHome], &visitors = sides[kGameSetupVisitors];
    // The boxes may have grown with the font, so the bottom rows start below whichever side's
    // Lineup button ends lower.
    float y = std::max(visitors.lineupButton->GetFrame().Bottom(), home.lineupButton->GetFrame().Bottom()) + 8 * uv;
    resultFilesBox = new PWR_NCheckBox(this, PWR_CRect(7 * uh, y, 120 * uh, y + 10 * uv), "Create Game Result Files");
    resultFilesBox->SetSelectCommand(SETUP_RESULT_FILES);
    resultFilesBox->SetDeselectCommand(SETUP_RESULT_FILES);
    y += 14 * uv;
    playButton = AddButton(7 * uh, y, "Play Ball", SETUP_PLAY_BALL);
    cancelButton = AddButton(51 * uh, y, "Cancel", SETUP_CANCEL);
    daysOffButton = AddButton(95 * uh, y, "Days Off", SETUP_DAYS_OFF);
    // The button names the user who will get control, so the remote copy shows Home and the host
    // copy Visitor.
    handOverButton = AddButton(139 * uh, y, currentside() == REMOTE_SIDE ? "Home" : "Visitor", SETUP_HAND_OVER);

    // Who may touch what: the host user sets up the game and the home
    // side, the remote user the visitors.
    const bool remote = currentside() == REMOTE_SIDE;
    for (PWR_CView* v :
         std::initializer_list<PWR_CView*>{leagueGameBox, dhBox, home.leagueList, home.teamList, monthList, dayList,
                                           dayNightList, home.managerList, home.eligiblesButton, home.starterButton,
                                           home.lineupButton, resultFilesBox, playButton, cancelButton, daysOffButton})
        SetEnabled(v, !remote);
    for (PWR_CView* v : std::initializer_list<PWR_CView*>{visitors.managerList, visitors.eligiblesButton,
                                                          visitors.starterButton, visitors.lineupButton})
        SetEnabled(v, remote);
    // Both stay off until ChainShowLineups turns on the user's own one, which it does only in a
    // league game.
    SetEnabled(visitors.compMgrButton, false);
    SetEnabled(home.compMgrButton, false);

    leagueList = std::make_unique<ULeagueList>();
    // The window is as wide as the further of two right edges, the hand-over button's and the
    // second home box's, plus 11 units. The height allows 14 units for the last row of buttons and
    // 7 below it.
    Size(centeredrect(int(handOverButton->GetFrame().Right() > home.lineupBoxes[1]->GetFrame().Right()
                              ? handOverButton->GetFrame().Right() + 11 * uh
                              : home.lineupBoxes[1]->GetFrame().Right() + 11 * uh),
                      int(y + 21 * uv)));
}

UGameSetupWindow::~UGameSetupWindow() {
    // The document's pointer is cleared only while it still names this window, so a window that
    // has taken its place stays registered.
    if (document && document->gameSetup == this) document->gameSetup = nullptr;
}

// ------------------------------------------------- enabling and suspending

int UGameSetupWindow::SubviewIndex(PWR_CView* view) const {
    // Gives the view's place among the direct subviews, or -1. It compares addresses without
    // following the pointer, so DoCommand can use it to test a view before touching it.
    const auto& subs = GetSubviews();
    auto it = std::find(subs.begin(), subs.end(), view);
    return it == subs.end() ? -1 : int(it - subs.begin());
}

// While the controls are suspended the new state goes into the saved list and takes effect in
// ResumeControls. That lets the chain run in the watching copy without giving its user control.
// The label's colour changes at once in either case, and a null view is ignored.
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

// Answers from the saved list while the controls are suspended. Asking the view itself would then
// give false throughout, and ChainNotReady would skip work it has to do.
bool UGameSetupWindow::IsControlEnabled(PWR_CView* view) {
    if (!view) return false;
    if (!savedStates) return view->IsEnabled();
    int i = SubviewIndex(view);
    return i >= 0 && size_t(i) < savedStates->size() && (*savedStates)[size_t(i)] != 0;
}

// Notes each subview's state and then turns it off. The list is put in place only after the loop.
// A second call before ResumeControls would save the turned-off states over the real ones.
void UGameSetupWindow::SuspendControls() {
    auto states = std::make_unique<std::vector<int16_t>>();
    for (PWR_CView* v : GetSubviews()) {
        states->push_back(int16_t(v->IsEnabled()));
        v->Disable();
    }
    savedStates = std::move(states);
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
}

// Puts back the states saved by SuspendControls together with the changes SetEnabled made since.
// They are matched by position, so subviews must not be added or removed in between. With nothing
// saved only the cursor changes.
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
    // Prepares the options, fills the lists, puts the controls in their empty state and only then
    // replays any choices known beforehand. Returns 0 if the pitchers' hit data cannot be read,
    // and 1 once the modal run has ended.
    linkhelp(this, 342);
    Shared& sh = shared();
    fromSchedule = autogame;
    UGameSetupPeer* peerSetup = document && document->peerDocument ? document->peerDocument->GameSetup() : nullptr;
    // The remote copy takes the flag from the host's window when that one was opened from the
    // schedule, so both follow the same path below.
    if (currentside() == REMOTE_SIDE && peerSetup && peerSetup->FromSchedule()) fromSchedule = peerSetup->FromSchedule();
    if (fromSchedule) {
        option.b[opt::at::leagueGame] = 1;
    } else {
        option.b[opt::at::playoffRound] = 0;
        option.b[opt::at::leagueGame] = 0;
        currentgame = 1;
    }
    // The request has been copied to fromSchedule and is used up here, so a window opened later
    // starts as a plain one unless autogame is set again.
    autogame = 0;
    displayon = 1;
    // The game being set up has not begun, whatever game the engine played
    // last (an autoplayed day's, a finished one's): its lineup windows read
    // the first inning and no score.
    clearsituation();
    dhswitch[1] = option.byte(opt::at::dhRule);
    dhswitch[0] = dhswitch[1];
    // With -1 in place, TeamChosen takes the first club picked for a change and loads it, even if
    // it is the same club as in the last game.
    sides[kGameSetupVisitors].team = sides[kGameSetupHome].team = -1;
    seedrandnum();
    if (!readpitchershit()) {
        Close();
        return 0;
    }
    setchecked(leagueGameBox, league_game() ? 1 : 0);
    setchecked(dhBox, option.byte(opt::at::dhRule) ? 1 : 0);
    setchecked(resultFilesBox, leagueinfo.b[leaguei::at::resultFiles] ? 1 : 0);
    if (!league_game()) {
        DisableControl(resultFilesBox);
        DisableControl(sides[kGameSetupVisitors].compMgrButton);
        DisableControl(sides[kGameSetupHome].compMgrButton);
    }
    std::vector<std::string> leagues = leagueList->GetNames();
    // Both lists hold the same names in the same order. A position can therefore be copied from
    // one side to the other, as is done when a league game puts both clubs in one league.
    sides[kGameSetupVisitors].leagueList->IListButton(stringcollection(leagues), -1);
    sides[kGameSetupHome].leagueList->IListButton(stringcollection(leagues), -1);
    sides[kGameSetupVisitors].leagueList->DeselectAll();
    sides[kGameSetupHome].leagueList->DeselectAll();
    sides[kGameSetupVisitors].leagueIndex = sides[kGameSetupHome].leagueIndex = -1;
    for (PWR_NListButton* l :
         {monthList, dayList, dayNightList, sides[kGameSetupVisitors].managerList, sides[kGameSetupHome].managerList})
        l->DeselectAll();
    month = day = dayNight = -1;
    sh.manager[0] = sh.manager[1] = -1;
    // Clears the stages and turns off what cannot be used yet. It comes before the replays below,
    // which would otherwise be undone by it.
    UpdateSetup(SETUP_OPENED);

    if (fromSchedule) {
        for (PWR_CText* l : {sides[kGameSetupVisitors].leagueLabel, sides[kGameSetupVisitors].teamLabel, sides[kGameSetupHome].leagueLabel,
                             sides[kGameSetupHome].teamLabel, monthLabel})
            setviewforecolor(l, kGrey);
        DisableControl(leagueGameBox);
        int current = leagueList->GetCurrentLeagueID();
        // A selection is followed by the command a user's choice would send, since the handlers do
        // the loading. The order matters: the league fills the team list, and the clubs must be
        // there before the date step can pick players.
        selectlistitem(sides[kGameSetupVisitors].leagueList, current);
        DoCommand(SETUP_VISITOR_LEAGUE);
        selectlistitem(sides[kGameSetupHome].leagueList, current);
        DoCommand(SETUP_HOME_LEAGUE);
        if (sides[kGameSetupVisitors].teams)
            selectlistitem(sides[kGameSetupVisitors].teamList, sides[kGameSetupVisitors].teams->ReverseIndex(legschedule.visitors(currentgame)));
        DoCommand(SETUP_VISITOR_TEAM);
        if (sides[kGameSetupHome].teams)
            selectlistitem(sides[kGameSetupHome].teamList, sides[kGameSetupHome].teams->ReverseIndex(legschedule.home(currentgame)));
        DoCommand(SETUP_HOME_TEAM);
        // A month or day outside its range falls back to the first entry, so the list still gets a
        // position it has.
        selectlistitem(monthList, mm >= 1 && mm <= 12 ? mm - 1 : 0);
        selectlistitem(dayList, dd >= 1 && dd <= 31 ? dd - 1 : 0);
        // The last decimal digit of the schedule's flag is the list position: 21 gives 1, which is
        // Night.
        int night = legschedule.flag(currentgame) % 10;
        selectlistitem(dayNightList, night);
        DoCommand(SETUP_MONTH);
        DoCommand(SETUP_DAY);
        DoCommand(SETUP_DAY_NIGHT);
        weather.b[weatherrec::at::night] = uint8_t(night);
        // The schedule fixes these choices. They are locked after the commands have run, because
        // ChainLeagues and ChainTeams enable some of them again on the way.
        for (PWR_CView* v : std::initializer_list<PWR_CView*>{sides[kGameSetupVisitors].leagueList, sides[kGameSetupHome].leagueList,
                                                              sides[kGameSetupVisitors].teamList, sides[kGameSetupHome].teamList,
                                                              monthList, dayList, dayNightList})
            DisableControl(v);
    }
    // Brings back the choices of the previous window from Shared, in the same order as above. The
    // managers are not taken from there: they were cleared earlier and come from the home league's
    // own settings.
    if (endofgame == 2) {
        setchecked(leagueGameBox, sh.leagueGame);
        DoCommand(SETUP_LEAGUE_GAME);
        selectlistitem(sides[kGameSetupVisitors].leagueList, sh.league[kGameSetupVisitors]);
        DoCommand(SETUP_VISITOR_LEAGUE);
        selectlistitem(sides[kGameSetupHome].leagueList, sh.league[kGameSetupHome]);
        DoCommand(SETUP_HOME_LEAGUE);
        selectlistitem(sides[kGameSetupVisitors].teamList, sh.team[kGameSetupVisitors]);
        DoCommand(SETUP_VISITOR_TEAM);
        selectlistitem(sides[kGameSetupHome].teamList, sh.team[kGameSetupHome]);
        DoCommand(SETUP_HOME_TEAM);
        selectlistitem(monthList, sh.month >= 1 && sh.month <= 12 ? sh.month - 1 : 0);
        selectlistitem(dayList, sh.day >= 1 && sh.day <= 31 ? sh.day - 1 : 0);
        selectlistitem(dayNightList, sh.dayNight);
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
    if (command == CMD_NULL) return;
    UTabModalWindow::DoMenuCommand(command, shift, control);
}

// Sends a command to the other copy's set-up window, and does nothing when there is none. The
// record lives on the stack and extra is often the address of a value in this copy, so both are
// good only during the call and the receiver must read them at once.
void UGameSetupWindow::Forward(long command, void* data, intptr_t extra) {
    UGameDocumentPeer* peer = document ? document->peerDocument : nullptr;
    UGameSetupPeer* other = peer ? peer->GameSetup() : nullptr;
    if (!other) return;
    UCommandRecord record(this, other->PeerWindow(), extra, command, data);
    other->DoCommand(UCMD_FORWARDED, &record);
}

void UGameSetupWindow::DoCommand(long command, void* data) {
    bool forwarded = false;
    intptr_t extra = 0;
    if (!UnwrapForwarded(command, data, extra, forwarded)) return;
    // Handled ahead of the busy test, so a text from the other copy is shown even while this one
    // is opening a dialog. The view must be one of this window's own before it is used.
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
    // The command is dropped, not kept for later.
    if (shared().busy) return;
    Handle(command, data, forwarded, extra);
}

void UGameSetupWindow::Handle(long command, void* data, bool forwarded, intptr_t extra) {
    Shared& sh = shared();
    // Gets the list position a command is about. For a local command the list already shows it.
    // For a forwarded one it is read through the sender's pointer and selected here too, with -1
    // when no pointer came.
    auto position = [&](PWR_NListButton* list) {
        if (!forwarded) return selected(list);
        int p = extra ? *reinterpret_cast<const int*>(extra) : -1;
        selectlistitem(list, p);
        return p;
    };
    switch (command) {
        case SETUP_PLAY_BALL:
            PlayBall(forwarded);
            return;
        case SETUP_CANCEL:
            Disable();
            rereadoptions();
            // Sent before Close, while the window and its document pointer can still be used.
            if (!forwarded) Forward(command, data, 0);
            Close();
            return;
        case SETUP_LEAGUE_GAME: {
            int16_t value = forwarded && extra ? *reinterpret_cast<const int16_t*>(extra)
                                               : int16_t(leagueGameBox->IsSelected() ? 1 : 0);
            if (forwarded) setchecked(leagueGameBox, value);
            sh.leagueGame = value;
            // Stores 0 or 2. The 25-player limit in ChainEligibility tests for exactly 1, the
            // value of a game from the schedule, so it does not apply to a league game ticked by
            // hand.
            option.b[opt::at::leagueGame] = uint8_t(2 * value);
            UpdateSetup(SETUP_LEAGUE_GAME);
            // A 0 means the window has just closed itself, so nothing of it may be used after
            // this.
            if (!LoadHomeLeague()) return;
            SetKeyFocus(leagueGameBox);
            if (!forwarded) Forward(command, data, reinterpret_cast<intptr_t>(&sh.leagueGame));
            return;
        }
        case SETUP_DH: {
            uint8_t value = forwarded && extra ? *reinterpret_cast<const uint8_t*>(extra)
                                               : uint8_t(dhBox->IsSelected() ? 1 : 0);
            option.b[opt::at::dhRule] = value;
            if (forwarded) setchecked(dhBox, value);
            // Stage 3 makes ChainLineups pass over its check of the present lineups and build both
            // sides again, except for a side in lineup mode 4.
            sh.stage[0] = sh.stage[1] = 3;
            dhswitch[1] = dhswitch[0] = value;
            UpdateSetup(SETUP_DH);
            SetKeyFocus(dhBox);
            if (!forwarded) Forward(command, data, reinterpret_cast<intptr_t>(&option.b[opt::at::dhRule]));
            return;
        }
        case SETUP_VISITOR_LEAGUE:
        case SETUP_HOME_LEAGUE: {
            const int side = commandside(command);
            PWR_NListButton* list = sides[side].leagueList;
            int p = position(list);
            int& index = sides[side].leagueIndex;
            sh.league[side] = p;
            // Choosing the same league again reloads nothing, so the club already picked stays.
            // The visitors' choice is still passed on.
            if (p == index) {
                if (side == kGameSetupVisitors && !forwarded)
                    Forward(command, data, reinterpret_cast<intptr_t>(&sh.league[kGameSetupVisitors]));
                return;
            }
            index = p;
            // The team list is about to be replaced, so the old club number must not make a later
            // choice look unchanged.
            sides[side].team = -1;
            char key[kLeagueNameSize] = {};
            std::unique_ptr<UTeamList>& teams = sides[side].teams;
            // Without a selected league there is no team list object, and the button below is
            // filled with no names.
            teams.reset(p >= 0 && leagueList->GetLeagueName(p, key) ? new UTeamList(key, 0) : nullptr);
            PWR_NListButton* teamList = sides[side].teamList;
            teamList->IListButton(stringcollection(teams ? teams->GetNames() : std::vector<std::string>{}), -1);
            teamList->DeselectAll();
            UpdateSetup(command);
            if (side == kGameSetupHome) {
                if (!LoadHomeLeague()) return;
                selectlistitem(sides[kGameSetupVisitors].managerList, leagueinfo.b[leaguei::at::visitorHuman]);
                selectlistitem(sides[kGameSetupHome].managerList, leagueinfo.b[leaguei::at::homeHuman]);
                sh.manager[kGameSetupVisitors] = leagueinfo.b[leaguei::at::visitorHuman];
                sh.manager[kGameSetupHome] = leagueinfo.b[leaguei::at::homeHuman];
                uint8_t dh = leagueinfo.b[leaguei::at::designatedHitter + currentteam[0]];
                if (option.byte(opt::at::dhRule) != dh && !forwarded) {
                    // The box is set first because the SETUP_DH handler reads the new value from
                    // it. A forwarded league change skips this step, as the sender's own SETUP_DH
                    // command reaches the other copy by itself.
                    setchecked(dhBox, dh);
                    DoCommand(SETUP_DH);
                }
                setchecked(resultFilesBox, leagueinfo.b[leaguei::at::resultFiles]);
                CopyOptionsFromLeague(0);
            }
            if (!forwarded) Forward(command, data, reinterpret_cast<intptr_t>(&sh.league[side]));
            return;
        }
        case SETUP_VISITOR_TEAM:
        case SETUP_HOME_TEAM: {
            const int side = commandside(command);
            PWR_NListButton* list = sides[side].teamList;
            int p = position(list);
            if (side == kGameSetupHome) sh.team[kGameSetupVisitors] = selected(sides[kGameSetupVisitors].teamList);
            TeamChosen(side, p, forwarded);
            if (!forwarded) Forward(command, data, reinterpret_cast<intptr_t>(&sh.team[side]));
            return;
        }
        case SETUP_VISITOR_MANAGER:
        case SETUP_HOME_MANAGER: {
            const int side = commandside(command);
            sh.manager[side] = position(sides[side].managerList);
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
                // The value sent counts from 1 and the list from 0: July is position 6, is stored
                // and sent as 7, and selects position 6 in the other copy.
                selectlistitem(list, value - 1);
            } else {
                value = selected(list) + 1;
            }
            (isMonth ? sh.month : sh.day) = value;
            int& field = isMonth ? month : day;
            // The chain runs only for a real change, so picking the same date again leaves the
            // players and lineups alone.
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
                leagueinfo.b[leaguei::at::resultFiles] = extra ? *reinterpret_cast<const uint8_t*>(extra) : 0;
                setchecked(resultFilesBox, leagueinfo.b[leaguei::at::resultFiles]);
            } else {
                leagueinfo.b[leaguei::at::resultFiles] = resultFilesBox->IsSelected() ? 1 : 0;
                Forward(command, data, reinterpret_cast<intptr_t>(&leagueinfo.b[leaguei::at::resultFiles]));
            }
            return;
        case SETUP_VISITOR_STARTER:
        case SETUP_HOME_STARTER:
        case SETUP_VISITOR_LINEUP:
        case SETUP_HOME_LINEUP:
            OpenChild(command, commandside(command), forwarded, extra);
            return;
        case SETUP_VISITOR_COMPMGR:
        case SETUP_HOME_COMPMGR:
            // The computer manager editor of the side's club, through the
            // opener the season family registers; not forwarded. The editor
            // reads the schedule into the host's day record: the current
            // day is read again.
            if (WindowOpener open = windowopener(CMD_UPDATE_MANAGER)) {
                WindowRequest request;
                request.mode = commandside(command);
                open(document, request);
                if (currentscheduleio(0)) figurescheduleday(currentday);
            }
            return;
        case SETUP_VISITOR_ELIGIBLES:
        case SETUP_HOME_ELIGIBLES: {
            // The eligible players window of the side, through the opener
            // the season family registers (the Minor League item's); the
            // other copy opens its own, linked with this one.
            WindowOpener open = windowopener(CMD_MINOR_LEAGUE);
            if (!open) return;
            // Commands are refused until the window has been opened in both copies.
            Busy busy;
            BApp* app = document ? document->application : nullptr;
            if (app) app->BlockInput(1);
            WindowRequest request;
            request.mode = commandside(command);
            request.caller = this;
            request.partner = forwarded ? reinterpret_cast<void*>(extra) : nullptr;
            const long mine = open(document, request);
            // The value open returned goes along as extra, and the other copy hands it to its own
            // opener as the partner. If nothing was opened the other copy is not asked.
            if (mine && !forwarded) Forward(command, nullptr, intptr_t(mine));
            if (app) app->UnblockInput(1);
            return;
        }
        case SETUP_VISITOR_ELIGIBLES_SET:
        case SETUP_HOME_ELIGIBLES_SET: {
            const int side = commandside(command);
            // Records that the eligibles were picked by hand. ChainLineups then no longer rests
            // players for a computer manager, which could undo the user's choice. The mark lasts
            // until ChainDate next gets through the date step.
            sides[side].eligiblesSet = 1;
            sh.stage[side] = 2;
            UpdateSetup(kSides[side].eligibles);
            if (!forwarded) Forward(command, data, 0);
            return;
        }
        case SETUP_VISITOR_STARTER_CHOSEN:
        case SETUP_HOME_STARTER_CHOSEN: {
            const int side = commandside(command);
            // Stage 1 is below the level at which ChainEligibility picks a starter, so the user's
            // choice stands and only the lineup is looked at again.
            sh.stage[side] = 1;
            UpdateSetup(kSides[side].starter);
            return;
        }
        case SETUP_VISITOR_LINEUP_DONE:
        // The finished lineup is only shown. The stage is left alone, so nothing is rebuilt over
        // the user's work.
        case SETUP_HOME_LINEUP_DONE: UpdateSetup(kSides[commandside(command)].lineup); return;
        case SETUP_HAND_OVER: {
            UGameDocumentPeer* peer = document ? document->peerDocument : nullptr;
            UGameSetupPeer* other = peer ? peer->GameSetup() : nullptr;
            if (!other) return;
            // The other window is looked up before this, or the user could give up control with
            // nobody there to take it. Suspending first means the two users do not hold control at
            // the same time.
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

// Makes the home side's league the current one. Returns 1 also when there is nothing to load, and
// 0 only after closing the window, so a caller that gets 0 must leave without using it again.
int UGameSetupWindow::LoadHomeLeague() {
    if (!sides[kGameSetupHome].teams || selected(sides[kGameSetupHome].leagueList) < 0) return 1;
    sides[kGameSetupHome].teams->GetLeagueName(currentleague);
    readleague(1);
    // A league game needs a league that has been started. If startleague does not succeed, the
    // set-up cannot go on and the window closes.
    if (option.byte(opt::at::leagueGame) != 0 && !leagueinfo.started() && !startleague()) {
        Close();
        return 0;
    }
    return 1;
}

// Loads the chosen club for one side and restarts the chain at the teams step. The same club again
// changes nothing. The side's club number is set only after the reads have succeeded, so a failed
// read leaves -1 and not a club without its data.
void UGameSetupWindow::TeamChosen(int side, int position, bool) {
    Shared& sh = shared();
    sh.team[side] = position;
    UTeamList* teams = sides[side].teams.get();
    PWR_NListButton* list = sides[side].teamList;
    int& field = sides[side].team;
    int number = teams ? teams->ConvertIndex(position) : -1;
    if (number == field && number != -1) return;
    if (!teams || position < 0) return;
    teams->GetLeagueName(currentleague);
    if (!readleague(1) || !teams->GetTeam(position, side)) {
        // The side keeps no team (its data would be the previous team's);
        // the host has told the user what it could not read.
        list->DeselectAll();
        field = -1;
        UpdateSetup(kSides[side].team);
        ChainNotReady();
        return;
    }
    // Copied after readleague and GetTeam, which bring in the league record and the club number
    // this line uses.
    battlers[side] = *leagueinfo.team(currentteam[side]);
    loadrotation(side, currentday, currentgame);
    // Zeroed first so that a shorter name than the last one leaves none of the old letters behind.
    // The copy is cut to the size of the field.
    std::memset(presetleague[side], 0, sizeof presetleague[side]);
    std::memcpy(presetleague[side], currentleague, std::min(sizeof presetleague[side], std::strlen(currentleague)));
    field = currentteam[side];
    if (side == kGameSetupHome) {
        // Forces ChainDate to work the weather out again for the new park. Clubs count from 0 and
        // parks from 1, so club 4 looks for park 5, and park 0 is the shared one.
        weather.b[weatherrec::at::computed] = 0;
        // The game is played in the home club's park: its weather, the
        // ballpark entry and the game screen's picture are that park's (a
        // club without a park of its own plays in park 000).
        if (!findballpark(currentteam[kGameSetupHome] + 1) && !findballpark(0)) ballpark.clear();
    }
    UpdateSetup(kSides[side].team);
}

void UGameSetupWindow::DaysOff(bool forwarded) {
    // Only the host copy does this work; the remote copy returns here.
    if (!host_copy()) return;
    if (!finalwarning("reset injury and rest status by giving both teams 15 days rest")) return;
    for (int team = 0; team < 2; ++team) {
        // A club whose statistics cannot be read, or for which autodayoff reports failure, keeps
        // its marks, and the other club is still handled.
        if (!readplayerstats(team) || !autodayoff(team, 16)) continue;
        for (char& c : batstatus[team])
            if (c == 'J') c = 'E';
        for (char& c : pitchstatus[team])
            if (c == 'J') c = 'E';
    }
    // Runs after the marks were changed, since it chooses again who has to sit out.
    computerpickineligibles(month_class() + 4, 1, 1);
    if (!forwarded) Forward(SETUP_DAYS_OFF, nullptr, 0);
}

void UGameSetupWindow::OpenChild(long command, int side, bool forwarded, intptr_t peerWindow) {
    // Opens a lineup or starter dialog in this copy and has the other copy open its twin. The twin
    // is made inside the Forward call and links the two, so both know their partner before either
    // user can act.
    Busy busy;
    BApp* app = document ? document->application : nullptr;
    if (app) app->BlockInput(1);
    const bool lineup = command == SETUP_HOME_LINEUP || command == SETUP_VISITOR_LINEUP;
    PWR_CWindow* dialog = nullptr;
    // The dialog as the other copy's dialog will reach it.
    intptr_t mine = 0;
    if (lineup) {
        auto* window = new ULineupWindow(document, side, 1, nullptr, -1);
        // Kept disabled until the end of OpenChild, when the partner is linked and the waiting
        // events have been handled.
        window->Disable();
        window->Run(1);
        dialog = window;
        // The pointer is turned into the peer type before it becomes an integer. The other copy
        // casts the number back to that same type, and the address of the base part can differ
        // from the window's own.
        mine = reinterpret_cast<intptr_t>(static_cast<ULineupPeer*>(window));
    } else {
        auto* window = new UStartingPitcherDialog(document, side);
        window->Disable();
        window->Run();
        dialog = window;
        mine = reinterpret_cast<intptr_t>(static_cast<UStartingPitcherPeer*>(window));
    }
    if (!forwarded) {
        Forward(command, nullptr, mine);
    } else if (peerWindow && lineup) {
        // The other copy's window, which that copy made for this command.
        auto* partner = reinterpret_cast<ULineupPeer*>(peerWindow);
        // The link is made in both directions by the copy that was asked to open its dialog, as
        // only that copy has both pointers.
        static_cast<ULineupWindow*>(dialog)->SetPartner(partner);
        partner->SetPartner(static_cast<ULineupWindow*>(dialog));
    } else if (peerWindow) {
        auto* partner = reinterpret_cast<UStartingPitcherPeer*>(peerWindow);
        static_cast<UStartingPitcherDialog*>(dialog)->SetPartner(partner);
        partner->SetPartner(static_cast<UStartingPitcherDialog*>(dialog));
        xvt_win_set_event_mask(dialog->GetXVTWindow(), EVENT_MASK(0xff83f));
    }
    bringtofront(dialog);
    // Waiting events are handled while input is still blocked and the dialog disabled, so they
    // cannot act on a dialog that is only half ready.
    xvt_app_process_pending_events();
    if (app) app->UnblockInput(1);
    dialog->Enable();
    // The watching copy's lineup, made from inside the other copy's command:
    // drawn now, for its first update would wait behind that command.
    if (forwarded && lineup) xvt_dwin_update(dialog->GetXVTWindow());
}

void UGameSetupWindow::PlayBall(bool forwarded) {
    // The flag is set by hand, not with Busy, because give_up and the normal end clear it at
    // different points. sh refers to a static object, so it stays valid after the window has
    // closed.
    Shared& sh = shared();
    sh.busy = 1;
    Disable();
    auto give_up = [&] {
        Enable();
        sh.busy = 0;
    };
    // A game from the schedule already has its day. For a league game set up by hand the day is
    // searched for here.
    if (!fromSchedule && league_game()) {
        const int16_t previous = currentday;
        bool found = false;
        // The host's currentday is itself the counter, because figurescheduleday sets mm and dd
        // for a day. For month 7 and day 4 the loop stops at the first day that yields 7 and 4 and
        // leaves currentday there.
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
        if (leagueinfo.b[leaguei::at::type] == 'P') {
            static const char* const rounds[] = {"Playoff Round 1", "Playoff Round 2",   "NL Div Series",
                                                 "AL Div Series",   "NL Champion Series", "AL Champion Series",
                                                 "World Series",    nullptr};
            int answer = askuser("Playoff", nullptr, "Choose one", const_cast<const char**>(rounds), 1, 0, 1);
            if (answer < 0) {
                give_up();
                return;
            }
            // Rounds are stored from 1, so answer 0 becomes 1. The value 0 is the one Run writes
            // for a game outside the playoffs.
            option.b[opt::at::playoffRound] = uint8_t(answer + 1);
        }
    }
    bool changed = false;
    // Compared before the two manager bytes are overwritten below, since afterwards no difference
    // could be found. With two different leagues, changes to these settings do not by themselves
    // cause the league to be written.
    if (sh.league[kGameSetupVisitors] == sh.league[kGameSetupHome]) {
        uint8_t& dh = leagueinfo.b[leaguei::at::designatedHitter + currentteam[0]];
        if (dh != option.byte(opt::at::dhRule)) dh = option.byte(opt::at::dhRule), changed = true;
        if (leagueinfo.b[leaguei::at::visitorHuman] != uint8_t(sh.manager[kGameSetupVisitors])) changed = true;
        if (leagueinfo.b[leaguei::at::homeHuman] != uint8_t(sh.manager[kGameSetupHome])) changed = true;
    }
    leagueinfo.b[leaguei::at::visitorHuman] = uint8_t(sh.manager[kGameSetupVisitors]);
    leagueinfo.b[leaguei::at::homeHuman] = uint8_t(sh.manager[kGameSetupHome]);
    if (changed || leagueinfo.b[leaguei::at::resultFiles] != option.byte(opt::at::resultFiles)) writeleague(1);
    // Keeps the players' status as it was before the game, ahead of newgame. In the batters' copy
    // a '*' is turned into 'E'; the pitchers' marks are copied as they are.
    for (int t = 0; t < 2; ++t) {
        std::memcpy(startbatstatus[t], batstatus[t], sizeof batstatus[t]);
        for (char& c : startbatstatus[t])
            if (c == '*') c = 'E';
        std::memcpy(startpitchstatus[t], pitchstatus[t], sizeof pitchstatus[t]);
    }
    inithighlight();
    newgame();
    // The document and application are copied to locals because the window is closed next and its
    // members must not be used after that.
    UGameDocument* doc = document;
    BApp* app = doc ? doc->application : nullptr;
    Close();
    if (app) app->BlockInput(1);
    if (doc) doc->DoCommand(10, nullptr);
    PWR_CWindow* screen = doc ? reinterpret_cast<PWR_CWindow*>(doc->managerScreen) : nullptr;
    if (screen) screen->Disable();
    UGameSetupPeer* other = doc && doc->peerDocument ? doc->peerDocument->GameSetup() : nullptr;
    if (!forwarded && other) {
        // This copy's window is gone: the record names no source.
        UCommandRecord record(nullptr, other->PeerWindow(), 0, SETUP_PLAY_BALL, nullptr);
        // The other copy runs its own PlayBall inside this call. This copy's screen is disabled
        // meanwhile, so its user cannot act before both games have begun.
        other->DoCommand(UCMD_FORWARDED, &record);
    }
    // The pointer is checked again, since the screen may have gone away while the other copy was
    // at work.
    if (screen && doc->managerScreen) screen->Enable();
    if (app) app->UnblockInput(1);
    xvt_app_process_pending_events();
    // Cleared last, so set-up commands still waiting among the events just handled are dropped.
    sh.busy = 0;
}

// -------------------------------------------------------------- refresh

std::string UGameSetupWindow::LineupText(int side, int first, int last) {
    // Makes one line per batting place from first to last, counting from 1. findslot leaves the
    // player it found in rosterrec, from which the initial and up to 15 letters of the name are
    // taken. Place 3 held by J Smith gives "3-J.Smith", and a place without a player gives just
    // "3-".
    std::string out;
    for (int n = first; n <= last; ++n) {
        char kind = 0;
        char line[64];
        if (findslot(side, gamelineup[side][n - 1], &kind) >= 0) {
            char name[16] = {};
            std::memcpy(name, rosterrec.b + newplayer::at::lastName, 15);
            std::snprintf(line, sizeof line, "%d-%c.%.15s\n", n, char(rosterrec.b[newplayer::at::firstName]), name);
        } else {
            std::snprintf(line, sizeof line, "%d-\n", n);
        }
        out += line;
    }
    return out;
}

void UGameSetupWindow::ShowEligibles() {
    char text[64];
    // Both copies show the counts of both sides, not only those of the user's own.
    std::snprintf(text, sizeof text, "Batters %d  Pitchers %d", eligbat(kGameSetupVisitors, 1), eligpitch(kGameSetupVisitors, 1));
    sides[kGameSetupVisitors].eligiblesLabel->SetText(text);
    std::snprintf(text, sizeof text, "Batters %d  Pitchers %d", eligbat(kGameSetupHome, 1), eligpitch(kGameSetupHome, 1));
    sides[kGameSetupHome].eligiblesLabel->SetText(text);
}

void UGameSetupWindow::ChainNotReady() {
    // Turns off all that follows the eligibles step: the user's own starter, lineup and boxes, and
    // Play Ball. A text is replaced only if its control was on, so calling it again does no harm.
    const int own = own_side();
    PWR_NButton* starter = sides[own].starterButton;
    PWR_NButton* lineup = sides[own].lineupButton;
    PWR_NScrollText** boxes = sides[own].lineupBoxes;
    if (IsControlEnabled(starter)) {
        sides[own].starterLabel->SetText("No Starter");
        DisableControl(starter);
    }
    if (IsControlEnabled(lineup)) {
        DisableControl(boxes[0]);
        DisableControl(boxes[1]);
        boxes[0]->SetText(kEmptyLineup[0]);
        boxes[1]->SetText(kEmptyLineup[1]);
        DisableControl(lineup);
        DisableControl(sides[own].compMgrButton);
    }
    if (host_copy()) {
        DisableControl(sides[kGameSetupHome].compMgrButton);
        DisableControl(daysOffButton);
    }
    DisableControl(playButton);
}

// Brings the user's own side back to the point where a league may be chosen but no club is. The
// team list opens only once a league is selected, and the date lists of the host go off until
// ChainTeams turns them on again.
void UGameSetupWindow::ChainLeagues() {
    const int own = own_side();
    PWR_NListButton* leagues = sides[own].leagueList;
    PWR_NListButton* teams = sides[own].teamList;
    if (selected(leagues) < 0) {
        teams->IListButton(PWR_CStringCollection(), -1);
        DisableControl(teams);
    } else {
        EnableControl(teams);
    }
    DisableControl(sides[own].eligiblesButton);
    sides[own].eligiblesLabel->SetText("Batters 0  Pitchers 0");
    if (host_copy() && IsControlEnabled(monthList)) {
        DisableControl(monthList);
        DisableControl(dayList);
        DisableControl(dayNightList);
        infoLabel->SetText("");
        weather.b[weatherrec::at::computed] = 0;
    }
    ChainNotReady();
}

void UGameSetupWindow::ChainTeams() {
    Shared& sh = shared();
    // New clubs make the earlier eligibles, starters and lineups worthless, so both sides start
    // over even if only one changed.
    sh.stage[0] = sh.stage[1] = 3;
    if (!Teams()) return;
    // When weather plays no part, the park's own four bytes are used as they stand. They are
    // copied in one go, so they must lie side by side and in the same order in both records.
    if (!(option.word(opt::at::ballparkEffects) > 1 && ballpark.b[bpark::at::weatherApplies] != 0)) {
        weather.b[weatherrec::at::computed] = 0;
        std::memcpy(weather.b + weatherrec::at::parkBytes, ballpark.b + bpark::at::leftSingles, 4);
        weather.b[weatherrec::at::text] = 0;
        if (!infoLabel->GetText().isNull()) infoLabel->SetText("");
    }
    if (host_copy()) {
        EnableControl(monthList);
        EnableControl(dayList);
        EnableControl(dayNightList);
    }
    // Outside a league game the statistics of an earlier one must not linger, so they are zeroed.
    // This comes before ChainDate, which goes on to pick players.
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
    // An empty label means no weather has been shown for this set-up, so the stored weather cannot
    // be relied on.
    if (infoLabel->GetText().isNull() || infoLabel->GetText() == " ") weather.b[weatherrec::at::computed] = 0;
    // Skips the work when weather and date still agree. Outside April to September the month test
    // fails each time: October has class 5, and 5 + 4 is 9, not 10, so the block is then run on
    // every pass.
    if (weather.b[weatherrec::at::computed] == 0 || month_class() + 4 != month ||
        weather.b[weatherrec::at::night] != dayNight) {
        mm = int16_t(month);
        // Months up to April give 0, May to August give 1 to 4, and September or later gives 5.
        weather.b[weatherrec::at::monthClass] = uint8_t(month < 5 ? 0 : month <= 8 ? month - 4 : 5);
        weather.b[weatherrec::at::night] = uint8_t(dayNight);
        if (option.word(opt::at::ballparkEffects) > 1 && ballpark.b[bpark::at::weatherApplies] != 0) {
            computeweather();
            infoLabel->SetText(tempmsg);
            UGameDocumentPeer* peer = document ? document->peerDocument : nullptr;
            // Only the host function's finished text is sent, as a direct command and not a
            // forwarded one. The other copy therefore shows the same words without working the
            // weather out itself here.
            if (UGameSetupPeer* other = peer ? peer->GameSetup() : nullptr) {
                SetupTextPair pair{other->InfoLabel(), tempmsg};
                other->DoCommand(SETUP_SET_TEXT, &pair);
            }
        }
        // Players are picked afresh only if a side is still at stage 3, so a mere change of date
        // keeps eligibles that were settled before. The lineups are cleared first, then the
        // injured, rested and minor players are marked, and the picks build on those marks.
        if (sh.stage[kGameSetupVisitors] == 3 || sh.stage[kGameSetupHome] == 3) {
            const int vs = sh.stage[kGameSetupVisitors], hs = sh.stage[kGameSetupHome];
            clearlineups(vs, hs);
            markinjuriesandrest(vs, hs);
            markminorsineligible(month_class() + 4, vs, hs);
            computerpickeligibles(vs, hs);
            computerpickineligibles(month_class() + 4, vs, hs);
        }
    }
    EnableControl(sides[own_side()].eligiblesButton);
    // The hand-set marks are dropped for both sides, so ChainLineups may again rest players for a
    // computer manager.
    sides[kGameSetupHome].eligiblesSet = sides[kGameSetupVisitors].eligiblesSet = 0;
    if (ChainEligibility()) ChainStarters(false);
}

// Checks both sides against the limits and, where needed, has a starter picked. Each side needs 8
// to 25 batters and 1 to 15 pitchers. False means the later controls have been turned off and the
// caller must not go on to the starters.
bool UGameSetupWindow::ChainEligibility() {
    Shared& sh = shared();
    ShowEligibles();
    for (int side : {kGameSetupVisitors, kGameSetupHome}) {
        const int b = eligbat(side, 1), p = eligpitch(side, 1);
        char who[32];
        std::snprintf(who, sizeof who, "%s team", kSides[side].teamWord);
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
        } else if (option.byte(opt::at::leagueGame) == 1 && option.byte(opt::at::rosterMode) == league::kFortyTwentyFive &&
                   month_class() + 4 < 9 && b + p > 25) {
            rule = "%s cannot have more than 25 players eligible when using 40/25 mode before September.";
        } else if (fringecheck(side, 0) == 0) {
            ChainNotReady();
            return false;
        }
        if (rule) {
            // The same call serves rules with and without a number, since a format ignores
            // arguments it does not use.
            std::snprintf(msg, sizeof msg, rule, who, limit);
            errormessage(msg);
            ChainNotReady();
            return false;
        }
    }
    // A side whose eligibles were set by hand and whose starter is still among its pitchers,
    // marked 'G', keeps him. The -1 takes the side out of the picking below and is turned back
    // into 2 afterwards.
    for (int side : {kGameSetupVisitors, kGameSetupHome})
        if (sh.stage[side] == 2 && std::find(pitchstatus[side], pitchstatus[side] + kPitchers, 'G') !=
                                       pitchstatus[side] + kPitchers)
            sh.stage[side] = -1;
    if (sh.stage[kGameSetupVisitors] > 1 || sh.stage[kGameSetupHome] > 1) {
        clearcounters(sh.stage[kGameSetupVisitors], sh.stage[kGameSetupHome]);
        stretchdrive = isstretchdrive();
        for (int side : {kGameSetupVisitors, kGameSetupHome}) {
            if (sh.stage[side] < 2) continue;
            const uint8_t mode = option.byte(kSides[side].lineupMode);
            // In mode 4 autolineups supplies the lineup along with the starter, which is why
            // ChainLineups leaves such a side alone.
            if (mode == 4) {
                resetgamestatus(side);
                if (!autolineups(side)) currentpitcher[side] = 0;
            } else {
                int r = computerselectstarter(side);
                // An answer outside the pitcher table means nobody could be chosen. The 0 in
                // currentpitcher stands for no starter, and ChainStarters then shows it so.
                if (r < 0 || r >= kPitchers) {
                    currentpitcher[side] = 0;
                } else {
                    currentpitcher[side] = newpitcher[side][r].code();
                    pitchstatus[side][r] = 'G';
                }
            }
        }
    }
    for (int side : {kGameSetupVisitors, kGameSetupHome})
        if (sh.stage[side] == -1) sh.stage[side] = 2;
    return true;
}

void UGameSetupWindow::ChainStarters(bool homeOnly) {
    for (int side : {kGameSetupVisitors, kGameSetupHome}) {
        if (homeOnly && side != kGameSetupHome) continue;
        if (own_side() == side) EnableControl(sides[side].starterButton);
        // Old marks are removed before the new one is set, so at most one pitcher of the side is
        // left marked as the starter.
        for (char& c : pitchstatus[side])
            if (c == 'G') c = 'E';
        PWR_CText* label = sides[side].starterLabel;
        char kind = 0;
        // A starter found among the batters has kind 'B'. He is shown in the label but gets no
        // mark in the pitchers' table, as his index belongs to the other one.
        int index = currentpitcher[side] ? findslot(side, currentpitcher[side], &kind) : -1;
        if (index < 0) {
            label->SetText("No Starter");
            continue;
        }
        if (kind == 'P' && index < kPitchers) pitchstatus[side][index] = 'G';
        char name[16] = {}, text[40];
        std::memcpy(name, rosterrec.b + newplayer::at::lastName, 15);
        std::snprintf(text, sizeof text, "%c. %s", char(rosterrec.b[newplayer::at::firstName]), name);
        label->SetText(text);
    }
    ChainLineups();
}

// Decides in three passes which lineups can stay. The first accepts an existing lineup that still
// holds, the second gives it up if the opposing starter has changed in a way that matters, and the
// third builds what is left. Afterwards both sides are at stage 0.
void UGameSetupWindow::ChainLineups() {
    Shared& sh = shared();
    if (!Teams()) return;
    if (option.word(opt::at::ballparkEffects) > 1 && ballpark.b[bpark::at::weatherApplies] != 0 && !DateSet()) return;
    for (int side : {kGameSetupVisitors, kGameSetupHome}) {
        if (sh.stage[side] != 1 && sh.stage[side] != 2) continue;
        bool valid = true;
        for (int slot = 0; slot < 9 && valid; ++slot) {
            char kind = 0;
            int index = findslot(side, gamelineup[side][slot], &kind);
            // The pitcher's place takes on the current starter, so changing the starter alone does
            // not spoil a lineup. The other places need a batter who is still marked 'G', and one
            // failure ends the check.
            if (currentpositions[side][slot] == 1 && kind == 'P') {
                gamelineup[side][slot] = uint8_t(currentpitcher[side]);
            } else if (!(kind == 'B' && index >= 0 && index < kBatters && batstatus[side][index] == 'G')) {
                valid = false;
            }
        }
        if (valid) sh.stage[side] = 0;
    }
    for (int side : {kGameSetupVisitors, kGameSetupHome}) {
        const int opponent = 1 - side;
        // Only an accepted lineup whose opposing starter differs from the one it was built for
        // needs a closer look.
        if (sh.stage[side] != 0 || sh.lastOpposingStarter[side] == currentpitcher[opponent]) continue;
        char k1 = 0, k2 = 0;
        int mine = sh.lastOpposingStarter[side] >= 0 ? findslot(opponent, sh.lastOpposingStarter[side], &k1) : -1;
        // Copied at once because the next findslot call overwrites rosterrec.
        newplayer before = rosterrec;
        int theirs = findslot(opponent, currentpitcher[opponent], &k2);
        newplayer now = rosterrec;
        // The lineup is built again if either pitcher cannot be found as a pitcher, or if their
        // 0x80 bits differ. In modes 5 and 6 a different pitcher_category is enough as well.
        if (mine < 0 || k1 != 'P' || theirs < 0 || k2 != 'P' || (before.b[newplayer::at::throwsHold] & 0x80) != (now.b[newplayer::at::throwsHold] & 0x80)) {
            sh.stage[side] = 1;
        } else {
            const uint8_t mode = option.byte(kSides[side].lineupMode);
            if ((mode == 5 || mode == 6) && pitcher_category(before) != pitcher_category(now)) sh.stage[side] = 1;
        }
    }
    for (int side : {kGameSetupVisitors, kGameSetupHome}) {
        const int opponent = 1 - side;
        const uint8_t mode = option.byte(kSides[side].lineupMode);
        if (mode == 4 || sh.stage[side] == 0) continue;
        resetgamestatus(side);
        // resetgamestatus is followed by marking the starter again, in the batters' or the
        // pitchers' table according to where he was found, so that he counts as in the game while
        // the lineup is filled.
        if (currentpitcher[side]) {
            char kind = 0;
            int index = findslot(side, currentpitcher[side], &kind);
            if (kind == 'B' && index >= 0 && index < kBatters) batstatus[side][index] = 'G';
            if (kind == 'P' && index >= 0 && index < kPitchers) pitchstatus[side][index] = 'G';
        }
        int hand = getpitcherside(opponent);
        char kind = 0;
        // If the opposing starter cannot be found the balance is 0, so a player left in rosterrec
        // by an earlier search is not used.
        int balance = findslot(opponent, currentpitcher[opponent], &kind) >= 0 ? int8_t(rosterrec.b[newplayer::at::pitcherBalance]) : 0;
        usepresetlineup(side, hand, balance);
        checkthatpositionsexist(side, -1);
        const short eligiblesSet = sides[side].eligiblesSet;
        // Resting applies to a fresh set-up, or to a computer manager whose eligibles were not set
        // by hand. It comes after the preset lineup is in place and before the replacements, which
        // fill the places it may have opened.
        if (sh.stage[side] == 3 || (eligiblesSet == 0 && sh.manager[side] == 0)) restlineupplayers(side, hand);
        replacelineupplayers(side, hand);
        // Remembered for the comparison above. A lineup that was kept retains the old value, so
        // later starters are still compared with the one it was really built for.
        sh.lastOpposingStarter[side] = currentpitcher[opponent];
    }
    sh.stage[0] = sh.stage[1] = 0;
    // Counted again because the building above has changed players' marks since the last count.
    ShowEligibles();
    ChainShowLineups();
}

void UGameSetupWindow::ChainShowLineups() {
    // Controls are turned on for the user's own side only, but the lineups of both sides are
    // written. Play Ball and Days Off belong to the host copy.
    const int own = own_side();
    PWR_NScrollText** boxes = sides[own].lineupBoxes;
    EnableControl(sides[own].lineupButton);
    // In a league game each user may tune the computer manager of the club
    // he sets up, in the editor on his own screen.
    if (league_game()) EnableControl(sides[own].compMgrButton);
    EnableControl(boxes[0]);
    EnableControl(boxes[1]);
    sides[kGameSetupVisitors].lineupBoxes[0]->SetText(LineupText(kGameSetupVisitors, 1, 5).c_str());
    sides[kGameSetupVisitors].lineupBoxes[1]->SetText(LineupText(kGameSetupVisitors, 6, 9).c_str());
    sides[kGameSetupHome].lineupBoxes[0]->SetText(LineupText(kGameSetupHome, 1, 5).c_str());
    sides[kGameSetupHome].lineupBoxes[1]->SetText(LineupText(kGameSetupHome, 6, 9).c_str());
    if (host_copy()) {
        EnableControl(playButton);
        if (league_game()) EnableControl(daysOffButton);
    }
}

PWR_CView* UGameSetupWindow::InfoLabel() { return infoLabel; }

// Turns a command code into the step of the chain where the work must resume. Codes it does not
// know do nothing. Some cases send DoCommand for the other side, so a whole handler with its own
// chain may run inside this call.
void UGameSetupWindow::UpdateSetup(long code) {
    Shared& sh = shared();
    switch (code) {
        case SETUP_OPENED:
            sh.stage[0] = sh.stage[1] = 3;
            sh.lastOpposingStarter[0] = sh.lastOpposingStarter[1] = -1;
            if (league_game()) DisableControl(sides[kGameSetupVisitors].leagueList);
            ChainLeagues();
            return;
        case SETUP_LEAGUE_GAME:
            sh.stage[0] = sh.stage[1] = 3;
            // Leaving league play runs no chain. The visitors' league becomes free again for the
            // remote user, and the controls that need a league go off.
            if (!league_game()) {
                if (!host_copy()) EnableControl(sides[kGameSetupVisitors].leagueList);
                DisableControl(resultFilesBox);
                DisableControl(daysOffButton);
                DisableControl(sides[kGameSetupVisitors].compMgrButton);
                DisableControl(sides[kGameSetupHome].compMgrButton);
                return;
            }
            DisableControl(sides[kGameSetupVisitors].leagueList);
            // Both clubs of a league game come from one league. The home side's choice wins if the
            // two differ, and the visitors' is copied only when home has none.
            if (selected(sides[kGameSetupHome].leagueList) >= 0 &&
                selected(sides[kGameSetupHome].leagueList) != selected(sides[kGameSetupVisitors].leagueList)) {
                selectlistitem(sides[kGameSetupVisitors].leagueList, selected(sides[kGameSetupHome].leagueList));
                DoCommand(SETUP_VISITOR_LEAGUE);
            } else if (selected(sides[kGameSetupHome].leagueList) < 0 && selected(sides[kGameSetupVisitors].leagueList) >= 0) {
                selectlistitem(sides[kGameSetupHome].leagueList, selected(sides[kGameSetupVisitors].leagueList));
                DoCommand(SETUP_HOME_LEAGUE);
            }
            if (host_copy()) {
                EnableControl(resultFilesBox);
                // Days Off follows Play Ball, which is on only when both sides have been brought
                // to a lineup.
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
            // In a league game the visitors follow the home league. Their command runs to its end
            // before the home side's own controls are brought up to date.
            if (league_game()) {
                selectlistitem(sides[kGameSetupVisitors].leagueList, selected(sides[kGameSetupHome].leagueList));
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
            // A manager change returns to the date step too. With both sides at stage 0 no new
            // starter is picked on the way, and a lineup stays unless the opposing starter has
            // changed.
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
