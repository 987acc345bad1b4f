/*
 * Turns XVT structures into packet payloads and back. Each put function has a get function that
 * must take the same fields in the same order and width, because nothing in the payload names
 * them. Larger structures are built from smaller ones: a window definition holds a rectangle,
 * colours and perhaps a menu tree, an event may hold a control record. Readers with a destination
 * parameter consume the bytes even when it is null, so the next read starts in the right place.
 * Window and font ids pass through an optional TslIdMap. The menu depth counters and the list hook
 * are shared by all calls.
 */
#include "tessel/core/xvt_codec.h"

#include <cstdlib>
#include <cstring>

// ------------------------------------------------------------- identities

uint32_t tsl_handle_bits(const void* handle) { return uint32_t(reinterpret_cast<uintptr_t>(handle)); }

// Sign-extends the 32 bits before widening: id 0xFFFFFFFF becomes the pointer value -1 on a 64-bit
// build, not 0x00000000FFFFFFFF. A handle comes back equal only when its upper half is the sign
// extension of its lower half.
void* tsl_handle_from_bits(uint32_t id) { return reinterpret_cast<void*>(intptr_t(int32_t(id))); }

namespace {

// The map used when the caller gives none: the handle's own low 32 bits are the id, so there is no
// table to fill or keep in step.
class IdentityIds final : public TslIdMap {
public:
    uint32_t window_id(WINDOW win) const override { return tsl_handle_bits(win); }
    WINDOW window(uint32_t id) const override { return static_cast<WINDOW>(tsl_handle_from_bits(id)); }
    uint32_t font_id(XVT_FNTID font) const override { return tsl_handle_bits(font); }
    XVT_FNTID font(uint32_t id) const override { return static_cast<XVT_FNTID>(tsl_handle_from_bits(id)); }
};

// Lets the functions below accept a null map without testing for it themselves.
const TslIdMap& map_or_identity(const TslIdMap* ids) { return ids ? *ids : tsl_identity_ids(); }

// The cast undoes the sign of the packet's reader: 0xFFFE arrives as -2 and becomes 65534 again.
uint16_t get_u16(TSL_PACKET* p) { return uint16_t(tsl_packet_get_short(p)); }
int16_t get_i16(TSL_PACKET* p) { return tsl_packet_get_short(p); }
uint32_t get_u32(TSL_PACKET* p) { return uint32_t(tsl_packet_get_long(p)); }
// Takes an int and keeps its low 16 bits, so a field of -1 travels as 0xFFFF and get_i16 turns it
// back into -1.
void put_u16(TSL_PACKET* p, int v) { tsl_packet_put_ushort(p, uint16_t(v)); }
void put_u32(TSL_PACKET* p, uint32_t v) { tsl_packet_put_long(p, int32_t(v)); }

// A copy of the next string (null for the null string or a malformed one).
char* get_string_copy(TSL_PACKET* p) {
    const char* s = tsl_packet_get_string_in_place(p);
    // The copy comes from malloc, so it outlives the packet and its holder must free it. Null can
    // also mean that memory was short.
    return s ? strdup(s) : nullptr;
}

// The next string cut into a field of size bytes (NUL in the last byte);
// a null string leaves the field empty.
void get_string_field(TSL_PACKET* p, char* field, size_t size) {
    const char* s = tsl_packet_get_string_in_place(p);
    field[0] = '\0';
    if (!s) return;
    // strncpy pads a short text with zeroes but writes no NUL after a long one, hence the line
    // below. A field of 8 given ABCDEFGHIJ keeps ABCDEFG.
    std::strncpy(field, s, size - 1);
    field[size - 1] = '\0';
}

}  // namespace

const TslIdMap& tsl_identity_ids() {
    // Built on the first call, so the map can be used even while other static objects are being
    // constructed.
    static const IdentityIds ids;
    return ids;
}

void tsl_put_window(TSL_PACKET* p, WINDOW win, const TslIdMap* ids) { put_u32(p, map_or_identity(ids).window_id(win)); }

WINDOW tsl_get_window(TSL_PACKET* p, const TslIdMap* ids) { return map_or_identity(ids).window(get_u32(p)); }

void tsl_put_font_id(TSL_PACKET* p, XVT_FNTID font, const TslIdMap* ids) {
    put_u32(p, map_or_identity(ids).font_id(font));
}

XVT_FNTID tsl_get_font_id(TSL_PACKET* p, const TslIdMap* ids) { return map_or_identity(ids).font(get_u32(p)); }

// Handles skip both the id map and the network byte order; the word goes out as it lies in memory.
void tsl_put_handle(TSL_PACKET* p, uint32_t word) { tsl_packet_put_raw_word(p, word); }

uint32_t tsl_get_handle(TSL_PACKET* p) { return tsl_packet_get_raw_word(p); }

