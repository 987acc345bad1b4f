// The view-object, window, attribute, scroll-bar, screen and timer stubs
// against a recording peer: the exact requests they send, the replies they
// read, and what they answer without asking.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "platform/xvt/api/dwin.h"
#include "platform/xvt/api/event.h"
#include "platform/xvt/api/font.h"
#include "platform/xvt/api/menu.h"
#include "platform/xvt/api/sbar.h"
#include "platform/xvt/api/scr.h"
#include "platform/xvt/api/timer.h"
#include "platform/xvt/api/vobj.h"
#include "platform/xvt/api/win.h"
#include "platform/xvt/axvt.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"

#include "stub_fixture.h"

namespace stubs_test {

namespace {

using namespace stub_fixture;

TEST_F(StubTest, CursorsTheDisplayDoesNotKnowBecomeThePlusCursor) {
    struct Case {
        int16_t given, sent;
    } cases[] = {{0, 0}, {5, 5}, {11, 11}, {7, 3}, {-1, 3}, {6, 3}, {28005, 28005}};
    // 0, 5, 11 and 28005 pass unchanged, while 6, 7 and -1 become 3. The payload is the window's
    // id and then the cursor as 16 bits, high byte first: 28005 goes as 6D 65.
    for (const Case& c : cases) {
        sent_.clear();
        xvt_win_set_cursor(win(), c.given);
        ASSERT_EQ(sent_.size(), 1u);
        ByteVec want = id_bytes(win_);
        want.push_back(uint8_t(uint16_t(c.sent) >> 8));
        want.push_back(uint8_t(c.sent));
        EXPECT_EQ(sent_[0].code, TSL_RQ_xvt_win_set_cursor);
        EXPECT_EQ(sent_[0].payload, want) << c.given;
    }
    // Setting a cursor expects no answer, so the stub must not wait.
    EXPECT_TRUE(waits_.empty());
}

TEST_F(StubTest, AttributesAnsweredHereSendNothing) {
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW), reinterpret_cast<long>(tsl_win_of(task_)));
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW), reinterpret_cast<long>(tsl_win_of(screen_)));
    // These settings start switched on and are answered from the link's own state.
    for (long a = 28004; a <= 28009; ++a) EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, a), 1) << a;
    link_.display_version[0] = 2;
    link_.display_version[1] = 1;
    link_.display_version[2] = 7;
    // The three version numbers are packed into one long: 2 in the bits from 24 up, 1 in those
    // from 16 up and 7 at the bottom, which makes 33619975.
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, 28012), (2L << 24) | (1L << 16) | 7);
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, 28018), 1);
    // Setting 28007 writes the link's no_reply_tx field, and reading it gives the same field back.
    xvt_vobj_set_attr(NULL_WIN, 28007, 0);
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, 28007), 0);
    EXPECT_EQ(link_.settings.no_reply_tx, 0);
    EXPECT_TRUE(sent_.empty());
}

TEST_F(StubTest, AnUnknownAttributeIsAskedOnceThenCached) {
    reply<tsl::rq::xvt_vobj_get_attr>(uint32_t(640));
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH), 640);
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WIDTH), 640);
    ASSERT_EQ(sent_.size(), 1u);
    // Four zero bytes stand for NULL_WIN, and 01 91 is attribute 401. One recorded request for two
    // reads shows that the second was answered from the cache.
    EXPECT_EQ(sent_[0].payload, (ByteVec{0, 0, 0, 0, 0x01, 0x91}));
    ASSERT_EQ(waits_.size(), 1u);
    EXPECT_EQ(waits_[0].type, RETURN_PACKET);
    EXPECT_EQ(waits_[0].code, TSL_RQ_xvt_vobj_get_attr);
    EXPECT_EQ(masks_[0], 0);
}

