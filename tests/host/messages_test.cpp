// Messages pass as plain data to the hooks; questions answer within their
// buttons; the random streams and the delay.
#include "tests/host/host_fixture.h"
#include "platform/xvt/util/clock.h"

namespace {

// A clock of the test's own: time moves only when the host waits.
class StepClock final : public TslClock {
public:
    int64_t now_ms() override { return now; }
    TSL_TIME_OF_DAY time_of_day() override { return {0, 0, 0, 0}; }
    void sleep_ms(int64_t ms) override { now += ms; }
    bool is_fake() const override { return true; }
    int64_t now = 1000;
};

using Messages = HostTest;

TEST_F(Messages, TextsAreDataNeverFormats) {
    errormessage("100% sure: %s %n %d");
    emessage("%x%x%x");
    ASSERT_EQ(caught_.errors.size(), 2u);
    EXPECT_EQ(caught_.errors[0], "100% sure: %s %n %d");
    EXPECT_EQ(caught_.errors[1], "%x%x%x");
    printit(2, 0, "%s%s%s", 1, 1);
    EXPECT_EQ(caught_.lines.back(), "%s%s%s");
}

TEST_F(Messages, AnswersOutsideTheButtonsCountAsCancel) {
    const char* labels[] = {"Yes", "No", nullptr};
    caught_.answer = 1;
    EXPECT_EQ(askuser("Title", nullptr, "Go on?", labels, 0, 0, 1), 1);
    caught_.answer = 2;
    EXPECT_EQ(askuser("Title", nullptr, "Go on?", labels, 0, 0, 1), -1);
    caught_.answer = -7;
    EXPECT_EQ(askuser("Title", nullptr, "Go on?", labels, 1, 0, 1), -1);
    caught_.answer = 0;
    EXPECT_EQ(finalwarning("Erase everything?"), 1);
    EXPECT_EQ(caught_.questions.back(), "Erase everything?");
    EXPECT_EQ(askuser("T", nullptr, "x", yesorno, 0, 0, 1), 0);
}

// A warning goes on only on its own button: Cancel, a cancelled box and
// an answer outside its two buttons stop.
TEST_F(Messages, AWarningGoesOnOnlyOnItsButton) {
    static std::vector<std::string> labels;
    HostMessageHooks hooks = hooks_;
    hooks.ask = [](void* c, const char* t, const char* h, const char* text, const char* const* l, int cancel, int fixed,
                   int host) {
        labels.clear();
        for (int i = 0; l && l[i]; ++i) labels.push_back(l[i]);
        return caught_ask(c, t, h, text, l, cancel, fixed, host);
    };
    host_set_message_hooks(0, &hooks);
    struct Case {
        int answer;
        int result;
    } cases[] = {{0, 1}, {1, 0}, {-1, 0}, {2, 0}};
    for (const Case& c : cases) {
        caught_.answer = c.answer;
        EXPECT_EQ(displaywarning("Delete the league?", "Delete"), c.result) << c.answer;
        EXPECT_EQ(caught_.questions.back(), "Delete the league?");
        EXPECT_EQ(labels, (std::vector<std::string>{"Delete", "Cancel"}));
    }
    caught_.answer = 0;
    EXPECT_EQ(displaywarning("Go on?", nullptr), 1);
    EXPECT_EQ(labels, (std::vector<std::string>{"OK", "Cancel"}));
    host_set_message_hooks(0, &hooks_);
}

TEST_F(Messages, WithoutHooksNothingIsAnswered) {
    host_set_message_hooks(0, nullptr);
    const char* labels[] = {"OK", nullptr};
    EXPECT_EQ(askuser("T", nullptr, "x", labels, 0, 0, 1), -1);
    EXPECT_EQ(printit(2, 0, "line", 0, 0), 0);
    EXPECT_NE(printit(5, 2, "file.prt", 0, 0), 0);  // code 5 reports failure as non-zero
    host_set_message_hooks(0, &hooks_);
}

// The two user interface copies: errors to the acting side, report output
// to the side whose report box is set (both set: the acting side's).
TEST_F(Messages, RoutedBetweenTheTwoSides) {
    struct Side {
        Caught caught;
        int box = 0;
    } remote;
    HostMessageHooks remoteHooks{&remote,
                                 [](void* c, const char* t) { static_cast<Side*>(c)->caught.errors.push_back(t); },
                                 nullptr,
                                 [](void* c, int code, int, const char* t, int, int) {
                                     if (code == 2) static_cast<Side*>(c)->caught.lines.push_back(t);
                                     return 0;
                                 },
                                 nullptr,
                                 nullptr,
                                 nullptr,
                                 [](void* c) { return static_cast<Side*>(c)->box; },
                                 nullptr};
    int hostBox = 0;
    HostMessageHooks hostHooks = hooks_;
    // The host side's report box flag lives beside its caught texts.
    struct HostSide {
        Caught* caught;
        int* box;
    } hs{&caught_, &hostBox};
    hostHooks.context = &hs;
    hostHooks.error = [](void* c, const char* t) { static_cast<HostSide*>(c)->caught->errors.push_back(t); };
    hostHooks.print = [](void* c, int code, int, const char* t, int, int) {
        if (code == 2) static_cast<HostSide*>(c)->caught->lines.push_back(t);
        return 0;
    };
    hostHooks.reportBox = [](void* c) { return *static_cast<HostSide*>(c)->box; };
    host_set_message_hooks(0, &hostHooks);
    host_set_message_hooks(1, &remoteHooks);

    int old = host_set_acting_side(1);
    errormessage("to remote");
    host_set_acting_side(0);
    errormessage("to host");
    EXPECT_EQ(remote.caught.errors, std::vector<std::string>{"to remote"});
    EXPECT_EQ(caught_.errors, std::vector<std::string>{"to host"});

    printit(2, 0, "dropped", 0, 0);
    remote.box = 1;
    printit(2, 0, "remote box", 0, 0);
    hostBox = 1;
    host_set_acting_side(1);
    printit(2, 0, "both, remote acts", 0, 0);
    host_set_acting_side(0);
    printit(2, 0, "both, host acts", 0, 0);
    EXPECT_EQ(remote.caught.lines, (std::vector<std::string>{"remote box", "both, remote acts"}));
    EXPECT_EQ(caught_.lines, std::vector<std::string>{"both, host acts"});

    // A message about a club goes to its manager's side, whoever acts:
    // the home club's (0) to the host user, the visitors' (1) to the
    // remote user; through the side's notice hook where it has one.
    remote.caught.errors.clear();
    caught_.errors.clear();
    remoteHooks.notice = [](void* c, const char* t) { static_cast<Side*>(c)->caught.lines.push_back(std::string("notice ") + t); };
    remote.caught.lines.clear();
    for (int acting : {0, 1}) {
        host_set_acting_side(acting);
        clubmessage(0, "home tired");
        clubmessage(1, "visitor tired");
    }
    EXPECT_EQ(caught_.errors, (std::vector<std::string>{"home tired", "home tired"}));
    EXPECT_TRUE(remote.caught.errors.empty());
    EXPECT_EQ(remote.caught.lines, (std::vector<std::string>{"notice visitor tired", "notice visitor tired"}));
    // Without a remote user the host user manages both clubs.
    host_set_message_hooks(1, nullptr);
    clubmessage(1, "alone");
    EXPECT_EQ(caught_.errors.back(), "alone");

    host_set_acting_side(old);
    host_set_message_hooks(1, nullptr);
    host_set_message_hooks(0, &hooks_);
}

TEST(Random, SeededStreamsRepeatAndStayApart) {
    host_fix_random_seeds(11, 22);
    std::vector<int> first;
    for (int i = 0; i < 50; ++i) first.push_back(randomly(6));
    host_fix_random_seeds(11, 22);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(randomly(6), first[i]);
    // Draws on the other stream leave the game's sequence as it was.
    int old = host_set_random_stream(HOST_RANDOM_OTHER);
    for (int i = 0; i < 100; ++i) randomly(1000);
    host_set_random_stream(old);
    for (int i = 25; i < 50; ++i) EXPECT_EQ(randomly(6), first[i]);
    // Every face comes up, and only the faces.
    std::vector<int> seen(7);
    for (int i = 0; i < 600; ++i) {
        int v = randomly(6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        ++seen[v];
    }
    for (int v = 1; v <= 6; ++v) EXPECT_GT(seen[v], 50);
    EXPECT_EQ(randomly(0), 1);
    EXPECT_EQ(randomly(-5), 1);
    EXPECT_EQ(randomly(1), 1);
    host_fix_random_seeds(0, 0);
}

TEST(Delay, WaitsOnTheInstalledClockAndLetsTheScreenWork) {
    StepClock clock;
    host_set_clock(&clock);
    int idles = 0;
    HostMessageHooks hooks{&idles, nullptr, nullptr, nullptr, nullptr,
                           [](void* c) { ++*static_cast<int*>(c); }, nullptr, nullptr, nullptr};
    const HostMessageHooks* old = host_set_message_hooks(0, &hooks);
    playdelay(250);
    playdelay(0);
    playdelay(-3);
    EXPECT_EQ(clock.now_ms(), 1250);
    EXPECT_EQ(idles, 1);
    host_set_message_hooks(0, old);
    host_set_clock(nullptr);
}

}  // namespace
