/*
 * Exercises a connection's record tables: window and font records, their ids, control pairs, the
 * font and attribute caches, and function tokens. Most tests work on a fresh TSL_OBJECTS whose
 * send and warn callbacks lead back to the fixture, so display requests and warnings can be
 * compared as plain lists. Windows are created in that table, while fonts are made on their own
 * and then added or resolved, which yields an entry belonging to the cache. A test therefore frees
 * the fonts it made but not the entries it was given. The connection lookup at the end uses no
 * table, only windows and the connection set on them.
 */
#include "tessel/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xvt/axvt.h"
#include "tessel/core/request_codes.h"

namespace records_test {

namespace {

// A copy of a request, because the packet itself is freed as soon as it has been captured.
struct Sent {
    uint16_t code;
    std::vector<uint8_t> payload;
};

// A connection's record tables with the requests and warnings captured.
struct Objects : ::testing::Test {
    // The test framework builds a new fixture object for each test, so ids, caches and tokens
    // start afresh every time.
    TSL_OBJECTS* o = tsl_objects_new();
    std::vector<Sent> sent;
    std::vector<std::string> warnings;
    // Counts only in a test that installs on_window_free.
    int freed = 0;
    void SetUp() override {
        // Comes back to the callbacks as ctx. They capture nothing, so this is how they find the
        // fixture; it must be set before anything is sent or warned about.
        o->context = this;
        o->send = [](void* ctx, TSL_PACKET* p) {
            static_cast<Objects*>(ctx)->sent.push_back(
                {p->code, p->payload ? std::vector<uint8_t>(p->payload, p->payload + p->length) : std::vector<uint8_t>{}});
            // The callback owns the packet it is given and has to free it once the contents are
            // copied.
            tsl_packet_free(p);
        };
        o->warn = [](void* ctx, const char* text) { static_cast<Objects*>(ctx)->warnings.push_back(text); };
    }
    void TearDown() override { tsl_objects_free(o); }
    // The default is a document window without a parent and without a known rectangle.
    TSL_WIN_REC* window(TSL_WIN_REC* parent = nullptr, int type = W_DOC, const RCT* r = nullptr) {
        return tsl_win_rec_new(type, 0, r, nullptr, parent, o);
    }
};

bool rect_is(const RCT& r, int t, int l, int b, int rt) {
    return r.top == t && r.left == l && r.bottom == b && r.right == rt;
}

TEST_F(Objects, NewWindowTakesItsClientRectangleFromTheCreationRectangle) {
    RCT r{10, 20, 110, 220};
    TSL_WIN_REC* w = window(nullptr, W_DOC, &r);
    ASSERT_NE(w, nullptr);
    // The client area starts at 0,0 and keeps only the size: 110 - 10 = 100 down and 220 - 20 =
    // 200 across.
    EXPECT_TRUE(rect_is(w->client, 0, 0, 100, 200));
    EXPECT_TRUE(rect_is(w->clip, 0, 0, 100, 200));
    EXPECT_TRUE(rect_is(w->update, 0, 0, 100, 200));
    // A document window does not take its outer rectangle from the creation rectangle; -1 on all
    // sides means not known. The control below does keep the rectangle as given.
    EXPECT_TRUE(rect_is(w->outer, -1, -1, -1, -1));
    EXPECT_EQ(w->checked, -1);
    EXPECT_EQ(w->control_id, -1);
    ASSERT_NE(w->font, nullptr);
    EXPECT_STREQ(w->font->family, "system");
    EXPECT_EQ(w->font->size, 12);

    TSL_WIN_REC* ctl = window(w, WC_PUSHBUTTON, &r);
    EXPECT_TRUE(rect_is(ctl->outer, 10, 20, 110, 220));
    TSL_WIN_REC* unknown = window();
    EXPECT_TRUE(rect_is(unknown->client, -1, -1, -1, -1));
    // A rectangle of -1 on all sides counts as none given. Taking sizes from it would give 0,0,0,0
    // instead, since -1 - (-1) is 0.
    RCT minus{-1, -1, -1, -1};
    EXPECT_TRUE(rect_is(window(nullptr, W_DOC, &minus)->client, -1, -1, -1, -1));
}

TEST_F(Objects, IdsResolveOnlyToLiveRecordsOfTheirKind) {
    TSL_WIN_REC* w = window();
    TSL_FONT_REC* f = tsl_font_rec_new();
    // A window has its id from creation, a font is given one when it is first asked for; asking
    // again returns the same one.
    uint32_t fid = tsl_font_rec_id(o, f);
    EXPECT_NE(w->id, 0u);
    EXPECT_NE(fid, 0u);
    EXPECT_NE(w->id, fid);
    EXPECT_EQ(tsl_win_rec_from_id(o, w->id), w);
    EXPECT_EQ(tsl_win_rec_from_id(o, fid), nullptr);  // a font id is no window
    EXPECT_EQ(tsl_font_rec_from_id(o, w->id), nullptr);
    EXPECT_EQ(tsl_font_rec_from_id(o, fid), f);
    EXPECT_EQ(tsl_font_rec_id(o, f), fid);  // issued once

    // Saved now, because the record may not be read once it is freed.
    uint32_t stale = w->id;
    tsl_win_rec_free(w);
    EXPECT_EQ(tsl_win_rec_from_id(o, stale), nullptr);
    TSL_WIN_REC* next = window();
    // A freed id is not handed straight to the next window, so a late message naming the old
    // window cannot reach the new one.
    EXPECT_NE(next->id, stale);
    tsl_font_rec_free(f);
    EXPECT_EQ(tsl_font_rec_from_id(o, fid), nullptr);

    // The id map the encodings use refuses what it did not issue.
    TslRecordIds ids(o);
    EXPECT_EQ(ids.window(stale), nullptr);
    EXPECT_EQ(ids.window(0xFFFFFFFFu), nullptr);
    EXPECT_EQ(ids.window(next->id), tsl_win_of(next));
    EXPECT_EQ(ids.window_id(tsl_win_of(next)), next->id);
}

TEST_F(Objects, FreeingAWindowTakesItsControlsTextEditsAndChildWindows) {
    TSL_WIN_REC* top = window();
    TSL_WIN_REC* ctl = window(top, WC_CHECKBOX);
    TSL_WIN_REC* tx = window(top, WC_TEXTEDIT);
    TSL_WIN_REC* child = window(top, W_DOC);
    TSL_WIN_REC* grandchild_ctl = window(child, WC_PUSHBUTTON);
    // Controls and text edits are entered in their owner's tables, while child hangs on top only
    // through the parent given at creation. Freeing top has to follow both kinds of tie, and then
    // do the same for child.
    ASSERT_TRUE(tsl_win_rec_add_control(top, 7, ctl));
    ASSERT_TRUE(tsl_win_rec_add_text_edit(top, 8, tx));
    ASSERT_TRUE(tsl_win_rec_add_control(child, 1, grandchild_ctl));
    TSL_WIN_REC* other = window();
    o->on_window_free = [](void* ctx, TSL_WIN_REC*) { ++static_cast<Objects*>(ctx)->freed; };
    // Ids and addresses are copied while the records are alive. Afterwards the addresses dangle,
    // so tsl_win_rec_is_known has to judge them without reading through them.
    uint32_t ids[] = {top->id, ctl->id, tx->id, child->id, grandchild_ctl->id};
    TSL_WIN_REC* recs[] = {top, ctl, tx, child, grandchild_ctl};

    tsl_win_rec_free(top);
    // Top, its checkbox, its text edit, the child and the child's button: the hook runs once for
    // each, though the controls can be reached both by pair and by parent.
    EXPECT_EQ(freed, 5);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(tsl_win_rec_from_id(o, ids[i]), nullptr) << i;
        EXPECT_FALSE(tsl_win_rec_is_known(o, recs[i])) << i;
    }
    EXPECT_TRUE(tsl_win_rec_is_known(o, other));
    EXPECT_EQ(o->windows.size(), 1u);
}

TEST_F(Objects, AControlFreedAloneLeavesNoPairBehind) {
    TSL_WIN_REC* top = window();
    TSL_WIN_REC* a = window(top, WC_PUSHBUTTON);
    TSL_WIN_REC* b = window(top, WC_PUSHBUTTON);
    tsl_win_rec_add_control(top, 1, a);
    tsl_win_rec_add_control(top, 2, b);
    tsl_win_rec_free(a);
    // The pair goes with the control, taking the count from 2 to 1, and b is still found under its
    // own number.
    EXPECT_EQ(top->control_count, 1);
    EXPECT_EQ(tsl_win_rec_find_control(top, 1), nullptr);
    EXPECT_EQ(tsl_win_rec_find_control(top, 2), b);
    tsl_win_rec_free(top);  // must not touch a again
    EXPECT_TRUE(o->windows.empty());
}

TEST_F(Objects, ControlTableRefusesBeyondItsSize) {
    TSL_WIN_REC* top = window();
    TSL_WIN_REC* c = window(top, WC_PUSHBUTTON);
    // The same control is entered under different numbers, so the limit is on pairs and not on
    // distinct records.
    for (int i = 0; i < TSL_MAX_CHILD_PAIRS; ++i) ASSERT_TRUE(tsl_win_rec_add_control(top, i, c));
    EXPECT_FALSE(tsl_win_rec_add_control(top, 9999, c));
    EXPECT_EQ(top->control_count, TSL_MAX_CHILD_PAIRS);
}

// Makes a font that the caller must free. The default family name is on the heap, so it is freed
// and replaced by a strdup copy that the record can release in the same way.
TSL_FONT_REC* font(const char* family, int size, int style) {
    TSL_FONT_REC* f = tsl_font_rec_new();
    free(f->family);
    f->family = strdup(family);
    f->size = size;
    f->style = style;
    return f;
}

TEST_F(Objects, EqualFontsShareOneDisplayFont) {
    TSL_FONT_REC* a = font("courier", 10, XVT_FS_BOLD);
    TSL_FONT_REC* b = font("courier", 10, XVT_FS_BOLD);
    TSL_FONT_REC* twin = tsl_font_resolve(o, a);
    ASSERT_NE(twin, nullptr);
    // Resolving hands back the cache's own record, never the one passed in.
    EXPECT_NE(twin, a);
    EXPECT_TRUE(twin->on_display);
    std::vector<uint16_t> codes;
    for (const Sent& s : sent) codes.push_back(s.code);
    EXPECT_EQ(codes, (std::vector<uint16_t>{TSL_RQ_xvt_font_create, TSL_RQ_xvt_font_set_family,
                                            TSL_RQ_xvt_font_set_size, TSL_RQ_xvt_font_set_style}));
    uint32_t id = tsl_font_rec_id(o, twin);
    // The id goes out as four bytes, highest first, followed by 0 and 1. An id of 0x0102 would
    // give 0, 0, 1, 2, 0, 1.
    std::vector<uint8_t> create{uint8_t(id >> 24), uint8_t(id >> 16), uint8_t(id >> 8), uint8_t(id), 0, 1};
    EXPECT_EQ(sent[0].payload, create);

    // Emptied so that any request caused by the second, equal font would show.
    sent.clear();
    EXPECT_EQ(tsl_font_resolve(o, b), twin);
    EXPECT_TRUE(sent.empty());

    TSL_FONT_REC* other_case = font("Courier", 10, XVT_FS_BOLD);
    TSL_FONT_REC* twin2 = tsl_font_resolve(o, other_case);
    // Family names are compared with regard to case, so "Courier" and "courier" become two
    // entries.
    EXPECT_NE(twin2, twin);
    EXPECT_EQ(o->font_cache_count, 2);
    for (TSL_FONT_REC* f : {a, b, other_case}) tsl_font_rec_free(f);
}

// The cache also takes fonts only for what they measure (a window's text
// widths) without making them on the display; a font equal to such an
// entry still resolves, to the entry made on the display then.
TEST_F(Objects, AFontEqualToAnEntryKnownOnlyForItsMetricsResolves) {
    TSL_FONT_REC* measured = font("system", 12, 0);
    measured->widths = static_cast<uint8_t*>(calloc(256, 1));
    tsl_font_cache_add(o, measured);
    ASSERT_TRUE(sent.empty());
    TSL_FONT_REC* wanted = font("system", 12, 0);
    TSL_FONT_REC* twin = tsl_font_resolve(o, wanted);
    ASSERT_NE(twin, nullptr);
    EXPECT_TRUE(twin->on_display);
    // The entry known for its metrics is itself made on the display; no second one is added beside
    // it.
    EXPECT_EQ(o->font_cache_count, 1);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0].code, TSL_RQ_xvt_font_create);
    sent.clear();
    EXPECT_EQ(tsl_font_resolve(o, measured), twin);
    EXPECT_TRUE(sent.empty());
    for (TSL_FONT_REC* f : {measured, wanted}) tsl_font_rec_free(f);
}

