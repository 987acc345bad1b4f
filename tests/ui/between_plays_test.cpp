// The step between two plays over a game of the sample league, both copies
// running: each case sets the host's game state, runs the step on one
// copy's screen, and reads what the step asked of the engine (its call log)
// and the state it left. The end of the game runs through the question, the
// box score window and the schedule, and closes both screens.
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <string>
#include <vector>

#include "tests/ui/game_start.h"
#include "tests/ui/two_copies.h"

namespace between_plays_test {

namespace {

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t occurrences(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

struct StepCase {
    const char* name;
    std::string state;                 // between_case keys
    std::vector<std::string> present;  // in the reply, in this order
    std::vector<std::string> absent;   // nowhere in the reply
};

class BetweenPlays : public TwoCopiesTest {
protected:
    BetweenPlays() : TwoCopiesTest({.programs = TwoCopies::kScenes, .game = "0 0 day league"}) {}
    std::string Step(const std::string& state, int side = 0) {
        const std::string set = t.scene(0, "between_case", state).reply;
        if (set != "ok case") return set;
        return t.scene(side, "between_step").reply;
    }
    // Answers each question "Game is Over" in turn with the given button.
    void AnswerGameIsOver(const std::vector<std::string>& buttons) {
        for (const std::string& b : buttons) {
            EXPECT_EQ(t.host("wait-enabled \"Game is Over\""), "");
            EXPECT_EQ(t.host("click \"Game is Over\" \"" + b + "\""), "ok click") << b;
        }
    }
    bool BothScreensClosed() {
        EXPECT_TRUE(t.settle());
        return t.host("count-windows \"Home Game\"") == "count 0" &&
               t.display().screen().find_window("Visitor Game") == NULL_WIN;
    }
};

void expectcase(const StepCase& c, const std::string& reply) {
    size_t from = 0;
    for (const std::string& p : c.present) {
        size_t at = reply.find(p, from);
        EXPECT_NE(at, std::string::npos) << c.name << ": \"" << p << "\" (in order) in " << reply;
        if (at != std::string::npos) from = at + p.size();
    }
    for (const std::string& a : c.absent) EXPECT_FALSE(has(reply, a)) << c.name << ": \"" << a << "\" in " << reply;
}

// The ordinary step's outcomes, case by case, on the host user's screen.
TEST_F(BetweenPlays, HostStateCasesGiveTheirOutcomes) {
    // Settings that keep the computer manager's rules quiet unless a case
    // wakes one: nobody on the defence's replacement lists, no forced
    // bullpen lines, no usage adjustment (not a league game), no designated
    // hitter rule; and the same with the bullpen logic off.
    const std::string lists = " ctrl.0xe4=0 ctrl.0xe5=0 ctrl.0x95=0 ctrl.0x96=0 ctrl.0xea=0 ctrl.0xeb=0 bullpen=none"
                              " opt.13=0 opt.14=0";
    const std::string quiet = lists + " opt.189=0";
    const StepCase cases[] = {
        {"an ordinary step redraws and checks the mouse", "", {"result=1", "batpitchmatchup(", "CheckForMouse(2)"},
         {"playdump"}},
        {"display off: no redraw, no mouse check", "display=0", {"result=0"}, {"CheckForMouse"}},
        {"ninth, home team batting 3-4, runners on second and third: the winning run is on second",
         "inning=9 half=1 home=3 away=4 on=23", {"winning=2"}, {}},
        {"the same with a runner on third only: 3 + 1 does not pass 4", "inning=9 half=1 home=3 away=4 on=3",
         {"winning=0"}, {}},
        {"tied in the tenth, a runner on first", "inning=10 half=1 home=4 away=4 on=1", {"winning=1"}, {}},
        {"the visitors batting never have the winning run", "inning=9 half=0 home=3 away=3 on=123", {"winning=0"}, {}},
        {"bases empty under the top rules with automatic holding: the runners are held",
         "noautohold=0 opt.2=3 opt.204=1", {"hold=0", "autoholdrunners()"}, {}},
        {"a runner on: nobody to hold", "noautohold=0 opt.2=3 opt.204=1 on=1", {}, {"autoholdrunners()"}},
        {"a tired pitcher is reported once", "tiredname=Smith", {"tired=[]", "clubmessage(0,Smith_is_tired!)"}, {}},
        {"display off: the tired pitcher is forgotten unreported", "tiredname=Smith display=0", {"tired=[]"},
         {"is_tired"}},
        {"the play stack's start mark spoilt", "stack", {"playdump(1,32,0)"}, {}},
        {"a computer defence that cannot field a lineup: reported once, and the step stops",
         "manage=ch checkhalf=1 ask.editlineup=0", {"computerfielding()", "playdump(0,44,"}, {"CheckForMouse"}},
        {"a user's defence whose manager cannot be asked: asked once, reported, stopped",
         "checkhalf=1 ask.editlineup=0 ask.mustchangelineup=0",
         {"mustchangelineup(0,2,Select_missing_positions,-1)", "playdump(0,44,"}, {"CheckForMouse"}},
        {"P1: the starter late with his setting forces a change",
         "manage=ch checkhalf=1 inning=7 E0=1 m4=0 m6=0 ask.playersettings(0,0,0,6)=1 ask.tobrikreliever=1" + quiet,
         {"cmdef2=100", "tobrikreliever(0,3,0)"}, {"avoid()"}},
        {"P3: a pitcher to avoid against this batter",
         "manage=ch checkhalf=1 m4=0 m6=0 m7=0 ask.playersettings(0,0,0,1)=1 ask.avoid=1 ask.tobrikreliever=1" + quiet,
         {"avoid()", "tobrikreliever(0,13,0)"}, {}},
        {"the designated hitter's slot held by a pinch hitter: he becomes the DH", "checkhalf=1 dh=4",
         {"putonsubstack(0,2,", ",0)", "editlineup(0,1,3)"}, {}},
        {"P7: a forced bullpen line brings in the first of its reliever order",
         "manage=ch checkhalf=1 hook=5" + lists +
             " opt.189=1 tobrik.0x2b3=246 tobrik.0x2b4=10 tobrik.0x2b5=0 tobrik.0x2b6=229 tobrik.0x2b9=2 tobrik.51=P"
             " ask.sadvpitchertired=0 ask.tobrikreliever=1",
         {"cmdef2=100", "tobrikreliever(0,5,"}, {"pcfatigue"}},
        {"P9: a tired pitcher comes out", "manage=ch checkhalf=1 hook=2 tired=1 ask.tobrikreliever=1" + quiet,
         {"cmdef2=100", "tobrikreliever(0,2,0)"}, {}},
        {"P9: a tired pitcher with hook 5 stays", "manage=ch checkhalf=1 hook=5 tired=1" + quiet, {},
         {"tobrikreliever"}},
        {"P8: removal settings not met keep the pitcher in (no later rule)",
         "manage=ch checkhalf=1 hook=2 tired=1 opt.189=1 pitcher.0x58=48 allowed=1" + lists,
         {"pcfatigue(0,0)"}, {"tobrikreliever"}},
        {"P10b: hook 0 without the designated hitter gives chance 0",
         "manage=ch checkhalf=1 inning=7 home=3 away=1 hook=0 E0=0 ask.sadvpitchertired=0 ask.randomly=100" + quiet +
             " ctrl.0xea=P",
         {"cmdef2=0 "}, {"tobrikreliever"}},
        {"P10b: hook -1 with the designated hitter gives chance 1",
         "manage=ch checkhalf=1 inning=7 home=3 away=1 hook=-1 E0=0 ask.sadvpitchertired=0 ask.randomly=100" + quiet +
             " opt.14=1 ctrl.0xea=P",
         {"cmdef2=1 ", "cmdef3=13 "}, {"tobrikreliever"}},
        {"P10c: a save in the eighth is held to 50",
         "manage=ch checkhalf=1 inning=8 home=3 away=1 hook=-1 E0=0 ctrl.0xf1=1 ask.randomly=100" + quiet,
         {"cmdef2=50 ", "cmdef3=30 "}, {"tobrikreliever"}},
        {"P10a: the starter three behind late, hook -1, comes out at 95",
         "manage=ch checkhalf=1 inning=8 home=1 away=4 hook=-1 E0=1 hits=5 ask.randomly=1 ask.tobrikreliever=1" + quiet,
         {"cmdef2=95 ", "randomly(100)", "tobrikreliever(0,2,0)"}, {}},
        {"a defensive change in the eighth, shown, makes the step run again",
         "manage=ch checkhalf=1 inning=8 home=2 away=1 hook=5 ask.randomly=1" + quiet + " ctrl.0xe4=E ctrl.0xe6=7",
         {"cmdef3=50 ", "changes=1", "batpitchmatchup(", "putonsubstack(0,2,", ",7)", "processpbp(0)",
          "batpitchmatchup("},
         {}},
        {"a double switch: the left fielder moves to right, the replacement takes left",
         "manage=ch checkhalf=1 inning=8 home=2 away=1 hook=5 ask.randomly=1" + quiet +
             " ctrl.0xe4=E ctrl.0xe6=7 ctrl.0xe5=@7 ctrl.0xe7=9",
         {"changes=2", "doubles=1", ",9)", ",7)", "processpbp(0)", "processpbp(0)"}, {}},
        {"with the display off the change is made but the step does not run again",
         "manage=ch checkhalf=1 inning=8 home=2 away=1 hook=5 display=0 ask.randomly=1" + quiet +
             " ctrl.0xe4=E ctrl.0xe6=7",
         {"changes=1", "putonsubstack(0,2,"}, {"processpbp(0)"}},
        {"a computer offence fills the empty slot with its first bench batter",
         "manage=hc empty=3", {"putonsubstack(1,2,4,", ",10)", "processpbp(0)", "CheckForMouse(2)"}, {}},
        {"a user's offence whose manager cannot be asked: told once, reported, stopped",
         "empty=3 ask.mustchangelineup=0",
         {"errormessage(Pinch_hitter_must_be_selected!)", "mustchangelineup(1,2,Pinch_hitter_must_be_selected!,-1)",
          "playdump(1,53,0)"},
         {"putonsubstack(1,2,4,", "CheckForMouse"}},
        {"a computer offence with nobody left: reported, and the step stops", "manage=hc empty=3 nobench",
         {"playdump(1,53,0)"}, {"putonsubstack(1,2,4,", "CheckForMouse"}},
        {"a user's offence with nobody left: reported without asking, stopped", "empty=3 nobench",
         {"playdump(1,53,0)"}, {"mustchangelineup", "CheckForMouse"}},
        {"quick play stops at its inning", "checkhalf=1 stopinning=1", {"stopinning=0", "quickoff()"}, {}},
        {"a quick inning stops when a runner moved", "stopinning=98 on=1", {"stopinning=0", "quickoff()"}, {}},
    };
    for (const StepCase& c : cases) expectcase(c, Step(c.state));
    // The step on the remote user's copy acts on the same host state.
    expectcase({"the remote copy's step", "inning=9 half=1 home=3 away=4 on=23", {"winning=2", "CheckForMouse(2)"}, {}},
               Step("inning=9 half=1 home=3 away=4 on=23", 1));
    // The defensive change's heading and each substitution line are lines
    // of their own on both screens.
    for (int side : {0, 1}) ASSERT_EQ(t.scene(side, "pbp_clear").reply, "ok");
    Step("manage=ch checkhalf=1 inning=8 home=2 away=1 hook=5 ask.randomly=1" + quiet + " ctrl.0xe4=E ctrl.0xe6=7");
    for (int side : {0, 1}) {
        const std::string lines = t.scene(side, "pbp_lines").reply;
        EXPECT_TRUE(has(lines, "is~making~a~defensive~change|")) << lines;
        EXPECT_TRUE(has(lines, "~will~bat~") && has(lines, "~and~play~left")) << lines;
        EXPECT_FALSE(has(lines, "@J")) << lines;
    }
    const std::string pinch = Step("manage=hc empty=3");
    EXPECT_TRUE(has(t.scene(0, "between_msg").reply, "manager is sending")) << pinch;
    EXPECT_EQ(occurrences(Step("checkhalf=1"), "batpitchmatchup("), 1u) << "nothing changed: one pass";
}

// A tired pitcher is news for his manager: the fielding club's user is
// told, the other user sees nothing, and the step goes on without waiting
// for the OK, whichever user's screen runs it.
TEST_F(BetweenPlays, ATiredPitcherIsToldToHisManagerOnlyAndHoldsNobodysPlay) {
    struct Case {
        const char* name;
        std::string state;
        int side;     // whose screen runs the step
        int manager;  // whose club fields
    };
    const Case cases[] = {
        {"the host user's pitcher, his step", "tiredname=Smith half=0", 0, 0},
        {"the host user's pitcher, the remote user's step", "tiredname=Smith half=0", 1, 0},
        {"the remote user's pitcher, the host user's step", "tiredname=Jones half=1", 0, 1},
        {"the remote user's pitcher, his step", "tiredname=Jones half=1", 1, 1},
    };
    hs::Screen& remote = t.display().screen();
    auto remote_boxes = [&] {
        int n = 0;
        for (WINDOW w : remote.top_windows()) n += remote.title(w) == "Error";
        return n;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(t.scene(0, "between_case", c.state).reply, "ok case");
        const std::string reply = t.scene(c.side, "between_step", "shown").reply;
        // The step came back while the message stands: it waited for nobody.
        EXPECT_TRUE(has(reply, "result=1") && has(reply, "tired=[]")) << reply;
        ASSERT_TRUE(t.settle());
        EXPECT_EQ(t.host("count-windows Error"), c.manager == 0 ? "count 1" : "count 0");
        ASSERT_EQ(remote_boxes(), c.manager == 1 ? 1 : 0);
        if (c.manager == 1) {
            const WINDOW box = remote.find_window("Error");
            std::string said;
            for (const std::string& line : t.display().shown_texts(box)) said += line + "|";
            EXPECT_TRUE(has(said, "Jones is tired!")) << said;
            ASSERT_TRUE(remote.click(remote.find_control(box, "OK")));
        } else {
            EXPECT_EQ(t.host("click Error OK"), "ok click");
        }
        ASSERT_TRUE(t.settle());
        EXPECT_EQ(t.host("count-windows Error"), "count 0");
        EXPECT_EQ(remote_boxes(), 0);
    }
}

// An autoplayed game ends without a question: statistics, the box score,
// the schedule day marked, both screens closed; and a whole autoplayed game
// is the game the engine plays alone.
TEST_F(BetweenPlays, AutoplayedGameEndsWithStatisticsBoxScoreScheduleAndBothScreensClosed) {
    const std::string reply = Step("endofgame=1 autogame=1 stopinning=97", 1);
    expectcase({"autoplay end",
                "",
                {"result=0", "stopinning=0", "screen=closed", "quickoff()", "createstatistics()", "boxscore(2,",
                 "currentscheduleio(2)"},
                {"errormessage"}},
               reply);
    EXPECT_TRUE(BothScreensClosed());
    EXPECT_TRUE(has(t.scene(0, "between_schedule").reply, "played=1")) << t.scene(0, "between_schedule").reply;

    // A whole game from the same start under the same seed goes the same way
    // on autoplay's invisible screen as in the engine's own driver: every
    // chance drawn, setting read and change made is asked of the engine in
    // the same order. Each seed's game has pitching changes to compare.
    const std::string start = "manage=cc display=0 autogame=1 noautohold=0 checkhalf=1";
    for (const char* seed : {"11", "12"}) {
        ASSERT_EQ(t.scene(0, "between_case", start).reply, "ok case");
        const std::string kept = t.scene(0, "between_game", std::string("engine ") + seed).reply;
        ASSERT_TRUE(has(kept, "ok kept endofgame=1")) << seed << ": " << kept;
        ASSERT_EQ(t.scene(0, "between_case", start).reply, "ok case");
        const std::string compared = t.scene(0, "between_game", std::string("screen ") + seed).reply;
        EXPECT_TRUE(has(compared, "ok same endofgame=1")) << seed << ": " << compared;
        EXPECT_FALSE(has(compared, "relievers=0 ")) << seed << ": " << compared;
    }
}

// A game the users manage: the question "Game is Over"; "Delete Last Play"
// takes the play back and, the game still being over, asks again; "End
// Game" makes the statistics, shows the box score on the host user's
// screen, marks the schedule day and closes both screens.
TEST_F(BetweenPlays, UsersGameEndsThroughTheQuestionAndTheBoxScore) {
    ASSERT_EQ(t.scene(0, "between_case", "endofgame=1 inning=9 half=0 home=5 away=3 opt.198=2").reply, "ok case");
    ASSERT_TRUE(t.send_scene(1, "between_step"));
    AnswerGameIsOver({"Delete Last Play", "End Game"});
    // The box score waits on the host user's screen for its own "End Game".
    EXPECT_EQ(t.host("wait-enabled Stats"), "");
    EXPECT_EQ(t.host("click Stats \"End Game\""), "ok click");
    const std::string reply = t.host_reply();
    expectcase({"users' end",
                "",
                {"result=0", "screen=closed", "processpbp(875)", "dellastplay(1)", "createstatistics()",
                 "currentscheduleio(2)"},
                {"Unable_to", "boxscore(2,"}},
               reply);
    EXPECT_EQ(occurrences(reply, "dellastplay(1)"), 1u) << reply;
    EXPECT_TRUE(BothScreensClosed());
    EXPECT_TRUE(has(t.scene(0, "between_schedule").reply, "played=1")) << t.scene(0, "between_schedule").reply;
}

// A locked league refuses to take the last play back, and the question
// comes again; a box score that cannot be saved (no peer document) is
// reported, and the schedule is marked and the screen closed all the same.
TEST_F(BetweenPlays, LockedLeagueKeepsThePlayAndAnUnsavedBoxScoreStillEndsTheGame) {
    ASSERT_EQ(t.scene(0, "between_case", "endofgame=1 locked=1 peer=0").reply, "ok case");
    ASSERT_TRUE(t.send_scene(0, "between_step"));
    AnswerGameIsOver({"Delete Last Play", "End Game"});
    const std::string reply = t.host_reply();
    expectcase({"locked, no peer",
                "",
                {"result=0", "screen=closed",
                 "errormessage(Cannot_delete_last_play_-_league_has_been_locked_by_the_commissioner!)",
                 "createstatistics()", "errormessage(Unable_to_save_boxscore!)", "currentscheduleio(2)"},
                {"dellastplay", "errormessage(Unable_to_update"}},
               reply);
    EXPECT_EQ(t.host("count-windows \"Home Game\""), "count 0");
    EXPECT_TRUE(has(t.scene(0, "between_schedule").reply, "played=1")) << t.scene(0, "between_schedule").reply;
    EXPECT_EQ(t.scene(0, "between_case", "peer=1").reply, "ok case");
}

}  // namespace

}  // namespace between_plays_test
