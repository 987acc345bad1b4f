// One scheduled game of the autoplay day, set up for the computer on both
// sides and played to its end on an invisible game screen: with the display
// off the screen draws nothing and waits for no input, plays every play in
// one call with the same between-plays step as a game played on screen, and
// records the game's statistics, box score and schedule status at its end.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "host/day_business.h"
#include "host/clubs.h"
#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/text_forms.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/report_box.h"
#include "ui/season/autoplay_steps.h"
#include "ui/season/autoplay_window.h"
#include "ui/season/eligible_players_window.h"
#include "ui/resources/menus.h"

namespace {

// The month class of the weather record: 0 before May .. 5 September on.
int monthclass(int m) { return m < 5 ? 0 : m > 9 ? 5 : m - 4; }

// Tries the park's location files in their order and reads the first that
// opens into vga; false when none opens.
bool readparklayout(int park, bool night) {
    const char c = night ? 'n' : 'd';
    char names[5][24];
    std::snprintf(names[0], sizeof names[0], "bp%03d%c.loc", park % 1000, c);
    std::snprintf(names[1], sizeof names[1], "bp%03dd.loc", park % 1000);
    std::snprintf(names[2], sizeof names[2], "bp%03d.loc", park % 1000);
    std::snprintf(names[3], sizeof names[3], "bp%03d%c.loc", 0, c);
    std::snprintf(names[4], sizeof names[4], "bp%03d.loc", 0);
    for (const char* name : names) {
        FILE* f = dfopen(&DataDirectory, name, "rb");
        if (!f) continue;
        const int read = IO_vgapark(f, &vga, 0);
        std::fclose(f);
        if (!read) continue;
        applyvgaparkfixes(&vga, leagueinfo.team(currentteam[0])->year(), park);
        return true;
    }
    return false;
}

}  // namespace

bool parkandweather(int home, int g) {
    // The home club's park (the engine numbers a club's park by its slot
    // plus one); a league with more clubs than parks plays the rest in the
    // installation's park 0.
    if (!findballpark(home + 1) && !findballpark(0)) ballpark.clear();
    const int weatherMode = option.word(opts::kBallparkEffects);
    if (weatherMode == 1 || (weatherMode != 0 && ballpark.b[park::kWeatherApplies] == 0)) {
        weather.b[weatherrec::at::computed] = 0;
        std::memcpy(weather.b + weatherrec::at::parkBytes, ballpark.b + park::kLeftSingles, 4);
        weather.b[weatherrec::at::text] = 0;
    } else if (weatherMode != 0) {
        weather.b[weatherrec::at::monthClass] = uint8_t(monthclass(mm));
        weather.b[weatherrec::at::night] = g >= 0 && g < sched::kSlots && legschedule.night(g) ? 1 : 0;
        computeweather();
    }
    const int park = ballpark.number();
    if (!readparklayout(park, weather.b[weatherrec::at::night] != 0)) {
        xvt_dm_post_error("FATAL ERROR: Unable to find ballpark %03d or ballpark 000", park % 1000);
        return false;
    }
    return true;
}

void writescoreboard() {
    scoreboard.b[scorebd::at::inning] = 'F';
    for (int s = 0; s < 2; ++s) {
        scoreboard.b[scorebd::at::homeRuns + s] = totrun[s];
        scoreboard.b[scorebd::at::homeHits + s] = tothit[s];
        scoreboard.b[scorebd::at::homeErrors + s] = toterror[s];
    }
    if (hilightf) {
        IO_scoreboard(hilightf, &scoreboard, 2);
        std::fclose(hilightf);
        hilightf = nullptr;
    }
}

std::string clubname(int t) {
    return trimmedright(leagueclubname(t));
}

void givedaysoff() {
    for (int t = 0; t < 30; ++t) {
        if (!leagueinfo.team(t)->inUse()) continue;
        int played = 0;
        for (int o = 0; o < 30; ++o) played += leaguestats.winsOver(t, o) + leaguestats.winsOver(o, t);
        if (played == 0) continue;
        bool plays = false;
        for (int g = 0; g < sched::kSlots && !plays; ++g)
            plays = !legschedule.empty(g) && (legschedule.visitors(g) == t || legschedule.home(g) == t);
        if (plays) continue;
        currentteam[0] = uint8_t(t);
        if (readplayerstats(0)) autodayoff(0, 1);
    }
}

