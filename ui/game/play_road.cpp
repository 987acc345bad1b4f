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

namespace {

BApp* thisapplication() { return static_cast<BApp*>(PWR_CObjectRWC::GetG()->GetApplication()); }

}  // namespace

// Tells the opponent, in his chat window, why his screen waits.
void UGameScreen::TellOpponent(const char* text) {
    UGameDocument* d = gamedocument(thisapplication());
    UGameDocumentPeer* peer = d ? d->peerDocument : nullptr;
    if (UChatWindow* chat = peer ? peer->ChatWindow() : nullptr) chat->DoCommand(1002, const_cast<char*>(text));
}

bool UGameScreen::MayRun(MENU_TAG command) {
    const ScreenCommandTable& table = screencommands();
    const ScreenCommandRow* row = table.Find(command);
    if (!row || !row->gated) return true;
    const int side = turnside();
    PWR_CMenuBar* bar = GetMenuBar();
    ScreenContext context{this};
    if (command == 317) {
        // The quick substitute goes with this side's lineup command.
        if (!table.Allows(context, side, 309) && !table.Allows(context, side, 310)) return false;
        return !bar || bar->IsEnabled(309) || bar->IsEnabled(310);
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
    const int16_t outerBusy = menuCommandBusy;
    menuCommandBusy = 1;
    BeginBusyBoth();
    startedByRoll = command == 6001;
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
            if (displayon && stopinning > 96 && IsAlive()) xvt_dwin_update(GetXVTWindow());
            run.command = 301;
            continue;
        }
        break;
    }
    if (endofgame == 0) EnableTurn();
    menuCommandBusy = outerBusy;
}

void UGameScreen::DoCommand(long command, void* data) {
    if (commandBusy) return;
    commandBusy = 1;
    bool fromPeer = false;
    UCommandRecord* record = nullptr;
    if (command == 31000 && data) {
        record = static_cast<UCommandRecord*>(data);
        command = record->itsCommand;
        data = record->itsData;
        fromPeer = true;
    }
    switch (command) {
        case 301:
        case 302:
        case 303:
        case 304:
        case 305:
        case 306:
        case 307:
        case 308:
        case 311:
        case 315:
        case 316:
        case 3024:
        case 3027:
        case 6001:
            DoMenuCommand(MENU_TAG(command), false, false);
            break;
        case 66:
        case 67:
            if (playByPlayView && data) {
                COLOR colour = le::u32(static_cast<const uint8_t*>(data), 0);
                if (command == 66) setviewforecolor(playByPlayView, colour);
                else setviewbackcolor(playByPlayView, colour);
            }
            break;
        case 309:
        case 310: {
            gotstats = 0;
            auto* window = new ULineupWindow(dynamic_cast<UGameDocument*>(GetDocument()), command == 309 ? 1 : 0, 2,
                                             nullptr, -1);
            window->Disable();
            window->Run(1);
            if (fromPeer) {
                // The other copy's window for the same command.
                if (auto* other = reinterpret_cast<ULineupWindow*>(record->itsExtra)) {
                    window->partner = other;
                    other->partner = window;
                    other->Enable();
                }
                window->Enable();
                // Drawn now: the other copy made this window from inside its
                // own command, and its first update would wait behind it.
                xvt_dwin_update(window->GetXVTWindow());
            } else {
                if (UGameScreenPeer* peer = PeerScreenByDocument()) {
                    UCommandRecord forward(this, peer->ScreenWindow(), reinterpret_cast<intptr_t>(window), command, nullptr);
                    peer->DoCommand(31000, &forward);
                } else {
                    window->Enable();
                }
            }
            break;
        }
        case 312:
            quickInning = quickInning ? 0 : 1;
            break;
        case 6002:
        case 6003:
        case 6004:
        case 6005:
        case 6006:
        case 6007:
        case 6008:
        case 6010:
            DoListCommand(command, 0);
            break;
        case 20002:
        case 20003:
            break;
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
