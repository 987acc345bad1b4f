#include "ui/season/autoplay_window.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "host/day_business.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/stats_adders.h"
#include "host/text_forms.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/help_links.h"
#include "ui/kit/layout.h"
#include "ui/kit/report_box.h"
#include "ui/kit/side.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"
#include "ui/season/autoplay_steps.h"
#include "ui/season/trade_settings.h"

namespace {

constexpr long kAutoplayAttributes = 0x12;
constexpr long kTickMs = 100;
// Between two steps of a run (a game, a day's end): the next step comes as
// soon as the loop has handled what arrived meanwhile, at once when nothing
// did (the step timer's first tick); were it kept, it would beat this often.
constexpr long kStepMs = 1;
// The fewest games a commit of the run's files holds, days whole: a full
// day of the largest league (30 clubs). A smaller league's days go a few
// to a commit, so that its flush is shared by as many games; a crash loses
// at most those, whose schedule entries go with them: they are played again.
constexpr int kGamesACommit = 15;
constexpr long kDone = 1, kStop = 2, kNoCommand = 20003;
constexpr int kAutoplayButtonUnits = 40;
constexpr int kAutoplayHeadingColour = 1;

// A list as both lists of the window are set up: no command, one row a line.
UReportBox* autoplaylist(PWR_CWindow* window, const PWR_CPoint& corner) {
    auto* list = new UReportBox(window, makerect(corner, 140 * hdialogunit + 4, 152 * vdialogunit + 4));
    list->IReportBox(nullptr, 0, 1, 1, kNoCommand, kNoCommand, 1, 0, 0);
    list->SetFitToRows(1);
    return list;
}

}  // namespace

PWR_DEFINE_TYPE(UAutoplayWindow, &UTabWindow::TypeInfo())

UAutoplayWindow::UAutoplayWindow(PWR_CDocument* document, const PWR_CRect& frame, const PWR_CStringRW&, short,
                                 short, int16_t menubar_rid)
    : UTabWindow(document, frame, "Autoplay", kAutoplayAttributes, 1, menubar_rid) {
    autoplayactive = 1;
    auto* scoresLabel = new UText(this, placepoint(nullptr, nullptr, 0x00), "Autoplay Scores");
    fitlabelheight(scoresLabel);
    itsScores = autoplaylist(this, placepoint(nullptr, scoresLabel, 0x50));
    // Whether the trades list exists is decided here, once: the run reads
    // the setting again and writes to the list only when it exists.
    CopyOptionsFromLeague(1);
    UReportBox* rightmost = itsScores;
    if (option.byte(opt::at::autoTrades) != 0) {
        auto* tradesLabel = new UText(this, placepoint(itsScores, scoresLabel, 0x05), "Autoswap Trades");
        fitlabelheight(tradesLabel);
        itsTrades = autoplaylist(this, placepoint(tradesLabel, tradesLabel, 0x50));
        rightmost = itsTrades;
    }
    itsHiddenReports = makehiddenreports(this, itsScores);
    itsDone = new PWR_NButton(this, PWR_CRect(), "Done", kDone);
    itsDone->Disable();
    itsStopButton = new PWR_NButton(this, PWR_CRect(), "Stop", kStop);
    placerunbuttons(rightmost, itsDone, itsStopButton);
    Size(runwindowrect(rightmost, itsDone));
    itsScores->SetGlue(-1);
    if (itsTrades) itsTrades->SetGlue(0xffffff);
    itsDone->SetGlue(0xff);
    itsStopButton->SetGlue(0xff);
}

UAutoplayWindow::~UAutoplayWindow() {
    if (itsTimer > 0) xvt_timer_destroy(itsTimer);
    // A run the window's end cut between two steps: the games it played
    // are on disk first.
    if (itsDayFiles) {
        const leagueop::LeagueHold::Run league(itsLeague);
        pausefileset(0);
        EndDayFiles();
    }
    setreportbox(nullptr);
    delete itsTradeSettings;
    autoplayactive = 0;
}

short UAutoplayWindow::Run() {
    linkhelp(this, 314);
    bringtofront(this);
    Show();
    itsStopButton->Activate();
    SetKeyFocus(itsStopButton);
    itsTimer = xvt_timer_create(GetXVTWindow(), kTickMs);
    autoplayresult = 0;
    itsStop = 0;
    return autoplayresult;
}