// A font mapped to a window and an unmapped one of the same family, size
// and style are one font on the display: the measures taken for one (and
// the asks open for them) serve the other, of another family or size none.
// They stay two fonts of the cache.
TEST_F(Objects, TheMappedAndUnmappedFontOfOneDisplayFontShareTheirMeasures) {
    TSL_FONT_REC* mapped = font("fixed", 9, 0);
    // The one field in which this font differs from plain below, where family, size and style
    // agree.
    mapped->mapped = 1;
    mapped->leading = 1, mapped->ascent = 8, mapped->descent = 2;
    mapped->widths = static_cast<uint8_t*>(calloc(256, 1));
    mapped->widths[uint8_t('9')] = 6;
    tsl_font_cache_add(o, mapped);
    TSL_FONT_REC* entry = tsl_font_cache_find(o, mapped);
    ASSERT_NE(entry, nullptr);
    // Any value but 0 marks an ask as open; 7 is arbitrary.
    entry->metrics_asked = 7;

    TSL_FONT_REC* plain = font("fixed", 9, 0);
    EXPECT_EQ(tsl_font_cache_find(o, plain), nullptr) << "another font of the cache";
    // The member pointer says which kind of ask to look for. Unlike the plain lookup above, this
    // one passes over the mapped flag, so it does find the entry.
    EXPECT_EQ(tsl_font_cache_find_asked(o, plain, &TSL_FONT_REC::metrics_asked), entry);
    tsl_font_rec_take_metrics(o, plain);
    EXPECT_EQ(std::vector<int>({plain->leading, plain->ascent, plain->descent}), std::vector<int>({1, 8, 2}));
    ASSERT_NE(plain->widths, nullptr);
    EXPECT_EQ(plain->widths[uint8_t('9')], 6);
    EXPECT_EQ(plain->twin, nullptr) << "the display font of the mapped one is not this one's";

    // Each of these differs from the entry in just one respect: size, family or style. None may
    // take its measures, so ascent stays negative, meaning unknown, and widths stays null.
    for (TSL_FONT_REC* other : {font("fixed", 10, 0), font("courier", 9, 0), font("fixed", 9, XVT_FS_BOLD)}) {
        EXPECT_EQ(tsl_font_cache_find_asked(o, other, &TSL_FONT_REC::metrics_asked), nullptr);
        tsl_font_rec_take_metrics(o, other);
        EXPECT_LT(other->ascent, 0);
        EXPECT_EQ(other->widths, nullptr);
        tsl_font_rec_free(other);
    }
    // The mark was set by hand and no ask is really open, so it is taken back before the records
    // go.
    entry->metrics_asked = 0;
    for (TSL_FONT_REC* f : {mapped, plain}) tsl_font_rec_free(f);
}

