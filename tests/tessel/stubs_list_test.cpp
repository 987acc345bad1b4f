// List boxes, navigators, palettes, pictures and printing against the
// recording peer: the version rules of the list requests, navigator
// mirrors, and values bounded by what the caller gave.
#include <gtest/gtest.h>

#include "platform/xvt/api/list.h"
#include "platform/xvt/api/nav.h"
#include "platform/xvt/api/palet.h"
#include "platform/xvt/api/print.h"
#include "stub_fixture.h"
#include "tessel/stubs_image.h"

namespace stubs_list_test {

namespace {

using namespace stub_fixture;
using namespace tsl;

// Each row sets the display's version and list setting, makes one call and checks the outcome
// twice: by the wait the stub recorded and by the reply rule worked out from the packet it sent.
// In the rows, xvt_list_add waits on 2.0 only with the setting at 0, and not on 1.1 even then;
// xvt_list_set_sel waits on 1.0 and 2.0 with the setting at 1, but no longer from 2.1 on.
TEST_F(StubTest, ListRequestsWaitByDisplayVersion) {
    struct Case {
        uint16_t code;
        uint8_t major, minor;
        int16_t list_setting;  // 28021
        // Also decides whether a reply is queued for the call, so a row that does not wait must
        // succeed without one.
        bool waits;
    } cases[] = {
        {TSL_RQ_xvt_list_add, 1, 1, 0, false},  // old displays never answer
        {TSL_RQ_xvt_list_add, 2, 0, 1, false},
        {TSL_RQ_xvt_list_add, 2, 0, 0, true},
        {TSL_RQ_xvt_list_set_sel, 2, 0, 1, true},
        {TSL_RQ_xvt_list_set_sel, 1, 0, 1, true},
        {TSL_RQ_xvt_list_set_sel, 2, 1, 1, false},
        {TSL_RQ_xvt_list_set_sel, 3, 0, 1, false},
    };
    for (const Case& c : cases) {
        // The fixture's records add up over calls; without clearing, the counts below would
        // include earlier rows.
        sent_.clear();
        waits_.clear();
        link_.display_version[0] = c.major;
        link_.display_version[1] = c.minor;
        link_.settings.no_reply_list = c.list_setting;
        BOOLEAN ok;
        if (c.code == TSL_RQ_xvt_list_add) {
            if (c.waits) reply<rq::xvt_list_add>(uint16_t(1));
            ok = xvt_list_add(win(), -1, "x");
        } else {
            if (c.waits) reply<rq::xvt_list_set_sel>(uint16_t(1));
            ok = xvt_list_set_sel(win(), 0, TRUE);
        }
        SCOPED_TRACE(testing::Message() << c.code << " " << int(c.major) << "." << int(c.minor));
        EXPECT_TRUE(ok);
        ASSERT_EQ(sent_.size(), 1u);
        EXPECT_EQ(sent_[0].code, c.code);
        EXPECT_EQ(waits_.size(), c.waits ? 1u : 0u);
        // The reply rule of the declaration says the same as the stub.
        TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, c.code);
        // The rule is given the arguments decoded from the bytes the stub really sent, so stub and
        // declaration are compared on the same request.
        tsl_packet_append(p, sent_[0].payload.data(), uint16_t(sent_[0].payload.size()));
        tsl::TslDisplayVersion v{c.major, c.minor};
        bool expected = c.code == TSL_RQ_xvt_list_add
                            ? reply_expected<rq::xvt_list_add>(rq::xvt_list_add::args::get(p), v)
                            : reply_expected<rq::xvt_list_set_sel>(rq::xvt_list_set_sel::args::get(p), v);
        EXPECT_EQ(expected, c.waits);
        tsl_packet_free(p);
    }
}

TEST_F(StubTest, ListAddTakesAStringOrAList) {
    // On a display of major version 1 xvt_list_add does not wait, so neither call below has a
    // reply queued.
    link_.display_version[0] = 1;
    xvt_list_add(win(), 2, "ab");
    SLIST list = xvt_slist_create();
    xvt_slist_add_at_pos(list, -1, "c", 0);
    xvt_list_add(win(), -1, list);
    xvt_slist_destroy(list);
    ASSERT_EQ(sent_.size(), 2u);
    ByteVec one = id_bytes(win_);
    // Numbers go high byte first: position 2, a 0 where the list form has 1, then length 3, which
    // counts the NUL after "ab".
    one.insert(one.end(), {0, 2, 0, 0, 0, 0, 0, 3, 'a', 'b', 0, 0, 1});
    EXPECT_EQ(sent_[0].payload, one);
    ByteVec two = id_bytes(win_);
    // Position -1 travels as FF FF. After the 1 that marks a list come the item count 1, length 2
    // for "c" and its NUL, and the item's data as four zero bytes.
    two.insert(two.end(), {0xFF, 0xFF, 0, 1, 0, 1, 0, 0, 0, 2, 'c', 0, 0, 0, 0, 0, 0, 1});
    EXPECT_EQ(sent_[1].payload, two);
}

TEST_F(StubTest, ListTextsAreCutToTheCallersBuffer) {
    reply<rq::xvt_list_get_elt>(uint16_t(1), std::string("a long entry"));
    // One byte more than the size passed below, so a write past the caller's limit shows in
    // buf[4]. With size 4, three characters and the NUL fit: "a l".
    char buf[5] = {'x', 'x', 'x', 'x', 'x'};
    EXPECT_TRUE(xvt_list_get_elt(win(), 0, buf, 4));
    EXPECT_STREQ(buf, "a l");
    EXPECT_EQ(buf[4], 'x');
    ByteVec want = id_bytes(win_);
    want.insert(want.end(), {0, 0, 0, 4});
    EXPECT_EQ(sent_[0].payload, want) << "the buffer's size goes to the display";
}

TEST_F(StubTest, NavigatorMirrorAndMembersById) {
    TSL_WIN_REC* a = tsl_win_rec_new(W_DOC, 0, nullptr, nullptr, win_, link_.objects);
    TSL_WIN_REC* b = tsl_win_rec_new(W_DOC, 0, nullptr, nullptr, win_, link_.objects);
    SLIST members = xvt_slist_create();
    // An item's data carries the member's WINDOW handle; the request must name that window by its
    // id instead, as checked below.
    xvt_slist_add_at_pos(members, -1, "a", reinterpret_cast<long>(tsl_win_of(a)));
    XVT_NAV nav = xvt_nav_create(win(), members);
    // The navigator has to work without the caller's list, which goes away here while the
    // navigator is used to the end of the test.
    xvt_slist_destroy(members);
    ASSERT_NE(nav, nullptr);
    EXPECT_EQ(xvt_nav_create(win(), nullptr), nullptr) << "one navigator per window";
    ASSERT_EQ(sent_.size(), 1u);
    // window, then the members with their windows named by id
    ByteVec want = id_bytes(win_);
    want.insert(want.end(), {0, 1, 0, 0, 0, 2, 'a', 0});
    for (uint8_t x : id_bytes(a)) want.push_back(x);
    // Only the start of the payload is compared; more may follow the members.
    ASSERT_GE(sent_[0].payload.size(), want.size());
    EXPECT_EQ(ByteVec(sent_[0].payload.begin(), sent_[0].payload.begin() + long(want.size())), want);

    wire::WindowListing listing;
    // The display's items arrive with data 0, and the windows come beside them as ids in the same
    // order. The stub joins the two, so the caller finds handles in the items' data.
    listing.list = std::vector<wire::SListItem>{{"a", 0}, {"b", 0}};
    listing.entries = {{a->id, -1}, {b->id, -1}};
    reply<rq::xvt_nav_list_wins>(listing);
    SLIST first = xvt_nav_list_wins(nav);
    // Only one listing was queued, so this call has to be answered from what the first one left.
    // Each call returns a list of its own, which the caller destroys.
    SLIST second = xvt_nav_list_wins(nav);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(waits_.size(), 1u) << "the mirror answers the second time";
    EXPECT_EQ(xvt_slist_count(second), 2);
    long d0 = 0, d1 = 0;
    xvt_slist_get_elt(second, 0, &d0);
    xvt_slist_get_elt(second, 1, &d1);
    EXPECT_EQ(d0, reinterpret_cast<long>(tsl_win_of(a)));
    EXPECT_EQ(d1, reinterpret_cast<long>(tsl_win_of(b)));
    xvt_slist_destroy(first);
    xvt_slist_destroy(second);

    sent_.clear();
    // The task window was not among the listed members, so the call fails before anything is sent.
    EXPECT_FALSE(xvt_nav_add_win(nav, win(), tsl_win_of(task_), NAV_AFTER)) << "the reference is no member";
    EXPECT_TRUE(sent_.empty());
    // The new entry's text is its window's title, as the display lists it.
    reply<rq::xvt_vobj_get_title>(std::string("Batting order"));
    EXPECT_TRUE(xvt_nav_add_win(nav, win(), tsl_win_of(a), NAV_AFTER));
    // No new listing is queued: the mirror itself must have put the window after a, giving the
    // order a, win(), b. That is why index 1 is looked up below.
    SLIST now = xvt_nav_list_wins(nav);
    long mid = 0;
    EXPECT_STREQ(xvt_slist_get(now, xvt_slist_get_elt(now, 1, &mid), nullptr), "Batting order");
    EXPECT_STREQ(xvt_slist_get(now, xvt_slist_get_elt(now, 0, nullptr), nullptr), "a");
    EXPECT_EQ(mid, reinterpret_cast<long>(win()));
    xvt_slist_destroy(now);
    xvt_nav_destroy(nav);
    EXPECT_EQ(win_->nav, nullptr);
    EXPECT_EQ(codes().back(), TSL_RQ_xvt_nav_add_win) << "destroyed outside the window's destruction: not sent";
}

TEST_F(StubTest, PaletteAndPrintValuesStayWithinWhatWasAsked) {
    XVT_LIMAGE rgb = xvt_limage_create(3, 2, 2);
    TSL_IMAGE_REC* m = tsl_image_mirror_new(&link_, rgb);
    ASSERT_NE(m, nullptr);
    // The result is 0 colours added.
    EXPECT_EQ(xvt_palet_add_colors_from_image(nullptr, reinterpret_cast<XVT_IMAGE>(m)), 0);
    EXPECT_TRUE(sent_.empty()) << "an image without a colour table sends nothing";
    tsl_image_mirror_free(&link_, reinterpret_cast<XVT_IMAGE>(m));

    reply<rq::xvt_palet_get_colors>(std::vector<uint32_t>{1, 2, 3, 4});
    COLOR colors[3] = {9, 9, 9};
    // The display offers four colours but the caller has room for two: 1 and 2 are copied, 2 is
    // returned, and the third element keeps its 9.
    EXPECT_EQ(xvt_palet_get_colors(nullptr, colors, 2), 2);
    EXPECT_EQ(colors[1], COLOR(2));
    EXPECT_EQ(colors[2], COLOR(9));

    reply<rq::xvt_print_create>(int16_t(512), uint32_t(0x1234));
    int size = -1;
    // The second reply value comes back as the record pointer, a mere token that the test does not
    // dereference. The first, 512, is not passed on: size ends as 0.
    EXPECT_EQ(xvt_print_create(&size), reinterpret_cast<PRINT_RCD*>(uintptr_t(0x1234)));
    EXPECT_EQ(size, 0);

    RCT band{1, 2, 3, 4};
    reply<rq::xvt_print_get_next_band>(&band);
    // Replies are taken in the order queued, so the first call gets the band and the second this
    // null rectangle, which the stub turns into a null pointer.
    reply<rq::xvt_print_get_next_band>(static_cast<const RCT*>(nullptr));
    RCT* got = xvt_print_get_next_band();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->right, 4);
    EXPECT_EQ(xvt_print_get_next_band(), nullptr) << "the null rectangle ends the page";
}

}  // namespace

}  // namespace stubs_list_test