void UAutoplayWindow::DoTimer(long timer_id) {
    if (timer_id != itsTimer || itsTimer == 0) return;
    itsTimer = 0;
    xvt_timer_destroy(timer_id);
    if (!itsRunBegun) xvt_app_process_pending_events();
    bool more = false;
    {
        // The run's league is current for each of its steps: a league the
        // other copy held when the window opened is not played, and one the
        // other copy made current between two steps is current again.
        const leagueop::LeagueHold::Run league(itsLeague);
        if (league) {
            itsRunning = true;
            if (itsDayFiles) pausefileset(0);
            more = RunAutoplay() && itsStop == 0;
            // The next step comes from the loop, once whatever arrived
            // meanwhile has been handled: the Stop button, and the other
            // user's commands, boxes and dialogs, which never hold the run
            // up however long they stand. With nothing waiting there, it
            // follows at once: the step timer needs no time to pass.
            if (more) {
                // A round trip that lets nothing run meanwhile: once it is
                // back, what the display's user did during the step (Stop)
                // has come, and is handled before the next step's tick.
                xvt_vobj_is_valid(GetXVTWindow());
                itsTimer = steptimercreate(GetXVTWindow(), kStepMs);
                if (itsTimer == XVT_TIMER_ERROR) itsTimer = 0;
                more = itsTimer != 0;
            }
            if (more) {
                if (itsDayFiles) pausefileset(1);
            } else {
                // However the run leaves, the games it played are on disk.
                EndDayFiles();
            }
        } else if (itsRunBegun) {
            // The games played so far are on disk all the same.
            if (itsDayFiles) {
                pausefileset(0);
                EndDayFiles();
            }
            ShowLine(itsScores, "Autoplay stopped: its league could not be made current again.", 0);
        }
        itsRunBegun = true;
    }
    if (more) return;
    itsRunning = false;
    itsDone->Enable();
    if (autoplayresult == 0) itsStopButton->Disable();
    itsDone->Activate();
    SetKeyFocus(itsDone);
}

void UAutoplayWindow::DoCommand(long command, void* data) {
    if (command == kDone) {
        Done();
    } else if (command == kStop) {
        Stop();
    } else {
        UTabWindow::DoCommand(command, data);
    }
}

void UAutoplayWindow::Stop() {
    autoplayresult = 0;
    itsStop = 1;
    itsDone->SetTitle("Done");
    itsStopButton->Disable();
    // A question the run waits on for the other user is withdrawn: the run
    // stops now, whether he answers or not.
    if (auto* document = dynamic_cast<UDocumentBase*>(GetDocument())) document->WithdrawQuestion();
}

void UAutoplayWindow::Done() {
    if (!itsDone->IsEnabled() || itsRunning) return;
    // What the hand-over needs outlives the window.
    const bool manual = autoplayresult == 1;
    auto* document = static_cast<UDocumentBase*>(GetDocument());
    UTabWindow::Close();
    if (!manual || !document) return;
    const int g = currentgame;
    currentteam[0] = uint8_t(legschedule.home(g));
    currentteam[1] = uint8_t(legschedule.visitors(g));
    option.b[opt::at::dhRule] = leagueinfo.b[leaguei::at::designatedHitter + currentteam[0]];
    // The game set-up opens on both screens from the host user's document;
    // the remote user's Done reaches it through the peer link.
    UDocumentPeer* peer = currentside() == REMOTE_SIDE ? document->Peer() : nullptr;
    if (peer) {
        peer->DoMenuCommand(CMD_NEW_GAME, true, true);
    } else {
        document->DoMenuCommand(CMD_NEW_GAME, true, true);
    }
}

void UAutoplayWindow::Close() {
    if (itsStop && !itsRunning) {
        Done();
    } else {
        Stop();
    }
}

void UAutoplayWindow::SizeWindow(int width, int height) {
    UTabWindow::SizeWindow(width, height);
    if (!itsDone || !itsStopButton) return;
    placerunbuttons(itsTrades ? itsTrades : itsScores, itsDone, itsStopButton);
}

