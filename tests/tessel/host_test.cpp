// Start-up and every way a connection ends, through the application
// machine's runtime, with the display stand-in on a socket pair (or on a
// loopback connection to the listening socket).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdlib.h>

#include "app_fixture.h"
#include "platform/xvt/api/app.h"
#include "tessel/core/request_codes.h"
#include "tessel/status.h"

namespace host_test {

class HostTest : public AppTest {
public:
    static inline HostTest* host = nullptr;

    void SetUp() override {
        AppTest::SetUp();
        host = this;
        tsl_set_app_main([](int argc, char** argv) {
            host->app_args.assign(argv, argv + argc);
            host->app_calls++;
            if (host->app_body) host->app_body();
            return 0;
        });
    }
    void TearDown() override {
        host = nullptr;
        AppTest::TearDown();
        // After the connection is freed: it writes its last lines on the way out.
        std::error_code ec;
        std::filesystem::remove(log_argv0() + ".log", ec);
    }

    // Runs the host program: its task handler starts Tessel at E_CREATE.
    void run_host(std::vector<std::string> args) {
        args_ = std::move(args);
        argv_.clear();
        for (std::string& a : args_) argv_.push_back(a.data());
        argv_.push_back(nullptr);
        axvt_app_main(
            [](WINDOW, EVENT* ev) -> long {
                if (ev->type == E_CREATE && !host->started) {
                    host->started = true;
                    tsl_host_start(int(host->args_.size()) , host->argv_.data());
                    // Whatever ended the remote instance, the host program's
                    // loop is still its own; this host then ends itself.
                    host->loop_ended_by_start = axvt_app_is_destroyed();
                    host->attached_after_start = host->live() != nullptr;
                    axvt_app_destroy();
                }
                if (ev->type == E_DESTROY) host->host_destroyed++;
                return 0;
            },
            0);
    }
    std::string socket_arg(const char* option) { return std::string(option) + std::to_string(make_pair()); }
    TSL_CONNECTION* live() { return tsl_get_connection(axvt_task_win()); }
    std::string log_argv0() {
        return (std::filesystem::temp_directory_path() / ("host_" + std::to_string(::getpid()))).string();
    }
    std::string host_log() {
        std::ifstream in(log_argv0() + ".log");
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    std::vector<std::string> args_;
    std::vector<char*> argv_;
    bool started = false;
    bool loop_ended_by_start = false;
    bool attached_after_start = false;
    int host_destroyed = 0;
    int app_calls = 0;
    std::vector<std::string> app_args;
    std::function<void()> app_body;
};

TEST_F(HostTest, SpawnedSocketWaitsForStartupThenHandshakesAndStarts) {
    std::string s = socket_arg("-s");
    peer_startup({"display", "-remote"});
    peer_init();
    app_body = [&] {
        EXPECT_NE(live(), nullptr);
        EXPECT_EQ(live()->logged_on, 1);
        axvt_app_destroy();
    };
    run_host({log_argv0(), "-l", s});
    EXPECT_EQ(app_calls, 1);
    EXPECT_EQ(app_args, (std::vector<std::string>{"display", "-remote"}));
    std::vector<PeerSeen> seen = peer_receive();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].type, INIT_PACKET);
    EXPECT_EQ(seen[0].code, 2);
    std::string log = host_log();
    for (const char* line : {"Spawned for socket", "Setting host app data", "Creating timer", "Making connection",
                             "Using socket #", "-->STARTUP PACKET", "InitializeConnection", "E_DESTROY received",
                             "Terminating Communications"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_EQ(host_destroyed, 1) << "the host's handler still sees E_DESTROY";
    EXPECT_TRUE(exits.empty());
}

TEST_F(HostTest, ForkedSocketStartsWithTheHostsArguments) {
    std::string s = socket_arg("-f");
    peer_init();
    app_body = [] { axvt_app_destroy(); };
    run_host({"prog", s, "league1"});
    EXPECT_EQ(app_args, (std::vector<std::string>{"prog", "league1"}));
}

TEST_F(HostTest, AStartupWithTooManyArgumentsEndsTheConnection) {
    std::string s = socket_arg("-s");
    TSL_PACKET* p = tsl_packet_new(STARTUP_PACKET, 0);
    tsl_packet_put_short(p, 30000);
    peer_send(p);
    peer_init();
    run_host({"prog", s});
    EXPECT_EQ(app_calls, 0);
    EXPECT_TRUE(exits.empty());
    EXPECT_FALSE(loop_ended_by_start) << "a failed start-up leaves the host program running";
    EXPECT_FALSE(attached_after_start) << "and releases its connection";
}

TEST_F(HostTest, AnEmptyKeyRefusesToStart) {
    ::unsetenv(TSL_KEY_ENV);
    ::unsetenv(TSL_KEY_FILE_ENV);
    std::string s = socket_arg("-s");
    run_host({log_argv0(), "-l", s, "-oA"});
    EXPECT_EQ(app_calls, 0);
    EXPECT_FALSE(loop_ended_by_start);
    EXPECT_NE(host_log().find("No application key given for logon mode 1"), std::string::npos);
}

// The shutdown paths. Each runs a request from the application entry and
// ends the connection in its own way. The first three end the remote
// instance only: the host program's loop goes on, and the connection is
// released once the application entry has returned (the leak checker would
// see it otherwise). The last is the host program ending during the
// session: the connection then goes at the task window's E_DESTROY.
enum class End { DisplayCloses, FatalSocketError, Command32009, Destroy };

class ShutdownTest : public HostTest, public ::testing::WithParamInterface<End> {};

TEST_P(ShutdownTest, EndsTheConnectionNotTheProcess) {
    std::string s = socket_arg("-s");
    peer_startup({"display"});
    peer_init();
    TSL_PACKET* wait_result = reinterpret_cast<TSL_PACKET*>(1);
    bool attached_after = false;
    app_body = [&] {
        TSL_CONNECTION* c = live();
        // The last answers of the session, still batched when it ends.
        tsl_send_packet(c, tsl_packet_new(RETURN_PACKET, E_CLOSE), c->endpoint.log);
        tsl_send_done_processing(c);
        switch (GetParam()) {
        case End::DisplayCloses: close_peer(); break;
        case End::FatalSocketError: {
            uint8_t junk[16] = {1, 2, 3, 4};
            ::send(peer_.socket, junk, sizeof junk, MSG_NOSIGNAL);
            break;
        }
        case End::Command32009: {
            EVENT ev{};
            ev.type = E_COMMAND;
            ev.v.cmd.tag = TSL_CMD_QUIT;
            axvt_win_dispatch_event(axvt_task_win(), &ev);
            break;
        }
        case End::Destroy: axvt_app_destroy(); return;
        }
        tsl_send_packet(c, tsl_packet_new(EXECUTE_PACKET, TSL_RQ_xvt_dm_post_ask), c->endpoint.log);
        wait_result = tsl_wait_for_packet(c, RETURN_PACKET, TSL_RQ_xvt_dm_post_ask, -1);
        attached_after = live() != nullptr;
    };
    run_host({log_argv0(), "-l", s});
    EXPECT_TRUE(exits.empty());
    EXPECT_EQ(host_destroyed, 1);
    EXPECT_EQ(tsl_stub_link(), nullptr) << "the stubs are unbound";
    std::string log = host_log();
    EXPECT_NE(log.find("Terminating Communications"), std::string::npos);
    if (GetParam() != End::Destroy) {
        EXPECT_FALSE(loop_ended_by_start) << "the host program's loop goes on";
        EXPECT_FALSE(attached_after_start) << "the ended instance's connection is released";
        EXPECT_EQ(log.find("E_DESTROY received"), std::string::npos);
        EXPECT_EQ(wait_result, nullptr);
    }
    if (GetParam() != End::DisplayCloses) {
        // The display receives the last answers, then the end of the stream.
        std::vector<PeerSeen> seen = peer_receive();
        EXPECT_EQ(count(seen, RETURN_PACKET, E_CLOSE), 1);
        EXPECT_EQ(count(seen, STATUS_PACKET, TSL_STATUS_DONE_PROCESSING), 1);
        EXPECT_LT(peer_.socket, 0);
    }
    switch (GetParam()) {
    case End::DisplayCloses:
    case End::FatalSocketError:
        EXPECT_FALSE(attached_after) << "a fatal error detaches the connection";
        EXPECT_NE(log.find("FATAL Error"), std::string::npos);
        break;
    case End::Command32009:
        EXPECT_TRUE(attached_after) << "command 32009 leaves the connection attached";
        EXPECT_EQ(log.find("FATAL"), std::string::npos);
        break;
    case End::Destroy:
        EXPECT_TRUE(loop_ended_by_start) << "the host program ended itself";
        EXPECT_NE(log.find("E_DESTROY received"), std::string::npos);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ShutdownTest,
                         ::testing::Values(End::DisplayCloses, End::FatalSocketError, End::Command32009,
                                           End::Destroy));

// Listening: the host's own events keep running while no display has
// called; the display that calls is accepted, and the listening socket is
// closed afterwards.
TEST_F(HostTest, ListensAcceptsWhileTheHostRunsAndClosesTheListener) {
    int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&addr), &len), 0);
    ::close(probe);
    ::setenv(TSL_PORT_ENV, std::to_string(ntohs(addr.sin_port)).c_str(), 1);