TEST_F(Objects, MetricMismatchWarnsAndFullCacheResolvesNothing) {
    TSL_FONT_REC* known = font("times", 12, 0);
    known->ascent = 12;
    tsl_font_cache_add(o, known);
    TSL_FONT_REC* claim = font("times", 12, 0);
    // Ascent is not part of what makes two fonts equal: 13 against 12 still finds the entry and
    // only brings a warning.
    claim->ascent = 13;
    EXPECT_NE(tsl_font_cache_find(o, claim), nullptr);
    EXPECT_EQ(warnings, (std::vector<std::string>{"Font cache entry mismatch for ascent"}));

    for (int i = o->font_cache_count; i < TSL_FONT_CACHE_MAX; ++i) {
        // Sizes from 100 + i are all different, so every filler takes a slot of its own. Each is
        // freed right after it is added, which is possible only because the cache keeps its own
        // copy.
        TSL_FONT_REC* f = font("filler", 100 + i, 0);
        tsl_font_cache_add(o, f);
        tsl_font_rec_free(f);
    }
    EXPECT_EQ(o->font_cache_count, TSL_FONT_CACHE_MAX);
    TSL_FONT_REC* homeless = font("nowhere", 9, 0);
    // A full cache gives up no entry for a newcomer; the font is left without a display twin.
    EXPECT_EQ(tsl_font_resolve(o, homeless), nullptr);
    for (TSL_FONT_REC* f : {known, claim, homeless}) tsl_font_rec_free(f);
}