UReportBox* makehiddenreports(PWR_CWindow* window, UReportBox* over) {
    auto* hidden = new UReportBox(window, over->GetFrame());
    hidden->IReportBox(nullptr, 0, 1, 1, kNoCommand, kNoCommand, 1, 0, 0);
    hidden->Hide();
    setreportbox(hidden);
    return hidden;
}

void placerunbuttons(UReportBox* list, PWR_NButton* done, PWR_NButton* stop) {
    done->Size(placebuttonrect(list, list, 0x41, kAutoplayButtonUnits));
    stop->Size(placebuttonrect(done, done, 0x07, kAutoplayButtonUnits));
}

PWR_CRect runwindowrect(UReportBox* list, PWR_NButton* done) {
    PWR_CRect placed = centerwindowrect(list, done, 0);
    if (screensmaller(640, 442))
        placed += PWR_CPoint(0, float(xvt_vobj_get_attr(NULL_WIN, ATTR_TITLE_HEIGHT) +
                                      xvt_vobj_get_attr(NULL_WIN, ATTR_MENU_HEIGHT)));
    return placed;
}

void UAutoplayWindow::ShowLine(UReportBox* list, const char* text, int code) {
    if (!list) return;
    list->AddLine(text, code);
    // The extent first: the scroll to the new line stops at the old one.
    list->UpdateExtent(0);
    // Shown now: the run does not return to the event loop before the game
    // that follows is over.
    list->ShowRowNow(int(list->GetRowCount()) - 1);
}

void UAutoplayWindow::DayHeading() {
    if (itsHeadingDone) return;
    itsHeadingDone = true;
    if (itsScores->GetRowCount() > 0) itsScores->AddLine("", 0);
    char day[80];
    formatscheduleday(currentday, day, sizeof day);
    ShowLine(itsScores, day, kAutoplayHeadingColour);
}

void UAutoplayWindow::BeginDayFiles() {
    if (!itsDayFiles) itsDayFiles = beginfileset() != 0;
}

bool UAutoplayWindow::EndDayFiles(bool more) {
    const bool open = itsDayFiles;
    itsDayFiles = false;
    itsGamesHeld = 0;
    if (!open && more) return true;
    // With no set open, the days committed before are made durable.
    if (endfileset(more ? 2 : 1)) return true;
    if (open) errormessage("Unable to write the day's league files.");
    return !open;
}

