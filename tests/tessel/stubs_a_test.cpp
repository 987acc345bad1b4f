#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/xvt/xvt_api.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"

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

    void SetUp() override {
        link.objects = tsl_objects_new();
        inbound.objects = link.objects;
        inbound.events = tsl_event_queue_new("events", 100);
        link.inbound = &inbound;
        link.context = this;
        link.send = [](TSL_STUB_LINK* l, TSL_PACKET* p) {
            auto* self = static_cast<StubPeer*>(l->context);
            self->sent.push_back({p->type, p->code, p->payload ? Bytes(p->payload, p->payload + p->length) : Bytes{}});
            tsl_packet_free(p);
        };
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
    void TearDown() override {
        tsl_stub_link_bind(nullptr);
        tsl_stub_link_release(&link);
        for (TSL_PACKET* p : replies) tsl_packet_free(p);
        tsl_event_queue_free(inbound.events);
        tsl_objects_free(link.objects);
    }
    TSL_PACKET* reply(uint16_t code) {
        TSL_PACKET* p = tsl_packet_new(RETURN_PACKET, code);
        replies.push_back(p);
        return p;
    }
    WINDOW window(RCT rect = RCT{0, 0, 200, 300}) {
        return tsl_win_of(tsl_win_rec_new(W_DOC, 0, &rect, nullptr, nullptr, link.objects));
    }
    static uint32_t id(WINDOW w) { return reinterpret_cast<TSL_WIN_REC*>(w)->id; }
    static Bytes be32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }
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
    EXPECT_EQ((std::vector<int>{u.top, u.left, u.bottom, u.right}), (std::vector<int>{10, 20, 110, 25}));
    free(e);
    EXPECT_EQ(tsl_event_queue_take(inbound.events), nullptr);
}

TEST_F(StubPeer, TextWidthAsksOnceAndIndexesBytesUnsigned) {
    WINDOW w = window();
    TSL_PACKET* r = reply(TSL_RQ_xvt_dwin_get_text_width);
    Bytes table(256, 7);
    table[200] = 3;
    table['a'] = 0xFE;  // -2: widths are signed
    tsl::wire::Bytes::put(r, table);
    EXPECT_EQ(xvt_dwin_get_text_width(w, "abc", -1), -2 + 7 + 7);
    EXPECT_EQ(waited, (std::vector<uint16_t>{TSL_RQ_xvt_dwin_get_text_width}));
    EXPECT_EQ(xvt_dwin_get_text_width(w, "\xC8" "b", 2), 3 + 7);
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].payload, be32(id(w)));
}

TEST_F(StubPeer, RadioGroupCheckStateIsAnsweredFromTheRecord) {
    WINDOW w = window();
    WINDOW a = window(), b = window();
    WINDOW group[] = {a, b};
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
    EXPECT_TRUE(xvt_ctl_is_checked(w));
    EXPECT_TRUE(xvt_ctl_is_checked(w));
    EXPECT_EQ(waited.size(), 1u);
}

TEST_F(StubPeer, NoReplySettingsDecideWhetherCreationWaits) {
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

}  // namespace
