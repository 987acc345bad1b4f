// The rows of the game screen's command table and their handlers. A play
// has two turns: the defence's first press only marks the defence ready,
// the next press resolves the play (the play road). The computer manager's
// answer, or a pitch-around, hands the run over to another command.
#include "ui/game/screen_commands.h"

#include <cstdio>
#include <cstring>
#include <span>

#include "host/engine.h"
#include "host/functions.h"
#include "host/globals.h"
#include "platform/pwr/document.h"
#include "platform/pwr/menubar.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/game_screen.h"
#include "ui/game/game_turn.h"
#include "ui/game/park_layout.h"
#include "ui/game/quick_sub_dialog.h"
#include "ui/game/recreate_play_dialog.h"
#include "ui/game/screen_dialogs.h"
#include "ui/kit/bapp.h"
#include "ui/kit/color_dialog.h"
#include "ui/kit/layout.h"
#include "ui/kit/park_layout_owner.h"
#include "ui/kit/side.h"
#include "ui/kit/text.h"
#include "ui/resources/menus.h"

namespace {

constexpr int16_t kScreenCommandsWaitCursor = 4;
// Marker values for stopinning. Play stores kQuickInning and QuickSpectator stores the other one;
// handover tests for kQuickInning to decide whether quickoff has to run.
constexpr int kScreenCommandsQuickSpectator = 97, kQuickInning = 98;
// The play press of the toolbar and the keys: it rolls the dice and
// follows the Play item.
constexpr MENU_TAG kPlayPress = SCREEN_PLAY_ROLLING;

// Whether a user (not the computer) manages team t.
bool usermanages(int t) { return option.byte(opt::at::homeHuman + size_t(t & 1)) != 0; }

// The computer manager's answer as a command (0: none).
MENU_TAG computercommand(int r) {
    // The index is the number computerlogic returns, so the order of the entries is part of that
    // contract. An answer of 3 becomes SCREEN_WALK and 7 becomes SCREEN_SQUEEZE.
    static constexpr MENU_TAG kCommands[8] = {0,           SCREEN_HOLD_RUNNER, SCREEN_SET_DEFENSE,
                                              SCREEN_WALK, SCREEN_STEAL,       SCREEN_HIT_AND_RUN,
                                              SCREEN_BUNT, SCREEN_SQUEEZE};
    // The range check comes before the lookup: -1 or 8 gives 0, the same as the entry for answer
    // 0, and handover then leaves the current command alone.
    return r >= 0 && r < 8 ? kCommands[r] : 0;
}

// Keeps the four option bytes that the quick modes overwrite. It has to run before they are
// changed, as Play and QuickSpectator do; called afterwards it would keep the forced values
// instead of the user's own.
void saveholds() {
    managerhold[0] = option.byte(opt::at::homeHuman);
    managerhold[1] = option.byte(opt::at::visitorHuman);
    dicehold = option.byte(opt::at::dice);
    splitshold = option.byte(opt::at::splits);
}

// Reads four bytes in little-endian order at the given offset of the option block.
// PlayByPlayColour writes the same field back with le::put32, so the two must agree on the byte
// order.
COLOR optioncolor(size_t at) { return le::u32(option.b, at); }

// The league's play options reach a running game only through their
// working copies in the option block: after an option dialog the screen
// copies the bytes that dialog edits, pair by pair.
struct OptionPair {
    // The offset of the field in option.b, its offset in leagueinfo.b, and its size in bytes. The
    // copy checks none of them, so the width must fit the field on both sides.
    size_t to, from, width;
};
// The homeHuman and visitorHuman bytes are among these pairs, so the preferences dialog can change
// what usermanages answers in the middle of a game.
constexpr OptionPair kPreferencePairs[] = {
    {opt::at::entryMode, leaguei::at::entryMode, 1},   {opt::at::dice, leaguei::at::dice, 1},
    {opt::at::splits, leaguei::at::splits, 1},         {opt::at::pbpLevel, leaguei::at::pbpLevel, 1},
    {opt::at::showFlight, leaguei::at::showFlight, 1}, {opt::at::boardInfo, leaguei::at::boardInfo, 1},
    {opt::at::trivia, leaguei::at::trivia, 2},         {opt::at::news, leaguei::at::news, 2},
    {opt::at::savePbp, leaguei::at::savePbp, 1},       {opt::at::pbpTest, leaguei::at::pbpTest, 1},
    {opt::at::homeHuman, leaguei::at::homeHuman, 1},   {opt::at::visitorHuman, leaguei::at::visitorHuman, 1},
    {opt::at::flightDelay, leaguei::at::flightDelay, 4}, {opt::at::pbpDelay, leaguei::at::pbpDelay, 4},
};
// The dice and splits pairs also stand in kPreferencePairs, because both dialogs lead to those two
// bytes. A change to their offsets or widths belongs in both tables.
constexpr OptionPair kDicePairs[] = {
    {opt::at::dice, leaguei::at::dice, 1},
    {opt::at::diceDelay, leaguei::at::diceDelay, 1},
    {opt::at::diceStop, leaguei::at::diceStop, 1},
    {opt::at::splits, leaguei::at::splits, 1},
};
// The crowd byte has to be in this list: LeagueOptions reads the option block's copy right after
// the sound dialog to decide whether the crowd starts again.
constexpr OptionPair kSoundPairs[] = {
    {opt::at::crowd, leaguei::at::crowd, 1},           {opt::at::music, leaguei::at::music, 1},
    {opt::at::diceSounds, leaguei::at::diceSounds, 1}, {opt::at::batCrack, leaguei::at::batCrack, 1},
    {opt::at::homeRunSound, leaguei::at::homeRunSound, 1}, {opt::at::vendor, leaguei::at::vendor, 1},
    {opt::at::soundByte, leaguei::at::soundByte, 1},
};
constexpr OptionPair kAutoplayPairs[] = {
    {opt::at::autoplayWhen, leaguei::at::autoplayWhen, 1}, {opt::at::autoplayWhere, leaguei::at::autoplayWhere, 1},
    {opt::at::autoplayWhat, leaguei::at::autoplayWhat, 1}, {opt::at::autoTrades, leaguei::at::autoTrades, 1},
    {opt::at::daysOff, leaguei::at::daysOff, 1},           {opt::at::viewScores, leaguei::at::viewScores, 1},
    {opt::at::resultFiles, leaguei::at::resultFiles, 1},   {opt::at::subsets, leaguei::at::subsets, 4},
};
// A single pair moves the whole 16-byte event field at once.
constexpr OptionPair kEventPairs[] = {{opt::at::autoplayEvents, leaguei::at::autoplayEvents, 16}};

// Picks the pair table that belongs to the option dialog just run. A command without a table
// leaves the span empty, so the loop does nothing and no option changes.
void copyleagueoptions(MENU_TAG command) {
    std::span<const OptionPair> pairs;
    switch (command) {
        case CMD_GAME_PREFERENCES: pairs = kPreferencePairs; break;
        case CMD_DICE_SETTINGS: pairs = kDicePairs; break;
        case CMD_SOUND_SETTINGS: pairs = kSoundPairs; break;
        case CMD_AUTOPLAY_OPTIONS: pairs = kAutoplayPairs; break;
        case CMD_AUTOPLAY_EVENTS: pairs = kEventPairs; break;
        default: break;
    }
    // The copy goes one way, from the league to the game. Values that only the game holds are
    // replaced, such as the 1s that QuickSpectator puts into splits and dice when kPreferencePairs
    // is copied.
    for (const OptionPair& p : pairs) std::memcpy(option.b + p.to, leagueinfo.b + p.from, p.width);
}

// ---------------------------------------------------------------- rules

// The play and strategy commands follow the turn table.
template <MENU_TAG Tag>
CommandState turnrule(ScreenContext&, int side) {
    // The rule receives only the context and the side, not the command, so the tag is bound as a
    // template argument and each table row gets its own instance. The first match in the side's
    // turn list decides.
    for (const TurnCommand& c : turncommands(side))
        if (c.command == Tag) return commandstate(c.enabled);
    // A command missing from this side's turn list yields Keep instead of Off.
    return CommandState::Keep;
}
// Finds the item's text in the same turn list as turnrule. Only the rows for the walk and the bunt
// use it; the other turn commands have no title function.
template <MENU_TAG Tag>
const char* turntitle(ScreenContext&, int side) {
    for (const TurnCommand& c : turncommands(side))
        if (c.command == Tag) return c.title;
    // A null title is the answer for a command that the side's turn list does not hold.
    return nullptr;
}

// Undo Last Play: the fielding manager's, on his turn once there is a play
// to take back; never in a league its commissioner locked.
CommandState undorule(ScreenContext&, int side) {
    GameTurn t = gameturn(side);
    // This test comes before the league lock, so the side that is not fielding gets Keep even in a
    // locked league.
    if (!t.fields) return CommandState::Keep;
    if (leaguelocked()) return CommandState::Off;
    // With pspointer at 18 the item is still off; 19 is the first value that can turn it on.
    return commandstate(t.myTurn && pspointer > 18);
}
const char* undotitle(ScreenContext&, int) { return "~Undo Last Play"; }

// The host user's options, close and quit: on his turn only. The remote
// user's items are the document's to set.
CommandState hostturnrule(ScreenContext&, int side) {
    GameTurn t = gameturn(side);
    return t.hostSide ? commandstate(t.myTurn) : CommandState::Keep;
}
// On the host side the item needs three things at once: the turn, a document, and unsaved changes
// in it. A null screen or a null document counts as nothing to save and gives the off state.
CommandState saverule(ScreenContext& context, int side) {
    GameTurn t = gameturn(side);
    if (!t.hostSide) return CommandState::Keep;
    PWR_CDocument* d = context.screen ? context.screen->GetDocument() : nullptr;
    return commandstate(t.myTurn && d && d->NeedsSaving());
}
// Used for CMD_SAVE_AND_QUIT: the host side has the item off whether or not it is on turn, and the
// other side gets Keep.
CommandState offforhostrule(ScreenContext&, int side) {
    return gameturn(side).hostSide ? CommandState::Off : CommandState::Keep;
}

}  // namespace

