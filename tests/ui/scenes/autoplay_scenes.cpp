// Scenes of automatic play: a day range handed to the document's autoplay
// command as the schedule editor hands it, a schedule slot's status or a
// league setting changed on file, and what the autoplay window holds.
#include <cstdlib>
#include <string>

#include "host/day_business.h"
#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"
#include "ui/kit/report_box.h"
#include "ui/kit/undo_manager.h"
#include "ui/kit/list_box.h"
#include "ui/season/autoplay_window.h"
#include "ui/season/trade_settings_window.h"

namespace {

UAutoplayWindow* autoplaywindow(BApp* app) {
    if (!app || !app->itsDocument) return nullptr;
    return dynamic_cast<UAutoplayWindow*>(app->itsDocument->Window(DocumentWindow::Autoplay));
}

// The trade settings list's row command.
constexpr long kTradeRowClicked = 6003;

std::string nospaces(std::string s) {
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}

}  // namespace

// autoplay_open FIRST LAST ALLDAYS: the current league's days from FIRST
// to LAST handed to this copy's document, as the editor's play commands do.
KV_SCENE(autoplay_open) {
    if (!app || !app->itsDocument || args.size() < 3) return "error args";
    if (!readleague(1)) return "error league";
    currentday = int16_t(std::atoi(args[0].c_str()));
    lastday = int16_t(std::atoi(args[1].c_str()));
    alldays = int16_t(std::atoi(args[2].c_str()));
    app->itsDocument->DoCommand(11);
    return std::string("ok open=") + (autoplaywindow(app) ? "1" : "0");
}

// autoplay_slot DAY SLOT STATUS: that game's status on file.
KV_SCENE(autoplay_slot) {
    if (args.size() < 3) return "error args";
    const int16_t keep = currentday;
    currentday = int16_t(std::atoi(args[0].c_str()));
    bool ok = currentscheduleio(0) != 0;
    if (ok) {
        legschedule.set_status(std::atoi(args[1].c_str()), int16_t(std::atoi(args[2].c_str())));
        ok = currentscheduleio(2) != 0;
    }
    currentday = keep;
    return ok ? "ok" : "error schedule";
}

// autoplay_league BYTE VALUE: a byte of the current league record, written.
KV_SCENE(autoplay_league) {
    if (args.size() < 2 || !readleague(1)) return "error args";
    const size_t at = size_t(std::atoi(args[0].c_str()));
    if (at >= sizeof leagueinfo.b) return "error byte";
    leagueinfo.b[at] = uint8_t(std::atoi(args[1].c_str()));
    return writeleague(1) ? "ok" : "error write";
}

// autoplay_calls: the host's calls since the last time (blanks between
// them; the engine's call log keeps the first 64 KB), the log started again.
KV_SCENE(autoplay_calls) {
    std::string calls = enginecalls();
    enginecalllog(1);
    return "ok " + calls;
}

// autoplay_screens [watch]: with watch, from now on each game screen
// autoplay makes for a game is counted, and whether, once started, it
// ended the game and closed; replies the counts ("made", "ended" and
// "closed").
namespace {

struct ScreenCounts {
    DocumentWindowMaker make = nullptr;
    DocumentWindowStarter start = nullptr;
    int made = 0, ended = 0, closed = 0;
};
ScreenCounts screencounts;

PWR_CWindow* countedmake(UDocumentBase* document, const PWR_CRect& frame) {
    PWR_CWindow* w = screencounts.make ? screencounts.make(document, frame) : nullptr;
    if (w) ++screencounts.made;
    return w;
}

void countedstart(PWR_CWindow* window) {
    auto* document = dynamic_cast<UDocumentBase*>(window->GetDocument());
    if (screencounts.start) screencounts.start(window);
    // The start plays the whole game while the display is off.
    if (endofgame) ++screencounts.ended;
    if (document && document->Window(DocumentWindow::AutoGame) == nullptr) ++screencounts.closed;
}

}  // namespace

KV_SCENE(autoplay_screens) {
    if (!args.empty() && args[0] == "watch" && !screencounts.make) {
        screencounts.make = documentwindowmaker(DocumentWindow::AutoGame);
        screencounts.start = documentwindowstarter(DocumentWindow::AutoGame);
        if (!screencounts.make) return "error no game screen for autoplay";
        registerdocumentwindow(DocumentWindow::AutoGame, countedmake, countedstart);
    }
    return "ok made=" + std::to_string(screencounts.made) + " ended=" + std::to_string(screencounts.ended) +
           " closed=" + std::to_string(screencounts.closed);
}

// autoplay_state: the window's buttons, the shared result, the play
// globals, and the scores list's lines ('|' apart, blanks as '_').
KV_SCENE(autoplay_state) {
    UAutoplayWindow* w = autoplaywindow(app);
    std::string out = "ok open=" + std::string(w ? "1" : "0") + " result=" + std::to_string(autoplayresult) +
                      " active=" + std::to_string(autoplayactive) + " currentday=" + std::to_string(currentday) +
                      " currentgame=" + std::to_string(currentgame);
    if (!w) return out;
    out += " done=" + std::string(w->itsDone->IsEnabled() ? "1" : "0") +
           " title=" + nospaces(w->itsDone->GetTitle().data()) +
           " stop=" + std::string(w->itsStopButton->IsEnabled() ? "1" : "0") +
           " trades=" + std::string(w->itsTrades ? "1" : "0") + " running=" + (w->itsRunning ? "1" : "0");
    out += " lines=";
    for (unsigned r = 0; r < w->itsScores->GetRowCount(); ++r)
        out.append(r ? "|" : "").append(nospaces(w->itsScores->GetRowText(int(r)).data()));
    return out;
}

// undo_begin NAME: this copy's undo manager begins an operation, as a
// command of the main window does; undo_state: what it recorded (its menu
// text, blanks as '_', and its actions); undo_run: its Undo.
KV_SCENE(undo_begin) {
    if (!undomanager || args.empty()) return "error undo";
    undomanager->Begin(args[0].c_str());
    return "ok";
}
KV_SCENE(undo_state) {
    if (!undomanager) return "error undo";
    return "ok text=" + nospaces(undomanager->GetMenuText().data()) +
           " actions=" + std::to_string(undomanager->itsActions->entries());
}
KV_SCENE(undo_run) {
    if (!undomanager) return "error undo";
    undomanager->Undo();
    return "ok";
}

// trade_settings_click NAME: the row of the club NAME (its name as the
// row starts) in this copy's trade settings window, clicked as the user
// clicks it (its trade mode goes one on); replies with the row's text,
// blanks as '_'.
KV_SCENE(trade_settings_click) {
    if (!app || !app->itsDocument || args.empty()) return "error args";
    for (PWR_CWindow* w : app->itsDocument->GetWindows()) {
        auto* settings = dynamic_cast<UTradeSettingsWindow*>(w);
        if (!settings) continue;
        for (unsigned r = 0; r < settings->itsList->GetRowCount(); ++r) {
            if (std::string(settings->itsList->GetRowText(int(r)).data()).rfind(args[0] + " (", 0) != 0) continue;
            settings->itsList->ClearSelection();
            settings->itsList->SelectRow(int(r), 1);
            settings->DoCommand(kTradeRowClicked);
            return "ok row=" + nospaces(settings->itsList->GetRowText(int(r)).data());
        }
        return "error no club " + args[0];
    }
    return "error no trade settings";
}
