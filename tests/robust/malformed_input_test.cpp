// Malformed input from the display, through the real application side: a
// connection past its handshake with a window and a push button, and the
// display stand-in on the other end of a socket pair, both pumped in turn on
// fake time. For each kind of bad input the process lives (no exit), the
// connection is closed or the packet dropped, and the sanitizers stay quiet.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "programs/display/display.h"
#include "platform/xvt/axvt.h"
#include "platform/xvt/xvt_api.h"
#include "tessel/connection.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/exit.h"
#include "tessel/core/framing.h"
#include "tessel/core/requests.h"
#include "tessel/core/sockio.h"
#include "tessel/dispatch.h"
#include "tessel/file_transfer.h"
#include "tessel/stub_link.h"
#include "tests/malformed_input.h"

namespace fs = std::filesystem;

namespace {

std::vector<int> g_exits;
std::vector<EVENT> g_events;

long handler(WINDOW, EVENT* ev) {
    g_events.push_back(*ev);
    return 0;
}

class MalformedInput : public ::testing::Test {
public:
    void SetUp() override {
        shutdowns_ = 0;
        g_exits.clear();
        g_events.clear();
        previous_clock_ = tsl_set_clock(&clock_);
        axvt_set_clock(&clock_);
        tsl_set_exit_handler([](int code) { g_exits.push_back(code); });
        axvt_app_reset();
        dir_ = fs::temp_directory_path() /
               ("tessel_robust_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "incoming");
        fs::create_directories(dir_ / "display");

        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        for (int fd : fds) {
            int size = 4 << 20;
            if (::setsockopt(fd, SOL_SOCKET, SO_SNDBUFFORCE, &size, sizeof size) != 0)
                ::setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
        }
        conn_ = tsl_connection_new();
        conn_->endpoint.socket = fds[0];
        conn_->logged_on = 1;
        conn_->stub.display_version[0] = 2;
        conn_->stub.display_version[1] = 1;
        conn_->endpoint_hooks.shutdown = [](void* c, TSL_ENDPOINT*) { static_cast<MalformedInput*>(c)->shutdowns_++; };
        conn_->endpoint_hooks.context = this;
        conn_->endpoint.hooks = &conn_->endpoint_hooks;
        conn_->transfer.files->incoming_folder = (dir_ / "incoming").string();
        tsl_stub_set_link(&conn_->stub);

        dsp::Options o;
        o.fixed_metrics = true;
        o.download_dir = (dir_ / "display").string();
        o.settle_timeout_ms = 2000;
        display_ = std::make_unique<dsp::Display>(o);
        display_->adopt(fds[1]);

        RCT frame{20, 20, 220, 320};
        win_ = xvt_win_create(W_DOC, &frame, "Field", 0, NULL_WIN, WSF_NONE, EM_ALL, handler, 0);
        ASSERT_NE(win_, NULL_WIN);
        RCT button{10, 10, 30, 90};
        ok_ = xvt_ctl_create(WC_PUSHBUTTON, &button, "OK", win_, 0, 0, 101);
        app_pump();
        display_->pump();
        screen_win_ = display_->window_of(tsl_stub_win_id(&conn_->stub, win_));
        ASSERT_NE(screen_win_, NULL_WIN);
        settle();
        g_events.clear();
    }

    void TearDown() override {
        display_.reset();
        tsl_stub_set_link(nullptr);
        if (conn_->endpoint.socket >= 0) ::close(conn_->endpoint.socket);
        conn_->endpoint.socket = -1;
        tsl_connection_free(conn_);
        axvt_app_reset();
        tsl_set_exit_handler(nullptr);
        axvt_set_clock(nullptr);
        tsl_set_clock(previous_clock_);
        fs::remove_all(dir_);
        // The process lived through it.
        EXPECT_TRUE(g_exits.empty());
    }

    // The application handles everything that has arrived, and the events
    // it queued.
    void app_pump() {
        for (int idle = 0, i = 0; idle < 3 && i < 100000 && conn_->endpoint.socket >= 0; ++i) {
            uint32_t waiting = 0;
            tsl_socket_ioctl_fionread(&conn_->endpoint, &waiting);
            bool busy = waiting > 0 || tsl_event_queue_peek(conn_->event_queue) != nullptr;
            idle = busy ? 0 : idle + 1;
            tsl_poll_packets(conn_);
        }
        tsl_flush_send_queue(&conn_->endpoint, conn_->send_queue);
    }
    // Both sides until neither has more to say.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            app_pump();
            display_->pump();
        }
    }
    bool connected() const { return conn_->endpoint.socket >= 0; }

    // The connection still carries requests: a title set on the application
    // side shows on the display's window.
    void expect_still_serving() {
        ASSERT_TRUE(connected());
        xvt_vobj_set_title(win_, "Still here");
        settle();
        EXPECT_EQ(display_->screen().title(screen_win_), "Still here");
    }