// --------------------------------------------------------------- geometry

void tsl_put_rect(TSL_PACKET* p, const RCT* r) {
    if (!r) {
        // All -1 is the mark of a null rectangle, so a real one with four values of -1 reads as
        // null too.
        for (int i = 0; i < 4; ++i) put_u16(p, 0xFFFF);
        return;
    }
    // One append for the four values.
    if (uint8_t* at = tsl_packet_extend(p, 8)) {
        // This order, high byte first, is what tsl_get_rect expects: a top of 258 goes out as 1, 2
        // and a top of -2 as 0xFF, 0xFE.
        const int16_t v[4] = {r->top, r->left, r->bottom, r->right};
        for (int i = 0; i < 4; ++i) {
            at[2 * i] = uint8_t(uint16_t(v[i]) >> 8);
            at[2 * i + 1] = uint8_t(v[i]);
        }
    }
}

RCT* tsl_get_rect(TSL_PACKET* p, RCT* dest) {
    uint16_t v[4];
    // The direct read needs all eight bytes and a good packet. Otherwise the single reads below
    // run, which stay within the payload and mark a short packet bad.
    if (tsl_packet_remaining(p) >= 8 && !p->bad) {  // all four at once
        const uint8_t* at = p->payload + p->readpos;
        for (int i = 0; i < 4; ++i) v[i] = uint16_t(at[2 * i] << 8 | at[2 * i + 1]);
        // The bytes were taken without the packet's own readers, so the read position has to be
        // moved by hand.
        p->readpos = uint16_t(p->readpos + 8);
    } else {
        for (uint16_t& x : v) x = get_u16(p);
    }
    if (!dest) return nullptr;
    // The rectangle is filled either way: a null one reads as all -1, which
    // the event code takes for the whole window.
    dest->top = int16_t(v[0]);
    dest->left = int16_t(v[1]);
    dest->bottom = int16_t(v[2]);
    dest->right = int16_t(v[3]);
    // The words are unsigned, so they are compared with 0xFFFF; against -1 they would be promoted
    // to int and never match.
    if (v[0] == 0xFFFF && v[1] == 0xFFFF && v[2] == 0xFFFF && v[3] == 0xFFFF) return nullptr;
    return dest;
}

// Vertical comes before horizontal. A null point travels as 0, 0, so unlike a null rectangle it
// cannot be told from a real one at the origin.
void tsl_put_point(TSL_PACKET* p, const PNT* pt) {
    put_u16(p, pt ? pt->v : 0);
    put_u16(p, pt ? pt->h : 0);
}

PNT* tsl_get_point(TSL_PACKET* p, PNT* dest) {
    // Declarators are initialised from left to right, so v is sure to be read before h; as two
    // arguments of one call the order would be open.
    int16_t v = get_i16(p), h = get_i16(p);
    if (!dest) return nullptr;
    dest->v = v;
    dest->h = h;
    return dest;
}

// Six bytes, a 16-bit pattern and a 32-bit colour, for a null brush too, so the reader needs no
// mark for it.
void tsl_put_cbrush(TSL_PACKET* p, const CBRUSH* b) {
    put_u16(p, b ? b->pat : 0);
    put_u32(p, b ? b->color : 0);
}

CBRUSH* tsl_get_cbrush(TSL_PACKET* p, CBRUSH* dest) {
    int16_t pat = get_i16(p);
    uint32_t color = get_u32(p);
    if (!dest) return nullptr;
    dest->pat = pat;
    dest->color = color;
    return dest;
}

// Ten bytes: three 16-bit fields and the colour. A null pen is sent as zeroes of the same length.
void tsl_put_cpen(TSL_PACKET* p, const CPEN* pen) {
    put_u16(p, pen ? pen->width : 0);
    put_u16(p, pen ? pen->pat : 0);
    put_u16(p, pen ? pen->style : 0);
    put_u32(p, pen ? pen->color : 0);
}

CPEN* tsl_get_cpen(TSL_PACKET* p, CPEN* dest) {
    CPEN pen;
    pen.width = get_i16(p);
    pen.pat = get_i16(p);
    pen.style = get_i16(p);
    pen.color = get_u32(p);
    if (!dest) return nullptr;
    *dest = pen;
    return dest;
}

void tsl_put_draw_ctools(TSL_PACKET* p, const DRAW_CTOOLS* t) {
    // A zeroed set replaces a null one, so the member addresses taken below are valid and the
    // payload keeps its 28 bytes: pen 10, brush 6, mode 2, two colours 8, opaque_text 2.
    DRAW_CTOOLS zero{};
    if (!t) t = &zero;
    tsl_put_cpen(p, &t->pen);
    tsl_put_cbrush(p, &t->brush);
    put_u16(p, t->mode);
    put_u32(p, t->fore_color);
    put_u32(p, t->back_color);
    put_u16(p, t->opaque_text);
}

