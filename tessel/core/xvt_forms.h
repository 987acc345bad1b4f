// Wire forms of the XVT values, for request declarations (see wire_forms.h
// for the scalar forms and request_decl.h for their use): records, counted
// lists, colour lists, string lists, menu trees, window definitions, file
// specifications, clipboard formats and data. Each forwards to the one
// writer and reader of xvt_codec.h where there is one, so the declared
// shape and the hand-written encodings cannot drift apart, and every reader
// is bounded by the packet.
//
// Values are owned copies; menu trees and definition arrays are shared
// pointers that free themselves.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tessel/core/wire_forms.h"
#include "tessel/core/xvt_codec.h"

namespace tsl::wire {

// RCT: four u16; the null rectangle (four 0xFFFF) reads back as nothing.
struct Rect {
    using arg_type = const RCT*;
    using value_type = std::optional<RCT>;
    static constexpr const char* form = "rct";
    static void put(TSL_PACKET* p, const RCT* r) { tsl_put_rect(p, r); }
    static void put(TSL_PACKET* p, const RCT& r) { tsl_put_rect(p, &r); }
    static void put(TSL_PACKET* p, const value_type& r) { tsl_put_rect(p, r ? &*r : nullptr); }
    static value_type get(TSL_PACKET* p) {
        RCT r{};
        if (!tsl_get_rect(p, &r)) return std::nullopt;
        return r;
    }
};

// A record with one writer and one reader in xvt_codec.h; each form
// below names it.
template <class T, void (*Put)(TSL_PACKET*, const T*), T* (*Get)(TSL_PACKET*, T*)>
struct Record {
    using arg_type = const T&;
    using value_type = T;
    static void put(TSL_PACKET* p, const T& v) { Put(p, &v); }
    static value_type get(TSL_PACKET* p) {
        T v{};
        Get(p, &v);
        return v;
    }
};

// PNT: u16 v, u16 h.
struct Point : Record<PNT, tsl_put_point, tsl_get_point> {
    static constexpr const char* form = "pnt";
};
struct CPen : Record<CPEN, tsl_put_cpen, tsl_get_cpen> {
    static constexpr const char* form = "cpen";
};
struct CBrush : Record<CBRUSH, tsl_put_cbrush, tsl_get_cbrush> {
    static constexpr const char* form = "cbrush";
};
struct DrawCTools : Record<DRAW_CTOOLS, tsl_put_draw_ctools, tsl_get_draw_ctools> {
    static constexpr const char* form = "ctools";
};
struct FileSpec : Record<FILE_SPEC, tsl_put_file_spec, tsl_get_file_spec> {
    static constexpr const char* form = "filespec";
};

// A count of form Count, then that many values of form F, each taking at
// least WireSize bytes. The writer refuses a list longer than the count can
// say (the packet is marked bad); the reader takes no more values than the
// payload can still hold, and a negative count marks the packet bad.
template <class F, size_t WireSize, class Count = I16>
struct CountedList {
    using value_type = std::vector<typename F::value_type>;
    using arg_type = const value_type&;
    static void put(TSL_PACKET* p, const value_type& v) {
        if (std::cmp_greater(v.size(), std::numeric_limits<typename Count::value_type>::max())) {
            if (p) p->bad = 1;
            return;
        }
        Count::put(p, typename Count::value_type(v.size()));
        for (const auto& x : v) F::put(p, x);
    }
    static value_type get(TSL_PACKET* p) {
        const auto n = Count::get(p);
        value_type out;
        if (std::cmp_less(n, 0) || size_t(n) * WireSize > tsl_packet_remaining(p)) {
            if (p) p->bad = 1;
            return out;
        }
        out.reserve(size_t(n));
        for (size_t i = 0; i < size_t(n); ++i) out.push_back(F::get(p));
        return out;
    }
};

// A string that is never null: a null one reads as empty.
struct Text {
    using arg_type = const std::string&;
    using value_type = std::string;
    static constexpr const char* form = "str";
    static void put(TSL_PACKET* p, const std::string& s) { Str::put(p, s.c_str()); }
    static value_type get(TSL_PACKET* p) { return Str::get(p).value_or(std::string()); }
};

// u16 count, then count points (a polygon).
struct Points : CountedList<Point, 4> {
    static constexpr const char* form = "u16 pnt*";
};
// u16 count, then count window ids.
struct Windows : CountedList<Window, 4> {
    static constexpr const char* form = "u16 id*";
};
// u16 count, count x COLOR (u32).
struct ColorValues : CountedList<U32, 4> {
    static constexpr const char* form = "counted";
};
// u32 count, then count u32 values (sizes or styles of a font family).
struct U32s : CountedList<U32, 4, U32> {
    static constexpr const char* form = "u32 u32*";
};
// u32 count, then count strings (font family names); a string takes at
// least its four length bytes.
struct Strs : CountedList<Text, 4, U32> {
    static constexpr const char* form = "u32 str*";
};

using MenuTreePtr = std::shared_ptr<MENU_ITEM>;
inline MenuTreePtr own_menu_tree(MENU_ITEM* m) { return MenuTreePtr(m, [](MENU_ITEM* x) { tsl_free_menu_tree(x); }); }

// A window's menu bar that is sent only for some windows, and always just
// before a closing u16 no-reply flag: the reader finds it present when
// more than that flag is left in the payload. An absent bar is written as
// nothing at all.
struct MenuBarBeforeFlag {
    using arg_type = const MENU_ITEM*;
    using value_type = MenuTreePtr;  // null when absent or empty
    static constexpr const char* form = "[menu]";
    static void put(TSL_PACKET* p, const MENU_ITEM* m) {
        if (m) tsl_put_menu_tree(p, m);
    }
    static void put(TSL_PACKET* p, const value_type& m) { put(p, m.get()); }
    static value_type get(TSL_PACKET* p) {
        if (tsl_packet_remaining(p) <= 2) return nullptr;
        return own_menu_tree(tsl_get_menu_tree(p));
    }
};

using WinDefsPtr = std::shared_ptr<WIN_DEF>;
struct WinDefsArg {
    const WIN_DEF* defs;
    const TslIdMap* ids;
};
// A window-definition array ended by type 0; font ids travel as they are.
struct WinDefs {
    using arg_type = const WIN_DEF*;
    using value_type = WinDefsPtr;
    static constexpr const char* form = "windefs";
    static void put(TSL_PACKET* p, const WIN_DEF* d) { tsl_put_win_def_list(p, d); }
    static void put(TSL_PACKET* p, const value_type& d) { put(p, d.get()); }
    // The application side names its font records by their ids.
    static void put(TSL_PACKET* p, WinDefsArg a) { tsl_put_win_def_list(p, a.defs, a.ids); }
    static value_type get(TSL_PACKET* p) {
        return WinDefsPtr(tsl_get_win_def_list(p), [](WIN_DEF* d) { tsl_free_win_def_list(d); });
    }
};


// One element of a string list.
struct SListItem {
    std::string text;
    uint32_t data = 0;
    bool operator==(const SListItem&) const = default;
};
using SListValue = std::optional<std::vector<SListItem>>;

inline SListValue slist_value(SLIST list) {
    if (!list) return std::nullopt;
    std::vector<SListItem> items;
    for (SLIST_ELT e = xvt_slist_get_first(list); e; e = xvt_slist_get_next(list, e)) {
        long data = 0;
        const char* text = xvt_slist_get(list, e, &data);
        items.push_back({text ? text : "", uint32_t(data)});
    }
    return items;
}

// A new XVT list holding the items (null for a null value); the caller
// destroys it.
inline SLIST slist_from_value(const SListValue& v) {
    if (!v) return nullptr;
    SLIST list = xvt_slist_create();
    if (!list) return nullptr;
    for (const SListItem& item : *v) xvt_slist_add_at_pos(list, -1, item.text.c_str(), long(int32_t(item.data)));
    return list;
}

// SLIST: u16 count (-1 for null), then per element str text and u32 data.
struct SList {
    using arg_type = SLIST;
    using value_type = SListValue;
    static constexpr const char* form = "slist";
    static void put(TSL_PACKET* p, SLIST list) { tsl_put_slist(p, list); }
    static void put(TSL_PACKET* p, const value_type& v) {
        SLIST list = slist_from_value(v);
        tsl_put_slist(p, list);
        if (list) xvt_slist_destroy(list);
    }
    static value_type get(TSL_PACKET* p) {
        SLIST list = tsl_get_slist(p);
        value_type v = slist_value(list);
        if (list) xvt_slist_destroy(list);
        return v;
    }
};

// An element of a window listing: the window (0 or -1: a control of the
// listed window) and the control id (-1: the window itself).
struct WindowEntry {
    uint32_t window = 0;
    int16_t control_id = -1;
    bool operator==(const WindowEntry&) const = default;
};
struct WindowListing {
    SListValue list;
    std::vector<WindowEntry> entries;  // one per element of list
    bool operator==(const WindowListing&) const = default;
};

// A string list followed, per element, by u32 window and u16 control id.
struct SListWindows {
    using arg_type = const WindowListing&;
    using value_type = WindowListing;
    static constexpr const char* form = "slist+windows";
    static void put(TSL_PACKET* p, const WindowListing& v) {
        SList::put(p, v.list);
        size_t n = v.list ? v.list->size() : 0;
        for (size_t i = 0; i < n; ++i) {
            WindowEntry e = i < v.entries.size() ? v.entries[i] : WindowEntry{};
            tsl_packet_put_long(p, int32_t(e.window));
            tsl_packet_put_short(p, e.control_id);
        }
    }
    static value_type get(TSL_PACKET* p) {
        value_type v;
        v.list = SList::get(p);
        size_t n = v.list ? v.list->size() : 0;
        for (size_t i = 0; i < n && !tsl_packet_is_bad(p); ++i) {
            WindowEntry e;
            e.window = uint32_t(tsl_packet_get_long(p));
            e.control_id = tsl_packet_get_short(p);
            v.entries.push_back(e);
        }
        return v;
    }
};

// A menu tree (always present; a null tree is count 0).

struct MenuTree {
    using arg_type = const MENU_ITEM*;
    using value_type = MenuTreePtr;
    static constexpr const char* form = "menu";
    static void put(TSL_PACKET* p, const MENU_ITEM* tree) { tsl_put_menu_tree(p, tree); }
    static void put(TSL_PACKET* p, const value_type& tree) { tsl_put_menu_tree(p, tree.get()); }
    static value_type get(TSL_PACKET* p) { return own_menu_tree(tsl_get_menu_tree(p)); }
};

// Points up to the end of the payload (a reply whose count the request gave).
struct PointsTail {
    using value_type = std::vector<PNT>;
    using arg_type = const value_type&;
    static constexpr const char* form = "pnt...";
    static void put(TSL_PACKET* p, const value_type& v) {
        for (PNT pt : v) Point::put(p, pt);
    }
    static value_type get(TSL_PACKET* p) {
        value_type v;
        while (tsl_packet_remaining(p) >= 4) v.push_back(Point::get(p));
        return v;
    }
};

// What a list box is given: u16 flag, then a string list when the flag is
// set, else one string.
struct ListItemsValue {
    bool is_list = false;
    SListValue list;
    OptString text;
};
struct ListItems {
    using arg_type = const ListItemsValue&;
    using value_type = ListItemsValue;
    static constexpr const char* form = "u16 slist|str";
    static void put(TSL_PACKET* p, const ListItemsValue& v) {
        tsl_packet_put_ushort(p, v.is_list ? 1 : 0);
        if (v.is_list)
            SList::put(p, v.list);
        else
            Str::put(p, v.text);
    }
    static value_type get(TSL_PACKET* p) {
        value_type v;
        v.is_list = tsl_packet_get_short(p) != 0;
        if (v.is_list)
            v.list = SList::get(p);
        else
            v.text = Str::get(p);
        return v;
    }
};

// u16 found, then a string only when found.
struct FoundStrValue {
    uint16_t found = 0;
    OptString text;
};
struct FoundStr {
    using arg_type = const FoundStrValue&;
    using value_type = FoundStrValue;
    static constexpr const char* form = "u16 str?";
    static void put(TSL_PACKET* p, const FoundStrValue& v) {
        tsl_packet_put_ushort(p, v.found);
        if (v.found) Str::put(p, v.text);
    }
    static value_type get(TSL_PACKET* p) {
        value_type v;
        v.found = uint16_t(tsl_packet_get_short(p));
        if (v.found) v.text = Str::get(p);
        return v;
    }
};

// An attribute and its value: u16 attribute, then u32 value, or a string
// for the attributes whose value is text.
inline constexpr uint16_t TSL_ATTR_TEXT_VALUE = 28003;
struct AttrValueValue {
    uint16_t attr = 0;
    uint32_t value = 0;
    OptString text;  // the value of a text attribute
};
struct AttrValue {
    using arg_type = const AttrValueValue&;
    using value_type = AttrValueValue;
    static constexpr const char* form = "u16 u32|str";
    static void put(TSL_PACKET* p, const AttrValueValue& v) {
        tsl_packet_put_ushort(p, v.attr);
        if (v.attr == TSL_ATTR_TEXT_VALUE)
            Str::put(p, v.text);
        else
            U32::put(p, v.value);
    }
    static value_type get(TSL_PACKET* p) {
        value_type v;
        v.attr = uint16_t(tsl_packet_get_short(p));
        if (v.attr == TSL_ATTR_TEXT_VALUE)
            v.text = Str::get(p);
        else
            v.value = U32::get(p);
        return v;
    }
};

// Colour-component list ended by type 0 (u16 count with the terminator;
// count 0 for no list). The value holds the components without the
// terminator, or nothing for no list.
using ColorList = std::optional<std::vector<XVT_COLOR_COMPONENT>>;
struct Colors {
    using arg_type = const XVT_COLOR_COMPONENT*;
    using value_type = ColorList;
    static constexpr const char* form = "colors";
    static void put(TSL_PACKET* p, const XVT_COLOR_COMPONENT* list) { tsl_put_color_components(p, list); }
    static void put(TSL_PACKET* p, const value_type& v) {
        if (!v) return tsl_put_color_components(p, nullptr);
        std::vector<XVT_COLOR_COMPONENT> list(*v);
        list.push_back(XVT_COLOR_COMPONENT{XVT_COLOR_NULL, 0});
        tsl_put_color_components(p, list.data());
    }
    static value_type get(TSL_PACKET* p) {
        XVT_COLOR_COMPONENT* list = tsl_get_color_components(p);
        if (!list) return std::nullopt;
        std::vector<XVT_COLOR_COMPONENT> out;
        for (const XVT_COLOR_COMPONENT* c = list; c->type != XVT_COLOR_NULL; ++c) out.push_back(*c);
        free(list);
        return out;
    }
};

// A clipboard format: u16 format, and for format 2 (a named format) its
// name as str.
inline constexpr int16_t TSL_CB_FORMAT_NAMED = 2;
struct ClipFormatValue {
    int16_t format = 0;
    OptString name;
};
struct ClipFormat {
    using arg_type = const ClipFormatValue&;
    using value_type = ClipFormatValue;
    static constexpr const char* form = "u16 [str]";
    static void put(TSL_PACKET* p, const ClipFormatValue& v) {
        tsl_packet_put_short(p, v.format);
        if (v.format == TSL_CB_FORMAT_NAMED) Str::put(p, v.name);
    }
    static value_type get(TSL_PACKET* p) {
        ClipFormatValue v;
        v.format = tsl_packet_get_short(p);
        if (v.format == TSL_CB_FORMAT_NAMED) v.name = Str::get(p);
        return v;
    }
};

// Clipboard data put: u16 format; format 0 (text): u32 size, the data as a
// block when size is not -1, u32 argument; format 1 (picture): the
// picture; format 2 (named): u32 size, block, str name, u32 argument; any
// other format: nothing more.
struct ClipDataValue {
    int16_t format = 0;
    int32_t size = -1;
    std::vector<uint8_t> data;
    OptString name;
    uint32_t argument = 0;  // format 1: the picture's id
};
struct ClipData {
    using arg_type = const ClipDataValue&;
    using value_type = ClipDataValue;
    static constexpr const char* form = "cbdata";
    static void put(TSL_PACKET* p, const ClipDataValue& v) {
        tsl_packet_put_short(p, v.format);
        if (v.format == 0 || v.format == TSL_CB_FORMAT_NAMED) {
            I32::put(p, v.size);
            if (v.format == TSL_CB_FORMAT_NAMED || v.size != -1) Bytes::put(p, v.data);
            if (v.format == TSL_CB_FORMAT_NAMED) Str::put(p, v.name);
            U32::put(p, v.argument);
        } else if (v.format == 1) {
            Pict::put(p, v.argument);
        }
    }
    static value_type get(TSL_PACKET* p) {
        ClipDataValue v;
        v.format = tsl_packet_get_short(p);
        if (v.format == 0 || v.format == TSL_CB_FORMAT_NAMED) {
            v.size = I32::get(p);
            if (v.format == TSL_CB_FORMAT_NAMED || v.size != -1) v.data = Bytes::get(p);
            if (v.format == TSL_CB_FORMAT_NAMED) v.name = Str::get(p);
            v.argument = U32::get(p);
        } else if (v.format == 1) {
            v.argument = Pict::get(p);
        }
        return v;
    }
};

// The application's XVT configuration: u16 menu bar id, u16 about-box id,
// str base name, str name, str task window title.
using ConfigPtr = std::shared_ptr<XVT_CONFIG>;
struct Config {
    using arg_type = const XVT_CONFIG*;
    using value_type = ConfigPtr;
    static constexpr const char* form = "config";
    static void put(TSL_PACKET* p, const XVT_CONFIG* c) { tsl_put_config(p, c); }
    static void put(TSL_PACKET* p, const value_type& c) { put(p, c.get()); }
    static value_type get(TSL_PACKET* p) {
        auto* c = new XVT_CONFIG{};
        tsl_get_config(p, c);
        return ConfigPtr(c, [](XVT_CONFIG* x) {
            tsl_free_config_strings(x);
            delete x;
        });
    }
};

// The task window's menu bar: u16 resource id, then the menu tree when the
// id is the program's own (below 28000); the display's own bars go by id.
inline constexpr int16_t TSL_DISPLAY_MENUBAR_MIN = 28000;
struct AppMenuBarValue {
    int16_t id = 0;
    MenuTreePtr tree;
};
struct AppMenuBarArg {
    int16_t id;
    const MENU_ITEM* tree;
};
struct AppMenuBar {
    using arg_type = AppMenuBarArg;
    using value_type = AppMenuBarValue;
    static constexpr const char* form = "u16 [menu]";
    static void put(TSL_PACKET* p, AppMenuBarArg a) {
        tsl_packet_put_short(p, a.id);
        if (a.id < TSL_DISPLAY_MENUBAR_MIN) tsl_put_menu_tree(p, a.tree);
    }
    static void put(TSL_PACKET* p, const value_type& v) { put(p, AppMenuBarArg{v.id, v.tree.get()}); }
    static value_type get(TSL_PACKET* p) {
        AppMenuBarValue v;
        v.id = tsl_packet_get_short(p);
        if (v.id < TSL_DISPLAY_MENUBAR_MIN) v.tree = own_menu_tree(tsl_get_menu_tree(p));
        return v;
    }
};

}  // namespace tsl::wire