// ---------------------------------------------------------------- handlers

struct ScreenCommands {
    using End = ScreenStepEnd;

    // The computer manager answers for a side no user manages: its command
    // runs in place of this one.
    static bool handover(ScreenRun& r, bool defence) {
        // The first argument names the manager who is asked: 1 for the defence, 0 for the offence.
        MENU_TAG d = computercommand(computerlogic(defence ? 1 : 0, 1));
        if (!d) return false;
        // A quick inning in progress is ended before the other command takes over, since that
        // command does not go on through Play.
        if (stopinning == kQuickInning) quickoff();
        // Replacing r.command is only half of the handover. The caller must also return
        // End::Again, so that the run starts over with the new command.
        r.command = d;
        return true;
    }

    // The checks run in a fixed order: defence ready, play already running, manual entry, the
    // computer managers, the dice roll, the quick inning's snapshot, and only then playaction.
    // Every early return leaves before the game state of the play is touched.
    static End Play(UGameScreen& s, ScreenRun& r) {
        // The first press only sets the flag and refreshes the menus for the new turn. It ends
        // with NoAfterPlay because no play has taken place.
        if (defenseReady == 0) {
            defenseReady = 1;
            if (displayon) s.RefreshMenus(r.bar, 0);
            return End::NoAfterPlay;
        }
        // While playaction runs the flag is 1, so a play command arriving in the meantime goes no
        // further and cannot start a second play inside the first.
        if (playRunning) return End::AfterPlay;
        if (option.entryMode() == 0 && displayon) {
            // Plays entered by hand; after OK or Cancel alike the screen
            // goes on as after any play.
            auto* dialog = new URecreatePlayDialog();
            s.EnableTurn();
            dialog->Run();
            return End::AfterPlay;
        }
        if (displayon && s.IsAlive()) xvt_win_set_cursor(s.GetXVTWindow(), kScreenCommandsWaitCursor);
        bool roll = false;
        // The defence is asked before the offence, and its command ends this pass at once. With
        // PitchAroundBatter set it has already decided; asking again could bring another walk
        // answer and lead straight back here.
        if (!usermanages(defense) && !PitchAroundBatter) {
            // Set before the answer is known, so it stays true when the computer has no command of
            // its own. The roll test below depends on that.
            r.askedDefense = true;
            if (handover(r, true)) return End::Again;
        }
        if (!usermanages(offense)) {
            if (handover(r, false)) return End::Again;
            roll = startedByRoll;
        } else {
            // The toolbar or key press rolls by itself. When the computer defence was asked,
            // r.command may no longer be kPlayPress, for example after a pitch-around turned it
            // into SCREEN_PLAY, so startedByRoll tells how the run began. A plain menu Play
            // against a user's defence does not roll.
            roll = r.command == kPlayPress || (r.askedDefense && startedByRoll);
        }
        // The roll also needs the dice option. The flag is raised before playaction and taken back
        // once the play is over.
        if (roll && option.byte(opt::at::dice) != 0) {
            s.EnableTurn();
            rollTillMouseUp = 1;
        }
        // Records the runners, the half and the batting side's score as they stand before the
        // play, since playaction can change them. The user's options are kept first, because
        // splits and dice are then forced to 1.
        if (quickInning && displayon) {
            saveholds();
            stopbases[1] = bases[1].runner();
            stopbases[2] = bases[2].runner();
            stopbases[3] = bases[3].runner();
            stophalf = half;
            stopscore = totrun[offense & 1];
            option.b[opt::at::splits] = 1;
            option.b[opt::at::dice] = 1;
            stopinning = kQuickInning;
        }
        // The flag must go back to 0 right after playaction; left at 1, each later press would end
        // at the check above and no further play could start.
        playRunning = 1;
        playaction(0);
        playRunning = 0;
        // The next play-by-play line, on either screen, opens a new play.
        s.MarkNewPlay();
        if (UGameScreenPeer* peer = s.PeerScreenByDocument()) peer->MarkNewPlay();
        rollTillMouseUp = 0;
        if (displayon) xvt_win_release_pointer();
        gotstats = 0;
        return End::AfterPlay;
    }