// The fields are gathered in a local and copied at the end, so the pen and brush readers always
// have a destination and a null dest still uses up the whole record.
DRAW_CTOOLS* tsl_get_draw_ctools(TSL_PACKET* p, DRAW_CTOOLS* dest) {
    DRAW_CTOOLS t{};
    tsl_get_cpen(p, &t.pen);
    tsl_get_cbrush(p, &t.brush);
    t.mode = get_i16(p);
    t.fore_color = get_u32(p);
    t.back_color = get_u32(p);
    t.opaque_text = get_i16(p);
    if (!dest) return nullptr;
    *dest = t;
    return dest;
}

void tsl_put_color_component(TSL_PACKET* p, const XVT_COLOR_COMPONENT* c) {
    put_u32(p, c ? c->type : 0);
    put_u32(p, c ? c->color : 0);
}

XVT_COLOR_COMPONENT* tsl_get_color_component(TSL_PACKET* p, XVT_COLOR_COMPONENT* dest) {
    uint32_t type = get_u32(p), color = get_u32(p);
    if (!dest) return nullptr;
    dest->type = type;
    dest->color = color;
    return dest;
}

// ------------------------------------------------------------- colour lists

static constexpr size_t COLOR_COMPONENT_WIRE = 8;

// A null list is a count of 0 and an empty one a count of 1, the terminator alone, so the two stay
// apart. Two colours give a count of 3 and 2 + 3 * 8 = 26 bytes.
void tsl_put_color_components(TSL_PACKET* p, const XVT_COLOR_COMPONENT* list) {
    if (!list) {
        put_u16(p, 0);
        return;
    }
    size_t n = 0;
    while (list[n].type != XVT_COLOR_NULL) ++n;
    // Count and entries include the terminator; a list too long for a
    // payload cannot be sent at all.
    if (n + 1 > TSL_PAYLOAD_MAX / COLOR_COMPONENT_WIRE) {
        if (p) p->bad = 1;
        return;
    }
    put_u16(p, int(n + 1));
    for (size_t i = 0; i < n; ++i) tsl_put_color_component(p, &list[i]);
    const XVT_COLOR_COMPONENT end{XVT_COLOR_NULL, 0};
    tsl_put_color_component(p, &end);
}

// Returns one calloc block, which the caller releases with free. Null stands for a null list, a
// malformed one or a lack of memory; only the malformed one leaves the packet bad.
XVT_COLOR_COMPONENT* tsl_get_color_components(TSL_PACKET* p) {
    uint16_t count = get_u16(p);
    if (count == 0 || tsl_packet_is_bad(p)) return nullptr;
    // Checked before allocating, so a false count cannot ask for memory the payload does not back:
    // a count of 1000 needs 8000 bytes still unread.
    if (size_t(count) * COLOR_COMPONENT_WIRE > tsl_packet_remaining(p)) {
        p->bad = 1;
        return nullptr;
    }
    auto* list = static_cast<XVT_COLOR_COMPONENT*>(std::calloc(count, sizeof(XVT_COLOR_COMPONENT)));
    if (!list) return nullptr;
    for (uint16_t i = 0; i < count; ++i) tsl_get_color_component(p, &list[i]);
    // Whatever the sender put last, the array ends with the terminator, so a
    // walk to type 0 stays inside it.
    list[count - 1].type = XVT_COLOR_NULL;
    list[count - 1].color = 0;
    return list;
}

// ------------------------------------------------------------------ lists

static TSL_LIST_STATUS_HOOK list_status_hook = nullptr;

// One hook serves every list read; null switches the messages off.
void tsl_set_list_status_hook(TSL_LIST_STATUS_HOOK hook) { list_status_hook = hook; }

void tsl_put_slist(TSL_PACKET* p, SLIST list) {
    if (!list) {
        // Null is sent as -1 because 0 is the count of a list that exists but is empty.
        put_u16(p, 0xFFFF);
        return;
    }
    put_u16(p, xvt_slist_count(list));
    for (SLIST_ELT e = xvt_slist_get_first(list); e; e = xvt_slist_get_next(list, e)) {
        long data = 0;
        const char* text = xvt_slist_get(list, e, &data);
        tsl_packet_put_string(p, text);
        // Only 32 bits of the long travel. The reader sign-extends them, so -1 comes back as -1,
        // but a value outside the 32-bit range does not survive.
        put_u32(p, uint32_t(data));
    }
}

