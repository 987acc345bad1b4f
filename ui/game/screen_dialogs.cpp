/*
 * Runs two dialogs for the game screen and passes their outcome on through the engine's globals.
 * Quickplay takes its inning from the dialog, then needs the opponent's answer before any option
 * changes. Only then are the old options put in the hold variables and overwritten, and the
 * display switched off.
 */
#include "ui/game/screen_dialogs.h"

#include <cstdio>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/entry_dialogs.h"
#include "ui/game/game_notebook.h"
#include "ui/game/game_screen.h"
#include "ui/kit/bapp.h"

void rungamenotebook(UGameScreen* screen, int flag) {
    auto* notebook = new UGameNotebook(screen ? screen->GetDocument() : nullptr, flag);
    notebook->Run();
    gotstats = 0;
}

void runquickplay(UGameScreen* screen) {
    auto* dialog = new UQuickplayDialog(inning);
    stopinning = int16_t(dialog->Run());
    if (stopinning == 0) return;
    if (stopinning == UQuickplayDialog::kToEndOfGame)
        std::snprintf(tempmsg, sizeof tempmsg, "Your opponent has requested to quickplay to end of game.");
    else
        std::snprintf(tempmsg, sizeof tempmsg, "Your opponent has requested to quickplay to the %dth inning.",
                      int(stopinning));
    // Any nonzero answer counts as a refusal, so stopinning, already set by the dialog, has to go
    // back to 0.
    if (askuser("Quick Play", tempmsg, "Do you agree?", yesorno, 0, 0, half == 0) != 0) {
        stopinning = 0;
        return;
    }
    // The holds must be filled before the next lines overwrite the same options.
    managerhold[0] = option.byte(opts::kHomeHuman);
    managerhold[1] = option.byte(opts::kVisitorHuman);
    dicehold = option.byte(opts::kDice);
    splitshold = option.byte(opts::kSplits);
    option.b[opts::kHomeHuman] = option.b[opts::kVisitorHuman] = 0;
    option.b[opts::kSplits] = option.b[opts::kDice] = 1;
    playsound(5, 0);
    displayon = 0;
    if (screen) screen->ForgetPlayByPlay();
    else if (playByPlayView) playByPlayView->Clear();
    if (screen && screen->IsAlive()) xvt_win_set_cursor(screen->GetXVTWindow(), CURSOR_WAIT);
}