TEST_F(StubTest, PlatformAttributesAreTranslatedForTheDisplay) {
    // Entry 1 selects the translation. Under 500 a read of 28251 asks the display for 13007,
    // whereas a set carries 28251 itself; under 300 a set of 28105 goes out as 10022.
    link_.display_params[1] = 500;
    reply<tsl::rq::xvt_vobj_get_attr>(uint32_t(9));
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, 28251), 9);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].payload, (ByteVec{0, 0, 0, 0, 13007 >> 8, 13007 & 0xFF}));
    sent_.clear();
    xvt_vobj_set_attr(NULL_WIN, 28251, 4);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].code, TSL_RQ_xvt_vobj_set_attr);
    EXPECT_EQ(sent_[0].payload, (ByteVec{0, 0, 0, 0, 28251 >> 8, 28251 & 0xFF, 0, 0, 0, 4}));
    // Platform 300 has no 28251: nothing asked, nothing sent.
    link_.display_params[1] = 300;
    sent_.clear();
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, 28251), 0);
    xvt_vobj_set_attr(NULL_WIN, 28251, 4);
    EXPECT_TRUE(sent_.empty());
    // ... but translates 28105.
    xvt_vobj_set_attr(NULL_WIN, 28105, 1);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].payload, (ByteVec{0, 0, 0, 0, 10022 >> 8, 10022 & 0xFF, 0, 0, 0, 1}));
}

namespace {
// Its address is what the test needs: a non-null function to store.
short test_font_mapper(long) { return 0; }
}  // namespace

TEST_F(StubTest, AFontMapperOrDialogReachesTheDisplayAsAFlagNotAnAddress) {
    const long fn = reinterpret_cast<long>(&test_font_mapper);
    for (long attr : {long(ATTR_FONT_MAPPER), long(ATTR_FONT_DIALOG)}) {
        // Both setting and removing are tried: the function's address must travel as 1, and null
        // as 0.
        for (long value : {fn, 0L}) {
            sent_.clear();
            xvt_vobj_set_attr(NULL_WIN, attr, value);
            ASSERT_EQ(sent_.size(), 1u) << attr;
            EXPECT_EQ(sent_[0].code, TSL_RQ_xvt_vobj_set_attr);
            EXPECT_EQ(sent_[0].payload,
                      (ByteVec{0, 0, 0, 0, uint8_t(attr >> 8), uint8_t(attr), 0, 0, 0, uint8_t(value ? 1 : 0)}))
                << attr << " " << value;
            // The local layer keeps the function itself.
            EXPECT_EQ(axvt_vobj_get_attr(NULL_WIN, attr), value);
        }
    }
}

TEST_F(StubTest, StoppingBatchingWritesTheQueueFirst) {
    // Requests already queued must leave before the setting changes, or later unbatched ones could
    // overtake them. The attribute itself is not sent.
    xvt_vobj_set_attr(NULL_WIN, 28019, 0);
    EXPECT_EQ(flushes_, 1);
    EXPECT_EQ(link_.settings.batching, 0);
    EXPECT_TRUE(sent_.empty());
}

TEST_F(StubTest, ScrollBarsAreAnsweredFromTheMirror) {
    EXPECT_EQ(xvt_sbar_get_pos(win(), VSCROLL), 0);
    xvt_sbar_set_pos(win(), VSCROLL, 12);
    xvt_sbar_set_range(win(), HSCROLL, 1, 90);
    EXPECT_EQ(xvt_sbar_get_pos(win(), VSCROLL), 12);
    EXPECT_EQ(xvt_sbar_get_pos(win(), HSCROLL), 0);
    // Starting at -1 shows whether the call wrote both values.
    int lo = -1, hi = -1;
    xvt_sbar_get_range(win(), HVSCROLL, &lo, &hi);  // shares the horizontal set
    EXPECT_EQ(lo, 1);
    EXPECT_EQ(hi, 90);
    // Two requests for the two sets; the reads added none. The first carries the window's id, then
    // the bar as 1 and the position 12, each in 16 bits.
    ASSERT_EQ(sent_.size(), 2u);
    ByteVec want = id_bytes(win_);
    want.insert(want.end(), {0, 1, 0, 12});
    EXPECT_EQ(sent_[0].payload, want);
    EXPECT_TRUE(waits_.empty());
}