SLIST tsl_get_slist(TSL_PACKET* p) {
    int16_t count = get_i16(p);
    if (count == -1 || tsl_packet_is_bad(p)) return nullptr;
    // Each element takes at least 8 bytes (string length and data word).
    if (count < 0 || size_t(count) * 8 > tsl_packet_remaining(p)) {
        p->bad = 1;
        return nullptr;
    }
    // The early returns lie before this call, so each start message is followed by the closing one
    // after the loop.
    if (list_status_hook) list_status_hook("Downloading List...");
    SLIST list = xvt_slist_create();
    // A packet that turns bad ends the loop, yet the elements added so far are returned; the
    // caller has to ask the packet whether the list is whole.
    for (int i = 0; list && i < count && !tsl_packet_is_bad(p); ++i) {
        const char* text = tsl_packet_get_string_in_place(p);
        long data = long(int32_t(get_u32(p)));
        xvt_slist_add_at_pos(list, -1, text ? text : "", data);
    }
    if (list_status_hook) list_status_hook("");
    return list;
}

// ------------------------------------------------------ directories, files

void tsl_put_directory(TSL_PACKET* p, const DIRECTORY* dir) {
    if (!dir) {
        tsl_packet_put_string(p, "");
        return;
    }
    char path[XVT_DIR_PATH_MAX];
    // The string writer looks for a NUL, so the copy gets one in its last byte. A path that fills
    // the whole array loses its last character.
    std::memcpy(path, dir->path, sizeof path);
    path[sizeof path - 1] = '\0';
    tsl_packet_put_string(p, path);
}

DIRECTORY* tsl_get_directory(TSL_PACKET* p, DIRECTORY* dest) {
    char path[XVT_DIR_PATH_MAX];
    get_string_field(p, path, sizeof path);
    if (!dest) return nullptr;
    std::memcpy(dest->path, path, sizeof path);
    return dest;
}

void tsl_put_file_spec(TSL_PACKET* p, const FILE_SPEC* fs) {
    FILE_SPEC empty{};
    if (!fs) fs = &empty;
    // The order is directory, type, name, creator; all four are strings, so a swapped pair would
    // go unnoticed by the packet.
    tsl_put_directory(p, &fs->dir);
    // The fields are fixed arrays: never read past them for the NUL.
    char type[sizeof fs->type], name[sizeof fs->name], creator[sizeof fs->creator];
    std::memcpy(type, fs->type, sizeof type);
    std::memcpy(name, fs->name, sizeof name);
    std::memcpy(creator, fs->creator, sizeof creator);
    type[sizeof type - 1] = name[sizeof name - 1] = creator[sizeof creator - 1] = '\0';
    tsl_packet_put_string(p, type);
    tsl_packet_put_string(p, name);
    tsl_packet_put_string(p, creator);
}

FILE_SPEC* tsl_get_file_spec(TSL_PACKET* p, FILE_SPEC* dest) {
    if (!dest) {
        // With no destination the record is read into a scratch one to use up its four strings.
        // The inner call has a destination, so this recurses once only.
        FILE_SPEC scratch;
        tsl_get_file_spec(p, &scratch);
        return nullptr;
    }
    tsl_get_directory(p, &dest->dir);
    get_string_field(p, dest->type, sizeof dest->type);
    get_string_field(p, dest->name, sizeof dest->name);
    get_string_field(p, dest->creator, sizeof dest->creator);
    return dest;
}

void tsl_put_config(TSL_PACKET* p, const XVT_CONFIG* c) {
    // The zeroed record has null string pointers, so a null configuration is sent as two zero ids
    // and three null strings.
    XVT_CONFIG empty{};
    if (!c) c = &empty;
    put_u16(p, c->menu_bar_ID);
    put_u16(p, c->about_box_ID);
    tsl_packet_put_string(p, c->base_appl_name);
    tsl_packet_put_string(p, c->appl_name);
    tsl_packet_put_string(p, c->taskwin_title);
}

// The three strings are copies that dest then owns, to be released with tsl_free_config_strings.
// Pointers already in dest are overwritten, not freed.
XVT_CONFIG* tsl_get_config(TSL_PACKET* p, XVT_CONFIG* dest) {
    XVT_CONFIG c{};
    c.menu_bar_ID = get_i16(p);
    c.about_box_ID = get_i16(p);
    c.base_appl_name = get_string_copy(p);
    c.appl_name = get_string_copy(p);
    c.taskwin_title = get_string_copy(p);
    if (!dest) {
        // Nobody receives the copies made above, so they are freed here.
        tsl_free_config_strings(&c);
        return nullptr;
    }
    *dest = c;
    return dest;
}

void tsl_free_config_strings(XVT_CONFIG* c) {
    if (!c) return;
    std::free(c->base_appl_name);
    std::free(c->appl_name);
    std::free(c->taskwin_title);
    // Cleared so that a second call on the same record frees nothing.
    c->base_appl_name = c->appl_name = c->taskwin_title = nullptr;
}

// ------------------------------------------------------------------ menus

