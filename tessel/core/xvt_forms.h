// Wire forms of the XVT records, for request declarations (see
// wire_forms.h for the scalar forms and request_decl.h for their use). Each
// forwards to the one writer and reader of xvt_codec.h, so the declared
// shape and the hand-written encodings cannot drift apart.
//
// Values are owned copies; menu trees and definition arrays are shared
// pointers that free themselves.
#pragma once

#include <cstdint>
#include <cstdlib>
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

// PNT: u16 v, u16 h.
struct Point {
    using arg_type = const PNT&;
    using value_type = PNT;
    static constexpr const char* form = "pnt";
    static void put(TSL_PACKET* p, const PNT& pt) { tsl_put_point(p, &pt); }
    static value_type get(TSL_PACKET* p) {
        PNT pt{};
        tsl_get_point(p, &pt);
        return pt;
    }
};

// u16 count, then count points. The reader takes no more points than the
// payload can still hold (a point is 4 bytes).
struct Points {
    using arg_type = const std::vector<PNT>&;
    using value_type = std::vector<PNT>;
    static constexpr const char* form = "u16 pnt*";
    static void put(TSL_PACKET* p, const std::vector<PNT>& v) {
        if (v.size() > 0x7FFF) {
            if (p) p->bad = 1;
            return;
        }
        tsl_packet_put_ushort(p, uint16_t(v.size()));
        for (const PNT& pt : v) tsl_put_point(p, &pt);
    }
    static value_type get(TSL_PACKET* p) {
        int n = tsl_packet_get_short(p);
        value_type out;
        if (n < 0 || size_t(n) * 4 > tsl_packet_remaining(p)) {
            if (p) p->bad = 1;
            return out;
        }
        out.resize(size_t(n));
        for (PNT& pt : out) tsl_get_point(p, &pt);
        return out;
    }
};

struct CPen {
    using arg_type = const CPEN&;
    using value_type = CPEN;
    static constexpr const char* form = "cpen";
    static void put(TSL_PACKET* p, const CPEN& v) { tsl_put_cpen(p, &v); }
    static value_type get(TSL_PACKET* p) {
        CPEN v{};
        tsl_get_cpen(p, &v);
        return v;
    }
};

struct CBrush {
    using arg_type = const CBRUSH&;
    using value_type = CBRUSH;
    static constexpr const char* form = "cbrush";
    static void put(TSL_PACKET* p, const CBRUSH& v) { tsl_put_cbrush(p, &v); }
    static value_type get(TSL_PACKET* p) {
        CBRUSH v{};
        tsl_get_cbrush(p, &v);
        return v;
    }
};

struct DrawCTools {
    using arg_type = const DRAW_CTOOLS&;
    using value_type = DRAW_CTOOLS;
    static constexpr const char* form = "ctools";
    static void put(TSL_PACKET* p, const DRAW_CTOOLS& v) { tsl_put_draw_ctools(p, &v); }
    static value_type get(TSL_PACKET* p) {
        DRAW_CTOOLS v{};
        tsl_get_draw_ctools(p, &v);
        return v;
    }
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

// A u16 count and that many values of form F. The reader takes no more
// values than the payload can still hold.
template <class F, size_t WireSize>
struct Counted {
    using value_type = std::vector<typename F::value_type>;
    using arg_type = const value_type&;
    static constexpr const char* form = "counted";
    static void put(TSL_PACKET* p, const value_type& v) {
        tsl_packet_put_short(p, int16_t(v.size()));
        for (const auto& x : v) F::put(p, x);
    }
    static value_type get(TSL_PACKET* p) {
        value_type v;
        int16_t n = tsl_packet_get_short(p);
        if (n < 0) return v;
        if (size_t(n) * WireSize > tsl_packet_remaining(p)) {
            p->bad = 1;
            return v;
        }
        for (int i = 0; i < n; ++i) v.push_back(F::get(p));
        return v;
    }
};

// u16 count, count x COLOR (u32).
using ColorValues = Counted<U32, 4>;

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

}  // namespace tsl::wire
