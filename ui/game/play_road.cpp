// The game screen's two command handlers: DoMenuCommand runs every menu and
// toolbar command, the play itself among them (the play road), and
// DoCommand takes commands from views, windows and the opponent's screen.
// A play has two turns: the defence's first press only marks the defence
// ready, the next press resolves the play.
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
#include "ui/game/quick_sub_dialog.h"
#include "ui/game/recreate_play_dialog.h"
#include "ui/game/screen_dialogs.h"
#include "ui/kit/bapp.h"
#include "ui/kit/command_record.h"
#include "ui/kit/text.h"
#include "ui/kit/color_dialog.h"
#include "ui/kit/layout.h"
#include "ui/kit/string_helpers.h"

namespace {

constexpr size_t kManualEntry = opts::kEntryMode;  // 0: plays entered by hand
constexpr size_t kPbpText = opts::kPbpColor, kPbpBack = 219;
constexpr int16_t kWaitCursor = 4;
constexpr int kQuickSpectator = 97, kQuickInning = 98;

BApp* thisapplication() { return static_cast<BApp*>(PWR_CObjectRWC::GetG()->GetApplication()); }

// Whether a user (not the computer) manages team t.
bool usermanages(int t) { return option.byte(opts::kHomeHuman + size_t(t & 1)) != 0; }

// The computer manager's answer as a command (0: none).
MENU_TAG computercommand(int r) {
    static constexpr MENU_TAG kCommands[8] = {0, 302, 303, 304, 305, 306, 307, 308};
    return r >= 0 && r < 8 ? kCommands[r] : 0;
}

void saveholds() {
    managerhold[0] = option.byte(opts::kHomeHuman);
    managerhold[1] = option.byte(opts::kVisitorHuman);
    dicehold = option.byte(opts::kDice);
    splitshold = option.byte(opts::kSplits);
}

COLOR optioncolor(size_t at) { return le::u32(option.b, at); }

// The play and strategy commands, which only the manager whose turn it is
// may run.
bool isturncommand(MENU_TAG c) { return (c >= 301 && c <= 317) || c == 6001; }

}  // namespace

// Tells the opponent, in his chat window, why his screen waits.
void UGameScreen::TellOpponent(const char* text) {
    UGameDocument* d = gamedocument(thisapplication());
    UGameDocumentPeer* peer = d ? d->peerDocument : nullptr;
    if (UChatWindow* chat = peer ? peer->ChatWindow() : nullptr) chat->DoCommand(1002, const_cast<char*>(text));
}

