// A hostile display against the host program: the host program with both
// users' copies as a child process, the display stand-in in the test, and
// what the display does that a well-behaved one would not (leaving while
// its user owes an answer, destroying windows it may not, repeating a
// command at a window the application has disabled). Each time the host
// program lives on, and its user keeps his game and his screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tessel/core/request_codes.h"
#include "tests/ui/two_copies.h"

namespace {

const hs::Window* find_titled(hs::Screen& s, const std::string& title) {
    WINDOW w = s.find_window(title);
    return w ? s.find(w) : nullptr;
}

int count_titled(hs::Screen& s, const std::string& title) {
    int n = 0;
    for (WINDOW w : s.top_windows()) n += s.title(w) == title;
    return n;
}

// n commands that do nothing (tag 20003) put on the display's screen for
// the window: sent with what the display sends next.
void post_null_commands(dsp::Display& d, WINDOW window, int n) {
    EVENT ev{};
    ev.type = E_COMMAND;
    ev.v.cmd.tag = 20003;
    for (int i = 0; i < n; ++i) d.screen().post(window, ev);
}

// The host still serves both users: a question the remote user answers
// reaches the display and its answer comes back.
void expect_host_serves_display(TwoCopies& t) {
    hs::Screen& remote = t.display().screen();
    ASSERT_EQ(t.host("ask 0 0 Still \"Still playing?\" Yes No"), "ok ask");
    ASSERT_TRUE(t.display().pump_until([&] { return find_titled(remote, "Still") != nullptr; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(remote.click(remote.find_control(remote.find_window("Still"), "No")));
    EXPECT_EQ(t.host_reply(), "answer 1");
}

// Each test's copies, checked at its end as every two-copy test is.
class HostileDisplay : public TwoCopiesTest {};

// The remote user's display leaves while the host user waits for that
// user's answer: the question ends with the cancel answer (-1) instead of
// being asked of nobody for ever; the host user's box goes, and the host
// program goes on without the remote copy.
TEST_F(HostileDisplay, LeavingWhileTheRemoteUserOwesAnAnswerCancelsTheQuestion) {
    hs::Screen& remote = t.display().screen();
    ASSERT_EQ(t.host("ask 0 0 Trade \"Accept the trade?\" Accept Decline"), "ok ask");
    ASSERT_TRUE(t.display().pump_until([&] { return find_titled(remote, "Trade") != nullptr; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(t.settle());
    t.display().disconnect();
    EXPECT_EQ(t.host_reply(), "answer -1");
    EXPECT_EQ(t.host("wait-unlinked"), "");
    auto st = t.state();
    EXPECT_EQ(st["remote_running"], "0");
    EXPECT_EQ(st["question"], "0");
    EXPECT_EQ(t.host("describe Trade"), "error describe: Trade") << "the host user's box is gone";
    // Once the remote copy has gone, a question for the remote user ends at
    // once; the host user's own questions work as before.
    ASSERT_EQ(t.host("ask 0 0 Again \"Accept the trade?\" Accept"), "ok ask");
    EXPECT_EQ(t.host_reply(), "answer -1");
    EXPECT_EQ(t.host("describe Again"), "error describe: Again");
    ASSERT_EQ(t.host("ask 0 1 Alone \"Save the game?\" Yes"), "ok ask");
    ASSERT_EQ(t.host("wait-enabled Alone"), "");
    EXPECT_EQ(t.host("click Alone Yes"), "ok click");
    EXPECT_EQ(t.host_reply(), "answer 0");
    EXPECT_EQ(t.state()["foreign"], "0");
}

// E_DESTROY naming the display's task or screen window: those records hold
// every other window of the connection and are named in its replies. The
// event is refused (answered with "Done Processing" only) and the session
// goes on. The parameter: the task window (or the screen window).
class HostileDestroy : public TwoCopiesFixture<::testing::TestWithParam<bool>> {};

TEST_P(HostileDestroy, DestroyingTheTaskOrScreenWindowIsRefused) {
    {
        const bool task = GetParam();
        hs::Screen& remote = t.display().screen();
        const uint32_t id = t.display().app_id(task ? remote.task_window() : remote.screen_window());
        ASSERT_NE(id, 0u);
        const int done = t.display().counters().done_processing;
        TSL_PACKET* p = tsl_packet_new(EVENT_PACKET, E_DESTROY);
        tsl_packet_put_short(p, 1);  // no reply: nothing is owed
        tsl_packet_put_long(p, int32_t(id));
        tsl_packet_put_raw_word(p, 0);
        tsl_packet_put_short(p, E_DESTROY);
        tsl_packet_put_short(p, 0);
        ASSERT_TRUE(t.display().send_event(p));
        ASSERT_TRUE(t.settle());
        EXPECT_GT(t.display().counters().done_processing, done);
        EXPECT_EQ(t.state()["peer"], "1") << "the remote copy still runs";
        expect_host_serves_display(t);
        EXPECT_TRUE(t.display().violations().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(HostileDisplay, HostileDestroy, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "Task" : "Screen"; });

// The sample league's first game, started by the host user; both users'
// game screens stand.
::testing::AssertionResult start_game(TwoCopies& t, const std::string& screen_title) {
    for (const char* line : {"seed 2026", "play-delays off", "schedule-game 2026DM 0 0"}) {
        std::string reply = t.host(line);
        if (reply.rfind("error", 0) == 0) return ::testing::AssertionFailure() << line << ": " << reply;
    }
    if (!t.host("wait-enabled \"Game Setup\"").empty()) return ::testing::AssertionFailure() << "no game setup";
    if (!t.display().wait_window("Game Setup", TwoCopies::kWaitMs)) return ::testing::AssertionFailure() << "setup";
    if (::testing::AssertionResult settled = t.settle(); !settled) return settled;
    if (std::string r = t.host("click \"Game Setup\" \"Play Ball\""); r != "ok click")
        return ::testing::AssertionFailure() << "Play Ball: " << r;
    if (!t.host("wait-window \"" + screen_title + "\"").empty()) return ::testing::AssertionFailure() << "no screen";
    if (!t.display().wait_window(screen_title, TwoCopies::kWaitMs)) return ::testing::AssertionFailure() << "display";
    if (::testing::AssertionResult settled = t.settle(); !settled) return settled;
    return ::testing::AssertionSuccess();
}

// The remote user's lineup command sent 150 times at once: the first opens
// the lineup window on both screens and, as it runs modal, disables the game
// screen; the rest reach a disabled window and change nothing.
TEST_F(HostileDisplay, CommandsToADisabledWindowChangeNothing) {
    const std::string screen_title = "Harbor City at Pine Valley";
    ASSERT_TRUE(start_game(t, screen_title));
    hs::Screen& remote = t.display().screen();
    WINDOW game = remote.find_window(screen_title);
    ASSERT_NE(game, NULL_WIN);
    // The visitors' lineup, titled after the club in the field.
    const std::string lineup = "Home Lineup - Pine Valley";
    EVENT ev{};
    ev.type = E_COMMAND;
    ev.v.cmd.tag = 309;
    // The home club fields first: its ready hands the input to the remote
    // user, whose lineup command is then enabled.
    ASSERT_EQ(t.host("menu \"" + screen_title + "\" 301"), "ok menu");
    ASSERT_TRUE(t.display().pump_until(
        [&] {
            const hs::MenuEntry* e = remote.menu_item(game, 309);
            return e && e->enabled;
        },
        TwoCopies::kWaitMs));
    ASSERT_TRUE(t.settle());
    for (int i = 0; i < 150; ++i) remote.post(game, ev);
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(t.display().pump_until([&] { return count_titled(remote, lineup) > 0; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(count_titled(remote, lineup), 1) << "on the remote user's screen";
    EXPECT_EQ(t.host("count-windows \"" + lineup + "\""), "count 1") << "on the host user's screen";
    EXPECT_TRUE(t.display().violations().empty());
    // The display answered no font map that nobody waited for.
    std::ifstream log(t.root() + "/display.log");
    int dropped = 0;
    for (std::string l; std::getline(log, l);)
        dropped += l.find("code 130") != std::string::npos && l.find("dropped") != std::string::npos;
    EXPECT_EQ(dropped, 0);
}

}  // namespace

namespace {

// A display that holds back its answer to one of the main window's
// questions (xvt_vobj_get_attr, while the window is built) and sends 400
// commands to that window meanwhile, then answers. The commands the remote
// copy's queue takes are handled after the held answer, the rest refused,
// each answered; both users go on. When the session then ends (the
// display leaves, the host user's script closes) while that script still
// waits for something only the display could bring, the host program
// ends at once instead of waiting for ever.
// What the display holds back: made before the copies start, which runs
// the filter below.
struct HeldAnswer {
    TSL_PACKET* held = nullptr;
    bool answered = false;
    int sentBefore = 0;

    void hold(dsp::Display& d) {
        d.set_reply_filter([this, &d](TSL_PACKET*& reply) {
            if (held || answered || reply->code != TSL_RQ_xvt_vobj_get_attr) return true;
            WINDOW main = d.screen().find_window("Manager");
            if (!main) return true;
            held = reply;
            sentBefore = d.counters().events_sent;
            post_null_commands(d, main, 400);
            return false;
        });
        // The commands go out once the packet in hand is handled; the held
        // answer follows them.
        d.set_after_packet([this, &d] {
            if (!held) return;
            TSL_PACKET* p = held;
            held = nullptr;
            answered = true;
            d.send(p);
        });
    }
};

class HeldAnswerDisplay : protected HeldAnswer, public TwoCopiesTest {
protected:
    HeldAnswerDisplay() : TwoCopiesTest({.prepare = [this](dsp::Display& d) { hold(d); }}) {}
};

TEST_F(HeldAnswerDisplay, CommandsQueuedBehindAHeldAnswerLetTheHostEnd) {
    ASSERT_TRUE(answered);
    ASSERT_TRUE(t.settle());
    EXPECT_GE(t.display().counters().events_sent - sentBefore, 400);
    EXPECT_GE(t.display().counters().done_processing, 400);
    expect_host_serves_display(t);
    EXPECT_TRUE(t.display().violations().empty());
    // The script waits for a window that never comes, and the session ends.
    const std::string line = "wait-window \"Never Shown\"\n";
    ASSERT_EQ(::send(t.control_fd(), line.data(), line.size(), MSG_NOSIGNAL), ssize_t(line.size()));
    EXPECT_TRUE(t.ends_within(10000));
}

}  // namespace

namespace {

// A question of the host script is up on both screens when the display
// holds back its answer to the first request that awaits one, sends 400
// commands to the main window meanwhile, then the late answer; then it
// leaves, and the host program is told to quit. The question whose
// answering user has gone ends; the host program ends, cleanly, in a few
// seconds. Both ways round: the host user answers (the remote user's box
// is only shown), and the remote user answers.
TEST(HostileQuestion, AHeldAnswerAndAFloodDuringAQuestionLetTheHostQuitOnceTheDisplayLeaves) {
    struct Case {
        const char* ask;
        const char* answer;  // the ask line's answer once the display has gone
    };
    for (const Case& c : {Case{"ask 0 1 Flood \"A question\" Yes No", nullptr},
                          Case{"ask 0 0 Flood \"A question\" Yes No", "answer -1"}}) {
        SCOPED_TRACE(c.ask);
        bool armed = false, answered = false;
        int heldCode = 0, sentBefore = 0;
        TSL_PACKET* held = nullptr;
        TwoCopies t;
        ASSERT_TRUE(t.started());
        ASSERT_TRUE(t.settle());
        dsp::Display& d = t.display();
        d.set_reply_filter([&](TSL_PACKET*& reply) {
            if (!armed || held || answered) return true;
            WINDOW main = d.screen().find_window("Manager");
            if (!main) return true;
            held = reply;
            heldCode = reply->code;
            sentBefore = d.counters().events_sent;
            post_null_commands(d, main, 400);
            return false;
        });
        d.set_after_packet([&] {
            if (!held) return;
            TSL_PACKET* p = held;
            held = nullptr;
            answered = true;
            d.send(p);
        });
        armed = true;
        ASSERT_EQ(t.host(c.ask), "ok ask");
        hs::Screen& remote = d.screen();
        ASSERT_TRUE(d.pump_until([&] { return answered && find_titled(remote, "Flood") != nullptr; },
                                 TwoCopies::kWaitMs));
        EXPECT_NE(heldCode, 0);
        ASSERT_TRUE(t.settle());
        EXPECT_GE(d.counters().events_sent - sentBefore, 400);
        d.disconnect();
        if (c.answer) { EXPECT_EQ(t.host_reply(), c.answer); }
        const std::string quit = "quit\n";
        ASSERT_EQ(::send(t.control_fd(), quit.data(), quit.size(), MSG_NOSIGNAL), ssize_t(quit.size()));
        EXPECT_TRUE(t.ends_within(10000)) << "the host program still runs";
        EXPECT_EQ(t.exit_status(), 0) << "the host program's end";
        std::ifstream out(t.root() + "/host.out");
        const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text;
        EXPECT_EQ(text.find("runtime error"), std::string::npos) << text;
    }
}

}  // namespace

namespace {

// The display holds back its first answer to one kind of request (a window
// attribute, a text width, font metrics: asked while the remote user's
// first windows are built), sends 400 commands meanwhile, then answers late
// with an empty reply, from which the remote copy can read no value. Then
// the host user asks a question, which stands on both screens. The display
// leaves: the remote user's copy sees it at once, while the host user's
// question stands. He quits: the host program ends of itself, with 0, and
// the sanitizers have nothing to say.
class HeldEmptyAnswer : public ::testing::TestWithParam<uint16_t> {};

// How many round trips with the host the leaving may take to be seen: each
// is a pass of the host user's question's wait.
constexpr int kAsksForTheLeaving = 2000;

TEST_P(HeldEmptyAnswer, ALateEmptyAnswerAFloodAndAQuestionLetTheHostQuit) {
    const uint16_t code = GetParam();
    bool answered = false;
    int sentBefore = 0;
    TSL_PACKET* held = nullptr;
    auto hold = [&](dsp::Display& d) {
        d.set_reply_filter([&](TSL_PACKET*& reply) {
            if (held || answered || reply->type != RETURN_PACKET || reply->code != code) return true;
            // The commands go to the newest of the remote user's windows.
            const std::vector<WINDOW> tops = d.screen().top_windows();
            if (tops.empty()) return true;
            held = reply;
            sentBefore = d.counters().events_sent;
            post_null_commands(d, tops.back(), 400);
            return false;
        });
        d.set_after_packet([&] {
            if (!held) return;
            tsl_packet_free(held);
            held = nullptr;
            answered = true;
            d.send(tsl_packet_new(RETURN_PACKET, code));
        });
    };
    TwoCopies t(TwoCopies::kProduct, TwoCopies::kFixedMetrics, TwoCopies::kNoHooks, {}, hold);
    ASSERT_TRUE(t.started());
    dsp::Display& d = t.display();
    ASSERT_TRUE(answered) << "no request " << tsl_request_name(code) << " was made";
    ASSERT_TRUE(t.settle());
    EXPECT_GE(d.counters().events_sent - sentBefore, 400);
    ASSERT_EQ(t.host("ask 0 1 Flood \"A question\" Yes No"), "ok ask");
    ASSERT_EQ(t.host("wait-enabled Flood"), "");
    ASSERT_TRUE(d.pump_until([&] { return find_titled(d.screen(), "Flood") != nullptr; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(t.settle());
    d.disconnect();
    // The remote user's leaving is seen at once, while the host user's
    // question stands: his copy's connection is closed (its log says so),
    // and it ends as soon as the question's wait lets it.
    auto leavingSeen = [&] {
        std::ifstream log(t.root() + "/display.log");
        for (std::string l; std::getline(log, l);)
            if (l.find("The other side closed the connection") != std::string::npos) return true;
        return false;
    };
    bool seen = false;
    for (int asked = 0; asked < kAsksForTheLeaving && !seen; ++asked) {
        ASSERT_EQ(t.host("echo asked"), "echo asked");
        seen = leavingSeen();
    }
    EXPECT_TRUE(seen) << "the remote user's leaving is not seen while the host user's question stands";
    EXPECT_EQ(t.host("count-windows Flood"), "count 1");
    const std::string quit = "quit\n";
    ASSERT_EQ(::send(t.control_fd(), quit.data(), quit.size(), MSG_NOSIGNAL), ssize_t(quit.size()));
    EXPECT_TRUE(t.ends_within(10000)) << "the host program still runs";
    EXPECT_EQ(t.exit_status(), 0) << "the host program's end";
    std::ifstream out(t.root() + "/host.out");
    const std::string text((std::istreambuf_iterator<char>(out)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("Sanitizer"), std::string::npos) << text;
    EXPECT_EQ(text.find("runtime error"), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(HostileDisplay, HeldEmptyAnswer,
                         ::testing::Values(uint16_t(TSL_RQ_xvt_vobj_get_attr), uint16_t(TSL_RQ_xvt_dwin_get_text_width),
                                           uint16_t(TSL_RQ_xvt_font_get_metrics)),
                         [](const ::testing::TestParamInfo<uint16_t>& i) {
                             return std::string(tsl_request_name(i.param));
                         });

}  // namespace
