/*
 * Checks how typed values are laid out in request and reply packets and decoded again.
 * make_request and make_reply build a packet, serve decodes a request, runs a handler on its
 * values and may produce a reply, and read_reply decodes a reply. The tests compare exact bytes,
 * pass values through both directions, and check that a count larger than its payload is refused.
 * One request also has a shorter form, which is accepted but gets no reply.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tessel/core/requests.h"

namespace request_forms_test {

namespace {

using Bytes = std::vector<uint8_t>;

// A null packet gives an empty vector, so a request that could not be built shows up as a byte
// mismatch and not as a crash.
Bytes payload(const TSL_PACKET* p) { return p && p->payload ? Bytes(p->payload, p->payload + p->length) : Bytes{}; }


TEST(RequestForms, ClipboardDataByFormat) {
    using D = tsl::rq::xvt_cb_put_data;
    using V = tsl::wire::ClipDataValue;
    // The format number, a short, decides what follows it. Format 0 sends the size, the data as a
    // block with its own length, and the argument, so the 2 of "hi" appears twice. A size of -1
    // leaves the block out altogether. Format 1 sends only the argument. Format 2 is like 0 with a
    // string between the data and the argument. Format 5 sends nothing more, so its data and
    // argument are dropped.
    struct Case {
        V value;
        Bytes wire;
    } cases[] = {
        {V{0, 2, {'h', 'i'}, {}, 9}, {0, 0, 0, 0, 0, 2, 0, 0, 0, 2, 'h', 'i', 0, 0, 0, 9}},
        {V{0, -1, {}, {}, 0}, {0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}},
        {V{1, -1, {}, {}, 0x0A0B0C0D}, {0, 1, 0x0A, 0x0B, 0x0C, 0x0D}},
        {V{2, 1, {'x'}, std::string("F"), 3}, {0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 'x', 0, 0, 0, 2, 'F', 0, 0, 0, 0, 3}},
        {V{5, 7, {'z'}, {}, 1}, {0, 5}},
    };
    for (const Case& c : cases) {
        tsl::Packet req(tsl::make_request<D>(c.value));
        EXPECT_EQ(payload(req.get()), c.wire) << "format " << c.value.format;
        V back{};
        tsl::Served s = tsl::serve<D>(req.get(), [&](const V& v) { back = v; });
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(back.format, c.value.format);
        // Only these two formats send all three members compared here. Format 1 carries just the
        // argument and format 5 none of them, so they cannot come back.
        if (c.value.format == 0 || c.value.format == 2) {
            EXPECT_EQ(back.size, c.value.size);
            EXPECT_EQ(back.data, c.value.data);
            EXPECT_EQ(back.argument, c.value.argument);
        }
    }
}

TEST(RequestForms, ColourListsAndCountsAreBoundedByThePayload) {
    using D = tsl::rq::xvt_ctl_set_colors;
    // The XVT_COLOR_NULL entry ends the list and is sent along with it: the count on the wire is
    // 2, while the decoded list holds one colour. Each entry is eight bytes, its kind and then its
    // colour.
    XVT_COLOR_COMPONENT list[] = {{XVT_COLOR_FOREGROUND, COLOR_RED}, {XVT_COLOR_NULL, 0}};
    tsl::Packet req(tsl::make_request<D>(5u, list, uint16_t(1)));
    EXPECT_EQ(payload(req.get()), (Bytes{0, 0, 0, 5, 0, 2, 0, 0, 0, 2, 0x01, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}));
    tsl::wire::ColorList seen;
    ASSERT_TRUE(tsl::serve<D>(req.get(), [&](uint32_t, const tsl::wire::ColorList& c, uint16_t) { seen = c; }).ok);
    ASSERT_TRUE(seen);
    ASSERT_EQ(seen->size(), 1u);
    EXPECT_EQ((*seen)[0].color, COLOR_RED);

    // A family-size reply that claims more sizes than it carries is refused.
    tsl::Packet reply(tsl_packet_new(RETURN_PACKET, TSL_RQ_xvt_fmap_get_family_sizes));
    // The count in this reply is a long, and it claims 1000 sizes where a single one follows.
    tsl_packet_put_long(reply.get(), 1000);
    tsl_packet_put_long(reply.get(), 8);
    EXPECT_FALSE(tsl::read_reply<tsl::rq::xvt_fmap_get_family_sizes>(reply.get()));

    // A radio group that claims more members than it carries is refused.
    tsl::Packet radio(tsl_packet_new(EXECUTE_PACKET, TSL_RQ_xvt_ctl_check_radio_button));
    tsl_packet_put_long(radio.get(), 1);
    // Here the count is a short, and it claims three members where one follows. serve reports the
    // refusal by leaving ok false.
    tsl_packet_put_short(radio.get(), 3);
    tsl_packet_put_long(radio.get(), 2);
    EXPECT_FALSE(tsl::serve<tsl::rq::xvt_ctl_check_radio_button>(radio.get(), [](uint32_t, const auto&) {}).ok);
}

// Every list with a count in front: the count, then the values, whatever
// the values are.
TEST(RequestForms, CountedListsAreTheirCountThenTheirValues) {
    namespace rq = tsl::rq;
    // The count is a short in the requests and a long in the two family replies. An empty list
    // still sends its count of 0. A point goes out as v and then h, and the 1 after the sizes is a
    // separate value and not part of the list.
    struct Case {
        const char* name;
        TSL_PACKET* packet;
        Bytes wire;
    } cases[] = {
        {"points", tsl::make_request<rq::xvt_dwin_draw_polygon>(7u, std::vector<PNT>{{1, 2}, {3, 4}}),
         {0, 0, 0, 7, 0, 2, 0, 1, 0, 2, 0, 3, 0, 4}},
        {"no points", tsl::make_request<rq::xvt_dwin_draw_polyline>(7u, std::vector<PNT>{}), {0, 0, 0, 7, 0, 0}},
        {"windows", tsl::make_request<rq::xvt_ctl_check_radio_button>(8u, std::vector<uint32_t>{7u, 0x01020304u}),
         {0, 0, 0, 8, 0, 2, 0, 0, 0, 7, 1, 2, 3, 4}},
        {"colours", tsl::make_request<rq::xvt_palet_add_colors>(0u, std::vector<uint32_t>{0x00FF0000u, 0x000000FFu}),
         {0, 0, 0, 0, 0, 2, 0, 0xFF, 0, 0, 0, 0, 0, 0xFF}},
        {"sizes", tsl::make_reply<rq::xvt_fmap_get_family_sizes>(std::vector<uint32_t>{8, 10}, int16_t(1)),
         {0, 0, 0, 2, 0, 0, 0, 8, 0, 0, 0, 10, 0, 1}},
        {"families", tsl::make_reply<rq::xvt_fmap_get_families>(std::vector<std::string>{"ab", ""}),
         {0, 0, 0, 2, 0, 0, 0, 3, 'a', 'b', 0, 0, 0, 0, 1, 0}},
    };
    for (Case& c : cases) {
        // Takes over the raw packet made in the table, one for each pass of the loop.
        tsl::Packet owned(c.packet);
        EXPECT_EQ(payload(c.packet), c.wire) << c.name;
    }
    // And back.
    tsl::Packet points(tsl::make_request<rq::xvt_dwin_draw_polygon>(7u, std::vector<PNT>{{1, 2}, {3, 4}}));
    std::vector<PNT> got;
    ASSERT_TRUE(tsl::serve<rq::xvt_dwin_draw_polygon>(points.get(), [&](uint32_t, const std::vector<PNT>& v) { got = v; }).ok);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].v, 3);
    EXPECT_EQ(got[1].h, 4);
    tsl::Packet families(tsl::make_reply<rq::xvt_fmap_get_families>(std::vector<std::string>{"ab", ""}));
    auto names = tsl::read_reply<rq::xvt_fmap_get_families>(families.get());
    ASSERT_TRUE(names);
    // The empty name survives as an entry of its own, because it is sent with length 1 and its
    // closing zero.
    EXPECT_EQ(std::get<0>(*names), (std::vector<std::string>{"ab", ""}));
}

TEST(RequestForms, ImageCreationWithoutItsFlagIsNeverAnswered) {
    using D = tsl::rq::xvt_image_create;
    // The last value is the flag. Present and 0, it gets a reply.
    tsl::Packet flagged(tsl::make_request<D>(int16_t(2), int16_t(4), int16_t(3), 77u, uint16_t(0)));
    EXPECT_EQ(payload(flagged.get()), (Bytes{0, 2, 0, 4, 0, 3, 0, 0, 0, 77, 0, 0}));
    // Only the reply matters here, so the handler accepts whatever was decoded without naming it.
    tsl::Served a = tsl::serve<D>(flagged.get(), [](auto...) { return std::tuple<uint32_t>(77); });
    tsl::Packet ra(a.reply);
    EXPECT_NE(ra.get(), nullptr);

    // The readers' form: the same code without the flag.
    tsl::Packet bare(tsl_packet_new(EXECUTE_PACKET, TSL_RQ_xvt_image_create));
    // Three shorts and a long make 10 bytes, against 12 above; the two bytes of the flag are what
    // is left out.
    for (int16_t v : {2, 4, 3}) tsl_packet_put_short(bare.get(), v);
    tsl_packet_put_long(bare.get(), 78);
    tsl::Served b = tsl::serve<D>(bare.get(), [](auto...) { return std::tuple<uint32_t>(78); });
    tsl::Packet rb(b.reply);
    // ok together with a null reply means that the short form was accepted and served, not
    // refused.
    EXPECT_TRUE(b.ok);
    EXPECT_EQ(rb.get(), nullptr);
}

TEST(RequestForms, FamilyDeclarationsJoinTheTable) {
    for (int code : {3, 11, 15, 30, 37, 45, 47, 48, 72, 102, 106, 118, 170, 191}) {
        const TSL_REQUEST_INFO* i = tsl_request_info(code);
        // Ends the test on a code that is not in the table, since the next line reads through the
        // pointer.
        ASSERT_NE(i, nullptr);
        EXPECT_TRUE(i->declared) << i->name;
    }
    EXPECT_EQ(tsl_request_info(TSL_RQ_xvt_dlg_create_res)->wait_mask, TSL_WAIT_ALL);
    EXPECT_EQ(tsl_request_info(TSL_RQ_xvt_image_create)->no_reply_attr, TSL_ATTR_NO_REPLY_IMAGE);
}

}  // namespace

}  // namespace request_forms_test