namespace {

// Levels now open in the writer and in the reader. They are plain variables shared by all packets,
// so they count correctly only while one thread at a time handles menus.
int menu_put_depth = 0;
int menu_get_depth = 0;

// Enters a nesting level for as long as it lives.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
    // The level is counted before the test, so TSL_MENU_DEPTH_MAX levels pass and the next one is
    // refused.
    bool too_deep() const { return depth > TSL_MENU_DEPTH_MAX; }
};

// Shares the flag byte with the MENU_FLAG bits, so it must not coincide with any of them. Set, it
// tells the reader that a nested tree follows the item.
constexpr uint8_t MENU_HAS_CHILD = 16;
// tag, string length, mnemonic key, flag byte.
constexpr size_t MENU_ITEM_WIRE_MIN = 2 + 4 + 2 + 1;

}  // namespace

int tsl_menu_put_depth() { return menu_put_depth; }
int tsl_menu_get_depth() { return menu_get_depth; }

void tsl_put_menu_tree(TSL_PACKET* p, const MENU_ITEM* menu) {
    DepthGuard level(menu_put_depth);
    // Writes nothing, not even a count, although the parent's flag byte announces a child.
    // tsl_get_menu_tree likewise reads nothing at that depth, so both ends stay in step as long as
    // they share the limit.
    if (level.too_deep()) return;
    size_t n = 0;
    while (menu && menu[n].tag != 0) ++n;
    if (n > 0xFFFF) {
        if (p) p->bad = 1;
        return;
    }
    // The terminator is not counted, unlike in the colour lists. A null menu and one without items
    // both go out as 0 and read back as null.
    put_u16(p, int(n));
    for (size_t i = 0; i < n; ++i) {
        const MENU_ITEM& item = menu[i];
        put_u16(p, item.tag);
        tsl_packet_put_string(p, item.text);
        put_u16(p, item.mkey);
        uint8_t flags = uint8_t((item.enabled ? MENU_FLAG_ENABLED : 0) | (item.checked ? MENU_FLAG_CHECKED : 0) |
                                (item.checkable ? MENU_FLAG_CHECKABLE : 0) |
                                (item.separator ? MENU_FLAG_SEPARATOR : 0) | (item.child ? MENU_HAS_CHILD : 0));
        tsl_packet_put_byte(p, flags);
        // The child's tree goes out whole before the next item of this level, so the reader can
        // recurse at the same point.
        if (item.child) tsl_put_menu_tree(p, item.child);
    }
}

MENU_ITEM* tsl_get_menu_tree(TSL_PACKET* p) {
    DepthGuard level(menu_get_depth);
    if (level.too_deep()) return nullptr;
    uint16_t count = get_u16(p);
    if (count == 0 || tsl_packet_is_bad(p)) return nullptr;
    // An item takes at least 2 + 4 + 2 + 1 = 9 bytes, so a count of 100 is refused when fewer than
    // 900 remain.
    if (size_t(count) * MENU_ITEM_WIRE_MIN > tsl_packet_remaining(p)) {
        p->bad = 1;
        return nullptr;
    }
    // The extra zeroed item is the terminator: its tag of 0 ends every walk, even when all count
    // items are kept.
    auto* menu = static_cast<MENU_ITEM*>(std::calloc(size_t(count) + 1, sizeof(MENU_ITEM)));
    if (!menu) return nullptr;
    // An item tagged 0 would end the menu early and hide the items behind
    // it; such an item is read (to stay in step) and dropped.
    uint16_t kept = 0;
    for (uint16_t i = 0; i < count; ++i) {
        // Reads into the next free slot, not slot i, which closes the gaps: tags 5, 0, 7 end up as
        // 5, 7.
        MENU_ITEM& item = menu[kept];
        item.tag = get_i16(p);
        item.text = get_string_copy(p);
        item.mkey = get_i16(p);
        uint8_t flags = tsl_packet_get_byte(p);
        item.enabled = (flags & MENU_FLAG_ENABLED) != 0;
        item.checked = (flags & MENU_FLAG_CHECKED) != 0;
        item.checkable = (flags & MENU_FLAG_CHECKABLE) != 0;
        item.separator = (flags & MENU_FLAG_SEPARATOR) != 0;
        if (flags & MENU_HAS_CHILD) item.child = tsl_get_menu_tree(p);
        if (item.tag == 0) {
            // The dropped item's text and subtree are freed before the slot is cleared. Clearing
            // matters because the slot may be the last one touched and then has to serve as the
            // terminator.
            std::free(item.text);
            tsl_free_menu_tree(item.child);
            item = MENU_ITEM{};
        } else {
            ++kept;
        }
        // Tested only after the item was kept or dropped, so what it allocated is either in the
        // menu or already freed. The items read so far are returned.
        if (tsl_packet_is_bad(p)) break;
    }
    if (kept == 0) {
        std::free(menu);
        return nullptr;
    }
    return menu;
}

