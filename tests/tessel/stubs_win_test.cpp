// Window creation, destruction, listings and point translation against the
// recording peer: the exact requests, the waits they make (or do not), and
// the records they leave behind.
#include <gtest/gtest.h>

#include <cstring>

#include "tessel/menubar.h"
#include "platform/xvt/api/vobj.h"
#include "platform/xvt/api/win.h"
#include "stub_fixture.h"

namespace stubs_win_test {

namespace {

using namespace stub_fixture;
using namespace tsl;

// The tests call a window stub and compare the packets, waits, masks and events the fixture
// recorded, then look at the record table behind the handles. Creation is checked byte by byte and
// then by outcome, destruction by the display version that decides how it waits, and listing and
// point translation by how a reply is fitted to what the application knows. Answers must be
// scripted before the call that awaits them. Tests that loop over cases clear the recordings and
// free leftover records themselves, because the fixture lives for the whole test.
TEST_F(StubTest, WindowCreationSendsItsRecordAndTheDestroyBit) {
    RCT r{10, 20, 110, 220};
    WINDOW w = xvt_win_create(W_DOC, &r, "T", 0, tsl_win_of(task_), WSF_CLOSE, EM_NONE, &StubTest::handler, 7);
    ASSERT_NE(w, NULL_WIN);
    TSL_WIN_REC* rec = tsl_stub_rec(&link_, w);
    ASSERT_NE(rec, nullptr);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].code, TSL_RQ_xvt_win_create);
    // The stub has already registered this handler while sending; registering it again must give
    // the same token, which is how the test learns the value to expect.
    uint32_t token = tsl_token_register(link_.objects, TSL_ID_HANDLER, reinterpret_cast<void (*)()>(&StubTest::handler));
    ByteVec want{0, 1, 0, 10, 0, 20, 0, 110, 0, 220, 0, 0, 0, 2, 'T', 0};  // strings: i32 length with the NUL
    // The parent's id is followed by the flags and the event mask, four bytes each. The caller
    // passed EM_NONE, yet the mask goes out as 2: the destroy bit is added whatever the caller
    // asks for.
    for (ByteVec part : {id_bytes(task_), ByteVec{0, 0, 0, 2}, ByteVec{0, 0, 0, 2}}) want.insert(want.end(), part.begin(), part.end());
    // The handler travels as its token (raw: host order); the application data and the new id follow.
    ByteVec after = sent_[0].payload;
    // Token, application data and new id take four bytes each and the closing flag two; this has
    // to hold before the copies below index past the expected start.
    ASSERT_GE(after.size(), want.size() + 4 + 4 + 4 + 2);
    EXPECT_EQ(ByteVec(after.begin(), after.begin() + long(want.size())), want);
    uint32_t raw = 0;
    std::memcpy(&raw, after.data() + want.size(), 4);
    EXPECT_EQ(raw, token);
    ByteVec tail(after.begin() + long(want.size()) + 4, after.end());
    ByteVec tail_want{0, 0, 0, 7};
    for (uint8_t b : id_bytes(rec)) tail_want.push_back(b);
    // A window of the task window carries the menu bar (here the default
    // one: no menu resource is registered), then the no-reply flag (on).
    TSL_PACKET* bar = tsl_packet_new(EXECUTE_PACKET, 0);
    // The expected menu bar is built with the library's own writer into a scratch packet, so this
    // test checks where the bar stands in the request, not how it is encoded.
    tsl_put_menubar(bar, 0);
    tail_want.insert(tail_want.end(), bar->payload, bar->payload + bar->length);
    tsl_packet_free(bar);
    tail_want.insert(tail_want.end(), {0, 1});
    EXPECT_EQ(tail, tail_want);
    EXPECT_TRUE(waits_.empty());
    EXPECT_TRUE(events_.empty()) << "E_CREATE only when the caller's mask asks for it";
}

