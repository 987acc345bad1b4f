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
#include <functional>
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
#include "tessel/core/xvt_codec.h"
#include "tessel/dispatch.h"
#include "tessel/file_transfer.h"
#include "tessel/stub_link.h"
#include "tests/malformed_input.h"

namespace fs = std::filesystem;

namespace {

std::vector<int> g_exits;
std::vector<EVENT> g_events;
// What the program does with an event, beyond noting it.
std::function<void(WINDOW, EVENT*)> g_on_event;

long handler(WINDOW win, EVENT* ev) {
    g_events.push_back(*ev);
    if (g_on_event) g_on_event(win, ev);
    return 0;
}

class MalformedInput : public ::testing::Test {
public:
    void SetUp() override {
        shutdowns_ = 0;
        g_exits.clear();
        g_events.clear();
        g_on_event = nullptr;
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
        g_on_event = nullptr;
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

// ---- a hostile display: what an attacker's display did, rebuilt

// An EVENT as a display sends it, asking for no reply.
TSL_PACKET* event_for(uint32_t window_id, const EVENT& ev) {
    TSL_PACKET* p = tsl_packet_new(EVENT_PACKET, uint16_t(ev.type));
    tsl_packet_put_short(p, 1);
    tsl_packet_put_long(p, int32_t(window_id));
    tsl_packet_put_raw_word(p, 0);
    tsl_put_event(p, &ev);
    return p;
}

EVENT event_of(int type) {
    EVENT ev{};
    ev.type = EVENT_TYPE(type);
    if (type == E_CHAR) ev.v.chr.ch = 'x';
    return ev;
}

// The font dialog's callback over and over while the dialog the first one
// opened goes unanswered: each further one is refused at once instead of
// opening a dialog inside the first's wait, so the waits do not pile up;
// the first dialog's answer still ends it.
TEST_F(MalformedInput, RepeatedFontDialogCallbacksDoNotNest) {
    XVT_FNTID font = xvt_font_create();
    const uint32_t font_id = tsl_font_rec_id(conn_->objects, reinterpret_cast<TSL_FONT_REC*>(font));
    const uint32_t window_id = tsl_stub_win_id(&conn_->stub, win_);
    for (int i = 0; i < 3000; ++i) {
        TSL_PACKET* p = tsl_packet_new(CALLBACK_PACKET, 22);
        tsl_packet_put_long(p, int32_t(window_id));
        tsl_packet_put_long(p, int32_t(font_id));
        tsl_packet_put_raw_word(p, 0);
        tsl_packet_put_long(p, 0);
        ASSERT_TRUE(display_->send(p));
    }
    ASSERT_TRUE(display_->send(tsl::make_reply<tsl::rq::xvt_dm_post_font_sel>(int16_t(1))));
    app_pump();
    EXPECT_TRUE(conn_->waits.empty());
    xvt_font_destroy(font);
    expect_still_serving();
}

// The display closes the window again and again while the program's
// destruction of it and of its companion waits for answers: the program's
// close handler runs again, but a window already closing is not closed
// again, so no wait starts inside another for it.
TEST_F(MalformedInput, RepeatedClosesOfAClosingWindowDoNotNest) {
    RCT frame{40, 40, 140, 140};
    WINDOW companion = xvt_win_create(W_DOC, &frame, "Companion", 0, NULL_WIN, WSF_NONE, EM_ALL, handler, 0);
    ASSERT_NE(companion, NULL_WIN);
    settle();
    size_t deepest = 0;
    g_on_event = [&](WINDOW w, EVENT* ev) {
        deepest = std::max(deepest, conn_->waits.size());
        if (ev->type != E_CLOSE || w != win_) return;
        xvt_vobj_destroy(companion);
        xvt_vobj_destroy(w);
    };
    const uint32_t id = tsl_stub_win_id(&conn_->stub, win_);
    for (int i = 0; i < 3000; ++i) ASSERT_TRUE(display_->send(event_for(id, event_of(E_CLOSE))));
    // The answers the two destructions wait for, in the order they wait.
    for (int i = 0; i < 2; ++i) {
        display_->send(tsl::make_reply<tsl::rq::image_return>());
        display_->send(tsl::make_reply<tsl::rq::xvt_vobj_destroy>());
    }
    app_pump();
    EXPECT_LE(deepest, 2u);
    EXPECT_TRUE(conn_->waits.empty());
    ASSERT_TRUE(connected());
    win_ = companion = NULL_WIN;
    RCT again{20, 20, 220, 320};
    win_ = xvt_win_create(W_DOC, &again, "Field", 0, NULL_WIN, WSF_NONE, EM_ALL, handler, 0);
    settle();
    screen_win_ = display_->window_of(tsl_stub_win_id(&conn_->stub, win_));
    expect_still_serving();
}

// A program whose handler waits (processing pending events) for each event,
// fed events without end: past the nesting limit the connection ends, with
// the process and its stack intact.
TEST_F(MalformedInput, WaitsNestOnlySoDeep) {
    size_t deepest = 0;
    g_on_event = [&](WINDOW, EVENT* ev) {
        deepest = std::max(deepest, conn_->waits.size());
        if (ev->type == E_CHAR) xvt_app_process_pending_events();
    };
    const uint32_t id = tsl_stub_win_id(&conn_->stub, win_);
    for (int i = 0; i < 3000; ++i) ASSERT_TRUE(display_->send(event_for(id, event_of(E_CHAR))));
    app_pump();
    EXPECT_FALSE(connected());
    EXPECT_EQ(shutdowns_, 1);
    EXPECT_EQ(deepest, TSL_WAIT_NESTING_MAX);
    EXPECT_TRUE(conn_->waits.empty());
}

// An event of a type XVT does not have, then a keystroke: the strange one
// is dropped (answered "Done Processing") and the keystroke is not held up
// behind it.
TEST_F(MalformedInput, EventsOfUnknownTypesDoNotHoldUpTheQueue) {
    const uint32_t id = tsl_stub_win_id(&conn_->stub, win_);
    const int done_before = display_->counters().done_processing;
    for (int type : {40, -1}) ASSERT_TRUE(display_->send(event_for(id, event_of(type))));
    ASSERT_TRUE(display_->send(event_for(id, event_of(E_CHAR))));
    settle();
    ASSERT_EQ(g_events.size(), 1u);
    EXPECT_EQ(g_events[0].type, E_CHAR);
    EXPECT_EQ(display_->counters().done_processing - done_before, 3);
    expect_still_serving();
}

// Thousands of font events leave no font record behind.
TEST_F(MalformedInput, FontEventsLeaveNoRecords) {
    const uint32_t id = tsl_stub_win_id(&conn_->stub, win_);
    const size_t before = conn_->objects->handles.live();
    for (int round = 0; round < 4; ++round) {
        for (int i = 0; i < 500; ++i) ASSERT_TRUE(display_->send(event_for(id, event_of(E_FONT))));
        settle();
        EXPECT_EQ(conn_->objects->handles.live(), before) << "round " << round;
    }
    EXPECT_EQ(g_events.size(), 2000u);
    expect_still_serving();
}

// While the program asks for a file, the display opens 1,500 at once: at
// most 20 are taken, the rest refused, so descriptors and files stay few.
TEST_F(MalformedInput, SimultaneousFileOpensAreCapped) {
    for (int i = 0; i < 1500; ++i) display_->send(file_open(5, ("flood" + std::to_string(i) + ".txt").c_str()));
    TSL_PACKET* answer = tsl_packet_new(RETURN_PACKET, 412);
    tsl_packet_put_string(answer, "flood0.txt");
    display_->send(answer);
    char got[256] = {};
    tsl_request_file(&conn_->transfer, got, sizeof got, 1, 1);
    app_pump();
    EXPECT_EQ(files_under(dir_ / "incoming").size(), size_t(TSL_FILE_TRANSFERS_MAX));
    EXPECT_EQ(conn_->transfer.files->in.size(), size_t(TSL_FILE_TRANSFERS_MAX));
    expect_still_serving();
}

// A display that reads nothing: once the socket is full the program's
// sends wait for room, its interface running meanwhile, and after 30 s
// without the display taking a byte the connection ends; the program goes on.
TEST_F(MalformedInput, ADisplayThatNeverReadsEndsTheConnection) {
    static int interface_ran;
    interface_ran = 0;
    conn_->endpoint_hooks.process_pending_events = [](void*) { ++interface_ran; };
    const std::string title(4000, 'T');
    const int64_t start = clock_.now_ms();
    for (int i = 0; i < 200000 && connected(); ++i) {
        xvt_vobj_set_title(win_, title.c_str());
        tsl_flush_send_queue(&conn_->endpoint, conn_->send_queue);
    }
    EXPECT_FALSE(connected());
    EXPECT_EQ(shutdowns_, 1);
    EXPECT_GE(clock_.now_ms() - start, TSL_SEND_STALL_MS);
    EXPECT_LT(clock_.now_ms() - start, TSL_SEND_STALL_MS + 5000);
    EXPECT_GE(interface_ran, 29) << "about once a second while the send waited";
}

}  // namespace