    static End HoldRunner(UGameScreen&, ScreenRun&) {
        holdrunner();
        gotstats = 0;
        return End::AfterPlay;
    }

    static End InfieldIn(UGameScreen&, ScreenRun&) {
        setdefense();
        noautohold = 1;
        gotstats = 0;
        return End::AfterPlay;
    }

    // Ends in one of two ways. A pitch-around is announced and rerouted as an ordinary play, while
    // a real walk is recorded and processed here without playaction. A computer manager's walk
    // skips both questions, as they are put only to a user's defence.
    static End IntentionalWalk(UGameScreen& s, ScreenRun& r) {
        if (usermanages(defense) && IsPitchAroundSituation()) {
            const char* labels[] = {"Issue Intentional Walk", "Pitch Around Batter", nullptr};
            // The answer is the index of the chosen label and goes directly into
            // PitchAroundBatter: 0 issues the walk, 1 pitches around. Changing the order of the
            // labels would swap the two. A negative answer means no choice, so the flag is cleared
            // and nothing is played.
            int a = askuser("Strategy Choice", nullptr, "What strategy do you choose?", labels, 1, 0, half == 0);
            if (a < 0) {
                PitchAroundBatter = 0;
                return End::AfterPlay;
            }
            PitchAroundBatter = int16_t(a);
        }
        // In a locked league undorule keeps Undo Last Play off, so the user confirms the decision
        // first. Only answer 0 goes ahead.
        if (displayon && usermanages(defense) && leaguelocked()) {
            std::snprintf(tempmsg, sizeof tempmsg, "FINAL WARNING - are you sure you want to %s?",
                          PitchAroundBatter ? "pitch around the batter" : "intentionally walk the batter");
            if (askuser("FINAL WARNING", nullptr, tempmsg, yesorno, 0, 1, half == 0) != 0) return End::AfterPlay;
        }
        if (PitchAroundBatter) {
            int index = matchup.batterIndex();
            const newplayer* card = nullptr;
            // Batters and pitchers have separate card tables with their own limits, so
            // batterIsPitcher selects both the table and the bound. An index outside the bound
            // leaves card null, and the announcement then carries empty names.
            if (matchup.batterIsPitcher() == 0 && index >= 0 && index < kBatters) card = &newbatter[offense & 1][index];
            else if (matchup.batterIsPitcher() != 0 && index >= 0 && index < kPitchers) card = &newpitcher[offense & 1][index];
            char first[17] = "", last[17] = "";
            if (card) {
                le::gettext(card->b, newplayer::at::firstName, card::kNameSize, first, sizeof first);
                le::gettext(card->b, newplayer::at::lastName, card::kNameSize, last, sizeof last);
            }
            std::snprintf(tempmsg, sizeof tempmsg, "Defensive manager has decided to pitch around %s %s", first,
                          last);
            pbpline(tempmsg);
            // The play goes through Play like any other, and the nonzero PitchAroundBatter keeps
            // the computer defence from being asked again there.
            r.command = SCREEN_PLAY;
            return End::Again;
        }
        if (s.IsAlive()) xvt_win_set_cursor(s.GetXVTWindow(), kScreenCommandsWaitCursor);
        setsituation();
        // The batting position wraps around the nine lineup slots: a batterup of 10 gives slot 1.
        // Batter and runners are written before walkhbp, so the record shows who stood where when
        // the walk was issued.
        psplay.set_batter(gamelineup[offense & 1][batterup[offense & 1] % 9]);
        // Bases count from 1 and the record's runner slots from 0, so first base goes to slot 0
        // and third base to slot 2.
        for (int b = 1; b <= 3; ++b) psplay.set_runners(b - 1, bases[b].runner());
        walkhbp(0);
        preplaybyplay(2);
        // The record is stored only when pspointer lies inside the stack. Outside it the copy is
        // skipped, but processplay still runs.
        if (pspointer >= 0 && size_t(pspointer) < kPlayStackSize) playstack[pspointer] = psplay;
        processplay(0, 0);
        gotstats = 0;
        return End::AfterPlay;
    }

