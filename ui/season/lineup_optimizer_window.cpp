/*
 * Plays computer-managed games between one club and the other clubs in the league, and lists the
 * club's running averages of runs scored and allowed. Run starts a timer and enters the modal
 * loop; the first tick calls RunOptimizer, which picks pairings, PlayRotation prepares both clubs,
 * and PlaySlot plays one game for a rotation slot. The games run inside the timer handler, so Stop
 * just raises a flag that is tested between pairings, and events are pumped there to let it
 * arrive. Teams, options and pitchers travel in the host's globals, where index 0 is the home side
 * and 1 the visitors.
 */
#include "ui/season/lineup_optimizer_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/compmgr_records.h"
#include "host/day_business.h"
#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/environment.h"
#include "platform/pwr/font.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/report_box.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/text.h"
#include "ui/season/autoplay_steps.h"
#include "ui/season/autoplay_window.h"

namespace {

// The delay lets RunModal get going before the games take over the thread; started from Run
// itself, they would finish before the modal loop began.
constexpr long kLineupOptimizerTickMs = 100;
constexpr long kLineupOptimizerDone = 1, kLineupOptimizerStop = 2, kLineupOptimizerNoCommand = UCMD_NULL;
constexpr int kRotationSlots = 5;
constexpr long kLineupOptimizerSyncWithDisplay = 28017;
// The longest result line: its width sizes the list.
constexpr const char* kWidestLine = "Games= 2500  Off= 99.99  Def= 99.99  Diff= -99.99";
// Two option bytes the optimizer's games switch off, which nothing else of
// the season side reads.
constexpr size_t kSwitchedOff7 = 7, kSwitchedOff211 = 211;
// The starter of rotation slot k of a side's club (the optimizer's
// games start each slot's man in turn): his key, 0 when the slot is empty
// (said but for the fifth) or its man cannot start (said).
struct RotationSlot {
    int k;
    // Called back by setupcomputersides with the RotationSlot as context. Slots count from 1 here
    // but from 0 in starterkey, so k = 1 asks for index 0. A return of 0 means this side has no
    // starter.
    static int starter(int side, void* context) {
        const int k = static_cast<RotationSlot*>(context)->k;
        const int key = compmgr::starterkey(teamctrl[side], k - 1);
        char text[128];
        if (key == 0) {
            // An empty fifth slot is a four-man rotation.
            if (k == kRotationSlots) return 0;
            std::snprintf(text, sizeof text, "Bad pitching rotation for %s - slot %d is bad",
                          clubname(currentteam[side]).c_str(), k);
            errormessage(text);
            return 0;
        }
        char kind = 0;
        const int slot = findslot(side, key, &kind);
        // The man must be found on this side, be a pitcher and have status 'E'; the slot test
        // comes first because a negative slot cannot index pitchstatus.
        if (slot < 0 || kind != 'P' || pitchstatus[side][slot] != 'E') {
            std::snprintf(text, sizeof text, "Pitcher in pitching rotation for %s - slot %d is not available",
                          clubname(currentteam[side]).c_str(), k);
            errormessage(text);
            return 0;
        }
        // Success also records the choice: the key becomes the side's current pitcher and his
        // status turns from 'E' to 'G', so a later check for 'E' would turn him down until the
        // status is set again.
        currentpitcher[side] = int16_t(key);
        pitchstatus[side][slot] = 'G';
        return key;
    }
};

}  // namespace

PWR_DEFINE_TYPE(ULineupOptimizerWindow, &UTabModalWindow::TypeInfo())

ULineupOptimizerWindow::ULineupOptimizerWindow(PWR_CDocument* document)
    : UTabModalWindow(dialogowner(document), centeredrect(2048, 2048), "Compare Matchups", UMODAL_ATTRIBUTES, 1) {
    auto* label = new UText(this, placepoint(nullptr, nullptr, 0x00), "Lineup Optimizer Results");
    fitlabelheight(label);
    itsResults = new UReportBox(this, makerect(placepoint(nullptr, label, 0x50), 168 * hdialogunit + 4,
                                               152 * vdialogunit + 4));
    itsResults->IReportBox(nullptr, 0, 1, 1, kLineupOptimizerNoCommand, kLineupOptimizerNoCommand, 1, 0, 0);
    itsResults->SetFitToRows(1);
    // At least as wide as the longest line the run writes in the list's
    // font (the dialog units alone cut its difference off).
    const PWR_CFont& font = itsResults->GetEnvironment().GetFont();
    // The extra 24 leaves room beside the text. The list is only ever widened here, never
    // narrowed.
    const float wide = float(font.GetTextWidth(GetXVTWindow(), kWidestLine)) + 24;
    const PWR_CRect frame = itsResults->GetFrame();
    if (frame.Right() - frame.Left() < wide)
        itsResults->Size(PWR_CRect(frame.Left(), frame.Top(), frame.Left() + wide, frame.Bottom()));
    // The games' report text lands in a hidden list for the window's life.
    itsHiddenReports = makehiddenreports(this, itsResults);
    CopyOptionsFromLeague(1);
    itsDone = new PWR_NButton(this, PWR_CRect(), "Done", kLineupOptimizerDone);
    // Stays disabled until DoTimer has come back from the games, so the window cannot be closed
    // under them.
    itsDone->Disable();
    itsStopButton = new PWR_NButton(this, PWR_CRect(), "Stop", kLineupOptimizerStop);
    placerunbuttons(itsResults, itsDone, itsStopButton);
    Size(runwindowrect(itsResults, itsDone));
    itsResults->SetGlue(-1);
    itsDone->SetGlue(0xff);
    itsStopButton->SetGlue(0xff);
}