TEST_F(StubTest, WindowCreationWaitsAndFailsByTypeAndSetting) {
    struct Case {
        int16_t type;
        int16_t no_reply;  // 28004
        long flags;
        bool answer;       // a reply is scripted; its value is the record or 0
        bool zero;
        int32_t mask;      // the wait's mask, or 99 for no wait
        bool made;
        bool create_event;
    } cases[] = {
        {W_DOC, 1, 0, false, false, 99, true, true},
        {W_DOC, 0, 0, true, false, TSL_WAIT_CREATE, true, true},
        {W_DOC, 0, 0, true, true, TSL_WAIT_CREATE, false, false},
        {W_DOC, 0, 0, false, false, TSL_WAIT_CREATE, false, false},  // connection gone during the wait
        {W_MODAL, 1, 0, true, false, TSL_WAIT_ALL, true, false},
        {W_MODAL, 1, 0x8000, true, true, TSL_WAIT_ALL, false, false},
    };
    // Recordings are emptied for every case, since the checks below count from zero and read the
    // first element.
    for (const Case& c : cases) {
        sent_.clear();
        waits_.clear();
        masks_.clear();
        events_.clear();
        link_.settings.no_reply_window = c.no_reply;
        size_t before = link_.objects->windows.size();
        uint32_t next_id = 0;
        if (c.answer) {
            // The reply names the record about to be made: ids are issued in order.
            next_id = c.zero ? 0 : win_->id + 1000;
            reply<rq::xvt_win_create>(next_id);
        }
        RCT r{0, 0, 50, 50};
        WINDOW w = xvt_win_create(c.type, &r, "W", 0, NULL_WIN, c.flags, EM_ALL, &StubTest::handler, 0);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " no_reply " << c.no_reply << " zero " << c.zero);
        EXPECT_EQ(w != NULL_WIN, c.made);
        ASSERT_EQ(sent_.size(), 1u);
        // The no-reply flag is the last two bytes, high byte first: 0 and 1 give 0 << 8 | 1 = 1.
        uint16_t flag = uint16_t(sent_[0].payload.end()[-2] << 8 | sent_[0].payload.end()[-1]);
        // A modal window sends 0 even with the setting at 1, because its creation is waited for in
        // any case.
        EXPECT_EQ(flag, c.type == W_MODAL ? 0 : c.no_reply);
        if (c.mask == 99) {
            EXPECT_TRUE(waits_.empty());
        } else {
            ASSERT_EQ(masks_.size(), 1u);
            EXPECT_EQ(masks_[0], c.mask);
            EXPECT_EQ(waits_[0].code, TSL_RQ_xvt_win_create);
        }
        // The emptiness test guards the index. A modal window yields no leading E_CREATE here,
        // though EM_ALL asks for every event.
        EXPECT_EQ(!events_.empty() && events_[0] == E_CREATE, c.create_event);
        EXPECT_EQ(link_.objects->windows.size(), before + (c.made ? 1 : 0)) << "a failed creation leaves no record";
        // A window that was made is removed again, so records do not pile up from case to case.
        if (w) tsl_win_rec_free(tsl_stub_rec(&link_, w));
    }
}

TEST_F(StubTest, DestroySynchronisesThenWaitsByDisplayVersion) {
    // A display of version 2: the RETURN of 361, awaited with every event allowed.
    reply<rq::image_return>();
    // Replies are queued in the order they are awaited: first the synchronising RETURN, then the
    // one for the destroy itself.
    reply<rq::xvt_vobj_destroy>();
    TSL_WIN_REC* ctl = tsl_win_rec_new(WC_PUSHBUTTON, 0, nullptr, nullptr, win_, link_.objects);
    ASSERT_TRUE(tsl_win_rec_add_control(win_, 3, ctl));
    xvt_vobj_destroy(tsl_win_of(ctl));
    // The order matters as much as the content: the synchronising request must go out ahead of the
    // destroy.
    EXPECT_EQ(codes(), (std::vector<uint16_t>{TSL_RQ_image_return, TSL_RQ_xvt_vobj_destroy}));
    EXPECT_EQ(wait_codes(), (std::vector<uint16_t>{TSL_RQ_image_return, TSL_RQ_xvt_vobj_destroy}));
    EXPECT_EQ(masks_, (std::vector<int32_t>{TSL_WAIT_ALL, TSL_WAIT_ALL}));
    EXPECT_EQ(tsl_win_rec_find_control(win_, 3), nullptr) << "the parent forgets the control";
}

TEST_F(StubTest, DestroyOnAnOldDisplayRunsEventsUntilTheWindowIsGone) {
    link_.display_version[0] = 1;
    link_.display_version[1] = 1;
    struct Case {
        int16_t type;
        std::vector<uint16_t> waits;
    } cases[] = {
        {W_DOC, {TSL_RQ_image_return, TSL_RQ_xvt_app_process_pending_events, TSL_RQ_xvt_app_process_pending_events}},
        {WC_PUSHBUTTON, {TSL_RQ_image_return}},  // no E_DESTROY comes for a control: nothing to wait for
    };
    for (const Case& c : cases) {
        sent_.clear();
        waits_.clear();
        // The document window has no parent, while the button needs win_ as its parent.
        TSL_WIN_REC* w = tsl_win_rec_new(c.type, 0, nullptr, nullptr, c.type == W_DOC ? nullptr : win_, link_.objects);
        reply<rq::image_return>();
        // The display's E_DESTROY is handled during the second pass.
        int passes = 0;
        // Only passes over pending events are counted, so the earlier synchronising wait does not
        // advance the counter. Freeing the record on pass 2 is what ends the stub's loop, hence
        // exactly two such waits for W_DOC.
        on_wait_ = [&](uint16_t code) {
            if (code == TSL_RQ_xvt_app_process_pending_events && ++passes == 2) tsl_win_rec_free(w);
        };
        reply<rq::xvt_app_process_pending_events>();
        reply<rq::xvt_app_process_pending_events>();
        xvt_vobj_destroy(tsl_win_of(w));
        EXPECT_EQ(wait_codes(), c.waits) << c.type;
        // The callback holds references to this round's w and passes, so it must be dropped before
        // they go out of scope.
        on_wait_ = nullptr;
        // The button uses neither of the two pending-events replies; left queued, they would
        // outlive their case.
        for (TSL_PACKET* p : replies_) tsl_packet_free(p);
        replies_.clear();
        // The document's record was freed in the callback above and must not be freed twice; the
        // button's is still there.
        if (c.type != W_DOC) tsl_win_rec_free(w);
    }
}