    // A host window whose timer stands for the host's own work; on its
    // third tick the display calls.
    static int ticks = 0;
    static sockaddr_in target;
    ticks = 0;
    target = addr;
    WINDOW w = axvt_win_create(NULL_WIN, [](WINDOW, EVENT* ev) -> long {
        if (ev->type == E_TIMER && ++ticks == 3) {
            int s = ::socket(AF_INET, SOCK_STREAM, 0);
            EXPECT_EQ(::connect(s, reinterpret_cast<sockaddr*>(&target), sizeof target), 0);
            host->peer_.socket = s;
            host->peer_startup({"remote"});
            host->peer_init();
        }
        return 0;
    }, 0);
    axvt_timer_create(w, 700);
    bool refused_after = false;
    app_body = [&] {
        int again = ::socket(AF_INET, SOCK_STREAM, 0);
        refused_after = ::connect(again, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0;
        ::close(again);
        axvt_app_destroy();
    };
    run_host({"prog"});
    ::unsetenv(TSL_PORT_ENV);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(app_args, std::vector<std::string>{"remote"});
    EXPECT_TRUE(refused_after) << "the listening socket is closed after the accept";
    EXPECT_TRUE(exits.empty());
}

// A timer of the application runs on this machine; its handler must not
// run while a frame is half read, or a wait inside it could never read.
TEST_F(HostTest, LocalTimersWaitUntilTheFrameIsRead) {
    TSL_CONNECTION* c = connect();
    WINDOW task = axvt_task_win();
    axvt_win_set_handler(task, tsl_host_task_handler);
    tsl_set_connection(task, c);
    static std::vector<long> fired;
    fired.clear();
    TSL_WIN_REC* owner = tsl_win_rec_new(W_DOC, 0, nullptr, nullptr, nullptr, c->objects, c);
    ASSERT_NE(owner, nullptr);
    c->stub.timers[0] = TSL_LOCAL_TIMER{owner,
                                        [](WINDOW, EVENT* ev) -> long {
                                            fired.push_back(ev->v.timer.id);
                                            return 0;
                                        },
                                        axvt_timer_create(task, 100)};
    c->stub.timer_count = 1;

    // Half a frame now; the rest once the runtime has had a few turns.
    static const uint8_t frame[20] = {0x01, 0x56, 0x5A, 0x51, 0, 3, 0, 5, 0, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    static int turns = 0;
    turns = 0;
    c->endpoint_hooks.process_pending_events = [](void*) {
        tsl_process_pending_events();
        if (++turns == 3) ::send(host->peer_.socket, frame + 8, 12, MSG_NOSIGNAL);
    };
    ASSERT_EQ(::send(peer_.socket, frame, 8, MSG_NOSIGNAL), 8);
    TSL_PACKET* p = tsl_read_packet(&c->endpoint);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->code, 5);
    tsl_packet_free(p);
    EXPECT_GE(turns, 3);
    EXPECT_TRUE(fired.empty()) << "no timer handler ran mid-frame";

    clock_.advance(200);
    tsl_process_pending_events();
    ASSERT_FALSE(fired.empty());
    EXPECT_EQ(fired[0], -2);
    tsl_set_connection(task, nullptr);
}

// The display names its program in STARTUP and the application starts
// under that name, which moves the log. Only the base name is taken, in
// the host's own log folder; a name that cannot be a file name falls back
// to "tessel.log". The queues log through the same handle, so a flood of
// events that fills the Event Queue while a reply is awaited is logged in
// the moved file (and never through a closed one).
struct LogMoveCase {
    const char* name;
    std::string program;  // relative to the test's folder when it starts with "@/"
    const char* file;     // where the log goes, in the host's folder
};

class LogMoveTest : public HostTest, public ::testing::WithParamInterface<LogMoveCase> {
public:
    void SetUp() override {
        HostTest::SetUp();
        char made[] = "/tmp/tessel_log_move_XXXXXX";
        ASSERT_NE(::mkdtemp(made), nullptr);
        root = made;
        own = root / "host";
        outside = root / "outside";
        std::filesystem::create_directories(own);
        std::filesystem::create_directories(outside);
    }
    void TearDown() override {
        HostTest::TearDown();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root, own, outside;
    static inline std::string program;
};

TEST_P(LogMoveTest, TheProgramNameMovesTheLogOnlyInsideTheHostsFolder) {
    program = GetParam().program;
    if (program.rfind("@/", 0) == 0) program = (root / program.substr(2)).string();
    std::string s = socket_arg("-s");
    peer_startup({"display"});
    peer_init();
    app_body = [] {
        char* argv[] = {program.data(), nullptr};
        XVT_CONFIG config{};
        xvt_app_create(1, argv, 0,
                       [](WINDOW, EVENT* ev) -> long {
                           if (ev->type != E_CREATE) return 0;
                           TSL_CONNECTION* c = host->live();
                           tsl_log(c->endpoint.log, "after the move");
                           // More events than the queue holds, then the
                           // reply awaited while they arrive.
                           for (uint32_t i = 0; i < TSL_EVENT_QUEUE_CAPACITY + 20; ++i)
                               host->peer_event(E_CHAR, 0, 1);
                           host->peer_return(TSL_RQ_xvt_vobj_get_title, 0);
                           TSL_PACKET* reply = tsl_wait_for_packet(c, RETURN_PACKET, TSL_RQ_xvt_vobj_get_title, 0);
                           EXPECT_NE(reply, nullptr);
                           tsl_packet_free(reply);
                           host->close_peer();
                           return 0;
                       },
                       &config);
    };
    run_host({(own / "host").string(), "-l", s});
    EXPECT_TRUE(exits.empty());
    std::ifstream in(own / GetParam().file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("after the move"), std::string::npos) << GetParam().file;
    EXPECT_NE(text.str().find("Event Queue full"), std::string::npos) << "the queue logs into the moved log";
    EXPECT_TRUE(std::filesystem::is_empty(outside)) << "nothing is written outside the host's folder";
    for (const auto& e : std::filesystem::directory_iterator(root))
        EXPECT_TRUE(e.path() == own || e.path() == outside) << e.path();
}

INSTANTIATE_TEST_SUITE_P(
    Names, LogMoveTest,
    ::testing::Values(LogMoveCase{"Absolute", "@/outside/evil.exe", "evil.log"},
                      LogMoveCase{"Climbing", "@/host/../outside/climb", "climb.log"},
                      LogMoveCase{"ClimbingFar", "../../../../../../../../../../tmp/deep", "deep.log"},
                      LogMoveCase{"MissingFolder", "@/missing/folder/prog", "prog.log"},
                      LogMoveCase{"WindowsPath", "C:\\games\\remote.exe", "remote.log"},
                      LogMoveCase{"DotDot", "..", "tessel.log"},
                      LogMoveCase{"Blank", "bad name", "tessel.log"},
                      LogMoveCase{"Empty", "", "tessel.log"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace host_test