// The timer is still set if the window goes before its first tick. The report box is reset because
// PlaySlot points it at the hidden list, which belongs to this window.
ULineupOptimizerWindow::~ULineupOptimizerWindow() {
    if (itsTimer > 0) xvt_timer_destroy(itsTimer);
    setreportbox(nullptr);
}

// Sets the club, preset and stop flag before the modal loop starts, since the tick that reads them
// arrives inside that loop.
short ULineupOptimizerWindow::Run(int club, int preset) {
    linkhelp(this, 314);
    itsClub = club;
    itsPreset = preset;
    bringtofront(this);
    itsStopButton->Activate();
    SetKeyFocus(itsStopButton);
    itsTimer = xvt_timer_create(GetXVTWindow(), kLineupOptimizerTickMs);
    autoplayresult = 0;
    itsStop = 0;
    RunModal(0);
    return autoplayresult;
}

void ULineupOptimizerWindow::DoTimer(long timer_id) {
    if (timer_id != itsTimer || itsTimer == 0) return;
    // Cleared before events are pumped, so a second tick fails the test above and the games start
    // once. It also keeps the destructor from destroying the timer again.
    itsTimer = 0;
    xvt_timer_destroy(timer_id);
    xvt_app_process_pending_events();
    itsRunning = true;
    RunOptimizer();
    itsRunning = false;
    itsDone->Enable();
    itsStopButton->Disable();
    itsDone->Activate();
    SetKeyFocus(itsDone);
}

void ULineupOptimizerWindow::DoCommand(long command, void* data) {
    if (command == kLineupOptimizerDone) {
        // Calls the base Close by name: this class's own Close sends Done back here, and the two
        // would call each other without end.
        if (itsDone->IsEnabled() && !itsRunning) UTabModalWindow::Close();
    } else if (command == kLineupOptimizerStop) {
        Stop();
    } else {
        UTabModalWindow::DoCommand(command, data);
    }
}

// Raises the flag and returns; nothing is interrupted. PlayRotation does not test it, so the
// pairing in progress still goes through its remaining slots.
void ULineupOptimizerWindow::Stop() {
    itsStop = 1;
    itsDone->SetTitle("Done");
    itsStopButton->Disable();
}

void ULineupOptimizerWindow::Close() {
    // While games run, RunOptimizer is still on the stack and uses the window's members, so the
    // close box may do no more than ask for a stop.
    if (itsStop && !itsRunning) {
        DoCommand(kLineupOptimizerDone);
    } else {
        Stop();
    }
}

void ULineupOptimizerWindow::SizeWindow(int width, int height) {
    UTabModalWindow::SizeWindow(width, height);
    // The buttons are null until the constructor has made them, and a resize before that has
    // nothing to place.
    if (itsDone && itsStopButton) placerunbuttons(itsResults, itsDone, itsStopButton);
}

