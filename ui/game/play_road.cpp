// The game screen's two command handlers: DoMenuCommand runs every menu and
// toolbar command through the screen's command table (the steps themselves,
// the play road among them, are its rows in screen_commands.cpp), and
// DoCommand takes commands from views, windows and the opponent's screen.
#include <cstdio>
#include <cstring>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/application.h"
#include "platform/pwr/document.h"
#include "platform/pwr/menubar.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/chat_window.h"
#include "ui/game/game_document.h"
#include "ui/game/game_screen.h"
#include "ui/game/game_turn.h"
#include "ui/game/lineup_window.h"
#include "ui/game/screen_commands.h"
#include "ui/kit/bapp.h"
#include "ui/kit/command_record.h"
#include "ui/kit/text.h"
#include "ui/kit/color_dialog.h"
#include "ui/kit/layout.h"
#include "ui/kit/string_helpers.h"
#include "ui/resources/menus.h"


// Tells the opponent, in his chat window, why his screen waits.
void UGameScreen::TellOpponent(const char* text) {
    UGameDocument* d = gamedocument(currentapplication());
    UGameDocumentPeer* peer = d ? d->peerDocument : nullptr;
    if (UChatPeer* chat = peer ? peer->ChatWindow() : nullptr) chat->DoCommand(CHAT_NOTICE, const_cast<char*>(text));
}

bool UGameScreen::MayRun(MENU_TAG command) {
    // A screen that is never shown takes no input: its commands are the
    // program's own.
    if (!HasScreenWindow()) return true;
    const ScreenCommandTable& table = screencommands();
    const ScreenCommandRow* row = table.Find(command);
    if (!row || !row->gated) return true;
    const int side = turnside();
    PWR_CMenuBar* bar = GetMenuBar();
    ScreenContext context{this};
    if (command == SCREEN_QUICK_SUBSTITUTE) {
        // The quick substitute goes with this side's lineup command.
        if (!table.Allows(context, side, SCREEN_VISITOR_LINEUP) && !table.Allows(context, side, SCREEN_HOME_LINEUP))
            return false;
        return !bar || bar->IsEnabled(SCREEN_VISITOR_LINEUP) || bar->IsEnabled(SCREEN_HOME_LINEUP);
    }
    MENU_TAG item = screencommanditem(command);
    if (!table.Allows(context, side, item)) return false;
    return !bar || !bar->HasItem(item) || bar->IsEnabled(item);
}

void UGameScreen::RebuildBoth(int mode, int peerMode) {
    Rebuild(mode);
    if (UGameScreenPeer* peer = PeerScreenByDocument()) {
        blockuserinput();
        peer->Rebuild(peerMode);
        unblockuserinput();
    }
}

void UGameScreen::DoMenuCommand(MENU_TAG command, bool shift, bool control) {
    if (menuCommandBusy && command != CMD_SAVE_GAME) return;
    // A play or strategy command out of turn, or for an item the menu holds
    // disabled, changes nothing, whoever sent it.
    if (!MayRun(command)) return;
    // A lineup change can be taken back only while nothing else has changed
    // the game since.
    if (!screencommandkeepslineupundo(command)) ForgetLineupUndo(true);
    const int16_t outerBusy = menuCommandBusy;
    menuCommandBusy = 1;
    BeginBusyBoth();
    startedByRoll = command == SCREEN_PLAY_ROLLING;
    ScreenRun run{command, shift, control, turnside(), GetMenuBar(), false, outerBusy};
    const ScreenCommandTable& table = screencommands();

    for (;;) {
        if (run.command >= 50 && run.command < 100) TellOpponent("Please wait while opponent updates options...");
        const ScreenCommandRow* row = table.Find(run.command);
        ScreenStepEnd end;
        if (row && row->run) {
            end = row->run(*this, run);
        } else {
            // A command of the framework's (or an item whose handler is the
            // document's): passed on; the turn is given back.
            PWR_CWindow::DoMenuCommand(run.command, shift, control);
            EnableTurn();
            end = ScreenStepEnd::Return;
        }
        if (end == ScreenStepEnd::Return) {
            menuCommandBusy = outerBusy;
            return;
        }
        if (end == ScreenStepEnd::Again) continue;

        // The continuation.
        if (end == ScreenStepEnd::AfterPlay && AfterPlay()) {
            RefreshMenus(run.bar, 0);
            if (stopinning > 96) gotstats = 0;
            DrawField(0);
            DrawMatchup(0);
        }
        playsHandled = 1;
        if ((displayon == 0 && endofgame == 0) || stopinning != 0) {
            if (endofgame) break;
            // A game that cannot go on (the engine has said why) plays no
            // further play.
            if (gamestopped()) break;
            if (displayon && stopinning > 96 && IsAlive()) xvt_dwin_update(GetXVTWindow());
            run.command = SCREEN_PLAY;
            continue;
        }
        break;
    }
    if (endofgame == 0) EnableTurn();
    menuCommandBusy = outerBusy;
}