bool UGameScreen::MayRun(MENU_TAG command) {
    if (!isturncommand(command)) return true;
    const int side = turnside();
    PWR_CMenuBar* bar = GetMenuBar();
    if (command == 317) {
        // The quick substitute goes with this side's lineup command.
        if (!turnallows(side, 309) && !turnallows(side, 310)) return false;
        return !bar || bar->IsEnabled(309) || bar->IsEnabled(310);
    }
    MENU_TAG item = command == 6001 ? 301 : command;
    if (!turnallows(side, item)) return false;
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
    if (menuCommandBusy && command != 32004) return;
    // A play or strategy command out of turn, or for an item the menu holds
    // disabled, changes nothing, whoever sent it.
    if (!MayRun(command)) return;
    const int16_t outerBusy = menuCommandBusy;
    menuCommandBusy = 1;
    BeginBusyBoth();
    startedByRoll = command == 6001;
    MENU_TAG c = command;
    const int side = turnside();
    PWR_CMenuBar* bar = GetMenuBar();
    bool askedDefense = false;

    for (;;) {
        bool afterPlay = true;  // continuation step 3
        if (c >= 50 && c < 100) TellOpponent("Please wait while opponent updates options...");
        switch (c) {
            case 301:
            case 6001: {
                if (defenseReady == 0) {
                    defenseReady = 1;
                    if (displayon) RefreshMenus(bar, 0);
                    afterPlay = false;
                    break;
                }
                if (playRunning) break;
                if (option.byte(kManualEntry) == 0 && displayon) {
                    // Plays entered by hand; after OK or Cancel alike the
                    // screen goes on as after any play.
                    auto* dialog = new URecreatePlayDialog();
                    EnableTurn();
                    dialog->Run();
                    break;
                }
                if (displayon && IsAlive()) xvt_win_set_cursor(GetXVTWindow(), kWaitCursor);
                bool roll = false;
                if (!usermanages(defense) && !PitchAroundBatter) {
                    askedDefense = true;
                    if (MENU_TAG d = computercommand(computerlogic(1, 1))) {
                        if (stopinning == kQuickInning) quickoff();
                        c = d;
                        continue;
                    }
                }
                if (!usermanages(offense)) {
                    if (MENU_TAG d = computercommand(computerlogic(0, 1))) {
                        if (stopinning == kQuickInning) quickoff();
                        c = d;
                        continue;
                    }
                    roll = startedByRoll;
                } else {
                    roll = c == 6001 || (askedDefense && startedByRoll);
                }
                if (roll && option.byte(opts::kDice) != 0) {
                    EnableTurn();
                    rollTillMouseUp = 1;
                }
                if (quickInning && displayon) {
                    saveholds();
                    stopbases[1] = bases[1].runner();
                    stopbases[2] = bases[2].runner();
                    stopbases[3] = bases[3].runner();
                    stophalf = half;
                    stopscore = totrun[offense & 1];
                    option.b[opts::kSplits] = 1;
                    option.b[opts::kDice] = 1;
                    stopinning = kQuickInning;
                }
                playRunning = 1;
                playaction(0);
                playRunning = 0;
                // The next play-by-play line, on either screen, opens a new play.
                MarkNewPlay();
                if (UGameScreenPeer* peer = PeerScreenByDocument()) peer->MarkNewPlay();
                rollTillMouseUp = 0;
                if (displayon) xvt_win_release_pointer();
                gotstats = 0;
                break;
            }
            case 302:
                holdrunner();
                gotstats = 0;
                break;
            case 303:
                setdefense();
                noautohold = 1;
                gotstats = 0;
                break;
            case 304: {
                if (usermanages(defense) && IsPitchAroundSituation()) {
                    const char* labels[] = {"Issue Intentional Walk", "Pitch Around Batter", nullptr};
                    int a = askuser("Strategy Choice", nullptr, "What strategy do you choose?", labels, 1, 0,
                                    half == 0);
                    if (a < 0) {
                        PitchAroundBatter = 0;
                        break;
                    }
                    PitchAroundBatter = int16_t(a);
                }
                if (displayon && usermanages(defense) && leaguelocked()) {
                    std::snprintf(tempmsg, sizeof tempmsg, "FINAL WARNING - are you sure you want to %s?",
                                  PitchAroundBatter ? "pitch around the batter" : "intentionally walk the batter");
                    if (askuser("FINAL WARNING", nullptr, tempmsg, yesorno, 0, 1, half == 0) != 0) break;
                }
                if (PitchAroundBatter) {
                    int index = le::i16(matchup.b, 0);
                    const newplayer* card = nullptr;
                    if (matchup.b[2] == 0 && index >= 0 && index < kBatters) card = &newbatter[offense & 1][index];
                    else if (matchup.b[2] != 0 && index >= 0 && index < kPitchers) card = &newpitcher[offense & 1][index];
                    char first[17] = "", last[17] = "";
                    if (card) {
                        le::gettext(card->b, card::kFirstName, card::kNameSize, first, sizeof first);
                        le::gettext(card->b, card::kLastName, card::kNameSize, last, sizeof last);
                    }
                    std::snprintf(tempmsg, sizeof tempmsg, "Defensive manager has decided to pitch around %s %s",
                                  first, last);
                    pbpline(tempmsg);
                    c = 301;
                    continue;
                }
                if (IsAlive()) xvt_win_set_cursor(GetXVTWindow(), kWaitCursor);
                setsituation();
                psplay.b[2] = gamelineup[offense & 1][batterup[offense & 1] % 9];
                for (int b = 1; b <= 3; ++b) psplay.b[2 + b] = bases[b].runner();
                walkhbp(0);
                preplaybyplay(2);
                if (pspointer >= 0 && size_t(pspointer) < kPlayStackSize) playstack[pspointer] = psplay;
                processplay(0, 0);
                gotstats = 0;
                break;
            }
            case 305:
            case 306:
            case 307:
            case 308: {
                if (!usermanages(defense) && !PitchAroundBatter) {
                    if (MENU_TAG d = computercommand(computerlogic(1, 1))) {
                        if (stopinning == kQuickInning) quickoff();
                        c = d;
                        continue;
                    }
                }
                if (IsAlive()) xvt_win_set_cursor(GetXVTWindow(), kWaitCursor);
                if (c == 305) stealbase();
                else if (c == 306) hitandrun(1);
                else if (c == 307) sacbunt(1);
                else squeezeplay(1);
                gotstats = 0;
                break;
            }
            case 309:
            case 310:
                DoCommand(c, nullptr);
                break;
            case 311:
            case 316:
                if (c == 311) TellOpponent("Please wait while opponent checks information...");
                rungamenotebook(this, c == 311 ? 0 : 1);
                break;
            case 314:
                if (option.byte(kManualEntry) == 0) {
                    errormessage("Cannot use Quick Play with Manual Entry mode");
                    break;
                }
                runquickplay(this);
                break;
            case 312:
                if (option.byte(kManualEntry) == 0) {
                    errormessage("Cannot use Quick Inning with Manual Entry mode");
                    break;
                }
                std::snprintf(msg, sizeof msg, "%s",
                              quickInning == 0 ? "Quick Inning mode is now ON." : "Quick Inning mode is now OFF.");
                DoCommand(312, nullptr);
                if (UGameScreenPeer* peer = PeerScreenByApplication()) peer->DoCommand(312, nullptr);
                askuser("NOTE:", nullptr, msg, okpb, 0, 1, half != 0);
                break;
            case 313:
                if (option.byte(kManualEntry) == 0) {
                    errormessage("Cannot use Quick Spectator with Manual Entry mode");
                    break;
                }
                saveholds();
                option.b[opts::kHomeHuman] = option.b[opts::kVisitorHuman] = 0;
                option.b[opts::kSplits] = option.b[opts::kDice] = 1;
                stopinning = kQuickSpectator;
                break;
            case 315:
                if (side != half || defenseReady != 0) break;
                if (option.byte(opts::kFatigueRule) != 2) {
                    errormessage("Only valid when using pitch-count rules");
                    break;
                }
                if (moundvisited) {
                    errormessage("You may only visit the mound once per inning for each pitcher.");
                    break;
                }
                if (askuser("Visit Mound", "You are allowed one mound visit per innning for each pitcher.",
                            "Do you wish to visit the mound?", yesorno, 0, 0, half == 0) == 0) {
                    int f = pcfatigue(defense, 0);
                    if (f == 0) std::snprintf(msg, sizeof msg, "Pitcher is okay - no fatigue yet");
                    else std::snprintf(msg, sizeof msg, "Pitcher fatigued - level %d", 9 - f);
                    xvt_dm_post_note("%s", msg);
                    moundvisited = 1;
                    gotstats = 0;
                }
                break;
            case 317: {
                auto* dialog = new UQuickSubDialog(side);
                dialog->Run();
                if (tempmsg[0]) {
                    defenseReady = 0;
                    gotstats = 0;
                    pbpline(tempmsg);
                }
                break;
            }
            case 3024:
            case 3027:
                gotstats = 0;
                break;
            case 20003:
                break;
            case 32003: {
                xvt_app_process_pending_events();
                if (UGameScreenPeer* peer = PeerScreenByDocument()) peer->Close();
                xvt_app_process_pending_events();
                menuCommandBusy = outerBusy;
                Close();
                return;
            }
            case 32004:
            case 32005: {
                std::snprintf(gameDirectory.spec.dir.path, sizeof gameDirectory.spec.dir.path, "%s",
                              GameDirectory.path);
                std::snprintf(saveName, sizeof saveName, "pickup.sav");
                std::snprintf(gameDirectory.spec.name, sizeof gameDirectory.spec.name, "%s", saveName);
                SelectDirectory(&GameDirectory);
                savethegame(saveName);
                if (PWR_CDocument* d = GetDocument()) d->SetSave(false);
                EnableTurn();
                // A save inside another command leaves that command's guard
                // as it found it.
                menuCommandBusy = outerBusy;
                return;
            }
            case 32026:
                dellastplay(side == 0 ? 1 : 0);
                break;
            case 55:
            case 56: {
                COLOR chosen = choosecolor(c == 55 ? layout.offenseColor() : layout.defenseColor());
                if (c == 55) layout.setOffenseColor(chosen);
                else layout.setDefenseColor(chosen);
                LayoutChanged();
                RebuildBoth(1, 1);
                break;
            }
            case 57:
            case 58: {
                size_t at = c == 57 ? kPbpText : kPbpBack;
                COLOR chosen = choosecolor(optioncolor(at));
                le::put32(option.b, at, chosen);
                if (playByPlayView) {
                    if (c == 57) setviewforecolor(playByPlayView, chosen);
                    else setviewbackcolor(playByPlayView, chosen);
                }
                writeoptions(0);
                if (UGameScreenPeer* peer = PeerScreenByDocument())
                    peer->DoCommand(c == 57 ? 66 : 67, &option.b[at]);
                break;
            }
            case 64:
                PWR_CWindow::DoMenuCommand(c, shift, control);
                RebuildBoth(1, 1);
                break;
            default:
                PWR_CWindow::DoMenuCommand(c, shift, control);
                EnableTurn();
                menuCommandBusy = outerBusy;
                return;
        }

        // The continuation.
        if (afterPlay && AfterPlay()) {
            RefreshMenus(bar, 0);
            if (stopinning > 96) gotstats = 0;
            DrawField(0);
            DrawMatchup(0);
        }
        playsHandled = 1;
        if ((displayon == 0 && endofgame == 0) || stopinning != 0) {
            if (endofgame) break;
            if (displayon && stopinning > 96 && IsAlive()) xvt_dwin_update(GetXVTWindow());
            c = 301;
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