TEST_F(StubTest, LocalTimerIdsStayStableWhenAnotherIsDestroyed) {
    timer_ids_.clear();
    long a = xvt_timer_create(win(), 100);
    long b = xvt_timer_create(win(), 250);
    // A local id is -2 minus the slot number, so slots 0 and 1 give -2 and -3. Ids from -2 down
    // tell the stub's timers from 0, the failure value.
    EXPECT_EQ(a, -2);
    EXPECT_EQ(b, -3);
    EXPECT_TRUE(sent_.empty());
    // Freeing slot 0 must not move the timer in slot 1, because the program still holds its id.
    // The next timer may take the freed slot but not b's id.
    xvt_timer_destroy(a);
    long c = xvt_timer_create(win(), 1000);
    EXPECT_NE(c, b);  // never an id still in use

    // The task window's timer events reach the window under the stub's ids,
    // acting for the remote user (as the host user's tick found it, after).
    tsl_set_acting_side_setter(&StubTest::set_acting);
    // Turns the id back into its slot: -2 - (-3) = 1. The entry holds the id of the underlying
    // timer, which is what the task window's event carries.
    long b_local = link_.timers[-2 - b].xvt_timer_id;
    EVENT ev{};
    ev.type = E_TIMER;
    ev.v.timer.id = b_local;
    EXPECT_EQ(tsl_local_timer_event(&link_, &ev), 1);
    EXPECT_EQ(timer_ids_, (std::vector<long>{b}));
    // The side is 1 while the window handles the event and is back at 0 afterwards, so later work
    // does not run on the remote user's behalf.
    EXPECT_EQ(timer_sides_, (std::vector<int>{1}));
    EXPECT_EQ(acting_, 0);

    xvt_timer_destroy(b);
    xvt_timer_destroy(c);
    EXPECT_EQ(link_.timer_count, 0);
}

TEST_F(StubTest, DisplayTimersWhenLocalTimersAreOff) {
    xvt_vobj_set_attr(NULL_WIN, 28018, 0);
    reply<tsl::rq::xvt_timer_create>(uint32_t(77));
    // With local timers off, the id the display answers is handed to the program unchanged.
    EXPECT_EQ(xvt_timer_create(win(), 500), 77);
    ASSERT_EQ(sent_.size(), 1u);
    ByteVec want = id_bytes(win_);
    // The interval takes 32 bits: 500 is 00 00 01 F4.
    want.insert(want.end(), {0, 0, 0x01, 0xF4});
    EXPECT_EQ(sent_[0].payload, want);
    xvt_timer_destroy(77);
    ASSERT_EQ(sent_.size(), 2u);
    // Destroying names the timer alone, without the window.
    EXPECT_EQ(sent_[1].payload, (ByteVec{0, 0, 0, 77}));
    EXPECT_EQ(xvt_timer_create(NULL_WIN, 500), 0);
}

TEST_F(StubTest, AControlIsLookedUpOnce) {
    WINDOW c1 = xvt_win_get_ctl(win(), 4);
    WINDOW c2 = xvt_win_get_ctl(win(), 4);
    ASSERT_NE(c1, NULL_WIN);
    EXPECT_EQ(c1, c2);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_TRUE(waits_.empty());  // no-reply setting on
    auto* rec = reinterpret_cast<TSL_WIN_REC*>(c1);
    // The request holds the parent's id, control number 4 in 16 bits, the id chosen here for the
    // new record, and the no-reply flag. Choosing the id on this side lets the stub return without
    // waiting.
    ByteVec want = id_bytes(win_);
    want.insert(want.end(), {0, 4});
    ByteVec id = id_bytes(rec);
    want.insert(want.end(), id.begin(), id.end());
    want.insert(want.end(), {0, 1});
    EXPECT_EQ(sent_[0].payload, want);
}

TEST_F(StubTest, AControlTheDisplayRefusesLeavesNoRecord) {
    link_.settings.no_reply_ctl = 0;
    reply<tsl::rq::xvt_win_get_ctl>(uint32_t(0));
    size_t before = link_.objects->windows.size();
    // The record exists before the display is asked, so a 0 answer has to undo it both in the
    // window table and in the parent's control_count.
    EXPECT_EQ(xvt_win_get_ctl(win(), 9), NULL_WIN);
    EXPECT_EQ(link_.objects->windows.size(), before);
    EXPECT_EQ(win_->control_count, 0);
    EXPECT_EQ(waits_.size(), 1u);
}

