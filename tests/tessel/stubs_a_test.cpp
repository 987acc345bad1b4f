/*
 * Checks the request stubs, the xvt_ calls that become packets for a display, by recording what
 * they send and scripting what comes back. Most tests run on StubPeer, whose link callbacks copy
 * requests into sent, note awaited codes in waited and hand out replies from a queue; an empty
 * queue plays a lost connection. A reply therefore has to be queued before the stub that waits for
 * it is called. Payloads are compared byte by byte, which pins down the wire format as well as
 * when a stub sends, waits or answers from local records. One test uses a real connection over a
 * socket pair instead.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

#include "platform/xvt/axvt.h"
#include "tessel/connection.h"
#include "platform/xvt/xvt_api.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"
#include "tessel/stubs_image.h"
#include "tessel/transfer_link.h"

namespace stubs_a_test {

namespace {

using Bytes = std::vector<uint8_t>;

// A link whose peer is this fixture: every request is kept as it would go
// on the wire, and waits are answered from scripted RETURN packets.
struct StubPeer : ::testing::Test {
    TSL_STUB_LINK link;
    TSL_INBOUND inbound;
    struct Sent {
        int16_t type;
        uint16_t code;
        Bytes payload;
    };
    std::vector<Sent> sent;
    std::deque<TSL_PACKET*> replies;
    std::vector<uint16_t> waited;

    // link and inbound share one table of objects, as a queued event names a window record of that
    // table. Binding comes last, when callbacks and queue are in place, because the stubs act on
    // the bound link.
    void SetUp() override {
        link.objects = tsl_objects_new();
        inbound.objects = link.objects;
        inbound.events = tsl_event_queue_new("events", 100);
        link.inbound = &inbound;
        link.context = this;
        // The callback owns p: it copies the bytes and frees the packet. A packet without a
        // payload is kept as empty bytes, so no range is built from a null pointer.
        link.send = [](TSL_STUB_LINK* l, TSL_PACKET* p) {
            auto* self = static_cast<StubPeer*>(l->context);
            self->sent.push_back({p->type, p->code, p->payload ? Bytes(p->payload, p->payload + p->length) : Bytes{}});
            tsl_packet_free(p);
        };
        // Replies go out in queue order, whatever code is awaited, so a test has to queue them in
        // the order of the waits. The packet then belongs to the caller; nullptr means the
        // connection is gone, and the stub returns its failure value.
        link.wait = [](TSL_STUB_LINK* l, int16_t, uint16_t code, int32_t) -> TSL_PACKET* {
            auto* self = static_cast<StubPeer*>(l->context);
            self->waited.push_back(code);
            if (self->replies.empty()) return nullptr;
            TSL_PACKET* p = self->replies.front();
            self->replies.pop_front();
            return p;
        };
        tsl_stub_link_bind(&link);
    }
    // Unbinds first, so no stub can reach the link while it is taken apart. Replies nobody waited
    // for are still owned by the queue and freed here; the objects go last, after the link and the
    // event queue that refer to them.
    void TearDown() override {
        tsl_stub_link_bind(nullptr);
        tsl_stub_link_release(&link);
        for (TSL_PACKET* p : replies) tsl_packet_free(p);
        tsl_event_queue_free(inbound.events);
        tsl_objects_free(link.objects);
    }
    // Queues the packet still empty and returns it to be filled. The queue holds the same pointer,
    // so the contents have to be in before the stub that reads them is called.
    TSL_PACKET* reply(uint16_t code) {
        TSL_PACKET* p = tsl_packet_new(RETURN_PACKET, code);
        replies.push_back(p);
        return p;
    }
    // Makes the window's record directly in the link's table, so no creation request appears in
    // sent and a test's first packet is its own.
    WINDOW window(RCT rect = RCT{0, 0, 200, 300}) {
        return tsl_win_of(tsl_win_rec_new(W_DOC, 0, &rect, nullptr, nullptr, link.objects));
    }
    static uint32_t id(WINDOW w) { return reinterpret_cast<TSL_WIN_REC*>(w)->id; }
    static Bytes be32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
    // A raw word travels in the application machine's own byte order.
    static Bytes raw32(uint32_t v) {
        // Copied from memory as it stands: on a little-endian machine 0x01020304 becomes 4, 3, 2,
        // 1, where be32 gives 1, 2, 3, 4.
        Bytes out(4);
        std::memcpy(out.data(), &v, 4);
        return out;
    }
    static Bytes cat(std::initializer_list<Bytes> parts) {
        Bytes out;
        for (const Bytes& b : parts) out.insert(out.end(), b.begin(), b.end());
        return out;
    }
    std::vector<uint16_t> codes() const {
        std::vector<uint16_t> out;
        for (const Sent& s : sent) out.push_back(s.code);
        return out;
    }
    // Image uploads recorded with the requests, in the order they leave.
    TSL_TRANSFER_LINK transfer{};
    // Gives the link a transfer link for image uploads; without this call it has none. Both
    // callbacks forward to the link's own, so uploads land in sent among the requests and their
    // relative order can be checked.
    void with_transfer() {
        transfer.context = this;
        transfer.image_quality = 75;
        transfer.send = [](TSL_TRANSFER_LINK* t, TSL_PACKET* p) {
            auto* self = static_cast<StubPeer*>(t->context);
            self->link.send(&self->link, p);
        };
        transfer.wait = [](TSL_TRANSFER_LINK* t, int16_t type, uint16_t code, uint32_t mask) {
            auto* self = static_cast<StubPeer*>(t->context);
            return self->link.wait(&self->link, type, code, int32_t(mask));
        };
        link.transfer = &transfer;
    }
};

TEST_F(StubPeer, PenIsSentUntilTheMirrorIsKnownThenOnlyWhenItChanges) {
    WINDOW w = window();
    CPEN pen{2, PAT_SOLID, P_DASH, COLOR_RED};
    xvt_dwin_set_cpen(w, &pen);
    xvt_dwin_set_cpen(w, &pen);  // mirror unknown: sent again
    ASSERT_EQ(sent.size(), 2u);
    Bytes expected = be32(id(w));
    for (uint8_t b : Bytes{0, 2, 0, 2, 0, 2, 0x01, 0xFF, 0, 0}) expected.push_back(b);
    EXPECT_EQ(sent[0].code, TSL_RQ_xvt_dwin_set_cpen);
    EXPECT_EQ(sent[0].payload, expected);

    DRAW_CTOOLS tools{};
    tools.pen = pen;
    // Setting all tools at once makes the whole mirror known. After it the repeated tools and the
    // equal pen send nothing; the pen of width 3 differs in one member and becomes the fourth
    // packet.
    xvt_dwin_set_draw_ctools(w, &tools);
    xvt_dwin_set_draw_ctools(w, &tools);
    xvt_dwin_set_cpen(w, &pen);
    EXPECT_EQ(sent.size(), 3u);  // only the first set_draw_ctools
    pen.width = 3;
    xvt_dwin_set_cpen(w, &pen);
    EXPECT_EQ(sent.size(), 4u);
    DRAW_CTOOLS back{};
    xvt_dwin_get_draw_ctools(w, &back);
    EXPECT_EQ(back.pen.width, 3);
    EXPECT_TRUE(waited.empty());
}

TEST_F(StubPeer, ClippedDrawingOutsideTheClipIsDropped) {
    WINDOW w = window();
    RCT clip{0, 0, 50, 50};
    xvt_dwin_set_clip(w, &clip);
    xvt_dwin_set_clip(w, &clip);  // unchanged: nothing
    // outside shares no pixel with the clip of 0 to 50, so its request is dropped; inside goes out
    // as four 16-bit values in the order top, left, bottom, right.
    RCT outside{100, 100, 120, 120}, inside{10, 10, 20, 20};
    xvt_dwin_draw_rect(w, &outside);
    xvt_dwin_draw_rect(w, &inside);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].code, TSL_RQ_xvt_dwin_set_clip);
    EXPECT_EQ(sent[1].code, TSL_RQ_xvt_dwin_draw_rect);
    Bytes expected = be32(id(w));
    for (uint8_t b : Bytes{0, 10, 0, 10, 0, 20, 0, 20}) expected.push_back(b);
    EXPECT_EQ(sent[1].payload, expected);
    RCT got{};
    xvt_dwin_get_clip(w, &got);
    EXPECT_EQ(got.bottom, 50);
}

TEST_F(StubPeer, ScrollQueuesOnlyTheUncoveredStrip) {
    WINDOW w = window();
    RCT r{10, 20, 110, 220};
    xvt_dwin_scroll_rect(w, &r, 5, 0);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, TSL_RQ_xvt_dwin_scroll_rect);
    TSL_QUEUED_EVENT* e = tsl_event_queue_take(inbound.events);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->event.type, E_UPDATE);
    const RCT& u = e->event.v.update.rct;
    // Moved 5 to the right, the rectangle uncovers its columns 20 to 25 over the full height of 10
    // to 110. The taken event belongs to the taker and is freed below.
    EXPECT_EQ((std::vector<int>{u.top, u.left, u.bottom, u.right}), (std::vector<int>{10, 20, 110, 25}));
    free(e);
    EXPECT_EQ(tsl_event_queue_take(inbound.events), nullptr);
}

// An update dispatched at once takes the place of the window's waiting one
// that it covers (which would paint the same again when the queue is next
// served); a waiting one it does not cover, or another window's, waits on.
TEST_F(StubPeer, AnUpdateDispatchedNowTakesThePlaceOfTheWaitingOneItCovers) {
    // Static, since a handler that is a plain function pointer can't capture a local; cleared
    // because it outlives a single run of the test.
    static std::vector<std::pair<WINDOW, RCT>> painted;
    painted.clear();
    auto handler = [](WINDOW win, EVENT* ev) -> long {
        if (ev->type == E_UPDATE) painted.push_back({win, ev->v.update.rct});
        return 0;
    };
    RCT frame{0, 0, 200, 300};
    WINDOW w = tsl_win_of(tsl_win_rec_new(W_DOC, 0, &frame, handler, nullptr, link.objects));
    WINDOW other = tsl_win_of(tsl_win_rec_new(W_DOC, 0, &frame, handler, nullptr, link.objects));
    auto dispatch = [](WINDOW win, RCT r) {
        EVENT ev{};
        ev.type = E_UPDATE;
        ev.v.update.rct = r;
        xvt_win_dispatch_event(win, &ev);
    };
    auto queued = [&] {
        std::vector<TSL_WIN_REC*> out;
        while (TSL_QUEUED_EVENT* e = tsl_event_queue_take(inbound.events)) {
            out.push_back(e->window);
            free(e);
        }
        return out;
    };
    // The rows moved up by one of 16: the strip below, 94..110, waits.
    RCT rows{10, 20, 110, 220}, corner{0, 0, 10, 10};
    xvt_dwin_scroll_rect(w, &rows, 0, -16);
    xvt_dwin_invalidate_rect(other, &corner);
    // Rows 90 to 110 contain the waiting strip 94 to 110, so w's waiting update is dropped, while
    // the one of the other window stays in the queue.
    dispatch(w, RCT{90, 20, 110, 220});
    ASSERT_EQ(painted.size(), 1u);
    EXPECT_EQ(painted[0].first, w);
    const RCT& u = painted[0].second;
    EXPECT_EQ((std::vector<int>{u.top, u.left, u.bottom, u.right}), (std::vector<int>{90, 20, 110, 220}));
    EXPECT_EQ(queued(), (std::vector<TSL_WIN_REC*>{reinterpret_cast<TSL_WIN_REC*>(other)}));

    // Not covered: the waiting one stays.
    xvt_dwin_scroll_rect(w, &rows, 0, -16);
    // Rows 100 to 110 leave 94 to 100 of the waiting strip unpainted; dropping it would lose them.
    dispatch(w, RCT{100, 20, 110, 220});
    EXPECT_EQ(queued(), (std::vector<TSL_WIN_REC*>{reinterpret_cast<TSL_WIN_REC*>(w)}));
}

TEST_F(StubPeer, TextWidthAsksOnceAndIndexesBytesUnsigned) {
    WINDOW w = window();
    TSL_PACKET* r = reply(TSL_RQ_xvt_dwin_get_text_width);
    // One signed width for each byte value. With length -1 the whole string counts, so abc gives
    // -2 + 7 + 7 = 12.
    Bytes table(256, 7);
    table[200] = 3;
    table['a'] = 0xFE;  // -2: widths are signed
    tsl::wire::Bytes::put(r, table);
    EXPECT_EQ(xvt_dwin_get_text_width(w, "abc", -1), -2 + 7 + 7);
    EXPECT_EQ(waited, (std::vector<uint16_t>{TSL_RQ_xvt_dwin_get_text_width}));
    // 0xC8 is 200 and has to find the width 3; as a signed char it would index at -56. The literal
    // is split because the hex escape would otherwise take in the b.
    EXPECT_EQ(xvt_dwin_get_text_width(w, "\xC8" "b", 2), 3 + 7);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, be32(id(w)));
}

TEST_F(StubPeer, RadioGroupCheckStateIsAnsweredFromTheRecord) {
    WINDOW w = window();
    WINDOW a = window(), b = window();
    WINDOW group[] = {a, b};
    // Checks b and unchecks the rest of the group in the local records, which is why both
    // questions below need no wait. The request carries b, the 16-bit count 2 and the ids of the
    // group.
    xvt_ctl_check_radio_button(b, group, 2);
    EXPECT_TRUE(xvt_ctl_is_checked(b));
    EXPECT_FALSE(xvt_ctl_is_checked(a));
    EXPECT_TRUE(waited.empty());
    Bytes expected = be32(id(b));
    expected.insert(expected.end(), {0, 2});
    for (WINDOW m : group) {
        Bytes i = be32(id(m));
        expected.insert(expected.end(), i.begin(), i.end());
    }
    EXPECT_EQ(sent[0].payload, expected);

    // Unknown: asked once, then kept.
    tsl_packet_put_ushort(reply(TSL_RQ_xvt_ctl_is_checked), 1);
    // w was in no group, so its state is unknown. The one queued reply serves the first call; a
    // second request would find the queue empty and yield FALSE.
    EXPECT_TRUE(xvt_ctl_is_checked(w));
    EXPECT_TRUE(xvt_ctl_is_checked(w));
    EXPECT_EQ(waited.size(), 1u);
}

TEST_F(StubPeer, NoReplySettingsDecideWhetherCreationWaits) {
    // With no_reply_image set, the record is made without an answer. With 0 the display decides:
    // an answer of 0 refuses and leaves no image, while 99 accepts.
    struct Row {
        int16_t setting;
        uint32_t answer;
        bool waits;
        bool made;
    } rows[] = {{1, 0, false, true}, {0, 0, true, false}, {0, 99, true, true}};
    for (const Row& row : rows) {
        sent.clear();
        waited.clear();
        link.settings.no_reply_image = row.setting;
        if (row.waits) tsl_packet_put_long(reply(TSL_RQ_xvt_image_create), int32_t(row.answer));
        XVT_IMAGE img = xvt_image_create(XVT_IMAGE_RGB, 4, 3, 0);
        EXPECT_EQ(img != NULL_IMAGE, row.made);
        EXPECT_EQ(!waited.empty(), row.waits);
        ASSERT_EQ(sent.size(), 1u);
        Bytes expected{0, 2, 0, 4, 0, 3};
        uint32_t mirror_id = img ? reinterpret_cast<TSL_IMAGE_REC*>(img)->id : 0;
        // A refused image has no record to take the id from, so its payload isn't compared. The
        // bytes are format, width 4, height 3, the id and the setting as a flag.
        if (img) {
            Bytes i = be32(mirror_id);
            expected.insert(expected.end(), i.begin(), i.end());
            expected.insert(expected.end(), {0, uint8_t(row.setting)});
            EXPECT_EQ(sent[0].payload, expected);
        }
        xvt_image_destroy(img);
    }

    // Fonts: with the default setting creation sends nothing.
    sent.clear();
    XVT_FNTID f = xvt_font_create();
    ASSERT_NE(f, NULL_FNTID);
    xvt_font_set_size(f, 12);  // unchanged
    xvt_font_set_size(f, 14);  // not on the display yet
    EXPECT_TRUE(sent.empty());
    xvt_font_destroy(f);
}

TEST_F(StubPeer, ImagePixelsStayLocalUntilDrawn) {
    XVT_IMAGE img = xvt_image_create(XVT_IMAGE_RGB, 2, 2, 0);
    auto* m = reinterpret_cast<TSL_IMAGE_REC*>(img);
    // Cleared by hand, so the 1 checked below can come from set_pixel alone.
    m->pixels_dirty = 0;
    sent.clear();
    xvt_image_set_pixel(img, 1, 1, XVT_MAKE_COLOR(1, 2, 3));
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(m->pixels_dirty, 1);
    EXPECT_EQ(xvt_image_get_pixel(img, 1, 1), XVT_MAKE_COLOR(1, 2, 3));
    EXPECT_EQ(xvt_image_get_clut(NULL_IMAGE, 0), COLOR_BLACK);
    xvt_image_destroy(img);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].code, TSL_RQ_xvt_image_destroy);
}

TEST_F(StubPeer, MessageIsFormattedAndItsReplyAwaited) {
    reply(TSL_RQ_xvt_dm_post_error);
    xvt_dm_post_error("bad %d", 7);
    ASSERT_EQ(sent.size(), 1u);
    // The string goes with its length, 6 for the five characters of the text and the closing zero.
    EXPECT_EQ(sent[0].payload, (Bytes{0, 0, 0, 6, 'b', 'a', 'd', ' ', '7', 0}));
    EXPECT_EQ(waited, (std::vector<uint16_t>{TSL_RQ_xvt_dm_post_error}));
    EXPECT_EQ(xvt_dm_post_ask("Yes", "No", nullptr, "?"), 0);  // no reply: failure value
}

TEST_F(StubPeer, StubsWithoutAConnectionReturnTheirFailureValue) {
    WINDOW w = window();
    tsl_stub_link_bind(nullptr);
    EXPECT_EQ(xvt_dwin_get_text_width(w, "abc", -1), 0);
    EXPECT_EQ(xvt_font_create(), NULL_FNTID);
    EXPECT_EQ(xvt_image_create(XVT_IMAGE_RGB, 1, 1, 0), NULL_IMAGE);
    EXPECT_FALSE(xvt_ctl_is_checked(w));
    char buf[8] = "x";
    EXPECT_EQ(xvt_dm_post_string_prompt("?", buf, sizeof buf), nullptr);
    EXPECT_TRUE(sent.empty());
    tsl_stub_link_bind(&link);
}

// ------------------------------------------------------------ application

int instances_ended = 0;

TEST_F(StubPeer, AppDestroyEndsTheRemoteInstanceAndLeavesTheHostRunning) {
    link.display_version[0] = 2;
    WINDOW task = window();
    link.task_window = reinterpret_cast<TSL_WIN_REC*>(task);
    XVT_IMAGE icon = xvt_image_create(XVT_IMAGE_RGB, 2, 2, 0);
    // Read now, because the record is gone once the icon is destroyed with the application.
    uint32_t icon_id = tsl_image_mirror_of(icon)->id;
    link.icons.push_back({7, RCT{0, 0, 2, 2}, icon});
    instances_ended = 0;
    link.end_instance = [](TSL_STUB_LINK*) { ++instances_ended; };
    sent.clear();
    reply(TSL_RQ_image_return);
    reply(TSL_RQ_xvt_vobj_destroy);
    axvt_app_reset();
    xvt_app_destroy();
    EXPECT_EQ(codes(), (std::vector<uint16_t>{TSL_RQ_xvt_image_destroy, TSL_RQ_image_return, TSL_RQ_xvt_vobj_destroy}));
    EXPECT_EQ(sent[0].payload, be32(icon_id));
    EXPECT_EQ(sent[2].payload, be32(id(task)));
    EXPECT_TRUE(link.icons.empty());
    EXPECT_EQ(instances_ended, 1);
    // The application machine's event loop (the host program's) goes on.
    EXPECT_FALSE(axvt_app_is_destroyed());
}

// Through a real connection: its socket closes, its stubs fail from then
// on, and the application machine's event loop is left running.
TEST(AppDestroy, ClosesOnlyTheConnectionOfThisCopy) {
    int sv[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
    TSL_CONNECTION* c = tsl_connection_new();
    ASSERT_NE(c, nullptr);
    // The connection takes over this end and xvt_app_destroy closes it, so the test itself closes
    // just sv[1].
    c->endpoint.socket = sv[0];
    tsl_stub_set_link(&c->stub);
    axvt_app_reset();
    xvt_app_destroy();
    EXPECT_EQ(c->endpoint.socket, -1);
    EXPECT_EQ(tsl_stub_link(), nullptr);
    char byte;
    // A read of 0 is end of file. The other end has to be closed by now, or the read would block.
    EXPECT_EQ(read(sv[1], &byte, 1), 0);  // the display sees the connection end
    EXPECT_FALSE(axvt_app_is_destroyed());
    tsl_connection_free(c);
    close(sv[1]);
}

TEST_F(StubPeer, EscapeOnlyFor4000FillsItsFourResults) {
    long a = 0, b = 0, c = 0, d = 0;
    EXPECT_EQ(xvt_app_escape(12, 5L, &a, &b, &c, &d), 0);
    EXPECT_TRUE(sent.empty());
    TSL_PACKET* r = reply(TSL_RQ_xvt_app_escape);
    // The results come first, as four longs, and the return value after them as a short; -4 shows
    // that the sign survives.
    for (int32_t v : {1, 2, 3, -4}) tsl_packet_put_long(r, v);
    tsl_packet_put_short(r, 9);
    EXPECT_EQ(xvt_app_escape(4000, 0x01020304L, &a, &b, &c, &d), 9);
    EXPECT_EQ((std::vector<long>{a, b, c, d}), (std::vector<long>{1, 2, 3, -4}));
    ASSERT_EQ(sent.size(), 1u);
    // 4000 is 0x0FA0, high byte first. The argument after it is in the machine's own order, so the
    // bytes 4, 3, 2, 1 are those of a little-endian machine.
    EXPECT_EQ(sent[0].payload, (Bytes{0x0F, 0xA0, 4, 3, 2, 1}));  // the extra argument goes raw
}

TEST_F(StubPeer, DefaultToolsAreAskedOncePerConnection) {
    DRAW_CTOOLS t{};
    t.mode = M_XOR;
    t.fore_color = COLOR_RED;
    // One reply for two calls: a second request would find the queue empty and get no tools, so
    // again has to be filled from what the link kept.
    tsl::wire::DrawCTools::put(reply(TSL_RQ_xvt_app_get_default_ctools), t);
    DRAW_CTOOLS got{}, again{};
    ASSERT_NE(xvt_app_get_default_ctools(&got), nullptr);
    ASSERT_NE(xvt_app_get_default_ctools(&again), nullptr);
    EXPECT_EQ(again.fore_color, COLOR_RED);
    EXPECT_EQ(again.mode, M_XOR);
    EXPECT_EQ(waited.size(), 1u);
}

// -------------------------------------------------------------- clipboard

TEST_F(StubPeer, ClipboardPutsTheDataBufferAndGetsANewOne) {
    char* buf = xvt_cb_alloc_data(2);
    ASSERT_NE(buf, nullptr);
    std::memcpy(buf, "hi", 2);
    EXPECT_TRUE(xvt_cb_put_data(0, nullptr, 2, NULL_PICTURE));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, cat({{0, 0}, be32(2), be32(2), {'h', 'i'}, be32(2)}));
    EXPECT_TRUE(waited.empty());

    tsl::wire::Bytes::put(reply(TSL_RQ_xvt_cb_get_data), Bytes{'a', 'b', 'c'});
    long size = 0;
    char* got = xvt_cb_get_data(2, "rtf", &size);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(std::string(got, 3), "abc");
    // The name travels with its closing zero, hence the length 4.
    EXPECT_EQ(sent[1].payload, cat({{0, 2}, be32(4), {'r', 't', 'f', 0}}));

    tsl_packet_put_short(reply(TSL_RQ_xvt_cb_close), 1);
    EXPECT_TRUE(xvt_cb_close());
    EXPECT_EQ(link.clipboard, nullptr);
    EXPECT_EQ(link.clipboard_size, -1);
}

// ---------------------------------------------------------------- dialogs

int creates_seen = 0;
long count_create(WINDOW, EVENT* ev) {
    if (ev->type == E_CREATE) ++creates_seen;
    return 0;
}

TEST_F(StubPeer, DialogCreationFollowsTheNoReplySettingAndTheDialogType) {
    struct Row {
        int16_t type;
        int16_t setting;
        bool answered;
        int32_t answer;
        bool made;
        int creates;
    } rows[] = {
        {WD_MODELESS, 1, false, 0, true, 1},   // no reply: E_CREATE at once
        {WD_MODELESS, 0, true, 0, false, 0},   // a 0 answer leaves no record
        {WD_MODELESS, 0, true, 1, true, 1},
        {WD_MODAL, 1, true, 1, true, 0},       // modal: waits, no E_CREATE of its own
    };
    for (const Row& row : rows) {
        sent.clear();
        waited.clear();
        creates_seen = 0;
        link.settings.no_reply_window = row.setting;
        size_t windows = link.objects->windows.size();
        if (row.answered) tsl_packet_put_long(reply(TSL_RQ_xvt_dlg_create_res), row.answer);
        // 28005 is 0x6D65, the resource bytes expected below. The mask 1 goes out as 3, since 2 is
        // added for E_DESTROY.
        WINDOW d = xvt_dlg_create_res(row.type, 28005, 1, count_create, 77);
        EXPECT_EQ(d != NULL_WIN, row.made);
        EXPECT_EQ(!waited.empty(), row.answered);
        EXPECT_EQ(creates_seen, row.creates);
        EXPECT_EQ(link.objects->windows.size(), windows + (row.made ? 1 : 0));
        ASSERT_EQ(sent.size(), 1u);
        // A modal dialog waits whatever the setting says, so its flag goes out as 0 although its
        // row has 1.
        uint16_t flag = row.type == WD_MODAL ? 0 : uint16_t(row.setting);
        // Registering the same handler again has to give the token the stub used; the comparison
        // below rests on that.
        uint32_t token = tsl_token_register(link.objects, TSL_ID_HANDLER, reinterpret_cast<void (*)()>(count_create));
        // The record's id starts at byte 16, after type (2), resource (2), mask (4), token (4) and
        // data (4). It is read from the packet because a refused dialog has no record left to ask.
        uint32_t rec_id = sent[0].payload.size() >= 20 ? uint32_t(sent[0].payload[16] << 24 | sent[0].payload[17] << 16 |
                                                                   sent[0].payload[18] << 8 | sent[0].payload[19])
                                                       : 0;
        // Type, resource, mask with E_DESTROY added, handler token, data, record, flag.
        EXPECT_EQ(sent[0].payload, cat({{0, uint8_t(row.type), 0x6D, 0x65}, be32(3), raw32(token), be32(77),
                                        be32(rec_id), {0, uint8_t(flag)}}));
    }
    EXPECT_EQ(xvt_dlg_create_res(WD_MODELESS, 100, 0, nullptr, 0), NULL_WIN);  // the application's own resource
}

TEST_F(StubPeer, CreatedControlsGetTheirRecordThroughTheControlLookup) {
    WINDOW parent = window();
    RCT r{10, 20, 30, 100};
    // No reply is queued, so both the creation and the lookup that follows have to do without an
    // answer from the peer.
    WINDOW c = xvt_ctl_create(WC_CHECKBOX, &r, "Go", parent, 0, 55, 4);
    ASSERT_NE(c, NULL_WIN);
    EXPECT_EQ(codes(), (std::vector<uint16_t>{TSL_RQ_xvt_ctl_create, TSL_RQ_xvt_win_get_ctl}));
    EXPECT_EQ(sent[0].payload, cat({{0, uint8_t(WC_CHECKBOX), 0, 10, 0, 20, 0, 30, 0, 100}, be32(3), {'G', 'o', 0},
                                    be32(id(parent)), be32(0), be32(55), {0, 4}}));
    auto* rec = reinterpret_cast<TSL_WIN_REC*>(c);
    EXPECT_EQ(rec->window_type, WC_CHECKBOX);
    EXPECT_EQ(rec->app_data, 55);
    EXPECT_EQ(rec->client.right, 80);
    EXPECT_EQ(xvt_win_get_ctl(parent, 4), c);

    WIN_DEF def{};
    def.wtype = WC_PUSHBUTTON;
    def.rct = RCT{0, 0, 20, 60};
    def.v.ctl.ctrl_id = 5;
    WINDOW b = xvt_ctl_create_def(&def, parent, 66);
    ASSERT_NE(b, NULL_WIN);
    // Index 2 follows the create and lookup of the first control, so the xvt_win_get_ctl call
    // above sent nothing and was answered from the record.
    EXPECT_EQ(sent[2].code, TSL_RQ_xvt_ctl_create_def);
    EXPECT_EQ(reinterpret_cast<TSL_WIN_REC*>(b)->control_id, 5);
    EXPECT_EQ(reinterpret_cast<TSL_WIN_REC*>(b)->app_data, 66);
}

// ------------------------------------------------------------------ fonts

BOOLEAN own_font_dialog(WINDOW, XVT_FNTID, PRINT_RCD*, unsigned long) { return TRUE; }

TEST_F(StubPeer, FontSelectionWorksOnTheFontsOwnDisplayObject) {
    WINDOW w = window();
    XVT_FNTID f = xvt_font_create();
    auto* rec = reinterpret_cast<TSL_FONT_REC*>(f);
    // Fonts made on the display go out through the records' own sender.
    link.objects->context = this;
    link.objects->send = [](void* self, TSL_PACKET* p) {
        static_cast<StubPeer*>(self)->link.send(&static_cast<StubPeer*>(self)->link, p);
    };
    sent.clear();
    tsl_packet_put_short(reply(TSL_RQ_xvt_dm_post_font_sel), 1);
    EXPECT_TRUE(xvt_dm_post_font_sel(w, f, nullptr, 0));
    ASSERT_FALSE(sent.empty());
    // The font has to exist on the display before the dialog can name it, so its creation goes out
    // first and the dialog request last.
    EXPECT_EQ(sent.front().code, TSL_RQ_xvt_font_create);
    EXPECT_EQ(sent.back().code, TSL_RQ_xvt_dm_post_font_sel);
    EXPECT_EQ(sent.back().payload, cat({be32(id(w)), be32(rec->id), be32(0), be32(0)}));
    EXPECT_EQ(rec->on_display, 1);
    // What the user chose is asked of the display, not answered from before.
    tsl_packet_put_long(reply(TSL_RQ_xvt_font_get_size), 18);
    EXPECT_EQ(xvt_font_get_size(f), 18);

    sent.clear();
    // With this attribute set, the application's function takes the dialog's place: its TRUE is
    // returned and nothing is sent. It is set for NULL_WIN, not for a window of this test, so it
    // has to be put back afterwards.
    axvt_vobj_set_attr(NULL_WIN, ATTR_FONT_DIALOG, reinterpret_cast<long>(own_font_dialog));
    EXPECT_TRUE(xvt_dm_post_font_sel(w, f, nullptr, 0));
    axvt_vobj_set_attr(NULL_WIN, ATTR_FONT_DIALOG, 0);
    EXPECT_TRUE(sent.empty());
    xvt_font_destroy(f);
}

// ------------------------------------------------------------------ images

TEST_F(StubPeer, DrawnImageUploadsWhatChangedRightAfterTheDraw) {
    with_transfer();
    WINDOW w = window();
    XVT_IMAGE img = xvt_image_create(XVT_IMAGE_CL8, 4, 3, 0);
    xvt_image_set_ncolors(img, 2);
    xvt_image_set_pixel(img, 1, 1, 1);
    uint32_t image_id = tsl_image_mirror_of(img)->id;
    RCT dest{0, 0, 3, 4};
    // Reads the low bytes of the last two 16-bit values of the draw request: whether a pixel
    // upload follows, and whether a palette alone does.
    auto draw_flags = [&](const Sent& s) {
        EXPECT_EQ(s.code, TSL_RQ_xvt_dwin_draw_image);
        size_t n = s.payload.size();
        return std::vector<int>{s.payload[n - 3], s.payload[n - 1]};
    };

    sent.clear();
    xvt_dwin_draw_image(w, img, &dest, nullptr);
    ASSERT_GE(sent.size(), 4u);  // draw, begin, palette, data...end
    EXPECT_EQ(draw_flags(sent[0]), (std::vector<int>{1, 0}));
    EXPECT_EQ((Bytes(sent[0].payload.begin(), sent[0].payload.begin() + 8)), cat({be32(id(w)), be32(image_id)}));
    EXPECT_EQ(sent[1].type, IMAGE_PACKET);
    EXPECT_EQ(sent[1].code, 1);
    EXPECT_EQ(sent[1].payload, cat({be32(id(w)), {0, 1}, be32(0)}));  // small: no checksum offer
    EXPECT_EQ(sent[2].code, 3);
    EXPECT_EQ(sent.back().type, IMAGE_PACKET);
    EXPECT_EQ(sent.back().code, 0);
    EXPECT_TRUE(waited.empty());

    sent.clear();
    xvt_dwin_draw_image(w, img, &dest, nullptr);
    // The first draw sent the pixels and cleared the mark, so this one is the draw request alone
    // with both flags 0.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(draw_flags(sent[0]), (std::vector<int>{0, 0}));

    // A palette change alone: the palette follows every draw until the
    // next full upload.
    xvt_image_set_clut(img, 1, COLOR_RED);
    for (int i = 0; i < 2; ++i) {
        sent.clear();
        xvt_dwin_draw_image(w, img, &dest, nullptr);
        ASSERT_EQ(sent.size(), 2u);
        EXPECT_EQ(draw_flags(sent[0]), (std::vector<int>{0, 1}));
        EXPECT_EQ(sent[1].type, IMAGE_PACKET);
        EXPECT_EQ(sent[1].code, 3);
    }

    // Outside the clip nothing is drawn.
    RCT clip{50, 50, 60, 60};
    xvt_dwin_set_clip(w, &clip);
    sent.clear();
    xvt_dwin_draw_image(w, img, &dest, nullptr);
    EXPECT_TRUE(sent.empty());
    xvt_image_destroy(img);
}

TEST_F(StubPeer, WithoutATransferLinkNoUploadIsAnnounced) {
    WINDOW w = window();
    XVT_IMAGE img = xvt_image_create(XVT_IMAGE_RGB, 2, 2, 0);
    sent.clear();
    xvt_dwin_draw_image(w, img, nullptr, nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload.back(), 0);
    // The pixels stay marked as changed, so a later draw with a transfer link can still upload
    // them.
    EXPECT_EQ(tsl_image_mirror_of(img)->pixels_dirty, 1);
    xvt_image_destroy(img);
}

// ------------------------------------------------------------------- CXOs

std::vector<std::string> cxo_log;
long logging_cxo(XVT_CXO cxo, EVENT* ev) {
    char name[16] = "?";  // an object being destroyed is already out of its chain
    xvt_cxo_get_class_name(cxo, name, sizeof name);
    std::string line = name;
    line += ':';
    line += std::to_string(ev->type);
    if (ev->type == E_CXO) {
        line += ':';
        line += std::to_string(ev->v.cxo.msg);
    }
    cxo_log.push_back(line);
    // Adds 1 to what the rest of the chain returns, so the result tells how many of these objects
    // the event passed on its way to the window. An E_CXO stops here with 0.
    return ev->type == E_CXO ? 0 : xvt_cxo_call_next(cxo, ev) + 1;
}
long window_handler(WINDOW, EVENT* ev) {
    cxo_log.push_back("window:" + std::to_string(ev->type));
    return 100;
}

TEST_F(StubPeer, CxoChainPassesEventsOnToTheWindow) {
    WINDOW w = window();
    reinterpret_cast<TSL_WIN_REC*>(w)->handler = window_handler;
    cxo_log.clear();
    XVT_CXO a = xvt_cxo_create(w, "a", logging_cxo, 0, 0, 1);
    // Placed at the tail, behind a, so events reach a, then b, then the window.
    XVT_CXO b = xvt_cxo_create(w, "b", logging_cxo, 0, XVT_CXO_AT_TAIL, 2);
    ASSERT_TRUE(xvt_cxo_is_valid(a));
    EXPECT_EQ(xvt_cxo_get_data(b), 2);
    EXPECT_EQ(xvt_cxo_get_win(b), w);
    EXPECT_EQ(cxo_log, (std::vector<std::string>{"a:20:-1", "b:20:-1"}));

    cxo_log.clear();
    EVENT ev{};
    ev.type = E_CHAR;
    // The window returns 100, b makes it 101 and a makes it 102.
    EXPECT_EQ(logging_cxo(a, &ev), 102);
    EXPECT_EQ(cxo_log, (std::vector<std::string>{"a:10", "b:10", "window:10"}));
    ev.type = E_CXO;
    EXPECT_EQ(xvt_cxo_call_next(b, &ev), 0);  // an E_CXO goes no further than its chain

    cxo_log.clear();
    xvt_cxo_destroy(a);
    // The message is -2 here, where creation gave -1. b is not told, and it moves up to the head
    // of the window's chain.
    EXPECT_EQ(cxo_log, (std::vector<std::string>{"?:20:-2"}));
    EXPECT_FALSE(xvt_cxo_is_valid(a));
    EXPECT_EQ(xvt_cxo_get_data(a), 0);
    EXPECT_EQ(reinterpret_cast<TSL_WIN_REC*>(w)->cxo, reinterpret_cast<TSL_CXO_REC*>(b));
    EXPECT_TRUE(sent.empty());
}

}  // namespace

}  // namespace stubs_a_test