bool UAutoplayWindow::RunAutoplay() {
    if (!itsRunBegun) {
        CopyOptionsFromLeague(0);
        option.b[opt::at::leagueGame] = 1;
        itsFirstDay = 0;
        if (!leagueinfo.started()) {
            itsFirstDay = 1;
            if (!startleague()) return false;
        }
        if (option.byte(opt::at::autoTrades) != 0 && !itsTradeSettings) {
            itsTradeSettings = opentradesettings(GetDocument());
            if (!itsTradeSettings) {
                Stop();
                itsDone->Enable();
                itsDone->Activate();
                SetKeyFocus(itsDone);
                return false;
            }
        }
        managerhold[0] = option.byte(opt::at::homeHuman);
        managerhold[1] = option.byte(opt::at::visitorHuman);
        // The days are the host's globals, which serve both copies: the
        // other copy's work between two steps may make another day
        // current. The run keeps its own.
        itsDay = currentday;
        itsLastDay = lastday;
        itsAllDays = alldays;
        itsNextGame = -1;
        if (itsDay > itsLastDay) return false;
    } else {
        // The options are the host's, shared with the other copy, whose
        // windows may have read them from the file between two steps: the
        // run's own are set again from its league.
        CopyOptionsFromLeague(0);
        option.b[opt::at::leagueGame] = 1;
    }
    // The run's day current again, read anew.
    auto resume = [&] {
        currentday = itsDay;
        lastday = itsLastDay;
        alldays = itsAllDays;
        figurescheduleday(currentday);
        return currentscheduleio(0) != 0;
    };
    for (;;) {
        if (itsNextGame < 0) {
            if (itsStop != 0) return false;
            // The day's business and its games reach the files together.
            BeginDayFiles();
            if (!resume()) return false;
            itsHeadingDone = false;
            itsDayPlayed = false;
            if (legschedule.transaction() == 0) {
                // The day's files of the last day go: the "no play" text and
                // the clubs' highlight files.
                std::string name = currentleague;
                name = trimmedright(name);
                erasefiles((name + "NP.txt").c_str(), &StatsDirectory);
                erasefiles((std::string(currentleague) + ".h*").c_str(), &StatsDirectory);
                if (option.byte(opt::at::rosterMode) == league::kAutomaticTransactions) {
                    if (itsFirstDay) {
                        ShowLine(itsScores, "Please wait while opening day", 0);
                        ShowLine(itsScores, "rosters are being assembled...", 0);
                        xvt_app_process_pending_events();
                        xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
                    }
                    const int done = autotransaction(itsFirstDay);
                    if (itsFirstDay) xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
                    if (!done) return false;
                    itsFirstDay = 0;
                }
                if (option.byte(opt::at::daysOff) != 0 && leagueinfo.started() && !itsFirstDay && readleaguestats(1))
                    givedaysoff();
                if (option.byte(opt::at::autoTrades) != 0) TradeStep();
                if (!resume()) return false;
                legschedule.set_transaction(1);
                if (!currentscheduleio(2)) {
                    errormessage(kTransactionFlagError);
                    return false;
                }
            }
            if (itsAllDays == 0 && itsDay < itsLastDay) {
                if (!EndDayFiles(true)) return false;
                ++itsDay;
                continue;
            }
            itsNextGame = 0;
        } else if (!resume()) {
            return false;
        }
        for (int g = itsNextGame; g < sched::kSlots && itsStop == 0; ++g) {
            currentgame = g;
            if (legschedule.empty(g) || legschedule.status(g) != 0) continue;
            option.b[opt::at::playoffRound] = uint8_t(legschedule.round(g) < 0 ? 0 : legschedule.round(g));
            DayHeading();
            itsDayPlayed = true;
            autogame = 1;
            displayon = 0;
            option.b[opt::at::visitorHuman] = 0;
            option.b[opt::at::homeHuman] = 0;
            BeginDayFiles();
            if (!PlayGame()) return false;
            ++itsGamesHeld;
            // A step ends with each game.
            itsNextGame = g + 1;
            return true;
        }
        // The day is played: its files are committed with the days before
        // it since the last commit once they hold enough games. A day
        // without a game to play (a day off) commits with the next day's
        // files: the league is still never between two days.
        if (((itsDayPlayed && itsGamesHeld >= kGamesACommit) || itsDay >= itsLastDay) && !EndDayFiles(true))
            return false;
        option.b[opt::at::homeHuman] = uint8_t(managerhold[0]);
        option.b[opt::at::visitorHuman] = uint8_t(managerhold[1]);
        for (int g = 0; g < sched::kSlots && itsStop == 0; ++g) {
            currentgame = g;
            if (legschedule.empty(g) || legschedule.status(g) != 1) continue;
            option.b[opt::at::playoffRound] = uint8_t(legschedule.round(g) < 0 ? 0 : legschedule.round(g));
            DayHeading();
            ShowLine(itsScores, (clubname(legschedule.visitors(g)) + " at " + clubname(legschedule.home(g)) +
                                 " (Manual)").c_str(), 0);
            autogame = 1;
            displayon = 1;
            autoplayresult = 1;
            itsDone->SetTitle("Manual");
            return false;
        }
        itsFirstDay = 0;
        currentday = ++itsDay;
        itsNextGame = -1;
        // A step ends with each day.
        return itsDay <= itsLastDay;
    }
}

namespace {

PWR_CWindow* makeautoplaywindow(UDocumentBase* document, const PWR_CRect& frame) {
    return new UAutoplayWindow(document, frame, PWR_CObjectRWC::GetG()->GetNULLString(), 0, 1, MENUBAR_AUTOPLAY);
}

void startautoplaywindow(PWR_CWindow* window) { static_cast<UAutoplayWindow*>(window)->Run(); }

const bool autoplayRegistered = registerdocumentwindow(DocumentWindow::Autoplay, makeautoplaywindow, startautoplaywindow);

}  // namespace