// Meant for trees whose arrays and texts are all heap memory, as tsl_get_menu_tree builds them.
// The walk relies on the terminator with tag 0.
void tsl_free_menu_tree(MENU_ITEM* menu) {
    if (!menu) return;
    for (MENU_ITEM* item = menu; item->tag != 0; ++item) {
        std::free(item->text);
        tsl_free_menu_tree(item->child);
    }
    std::free(menu);
}

// ---------------------------------------------------------- window defs

void tsl_put_win_def_list(TSL_PACKET* p, const WIN_DEF* defs, const TslIdMap* ids) {
    for (const WIN_DEF* d = defs; d && d->wtype != W_NONE; ++d) {
        // The type goes first since it decides which fields end the entry. Window, dialog, text
        // edit and control are tested in the same order here, in tsl_win_def_font and in the
        // reader, so a type takes the same branch in all three.
        put_u16(p, d->wtype);
        tsl_put_rect(p, &d->rct);
        tsl_packet_put_string(p, d->text);
        put_u16(p, d->units);
        tsl_put_color_components(p, d->ctlcolors);
        if (XVT_IS_WINDOW_TYPE(d->wtype)) {
            put_u16(p, d->v.win.menu_rid);
            tsl_put_menu_tree(p, d->v.win.menu_p);
            put_u32(p, uint32_t(d->v.win.flags));
            tsl_put_font_id(p, d->v.win.ctl_font_id, ids);
        } else if (XVT_IS_DIALOG_TYPE(d->wtype)) {
            put_u32(p, uint32_t(d->v.dlg.flags));
            tsl_put_font_id(p, d->v.dlg.ctl_font_id, ids);
        } else if (d->wtype == WC_TEXTEDIT) {
            put_u16(p, d->v.tx.ctrl_id);
            tsl_put_font_id(p, d->v.tx.font_id, ids);
            put_u16(p, d->v.tx.margin);
            put_u16(p, d->v.tx.limit);
            put_u16(p, d->v.tx.tx_attrib);
        } else if (XVT_IS_CONTROL_TYPE(d->wtype)) {
            put_u16(p, d->v.ctl.ctrl_id);
            put_u16(p, d->v.ctl.icon_id);
            put_u32(p, uint32_t(d->v.ctl.flags));
            tsl_put_font_id(p, d->v.ctl.font_id, ids);
        }
        // A bad packet is given up at once, without the closing type word.
        if (tsl_packet_is_bad(p)) return;
    }
    // A type of W_NONE ends the list, and it is all that a null or empty one sends.
    put_u16(p, W_NONE);
}

// The font id sits in a different member of v for each family of types, so the type must be tested
// before one is read; a type of no family yields NULL_FNTID.
XVT_FNTID tsl_win_def_font(const WIN_DEF& d) {
    if (XVT_IS_WINDOW_TYPE(d.wtype)) return d.v.win.ctl_font_id;
    if (XVT_IS_DIALOG_TYPE(d.wtype)) return d.v.dlg.ctl_font_id;
    if (d.wtype == WC_TEXTEDIT) return d.v.tx.font_id;
    if (XVT_IS_CONTROL_TYPE(d.wtype)) return d.v.ctl.font_id;
    return NULL_FNTID;
}

WIN_DEF* tsl_get_win_def_list(TSL_PACKET* p, const TslIdMap* ids) {
    size_t n = 0, cap = 4;
    auto* defs = static_cast<WIN_DEF*>(std::calloc(cap, sizeof(WIN_DEF)));
    if (!defs) return nullptr;
    // Every entry takes at least 18 bytes, so the payload bounds the count.
    for (int16_t type = get_i16(p); type != W_NONE && !tsl_packet_is_bad(p); type = get_i16(p)) {
        // Keeps one slot free for the terminator: with room for 4, the array grows to 8 when the
        // fourth entry arrives.
        if (n + 1 >= cap) {
            auto* grown = static_cast<WIN_DEF*>(std::realloc(defs, cap * 2 * sizeof(WIN_DEF)));
            // A failed realloc leaves the old block valid, so the entries read so far are still
            // ended and returned.
            if (!grown) break;
            // realloc does not clear the new half, and the freeing code needs null pointers in
            // fields that were never read.
            std::memset(grown + cap, 0, cap * sizeof(WIN_DEF));
            defs = grown;
            cap *= 2;
        }
        // Taken after the growth, since realloc may move the array. Counting the entry before its
        // fields are read keeps a cut-off entry in the list, where its strings can be freed.
        WIN_DEF& d = defs[n++];
        d.wtype = type;
        tsl_get_rect(p, &d.rct);
        d.text = get_string_copy(p);
        d.units = get_i16(p);
        d.ctlcolors = tsl_get_color_components(p);
        if (XVT_IS_WINDOW_TYPE(type)) {
            d.v.win.menu_rid = get_i16(p);
            d.v.win.menu_p = tsl_get_menu_tree(p);
            d.v.win.flags = long(int32_t(get_u32(p)));
            d.v.win.ctl_font_id = tsl_get_font_id(p, ids);
        } else if (XVT_IS_DIALOG_TYPE(type)) {
            d.v.dlg.flags = long(int32_t(get_u32(p)));
            d.v.dlg.ctl_font_id = tsl_get_font_id(p, ids);
        } else if (type == WC_TEXTEDIT) {
            d.v.tx.ctrl_id = get_i16(p);
            d.v.tx.font_id = tsl_get_font_id(p, ids);
            d.v.tx.margin = get_i16(p);
            d.v.tx.limit = get_i16(p);
            d.v.tx.tx_attrib = get_u16(p);
        } else if (XVT_IS_CONTROL_TYPE(type)) {
            d.v.ctl.ctrl_id = get_i16(p);
            d.v.ctl.icon_id = get_i16(p);
            d.v.ctl.flags = long(int32_t(get_u32(p)));
            d.v.ctl.font_id = tsl_get_font_id(p, ids);
        }
    }
    defs[n].wtype = W_NONE;  // the terminator (zeroed by calloc or memset)
    return defs;
}