    // Steal, hit and run, bunt, squeeze: the defence's computer manager
    // answers first.
    static End OffensivePlay(UGameScreen& s, ScreenRun& r) {
        // Only the defence is asked, since the offence has just made its choice. A pitch-around
        // already decided skips the question, as in Play.
        if (!usermanages(defense) && !PitchAroundBatter && handover(r, true)) return End::Again;
        if (s.IsAlive()) xvt_win_set_cursor(s.GetXVTWindow(), kScreenCommandsWaitCursor);
        // The squeeze is the final else, so any command not named here runs as a squeeze. A new
        // table row that uses this handler needs a branch of its own.
        if (r.command == SCREEN_STEAL)
            stealbase();
        else if (r.command == SCREEN_HIT_AND_RUN)
            hitandrun(1);
        else if (r.command == SCREEN_BUNT)
            sacbunt(1);
        else squeezeplay(1);
        gotstats = 0;
        return End::AfterPlay;
    }

    // Serves both lineup rows: the command number is passed on unchanged and tells DoCommand which
    // lineup is meant.
    static End Lineup(UGameScreen& s, ScreenRun& r) {
        s.DoCommand(r.command, nullptr);
        return End::AfterPlay;
    }

    static End Notebook(UGameScreen& s, ScreenRun& r) {
        // Only the notebook command itself sends the opponent the waiting message. The second-page
        // command comes through here too, but silently and with page argument 1.
        if (r.command == SCREEN_NOTEBOOK) s.TellOpponent("Please wait while opponent checks information...");
        rungamenotebook(&s, r.command == SCREEN_NOTEBOOK ? 0 : 1);
        return End::AfterPlay;
    }