void ULineupOptimizerWindow::RunOptimizer() {
    itsRunsScored = itsRunsAllowed = 0;
    CopyOptionsFromLeague(0);
    // No schedule update and no save name.
    option.b[opt::at::leagueGame] = 0;
    managerhold[0] = option.byte(opt::at::homeHuman);
    managerhold[1] = option.byte(opt::at::visitorHuman);
    itsGames = 0;
    bool anyClub = false;
    // The bound is tested between pairings, not between games: one that starts at 2499 can play
    // five more and end at 2504.
    while (itsStop == 0 && itsGames < kGameBound) {
        bool paired = false;
        for (int t = 0; t < league::kMaxTeams && itsStop == 0 && itsGames < kGameBound; ++t) {
            if (t == itsClub || !leagueinfo.team(t)->inUse()) continue;
            paired = anyClub = true;
            // A draw decides who is at home. The park number is the home club's slot plus one, so
            // a home club in slot 4 plays in park 5.
            if (randomly(2) == 1) {
                currentballpark = int16_t(t + 1);
                currentteam[0] = uint8_t(t);
                currentteam[1] = uint8_t(itsClub);
            } else {
                currentballpark = int16_t(itsClub + 1);
                currentteam[0] = uint8_t(itsClub);
                currentteam[1] = uint8_t(t);
            }
            autogame = 2;
            displayon = 0;
            for (size_t at : {opt::at::visitorHuman, opt::at::homeHuman, kSwitchedOff7, kSwitchedOff211, opt::at::autoTrades})
                option.b[at] = 0;
            option.b[opt::at::quarterFactor] = 2;
            option.b[opt::at::rosterMode] = league::kMinorsEligible;
            option.b[opt::at::visitorLineup] = option.b[opt::at::homeLineup] = 1;
            if (!PlayRotation()) return;
            // A pairing that played nothing drew nothing either: the wait
            // for the display sends what is pending, so that the user sees
            // the window and its Stop button while the passes go on.
            xvt_vobj_set_attr(NULL_WIN, kLineupOptimizerSyncWithDisplay, 1);
            xvt_app_process_pending_events();
        }
        // A league of one club has nobody to play: the passes would find
        // no pairing for ever.
        if (!paired && !anyClub) break;
    }
    option.b[opt::at::homeHuman] = uint8_t(managerhold[0]);
    option.b[opt::at::visitorHuman] = uint8_t(managerhold[1]);
}

short ULineupOptimizerWindow::PlayRotation() {
    const int home = currentteam[0];
    // The home club's setting decides the designated hitter rule, and both sides get the same
    // switch.
    option.b[opt::at::dhRule] = leagueinfo.b[leaguei::at::designatedHitter + home];
    dhswitch[0] = dhswitch[1] = option.byte(opt::at::dhRule) ? 1 : 0;
    for (int side = 1; side >= 0; --side) {
        // Each side works on a fresh copy of its club's league record for every pairing.
        // currentteam must be set by now, as it selects the record.
        std::memcpy(&battlers[side], leagueinfo.team(currentteam[side]), sizeof(TEAMINFO));
        teamread(side);
        loadrotation(side, currentday, currentgame);
    }
    for (int k = 1; k <= kRotationSlots; ++k) {
        const int played = PlaySlot(k);
        // A skipped slot returns 0 and the next one is still tried; only a negative result ends
        // the whole run.
        if (played < 0) return 0;
    }
    return 1;
}

int ULineupOptimizerWindow::PlaySlot(int k) {
    pspointer = 0;
    std::memset(pitches, 0, sizeof pitches);
    if (!parkandweather(currentteam[0], currentgame)) return -1;
    // Lives on the stack, which is enough because setupcomputersides gets it through how and the
    // starter function is called during that setup.
    RotationSlot slot{k};
    ComputerSetup how{};
    how.month = mm;
    how.season = 0;
    how.starter = &RotationSlot::starter;
    how.context = &slot;
    switch (setupcomputersides(&how)) {
        case kSetupReady: break;
        // A missing starter costs this one game, while any other failure ends the run.
        case kSetupNoStarter: return 0;
        default: return -1;
    }
    // Only games the club plays with the lineup under test count.
    for (int side = 1; side >= 0; --side)
        if (currentteam[side] == itsClub && how.preset[side] != itsPreset) return 0;
    msg[0] = tempmsg[0] = '\0';
    option.b[opt::at::dice] = 1;
    newgame();
    // Counted before the averages are worked out, so the divisor is at least 1.
    ++itsGames;
    duringgame = 1;
    setreportbox(itsHiddenReports);
    playautogame();
    duringgame = 0;
    // The report text is not needed once the game is over, and clearing it keeps the hidden list
    // from growing over thousands of games.
    itsHiddenReports->ClearRows();
    const bool clubAtHome = currentteam[0] == itsClub;
    // totrun is indexed by side, so the club's own runs are at 0 when it is at home and at 1 when
    // it visits.
    itsRunsScored += totrun[clubAtHome ? 0 : 1];
    itsRunsAllowed += totrun[clubAtHome ? 1 : 0];
    const float scored = float(itsRunsScored) / float(itsGames), allowed = float(itsRunsAllowed) / float(itsGames);
    char line[96];
    // The difference is taken before rounding. After 3 games with 14 scored and 10 allowed the
    // line shows 4.67, 3.33 and 1.33, not 1.34.
    std::snprintf(line, sizeof line, "Games= %d  Off= %2.2f  Def= %2.2f  Diff= %2.2f", int(itsGames), double(scored),
                  double(allowed), double(scored - allowed));
    UAutoplayWindow::ShowLine(itsResults, line, 0);
    return 1;
}
