// Local bodies of the stubs: CXO lookups, the clip of a child bound to its
// parent.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/xvt/xvt_api.h"
#include "stub_fixture.h"
#include "tessel/icons.h"

namespace stubs_local_test {

using stub_fixture::StubTest;

namespace {
// Ignores its event, so the lookup test sees effects of the CXO calls alone.
long quiet_cxo(XVT_CXO, EVENT*) { return 0; }
// Reads the four edges from bytes 4 to 11, after the four id bytes. Each is high byte first, and
// the cast to int16_t restores the sign: FF FE gives -2. Indexing is unchecked, so the payload
// must hold at least 12 bytes.
RCT rect_of(const stub_fixture::ByteVec& payload) {
    // WINDOW id, then top, left, bottom, right as 16-bit numbers.
    auto at = [&](size_t i) { return int16_t(payload[i] << 8 | payload[i + 1]); };
    return RCT{at(4), at(6), at(8), at(10)};
}
bool same(const RCT& a, const RCT& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}
}  // namespace

TEST_F(StubTest, CxosAreFoundByNameOrDataAndListedInChainOrder) {
    XVT_CXO first = xvt_cxo_create(win(), "Tessel", quiet_cxo, 0, 0, 7);
    // Placed at the tail, so the chain and the list read below hold "Tessel" before "Other".
    XVT_CXO second = xvt_cxo_create(win(), "Other", quiet_cxo, 0, XVT_CXO_AT_TAIL, 9);
    EXPECT_EQ(xvt_win_get_cxo(win(), "tESSEL", nullptr), first) << "names compare without case";
    // The data is passed by address: a null pointer means no data was given, which leaves 0 usable
    // as a value to look for.
    long nine = 9, none = 5;
    EXPECT_EQ(xvt_win_get_cxo(win(), nullptr, &nine), second);
    // The name belongs to the first CXO and the 9 to the second, so getting the second shows that
    // the name is not considered.
    EXPECT_EQ(xvt_win_get_cxo(win(), "Tessel", &nine), second) << "data, when given, decides";
    EXPECT_EQ(xvt_win_get_cxo(win(), nullptr, &none), nullptr);
    EXPECT_EQ(xvt_win_get_cxo(win(), "missing", nullptr), nullptr);

    // Each element pairs a CXO's name with its data as the long. The caller owns the list and
    // destroys it.
    SLIST list = xvt_win_list_cxos(win());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(xvt_slist_count(list), 2);
    SLIST_ELT e = xvt_slist_get_first(list);
    long data = 0;
    EXPECT_STREQ(xvt_slist_get(list, e, &data), "Tessel");
    EXPECT_EQ(data, 7);
    e = xvt_slist_get_next(list, e);
    EXPECT_STREQ(xvt_slist_get(list, e, &data), "Other");
    EXPECT_EQ(data, 9);
    xvt_slist_destroy(list);

    xvt_cxo_destroy(first);
    xvt_cxo_destroy(second);
    // An empty chain gives null rather than a list of length 0, so a caller must test the result
    // before counting.
    EXPECT_EQ(xvt_win_list_cxos(win()), nullptr) << "no chain, no list";
    EXPECT_TRUE(sent_.empty());
}

TEST_F(StubTest, ClipOfABoundChildStaysInsideItsBoundRectangle) {
    RCT bound{10, 20, 60, 120};
    tsl_win_rec_set_bound(win_, &bound);
    struct Case {
        RCT asked;
        RCT sent;
    };
    // Each edge is clamped on its own. In the first case 0, 0, 100, 200 becomes 10, 20, 60, 120;
    // the second lies inside and is unchanged. In the third, top 80 and bottom 90 both become 60,
    // left 150 and right 160 both 120, which leaves an empty rectangle, not an inverted one.
    const Case cases[] = {
        {{0, 0, 100, 200}, {10, 20, 60, 120}},
        {{30, 50, 40, 70}, {30, 50, 40, 70}},
        // Entirely below and right of it: collapsed onto the lower edges.
        {{80, 150, 90, 160}, {60, 120, 60, 120}},
    };
    for (const Case& c : cases) {
        sent_.clear();
        xvt_dwin_set_clip(win(), &c.asked);
        // Comparing the whole list shows that one request went out, and stops the test before
        // sent_[0] is read from an empty list.
        ASSERT_EQ(codes(), std::vector<uint16_t>{TSL_RQ_xvt_dwin_set_clip});
        EXPECT_TRUE(same(rect_of(sent_[0].payload), c.sent));
        sent_.clear();
        xvt_dwin_set_clip(win(), &c.asked);
        EXPECT_TRUE(sent_.empty()) << "the same clip again sends nothing";
    }
    sent_.clear();
    // Null lifts the program's clip but not the bound, so the display still receives a rectangle.
    xvt_dwin_set_clip(win(), nullptr);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_TRUE(same(rect_of(sent_[0].payload), bound)) << "no clip: the bound rectangle";

    tsl_win_rec_set_bound(win_, nullptr);
    sent_.clear();
    // The previous call passed null too, yet a request is due: null now stands for a different
    // rectangle.
    xvt_dwin_set_clip(win(), nullptr);
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_TRUE(same(rect_of(sent_[0].payload), RCT{0, 0, 100, 200})) << "unbound: the client rectangle";
    sent_.clear();
    xvt_dwin_set_clip(win(), nullptr);
    EXPECT_TRUE(sent_.empty());
}

TEST_F(StubTest, BmpThroughStreamsRoundTripsAndTellsTheDisplayOfTheImage) {
    XVT_IMAGE img = xvt_image_create(XVT_IMAGE_RGB, 3, 2, 0);
    // The corner farthest from the origin shows up mistakes in row order or row length. BMP rows
    // are padded to a multiple of 4 bytes; at 24 bits, 3 pixels take 9 bytes and are padded to 12.
    xvt_image_set_pixel(img, 2, 1, XVT_MAKE_COLOR(10, 20, 30));
    std::string bytes;
    XVT_IOSTR out = xvt_iostr_create_write(
        [](void* c, const void* d, long n) -> long {
            // Appending with a length keeps zero bytes of the binary data. Returning n reports
            // that the whole block was taken.
            static_cast<std::string*>(c)->append(static_cast<const char*>(d), size_t(n));
            return n;
        },
        &bytes);
    ASSERT_TRUE(xvt_image_write_bmp_to_iostr(img, out));
    xvt_iostr_destroy(out);
    EXPECT_EQ(bytes.substr(0, 2), "BM");

    // The read position is kept here between callbacks. The stream holds a pointer to this object,
    // so both it and the string must outlive the stream.
    struct Source {
        const std::string* bytes;
        size_t at;
    } source{&bytes, 0};
    XVT_IOSTR in = xvt_iostr_create_read(
        [](void* c, void* buf, long n) -> long {
            auto* s = static_cast<Source*>(c);
            // Clipped to what is left: with 10 bytes remaining, a request for 54 copies 10. At the
            // end it copies nothing and returns 0.
            long take = std::min<long>(n, long(s->bytes->size() - s->at));
            std::memcpy(buf, s->bytes->data() + s->at, size_t(take));
            s->at += size_t(take);
            return take;
        },
        &source);
    sent_.clear();
    XVT_IMAGE back = xvt_image_read_bmp_from_iostr(in);
    xvt_iostr_destroy(in);
    ASSERT_NE(back, nullptr);
    int16_t w = 0, h = 0;
    xvt_image_get_dimensions(back, &w, &h);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    // Colours are compared by their low 24 bits; the top byte is not part of red, green and blue.
    EXPECT_EQ(xvt_image_get_pixel(back, 2, 1) & 0xFFFFFF, XVT_MAKE_COLOR(10, 20, 30) & 0xFFFFFF);
    EXPECT_EQ(codes(), std::vector<uint16_t>{TSL_RQ_xvt_image_create}) << "the display makes one, unanswered";

    // Not a BMP, or a stream that fails: no image, nothing sent.
    sent_.clear();
    XVT_IOSTR broken = xvt_iostr_create_read([](void*, void*, long) -> long { return -1; }, nullptr);
    EXPECT_EQ(xvt_image_read_bmp_from_iostr(broken), nullptr);
    xvt_iostr_destroy(broken);
    EXPECT_TRUE(sent_.empty());
    xvt_image_destroy(img);
    xvt_image_destroy(back);
}

TEST_F(StubTest, ProgramIconsAreRenderedOnceAndDrawnFromTheCache) {
    // A 2 x 2 red icon in a 4 x 4 icon cell over the display's background.
    XVT_LIMAGE red = xvt_limage_create(XVT_IMAGE_RGB, 2, 2);
    xvt_limage_fill_rect(red, 0x01FF0000, nullptr);
    ASSERT_TRUE(axvt_res_add_icon(120, red));
    // Destroyed before the first draw, so the registered icon must not depend on the caller's
    // picture.
    xvt_limage_destroy(red);
    // The cell size is set in the local layer, so the one attribute request expected below is for
    // the background colour.
    axvt_vobj_set_attr(NULL_WIN, ATTR_ICON_WIDTH, 4);
    axvt_vobj_set_attr(NULL_WIN, ATTR_ICON_HEIGHT, 4);
    reply<tsl::rq::xvt_vobj_get_attr>(uint32_t(0x0B00FF00));

    xvt_dwin_draw_icon(win(), 10, 20, 120);
    EXPECT_EQ(codes(), (std::vector<uint16_t>{TSL_RQ_xvt_vobj_get_attr, TSL_RQ_xvt_image_create,
                                              TSL_RQ_xvt_dwin_draw_image}));
    ASSERT_EQ(link_.icons.size(), 1u);
    XVT_IMAGE cached = link_.icons[0].image;
    // Pixel (1, 1) lies on the 2 x 2 picture and (3, 3) outside it, so the two show picture and
    // background joined in one cached image.
    EXPECT_EQ(xvt_image_get_pixel(cached, 1, 1) & 0xFFFFFF, 0xFF0000u) << "the icon's picture";
    EXPECT_EQ(xvt_image_get_pixel(cached, 3, 3) & 0xFFFFFF, 0x00FF00u) << "the display's background colour";

    sent_.clear();
    xvt_dwin_draw_icon(win(), 30, 40, 120);
    EXPECT_EQ(codes(), std::vector<uint16_t>{TSL_RQ_xvt_dwin_draw_image}) << "drawn from the cache";

    sent_.clear();
    xvt_dwin_draw_icon(win(), 0, 0, 121);
    EXPECT_TRUE(sent_.empty()) << "an icon without a resource draws nothing";
    xvt_dwin_draw_icon(win(), 0, 0, 28005);
    EXPECT_EQ(codes(), std::vector<uint16_t>{TSL_RQ_xvt_dwin_draw_icon}) << "the display's own icon";
    EXPECT_EQ(link_.icons.size(), 1u);
    tsl_stub_link_release(&link_);  // the cached images go with the connection
    EXPECT_TRUE(link_.icons.empty());
    axvt_res_reset();
}

TEST_F(StubTest, IconsBeyondAFullCacheAreDrawnAndReleased) {
    XVT_LIMAGE blue = xvt_limage_create(XVT_IMAGE_RGB, 2, 2);
    ASSERT_TRUE(axvt_res_add_icon(7, blue));
    xvt_limage_destroy(blue);
    reply<tsl::rq::xvt_vobj_get_attr>(uint32_t(0));
    while (link_.icons.size() < TSL_ICON_CACHE_MAX)
        link_.icons.push_back(TSL_ICON_ENTRY{int16_t(1000 + link_.icons.size()), RCT{0, 0, 1, 1}, nullptr});
    xvt_dwin_draw_icon(win(), 0, 0, 7);
    EXPECT_EQ(link_.icons.size(), TSL_ICON_CACHE_MAX);
    std::vector<uint16_t> c = codes();
    ASSERT_FALSE(c.empty());
    EXPECT_EQ(c.back(), TSL_RQ_xvt_image_destroy) << "released after its draw";
    // The filler entries hold no image, so they are simply dropped.
    link_.icons.clear();
    axvt_res_reset();
}

namespace {
std::vector<WINDOW> g_created;
long task_eh(WINDOW w, EVENT* ev) {
    // A plain function cannot capture, so the windows are collected in a global that the test
    // clears first.
    if (ev->type == E_CREATE) g_created.push_back(w);
    return 0;
}
}  // namespace

TEST_F(StubTest, AppCreateMakesTheWindowsSendsOnceAndRunsUntilTheInstanceEnds) {
    // The second, zeroed item ends the menu.
    MENU_ITEM items[2]{};
    char file[] = "File";
    items[0].tag = 1100;
    items[0].text = file;
    ASSERT_TRUE(axvt_res_add_menu(1200, items));
    XVT_CONFIG config{1200, 2100, nullptr, nullptr, nullptr};
    static int passes;
    // Reset on each run because the static keeps its value; it is static so that the lambda below
    // needs no capture and converts to a function pointer.
    passes = 0;
    link_.process_pending = [](TSL_STUB_LINK*) {
        // Removing the link on the third pass is what lets xvt_app_create return.
        if (++passes == 3) tsl_stub_set_link(nullptr);  // the display went away
    };
    g_created.clear();
    static std::string reopened;
    reopened.clear();
    link_.reopen_log = [](TSL_STUB_LINK*, const char* program) { reopened = program; };
    char arg0[] = "dir/game.exe";
    char* argv[] = {arg0, nullptr};
    xvt_app_create(1, argv, 0, task_eh, &config);
    EXPECT_EQ(reopened, "dir/game.exe") << "the log follows the started program";
    EXPECT_EQ(passes, 3) << "events were handled until the instance ended";
    ASSERT_EQ(codes(), std::vector<uint16_t>{TSL_RQ_xvt_app_create});
    EXPECT_TRUE(waits_.empty()) << "nothing is awaited";
    EXPECT_EQ(link_.config, &config);
    ASSERT_NE(link_.task_window, task_);
    EXPECT_EQ(link_.task_window->parent, link_.screen_window);
    EXPECT_EQ(link_.screen_window->window_type, W_SCREEN);
    // Both windows are made, but the handler gets E_CREATE for the task window alone.
    EXPECT_EQ(g_created, std::vector<WINDOW>{tsl_win_of(link_.task_window)});

    // The display reads the program's menu bar and both windows' ids.
    TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, TSL_RQ_xvt_app_create);
    tsl_packet_append(p, sent_[0].payload.data(), uint16_t(sent_[0].payload.size()));
    bool served = false;
    tsl::serve<tsl::rq::xvt_app_create>(p, [&](uint32_t, const tsl::wire::ConfigPtr& c, uint32_t,
                                              const tsl::wire::AppMenuBarValue& bar, uint32_t screen, uint32_t task) {
        // Set before the checks: if the callback did not run, its expectations would be skipped
        // silently and the test would pass.
        served = true;
        EXPECT_EQ(c->about_box_ID, 2100);
        EXPECT_EQ(bar.id, 1200);
        ASSERT_TRUE(bar.tree);
        EXPECT_EQ(bar.tree.get()[0].tag, 1100);
        EXPECT_EQ(screen, link_.screen_window->id);
        EXPECT_EQ(task, link_.task_window->id);
    });
    EXPECT_TRUE(served);
    tsl_packet_free(p);
    axvt_res_reset();
}

}  // namespace stubs_local_test