    static End QuickPlay(UGameScreen& s, ScreenRun&) {
        // An entry mode of 0 is manual entry, where Play opens a dialog for each play, so the
        // quick modes turn it away.
        if (option.entryMode() == 0) {
            errormessage("Cannot use Quick Play with Manual Entry mode");
            return End::AfterPlay;
        }
        runquickplay(&s);
        return End::AfterPlay;
    }

    static End QuickInning(UGameScreen& s, ScreenRun&) {
        if (option.entryMode() == 0) {
            errormessage("Cannot use Quick Inning with Manual Entry mode");
            return End::AfterPlay;
        }
        // The text is chosen before the command switches the mode: a quickInning of 0 at this
        // point means the mode is about to go on. Built after DoCommand, the message would say the
        // opposite.
        std::snprintf(msg, sizeof msg, "%s",
                      quickInning == 0 ? "Quick Inning mode is now ON." : "Quick Inning mode is now OFF.");
        s.DoCommand(SCREEN_QUICK_INNING, nullptr);
        if (UGameScreenPeer* peer = s.PeerScreenByApplication()) peer->DoCommand(SCREEN_QUICK_INNING, nullptr);
        askuser("NOTE:", nullptr, msg, okpb, 0, 1, half != 0);
        return End::AfterPlay;
    }

    static End QuickSpectator(UGameScreen&, ScreenRun&) {
        if (option.entryMode() == 0) {
            errormessage("Cannot use Quick Spectator with Manual Entry mode");
            return End::AfterPlay;
        }
        // The user's settings are kept before both human bytes go to 0. From then on usermanages
        // is false for either team, so Play asks the computer for defence and offence alike.
        saveholds();
        option.b[opt::at::homeHuman] = option.b[opt::at::visitorHuman] = 0;
        option.b[opt::at::splits] = option.b[opt::at::dice] = 1;
        stopinning = kScreenCommandsQuickSpectator;
        return End::AfterPlay;
    }

    static End VisitMound(UGameScreen&, ScreenRun& r) {
        // The wrong side, or a defence already marked ready, is turned away without a message; the
        // checks that follow explain themselves to the user.
        if (r.side != half || defenseReady != 0) return End::AfterPlay;
        if (option.byte(opt::at::fatigueRule) != 2) {
            errormessage("Only valid when using pitch-count rules");
            return End::AfterPlay;
        }
        if (moundvisited) {
            errormessage("You may only visit the mound once per inning for each pitcher.");
            return End::AfterPlay;
        }
        if (askuser("Visit Mound", "You are allowed one mound visit per innning for each pitcher.",
                    "Do you wish to visit the mound?", yesorno, 0, 0, half == 0) == 0) {
            // A result of 0 means no fatigue. Otherwise the level shown runs against the returned
            // number: 8 is reported as level 1, and 3 as level 6.
            int f = pcfatigue(defense, 0);
            if (f == 0) std::snprintf(msg, sizeof msg, "Pitcher is okay - no fatigue yet");
            else std::snprintf(msg, sizeof msg, "Pitcher fatigued - level %d", 9 - f);
            xvt_dm_post_note("%s", msg);
            // Set only after a yes, so declining the question does not use up the visit.
            moundvisited = 1;
            gotstats = 0;
        }
        return End::AfterPlay;
    }

