// A Tessel application and the display stand-in over loopback TCP: the
// transcript of what crossed the wire and a snapshot of the window are the
// evidence.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/display/display.h"
#include "platform/display/script.h"
#include "tessel/core/crypt_hooks.h"
#include "tests/e2e/mini_app.h"

namespace {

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

struct Framing {
    int16_t encryption, compression;
};
struct Session : ::testing::TestWithParam<Framing> {};

TEST_P(Session, WindowControlsDrawingAndAQuestion) {
    MiniApp app;
    ASSERT_TRUE(app.listen());
    std::thread served([&] { app.run(); });

    namespace fs = std::filesystem;
    fs::path downloads = fs::temp_directory_path() /
                         ("display_e2e_files_" + std::to_string(getpid()) + "_" + std::to_string(GetParam().compression) +
                          std::to_string(GetParam().encryption));
    fs::create_directories(downloads);
    dsp::Options o;
    o.download_dir = downloads.string();
    o.fixed_metrics = true;
    o.compression = GetParam().compression;
    o.encryption = GetParam().encryption;
    if (o.encryption) {
        // Tavrin's frame cipher on both ends (one process: one hook table).
        o.tavrin_path = KV_LIBTAVRIN;
        o.crypt_key = "squeeze play";
    }
    o.startup_args = {"display", "-league", "Demo"};
    dsp::Display d(o);
    d.screen().answer_next(1);
    ASSERT_TRUE(d.connect("127.0.0.1", app.port()));
    ASSERT_TRUE(d.start()) << d.error();
    EXPECT_EQ(d.compact(), GetParam().compression == 1);
    EXPECT_EQ(d.encrypted(), GetParam().encryption == 1);
    // Tavrin's cipher is the one in use: 24 nonce and 16 tag bytes a frame.
    if (GetParam().encryption) EXPECT_EQ(tsl_crypt_calc_encrypted_size(10), 50);

    WINDOW w = d.wait_window("Answer 1", 10000);
    if (w == NULL_WIN) {
        for (const std::string& l : d.transcript()) std::fprintf(stderr, "%s\n", l.c_str());
        std::fprintf(stderr, "app: %s\n", app.failure.c_str());
    }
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
    // The file the application sent, under its name in the download folder.
    std::ifstream notes(downloads / "notes.txt");
    std::string text((std::istreambuf_iterator<char>(notes)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "Lineup card\nLeadoff: Ortiz\n");
    std::vector<uint8_t> png = s.snapshot_png(w);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');

    // The person clicks OK; the application checks the box and retitles.
    ASSERT_TRUE(s.click(s.find_control(w, "OK")));
    ASSERT_TRUE(d.settle());
    EXPECT_TRUE(s.checked(s.find_control(w, "Sound")));
    EXPECT_EQ(s.title(w), "Clicked");

    // Closing the window ends the application.
    ASSERT_TRUE(s.close(w));
    d.pump_until([&] { return !s.valid(w) && d.counters().replies >= 2; }, 10000);
    d.settle();
    served.join();

    EXPECT_EQ(app.failure, "");
    EXPECT_EQ(app.startup_args, o.startup_args);
    EXPECT_EQ(app.answer, 1);
    EXPECT_EQ(app.clicks, 1);
    EXPECT_TRUE(app.finished);
    EXPECT_FALSE(s.valid(w));
    ASSERT_EQ(s.posted().size(), 1u);
    EXPECT_EQ(s.posted()[0].text, "Play ball?");

    EXPECT_TRUE(in_order(d.transcript(), {
                                             "> STARTUP",
                                             "> INIT",
                                             "< INIT code 2",
                                             "< EXECUTE xvt_win_create",
                                             "> EVENT E_UPDATE",
                                             "< EXECUTE xvt_ctl_create",
                                             "< EXECUTE xvt_win_get_ctl",
                                             "< EXECUTE xvt_image_create",
                                             "< FILE 0",
                                             "> RETURN File Transfer",
                                             "< FILE 1",
                                             "< FILE 2",
                                             "< EXECUTE xvt_dm_post_ask",
                                             "> RETURN xvt_dm_post_ask",
                                             "< EXECUTE xvt_vobj_set_title",
                                             "< EXECUTE xvt_dwin_draw_rect",
                                             "< EXECUTE xvt_dwin_draw_image",
                                             "< IMAGE code 1",
                                             "< IMAGE code 0",
                                             "< STATUS Done Processing",
                                             "> EVENT E_CONTROL",
                                             "< EXECUTE xvt_ctl_set_checked",
                                             "< RETURN E_CONTROL",
                                             "> EVENT E_CLOSE",
                                             "< EXECUTE xvt_vobj_destroy",
                                             "> EVENT E_DESTROY",
                                             "> RETURN xvt_vobj_destroy",
                                         }));
    // No creation was answered: the application asked for no reply.
    EXPECT_EQ(std::count(d.transcript().begin(), d.transcript().end(), "> RETURN xvt_win_create"), 0);
    EXPECT_EQ(d.counters().unknown_requests, 0);
    EXPECT_EQ(d.counters().done_processing, d.counters().events_sent);
    for (const dsp::Violation& v : d.violations()) ADD_FAILURE() << "violation: " << v.what;
    if (HasFailure())
        for (const std::string& l : d.transcript()) std::fprintf(stderr, "%s\n", l.c_str());
    fs::remove_all(downloads);
}

INSTANTIATE_TEST_SUITE_P(Framings, Session,
                         ::testing::Values(Framing{0, 0}, Framing{0, 1}, Framing{1, 0}, Framing{1, 1}),
                         [](const auto& i) {
                             return std::string(i.param.encryption ? "Encrypted" : "Plain") +
                                    (i.param.compression ? "Compact" : "Full");
                         });

// The executable runs a script and reports through its exit status.
TEST(DisplayProgram, RunsAScriptAndFailsOnAWrongExpectation) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("display_e2e_" + std::to_string(getpid()));
    fs::create_directories(dir);
    for (bool wrong : {false, true}) {
        MiniApp app;
        ASSERT_TRUE(app.listen());
        std::thread served([&] { app.run(); });
        fs::path script = dir / "session.txt", png = dir / "mini.png", transcript = dir / "transcript.txt";
        std::ofstream(script) << "args display -x\n"
                                 "answer 1\n"
                                 "connect 127.0.0.1 "
                              << app.port()
                              << "\n"
                                 "wait-window \"Answer 1\"\n"
                                 "settle\n"
                                 "click \"Answer 1\" OK\n"
                                 "expect-control Clicked Sound "
                              << (wrong ? "unchecked" : "checked") << "\n"
                              << "snapshot Clicked " << png.string() << "\n"
                              << "close Clicked\n"
                                 "expect-no-window Clicked\n";
        std::string cmd = std::string(KV_DISPLAY_EXE) + " -t " + transcript.string() + " " + script.string();
        int status = std::system(cmd.c_str());
        served.join();
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), wrong ? 1 : 0);
        EXPECT_TRUE(fs::file_size(png) > 100);
        std::ifstream t(transcript);
        std::string first;
        std::getline(t, first);
        EXPECT_EQ(first, "> STARTUP");
    }
    fs::remove_all(dir);
}

}  // namespace