short UAutoplayWindow::PlayGame() {
    const int g = currentgame;
    const int visitors = legschedule.visitors(g), home = legschedule.home(g);
    if (visitors < 0 || visitors >= 30 || home < 0 || home >= 30 ||
        !leagueinfo.team(visitors)->inUse() || !leagueinfo.team(home)->inUse()) {
        std::snprintf(msg, sizeof msg, "Schedule day %d, game %d names a club the league does not have.",
                      currentday + 1, g + 1);
        errormessage(msg);
        return 0;
    }
    currentteam[1] = uint8_t(visitors);
    currentballpark = int16_t(home + 1);
    currentteam[0] = uint8_t(home);
    option.b[opts::kDhRule] = leagueinfo.b[league::kDesignatedHitter + home];
    dhswitch[0] = dhswitch[1] = option.byte(opts::kDhRule) ? 1 : 0;
    for (int side = 1; side >= 0; --side) {
        std::memcpy(&battlers[side], leagueinfo.team(currentteam[side]), sizeof(TEAMINFO));
        teamread(side);
        loadrotation(side, currentday, g);
    }
    const std::string visitorName = clubname(visitors), homeName = clubname(home);
    ShowLine(itsScores, (visitorName + " at " + homeName + " (Playing)").c_str(), 0);

    // The league game number this game's status records (its number among
    // the league's games played).
    leaguestats.clear();
    readleaguestats(0);
    lgamenumber = int(leaguestats.gamesPlayed() + 1);
    readstatsforgame(0);
    pspointer = 0;
    inithighlight();
    std::memset(pitches, 0, sizeof pitches);

    if (!parkandweather(home, g)) return 0;
    // A starter chosen by hand: the side's user answers the starting
    // pitcher dialog on his screen and the game goes on; his Cancel stops
    // the run as at a game to be played by hand.
    struct Asker {
        UAutoplayWindow* window;
        static int ask(int side, void* context) {
            auto* self = static_cast<Asker*>(context)->window;
            // The games played so far are on disk before a person is asked.
            if (!self->EndDayFiles()) return 0;
            WindowOpener opener = windowopener(CMD_AUTOPLAY_STARTER);
            auto* document = dynamic_cast<UDocumentBase*>(self->GetDocument());
            WindowRequest request;
            request.tag = CMD_AUTOPLAY_STARTER;
            request.mode = side;
            return opener && document && opener(document, request) != 0 ? currentpitcher[side] : 0;
        }
    } asker{this};
    ComputerSetup how{};
    how.month = monthclass(mm) + 4;
    how.season = 1;
    how.starter = &Asker::ask;
    how.context = &asker;
    switch (setupcomputersides(&how)) {
        case kSetupReady: break;
        case kSetupPerson: NeedsPerson(how.personside, visitorName + " at " + homeName); return 0;
        case kSetupNoStarter:
            if (itsStop) {
                // Stopped while a user was asked: the game stays unplayed.
                itsScores->SetRowText(int(itsScores->GetRowCount()) - 1,
                                      (visitorName + " at " + homeName + " (Stopped)").c_str());
                itsScores->Invalidate();
            } else {
                StopForPerson(visitorName + " at " + homeName);
            }
            return 0;
        default: return 0;
    }
    msg[0] = tempmsg[0] = '\0';
    option.b[opts::kDice] = 1;
    newgame();
    duringgame = 1;
    // The game's report text goes to this window's hidden list.
    setreportbox(itsHiddenReports);
    const bool ended = PlayOnScreen();
    duringgame = 0;
    itsHiddenReports->ClearRows();

    writescoreboard();
    char line[120];
    if (option.byte(opts::kViewScores) != 0) {
        std::snprintf(line, sizeof line, "%s: %d at %s: %d", visitorName.c_str(), int(totrun[1]), homeName.c_str(),
                      int(totrun[0]));
    } else {
        std::snprintf(line, sizeof line, "%s at %s", visitorName.c_str(), homeName.c_str());
    }
    // The line replaced in place repaints its row only; it is in view since
    // its "(Playing)" line was shown, unless the user scrolled the list in a
    // dialog the game asked.
    const int last = int(itsScores->GetRowCount()) - 1;
    itsScores->SetRowText(last, line);
    itsScores->ScrollToRow(last);
    return short(ended ? endofgame : 0);
}

bool UAutoplayWindow::PlayOnScreen() {
    // The game screen of a game played on screen, made invisible: with the
    // display off and the computer managing both sides, its play command
    // plays every play (and the between-plays step after each) inside the
    // one call that starts it, and at the game's end it records the
    // statistics, the box score and the schedule status and closes itself.
    // While the display is off the screen is never shown, so nothing of it
    // reaches a screen.
    auto* document = dynamic_cast<UDocumentBase*>(GetDocument());
    if (!document) return false;
    document->OpenWindow(DocumentWindow::AutoGame, PWR_CRect(0, 0, 640, 442));
    if (endofgame) return true;
    // The game could not go on (the engine has said why): its screen goes
    // without recording anything.
    if (PWR_CWindow* screen = document->Window(DocumentWindow::AutoGame)) screen->Close();
    return false;
}

void UAutoplayWindow::NeedsPerson(int side, const std::string& game) {
    // The side's user chooses the eligibles in the window the set-up of a
    // game opens. Opened here only for this copy's own side: in the other
    // copy's window every box would be disabled. Otherwise the run stops
    // as at a game to be played by hand, and Done opens the game's set-up
    // on both screens. The games played so far are on disk first.
    EndDayFiles();
    auto* window = new UEligiblePlayersWindow(GetDocument(), side, 1);
    if (window->Editable()) {
        window->Run();
        if (window->Started()) return;
    }
    window->Close();
    StopForPerson(game);
}

void UAutoplayWindow::StopForPerson(const std::string& game) {
    EndDayFiles();
    itsScores->SetRowText(int(itsScores->GetRowCount()) - 1, (game + " (Manual)").c_str());
    itsScores->Invalidate();
    autogame = 1;
    displayon = 1;
    autoplayresult = 1;
    itsDone->SetTitle("Manual");
}
