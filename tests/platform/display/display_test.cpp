// The display stand-in against a scripted application on a socket pair:
// what it answers, what it holds back, and which rule breaks it notices.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/display/display.h"
#include "platform/display/script.h"
#include "tessel/core/framing.h"
#include "tessel/core/requests.h"

using namespace tsl::rq;

namespace {

// The application's end: raw frames in full framing.
struct Peer {
    // fds[0] is handed to the display by adopt(); fds[1] becomes ep.socket, which the destructor
    // closes.
    int fds[2] = {-1, -1};
    TSL_ENDPOINT ep{};
    std::unique_ptr<dsp::Display> d;

    // The options come by value, so the two settings forced below leave the caller's copy alone,
    // while others, such as the version numbers, reach the display as the test set them.
    explicit Peer(dsp::Options o = {}) {
        socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        tsl_endpoint_init(&ep);
        ep.socket = fds[1];
        o.send_startup = false;
        o.settle_timeout_ms = 300;
        d = std::make_unique<dsp::Display>(o);
        d->adopt(fds[0]);
        // The display's INIT reply must be waiting before start().
        TSL_INIT_INFO ours{2, 1, 0, 0, 0, 300, 300, 0};
        // Both ends run on this one thread, so nobody could answer while start() runs. The packet
        // is written first and sits in the socket's buffer until the display reads it.
        TSL_PACKET* r = tsl_packet_new(INIT_PACKET, 2);
        tsl_packet_put_init(r, &ours);
        tsl_write_packet(&ep, r);
        EXPECT_TRUE(d->start());
        // Takes the display's own INIT off the stream, so that received() later lists only what
        // came after the handshake.
        TSL_PACKET* init = tsl_read_packet(&ep);
        EXPECT_TRUE(init && init->type == INIT_PACKET);
        tsl_packet_free(init);
    }
    // The display goes first, while its peer's end of the socket is still open.
    ~Peer() {
        d.reset();
        if (ep.socket >= 0) close(ep.socket);
        tsl_endpoint_release(&ep);
    }
    // A failed write ends only this helper, before the pump; the calling test runs on. On success
    // the display has been pumped by the time this returns, so a test can look at replies or
    // violations at once.
    void send(TSL_PACKET* p) {
        ASSERT_EQ(tsl_write_packet(&ep, p), 1);
        d->pump();
    }
    // Packets the display sent, by type and code.
    std::vector<std::pair<int, int>> received() {
        // Reading drains the stream: a second call gives only what has arrived since the first.
        std::vector<std::pair<int, int>> out;
        while (TSL_PACKET* p = tsl_read_packet(&ep)) {
            out.emplace_back(p->type, p->code);
            tsl_packet_free(p);
        }
        return out;
    }
    // Packets of other types and codes are read and dropped too. A test that needs two kinds from
    // the same exchange must call received() once and search the result.
    int returns(int code) {
        auto r = received();
        return int(std::count(r.begin(), r.end(), std::pair<int, int>(RETURN_PACKET, code)));
    }
    std::vector<std::string> violations() {
        std::vector<std::string> v;
        for (const auto& x : d->violations()) v.push_back(x.what);
        return v;
    }
    void window(uint32_t id, uint16_t no_reply = 1, int16_t type = W_DOC) {
        RCT r{10, 10, 110, 210};
        send(tsl::make_request<xvt_win_create>(type, &r, "W", 0u, 0u, uint32_t(EM_ALL), 77u, 0u, id,
                                               static_cast<const MENU_ITEM*>(nullptr), no_reply));
    }
};

TEST(DisplayReplies, CreationIsAnsweredOnlyWhenTheNoReplyFlagIsOff) {
    Peer p;
    p.window(5, 1);
    EXPECT_EQ(p.returns(TSL_RQ_xvt_win_create), 0);
    // The count below is 1 for this window alone, since the call above already emptied the stream.
    p.window(6, 0);
    EXPECT_EQ(p.returns(TSL_RQ_xvt_win_create), 1);
    EXPECT_NE(p.d->window_of(5), NULL_WIN);
    EXPECT_TRUE(p.violations().empty());
}

TEST(DisplayReplies, ModalLoopIsAnsweredWhenItsWindowCloses) {
    Peer p;
    p.window(5);
    p.send(tsl::make_request<xvt_win_process_modal>(5u));
    EXPECT_EQ(p.returns(TSL_RQ_xvt_win_process_modal), 0);
    p.send(tsl::make_request<xvt_vobj_destroy>(5u));
    auto r = p.received();
    // The window's E_DESTROY first, then the destroy's reply (sent from
    // inside the loop), then the loop's own as it ends.
    auto at = [&](int type, int code) { return std::find(r.begin(), r.end(), std::pair<int, int>(type, code)); };
    ASSERT_NE(at(EVENT_PACKET, E_DESTROY), r.end());
    ASSERT_NE(at(RETURN_PACKET, TSL_RQ_xvt_win_process_modal), r.end());
    // Positions in the vector stand for the order of sending. The destroy's reply needs no check
    // of its own: if it were missing, its position would be end(), and the second comparison would
    // fail.
    EXPECT_LT(at(EVENT_PACKET, E_DESTROY), at(RETURN_PACKET, TSL_RQ_xvt_vobj_destroy));
    EXPECT_LT(at(RETURN_PACKET, TSL_RQ_xvt_vobj_destroy), at(RETURN_PACKET, TSL_RQ_xvt_win_process_modal));
}

TEST(DisplayReplies, DestroyIsNotAnsweredForAnOldDisplayVersion) {
    dsp::Options o;
    o.major = 1;
    o.minor = 1;
    Peer p(o);
    p.window(5);
    p.send(tsl::make_request<xvt_vobj_destroy>(5u));
    EXPECT_EQ(p.returns(TSL_RQ_xvt_vobj_destroy), 0);
}

TEST(DisplayChecks, RuleBreaksAreCountedOncePerBreak) {
    struct Case {
        const char* name;
        std::function<void(Peer&)> act;
        const char* expect;
    };
    const Case cases[] = {
        {"never issued", [](Peer& p) { p.send(tsl::make_request<xvt_vobj_set_title>(99u, "x")); }, "never issued"},
        {"issued twice", [](Peer& p) { p.window(5), p.window(5); }, "issued a second time"},
        {"gone", [](Peer& p) {
             // Id 5 has been issued and then destroyed, so using it again must be reported as
             // gone, not as never issued.
             p.window(5);
             p.send(tsl::make_request<xvt_vobj_destroy>(5u));
             p.send(tsl::make_request<xvt_dwin_draw_rect>(5u, static_cast<const RCT*>(nullptr)));
         },
         "gone"},
        {"done without event", [](Peer& p) { p.send(tsl_packet_new(STATUS_PACKET, 1)); }, "Done Processing"},
        {"unawaited return",
         [](Peer& p) {
             TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, E_UPDATE);
             tsl_packet_put_long(r, 1);
             p.send(r);
         },
         "no event of this display awaits"},
        {"frame over the batch size",
         [](Peer& p) {
             TSL_PACKET* big = tsl_packet_new(USER_PACKET, 2);
             // 40000 still fits the 16-bit length that the append takes, whose limit is 65535.
             std::vector<uint8_t> block(40000, 7);
             tsl_packet_append(big, block.data(), uint16_t(block.size()));
             p.send(big);
         },
         "exceeds the batch size"},
        {"malformed request",
         [](Peer& p) {
             TSL_PACKET* bad = tsl_packet_new(EXECUTE_PACKET, TSL_RQ_xvt_vobj_set_title);
             tsl_packet_put_long(bad, 5);
             tsl_packet_put_long(bad, 5000);  // a string length past the payload
             p.send(bad);
         },
         "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new display for each case, so one case's violation cannot be counted in the next.
        Peer p;
        c.act(p);
        p.d->pump();
        auto v = p.violations();
        // Exactly one: a break reported twice fails as surely as one missed. A wrong count ends
        // the whole test, leaving later cases unrun, and keeps v[0] below from reading an empty
        // list.
        ASSERT_EQ(v.size(), 1u) << (v.empty() ? "" : v[0]);
        EXPECT_NE(v[0].find(c.expect), std::string::npos) << v[0];
    }
}

TEST(DisplayChecks, AMalformedRequestThatWaitsIsStillAnswered) {
    Peer p;
    TSL_PACKET* bad = tsl_packet_new(EXECUTE_PACKET, TSL_RQ_xvt_dm_post_ask);
    // The payload is these four bytes alone, so none of the 99 announced bytes follow. The
    // application would be waiting for this answer, so the display owes one even though it cannot
    // read the request.
    tsl_packet_put_long(bad, 99);  // first string runs past the payload
    p.send(bad);
    EXPECT_EQ(p.returns(TSL_RQ_xvt_dm_post_ask), 1);
}

TEST(DisplayMalformed, BadMagicIsSentAsItStands) {
    Peer p;
    ASSERT_TRUE(p.d->send_bad_magic());
    // Read from the socket itself, not through tsl_read_packet, to see the bytes before any
    // framing is applied. All 20 must arrive, but only the first ten are compared.
    uint8_t got[20] = {};
    ASSERT_EQ(recv(p.ep.socket, got, sizeof got, 0), ssize_t(sizeof got));
    const uint8_t want[] = {0xDE, 0xAD, 0xBE, 0xEF, 0, 1, 0, 6, 0, 4};
    EXPECT_EQ(std::memcmp(got, want, sizeof want), 0);
}

TEST(DisplayMalformed, FloodsCarryWhatTheyClaim) {
    Peer p;
    p.window(5);
    // Throws away whatever creating the window sent, so the counts below belong to the floods.
    p.received();
    ASSERT_TRUE(p.d->flood_returns(3));
    ASSERT_TRUE(p.d->flood_unknown_controls(p.d->window_of(5), 2));
    auto r = p.received();
    // Returns are counted by type whatever their code; the control events must match in both.
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](auto x) { return x.first == RETURN_PACKET; }), 3);
    EXPECT_EQ(std::count(r.begin(), r.end(), std::pair<int, int>(EVENT_PACKET, E_CONTROL)), 2);
}

TEST(DisplayScript, WordsKeepQuotedBlanksAndDropComments) {
    EXPECT_EQ(dsp::Script::words("click \"Box score\" OK  # press"),
              (std::vector<std::string>{"click", "Box score", "OK"}));
    // An empty pair of quotes still makes a word, so the command keeps its argument: two words,
    // the second empty.
    EXPECT_EQ(dsp::Script::words("type \"\""), (std::vector<std::string>{"type", ""}));
}

TEST(DisplayScript, CommandsWithoutAConnectionStopTheScript) {
    dsp::Script s;
    EXPECT_FALSE(s.run_text("click Main OK\n"));
    EXPECT_TRUE(s.stopped());
}

}  // namespace