TEST_F(Objects, AttributeCacheHoldsAHundredIds) {
    for (int i = 0; i < TSL_ATTR_CACHE_MAX; ++i) tsl_attr_cache_set(o, 1000 + i, i);
    // The table is full by now, so this new id is dropped without a sign and the lookup gives -1.
    tsl_attr_cache_set(o, 5000, 1);
    EXPECT_EQ(tsl_attr_cache_find(o, 5000), -1);
    // An id already held can still be changed in a full table: 1003 goes from 3 to 77 in place and
    // the count stays the same.
    tsl_attr_cache_set(o, 1003, 77);
    int i = tsl_attr_cache_find(o, 1003);
    ASSERT_GE(i, 0);
    EXPECT_EQ(o->attr_cache[i].value, 77);
    EXPECT_EQ(o->attr_cache_count, TSL_ATTR_CACHE_MAX);
}

// The handlers are never called; the tests need only their two distinct addresses.
void handler_a() {}
void handler_b() {}

TEST_F(Objects, FunctionTokensResolveOnlyForTheirPurpose) {
    uint32_t t = tsl_token_register(o, TSL_ID_SCROLL_CALLBACK, handler_a);
    EXPECT_NE(t, 0u);
    // A token stands for a purpose and a function together: the same pair gets the same token
    // again, while another purpose or another function gets a new one.
    EXPECT_EQ(tsl_token_register(o, TSL_ID_SCROLL_CALLBACK, handler_a), t);
    uint32_t u = tsl_token_register(o, TSL_ID_FORMATTER, handler_a);
    EXPECT_NE(u, t);
    EXPECT_EQ(tsl_token_lookup(o, TSL_ID_SCROLL_CALLBACK, t), handler_a);
    EXPECT_EQ(tsl_token_lookup(o, TSL_ID_FORMATTER, t), nullptr);
    EXPECT_EQ(tsl_token_lookup(o, TSL_ID_PRINT_THREAD, 12345), nullptr);
    EXPECT_NE(tsl_token_register(o, TSL_ID_SCROLL_CALLBACK, handler_b), t);
    TSL_WIN_REC* w = window();
    EXPECT_EQ(tsl_token_lookup(o, TSL_ID_HANDLER, w->id), nullptr);  // a window id is no function
}

