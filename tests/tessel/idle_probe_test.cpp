// What a connection tells the runtime's idle probe (the barrier tests
// settle on): requests made and not sent, bytes and packets taken in and
// not handled, and events queued that the current wait would dispatch.
#include <functional>
#include <optional>

#include "app_fixture.h"
#include "platform/xvt/api/app.h"
#include "platform/xvt/api/dm.h"
#include "platform/xvt/api/vobj.h"
#include "platform/xvt/api/win.h"
#include "tessel/core/request_codes.h"
#include "tessel/file_transfer.h"
#include "tessel/stub_link.h"

namespace {

using IdleProbeTest = AppTest;

std::string pending_work() {
    char text[512] = {};
    return axvt_pending_work(text, sizeof text) ? text : "";
}

bool holds(const std::string& what) { return pending_work().find(what) != std::string::npos; }

TEST_F(IdleProbeTest, UnsentRequestsAndUnreadEventsArePendingUntilHandled) {
    TSL_CONNECTION* c = connect();
    EXPECT_EQ(pending_work(), "");
    // A request without result waits in the batch for the next flush.
    ASSERT_EQ(tsl_send_packet(c, tsl_packet_new(EXECUTE_PACKET, TSL_RQ_xvt_dwin_draw_rect), nullptr), 1);
    EXPECT_EQ(pending_work(), "remote copy's connection: 1 packets not yet sent");
    tsl_flush_send_queue(&c->endpoint, c->send_queue);
    EXPECT_EQ(pending_work(), "");

    // The display's event: unread on the socket, then handled.
    peer_event(E_CHAR, 7);
    EXPECT_TRUE(holds("socket with bytes to read")) << pending_work();
    tsl_poll_packets(c);
    EXPECT_EQ(handled, std::vector<int>{E_CHAR});
    // Its "Done Processing" waits in the batch: the display has not been
    // told yet.
    EXPECT_EQ(pending_work(), "remote copy's connection: 1 packets not yet sent");
    tsl_flush_send_queue(&c->endpoint, c->send_queue);
    EXPECT_EQ(pending_work(), "");
}

TEST_F(IdleProbeTest, AnEventHeldBehindTheWaitsMaskWaitsForTheReplyNotForTheApplication) {
    TSL_CONNECTION* c = connect();
    peer_event(E_CHAR, 7);
    // Read inside a wait that lets no event through: the event is queued.
    c->waits.push_back({RETURN_PACKET, TSL_RQ_xvt_dwin_get_text_width, 0});
    tsl_dispatch_packet(c, tsl_read_packet(&c->endpoint), 0);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(pending_work(), "remote copy's connection: 1 wait for the display's reply")
        << "the event waits behind the wait's reply, which the display sends";
    // Once the wait is over the main loop would dispatch it: pending.
    c->waits.pop_back();
    EXPECT_EQ(pending_work(), "remote copy's connection: 1 queued display event to dispatch");
    tsl_poll_packets(c);
    EXPECT_EQ(handled, std::vector<int>{E_CHAR});
    tsl_flush_send_queue(&c->endpoint, c->send_queue);
    EXPECT_EQ(pending_work(), "");
}

// A wait for the display's reply is work: the caller goes on once it comes,
// and input taken in meanwhile (dispatched by the wait, or the host user's)
// would find this copy in the middle of its command. A reply the display
// holds for its person (a modal window, a box, a file he picks) waits for
// him alone and is no work, or no barrier would settle while one stands.
// Seen from an event the display sent ahead of each reply, which the wait
// dispatches while it waits.
TEST_F(IdleProbeTest, AWaitForTheDisplayIsWorkAndAWaitForItsPersonIsNot) {
    constexpr const char* kWaiting = "remote copy's connection: 1 wait for the display's reply";
    struct Case {
        const char* what;
        std::function<void(WINDOW)> call;
        const char* pending;
    };
    const Case cases[] = {
        {"a window's destruction", [](WINDOW w) { xvt_vobj_destroy(w); }, kWaiting},
        {"the display's pending events", [](WINDOW) { xvt_app_process_pending_events(); }, kWaiting},
        {"a modal window's creation",
         [](WINDOW w) {
             RCT r{0, 0, 100, 100};
             xvt_win_create(W_MODAL, &r, "Modal", 0, w, 0, EM_ALL, [](WINDOW, EVENT*) -> long { return 0; }, 0);
         },
         ""},
        {"a modal window's loop", [](WINDOW w) { xvt_win_process_modal(w); }, ""},
        {"the about box", [](WINDOW) { xvt_dm_post_about_box(); }, ""},
        {"a file the person picks",
         [this](WINDOW) {
             char name[64] = "LEAGUE.LEG";
             tsl_request_file(&conn_->transfer, name, sizeof name, 0, 1);
         },
         ""},
    };
    TSL_CONNECTION* c = connect();
    tsl_stub_set_link(&c->stub);
    c->stub.display_version[0] = 2;
    std::optional<std::string> inside;
    // The display answers only once the wait has been looked at.
    event_handler = [&](TSL_CONNECTION* conn, TSL_QUEUED_EVENT*) {
        inside = pending_work();
        ASSERT_FALSE(conn->waits.empty());
        peer_return(conn->waits.back().code, 0);
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        RCT r{0, 0, 100, 200};
        TSL_WIN_REC* rec = tsl_win_rec_new(W_DOC, 0, &r, nullptr, nullptr, c->objects);
        ASSERT_NE(rec, nullptr);
        inside.reset();
        peer_event(E_CHAR, 7);
        k.call(tsl_win_of(rec));
        ASSERT_TRUE(inside.has_value()) << "the wait dispatched no event";
        EXPECT_EQ(*inside, k.pending);
        EXPECT_TRUE(c->waits.empty()) << "the wait did not end on its reply";
        tsl_flush_send_queue(&c->endpoint, c->send_queue);
        peer_receive();
        EXPECT_EQ(pending_work(), "");
    }
    EXPECT_EQ(shutdowns, 0);
    tsl_stub_set_link(nullptr);
}

// A freed connection's probe is gone with it (a probe left behind would
// read freed memory: the sanitizers' build catches that).
TEST_F(IdleProbeTest, AClosedConnectionHoldsNothingAndAFreedOneIsNotAsked) {
    TSL_CONNECTION* c = connect();
    ASSERT_EQ(tsl_send_packet(c, tsl_packet_new(EXECUTE_PACKET, TSL_RQ_xvt_dwin_draw_rect), nullptr), 1);
    ASSERT_NE(pending_work(), "");
    const int socket = c->endpoint.socket;
    c->endpoint.socket = -1;
    EXPECT_EQ(pending_work(), "");
    c->endpoint.socket = socket;
    tsl_queue_clear(c->send_queue);
    ::close(c->endpoint.socket);
    c->endpoint.socket = -1;
    tsl_connection_free(c);
    conn_ = nullptr;
    EXPECT_EQ(pending_work(), "");
}

}  // namespace