// A stub that made a font record for the display to describe, and whose
// wait ended the connection (its tables freed), fails without touching
// those tables and without keeping the record.
TEST_F(StubTest, FontRecordsAreDroppedWhenTheConnectionEndsDuringTheWait) {
    struct Case {
        const char* what;
        std::function<XVT_FNTID(WINDOW)> call;
    };
    const Case cases[] = {
        {"font_create", [](WINDOW) { return xvt_font_create(); }},
        {"dwin_get_font", [](WINDOW w) { return xvt_dwin_get_font(w); }},
        {"event_get_font", [](WINDOW) { return xvt_event_get_font(nullptr); }},
        {"win_get_ctl_font", [](WINDOW w) { return xvt_win_get_ctl_font(w); }},
        {"menu_get_font_sel", [](WINDOW w) { return xvt_menu_get_font_sel(w); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the setting off, creating a font has to wait for an answer, which is where the
        // connection is made to end.
        link_.settings.no_reply_font = 0;
        RCT r{0, 0, 10, 10};
        // Made anew in each turn, since the wait of the turn before freed the table and the
        // windows in it.
        WINDOW w = tsl_win_of(tsl_win_rec_new(W_DOC, 0, &r, nullptr, nullptr, link_.objects));
        size_t waits = waits_.size();
        // Plays the end of the connection in the middle of a wait: the link is removed and its
        // tables are freed. Fresh tables take their place so that the next turn can create a
        // window.
        on_wait_ = [this](uint16_t) {
            tsl_stub_set_link(nullptr);
            tsl_objects_free(link_.objects);
            link_.objects = tsl_objects_new();
        };
        EXPECT_EQ(c.call(w), NULL_FNTID);
        // One more wait shows that the stub got as far as asking and did not fail earlier.
        EXPECT_EQ(waits_.size(), waits + 1);
        on_wait_ = nullptr;
        tsl_stub_set_link(&link_);
    }
    // These records went with the first table that was freed, so the pointers are cleared before
    // anything can use them again.
    win_ = task_ = screen_ = nullptr;
}

TEST_F(StubTest, StubsWithoutAConnectionFailQuietly) {
    tsl_stub_set_link(nullptr);
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, 400), 0);
    EXPECT_EQ(xvt_win_get_ctl(win(), 1), NULL_WIN);
    EXPECT_EQ(xvt_timer_create(win(), 10), 0);
    EXPECT_EQ(xvt_sbar_get_pos(win(), VSCROLL), 0);
    EXPECT_EQ(xvt_scr_get_focus_topwin(), NULL_WIN);
    RCT r;
    // The result is null and not &r, so a caller can tell that the rectangle was not filled in.
    EXPECT_EQ(xvt_vobj_get_client_rect(win(), &r), nullptr);
    xvt_win_set_cursor(win(), 1);
    EXPECT_TRUE(sent_.empty());
    // A connection that goes away during the wait gives the failure value.
    tsl_stub_set_link(&link_);
    // The link is back but no reply was prepared for this attribute, so the wait ends without one
    // and the result is 0.
    EXPECT_EQ(xvt_vobj_get_attr(NULL_WIN, 401), 0);
}

}  // namespace

namespace {

using namespace stub_fixture;

TEST_F(StubTest, DrawnTextTravelsOnlyAsFarAsItsLength) {
    // A character drawn out of a longer buffer, and one with no end at all.
    const char one[1] = {'x'};
    xvt_dwin_draw_text(win(), 1, 2, "x", 1);
    xvt_dwin_draw_text(win(), 1, 2, "xyz", 1);
    xvt_dwin_draw_text(win(), 1, 2, one, 1);
    ASSERT_EQ(sent_.size(), 3u);
    EXPECT_EQ(sent_[1].payload, sent_[0].payload);
    EXPECT_EQ(sent_[2].payload, sent_[0].payload);
    // A length beyond the text's end sends the text and its own length.
    sent_.clear();
    xvt_dwin_draw_text(win(), 1, 2, "ab", 2);
    // The length 40 is cut to the 2 characters before the ending zero, so the request equals the
    // one sent for length 2.
    xvt_dwin_draw_text(win(), 1, 2, "ab", 40);
    ASSERT_EQ(sent_.size(), 2u);
    EXPECT_EQ(sent_[1].payload, sent_[0].payload);
}

}  // namespace

}  // namespace stubs_test