void UGameScreen::DoCommand(long command, void* data) {
    // The other screen's command changes the game: it may come inside any
    // command of this screen's.
    if (command == SCREEN_FORGET_LINEUP_UNDO) {
        ForgetLineupUndo(false);
        return;
    }
    if (commandBusy) return;
    commandBusy = 1;
    bool fromPeer = false;
    UCommandRecord* record = nullptr;
    if (command == UCMD_FORWARDED && data) {
        record = static_cast<UCommandRecord*>(data);
        command = record->itsCommand;
        data = record->itsData;
        fromPeer = true;
    }
    switch (command) {
        case SCREEN_PLAY:
        case SCREEN_HOLD_RUNNER:
        case SCREEN_SET_DEFENSE:
        case SCREEN_WALK:
        case SCREEN_STEAL:
        case SCREEN_HIT_AND_RUN:
        case SCREEN_BUNT:
        case SCREEN_SQUEEZE:
        case SCREEN_NOTEBOOK:
        case SCREEN_MOUND_VISIT:
        case SCREEN_NOTEBOOK_SECOND_PAGE:
        case SCREEN_VISITOR_STATS_CHANGED:
        case SCREEN_HOME_STATS_CHANGED:
        case SCREEN_PLAY_ROLLING: DoMenuCommand(MENU_TAG(command), false, false); break;
        case SCREEN_PEER_PBP_TEXT_COLOUR:
        case SCREEN_PEER_PBP_BACK_COLOUR:
            if (playByPlayView && data) {
                COLOR colour = le::u32(static_cast<const uint8_t*>(data), 0);
                if (command == SCREEN_PEER_PBP_TEXT_COLOUR)
                    setviewforecolor(playByPlayView, colour);
                else setviewbackcolor(playByPlayView, colour);
            }
            break;
        case SCREEN_VISITOR_LINEUP:
        case SCREEN_HOME_LINEUP: {
            gotstats = 0;
            auto* window = new ULineupWindow(dynamic_cast<UGameDocument*>(GetDocument()),
                                             command == SCREEN_VISITOR_LINEUP ? 1 : 0, 2, nullptr, -1);
            window->chosenByUser = true;
            window->Disable();
            window->Run(1);
            if (fromPeer) {
                // The other copy's window for the same command.
                if (auto* other = reinterpret_cast<ULineupPeer*>(record->itsExtra)) {
                    window->SetPartner(other);
                    other->SetPartner(window);
                    other->EnableWindow();
                }
                window->Enable();
                // Drawn now: the other copy made this window from inside its
                // own command, and its first update would wait behind it.
                xvt_dwin_update(window->GetXVTWindow());
            } else {
                if (UGameScreenPeer* peer = PeerScreenByDocument()) {
                    UCommandRecord forward(this, peer->ScreenWindow(),
                                           reinterpret_cast<intptr_t>(static_cast<ULineupPeer*>(window)), command, nullptr);
                    peer->DoCommand(UCMD_FORWARDED, &forward);
                } else {
                    window->Enable();
                }
            }
            break;
        }
        case SCREEN_QUICK_INNING: quickInning = quickInning ? 0 : 1; break;
        case SCREEN_READ_LINEUP_UNDO: ReadLineupUndo(); break;
        case SCREEN_LIST_ROW:
        case SCREEN_LIST_HOME_BULLPEN:
        case SCREEN_LIST_HOME_BENCH:
        case SCREEN_LIST_HOME_LINEUP:
        case SCREEN_LIST_VISITOR_BULLPEN:
        case SCREEN_LIST_VISITOR_BENCH:
        case SCREEN_LIST_VISITOR_LINEUP:
        case SCREEN_LIST_CLUTCH: DoListCommand(command, 0); break;
        case CMD_LIST_NOTICE:
        case CMD_NULL: break;
        case PWR_CMD_VIEW_SIZED: {
            auto* view = static_cast<PWR_CView*>(data);
            int i = -1;
            for (int k = 0; k < park_layout::kBoxes; ++k)
                if (view && boxViews[k] == view) i = k;
            if (i < 0) break;
            const PWR_CRect& f = view->GetFrame();
            layout.setOrigin(i, int16_t(f.Left()), int16_t(f.Top()));
            if (i == kPictureBox && (int(f.Width()) != layout.fieldWidth() || int(f.Height()) != layout.fieldHeight())) {
                layout.setFieldSize(int(f.Width()), int(f.Height()));
                CreateTextBoxes();
                DrawField(0);
            }
            LayoutChanged();
            break;
        }
        default:
            PWR_CWindow::DoCommand(command, data);
            break;
    }
    (void)fromPeer;
    commandBusy = 0;
}