    TSL_PACKET* file_open(int32_t size, const char* name) {
        TSL_PACKET* p = tsl_packet_new(FILE_PACKET, 0);
        tsl_packet_put_long(p, size);
        tsl_packet_put_string(p, name);
        tsl_packet_put_short(p, 1);
        tsl_packet_put_short(p, 1);
        tsl_packet_put_short(p, 1);
        return p;
    }
    TSL_PACKET* file_chunk(uint32_t handle, const char* text) {
        TSL_PACKET* p = tsl_packet_new(FILE_PACKET, 1);
        tsl_packet_put_long(p, int32_t(handle));
        tsl_packet_put_string(p, text);
        return p;
    }
    TSL_PACKET* file_close(uint32_t handle) {
        TSL_PACKET* p = tsl_packet_new(FILE_PACKET, 2);
        tsl_packet_put_long(p, int32_t(handle));
        return p;
    }
    std::vector<fs::path> files_under(const fs::path& d) {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(d, ec)) out.push_back(e.path());
        return out;
    }

    TslFakeClock clock_{5000000};
    TslClock* previous_clock_ = nullptr;
    fs::path dir_;
    TSL_CONNECTION* conn_ = nullptr;
    std::unique_ptr<dsp::Display> display_;
    WINDOW win_ = NULL_WIN, ok_ = NULL_WIN;
    WINDOW screen_win_ = NULL_WIN;
    int shutdowns_ = 0;
};

