/*
 * Checks that XVT structures written into a packet by the tsl_put functions come back equal from
 * the matching tsl_get functions. A test usually writes and reads the same packet, and
 * fully_read() then shows that the reader consumed exactly what the writer produced. Where the
 * layout matters, the raw bytes are compared too. Other cases feed hand-made payloads that are cut
 * short or claim too many elements, and check that the readers still return null or a terminated
 * list. Lists, trees and strings that the readers allocate are released by the test.
 */
#include "tessel/core/xvt_codec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace xvt_codec_test {

namespace {

using Bytes = std::vector<uint8_t>;

// A packet to write into and read back.
struct Packet : tsl::Packet {
    // Only the payload matters to the codec, so every packet here has the same type and code.
    Packet() : tsl::Packet(RETURN_PACKET, 0) {}
    explicit Packet(const Bytes& b) : Packet() {
        // The length is narrowed to 16 bits, so a literal payload must stay below 65536 bytes.
        if (!b.empty()) tsl_packet_append(get(), b.data(), uint16_t(b.size()));
    }
    Bytes bytes() const { return payload(); }
    // Equal positions alone are not enough: the packet must also not have been marked bad by a
    // failed read.
    bool fully_read() const { return !tsl_packet_is_bad(get()) && get()->readpos == get()->length; }
};

// Turns a plain number into a handle for comparison; it points at no window and must not be
// dereferenced.
WINDOW win(uint32_t id) { return static_cast<WINDOW>(tsl_handle_from_bits(id)); }
XVT_FNTID font(uint32_t id) { return static_cast<XVT_FNTID>(tsl_handle_from_bits(id)); }

bool same_rect(const RCT& a, const RCT& b) {
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

TEST(XvtCodec, RectanglesIncludingTheNullOne) {
    struct Case {
        const RCT* in;
        Bytes wire;
        bool null_back;
    };
    // A null rectangle travels as four shorts of -1. The partial one has three of them and a 5, so
    // it must still arrive as a real rectangle; a reader that tested only the first fields would
    // lose it.
    RCT r{10, 20, 110, 220}, partial{-1, -1, -1, 5}, neg{-3, -4, 0, 0};
    Case cases[] = {
        {&r, {0, 10, 0, 20, 0, 110, 0, 220}, false},
        {nullptr, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true},
        {&partial, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 5}, false},
        {&neg, {0xFF, 0xFD, 0xFF, 0xFC, 0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        Packet pk;
        tsl_put_rect(pk.get(), c.in);
        EXPECT_EQ(pk.bytes(), c.wire);
        // The starting values differ from every expected result, so a field the reader leaves
        // alone is noticed. For the null rectangle the function returns null but still fills the
        // output with -1.
        RCT out{1, 2, 3, 4};
        RCT* got = tsl_get_rect(pk.get(), &out);
        EXPECT_TRUE(pk.fully_read());
        if (c.null_back) {
            EXPECT_EQ(got, nullptr);
            EXPECT_TRUE(same_rect(out, RCT{-1, -1, -1, -1}));
        } else {
            ASSERT_EQ(got, &out);
            EXPECT_TRUE(same_rect(out, *c.in));
        }
    }
}

TEST(XvtCodec, DrawingToolsAndPoints) {
    DRAW_CTOOLS t{};
    t.pen = CPEN{2, PAT_SOLID, P_DASH, COLOR_RED};
    t.brush = CBRUSH{PAT_HORZ, COLOR_BLUE};
    t.mode = M_XOR;
    t.fore_color = COLOR_BLACK;
    t.back_color = COLOR_WHITE;
    t.opaque_text = TRUE;
    PNT pt{-5, 300};
    Packet pk;
    tsl_put_draw_ctools(pk.get(), &t);
    tsl_put_point(pk.get(), &pt);
    // Shorts and truth values take two bytes and colours four, all big-endian. The point goes
    // vertical first: -5 is FF FB and 300 is 01 2C.
    EXPECT_EQ(pk.bytes(), (Bytes{0, 2, 0, 2, 0, 2, 0x01, 0xFF, 0, 0,          // pen
                                 0, 3, 0x03, 0, 0, 0xFF,                       // brush
                                 0, 2, 0x07, 0, 0, 0, 0x0B, 0xFF, 0xFF, 0xFF,  // mode, fore, back
                                 0, 1,                                         // opaque text
                                 0xFF, 0xFB, 0x01, 0x2C}));
    DRAW_CTOOLS back{};
    PNT pb{};
    tsl_get_draw_ctools(pk.get(), &back);
    tsl_get_point(pk.get(), &pb);
    EXPECT_TRUE(pk.fully_read());
    // Compares the three shorts at the start of the pen, width, pattern and style, as one block of
    // six bytes; this relies on them standing together ahead of the colour.
    EXPECT_EQ(std::memcmp(&back.pen, &t.pen, sizeof(int16_t) * 3), 0);
    EXPECT_EQ(back.pen.color, t.pen.color);
    EXPECT_EQ(back.brush.pat, t.brush.pat);
    EXPECT_EQ(back.brush.color, t.brush.color);
    EXPECT_EQ(back.mode, t.mode);
    EXPECT_EQ(back.fore_color, t.fore_color);
    EXPECT_EQ(back.back_color, t.back_color);
    EXPECT_EQ(back.opaque_text, t.opaque_text);
    EXPECT_EQ(pb.v, -5);
    EXPECT_EQ(pb.h, 300);
}

TEST(XvtCodec, ColourComponentLists) {
    XVT_COLOR_COMPONENT only_end[] = {{XVT_COLOR_NULL, 0}};
    XVT_COLOR_COMPONENT two[] = {{XVT_COLOR_BACKGROUND, COLOR_RED}, {XVT_COLOR_FOREGROUND, COLOR_BLUE}, {0, 0}};
    {
        Packet pk;
        tsl_put_color_components(pk.get(), nullptr);
        // A null list is a count of 0 and reads back as null.
        EXPECT_EQ(pk.bytes(), (Bytes{0, 0}));
        EXPECT_EQ(tsl_get_color_components(pk.get()), nullptr);
        EXPECT_TRUE(pk.fully_read());
    }
    {
        Packet pk;
        tsl_put_color_components(pk.get(), only_end);
        // The count includes the terminator, so an empty list has count 1 and one entry of zeros.
        // That keeps it apart from a null list, and it comes back as an allocated array.
        EXPECT_EQ(pk.bytes(), (Bytes{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
        XVT_COLOR_COMPONENT* back = tsl_get_color_components(pk.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back[0].type, XVT_COLOR_NULL);
        // The array comes from the C allocator and belongs to the caller.
        std::free(back);
    }
    {
        Packet pk;
        tsl_put_color_components(pk.get(), two);
        XVT_COLOR_COMPONENT* back = tsl_get_color_components(pk.get());
        ASSERT_NE(back, nullptr);
        EXPECT_TRUE(pk.fully_read());
        EXPECT_EQ(back[0].type, XVT_COLOR_BACKGROUND);
        EXPECT_EQ(back[0].color, COLOR_RED);
        EXPECT_EQ(back[1].color, COLOR_BLUE);
        EXPECT_EQ(back[2].type, XVT_COLOR_NULL);
        std::free(back);
    }
    {
        // A sender that leaves out the terminator still yields a terminated
        // array; a count beyond the payload yields nothing.
        Packet pk(Bytes{0, 1, 0, 0, 0, 2, 0, 0, 0, 9});
        XVT_COLOR_COMPONENT* back = tsl_get_color_components(pk.get());
        ASSERT_NE(back, nullptr);
        // The one counted entry arrives as 2 and 9, yet slot 0 reads as the terminator: the last
        // counted slot is overwritten, whatever was sent in it.
        EXPECT_EQ(back[0].type, XVT_COLOR_NULL);
        std::free(back);
        // The count claims 65520 entries while four bytes remain, so the reader refuses it and
        // marks the packet bad.
        Packet huge(Bytes{0xFF, 0xF0, 0, 0, 0, 1});
        EXPECT_EQ(tsl_get_color_components(huge.get()), nullptr);
        EXPECT_TRUE(tsl_packet_is_bad(huge.get()));
    }
}

// The hook is a plain function without a context argument, so its texts have to be collected in a
// global, which the test clears before use.
std::vector<std::string> status_seen;
void record_status(const char* text) { status_seen.push_back(text); }

TEST(XvtCodec, StringListsKeepOrderAndData) {
    SLIST list = xvt_slist_create();
    xvt_slist_add_at_pos(list, -1, "first", 7);
    // Position -1 appends. The empty text and the negative number check that neither is mistaken
    // for a missing element.
    xvt_slist_add_at_pos(list, -1, "", -2);
    xvt_slist_add_at_pos(list, -1, "third", 0x12345678);
    Packet pk;
    tsl_put_slist(pk.get(), list);
    tsl_put_slist(pk.get(), nullptr);
    // The source list is destroyed before reading, so the list read back cannot depend on its
    // storage.
    xvt_slist_destroy(list);

    status_seen.clear();
    tsl_set_list_status_hook(record_status);
    SLIST back = tsl_get_slist(pk.get());
    EXPECT_EQ(tsl_get_slist(pk.get()), nullptr);
    // The hook stays set until it is replaced, so it is removed here before other lists are read.
    tsl_set_list_status_hook(nullptr);
    EXPECT_TRUE(pk.fully_read());
    // One list gives one message and one empty text that clears it. The null list was read under
    // the same hook and added nothing.
    EXPECT_EQ(status_seen, (std::vector<std::string>{"Downloading List...", ""}));
    ASSERT_NE(back, nullptr);
    ASSERT_EQ(xvt_slist_count(back), 3);
    std::vector<std::pair<std::string, long>> got;
    for (SLIST_ELT e = xvt_slist_get_first(back); e; e = xvt_slist_get_next(back, e)) {
        long data = 0;
        std::string text = xvt_slist_get(back, e, &data);
        got.emplace_back(text, data);
    }
    xvt_slist_destroy(back);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, long>>{{"first", 7}, {"", -2}, {"third", 0x12345678}}));

    Packet lying(Bytes{0x10, 0x00, 0, 0, 0, 1, 0});  // 4096 elements in 5 bytes
    EXPECT_EQ(tsl_get_slist(lying.get()), nullptr);
    EXPECT_TRUE(tsl_packet_is_bad(lying.get()));
}

TEST(XvtCodec, FileSpecKeepsEachFieldAndCutsLongOnes) {
    FILE_SPEC fs{};
    std::strcpy(fs.dir.path, "/league/data");
    std::strcpy(fs.type, "TXT");
    std::strcpy(fs.name, "roster.txt");
    std::strcpy(fs.creator, "KLV");
    Packet pk;
    tsl_put_file_spec(pk.get(), &fs);
    FILE_SPEC back;
    // Filling the output with 'x' exposes a field that is left unwritten or without a terminator.
    std::memset(&back, 'x', sizeof back);
    ASSERT_EQ(tsl_get_file_spec(pk.get(), &back), &back);
    EXPECT_TRUE(pk.fully_read());
    EXPECT_STREQ(back.dir.path, "/league/data");
    EXPECT_STREQ(back.type, "TXT");
    EXPECT_STREQ(back.name, "roster.txt");
    EXPECT_STREQ(back.creator, "KLV");

    Packet longer;
    std::string name(400, 'n');
    // The strings are written by hand in wire order: directory, type, name, creator.
    tsl_packet_put_string(longer.get(), "/d");
    tsl_packet_put_string(longer.get(), "TOOLONGTYPE");
    tsl_packet_put_string(longer.get(), name.c_str());
    tsl_packet_put_string(longer.get(), nullptr);
    tsl_get_file_spec(longer.get(), &back);
    // An overlong string is cut to the field size less one for the terminator: the type keeps five
    // characters of eleven. A null string becomes an empty field.
    EXPECT_STREQ(back.type, "TOOLO");
    EXPECT_EQ(std::strlen(back.name), sizeof back.name - 1);
    EXPECT_STREQ(back.creator, "");
}

TEST(XvtCodec, ConfigStringsAreCopied) {
    char base[] = "dovovavo", app[] = "Kelvane", title[] = "Kelvane Dovovavo - VISITOR";
    XVT_CONFIG c{28000, 28001, base, app, title};
    Packet pk;
    tsl_put_config(pk.get(), &c);
    XVT_CONFIG back{};
    tsl_get_config(pk.get(), &back);
    EXPECT_TRUE(pk.fully_read());
    EXPECT_EQ(back.menu_bar_ID, 28000);
    EXPECT_EQ(back.about_box_ID, 28001);
    EXPECT_STREQ(back.base_appl_name, base);
    EXPECT_STREQ(back.appl_name, app);
    EXPECT_STREQ(back.taskwin_title, title);
    // The pointer must differ from the source as well as the text match: the strings are copies,
    // which the caller releases with tsl_free_config_strings.
    EXPECT_NE(back.appl_name, app);
    tsl_free_config_strings(&back);
}

// ---- menus

MENU_ITEM item(MENU_TAG tag, const char* text, MENU_ITEM* child = nullptr) {
    MENU_ITEM m{};
    m.tag = tag;
    // The text is still a literal behind the cast, so menus built with this helper must not be
    // given to tsl_free_menu_tree; only trees returned by the reader are.
    m.text = const_cast<char*>(text);
    m.enabled = TRUE;
    m.child = child;
    return m;
}

void expect_same_menu(const MENU_ITEM* a, const MENU_ITEM* b) {
    // Both menus must be null or neither. ASSERT returns only from this call, so a mismatch inside
    // a sub-menu does not stop the comparison of the outer level.
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (!a) return;
    for (; a->tag != 0; ++a, ++b) {
        // This has to stop the loop: if b is shorter, its terminator's tag 0 differs here and the
        // walk does not run past its end.
        ASSERT_EQ(a->tag, b->tag);
        EXPECT_STREQ(a->text, b->text);
        EXPECT_EQ(a->mkey, b->mkey);
        EXPECT_EQ(a->enabled, b->enabled);
        EXPECT_EQ(a->checked, b->checked);
        EXPECT_EQ(a->checkable, b->checkable);
        EXPECT_EQ(a->separator, b->separator);
        expect_same_menu(a->child, b->child);
    }
    // Catches the opposite case, where b has items left after a has ended.
    EXPECT_EQ(b->tag, 0);
}

TEST(XvtCodec, MenuTreeRoundTripsWithItsBytes) {
    MENU_ITEM sub[] = {item(301, "Play"), item(0, nullptr)};
    sub[0].checkable = TRUE;
    sub[0].checked = TRUE;
    sub[0].mkey = 'P';
    MENU_ITEM bar[] = {item(1, "Game", sub), item(2, nullptr), item(0, nullptr)};
    bar[1].separator = TRUE;
    bar[1].enabled = FALSE;
    Packet pk;
    tsl_put_menu_tree(pk.get(), bar);
    // Unlike the colour lists, the count leaves out the terminator. Each item is tag, text, key
    // and one byte of flags, where 1 is enabled, 8 separator and 16 means a sub-menu follows. That
    // sub-menu comes directly after its parent, before the next sibling, so "Play" stands between
    // "Game" and item 2.
    EXPECT_EQ(pk.bytes(), (Bytes{0, 2,                                          // two items
                                 0, 1, 0, 0, 0, 5, 'G', 'a', 'm', 'e', 0, 0, 0, 1 | 16,  // Game, sub-menu
                                 0, 1,                                          // sub-menu: one item
                                 0x01, 0x2D, 0, 0, 0, 5, 'P', 'l', 'a', 'y', 0, 0, 'P', 1 | 2 | 4,
                                 0, 2, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 8}));
    MENU_ITEM* back = tsl_get_menu_tree(pk.get());
    EXPECT_TRUE(pk.fully_read());
    expect_same_menu(bar, back);
    tsl_free_menu_tree(back);
}

TEST(XvtCodec, EmptySubMenuReadsAsNoneAndKeepsTheDepth) {
    MENU_ITEM empty[] = {item(0, nullptr)};
    MENU_ITEM bar[] = {item(5, "File", empty), item(0, nullptr)};
    Packet pk;
    // Writing the menu three times would let a depth counter that is not brought back down add up;
    // it must be 0 again after each complete tree, on the reading side too.
    for (int i = 0; i < 3; ++i) tsl_put_menu_tree(pk.get(), bar);
    EXPECT_EQ(tsl_menu_put_depth(), 0);
    for (int i = 0; i < 3; ++i) {
        MENU_ITEM* back = tsl_get_menu_tree(pk.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back[0].tag, 5);
        // An empty sub-menu and a missing one are the same after reading: the child is null in
        // both cases.
        EXPECT_EQ(back[0].child, nullptr);
        EXPECT_EQ(tsl_menu_get_depth(), 0);
        tsl_free_menu_tree(back);
    }
    EXPECT_TRUE(pk.fully_read());
    Packet none;
    tsl_put_menu_tree(none.get(), nullptr);
    EXPECT_EQ(none.bytes(), (Bytes{0, 0}));
    EXPECT_EQ(tsl_get_menu_tree(none.get()), nullptr);
}

TEST(XvtCodec, MenuNestedBeyondTheLimitLosesItsDeepestLevel) {
    // 1001 levels: level n holds one item whose sub-menu is level n + 1.
    const int levels = 1001;
    // Each level is one item and its terminator. The vector has its full size from the start, so
    // the pointers to later levels stay valid while the chain is built from the deepest level up.
    std::vector<std::array<MENU_ITEM, 2>> menus(levels);
    for (int i = levels - 1; i >= 0; --i) {
        menus[i][0] = item(MENU_TAG(i + 1), "x", i + 1 < levels ? menus[i + 1].data() : nullptr);
        menus[i][1] = item(0, nullptr);
    }
    Packet pk;
    tsl_put_menu_tree(pk.get(), menus[0].data());
    EXPECT_EQ(tsl_menu_put_depth(), 0);
    MENU_ITEM* back = tsl_get_menu_tree(pk.get());
    EXPECT_EQ(tsl_menu_get_depth(), 0);
    EXPECT_TRUE(pk.fully_read());
    int depth = 0;
    // Tags equal level numbers, so the walk checks that levels 1 to 1000 arrive in order. Level
    // 1001 is left out, and its parent reads back with a null child.
    for (MENU_ITEM* m = back; m; m = m[0].child) {
        ++depth;
        EXPECT_EQ(m[0].tag, depth);
        EXPECT_EQ(m[1].tag, 0);
    }
    EXPECT_EQ(depth, 1000);
    tsl_free_menu_tree(back);

    // A lying count is refused before anything is allocated for it.
    Packet lying(Bytes{0xFF, 0xFF, 0, 1});
    EXPECT_EQ(tsl_get_menu_tree(lying.get()), nullptr);
    EXPECT_TRUE(tsl_packet_is_bad(lying.get()));
    EXPECT_EQ(tsl_menu_get_depth(), 0);
}

// ---- window definitions

TEST(XvtCodec, WindowDefinitionsOfEveryKind) {
    MENU_ITEM bar[] = {item(1, "Game"), item(0, nullptr)};
    XVT_COLOR_COMPONENT colours[] = {{XVT_COLOR_FOREGROUND, COLOR_GREEN}, {0, 0}};
    // The fifth definition stays zeroed and ends the list. In the others wtype selects which
    // member of v is filled, so the test covers a window, a dialog, a plain control and a text
    // edit.
    WIN_DEF defs[5]{};
    defs[0].wtype = W_DOC;
    defs[0].rct = RCT{10, 20, 110, 220};
    defs[0].text = const_cast<char*>("Manager");
    defs[0].v.win.menu_rid = 28000;
    defs[0].v.win.menu_p = bar;
    defs[0].v.win.flags = WSF_SIZE | WSF_CLOSE;
    // Each font has its own number, so a value read into the wrong definition or member shows up.
    defs[0].v.win.ctl_font_id = font(77);
    defs[1].wtype = WD_MODAL;
    defs[1].units = 1;
    defs[1].v.dlg.flags = WSF_INVISIBLE;
    defs[2].wtype = WC_PUSHBUTTON;
    defs[2].ctlcolors = colours;
    defs[2].text = const_cast<char*>("OK");
    defs[2].v.ctl.ctrl_id = 1;
    defs[2].v.ctl.icon_id = 3;
    defs[2].v.ctl.flags = CTL_FLAG_DEFAULT;
    defs[2].v.ctl.font_id = font(78);
    defs[3].wtype = WC_TEXTEDIT;
    defs[3].v.tx.ctrl_id = 9;
    defs[3].v.tx.font_id = font(79);
    defs[3].v.tx.margin = 4;
    defs[3].v.tx.limit = 200;
    // The top bit of 16 is set, so the value must come back as 0x8001 and not as a negative
    // number.
    defs[3].v.tx.tx_attrib = 0x8001;
    Packet pk;
    tsl_put_win_def_list(pk.get(), defs);
    WIN_DEF* back = tsl_get_win_def_list(pk.get());
    EXPECT_TRUE(pk.fully_read());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back[0].wtype, W_DOC);
    EXPECT_TRUE(same_rect(back[0].rct, defs[0].rct));
    EXPECT_STREQ(back[0].text, "Manager");
    EXPECT_EQ(back[0].ctlcolors, nullptr);
    EXPECT_EQ(back[0].v.win.menu_rid, 28000);
    expect_same_menu(bar, back[0].v.win.menu_p);
    EXPECT_EQ(back[0].v.win.flags, WSF_SIZE | WSF_CLOSE);
    EXPECT_EQ(back[0].v.win.ctl_font_id, font(77));
    EXPECT_EQ(back[1].wtype, WD_MODAL);
    EXPECT_EQ(back[1].units, 1);
    EXPECT_EQ(back[1].text, nullptr);
    EXPECT_EQ(back[1].v.dlg.flags, WSF_INVISIBLE);
    EXPECT_EQ(back[2].v.ctl.ctrl_id, 1);
    EXPECT_EQ(back[2].v.ctl.icon_id, 3);
    EXPECT_EQ(back[2].v.ctl.flags, CTL_FLAG_DEFAULT);
    EXPECT_EQ(back[2].v.ctl.font_id, font(78));
    ASSERT_NE(back[2].ctlcolors, nullptr);
    EXPECT_EQ(back[2].ctlcolors[0].color, COLOR_GREEN);
    EXPECT_EQ(back[3].v.tx.ctrl_id, 9);
    EXPECT_EQ(back[3].v.tx.font_id, font(79));
    EXPECT_EQ(back[3].v.tx.margin, 4);
    EXPECT_EQ(back[3].v.tx.limit, 200);
    EXPECT_EQ(back[3].v.tx.tx_attrib, 0x8001);
    EXPECT_EQ(back[4].wtype, W_NONE);
    // Frees the list together with what its entries own, such as the menu and colours read with
    // it.
    tsl_free_win_def_list(back);

    // A list cut short still comes back terminated.
    Packet cut(Bytes{0, 12, 0, 1, 0, 2});
    WIN_DEF* partial = tsl_get_win_def_list(cut.get());
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial[0].wtype, WC_PUSHBUTTON);
    EXPECT_EQ(partial[1].wtype, W_NONE);
    tsl_free_win_def_list(partial);
}

// ---- events

EVENT ev_of(int16_t type) {
    // Clearing the whole event gives the unused bytes of v a known value, which the memcmp in the
    // round-trip test relies on.
    EVENT e{};
    e.type = type;
    return e;
}

TEST(XvtCodec, EveryEventTypeRoundTrips) {
    std::vector<std::pair<EVENT, size_t>> cases;  // event and its wire size
    cases.push_back({ev_of(E_CREATE), 2});
    cases.push_back({ev_of(E_DESTROY), 2});
    EVENT e = ev_of(E_FOCUS);
    e.v.active.active = TRUE;
    cases.push_back({e, 4});
    e = ev_of(E_SIZE);
    e.v.size = {500, 200};
    cases.push_back({e, 6});
    e = ev_of(E_UPDATE);
    e.v.update.rct = RCT{0, 0, 300, 400};
    cases.push_back({e, 10});
    e = ev_of(E_UPDATE);
    // Inside an event, the rectangle that stands for null must still come back as four values of
    // -1.
    e.v.update.rct = RCT{-1, -1, -1, -1};
    cases.push_back({e, 10});
    cases.push_back({ev_of(E_CLOSE), 2});
    for (int16_t t : {E_MOUSE_DOWN, E_MOUSE_UP, E_MOUSE_MOVE, E_MOUSE_DBL}) {
        e = ev_of(t);
        e.v.mouse = {PNT{12, -7}, TRUE, FALSE, 2};
        cases.push_back({e, 12});
    }
    e = ev_of(E_CHAR);
    // The modifier word has its highest bit set, to catch a value cut to 16 bits.
    e.v.chr = {'G', FALSE, TRUE, TRUE, 0x80000001u};
    cases.push_back({e, 14});
    for (int16_t t : {E_VSCROLL, E_HSCROLL}) {
        e = ev_of(t);
        e.v.scroll = {SC_THUMB, 42};
        cases.push_back({e, 6});
    }
    e = ev_of(E_COMMAND);
    e.v.cmd = {301, TRUE, FALSE};
    cases.push_back({e, 8});
    e = ev_of(E_FONT);
    e.v.font.font_id = font(0x4321);
    cases.push_back({e, 6});
    for (int16_t ct : {WC_HSCROLL, WC_EDIT, WC_LBOX, WC_PUSHBUTTON}) {
        e = ev_of(E_CONTROL);
        e.v.ctl.id = 1002;
        e.v.ctl.ci.type = ct;
        e.v.ctl.ci.win = win(0x99);
        if (ct == WC_HSCROLL) e.v.ctl.ci.v.scroll = {SC_PAGE_DOWN, -3};
        if (ct == WC_EDIT) e.v.ctl.ci.v.edit = {TRUE, FALSE};
        if (ct == WC_LBOX) e.v.ctl.ci.v.lbox.dbl_click = TRUE;
        // Ten bytes are common to all controls: event type, id, control type and a four-byte
        // window. Scroll and edit data add two shorts, a list box one, and a push button none,
        // giving 14, 12 and 10.
        cases.push_back({e, size_t(2 + 2 + 2 + 4 + (ct == WC_LBOX ? 2 : ct == WC_PUSHBUTTON ? 0 : 4))});
    }
    e = ev_of(E_TIMER);
    e.v.timer.id = -2 - 5;
    cases.push_back({e, 6});
    e = ev_of(E_QUIT);
    e.v.query.query = TRUE;
    cases.push_back({e, 4});
    e = ev_of(E_HELP);
    e.v.help = {win(0x55), XVT_HELP_TID_MENU, 0xABCDEF01u};
    cases.push_back({e, 12});
    e = ev_of(E_USER);
    // Four bytes of the pointer travel, so the value is chosen to fit. Its top bit is set, so on a
    // 64-bit host it must be widened with zeros, or the comparison fails.
    e.v.user = {-9, reinterpret_cast<void*>(uintptr_t(0xCAFEF00Du))};
    cases.push_back({e, 10});
    cases.push_back({ev_of(E_CXO), 2});
    // An unknown type is not an error: it is sent as the type alone.
    cases.push_back({ev_of(77), 2});

    for (auto& [ev, size] : cases) {
        Packet pk;
        tsl_put_event(pk.get(), &ev);
        EXPECT_EQ(pk.bytes().size(), size) << "type " << ev.type;
        EVENT back;
        // The output starts as 0x5A bytes while v is later compared in full, so tsl_get_event must
        // clear the part of v that the event type does not use.
        std::memset(&back, 0x5A, sizeof back);
        ASSERT_EQ(tsl_get_event(pk.get(), &back), &back);
        EXPECT_TRUE(pk.fully_read()) << "type " << ev.type;
        EXPECT_EQ(back.type, ev.type);
        // Padding bytes have no defined value, so this event is compared member by member instead
        // of with memcmp.
        if (ev.type == E_HELP) {  // the one member with padding inside
            EXPECT_EQ(back.v.help.obj, ev.v.help.obj);
            EXPECT_EQ(back.v.help.tid_kind, ev.v.help.tid_kind);
            EXPECT_EQ(back.v.help.tid, ev.v.help.tid);
        } else {
            EXPECT_EQ(std::memcmp(&back.v, &ev.v, sizeof ev.v), 0) << "type " << ev.type;
        }
    }
}

TEST(XvtCodec, MouseEventBytesAndRawUserPointer) {
    EVENT e = ev_of(E_MOUSE_DOWN);
    e.v.mouse = {PNT{12, 300}, TRUE, FALSE, 1};
    Packet pk;
    tsl_put_event(pk.get(), &e);
    EXPECT_EQ(pk.bytes(), (Bytes{0, 6, 0, 12, 0x01, 0x2C, 0, 1, 0, 0, 0, 1}));

    EVENT u = ev_of(E_USER);
    u.v.user.id = 1;
    u.v.user.ptr = reinterpret_cast<void*>(uintptr_t(0x01020304u));
    Packet up;
    tsl_put_event(up.get(), &u);
    uint32_t host = 0x01020304u;
    Bytes expected{0, 19, 0, 0, 0, 1};
    // The user pointer is the exception to the big-endian layout: it is copied as it lies in
    // memory, so a little-endian host sends 04 03 02 01. The expected bytes are taken from a host
    // integer to hold on either kind.
    const uint8_t* hb = reinterpret_cast<const uint8_t*>(&host);
    expected.insert(expected.end(), hb, hb + 4);  // host byte order
    EXPECT_EQ(up.bytes(), expected);
}

// Ids that the receiving end never issued resolve to null handles.
class KnownIds final : public TslIdMap {
public:
    std::map<uint32_t, WINDOW> wins;
    uint32_t window_id(WINDOW w) const override {
        // A linear search by handle, the reverse of the map's order; a handle that is not listed
        // gives id 0.
        for (auto& [id, h] : wins)
            if (h == w) return id;
        return 0;
    }
    WINDOW window(uint32_t id) const override {
        auto it = wins.find(id);
        return it == wins.end() ? nullptr : it->second;
    }
    uint32_t font_id(XVT_FNTID) const override { return 0; }
    XVT_FNTID font(uint32_t) const override { return nullptr; }
};

TEST(XvtCodec, HandlesGoThroughTheEndsIdMap) {
    // The address of a local variable serves as a unique handle. It is only compared, never read
    // through as a window.
    int real_control = 0;
    KnownIds ids;
    ids.wins[41] = reinterpret_cast<WINDOW>(&real_control);
    EVENT e = ev_of(E_CONTROL);
    e.v.ctl.id = 3;
    e.v.ctl.ci.type = WC_CHECKBOX;
    e.v.ctl.ci.win = reinterpret_cast<WINDOW>(&real_control);
    Packet pk;
    tsl_put_event(pk.get(), &e, &ids);
    // The last four bytes are the id 41 rather than the address, which shows that the map was
    // consulted when writing.
    EXPECT_EQ(pk.bytes(), (Bytes{0, 15, 0, 3, 0, 14, 0, 0, 0, 41}));
    EVENT back{};
    tsl_get_event(pk.get(), &back, &ids);
    EXPECT_EQ(back.v.ctl.ci.win, reinterpret_cast<WINDOW>(&real_control));

    Packet stranger(Bytes{0, 18, 0, 0, 0, 42, 0, 1, 0, 0, 0, 7});  // E_HELP naming id 42
    tsl_get_event(stranger.get(), &back, &ids);
    EXPECT_EQ(back.v.help.obj, nullptr);

    // Without a map the handle is the id, widened with its sign.
    Packet minus;
    // All 32 bits set becomes -1 on the way back, so on a 64-bit host the handle has its upper
    // half set too, unlike the user pointer above, which is widened with zeros.
    tsl_put_window(minus.get(), win(0xFFFFFFFFu));
    EXPECT_EQ(minus.bytes(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(tsl_get_window(minus.get()), reinterpret_cast<WINDOW>(intptr_t(-1)));
}

}  // namespace

}  // namespace xvt_codec_test