// Text and colours belong to every entry, a menu only to a window. The type is tested because for
// other types those bytes of v hold different fields.
void tsl_free_win_def_list(WIN_DEF* defs) {
    if (!defs) return;
    for (WIN_DEF* d = defs; d->wtype != W_NONE; ++d) {
        std::free(d->text);
        std::free(d->ctlcolors);
        if (XVT_IS_WINDOW_TYPE(d->wtype)) tsl_free_menu_tree(d->v.win.menu_p);
    }
    std::free(defs);
}

// ----------------------------------------------------------------- events

void tsl_put_control_info(TSL_PACKET* p, const CONTROL_INFO* ci, const TslIdMap* ids) {
    CONTROL_INFO none{};
    if (!ci) ci = &none;
    put_u16(p, ci->type);
    tsl_put_window(p, ci->win, ids);
    // The type selects the fields that follow, and the reader's switch must list the same cases. A
    // control not listed sends type and window only, 6 bytes.
    switch (ci->type) {
        case WC_HSCROLL:
        case WC_VSCROLL:
            put_u16(p, ci->v.scroll.what);
            put_u16(p, ci->v.scroll.pos);
            break;
        case WC_EDIT:
        case WC_LISTEDIT:
        case WC_TEXTEDIT:
            put_u16(p, ci->v.edit.focus_change);
            put_u16(p, ci->v.edit.active);
            break;
        case WC_LBOX:
            put_u16(p, ci->v.lbox.dbl_click);
            break;
        default:
            break;
    }
}

CONTROL_INFO* tsl_get_control_info(TSL_PACKET* p, CONTROL_INFO* dest, const TslIdMap* ids) {
    // Zeroed first, so the fields of a type without a case read as 0.
    CONTROL_INFO ci{};
    ci.type = get_i16(p);
    ci.win = tsl_get_window(p, ids);
    switch (ci.type) {
        case WC_HSCROLL:
        case WC_VSCROLL:
            ci.v.scroll.what = get_i16(p);
            ci.v.scroll.pos = get_i16(p);
            break;
        case WC_EDIT:
        case WC_LISTEDIT:
        case WC_TEXTEDIT:
            ci.v.edit.focus_change = get_i16(p);
            ci.v.edit.active = get_i16(p);
            break;
        case WC_LBOX:
            ci.v.lbox.dbl_click = get_i16(p);
            break;
        default:
            break;
    }
    if (!dest) return nullptr;
    *dest = ci;
    return dest;
}