// Frames that cannot be read end the connection, never the process.
TEST_F(MalformedInput, UnreadableFramesEndTheConnection) {
    struct Case {
        const char* what;
        std::function<bool(MalformedInput&)> send;
        int encryption;
    };
    const Case cases[] = {
        {"bad magic", [](MalformedInput& t) { return malformed::bad_magic(*t.display_); }, 0},
        {"truncated frame", [](MalformedInput& t) { return malformed::truncated_frame(*t.display_); }, 0},
        {"encrypted frame with m < 10",
         [](MalformedInput& t) {
             const uint8_t frame[] = {0x01, 0x56, 0x5A, 0x51, 0x00, 0x09, 1, 2, 3, 4, 5, 6, 7, 8, 9};
             return t.display_->send_raw(frame, sizeof frame);
         },
         1},
        {"encrypted frame with m = 0",
         [](MalformedInput& t) {
             const uint8_t frame[] = {0x01, 0x56, 0x5A, 0x51, 0x00, 0x00};
             return t.display_->send_raw(frame, sizeof frame);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        conn_->endpoint.encryption = c.encryption;
        ASSERT_TRUE(c.send(*this));
        app_pump();
        EXPECT_FALSE(connected());
        EXPECT_EQ(shutdowns_, 1);
        EXPECT_TRUE(g_events.empty());
    }
}

// A field whose length runs past the payload: the event is dropped, the
// window's handler never sees it, and the connection goes on.
TEST_F(MalformedInput, LengthPastThePayloadDropsThePacket) {
    ASSERT_TRUE(malformed::length_past_payload(*display_));
    app_pump();
    EXPECT_TRUE(g_events.empty());
    expect_still_serving();
}

// 2,000 RETURNs nobody waits for are dropped one by one; the Return stack
// stays empty and a later reply still reaches its wait.
TEST_F(MalformedInput, UnsolicitedReturnsAreDropped) {
    ASSERT_TRUE(malformed::flood_returns(*display_, 2000));
    app_pump();
    EXPECT_EQ(tsl_return_stack_count(conn_->return_stack), 0u);
    ASSERT_TRUE(connected());
    // The display's answer is already on its way when the request goes out.
    display_->send(tsl::make_reply<tsl::rq::xvt_vobj_get_title>("Field"));
    char title[16] = {};
    ASSERT_NE(xvt_vobj_get_title(win_, title, sizeof title), nullptr);
    EXPECT_STREQ(title, "Field");
    EXPECT_EQ(tsl_return_stack_count(conn_->return_stack), 0u);
    expect_still_serving();
}

// 501 E_CONTROL events naming controls the application never made: the
// handler sees their ids but never a control window it did not make, no
// record is made for them, and every one is answered "Done Processing".
TEST_F(MalformedInput, UnknownControlIdsMakeNothing) {
    size_t windows = conn_->objects->windows.size();
    int done_before = display_->counters().done_processing;
    ASSERT_TRUE(malformed::flood_unknown_controls(*display_, screen_win_, 501));
    for (int i = 0; i < 20; ++i) {
        app_pump();
        display_->pump();
    }
    int controls = 0;
    for (const EVENT& e : g_events)
        if (e.type == E_CONTROL) {
            ++controls;
            EXPECT_EQ(e.v.ctl.ci.win, NULL_WIN);
        }
    EXPECT_EQ(controls, 501);
    EXPECT_EQ(conn_->objects->windows.size(), windows);
    EXPECT_EQ(display_->counters().done_processing - done_before, 501);
    expect_still_serving();
}

// Events naming a window that is gone, an id never issued, or an id of
// another kind (a control's id where a top window is meant is fine; a
// font's is not) reach no handler.
TEST_F(MalformedInput, StaleAndForeignIdsReachNoHandler) {
    RCT frame{30, 30, 130, 130};
    WINDOW gone = xvt_win_create(W_DOC, &frame, "Gone", 0, NULL_WIN, WSF_NONE, EM_ALL, handler, 0);
    uint32_t gone_id = tsl_stub_win_id(&conn_->stub, gone);
    ASSERT_NE(gone_id, 0u);
    settle();
    // The destroy is awaited after a synchronisation: both answers are on
    // their way before they are asked for.
    display_->send(tsl::make_reply<tsl::rq::image_return>());
    display_->send(tsl::make_reply<tsl::rq::xvt_vobj_destroy>());
    xvt_vobj_destroy(gone);
    settle();
    g_events.clear();
    XVT_FNTID font = xvt_font_create();
    uint32_t font_id = tsl_font_rec_id(conn_->objects, reinterpret_cast<TSL_FONT_REC*>(font));
    for (uint32_t id : {gone_id, 0x7ABCDEF0u, font_id, 0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(malformed::stale_event(*display_, id));
        app_pump();
        EXPECT_TRUE(g_events.empty());
    }
    xvt_font_destroy(font);
    expect_still_serving();
}

// Counts below zero in a reply: the listing is refused as malformed.
TEST_F(MalformedInput, NegativeCountsInAReplyGiveNothing) {
    for (int16_t count : {int16_t(-2), int16_t(-32768)}) {
        SCOPED_TRACE(count);
        TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, TSL_RQ_xvt_win_list_wins);
        tsl_packet_put_short(r, count);
        tsl_packet_put_long(r, 7);
        display_->send(r);
        EXPECT_EQ(xvt_win_list_wins(win_, FALSE), nullptr);
        EXPECT_EQ(tsl_return_stack_count(conn_->return_stack), 0u);
    }
    expect_still_serving();
}

// A file nobody asked for is refused (handle 0) and nothing is written,
// whatever chunks follow under guessed handles.
TEST_F(MalformedInput, UnrequestedFilesAreRefused) {
    display_->send(file_open(12, "lineup.txt"));
    for (uint32_t h = 1; h < 4; ++h) display_->send(file_chunk(h, "Ortiz, Diaz"));
    for (uint32_t h = 1; h < 4; ++h) display_->send(file_close(h));
    settle();
    EXPECT_TRUE(files_under(dir_ / "incoming").empty());
    EXPECT_TRUE(files_under(dir_).size() == 2u);  // the two empty folders
    expect_still_serving();
}

// Files the application asked for, named with ".." or absolute paths, or
// announcing a negative size: nothing lands outside the incoming folder,
// and what lands there has a plain base name.
TEST_F(MalformedInput, FileNamesAreConfinedToTheIncomingFolder) {
    const std::pair<const char*, int32_t> offers[] = {
        {"../../escaped.txt", 5}, {"..", 5}, {"/tmp/absolute.txt", 5}, {"..\\..\\win.txt", 5}, {"minus.txt", -5}};
    for (const auto& [name, size] : offers) {
        SCOPED_TRACE(name);
        // The display's answers are queued before the application asks.
        display_->send(file_open(size, name));
        for (uint32_t h = 1; h < 40; ++h) display_->send(file_chunk(h, "12345"));
        for (uint32_t h = 1; h < 40; ++h) display_->send(file_close(h));
        TSL_PACKET* answer = tsl_packet_new(RETURN_PACKET, 412);
        tsl_packet_put_string(answer, name);
        display_->send(answer);
        char got[256] = {};
        tsl_request_file(&conn_->transfer, got, sizeof got, 1, 1);
        app_pump();
        ASSERT_TRUE(connected());
    }
    for (const fs::path& p : files_under(dir_)) {
        SCOPED_TRACE(p.string());
        EXPECT_EQ(p.parent_path().filename(), p.filename() == "incoming" || p.filename() == "display"
                                                  ? dir_.filename()
                                                  : fs::path("incoming"));
        EXPECT_NE(p.filename(), "..");
        EXPECT_NE(p.filename(), "minus.txt");
    }
    EXPECT_FALSE(fs::exists(dir_.parent_path() / "escaped.txt"));
    EXPECT_FALSE(fs::exists("/tmp/absolute.txt"));
    expect_still_serving();
}

}  // namespace
