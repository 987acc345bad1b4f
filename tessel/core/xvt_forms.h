// Wire forms of the XVT records, for request declarations (see
// wire_forms.h for the scalar forms and request_decl.h for their use). Each
// forwards to the one writer and reader of xvt_codec.h, so the declared
// shape and the hand-written encodings cannot drift apart.
//
// Values are owned copies; menu trees and definition arrays are shared
// pointers that free themselves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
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
// A window-definition array ended by type 0; font ids travel as they are.
struct WinDefs {
    using arg_type = const WIN_DEF*;
    using value_type = WinDefsPtr;
    static constexpr const char* form = "windefs";
    static void put(TSL_PACKET* p, const WIN_DEF* d) { tsl_put_win_def_list(p, d); }
    static void put(TSL_PACKET* p, const value_type& d) { put(p, d.get()); }
    static value_type get(TSL_PACKET* p) {
        return WinDefsPtr(tsl_get_win_def_list(p), [](WIN_DEF* d) { tsl_free_win_def_list(d); });
    }
};

}  // namespace tsl::wire
