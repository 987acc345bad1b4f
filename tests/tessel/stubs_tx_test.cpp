// Text-edit stubs against the recording peer: when the paragraph changes
// wait, the line buffer kept per text edit, creation with and without a
// reply, and the TX_EVENT packet.
#include <gtest/gtest.h>

#include "platform/xvt/api/tx.h"
#include "stub_fixture.h"

namespace stubs_tx_test {

namespace {

using namespace stub_fixture;
using namespace tsl;

// Each test scripts the display's answers with reply, calls a text-edit stub and then reads what
// the fixture recorded: packets in sent_, awaited requests in waits_ and wait masks in masks_.
// Tests that need an existing text edit use a_ and b_, two records under win_, so that state kept
// per record can be told from shared state. Answers are queued before the call that waits for
// them, and the recordings are cleared between steps so that counts start at zero.
class TxStubTest : public StubTest {
public:
    // The base set-up comes first because both records need win_ as their parent and link_.objects
    // as their table.
    void SetUp() override {
        StubTest::SetUp();
        a_ = tsl_win_rec_new(WC_TEXTEDIT, 0, nullptr, nullptr, win_, link_.objects);
        b_ = tsl_win_rec_new(WC_TEXTEDIT, 0, nullptr, nullptr, win_, link_.objects);
    }
    // The handle is the record's own address, so a record made here can be passed straight to the
    // stubs.
    TXEDIT tx(TSL_WIN_REC* r) const { return reinterpret_cast<TXEDIT>(r); }
    TSL_WIN_REC* a_ = nullptr;
    TSL_WIN_REC* b_ = nullptr;
};

TEST_F(TxStubTest, ParagraphChangesWaitByVersionAndSetting) {
    // Setting 1 spares the wait on 2.1, 2.0 and 0.2 but not on 1.1; setting 0 makes even 2.1 wait.
    struct Case {
        uint8_t major, minor;
        int16_t setting;  // 28020
        bool waits;
    } cases[] = {{2, 1, 1, false}, {2, 0, 1, false}, {0, 2, 1, false}, {1, 1, 1, true}, {2, 1, 0, true}};
    for (const Case& c : cases) {
        sent_.clear();
        waits_.clear();
        link_.display_version[0] = c.major;
        link_.display_version[1] = c.minor;
        link_.settings.no_reply_tx_par = c.setting;
        if (c.waits) reply<rq::xvt_tx_append>(uint16_t(0));
        BOOLEAN ok = xvt_tx_append(tx(a_), 3, "ab");
        SCOPED_TRACE(testing::Message() << int(c.major) << "." << int(c.minor) << " setting " << c.setting);
        ASSERT_EQ(sent_.size(), 1u);
        ByteVec want = id_bytes(a_);
        // After the id come paragraph 3 in two bytes, length 3 in four ("ab" and its NUL), the
        // text, and the setting in two. On 1.1 the setting still goes out as 1 although the call
        // waits.
        want.insert(want.end(), {0, 3, 0, 0, 0, 3, 'a', 'b', 0, 0, uint8_t(c.setting)});
        EXPECT_EQ(sent_[0].payload, want);
        EXPECT_EQ(waits_.size(), c.waits ? 1u : 0u);
        // Without a wait the change is taken as done; a waited 0 is a failure.
        EXPECT_EQ(ok, c.waits ? FALSE : TRUE);
    }
}

TEST_F(TxStubTest, EachTextEditKeepsItsOwnLine) {
    reply<rq::xvt_tx_get_line>(std::string("first"), int16_t(5));
    reply<rq::xvt_tx_get_line>(std::string("second line"), int16_t(11));
    int la = 0, lb = 0;
    char* ta = xvt_tx_get_line(tx(a_), 0, TX_LINE_READ, 0, &la);
    char* tb = xvt_tx_get_line(tx(b_), 0, TX_LINE_READ, 0, &lb);
    ASSERT_NE(ta, nullptr);
    ASSERT_NE(tb, nullptr);
    EXPECT_STREQ(ta, "first") << "reading another text edit's line leaves this one alone";
    EXPECT_STREQ(tb, "second line");
    EXPECT_EQ(la, 5);
    EXPECT_EQ(lb, 11);
    ByteVec read = id_bytes(a_);
    read.insert(read.end(), {0, 0, 0, 1, 0, 0});
    EXPECT_EQ(sent_[0].payload, read);

    sent_.clear();
    waits_.clear();
    // Only tb is read after this, since the release gives up a_'s buffer.
    EXPECT_EQ(xvt_tx_get_line(tx(a_), 0, TX_LINE_RELEASE, 0, &la), nullptr);
    ASSERT_EQ(sent_.size(), 1u) << "the release is sent too";
    EXPECT_TRUE(waits_.empty()) << "and never answered";
    EXPECT_EQ(a_->tx_line, nullptr);
    EXPECT_STREQ(tb, "second line");
    // b's line goes with its record (the sanitizer sees any leak).
}

TEST_F(TxStubTest, CreationWithTheReplyOnFreesARefusedRecord) {
    link_.settings.no_reply_tx = 0;
    // The table already holds the fixture's records, so the count is compared with its earlier
    // value, not with zero.
    size_t before = link_.objects->windows.size();
    reply<rq::xvt_tx_create>(uint32_t(0));
    RCT r{0, 0, 20, 100};
    EXPECT_EQ(xvt_tx_create(win(), &r, 0, nullptr, 2, 80), nullptr);
    EXPECT_EQ(link_.objects->windows.size(), before);
    ASSERT_EQ(masks_.size(), 1u);
    EXPECT_EQ(masks_[0], TSL_WAIT_NONE);

    // A definition's text edit is in its parent's table while the display is asked.
    WIN_DEF def[2]{};
    def[0].wtype = WC_TEXTEDIT;
    def[0].rct = r;
    def[0].v.tx.ctrl_id = 42;
    bool entered = false;
    // This runs inside the wait, the one moment that shows whether the entry was made before the
    // answer came.
    on_wait_ = [&](uint16_t) {
        for (int i = 0; i < win_->text_edit_count; ++i) entered |= win_->text_edits[i].id == 42;
    };
    reply<rq::xvt_tx_create_def>(uint32_t(1));
    TXEDIT t = xvt_tx_create_def(def, win(), 9);
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(entered);
    EXPECT_EQ(xvt_tx_get_cid(t), 42);
    EXPECT_EQ(xvt_tx_get_data(t), 9);
}

TEST_F(TxStubTest, EventsGoToTheEditorAsATxEventPacket) {
    EVENT ev{};
    ev.type = E_CHAR;
    ev.v.chr.ch = 'x';
    EXPECT_TRUE(xvt_tx_process_event(win(), &ev));
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0].type, TX_EVENT_PACKET);
    EXPECT_EQ(sent_[0].code, 1);
    ASSERT_GE(sent_[0].payload.size(), 4u);
    // The packet leads with the window's id, not a text edit's.
    EXPECT_EQ(ByteVec(sent_[0].payload.begin(), sent_[0].payload.begin() + 4), id_bytes(win_));
}

}  // namespace

}  // namespace stubs_tx_test