TEST(ConnectionLookup, TaskWindowUsesItsTesselCxoOtherWindowsTheirData) {
    axvt_app_reset();
    // These ints serve only as two distinct addresses, so nothing in this test may read through
    // the connection pointers made from them.
    int conn_a = 0, conn_b = 0;
    auto* a = reinterpret_cast<TSL_CONNECTION*>(&conn_a);
    auto* b = reinterpret_cast<TSL_CONNECTION*>(&conn_b);
    WINDOW task = axvt_task_win();
    EXPECT_EQ(tsl_get_connection(task), nullptr);
    tsl_set_connection(task, a);
    EXPECT_EQ(tsl_get_connection(task), a);
    EXPECT_NE(axvt_win_get_cxo(task, "TESSEL"), nullptr);
    tsl_set_connection(task, nullptr);
    EXPECT_EQ(tsl_get_connection(task), nullptr);
    WINDOW other = axvt_win_create(task, nullptr, 0);
    tsl_set_connection(other, b);
    EXPECT_EQ(tsl_get_connection(other), b);
    // The connection was set on a child of the task window and must not show on its parent.
    EXPECT_EQ(tsl_get_connection(task), nullptr);
    // Reset while conn_a and conn_b still exist, so no window is left holding the address of a
    // dead local.
    axvt_app_reset();
}

}  // namespace

}  // namespace records_test