    static End QuickSubstitute(UGameScreen&, ScreenRun& r) {
        auto* dialog = new UQuickSubDialog(r.side);
        dialog->Run();
        // The dialog reports through the shared tempmsg: text in it is taken as a substitution and
        // becomes the play-by-play line. Clearing defenseReady makes the next play press mark the
        // defence ready again before a play can run.
        if (tempmsg[0]) {
            defenseReady = 0;
            gotstats = 0;
            pbpline(tempmsg);
        }
        return End::AfterPlay;
    }

    static End StatisticsChanged(UGameScreen&, ScreenRun&) {
        gotstats = 0;
        return End::AfterPlay;
    }

    static End Nothing(UGameScreen&, ScreenRun&) { return End::AfterPlay; }

    static End CloseGame(UGameScreen& s, ScreenRun& r) {
        // Pending events are handled before the other screen is closed and again afterwards, so
        // whatever its closing has queued is dealt with while this screen still exists.
        xvt_app_process_pending_events();
        if (UGameScreenPeer* peer = s.PeerScreenByDocument()) peer->Close();
        xvt_app_process_pending_events();
        // The guard goes back before the screen does.
        menuCommandBusy = r.outerBusy;
        s.Close();
        return End::Return;
    }

    // A save inside another command leaves that command's guard as it
    // found it (the run gives it back on Return).
    static End SaveGame(UGameScreen& s, ScreenRun&) {
        std::snprintf(s.gameDirectory.spec.dir.path, sizeof s.gameDirectory.spec.dir.path, "%s",
                      GameDirectory.path);
        // The name is fixed, so a save replaces the earlier one in the same directory.
        std::snprintf(s.saveName, sizeof s.saveName, "pickup.sav");
        std::snprintf(s.gameDirectory.spec.name, sizeof s.gameDirectory.spec.name, "%s", s.saveName);
        // savethegame gets a bare file name, so the directory has to be selected first.
        SelectDirectory(&GameDirectory);
        savethegame(s.saveName);
        // Has to come before the menu refresh: saverule asks the document whether it needs saving,
        // and would otherwise leave the item on.
        if (PWR_CDocument* d = s.GetDocument()) d->SetSave(false);
        s.EnableTurn();
        // Saved: "Save Game" goes off until the next play changes the game.
        s.RefreshMenus(s.GetMenuBar(), 0);
        return End::Return;
    }

    static End UndoPlay(UGameScreen&, ScreenRun& r) {
        // The side passed on is the opposite of the one that gave the command.
        dellastplay(otherside(r.side));
        return End::AfterPlay;
    }

    static End FieldColour(UGameScreen& s, ScreenRun& r) {
        const bool offence = r.command == SCREEN_OFFENSE_COLOUR;
        COLOR chosen = choosecolor(offence ? s.layout.offenseColor() : s.layout.defenseColor());
        if (offence) s.layout.setOffenseColor(chosen);
        else s.layout.setDefenseColor(chosen);
        s.LayoutChanged();
        s.RebuildBoth(1, 1);
        return End::AfterPlay;
    }

    static End PlayByPlayColour(UGameScreen& s, ScreenRun& r) {
        const bool text = r.command == SCREEN_PBP_TEXT_COLOUR;
        size_t at = text ? opt::at::pbpColor : opt::at::pbpBackColor;
        COLOR chosen = choosecolor(optioncolor(at));
        // The option block is updated first, since the steps below depend on it: writeoptions
        // saves it, and the other screen is handed a pointer to these same four bytes.
        le::put32(option.b, at, chosen);
        // Without an open play-by-play view the colour is still stored and saved; only the
        // immediate repaint is skipped.
        if (playByPlayView) {
            if (text) setviewforecolor(playByPlayView, chosen);
            else setviewbackcolor(playByPlayView, chosen);
        }
        writeoptions(0);
        if (UGameScreenPeer* peer = s.PeerScreenByDocument())
            peer->DoCommand(text ? SCREEN_PEER_PBP_TEXT_COLOUR : SCREEN_PEER_PBP_BACK_COLOUR, &option.b[at]);
        return End::AfterPlay;
    }

    // The document runs the league's option dialog (the other user's chat
    // has been told to wait); its bytes then reach the
    // game's working copies, and both screens are built again after the
    // game preferences, and after the dice settings when the cards' switch
    // changed.
    static End LeagueOptions(UGameScreen& s, ScreenRun& r) {
        // Remembered before the dialog runs, because afterwards there would be nothing to compare
        // the switch with.
        const uint8_t cards = option.byte(opt::at::cardsDuringGame);
        // The sounds stop while their settings change; the crowd comes
        // back when it is to be heard throughout.
        if (r.command == CMD_SOUND_SETTINGS) playsound(5, 0);
        // The qualified name calls the base class version directly, without virtual dispatch, so
        // an override in the game screen is not entered.
        s.PWR_CWindow::DoMenuCommand(r.command, r.shift, r.control);
        // Must precede the crowd test and the rebuild, which both work from the game's copies and
        // would otherwise see the old settings.
        copyleagueoptions(r.command);
        if (r.command == CMD_SOUND_SETTINGS && option.byte(opt::at::crowd) == 2) playsound(2, 11);
        if (r.command == CMD_GAME_PREFERENCES ||
            (r.command == CMD_DICE_SETTINGS && cards != option.byte(opt::at::cardsDuringGame)))
            s.RebuildBoth(0, 0);
        s.EnableTurn();
        return End::Return;
    }

