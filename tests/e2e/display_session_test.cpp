// The small Tessel application (a child process, started through Tessel's
// own start-up) and the display stand-in over loopback TCP: the transcript
// of what crossed the wire, the screen's pixels and a snapshot are the
// evidence. The two sides keep their ciphers in separate processes.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "programs/display/display.h"
#include "programs/display/script.h"
#include "tests/e2e/app_process.h"
#include "programs/display/idle_barrier.h"
#include "tests/e2e/mini_app.h"
#include "tests/stream_contents.h"
#include "tessel/core/crypt_hooks.h"

namespace display_session_test {

namespace {

namespace fs = std::filesystem;

// True when the lines appear in the transcript in this order (others may
// come between).
::testing::AssertionResult in_order(const std::vector<std::string>& transcript,
                                    const std::vector<std::string>& lines) {
    auto it = transcript.begin();
    for (const std::string& l : lines) {
        it = std::find(it, transcript.end(), l);
        if (it == transcript.end()) return ::testing::AssertionFailure() << "missing, or out of order: " << l;
        ++it;
    }
    return ::testing::AssertionSuccess();
}

long count(const std::vector<std::string>& transcript, const std::string& line) {
    return std::count(transcript.begin(), transcript.end(), line);
}

// A folder of the test's own, removed at the end.
struct TempDir {
    explicit TempDir(const std::string& name)
        : path(fs::temp_directory_path() / (name + "_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// The application key in a file only its owner reads.
std::string write_key_file(const fs::path& path, const std::string& key) {
    std::ofstream(path) << key << "\n";
    ::chmod(path.c_str(), 0600);
    return path.string();
}

// How a session is set up: the application's logon mode, and what the
// display asks for in its INIT.
struct SessionSetup {
    const char* name;
    int logon_mode;
    int16_t ask_encryption, ask_compression;
    bool encrypted;  // the framing both sides end up with
    // The frame ciphers the display offers (0: this machine's); with a logon
    // the application chooses AES-256-GCM when both have it.
    uint8_t display_ciphers = 0;
};

struct Session : ::testing::TestWithParam<SessionSetup> {
    void TearDown() override {
        ::unsetenv("TESSEL_KEY");
        ::unsetenv("TESSEL_KEY_FILE");
    }
};

TEST_P(Session, WindowControlsDrawingPictureFileAndAQuestion) {
    const SessionSetup& setup = GetParam();
    TempDir dir(std::string("e2e_session_") + setup.name);
    const std::string key = "squeeze play at dusk";

    // Display and application meet through a tap that keeps what crossed.
    int display_end = -1, tap_display = -1, tap_app = -1, app_end = -1;
    ASSERT_TRUE(loopback_pair(display_end, tap_display));
    ASSERT_TRUE(loopback_pair(tap_app, app_end));
    WireTap tap(tap_display, tap_app);
    std::vector<std::string> args{"-s" + std::to_string(app_end)}, env;
    if (setup.logon_mode == 1) {
        // The key never stands on a command line: the application reads it
        // from the file TESSEL_KEY_FILE names, the display from TESSEL_KEY.
        args.push_back("-oA");
        env.push_back("TESSEL_KEY_FILE=" + write_key_file(dir.path / "key", key));
        ::setenv("TESSEL_KEY", key.c_str(), 1);
    }
    AppProcess app;
    // settle() ends on the application's answer that it has nothing left.
    dsp::Display* display = nullptr;
    dsp::ChildIdleBarrier barrier([&] { return display ? display->counters().events_sent : 0; },
                                  [&] { return tap.clear() && (!display || dsp::answered_all(*display)); });
    app.keep_open(barrier.child_end());
    env.push_back(barrier.env());
    ASSERT_TRUE(app.start(args, env, app_end));
    ::close(app_end);
    barrier.child_started();

    fs::path downloads = dir.path / "downloads";
    fs::create_directories(downloads);
    dsp::Options o;
    o.download_dir = downloads.string();
    o.fixed_metrics = true;
    o.encryption = setup.ask_encryption;
    o.compression = setup.ask_compression;
    o.ciphers = setup.display_ciphers;
    if (setup.logon_mode == 1) o.tavrin_path = KV_LIBTAVRIN;  // the display's cipher
    o.startup_args = {"display", "-league", "Demo"};
    dsp::Display d(o);
    display = &d;
    d.set_barrier(&barrier);
    d.screen().answer_next(1);
    d.adopt(display_end);
    ASSERT_TRUE(d.start()) << d.error();
    EXPECT_EQ(d.logon_mode(), setup.logon_mode);
    EXPECT_EQ(d.compact(), setup.ask_compression == 1);
    EXPECT_EQ(d.encrypted(), setup.encrypted);
    // Both ends run on this machine: AES-256-GCM unless the display holds
    // to the fallback (or the machine lacks the instructions).
    const bool aes = (tsl_crypt_ciphers_here() & TSL_CIPHER_AES256_GCM) &&
                     (setup.display_ciphers == 0 || (setup.display_ciphers & TSL_CIPHER_AES256_GCM));
    if (setup.logon_mode == 1) {
        EXPECT_EQ(d.cipher(), aes ? TSL_CIPHER_AES256_GCM : TSL_CIPHER_XCHACHA20_POLY1305);
    }

    WINDOW w = d.wait_window("Answer 1", 20000);
    if (w == NULL_WIN)
        for (const std::string& l : d.transcript()) std::fprintf(stderr, "%s\n", l.c_str());
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(d.settle());
    hs::Screen& s = d.screen();

    // The drawing reached the window: red fill inside the blue outline.
    const hs::Window* x = s.find(w);
    ASSERT_TRUE(x && x->canvas);
    EXPECT_EQ(x->canvas->pixel(70, 90), 0xFF0000u);
    EXPECT_EQ(x->canvas->pixel(20, 60), 0x0000FFu);
    // The uploaded picture: red left half, green right half (JPEG: near).
    uint32_t left = x->canvas->pixel(30, 150), right = x->canvas->pixel(70, 150);
    EXPECT_GT(left >> 16, 0xC0u) << std::hex << left;
    EXPECT_LT(left & 0xFFFF, 0x4040u) << std::hex << left;
    EXPECT_GT((right >> 8) & 0xFF, 0xC0u) << std::hex << right;
    EXPECT_LT(right >> 16, 0x40u) << std::hex << right;
    EXPECT_EQ(d.counters().images, 1);
    // The file the application sent, under its base name.
    std::ifstream notes(downloads / "notes.txt");
    std::string text = kvtest::stream_contents(notes);
    EXPECT_EQ(text, "Lineup card\nLeadoff: Ortiz\n");
    std::vector<uint8_t> png = s.snapshot_png(w);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    ASSERT_EQ(s.posted().size(), 1u);
    EXPECT_EQ(s.posted()[0].text, "Play ball?");

    // The program's own dialog, its text in the font of the definition.
    WINDOW lineup = d.wait_window("Lineup", 1000);
    ASSERT_NE(lineup, NULL_WIN);
    WINDOW pitcher = s.find_control(lineup, "Pitcher: Ortiz");
    ASSERT_NE(pitcher, NULL_WIN);
    EXPECT_EQ(s.find(pitcher)->ctl_font, hs::font_spec("times", 14, XVT_FS_BOLD));

    // The person clicks OK; the application checks the box and retitles.
    ASSERT_TRUE(s.click(s.find_control(w, "OK")));
    ASSERT_TRUE(d.settle());
    EXPECT_TRUE(s.checked(s.find_control(w, "Sound")));
    EXPECT_EQ(s.title(w), "Clicked");

    // Closing the window ends the application, which closes the connection.
    ASSERT_TRUE(s.close(w));
    d.pump_until([&] { return !d.connected(); }, 20000);
    EXPECT_FALSE(d.connected());
    EXPECT_FALSE(s.valid(w));
    EXPECT_EQ(app.finish(), 0) << app.output;
    EXPECT_EQ(app.output, "tessel_app: answer 1, clicks 1, window closed\n");

    // After a logon every frame is sealed: neither the key nor any text of
    // the session crosses in the clear. Without one the tap reads the text.
    const std::string& from_app = tap.from_app();
    const std::string& from_display = tap.from_display();
    if (setup.encrypted) {
        for (const std::string& clear : {key, std::string("Play ball?"), std::string("Tessel test"),
                                         std::string("Lineup card")})
            EXPECT_EQ(from_app.find(clear), std::string::npos) << clear;
        EXPECT_EQ(from_display.find(key), std::string::npos);
    } else {
        EXPECT_NE(from_app.find("Play ball?"), std::string::npos);
    }

    const std::vector<std::string>& t = d.transcript();
    EXPECT_TRUE(in_order(t, {
                                "> STARTUP",
                                "> INIT",
                                "< INIT code 2",
                                "< EXECUTE xvt_win_create",
                                "> EVENT E_UPDATE",
                                "< EXECUTE xvt_ctl_create",
                                "< EXECUTE xvt_win_get_ctl",
                                "< EXECUTE xvt_font_create",
                                "< EXECUTE xvt_dlg_create_def",
                                "< EXECUTE xvt_image_create",
                                "< FILE 0",
                                "> RETURN File Transfer",
                                "< EXECUTE xvt_dwin_draw_rect",
                                "< EXECUTE xvt_dwin_draw_image",
                                "< IMAGE code 1",
                                "< IMAGE code 0",
                                "< FILE 1",
                                "< FILE 2",
                                "< EXECUTE xvt_dm_post_ask",
                                "> RETURN xvt_dm_post_ask",
                                "< EXECUTE xvt_vobj_set_title",
                                "> EVENT E_CONTROL",
                                "< EXECUTE xvt_ctl_set_checked",
                                "< RETURN E_CONTROL",
                                "> EVENT E_CLOSE",
                                "< EXECUTE xvt_vobj_destroy",
                                "> EVENT E_DESTROY",
                                "> RETURN xvt_vobj_destroy",
                                "< RETURN E_CLOSE",
                            }));
    // Logon packets only in mode 1: the program name, then the key's echo.
    EXPECT_EQ(count(t, "< LOGON code 0"), setup.logon_mode == 1 ? 1 : 0);
    EXPECT_EQ(count(t, "< LOGON code 1"), setup.logon_mode == 1 ? 1 : 0);
    // No creation was answered: the application asked for no reply.
    EXPECT_EQ(count(t, "> RETURN xvt_win_create"), 0);
    EXPECT_EQ(d.counters().unknown_requests, 0);
    EXPECT_EQ(d.counters().done_processing, d.counters().events_sent);
    for (const dsp::Violation& v : d.violations()) ADD_FAILURE() << "violation: " << v.what;
    if (HasFailure())
        for (const std::string& l : t) std::fprintf(stderr, "%s\n", l.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Framings, Session,
    ::testing::Values(
        SessionSetup{"Plain", 0, 0, 0, false}, SessionSetup{"Compact", 0, 0, 1, false},
        // Without a logon there is no key: the application answers
        // encryption 0 and the display follows its answer.
        SessionSetup{"EncryptionAskedWithoutLogon", 0, 1, 0, false},
        SessionSetup{"LogonKeyEncrypted", 1, 0, 0, true}, SessionSetup{"LogonKeyEncryptedCompact", 1, 0, 1, true},
        // A display without AES instructions: the application agrees on the fallback.
        SessionSetup{"LogonKeyFallbackCipher", 1, 0, 0, true, TSL_CIPHER_XCHACHA20_POLY1305}),
    [](const auto& i) { return std::string(i.param.name); });

// The display's logon against the application's: with another key each
// side finds the other's frames sealed under a key it does not hold, four
// times, and the application ends without starting.
TEST(SessionLogon, AWrongKeyIsRefusedAfterFourAttempts) {
    TempDir dir("e2e_wrong_key");
    int display_end = -1, app_end = -1;
    ASSERT_TRUE(loopback_pair(display_end, app_end));
    AppProcess app;
    ASSERT_TRUE(app.start({"-s" + std::to_string(app_end), "-oA"},
                          {"TESSEL_KEY_FILE=" + write_key_file(dir.path / "key", "squeeze play at dusk")}, app_end));
    ::close(app_end);
    dsp::Options o;
    o.tavrin_path = KV_LIBTAVRIN;
    o.crypt_key = "suicide squeeze";
    dsp::Display d(o);
    d.adopt(display_end);
    EXPECT_FALSE(d.start());
    EXPECT_EQ(d.error(), "logon refused after 4 attempts");
    EXPECT_EQ(count(d.transcript(), "< LOGON code 0"), 4);
    EXPECT_EQ(count(d.transcript(), "< LOGON (sealed under another key)"), 4);
    EXPECT_EQ(app.finish(), 1);
    EXPECT_EQ(app.output, "tessel_app: answer -1, clicks 0, window not closed\n");
}

// A hand-made peer that answers encryption 1 without a logon: the display
// follows the reply and enciphers too (one process, one cipher table, one
// key for both ends).
TEST(SessionFraming, TheDisplayTakesTheEncryptionTheReplyAnnounces) {
    TempDir dir("e2e_mini");
    MiniApp app;
    ASSERT_TRUE(app.listen());
    // settle() ends on the application's answer that it has nothing left
    // (both ends of the query socket stay in this process).
    dsp::Display* display = nullptr;
    dsp::ChildIdleBarrier barrier([&] { return display ? display->counters().events_sent : 0; },
                                  [&] { return !display || dsp::answered_all(*display); });
    app.answer_idle_on(barrier.child_end());
    std::thread served([&] { app.run(); });
    dsp::Options o;
    o.download_dir = dir.path.string();
    o.encryption = 1;
    o.compression = 1;
    o.tavrin_path = KV_LIBTAVRIN;
    o.crypt_key = "squeeze play";
    dsp::Display d(o);
    display = &d;
    d.set_barrier(&barrier);
    d.screen().answer_next(1);
    ASSERT_TRUE(d.connect("127.0.0.1", app.port()));
    ASSERT_TRUE(d.start()) << d.error();
    EXPECT_TRUE(d.encrypted());
    EXPECT_TRUE(d.compact());
    WINDOW w = d.wait_window("Answer 1", 10000);
    ASSERT_NE(w, NULL_WIN);
    ASSERT_TRUE(d.settle());
    ASSERT_TRUE(d.screen().close(w));
    EXPECT_TRUE(d.pump_until([&] { return app.finished && !d.screen().valid(w); }, 10000)) << "the window closed";
    served.join();
    EXPECT_EQ(app.failure, "");
    EXPECT_TRUE(app.finished);
    for (const dsp::Violation& v : d.violations()) ADD_FAILURE() << "violation: " << v.what;
}

// The script's idle-socket takes only an inherited socket: a file, a
// standard stream or a closed number stops the script before anything is
// read from it.
TEST(DisplayScript, AnIdleSocketMustBeASocket) {
    TempDir dir("e2e_idle_socket");
    const fs::path file = dir.path / "not_a_socket";
    std::ofstream(file) << "idle x\n";
    const int file_fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(file_fd, 0);
    const struct {
        const char* what;
        std::string fd;
    } refused[] = {{"a file", std::to_string(file_fd)}, {"standard input", "0"}, {"a closed number", "999"}};
    for (const auto& c : refused) {
        dsp::Script script;
        EXPECT_FALSE(script.run_line("idle-socket " + c.fd)) << c.what;
        EXPECT_TRUE(script.stopped()) << c.what;
        ASSERT_FALSE(script.messages().empty()) << c.what;
        EXPECT_NE(script.messages().back().find("is not a socket"), std::string::npos) << c.what;
    }
    ::close(file_fd);
    int pair[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair), 0);
    dsp::Script script;
    EXPECT_TRUE(script.run_line("idle-socket " + std::to_string(pair[0])));
    EXPECT_FALSE(script.stopped());
    ::close(pair[0]);
    ::close(pair[1]);
}

// Both programs as they run for `make run`: the application listens on
// TESSEL_PORT with logon mode 1, the display program connects, logs on
// with the key from the same file and runs a script in compact framing; it
// reports a failed expectation through its exit status.
TEST(DisplayProgram, RunsAScriptAgainstTheApplicationAndFailsOnAWrongExpectation) {
    TempDir dir("e2e_program");
    const std::string key_file = write_key_file(dir.path / "key", "squeeze play at dusk");
    for (bool wrong : {false, true}) {
        uint16_t port = free_loopback_port();
        ASSERT_NE(port, 0);
        AppProcess app;
        // The two programs' ends of the idle query socket: the display
        // program's settles wait for the application's answer.
        int query[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, query), 0);
        app.keep_open(query[1]);
        ASSERT_TRUE(app.start({"-oA"}, {"TESSEL_PORT=" + std::to_string(port), "TESSEL_KEY_FILE=" + key_file,
                                        "KV_IDLE_FD=" + std::to_string(query[1])}));
        ::close(query[1]);
        ::fcntl(query[0], F_SETFD, 0);
        fs::path script = dir.path / "session.txt", png = dir.path / "clicked.png",
                 transcript = dir.path / "transcript.txt";
        std::ofstream(script) << "args display -x\n"
                                 "compression 1\n"
                                 "tavrin " KV_LIBTAVRIN "\n"
                                 "downloads "
                              << dir.path.string()
                              << "\n"
                                 "answer 1\n"
                                 "idle-socket "
                              << query[0]
                              << "\n"
                                 "connect 127.0.0.1 "
                              << port
                              << "\n"
                                 "wait-window \"Answer 1\" 20000\n"
                                 "settle\n"
                                 "click \"Answer 1\" OK\n"
                                 "expect-control Clicked Sound "
                              << (wrong ? "unchecked" : "checked") << "\n"
                              << "snapshot Clicked " << png.string() << "\n"
                              << "close Clicked\n"
                                 "expect-no-window Clicked\n";
        std::string cmd = "TESSEL_KEY_FILE=" + key_file + " " + KV_DISPLAY_EXE + " -t " + transcript.string() + " " +
                          script.string();
        int status = std::system(cmd.c_str());
        ::close(query[0]);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), wrong ? 1 : 0);
        EXPECT_EQ(app.finish(), 0) << app.output;
        EXPECT_GT(fs::file_size(png), 100u);
        std::ifstream t(transcript);
        std::vector<std::string> lines;
        for (std::string l; std::getline(t, l);) lines.push_back(l);
        EXPECT_TRUE(in_order(lines, {"> STARTUP", "> INIT", "< INIT code 2", "< LOGON code 0", "< LOGON code 1",
                                     "< EXECUTE xvt_win_create", "> EVENT E_CLOSE", "< RETURN E_CLOSE"}));
        std::ifstream notes(dir.path / "notes.txt");
        std::string text = kvtest::stream_contents(notes);
        EXPECT_EQ(text, "Lineup card\nLeadoff: Ortiz\n");
        fs::remove(dir.path / "notes.txt");
    }
}

}  // namespace

}  // namespace display_session_test
