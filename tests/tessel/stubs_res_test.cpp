// Resources the program registered with the runtime, read through the
// resource stubs; window menu bars and window definitions from them.
#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/xvt/xvt_api.h"
#include "tessel/menubar.h"
#include "tests/tessel/stub_fixture.h"

namespace stubs_res_test {

namespace {

using namespace stub_fixture;
namespace rq = tsl::rq;

// Clears the registered resources around each test, since they outlive a single test: two tests
// here register a menu under id 5. It also decodes recorded requests, so tests can compare values
// instead of bytes.
class ResStubTest : public StubTest {
public:
    void SetUp() override {
        StubTest::SetUp();
        axvt_res_reset();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, with the resources cleared while the base fixture
        // is still up.
        axvt_res_reset();
        StubTest::TearDown();
    }
    // The arguments of the request sent at index i, as the display reads them.
    template <class Decl>
    tsl::ArgValues<Decl> args(size_t i) {
        // Throws when no request was recorded at i, instead of reading past the end.
        const Sent& s = sent_.at(i);
        TSL_PACKET* p = tsl_packet_new(s.type, s.code);
        for (uint8_t b : s.payload) tsl_packet_put_byte(p, b);
        // The values are used after the packet is freed, so they must not point into its payload.
        tsl::ArgValues<Decl> v = Decl::args::get(p);
        EXPECT_FALSE(tsl_packet_is_bad(p));
        tsl_packet_free(p);
        return v;
    }
    // Valid for a font id that is the address of a record on this side. The font descriptions
    // placed in definitions below are cast to the same type and must not be passed here.
    static TSL_FONT_REC* font_rec_of(XVT_FNTID f) { return reinterpret_cast<TSL_FONT_REC*>(f); }
    // Flattens one level of a menu into tag and text pairs, stopping at the item with tag 0. A
    // null menu gives an empty vector, which is how a request without a bar matches an empty
    // expectation; items below the top level are left out.
    static std::vector<std::pair<MENU_TAG, std::string>> top(const MENU_ITEM* m) {
        std::vector<std::pair<MENU_TAG, std::string>> out;
        for (; m && m->tag; ++m) out.emplace_back(m->tag, m->text ? m->text : "");
        return out;
    }
};

// The empty second entry has tag 0 and ends the list. All three menus of the bar below share these
// items.
MENU_ITEM kSub[] = {{101, const_cast<char*>("Open"), 0, TRUE, FALSE, FALSE, FALSE, nullptr}, {}};
MENU_ITEM kOwnBar[] = {{100, const_cast<char*>("Game"), 0, TRUE, FALSE, FALSE, FALSE, kSub},
                       {32050, const_cast<char*>("Window"), 0, TRUE, FALSE, FALSE, FALSE, kSub},
                       {32051, const_cast<char*>("Help"), 0, TRUE, FALSE, FALSE, FALSE, kSub},
                       {}};

TEST_F(ResStubTest, TopLevelWindowsCarryTheirMenuBar) {
    ASSERT_TRUE(axvt_res_add_menu(5, kOwnBar));
    RCT r{10, 10, 100, 200};
    struct Case {
        const char* what;
        int16_t menu_rid;
        WINDOW parent;
        long flags;
        std::vector<std::pair<MENU_TAG, std::string>> bar;  // empty: none sent
    };
    // In the first case tags 32050 and 32051 both go out as 28999 while 100 stays. The second asks
    // for menu 7, which is not registered. The third is refused a bar by its flag and the fourth
    // by its parent, an ordinary window rather than the task or screen window.
    const Case cases[] = {
        {"own bar, window menus retagged", 5, tsl_win_of(task_), 0,
         {{100, "Game"}, {28999, "Window"}, {28999, "Help"}}},
        {"no resource: the least default bar", 7, tsl_win_of(screen_), 0, {{TSL_MENU_FILE, "File"}}},
        {"no menu bar asked", 5, tsl_win_of(task_), WSF_NO_MENUBAR, {}},
        {"a child window", 5, win(), 0, {}},
    };
    for (const Case& k : cases) {
        sent_.clear();
        ASSERT_NE(xvt_win_create(W_DOC, &r, "t", k.menu_rid, k.parent, k.flags, 0, nullptr, 0), NULL_WIN) << k.what;
        ASSERT_EQ(sent_.size(), 1u) << k.what;
        auto v = args<rq::xvt_win_create>(0);
        // The menu tree is the tenth argument of the request, index 9.
        const tsl::wire::MenuTreePtr& bar = std::get<9>(v);
        EXPECT_EQ(top(bar.get()), k.bar) << k.what;
        // The bar's length picks the extra checks: 3 occurs for the program's own bar and 1 for
        // the default one. The retagged menus must arrive without their items.
        if (k.bar.size() == 3) {
            EXPECT_NE(bar.get()[0].child, nullptr) << "other menus keep their items";
            EXPECT_EQ(bar.get()[1].child, nullptr);
            EXPECT_EQ(bar.get()[2].child, nullptr);
        }
        if (k.bar.size() == 1) {
            ASSERT_NE(bar.get()[0].child, nullptr);
            EXPECT_EQ(top(bar.get()[0].child), (std::vector<std::pair<MENU_TAG, std::string>>{{32009, "Quit"}}));
        }
    }
    // The registered menu is left as it was.
    MENU_ITEM* again = xvt_res_get_menu(5);
    EXPECT_EQ(top(again), (std::vector<std::pair<MENU_TAG, std::string>>{{100, "Game"}, {32050, "Window"}, {32051, "Help"}}));
    xvt_res_free_menu_tree(again);
}

TEST_F(ResStubTest, ADefinitionOfTheProgramIsSentWithItsMenuAndOwnFonts) {
    ASSERT_TRUE(axvt_res_add_menu(5, kOwnBar));
    // A resource describes a font by its properties, since no font record exists yet. The address
    // of the description stands in the definition's font field, and reading the resource turns it
    // into a record.
    AXVT_FONT_DESC font{AXVT_FONT_DESC_KIND, 42, "times", nullptr, 14, XVT_FS_BOLD};
    // The third entry stays zeroed and ends the list.
    WIN_DEF defs[3] = {};
    defs[0].wtype = W_DOC;
    defs[0].rct = RCT{0, 0, 100, 100};
    defs[0].text = const_cast<char*>("Box score");
    defs[0].v.win.menu_rid = 5;
    defs[0].v.win.ctl_font_id = reinterpret_cast<XVT_FNTID>(&font);
    defs[1].wtype = WC_PUSHBUTTON;
    defs[1].v.ctl.ctrl_id = 3;
    defs[1].v.ctl.font_id = reinterpret_cast<XVT_FNTID>(&font);
    ASSERT_TRUE(axvt_res_add_win_def(1200, defs));

    WIN_DEF* got = xvt_res_get_win_def(1200);
    ASSERT_NE(got, nullptr);
    // The window keeps its font in v.win and the control in v.ctl, so both places must have been
    // converted.
    for (XVT_FNTID f : {got[0].v.win.ctl_font_id, got[1].v.ctl.font_id}) {
        ASSERT_TRUE(xvt_font_is_valid(f)) << "a font record of this side";
        char family[32];
        xvt_font_get_family(f, family, sizeof family);
        EXPECT_STREQ(family, "times");
        EXPECT_EQ(xvt_font_get_size(f), 14);
        EXPECT_EQ(xvt_font_get_style(f), XVT_FS_BOLD);
        EXPECT_EQ(xvt_font_get_app_data(f), 42);
    }
    xvt_res_free_win_def(got);

    // The lookup fails before anything is sent, so an unknown id costs no request.
    EXPECT_EQ(xvt_win_create_res(1201, win(), 0, nullptr, 0), NULL_WIN) << "no such resource";
    EXPECT_TRUE(sent_.empty());
    ASSERT_NE(xvt_win_create_res(1200, win(), 0, nullptr, 0), NULL_WIN);
    std::vector<uint16_t> c = codes();
    ASSERT_FALSE(c.empty());
    // Font requests may come before the definition, so the test fixes the last request and not the
    // whole list.
    EXPECT_EQ(c.end()[-1], TSL_RQ_xvt_win_create_def);
    auto v = args<rq::xvt_win_create_def>(sent_.size() - 1);
    const WIN_DEF* sent_defs = std::get<0>(v).get();
    ASSERT_NE(sent_defs, nullptr);
    EXPECT_STREQ(sent_defs[0].text, "Box score");
    // Unlike the bar of xvt_win_create, a menu inside a definition keeps the tags 32050 and 32051.
    EXPECT_EQ(top(sent_defs[0].v.win.menu_p),
              (std::vector<std::pair<MENU_TAG, std::string>>{{100, "Game"}, {32050, "Window"}, {32051, "Help"}}));
    EXPECT_EQ(sent_defs[1].wtype, WC_PUSHBUTTON);
}

// A dialog of the program's own resources goes as its definition (29): the
// caller's dialog type, an empty title made " ", E_DESTROY added to the mask;
// with the no-reply setting off its answer is awaited with every event let
// through, and a 0 answer leaves nothing behind.
TEST_F(ResStubTest, ADialogOfTheProgramGoesAsItsDefinitionAndItsAnswerIsAwaited) {
    WIN_DEF defs[2] = {};
    defs[0].wtype = WD_MODELESS;
    defs[0].rct = RCT{20, 30, 120, 230};
    defs[0].text = const_cast<char*>("");
    defs[1].wtype = W_NONE;
    ASSERT_TRUE(axvt_res_add_dlg_def(1300, defs));
    link_.settings.no_reply_window = 0;

    EXPECT_EQ(xvt_dlg_create_res(WD_MODELESS, 1301, EM_ALL, &StubTest::handler, 0), NULL_WIN) << "no such resource";
    EXPECT_TRUE(sent_.empty());

    struct Case {
        const char* what;
        int16_t type;         // asked by the caller
        int16_t no_reply;     // the window no-reply setting
        uint32_t answer;      // the display's reply (none when not awaited)
        bool made;
    };
    // The first two wait because the setting is 0. The third has it at 1 and still waits, and it
    // also shows that the caller's type replaces the resource's WD_MODELESS.
    const Case cases[] = {
        {"modeless, answered", WD_MODELESS, 0, 1, true},
        {"modeless, refused", WD_MODELESS, 0, 0, false},
        {"modal asked of a modeless resource: waits whatever the setting", WD_MODAL, 1, 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        sent_.clear();
        waits_.clear();
        masks_.clear();
        events_.clear();
        link_.settings.no_reply_window = k.no_reply;
        reply<rq::xvt_dlg_create_def>(k.answer);
        // Counted before the call, so a refused dialog can be shown to leave no window record.
        size_t before = link_.objects->windows.size();
        WINDOW d = xvt_dlg_create_res(k.type, 1300, 1L << E_CREATE, &StubTest::handler, 7);
        ASSERT_EQ(sent_.size(), 1u);
        ASSERT_EQ(sent_[0].code, TSL_RQ_xvt_dlg_create_def);
        const ByteVec& got = sent_[0].payload;
        ASSERT_GE(got.size(), 6u);
        // The id is not known beforehand, so it is cut out of the payload, where it sits before
        // the final two-byte flag. For a dialog that was made it is then compared with the id of
        // the returned record.
        ByteVec id(got.end() - 6, got.end() - 2);  // the new record's id
        // The same function registered again must yield the token already used in the request;
        // otherwise the byte comparison fails.
        uint32_t token = tsl_token_register(link_.objects, TSL_ID_HANDLER,
                                            reinterpret_cast<void (*)()>(&StubTest::handler));
        uint8_t raw[4];
        // The token is copied in this machine's byte order, while the numbers around it go high
        // byte first.
        std::memcpy(raw, &token, 4);
        // The rectangle 20, 30, 120, 230 appears as 14, 1E, 78, E6 in hexadecimal. The title's
        // length of 2 counts the space and the ending zero. The mask 3 is bit 0 for E_CREATE, as
        // asked, plus bit 1 for E_DESTROY.
        ByteVec want = {0x00, uint8_t(k.type),                          // dialog type
                        0x00, 0x14, 0x00, 0x1E, 0x00, 0x78, 0x00, 0xE6,  // rectangle
                        0x00, 0x00, 0x00, 0x02, ' ', 0x00,               // title " "
                        0x00, 0x00,                                      // units
                        0x00, 0x00,                                      // no control colours
                        0x00, 0x00, 0x00, 0x00,                          // flags
                        0x00, 0x00, 0x00, 0x00,                          // no control font
                        0x00, 0x00,                                      // end of the definitions
                        0x00, 0x00, 0x00, 0x03,                          // E_CREATE, and E_DESTROY added
                        raw[0], raw[1], raw[2], raw[3],                  // the handler's token
                        0x00, 0x00, 0x00, 0x07};                         // application data
        want.insert(want.end(), id.begin(), id.end());
        // The flag tells the display that no answer is needed. It would be 1 for a modeless dialog
        // with the setting on; in these three cases it works out as 0.
        want.insert(want.end(), {0x00, uint8_t(k.no_reply && k.type != WD_MODAL)});
        EXPECT_EQ(got, want);
        ASSERT_EQ(wait_codes(), std::vector<uint16_t>{TSL_RQ_xvt_dlg_create_def});
        EXPECT_EQ(masks_[0], TSL_WAIT_ALL);
        if (k.made) {
            ASSERT_NE(d, NULL_WIN);
            EXPECT_EQ(id_bytes(reinterpret_cast<TSL_WIN_REC*>(d)), id);
            EXPECT_EQ(xvt_vobj_get_data(d), 7);
            // A modal dialog's E_CREATE comes from the display during the wait.
            EXPECT_EQ(events_, k.type == WD_MODAL ? std::vector<int>{} : std::vector<int>{E_CREATE});
        } else {
            EXPECT_EQ(d, NULL_WIN);
            // A refused dialog's record must be removed again, and its handler must not have seen
            // an E_CREATE.
            EXPECT_EQ(link_.objects->windows.size(), before);
            EXPECT_TRUE(events_.empty());
        }
    }
}

// Fonts named by a definition are made on the display before the
// definition leaves, and the definition carries the shared display font
// that stands for each: a record of the font cache, which the definition's
// own records (destroyed with a resource's definition) do not take away.
class DefinitionFontTest : public ResStubTest {
public:
    void SetUp() override {
        ResStubTest::SetUp();
        // Font creations go out the way the connection sends them.
        link_.objects->context = this;
        // The sender is a plain function pointer, so it reaches the test through context. Font
        // requests thus join the others in sent_ in the order they leave. The sender owns the
        // packet: it copies the payload first and then frees it.
        link_.objects->send = [](void* self, TSL_PACKET* p) {
            static_cast<DefinitionFontTest*>(self)->sent_.push_back(
                {p->type, p->code, ByteVec(p->payload, p->payload + p->length)});
            tsl_packet_free(p);
        };
    }
    // The definitions a creation request carries (its first argument).
    static std::vector<uint32_t> def_font_ids(const Sent& s) {
        TSL_PACKET* p = tsl_packet_new(s.type, s.code);
        for (uint8_t b : s.payload) tsl_packet_put_byte(p, b);
        WIN_DEF* defs = tsl_get_win_def_list(p);
        std::vector<uint32_t> ids;
        for (const WIN_DEF* d = defs; d && d->wtype != W_NONE; ++d) ids.push_back(tsl_handle_bits(tsl_win_def_font(*d)));
        tsl_free_win_def_list(defs);
        tsl_packet_free(p);
        return ids;
    }
    // Joins four bytes, high byte first: 00 00 01 02 gives 258. In a font creation request this is
    // the id of the new font.
    static uint32_t first_u32(const Sent& s) {
        return uint32_t(s.payload.at(0)) << 24 | uint32_t(s.payload.at(1)) << 16 | uint32_t(s.payload.at(2)) << 8 |
               s.payload.at(3);
    }
};

TEST_F(DefinitionFontTest, AResourceDialogsFontsAreMadeOnTheDisplayFirstAndOutliveItsDefinition) {
    AXVT_FONT_DESC times{AXVT_FONT_DESC_KIND, 0, "times", nullptr, 14, XVT_FS_BOLD};
    AXVT_FONT_DESC courier{AXVT_FONT_DESC_KIND, 0, "courier", nullptr, 10, 0};
    WIN_DEF defs[4] = {};
    defs[0].wtype = WD_MODELESS;
    defs[0].text = const_cast<char*>("Lineup");
    defs[0].v.dlg.ctl_font_id = reinterpret_cast<XVT_FNTID>(&times);
    defs[1].wtype = WC_PUSHBUTTON;
    defs[1].v.ctl.ctrl_id = 1;
    // Shares its description with the dialog, so three font fields should lead to two display
    // fonts.
    defs[1].v.ctl.font_id = reinterpret_cast<XVT_FNTID>(&times);
    defs[2].wtype = WC_TEXTEDIT;
    defs[2].v.tx.ctrl_id = 2;
    defs[2].v.tx.font_id = reinterpret_cast<XVT_FNTID>(&courier);
    defs[3].wtype = W_NONE;
    ASSERT_TRUE(axvt_res_add_dlg_def(1400, defs));
    WIN_DEF doc[2] = {};
    doc[0].wtype = W_DOC;
    doc[0].rct = RCT{0, 0, 100, 100};
    doc[0].v.win.ctl_font_id = reinterpret_cast<XVT_FNTID>(&times);
    doc[1].wtype = W_NONE;
    ASSERT_TRUE(axvt_res_add_win_def(1401, doc));
    // Even with fonts made on the display as they are created, a
    // definition's fonts are not: no creation waits, nothing is destroyed.
    link_.settings.no_reply_font = 0;

    ASSERT_NE(xvt_dlg_create_res(WD_MODELESS, 1400, EM_ALL, nullptr, 0), NULL_WIN);
    // Making one font takes four requests. With two fonts, "times" fills indexes 0 to 3, "courier"
    // 4 to 7, and the dialog's definition comes at 8; the checks below rely on these positions.
    const std::vector<uint16_t> made = {TSL_RQ_xvt_font_create, TSL_RQ_xvt_font_set_family, TSL_RQ_xvt_font_set_size,
                                        TSL_RQ_xvt_font_set_style};
    std::vector<uint16_t> want = made;
    want.insert(want.end(), made.begin(), made.end());
    want.push_back(TSL_RQ_xvt_dlg_create_def);
    ASSERT_EQ(codes(), want);
    EXPECT_TRUE(waits_.empty());
    uint32_t times_id = first_u32(sent_[0]), courier_id = first_u32(sent_[4]);
    EXPECT_NE(times_id, courier_id);
    EXPECT_EQ(def_font_ids(sent_[8]), (std::vector<uint32_t>{times_id, times_id, courier_id}));
    auto family = [&](size_t i) {
        auto v = args<rq::xvt_font_set_family>(i);
        // The family can be absent from the request, in which case it reads as an empty string.
        return std::get<1>(v) ? *std::get<1>(v) : std::string();
    };
    EXPECT_EQ(family(1), "times");
    EXPECT_EQ(std::get<1>(args<rq::xvt_font_set_size>(2)), 14u);
    EXPECT_EQ(std::get<1>(args<rq::xvt_font_set_style>(3)), uint32_t(XVT_FS_BOLD));
    EXPECT_EQ(family(5), "courier");

    // The same font in another definition is the display font made before.
    sent_.clear();
    // The dialog's definition and its own font records are gone by now, so finding "times" again
    // depends on the shared font having outlived them.
    ASSERT_NE(xvt_win_create_res(1401, win(), 0, nullptr, 0), NULL_WIN);
    std::vector<uint16_t> c = codes();
    EXPECT_EQ(std::count(c.begin(), c.end(), TSL_RQ_xvt_font_create), 0);
    EXPECT_EQ(std::count(c.begin(), c.end(), TSL_RQ_xvt_font_destroy), 0);
    ASSERT_EQ(c.back(), TSL_RQ_xvt_win_create_def);
    EXPECT_EQ(def_font_ids(sent_.back()), std::vector<uint32_t>{times_id});
    EXPECT_EQ(tsl_font_rec_from_id(link_.objects, times_id)->on_display, 1) << "the shared font is still there";
}

// Every request that carries definitions resolves their fonts the same
// way; a font the display holds under its own id goes as itself.
TEST_F(DefinitionFontTest, EveryDefinitionRequestNamesOnlyFontsTheDisplayHolds) {
    // create is a std::function because some of the lambdas capture the test to reach win().
    struct Case {
        const char* what;
        int16_t type;
        uint16_t code;
        std::function<void(WIN_DEF*)> create;
    };
    const Case cases[] = {
        {"window", W_DOC, TSL_RQ_xvt_win_create_def, [&](WIN_DEF* d) { xvt_win_create_def(d, win(), 0, nullptr, 0); }},
        {"dialog", WD_MODELESS, TSL_RQ_xvt_dlg_create_def, [](WIN_DEF* d) { xvt_dlg_create_def(d, 0, nullptr, 0); }},
        {"control", WC_CHECKBOX, TSL_RQ_xvt_ctl_create_def,
         [&](WIN_DEF* d) { xvt_ctl_create_def(d, win(), 0); }},
        {"text edit", WC_TEXTEDIT, TSL_RQ_xvt_tx_create_def, [&](WIN_DEF* d) { xvt_tx_create_def(d, win(), 0); }},
    };
    int size = 20;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        sent_.clear();
        XVT_FNTID f = xvt_font_create();  // a record of this side only
        xvt_font_set_family(f, "arial");
        // The size grows to 21, 22, 23 and 24, so each turn uses a font not seen before. With a
        // repeated size the shared font of an earlier turn would be reused and no creation would
        // be sent first.
        xvt_font_set_size(f, ++size);
        WIN_DEF d[2] = {};
        d[0].wtype = k.type;
        d[0].rct = RCT{1, 1, 20, 80};
        // The font field lies in a different member of v for each kind of definition, so the type
        // decides where it is stored.
        if (k.type == WC_TEXTEDIT)
            d[0].v.tx.font_id = f;
        else if (k.type == WC_CHECKBOX)
            d[0].v.ctl.font_id = f;
        else if (k.type == WD_MODELESS)
            d[0].v.dlg.ctl_font_id = f;
        else
            d[0].v.win.ctl_font_id = f;
        d[1].wtype = W_NONE;
        k.create(d);
        std::vector<uint16_t> c = codes();
        // Four font requests and the definition itself: the definition is at index 4 and the
        // shared font's id opens request 0.
        ASSERT_GE(c.size(), 5u);  // (a control is then looked up)
        EXPECT_EQ(c[0], TSL_RQ_xvt_font_create);
        EXPECT_EQ(c[4], k.code);
        uint32_t shared = first_u32(sent_[0]);
        EXPECT_NE(shared, tsl_font_rec_id(link_.objects, font_rec_of(f))) << "the shared font, not the record";
        EXPECT_EQ(def_font_ids(sent_[4]), std::vector<uint32_t>{shared});
        xvt_font_destroy(f);
    }

    // A font the display made for the program (here through the font
    // creation with the setting off) is named by its own id.
    link_.settings.no_reply_font = 0;
    // The answer 1 means that the display made the font, so the record's own id is valid there.
    reply<rq::xvt_font_create>(uint32_t(1));
    XVT_FNTID own = xvt_font_create();
    ASSERT_NE(own, NULL_FNTID);
    sent_.clear();
    WIN_DEF d[2] = {};
    d[0].wtype = WC_PUSHBUTTON;
    d[0].v.ctl.font_id = own;
    d[1].wtype = W_NONE;
    xvt_ctl_create_def(d, win(), 0);
    // No font creation precedes the control, because the display already holds this font.
    ASSERT_EQ(codes(), std::vector<uint16_t>{TSL_RQ_xvt_ctl_create_def});
    EXPECT_EQ(def_font_ids(sent_[0]), std::vector<uint32_t>{tsl_font_rec_id(link_.objects, font_rec_of(own))});
    xvt_font_destroy(own);
}

TEST_F(ResStubTest, AnImageResourceBecomesAMirrorMadeOnTheDisplay) {
    XVT_LIMAGE img = xvt_limage_create(XVT_IMAGE_RGB, 4, 3);
    xvt_limage_set_pixel(img, 1, 2, 0x00123456);
    ASSERT_TRUE(axvt_res_add_image(9, img));
    xvt_limage_destroy(img);
    // An unknown id gives null and sends nothing; the list of requests checked below would show
    // it.
    EXPECT_EQ(xvt_res_get_image(8), nullptr);
    XVT_IMAGE im = xvt_res_get_image(9);
    ASSERT_NE(im, nullptr);
    // The registered picture was destroyed above, so this pixel must come from data the resource
    // kept.
    EXPECT_EQ(xvt_image_get_pixel(im, 1, 2) & 0xFFFFFFu, 0x123456u);
    ASSERT_EQ(codes(), std::vector<uint16_t>{TSL_RQ_xvt_image_create});
    auto v = args<rq::xvt_image_create>(0);
    EXPECT_EQ(std::get<0>(v), XVT_IMAGE_RGB);
    EXPECT_EQ(std::get<1>(v), 4);
    EXPECT_EQ(std::get<2>(v), 3);
    // The image belongs to the caller, although it came from a resource.
    xvt_image_destroy(im);
}

}  // namespace

}  // namespace stubs_res_test