    // The screen's park layout as the ballpark preferences see it: the
    // record in memory, and the copy into every park through the file the
    // screen opens for it alone.
    struct ParkLayoutOwner final : UParkLayoutOwner {
        // Holds only a reference to the screen. It lives on the stack of BallparkPreferencesOf and
        // is valid just for that one dialog run.
        explicit ParkLayoutOwner(UGameScreen& screen) : s(screen) {}
        // Hands out the screen's own layout by reference, not a copy, so what is changed through
        // it changes the layout in memory.
        ParkLayout& EditedParkLayout() override { return s.layout; }
        bool CopyToEveryParkLayout(const ParkLayout& source, bool options, bool places, bool colours) override {
            if (!s.OpenLayoutFile()) return false;
            ParkLayoutCopyRequest request{&source, nullptr, int16_t(options), int16_t(places), int16_t(colours)};
            const bool ok = copyparklayouts(s.layoutFile, s.layoutIndex, request);
            // The file is closed whether or not the copy succeeded, which is why the result is
            // held in ok until then. When opening fails, the early return leaves this call out.
            closeparklayoutfile(s.layoutFile, s.layoutIndex);
            return ok;
        }
        UGameScreen& s;
    };

    // Shared by the menu handler and runscreenballparkpreferences. LayoutChanged is called only
    // for an accepted dialog, but both screens are rebuilt either way.
    static short BallparkPreferencesOf(UGameScreen& s) {
        ParkLayoutOwner owner(s);
        const short accepted = runballparkpreferences(s.GetDocument(), &owner);
        if (accepted) s.LayoutChanged();
        // The other screen reads its layout again from the file.
        s.RebuildBoth(0, 2);
        return accepted;
    }

    static End BallparkPreferences(UGameScreen& s, ScreenRun&) {
        BallparkPreferencesOf(s);
        s.EnableTurn();
        return End::Return;
    }

    // The document runs the dialog; both screens are built again after it.
    static End MiscOptions(UGameScreen& s, ScreenRun& r) {
        // Calls the base class version directly, as LeagueOptions does. No option bytes are copied
        // here, and the run ends with AfterPlay instead of Return.
        s.PWR_CWindow::DoMenuCommand(r.command, r.shift, r.control);
        s.RebuildBoth(1, 1);
        return End::AfterPlay;
    }
};

// Gives callers outside this source access to the dialog without a ScreenRun, since ScreenCommands
// is defined only here.
short runscreenballparkpreferences(UGameScreen& screen) { return ScreenCommands::BallparkPreferencesOf(screen); }