TEST_F(StubTest, ListedChildrenAreWindowsOrControlsOfTheParent) {
    wire::WindowListing listing;
    listing.list = std::vector<wire::SListItem>{{"child", 0}, {"button", 0}, {"stranger", 0}};
    TSL_WIN_REC* child = tsl_win_rec_new(W_DOC, 0, nullptr, nullptr, win_, link_.objects);
    // Entries pair with the titles by position. A window is given by its id with -1 beside it, a
    // control by id 0 and its control number, here 5. The id 0x7777 belongs to no record, so
    // "stranger" is dropped and two of three items remain.
    listing.entries = {{child->id, -1}, {0, 5}, {0x7777, -1}};
    reply<rq::xvt_win_list_wins>(listing);
    SLIST list = xvt_win_list_wins(win(), FALSE);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(xvt_slist_count(list), 2) << "a window the application never made is left out";
    SLIST_ELT e = xvt_slist_get_first(list);
    long data = 0;
    EXPECT_STREQ(xvt_slist_get(list, e, &data), "child");
    EXPECT_EQ(data, reinterpret_cast<long>(tsl_win_of(child)));
    e = xvt_slist_get_next(list, e);
    EXPECT_STREQ(xvt_slist_get(list, e, &data), "button");
    // The test made no record for control 5. Listing it sends xvt_win_get_ctl, and the handle in
    // the list must be that of the record win_ now holds under 5.
    EXPECT_EQ(data, reinterpret_cast<long>(tsl_win_of(tsl_win_rec_find_control(win_, 5))));
    // The caller owns the returned list and destroys it.
    xvt_slist_destroy(list);
    EXPECT_EQ(codes(), (std::vector<uint16_t>{TSL_RQ_xvt_win_list_wins, TSL_RQ_xvt_win_get_ctl}));
    EXPECT_EQ(sent_[0].payload, id_bytes(win_)) << "the second argument is not sent";
}

TEST_F(StubTest, TranslatedPointsNeverExceedTheCallersArray) {
    reply<rq::xvt_vobj_translate_points>(std::vector<PNT>{{1, 2}, {3, 4}, {5, 6}});
    // The array has room for a third point, but the call is told 2; the 99s there show whether
    // anything is written beyond the count.
    PNT pts[3] = {{10, 20}, {30, 40}, {99, 99}};
    xvt_vobj_translate_points(win(), tsl_win_of(task_), pts, 2);
    ByteVec want = id_bytes(win_);
    for (uint8_t b : id_bytes(task_)) want.push_back(b);
    // The count 2 comes first, then each point as v and h in two bytes each: 10, 20, 30, 40.
    want.insert(want.end(), {0, 2, 0, 10, 0, 20, 0, 30, 0, 40});
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].payload, want);
    EXPECT_EQ(pts[0].v, 1);
    EXPECT_EQ(pts[1].h, 4);
    EXPECT_EQ(pts[2].v, 99) << "the third reply point is not written";
}

TEST_F(StubTest, WithoutAConnectionStubsFailAndSendNothing) {
    // The records stay in place and only the link is taken away, so win() still gives a valid
    // handle to pass in.
    tsl_stub_set_link(nullptr);
    RCT r{0, 0, 10, 10};
    EXPECT_EQ(xvt_win_create(W_DOC, &r, "x", 0, NULL_WIN, 0, EM_ALL, &StubTest::handler, 0), NULL_WIN);
    xvt_vobj_destroy(win());
    EXPECT_EQ(xvt_win_list_wins(win(), FALSE), nullptr);
    EXPECT_EQ(xvt_vobj_get_parent(win()), NULL_WIN);
    // The destroy returns nothing to check, so the empty recording is its only evidence. No
    // E_CREATE may appear either, although the creation asked for EM_ALL.
    EXPECT_TRUE(sent_.empty());
    EXPECT_TRUE(events_.empty());
}

}  // namespace

}  // namespace stubs_win_test
