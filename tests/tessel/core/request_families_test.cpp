// Declarations of the list, menu, navigator, palette, picture, pixmap,
// print, scroll-bar, screen, timer, text-edit, view-object and window
// requests: the bytes each end writes and the rules that say when the
// display answers.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tessel/core/requests.h"

namespace request_families_test {

namespace {

using ByteVec = std::vector<uint8_t>;
using namespace tsl;

// Copies the payload so that it can be compared whole. A null packet, or one without a payload,
// gives an empty vector.
ByteVec payload(const TSL_PACKET* p) { return p && p->payload ? ByteVec(p->payload, p->payload + p->length) : ByteVec{}; }


TEST(RequestFamilies, ListAddCarriesAStringOrAList) {
    // The first member picks the form: false sends the single string, true sends the list. The
    // other member stays empty.
    wire::ListItemsValue one{false, std::nullopt, std::string("ab")};
    tsl::Packet p(make_request<rq::xvt_list_add>(0x01020304u, int16_t(-1), one, uint16_t(1)));
    // In order: the window id, the index -1 as FF FF, a short 0 for the string form, the length 3
    // with its closing zero counted, the text, and the flag 1.
    EXPECT_EQ(payload(p.get()), (ByteVec{1, 2, 3, 4, 0xFF, 0xFF, 0, 0, 0, 0, 0, 3, 'a', 'b', 0, 0, 1}));

    SLIST list = xvt_slist_create();
    xvt_slist_add_at_pos(list, -1, "x", 7);
    wire::ListItemsValue many{true, wire::slist_value(list), std::nullopt};
    // The list can go before the packet is built, because many holds the items themselves and not
    // the SLIST.
    xvt_slist_destroy(list);
    tsl::Packet q(make_request<rq::xvt_list_add>(5u, int16_t(0), many, uint16_t(0)));
    // Here the form is 1 and a count of 1 follows. The item is its text, with length 2, and then
    // its number 7 as a long.
    EXPECT_EQ(payload(q.get()), (ByteVec{0, 0, 0, 5, 0, 0, 0, 1, 0, 1, 0, 0, 0, 2, 'x', 0, 0, 0, 0, 7, 0, 0}));

    bool ran = false;
    // serve decodes the request, passes the values to this handler and, when an answer is due,
    // encodes the returned tuple as the reply. That reply belongs to the caller.
    Served s = serve<rq::xvt_list_add>(q.get(), [&](uint32_t win, int16_t index, const wire::ListItemsValue& items,
                                                uint16_t) {
        // Without this mark, a request refused before the handler ran would skip the checks in
        // here unseen.
        ran = true;
        EXPECT_EQ(win, 5u);
        EXPECT_EQ(index, 0);
        EXPECT_TRUE(items.is_list);
        EXPECT_EQ(*items.list, (std::vector<wire::SListItem>{{"x", 7}}));
        return std::tuple<uint16_t>{1};
    });
    EXPECT_TRUE(ran);
    ASSERT_NE(s.reply, nullptr);  // flag 0, display 2.0: answered
    EXPECT_EQ(payload(s.reply), (ByteVec{0, 1}));
    tsl_packet_free(s.reply);
}

TEST(RequestFamilies, WhenTheDisplayAnswersDependsOnItsVersion) {
    struct Case {
        const char* what;
        bool answered;
        bool expected;
    };
    using LA = rq::xvt_list_add;
    using SS = rq::xvt_list_set_sel;
    using TA = rq::xvt_tx_append;
    using GL = rq::xvt_tx_get_line;
    wire::ListItemsValue item{false, std::nullopt, std::string("a")};
    // The last pair in each call is the display's version, major number first. With flag 0,
    // xvt_list_add is answered at 0.2 and 2.0 but not at 1.1, so the rule is not simply "from some
    // version on". xvt_tx_append with flag 1 is answered at 1.1 and no longer at 2.1. Both ends
    // must reach the same verdict, or one would wait for a reply the other does not send.
    Case cases[] = {
        {"list_add 1.1 flag 0", reply_expected<LA>({1, 0, item, 0}, {1, 1}), false},
        {"list_add 2.0 flag 0", reply_expected<LA>({1, 0, item, 0}, {2, 0}), true},
        {"list_add 0.2 flag 0", reply_expected<LA>({1, 0, item, 0}, {0, 2}), true},
        {"list_add 2.0 flag 1", reply_expected<LA>({1, 0, item, 1}, {2, 0}), false},
        {"set_sel 2.0", reply_expected<SS>({1, 0, 1}, {2, 0}), true},
        {"set_sel 1.0", reply_expected<SS>({1, 0, 1}, {1, 0}), true},
        {"set_sel 3.0", reply_expected<SS>({1, 0, 1}, {3, 0}), false},
        {"set_sel 2.1", reply_expected<SS>({1, 0, 1}, {2, 1}), false},
        {"tx_append 2.1 flag 1", reply_expected<TA>({1, 0, std::string("a"), 1}, {2, 1}), false},
        {"tx_append 1.1 flag 1", reply_expected<TA>({1, 0, std::string("a"), 1}, {1, 1}), true},
        {"tx_append 2.1 flag 0", reply_expected<TA>({1, 0, std::string("a"), 0}, {2, 1}), true},
        {"tx_get_line read", reply_expected<GL>({1, 0, 1, 0}, {}), true},
        {"tx_get_line release", reply_expected<GL>({1, 0, 2, 0}, {}), false},
    };
    // The verdicts were worked out while the table was being built, so the text is what leads back
    // to the failing row. For xvt_tx_get_line the third value decides: 1 reads and is answered, 2
    // releases and is not.
    for (const Case& c : cases) EXPECT_EQ(c.answered, c.expected) << c.what;
}

TEST(RequestFamilies, WindowCreationCarriesTheMenuBarOnlyWhenGiven) {
    RCT r{1, 2, 3, 4};
    // No count is passed along with the array, so the zeroed second entry has to mark its end.
    MENU_ITEM bar[2] = {};
    bar[0].tag = 5;
    // The item's text is a pointer to non-const char, so the literal needs the cast; nothing may
    // write through it.
    bar[0].text = const_cast<char*>("F");
    bar[0].enabled = TRUE;
    // The deleter does nothing because bar lives on the stack and must not be freed.
    wire::MenuTreePtr with(bar, [](MENU_ITEM*) {});
    // The run without a menu must give the handler a null tree, not an empty one.
    for (bool menu : {false, true}) {
        tsl::Packet p(make_request<rq::xvt_win_create>(int16_t(W_DOC), &r, "T", 9u, 0u, 3u, 0u, 0u, 11u,
                                                 menu ? with.get() : nullptr, uint16_t(1)));
        bool ran = false;
        serve<rq::xvt_win_create>(p.get(), [&](int16_t type, const std::optional<RCT>& rect, const wire::OptString& title,
                                           uint32_t parent, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t id,
                                           const wire::MenuTreePtr& tree, uint16_t no_reply) {
            ran = true;
            EXPECT_EQ(type, W_DOC);
            EXPECT_EQ(rect->right, 4);
            EXPECT_EQ(*title, "T");
            EXPECT_EQ(parent, 9u);
            EXPECT_EQ(id, 11u);
            EXPECT_EQ(tree != nullptr, menu);
            if (menu) {
                EXPECT_EQ(tree.get()[0].tag, 5);
            }
            EXPECT_EQ(no_reply, 1);
            return std::tuple<uint32_t>{id};
        });
        EXPECT_TRUE(ran) << menu;
    }
    // The wait mask is worked out from the window type in the request and is not fixed for the
    // request code.
    EXPECT_EQ(rq::xvt_win_create::mask_for(int16_t(W_MODAL)), TSL_WAIT_ALL);
    EXPECT_EQ(rq::xvt_win_create::mask_for(int16_t(W_DOC)), TSL_WAIT_CREATE);
}

TEST(RequestFamilies, TextAttributeTravelsAsAString) {
    // The attribute number goes first, since it decides what follows it. 28003 is 6D 63 in hex and
    // is followed by a string with its length; 28001, below, is 6D 61 and is followed by a plain
    // four-byte number.
    tsl::Packet p(make_request<rq::xvt_vobj_set_attr>(1u, wire::AttrValueValue{28003, 0, std::string("k")}));
    EXPECT_EQ(payload(p.get()), (ByteVec{0, 0, 0, 1, 0x6D, 0x63, 0, 0, 0, 2, 'k', 0}));
    tsl::Packet q(make_request<rq::xvt_vobj_set_attr>(1u, wire::AttrValueValue{28001, 0x0A0B0C0D, std::nullopt}));
    EXPECT_EQ(payload(q.get()), (ByteVec{0, 0, 0, 1, 0x6D, 0x61, 0x0A, 0x0B, 0x0C, 0x0D}));
}

TEST(RequestFamilies, CountedArraysAreBoundedByThePayload) {
    // A palette reply claiming 1000 colours in 8 bytes is refused.
    tsl::Packet r(tsl_packet_new(RETURN_PACKET, TSL_RQ_xvt_palet_get_colors));
    // 1000 colours of four bytes need 4000 bytes, and the two longs below supply 8. The reply is
    // refused whole, not cut down to the two colours that are there.
    tsl_packet_put_short(r.get(), 1000);
    tsl_packet_put_long(r.get(), 1);
    tsl_packet_put_long(r.get(), 2);
    EXPECT_FALSE(read_reply<rq::xvt_palet_get_colors>(r.get()).has_value());
    // And one whose count is negative.
    tsl::Packet negative(tsl_packet_new(RETURN_PACKET, TSL_RQ_xvt_palet_get_colors));
    // Sent as FF FF, which would be 65535 entries if the count were taken as unsigned.
    tsl_packet_put_short(negative.get(), -1);
    EXPECT_FALSE(read_reply<rq::xvt_palet_get_colors>(negative.get()).has_value());

    // A reply with an honest count shows that the two refusals above come from the count and not
    // from the kind of reply.
    tsl::Packet ok(make_reply<rq::xvt_palet_get_colors>(std::vector<uint32_t>{COLOR_RED, COLOR_BLUE}));
    auto v = read_reply<rq::xvt_palet_get_colors>(ok.get());
    ASSERT_TRUE(v);
    EXPECT_EQ(std::get<0>(*v), (std::vector<uint32_t>{COLOR_RED, COLOR_BLUE}));
}

TEST(RequestFamilies, EveryFamilyRequestIsInTheTable) {
    // Being found is not enough: an entry whose declared mark is not set fails too, and its name
    // is printed.
    for (int code : {201, 214, 220, 228, 229, 233, 234, 244, 245, 246, 249, 250, 251, 260, 288, 290, 291, 297, 314,
                     315, 316, 342, 344, 360, 363, 382, 383, 385, 388, 407}) {
        const TSL_REQUEST_INFO* info = tsl_request_info(code);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->declared) << info->name;
    }
    EXPECT_EQ(tsl_request_info(TSL_RQ_xvt_nav_create)->no_reply_attr, 28009);
    EXPECT_EQ(tsl_request_info(TSL_RQ_xvt_tx_create)->no_reply_attr, 28007);
    EXPECT_EQ(tsl_request_info(TSL_RQ_xvt_win_process_modal)->wait_mask, -1);
    // The argument text lists the wire types in order, here an id and three unsigned 16-bit
    // values.
    EXPECT_STREQ(tsl_request_info(TSL_RQ_xvt_sbar_set_range)->args, "id u16 u16 u16");
}

}  // namespace

}  // namespace request_families_test