// The table is built on the first call and lives as long as the program, so the reference may be
// kept. Where several rows share a handler, it tells them apart by r.command. CMD_QUIT has a rule
// but a null handler, so code running a row must test for that.
const ScreenCommandTable& screencommands() {
    using S = ScreenCommands;
    constexpr bool gated = true;
    // The order is the order in which RefreshMenus brings the items up to
    // date: Undo, the turn table's commands with their buttons, then the
    // host user's items.
    static const ScreenCommandTable table = {
        {CMD_UNDO_PLAY, S::UndoPlay, COMMAND_BOTH, false, undorule, undotitle},
        {SCREEN_PLAY, S::Play, COMMAND_BOTH, gated, turnrule<SCREEN_PLAY>, nullptr, 0},
        {SCREEN_HOLD_RUNNER, S::HoldRunner, COMMAND_BOTH, gated, turnrule<SCREEN_HOLD_RUNNER>, nullptr, 1},
        {SCREEN_SET_DEFENSE, S::InfieldIn, COMMAND_BOTH, gated, turnrule<SCREEN_SET_DEFENSE>, nullptr, 2},
        {SCREEN_WALK, S::IntentionalWalk, COMMAND_BOTH, gated, turnrule<SCREEN_WALK>, turntitle<SCREEN_WALK>, 3},
        {SCREEN_STEAL, S::OffensivePlay, COMMAND_BOTH, gated, turnrule<SCREEN_STEAL>, nullptr, 4},
        {SCREEN_HIT_AND_RUN, S::OffensivePlay, COMMAND_BOTH, gated, turnrule<SCREEN_HIT_AND_RUN>, nullptr, 5},
        {SCREEN_BUNT, S::OffensivePlay, COMMAND_BOTH, gated, turnrule<SCREEN_BUNT>, turntitle<SCREEN_BUNT>, 6},
        {SCREEN_SQUEEZE, S::OffensivePlay, COMMAND_BOTH, gated, turnrule<SCREEN_SQUEEZE>, nullptr, 7},
        {SCREEN_VISITOR_LINEUP, S::Lineup, COMMAND_BOTH, gated, turnrule<SCREEN_VISITOR_LINEUP>, nullptr, 8},
        {SCREEN_HOME_LINEUP, S::Lineup, COMMAND_BOTH, gated, turnrule<SCREEN_HOME_LINEUP>, nullptr, 9},
        {SCREEN_NOTEBOOK, S::Notebook, COMMAND_BOTH, gated, turnrule<SCREEN_NOTEBOOK>, nullptr, 10},
        {SCREEN_MOUND_VISIT, S::VisitMound, COMMAND_BOTH, gated, turnrule<SCREEN_MOUND_VISIT>},
        {SCREEN_QUICK_INNING, S::QuickInning, COMMAND_BOTH, gated, turnrule<SCREEN_QUICK_INNING>},
        {SCREEN_QUICKPLAY, S::QuickPlay, COMMAND_BOTH, gated, turnrule<SCREEN_QUICKPLAY>},
        {CMD_GAME_PREFERENCES, S::LeagueOptions, COMMAND_BOTH, false, hostturnrule},
        {CMD_BALLPARK_PREFERENCES, S::BallparkPreferences, COMMAND_BOTH, false, hostturnrule},
        {SCREEN_OFFENSE_COLOUR, S::FieldColour, COMMAND_BOTH, false, hostturnrule},
        {SCREEN_DEFENSE_COLOUR, S::FieldColour, COMMAND_BOTH, false, hostturnrule},
        {SCREEN_PBP_TEXT_COLOUR, S::PlayByPlayColour, COMMAND_BOTH, false, hostturnrule},
        {SCREEN_PBP_BACK_COLOUR, S::PlayByPlayColour, COMMAND_BOTH, false, hostturnrule},
        {CMD_DICE_SETTINGS, S::LeagueOptions, COMMAND_BOTH, false, hostturnrule},
        {CMD_SOUND_SETTINGS, S::LeagueOptions, COMMAND_BOTH, false, hostturnrule},
        {CMD_AUTOPLAY_OPTIONS, S::LeagueOptions, COMMAND_BOTH, false, hostturnrule},
        {CMD_AUTOPLAY_EVENTS, S::LeagueOptions, COMMAND_BOTH, false, hostturnrule},
        {CMD_MISC_OPTIONS, S::MiscOptions, COMMAND_BOTH, false, hostturnrule},
        {CMD_CLOSE_GAME, S::CloseGame, COMMAND_BOTH, false, hostturnrule},
        {CMD_QUIT, nullptr, COMMAND_BOTH, false, hostturnrule},
        {CMD_SAVE_GAME, S::SaveGame, COMMAND_BOTH, false, saverule},
        {CMD_SAVE_AND_QUIT, S::SaveGame, COMMAND_BOTH, false, offforhostrule},
        // Without an item of their own: keys, the toolbar's play press, the
        // notebook's views and the lineup windows' answers.
        {SCREEN_QUICK_SPECTATOR, S::QuickSpectator, COMMAND_BOTH, gated},
        {SCREEN_NOTEBOOK_SECOND_PAGE, S::Notebook, COMMAND_BOTH, gated},
        {SCREEN_QUICK_SUBSTITUTE, S::QuickSubstitute, COMMAND_BOTH, gated},
        {kPlayPress, S::Play, COMMAND_BOTH, gated},
        {SCREEN_VISITOR_STATS_CHANGED, S::StatisticsChanged},
        {SCREEN_HOME_STATS_CHANGED, S::StatisticsChanged},
        {CMD_NULL, S::Nothing},
    };
    return table;
}

// A short list of commands answers true; everything else falls to false, including Quick
// Substitute and any command added later without a case here.
bool screencommandkeepslineupundo(MENU_TAG command) {
    switch (command) {
        case SCREEN_VISITOR_LINEUP:
        case SCREEN_HOME_LINEUP:
        case SCREEN_VISITOR_STATS_CHANGED:
        case SCREEN_HOME_STATS_CHANGED:
        case CMD_NULL: return true;
        default: return false;
    }
}

// The play press has no rule in its table row, so its state has to be looked up under SCREEN_PLAY.
// Any other command is returned unchanged.
MENU_TAG screencommanditem(MENU_TAG command) { return command == kPlayPress ? MENU_TAG(SCREEN_PLAY) : command; }
