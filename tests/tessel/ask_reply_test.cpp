// Send early, wait late: requests whose answers are read later, against a
// display stand-in on a socket pair. What the peer receives shows when
// each request left; what each claim returns shows which reply it got.
#include <cstring>

#include "app_fixture.h"
#include "platform/xvt/api/dwin.h"
#include "platform/xvt/api/font.h"
#include "platform/xvt/api/vobj.h"
#include "tessel/core/request_codes.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"

namespace ask_reply_test {

namespace {

constexpr uint16_t kWidth = TSL_RQ_xvt_dwin_get_text_width;
constexpr uint16_t kMetrics = TSL_RQ_xvt_dwin_get_font_metrics;
constexpr uint16_t kAsk = TSL_RQ_xvt_dm_post_ask;

int32_t value_of(TSL_PACKET* reply) {
    if (!reply) return -1;
    int32_t v = tsl_packet_get_long(reply);
    tsl_packet_free(reply);
    return v;
}

class AskReply : public AppTest {
protected:
    // Sends a request of that code and notes that its reply is owed.
    uint64_t ask(uint16_t code) {
        EXPECT_EQ(tsl_send_packet(conn_, tsl_packet_new(EXECUTE_PACKET, code), conn_->endpoint.log), 1);
        return tsl_ask_reply(conn_, RETURN_PACKET, code);
    }
    int executes(const std::vector<PeerSeen>& seen, uint16_t code) { return count(seen, EXECUTE_PACKET, code); }
};

TEST_F(AskReply, RequestsAskedTogetherLeaveBeforeAnyReplyIsReadAndEachClaimGetsItsOwn) {
    TSL_CONNECTION* c = connect();
    const uint64_t first = ask(kWidth), second = ask(kWidth), third = ask(kMetrics);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(peer_receive().empty()) << "asked requests wait for the next flush";
    // The display answers in the order it executes.
    peer_return(kWidth, 1);
    peer_return(kWidth, 2);
    peer_return(kMetrics, 3);

    EXPECT_EQ(value_of(tsl_claim_reply(c, first, 0)), 1);
    const std::vector<PeerSeen> seen = peer_receive();
    EXPECT_EQ(executes(seen, kWidth), 2) << "both went out before the first reply was read";
    EXPECT_EQ(executes(seen, kMetrics), 1);
    // Claimed in another order than asked: each still gets the reply to
    // its own request.
    EXPECT_EQ(value_of(tsl_claim_reply(c, third, 0)), 3);
    EXPECT_EQ(value_of(tsl_claim_reply(c, second, 0)), 2);
    EXPECT_TRUE(c->asked.empty());
    EXPECT_EQ(tsl_return_stack_count(c->return_stack), 0u);
    EXPECT_EQ(value_of(tsl_claim_reply(c, second, 0)), -1) << "a claimed ask is closed";
    EXPECT_EQ(shutdowns, 0);
}

TEST_F(AskReply, EventsBetweenRepliesAreDispatchedInOrderByTheClaimWhoseMaskAllowsThem) {
    TSL_CONNECTION* c = connect();
    const uint64_t width = ask(kWidth), metrics = ask(kMetrics);
    peer_return(kWidth, 1);
    peer_event(E_UPDATE, 1);
    peer_event(E_CHAR, 1);
    peer_return(kMetrics, 2);
    // The first claim lets no event through: they wait in the queue.
    EXPECT_EQ(value_of(tsl_claim_reply(c, width, 0)), 1);
    EXPECT_TRUE(handled.empty());
    EXPECT_EQ(value_of(tsl_claim_reply(c, metrics, -1)), 2);
    EXPECT_EQ(handled, (std::vector<int>{E_UPDATE, E_CHAR}));
    EXPECT_EQ(count(peer_receive(), STATUS_PACKET, TSL_STATUS_DONE_PROCESSING), 2);
}

TEST_F(AskReply, AHandlerThatAsksInsideAClaimGetsItsOwnReplyNotTheOneAskedBefore) {
    TSL_CONNECTION* c = connect();
    const uint64_t outer_width = ask(kWidth), outer_metrics = ask(kMetrics);
    int32_t inner = 0;
    event_handler = [&](TSL_CONNECTION* conn, TSL_QUEUED_EVENT*) {
        // Asked after the outer width: its reply comes after that one.
        const uint64_t mine = ask(kWidth);
        inner = value_of(tsl_claim_reply(conn, mine, 0));
    };
    peer_event(E_CHAR, 1);
    peer_return(kWidth, 10);
    peer_return(kMetrics, 20);
    peer_return(kWidth, 30);
    EXPECT_EQ(value_of(tsl_claim_reply(c, outer_metrics, -1)), 20);
    EXPECT_EQ(inner, 30);
    EXPECT_EQ(value_of(tsl_claim_reply(c, outer_width, 0)), 10);
    EXPECT_TRUE(c->asked.empty());
}

TEST_F(AskReply, AForgottenAskDropsItsReplyWhetherItCameBeforeOrAfter) {
    TSL_CONNECTION* c = connect();
    const uint64_t dropped_later = ask(kWidth), kept = ask(kWidth);
    tsl_forget_reply(c, dropped_later);
    peer_return(kWidth, 1);
    peer_return(kWidth, 2);
    EXPECT_EQ(value_of(tsl_claim_reply(c, kept, 0)), 2);
    EXPECT_TRUE(logged("Reply type 3, code " + std::to_string(kWidth) + " nobody claims: dropped"));

    const uint64_t came_first = ask(kMetrics), then = ask(kWidth);
    peer_return(kMetrics, 3);
    peer_return(kWidth, 4);
    EXPECT_EQ(value_of(tsl_claim_reply(c, then, 0)), 4);
    tsl_forget_reply(c, came_first);
    EXPECT_TRUE(c->asked.empty());
    EXPECT_EQ(shutdowns, 0);
}

// What ends the connection, never the program: a reply that fits nothing
// asked or awaited, a connection lost between the send and the claim.
TEST_F(AskReply, AReplyNothingAskedForWhileAsksAreOpenEndsTheConnection) {
    struct Case {
        const char* what;
        bool plain_wait;  // a wait for another request runs when it comes
    };
    for (const Case& k : {Case{"while claiming", false}, Case{"while a plain wait runs", true}}) {
        SCOPED_TRACE(k.what);
        TSL_CONNECTION* c = connect();
        shutdowns = 0;
        const uint64_t width = ask(kWidth);
        peer_return(kAsk, 7);  // a kind of reply nobody asked for
        peer_return(kWidth, 1);
        if (k.plain_wait) {
            tsl_send_packet(c, tsl_packet_new(EXECUTE_PACKET, kMetrics), c->endpoint.log);
            EXPECT_EQ(tsl_wait_for_packet(c, RETURN_PACKET, kMetrics, 0), nullptr);
        }
        EXPECT_EQ(tsl_claim_reply(c, width, 0), nullptr);
        EXPECT_EQ(c->endpoint.socket, -1);
        EXPECT_EQ(shutdowns, 1);
        EXPECT_TRUE(exits.empty());
        EXPECT_TRUE(c->asked.empty());
        EXPECT_TRUE(logged("No ask or wait expects packet type 3, code " + std::to_string(kAsk)));
        tsl_connection_free(c);
        conn_ = nullptr;
        ::close(peer_.socket);
        peer_.socket = -1;
        tsl_endpoint_release(&peer_);
        tsl_endpoint_init(&peer_);
    }
}

TEST_F(AskReply, AConnectionLostBetweenTheSendAndTheClaimGivesNoReply) {
    TSL_CONNECTION* c = connect();
    const uint64_t width = ask(kWidth), metrics = ask(kMetrics);
    tsl_flush_send_queue(&c->endpoint, c->send_queue);
    peer_return(kWidth, 1);  // one answer, then the display is gone
    close_peer();
    EXPECT_EQ(value_of(tsl_claim_reply(c, width, 0)), 1);
    EXPECT_EQ(tsl_claim_reply(c, metrics, 0), nullptr);
    EXPECT_EQ(c->endpoint.socket, -1);
    EXPECT_TRUE(c->asked.empty());
    EXPECT_EQ(tsl_ask_reply(c, RETURN_PACKET, kWidth), 0u) << "nothing is owed on a closed connection";
    EXPECT_TRUE(exits.empty());
}

TEST_F(AskReply, AMalformedReplyToAnAskedRequestGivesNothingAndTheConnectionGoesOn) {
    TSL_CONNECTION* c = connect();
    tsl_stub_set_link(&c->stub);
    TSL_WIN_REC* rec = tsl_win_rec_new(W_DOC, 0, nullptr, nullptr, nullptr, c->objects);
    ASSERT_NE(rec, nullptr);
    const uint64_t metrics = tsl::stub_ask<tsl::rq::xvt_dwin_get_font_metrics>(&c->stub, rec->id);
    ASSERT_NE(metrics, 0u);
    TSL_PACKET* short_reply = tsl_packet_new(RETURN_PACKET, kMetrics);
    tsl_packet_put_short(short_reply, 3);  // one value of three
    peer_send(short_reply);
    EXPECT_FALSE(tsl::stub_claim<tsl::rq::xvt_dwin_get_font_metrics>(&c->stub, metrics, 0));
    EXPECT_GE(c->endpoint.socket, 0);
    EXPECT_EQ(shutdowns, 0);
    tsl_stub_set_link(nullptr);
}

// The font measures a window asks for ahead: both questions leave before
// the first answer is read, and the calls that need the answers read them
// without asking again.
TEST_F(AskReply, AFontsMeasuresAskedAheadShareOneWaitAndAreNotAskedAgain) {
    TSL_CONNECTION* c = connect();
    tsl_stub_set_link(&c->stub);
    c->stub.display_version[0] = 2;
    RCT r{0, 0, 100, 200};
    TSL_WIN_REC* rec = tsl_win_rec_new(W_DOC, 0, &r, nullptr, nullptr, c->objects);
    ASSERT_NE(rec, nullptr);
    WINDOW w = tsl_win_of(rec);
    XVT_FNTID font = xvt_font_create();
    ASSERT_NE(font, NULL_FNTID);
    xvt_font_set_size(font, 14);
    xvt_dwin_set_font(w, font);
    xvt_vobj_set_attr(w, TSL_ATTR_ASK_FONT_MEASURES, 0);
    // Asked twice: nothing more is sent.
    xvt_vobj_set_attr(w, TSL_ATTR_ASK_FONT_MEASURES, 0);

    TSL_PACKET* widths = tsl_packet_new(RETURN_PACKET, kWidth);
    tsl::wire::Bytes::put(widths, std::vector<uint8_t>(256, 6));
    peer_send(widths);
    TSL_PACKET* metrics = tsl_packet_new(RETURN_PACKET, kMetrics);
    for (int16_t v : {1, 11, 3}) tsl_packet_put_short(metrics, v);
    peer_send(metrics);

    EXPECT_EQ(xvt_dwin_get_text_width(w, "abc", -1), 18);
    std::vector<PeerSeen> seen = peer_receive();
    EXPECT_EQ(executes(seen, kWidth), 1);
    EXPECT_EQ(executes(seen, kMetrics), 1) << "the metrics were asked before the widths were read";
    int leading = 0, ascent = 0, descent = 0;
    xvt_dwin_get_font_metrics(w, &leading, &ascent, &descent);
    EXPECT_EQ((std::vector<int>{leading, ascent, descent}), (std::vector<int>{1, 11, 3}));
    seen = peer_receive();
    EXPECT_EQ(executes(seen, kWidth) + executes(seen, kMetrics), 0) << "the answers were not asked for again";
    EXPECT_TRUE(c->asked.empty());
    xvt_font_destroy(font);
    tsl_stub_set_link(nullptr);
}

}  // namespace

}  // namespace ask_reply_test