void tsl_put_event(TSL_PACKET* p, const EVENT* ev, const TslIdMap* ids) {
    EVENT none{};
    if (!ev) ev = &none;
    // The type goes first and settles the length of the rest: E_SIZE takes 2 + 4 = 6 bytes in all,
    // a mouse event 2 + 4 + 6 = 12. A case changed here must change in tsl_get_event too.
    put_u16(p, ev->type);
    switch (ev->type) {
        case E_FOCUS:
            put_u16(p, ev->v.active.active);
            break;
        case E_SIZE:
            put_u16(p, ev->v.size.width);
            put_u16(p, ev->v.size.height);
            break;
        case E_UPDATE:
            tsl_put_rect(p, &ev->v.update.rct);
            break;
        case E_MOUSE_DOWN:
        case E_MOUSE_UP:
        case E_MOUSE_MOVE:
        case E_MOUSE_DBL:
            tsl_put_point(p, &ev->v.mouse.where);
            put_u16(p, ev->v.mouse.shift);
            put_u16(p, ev->v.mouse.control);
            put_u16(p, ev->v.mouse.button);
            break;
        case E_CHAR:
            put_u16(p, ev->v.chr.ch);
            put_u16(p, ev->v.chr.shift);
            put_u16(p, ev->v.chr.control);
            put_u16(p, ev->v.chr.virtual_key);
            put_u32(p, ev->v.chr.modifiers);
            break;
        case E_VSCROLL:
        case E_HSCROLL:
            put_u16(p, ev->v.scroll.what);
            put_u16(p, ev->v.scroll.pos);
            break;
        case E_COMMAND:
            put_u16(p, ev->v.cmd.tag);
            put_u16(p, ev->v.cmd.shift);
            put_u16(p, ev->v.cmd.control);
            break;
        case E_FONT:
            tsl_put_font_id(p, ev->v.font.font_id, ids);
            break;
        case E_CONTROL:
            put_u16(p, ev->v.ctl.id);
            // The nested record brings its own type and switch, so the length of a control event
            // depends on both types.
            tsl_put_control_info(p, &ev->v.ctl.ci, ids);
            break;
        case E_TIMER:
            put_u32(p, uint32_t(ev->v.timer.id));
            break;
        case E_QUIT:
            put_u16(p, ev->v.query.query);
            break;
        case E_HELP:
            tsl_put_window(p, ev->v.help.obj, ids);
            put_u16(p, ev->v.help.tid_kind);
            put_u32(p, ev->v.help.tid);
            break;
        case E_USER:
            put_u32(p, uint32_t(ev->v.user.id));
            // Only the side that made the pointer interprets it; 32 bits travel.
            tsl_put_handle(p, tsl_handle_bits(ev->v.user.ptr));
            break;
        // Other events are their type word alone.
        default:
            break;
    }
}

EVENT* tsl_get_event(TSL_PACKET* p, EVENT* dest, const TslIdMap* ids) {
    // Starts zeroed, so an event type without a case comes back with its type set and the rest 0.
    // A short payload also yields an event; only the packet's bad mark tells.
    EVENT ev{};
    ev.type = get_i16(p);
    switch (ev.type) {
        case E_FOCUS:
            ev.v.active.active = get_i16(p);
            break;
        case E_SIZE:
            ev.v.size.width = get_i16(p);
            ev.v.size.height = get_i16(p);
            break;
        case E_UPDATE:
            // The null rectangle comes back as all -1: the whole window.
            tsl_get_rect(p, &ev.v.update.rct);
            break;
        case E_MOUSE_DOWN:
        case E_MOUSE_UP:
        case E_MOUSE_MOVE:
        case E_MOUSE_DBL:
            tsl_get_point(p, &ev.v.mouse.where);
            ev.v.mouse.shift = get_i16(p);
            ev.v.mouse.control = get_i16(p);
            ev.v.mouse.button = get_i16(p);
            break;
        case E_CHAR:
            ev.v.chr.ch = get_i16(p);
            ev.v.chr.shift = get_i16(p);
            ev.v.chr.control = get_i16(p);
            ev.v.chr.virtual_key = get_i16(p);
            ev.v.chr.modifiers = get_u32(p);
            break;
        case E_VSCROLL:
        case E_HSCROLL:
            ev.v.scroll.what = get_i16(p);
            ev.v.scroll.pos = get_i16(p);
            break;
        case E_COMMAND:
            ev.v.cmd.tag = get_i16(p);
            ev.v.cmd.shift = get_i16(p);
            ev.v.cmd.control = get_i16(p);
            break;
        case E_FONT:
            ev.v.font.font_id = tsl_get_font_id(p, ids);
            break;
        case E_CONTROL:
            ev.v.ctl.id = get_i16(p);
            tsl_get_control_info(p, &ev.v.ctl.ci, ids);
            break;
        case E_TIMER:
            // The step through int32_t keeps the sign where long has 64 bits: 0xFFFFFFFF becomes
            // -1, not 4294967295.
            ev.v.timer.id = long(int32_t(get_u32(p)));
            break;
        case E_QUIT:
            ev.v.query.query = get_i16(p);
            break;
        case E_HELP:
            ev.v.help.obj = tsl_get_window(p, ids);
            ev.v.help.tid_kind = get_i16(p);
            ev.v.help.tid = get_u32(p);
            break;
        case E_USER:
            ev.v.user.id = long(int32_t(get_u32(p)));
            // Widened without sign, unlike the window and font ids, so the upper half of a 64-bit
            // pointer is 0.
            ev.v.user.ptr = reinterpret_cast<void*>(uintptr_t(tsl_get_handle(p)));
            break;
        default:
            break;
    }
    if (!dest) return nullptr;
    *dest = ev;
    return dest;
}
