// View-object stubs: attributes (Tessel's own among them), rectangles,
// moves, types, validity, destruction, and the calls the window record
// does not answer alone: values asked once and kept, titles, flags,
// formatters, palettes and point translation.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/xvt/api/vobj.h"
#include "platform/xvt/axvt.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"
#include "tessel/stubs_common.h"

using namespace tsl;

namespace {

// These attributes belong to this process: getting one asks axvt with NULL_WIN, so the window
// named by the caller plays no part. When set, 706, 800 and 801 are caught earlier in
// xvt_vobj_set_attr because the display must hear of them too; the rest stay here.
bool local_xvt_attr(long attr) {
    switch (attr) {
        case 700: case 702: case 703: case 706: case 707: case 709: case 710: case 711: case 800: case 801:
            return true;
        default:
            return false;
    }
}

// The display's own number of a platform attribute, or 0 when the display's
// platform has none.
long platform_attr_for_get(TSL_STUB_LINK* l, long attr) {
    // The same field answers attribute 28011. The two tables do not overlap: 28151 gives 10027 on
    // platform 300 or 400 but 0 on 500, and 28251 gives 13007 on 500 but 0 on the others.
    int16_t platform = l->display_params[1];
    if (platform == 300 || platform == 400) {
        switch (attr) {
            case 28105: return 10022;
            case 28151: return 10027;
            case 28152: return 10023;
            case 28153: return 10007;
            case 28154: return 10026;
        }
    } else if (platform == 500) {
        switch (attr) {
            case 28251: return 13007;
            case 28252: return 13006;
            case 28253: return 13003;
            case 28254: return 13004;
            case 28255: return 13010;
            case 28256: return 13005;
            case 28257: return 13009;
            case 28258: return 13000;
        }
    }
    return 0;
}

// Covers the numbers of both tables whatever the display's platform, so that one foreign to the
// display is stopped here and does not fall through to the cache or to the general 28001 to 28999
// range.
bool is_platform_attr(long attr) { return attr == 28105 || (attr >= 28151 && attr <= 28154) || (attr >= 28251 && attr <= 28258); }

// The number travels in 16 bits and the value in 32, with no text. A value of -1 leaves as
// 0xFFFFFFFF, and the getters bring it back through int32_t.
void send_set_attr(TSL_STUB_LINK* l, uint32_t win, long attr, long value) {
    stub_send<rq::xvt_vobj_set_attr>(l, win, wire::AttrValueValue{uint16_t(attr), uint32_t(value), std::nullopt});
}

}  // namespace

namespace {

// A palette handle is only a number in pointer form here: it crosses the wire as 32 bits, and
// nothing in these stubs looks behind it.
XVT_PALETTE palette_of(uint32_t raw) { return reinterpret_cast<XVT_PALETTE>(uintptr_t(raw)); }
uint32_t raw_of(XVT_PALETTE palet) { return uint32_t(reinterpret_cast<uintptr_t>(palet)); }

}  // namespace

// An app_data of -1 means the value has not been asked for yet, which is how xvt_win_get_ctl
// starts its records. After one good reply the record answers alone; a program that stores -1
// itself causes the display to be asked again.
long xvt_vobj_get_data(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return 0;
    if (r->app_data == -1) {
        auto v = stub_call<rq::xvt_vobj_get_data>(l, r->id);
        // Waiting for a reply can dispatch events, and a handler may destroy this very window. The
        // record is therefore looked up again before anything is written to it; the other getters
        // that keep an answer do the same.
        if (!v || !tsl_win_rec_is_known(l->objects, r)) return 0;
        // The 32-bit reply is read as signed before it is widened, so 0xFFFFFFFE becomes -2 and
        // not 4294967294 where long has 64 bits.
        r->app_data = long(int32_t(std::get<0>(*v)));
    }
    return r->app_data;
}

long xvt_vobj_get_flags(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return 0;
    // Flags are not kept on the record, so each call is a round trip to the display.
    auto v = stub_call<rq::xvt_vobj_get_flags>(l, r->id);
    return v ? long(int32_t(std::get<0>(*v))) : 0;
}

XVT_PALETTE xvt_vobj_get_palet(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return nullptr;
    // A null palette stands for not asked yet. If the display answers 0 the field stays null, and
    // the next call asks again.
    if (!r->palette) {
        auto v = stub_call<rq::xvt_vobj_get_palet>(l, r->id);
        if (!v || !tsl_win_rec_is_known(l->objects, r)) return nullptr;
        r->palette = palette_of(std::get<0>(*v));
    }
    return r->palette;
}

void xvt_vobj_set_palet(WINDOW win, XVT_PALETTE palet) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return;
    // Kept on the record first, so that xvt_vobj_get_palet answers without a round trip. Setting a
    // null palette puts the field back to unknown.
    r->palette = palet;
    stub_send<rq::xvt_vobj_set_palet>(l, r->id, raw_of(palet));
}

WINDOW xvt_vobj_get_parent(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return NULL_WIN;
    // The stored pointer may name a parent that has since gone, so it is used only while the
    // record table still knows it; otherwise the display is asked.
    if (r->parent && tsl_win_rec_is_known(l->objects, r->parent)) return tsl_win_of(r->parent);
    auto v = stub_call<rq::xvt_vobj_get_parent>(l, r->id);
    // 0xFFFFFFFF is the answer for no parent. The child's own record is checked as well, since it
    // is written below.
    if (!v || std::get<0>(*v) == 0xFFFFFFFFu || !tsl_win_rec_is_known(l->objects, r)) return NULL_WIN;
    TSL_WIN_REC* p = tsl_win_rec_from_id(l->objects, std::get<0>(*v));
    // A window is never its own parent (nor one of its children's).
    for (TSL_WIN_REC* up = p; up; up = up->parent)
        if (up == r) return NULL_WIN;
    // Stored only after the walk upwards has not met r, which keeps the parent chain free of
    // loops. If the display named a child c whose parent is r, the walk would go from c to r and
    // the answer would be refused; storing it would make later walks endless.
    r->parent = p;
    return tsl_win_of(p);
}

char* xvt_vobj_get_title(WINDOW win, char* buf, long size) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !buf || size <= 0) return nullptr;
    // A title the application set and nobody on the display can change
    // is answered here, as the display would answer it.
    if (r->title && !r->closing) {
        // The limit of 0xFFFF matches the 16-bit size that the request below carries, so both ways
        // cut at the same place. One byte is kept for the terminator: with size 5 the title
        // "Report" gives min(6, 4) = 4 characters, "Repo".
        size_t n = std::min(std::strlen(r->title), size_t(std::min<long>(size, 0xFFFF) - 1));
        std::memcpy(buf, r->title, n);
        buf[n] = '\0';
        return buf;
    }
    auto v = stub_call<rq::xvt_vobj_get_title>(l, r->id, uint16_t(std::min<long>(size, 0xFFFF)));
    if (!v) return nullptr;
    const wire::OptString& text = std::get<0>(*v);
    // A reply without text gives an empty string, while no reply at all gives nullptr. The length
    // is cut again here, so the buffer holds whatever the display sends back.
    size_t n = text ? std::min(text->size(), size_t(size - 1)) : 0;
    if (n) std::memcpy(buf, text->data(), n);
    buf[n] = '\0';
    return buf;
}

BOOLEAN xvt_vobj_is_focusable(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    return r ? first_or<BOOLEAN>(stub_call<rq::xvt_vobj_is_focusable>(l, r->id), FALSE) : FALSE;
}

void xvt_vobj_raise(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<rq::xvt_vobj_raise>(l, r->id);
}

void xvt_vobj_set_enabled(WINDOW win, BOOLEAN enabled) {
    TSL_STUB_LINK* l = tsl_stub_link();
    // Any nonzero BOOLEAN goes out as exactly 1.
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<rq::xvt_vobj_set_enabled>(l, r->id, uint16_t(enabled ? 1 : 0));
}

void xvt_vobj_set_visible(WINDOW win, BOOLEAN visible) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) stub_send<rq::xvt_vobj_set_visible>(l, r->id, uint16_t(visible ? 1 : 0));
}

void xvt_vobj_set_title(WINDOW win, const char* title) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (TSL_WIN_REC* r = tsl_stub_rec(l, win)) {
        // The record hears of the title before the display does, because xvt_vobj_get_title
        // prefers the record's copy to a request.
        tsl_win_rec_note_title(r, title);
        stub_send<rq::xvt_vobj_set_title>(l, r->id, title);
    }
}

// The display calls the formatter back by its token; the record keeps the
// function and its data.
void xvt_vobj_set_formatter(WINDOW win, XVT_FORMATTER formatter, long data) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return;
    // A function address means nothing to the display, so a registered token goes in its place.
    // Token 0 means no formatter, and xvt_vobj_get_formatter reads it that way.
    uint32_t token =
        formatter ? tsl_token_register(l->objects, TSL_ID_FORMATTER, reinterpret_cast<void (*)()>(formatter)) : 0;
    r->formatter = token;
    // The data stays on this side and is not sent; tsl_vobj_get_formatter_data hands it out.
    r->formatter_data = data;
    stub_send<rq::xvt_vobj_set_formatter>(l, r->id, token);
}

XVT_FORMATTER xvt_vobj_get_formatter(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !r->formatter) return nullptr;
    // The lookup must use the same kind, TSL_ID_FORMATTER, under which the token was registered.
    return reinterpret_cast<XVT_FORMATTER>(tsl_token_lookup(l->objects, TSL_ID_FORMATTER, r->formatter));
}

long tsl_vobj_get_formatter_data(WINDOW win) {
    TSL_WIN_REC* r = tsl_stub_rec(tsl_stub_link(), win);
    return r ? r->formatter_data : 0;
}

void xvt_vobj_translate_points(WINDOW from, WINDOW to, PNT* points, int count) {
    TSL_STUB_LINK* l = tsl_stub_link();
    // A count outside 1 to 0x7FFF is refused whole and the caller's points stay as they were. The
    // same holds when no reply comes, since the array is written only at the end.
    if (!l || !points || count <= 0 || count > 0x7FFF) return;
    // The request works on a copy. If the reply holds fewer points than were given, say 3 for 4,
    // the last one keeps its untranslated value.
    std::vector<PNT> given(points, points + count);
    auto v = stub_call<rq::xvt_vobj_translate_points>(l, tsl_stub_win_id(l, from), tsl_stub_win_id(l, to), given);
    if (!v) return;
    // Never more points than the caller gave, whatever the reply holds.
    const std::vector<PNT>& got = std::get<0>(*v);
    std::copy_n(got.begin(), std::min(got.size(), size_t(count)), points);
}

// ---- attributes

long xvt_vobj_get_attr(WINDOW win, long attr) {
    // Only the link is required: with no window record the id sent is 0, and 28001 gives 0. The
    // order of the tests matters, as values held by the link or this process come first, then the
    // platform numbers, then the cache, and the display last.
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return 0;
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    switch (attr) {
        case ATTR_CONFIG: return reinterpret_cast<long>(l->config);
        case ATTR_SCREEN_WINDOW: return reinterpret_cast<long>(tsl_win_of(l->screen_window));
        case ATTR_TASK_WINDOW: return reinterpret_cast<long>(tsl_win_of(l->task_window));
        case 28001: return r ? r->attr_value : 0;
        case 28010: return l->display_params[0];
        case 28011: return l->display_params[1];
        case 28012:
            // The first part goes in the top byte, the second in the next and the third in the low
            // 16 bits: 4, 5 and 6 give 0x04050006.
            return (long(l->display_version[0]) << 24) | (long(l->display_version[1]) << 16) | l->display_version[2];
        // This hands out the link's own pointer as a number, not a copy, so the caller must not
        // free it.
        case 28013: return reinterpret_cast<long>(l->user_name);
        case 28014: return reinterpret_cast<long>(l->key);
        case 28018: return l->settings.local_timers;
        case 28019: return l->settings.batching;
        case 28022: return l->settings.codeset;
    }
    if (local_xvt_attr(attr)) return axvt_vobj_get_attr(NULL_WIN, attr);
    if (int16_t* s = tsl_stub_no_reply_setting(l->settings, int(attr))) return *s;
    uint32_t id = r ? r->id : 0;
    // Platform attributes go under the display's own number and are not cached. One that the
    // platform lacks gives 0 without a request.
    if (is_platform_attr(attr)) {
        long asked = platform_attr_for_get(l, attr);
        if (!asked) return 0;
        auto v = stub_call<rq::xvt_vobj_get_attr>(l, id, uint16_t(asked));
        return v ? long(int32_t(std::get<0>(*v))) : 0;
    }
    // The cache is keyed by the attribute number alone, so a value learnt through one window also
    // answers for the others.
    int i = tsl_attr_cache_find(l->objects, int32_t(attr));
    if (i >= 0) return l->objects->attr_cache[i].value;
    auto v = stub_call<rq::xvt_vobj_get_attr>(l, id, uint16_t(attr));
    // A failed request is not cached, so the next call tries again.
    if (!v) return 0;
    long value = long(int32_t(std::get<0>(*v)));
    tsl_attr_cache_set(l->objects, int32_t(attr), value);
    return value;
}

void xvt_vobj_set_attr(WINDOW win, long attr, long value) {
    TSL_STUB_LINK* l = tsl_stub_link();
    if (!l) return;
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    uint32_t id = r ? r->id : 0;
    // Kept per window on the record, which is where xvt_vobj_get_attr reads it, and sent to the
    // display as well.
    if (attr == 28001) {
        if (r) r->attr_value = int32_t(value);
        send_set_attr(l, id, attr, value);
        return;
    }
    // Here value is a pointer to text. The text itself is sent and the number field is 0, since an
    // address has no use on the display; a null pointer sends no text.
    if (attr == 28003) {
        const char* text = reinterpret_cast<const char*>(value);
        stub_send<rq::xvt_vobj_set_attr>(
            l, id, wire::AttrValueValue{28003, 0, text ? wire::OptString(text) : std::nullopt});
        return;
    }
    // The no-reply settings of text-edit paragraphs and lists are read only.
    if (attr >= TSL_ATTR_NO_REPLY_WINDOW && attr <= TSL_ATTR_NO_REPLY_NAV) {
        *tsl_stub_no_reply_setting(l->settings, int(attr)) = int16_t(value);
        return;
    }
    switch (attr) {
        case 28015:
        case 28016: {
            // These two go as a status packet, numbered 0 or 2, with the value written as decimal
            // text, so 15 travels as "15".
            TSL_PACKET* p = tsl_packet_new(STATUS_PACKET, attr == 28015 ? 0 : 2);
            // With no send function the packet is still this function's to free; after l->send it
            // is not touched again.
            if (!p || !l->send) {
                tsl_packet_free(p);
                return;
            }
            tsl_packet_put_string(p, std::to_string(value).c_str());
            l->send(l, p);
            return;
        }
        case 28017: tsl_sync_with_display(); return;
        case TSL_ATTR_ASK_FONT_MEASURES: tsl_dwin_ask_font_measures(win); return;
        case 28018: l->settings.local_timers = int16_t(value); return;
        case 28019:
            // Nothing queued may stay behind when batching stops.
            if (l->flush) l->flush(l);
            l->settings.batching = int16_t(value);
            return;
        case 28022:
            // The code set is loaded here before the display is told. If that fails, an error is
            // raised and neither side changes, so both keep using the same one.
            if (!l->load_codeset || !l->load_codeset(l, "default.bct")) {
                axvt_errmsg_raise(NULL_WIN, SEV_ERROR, 22216705, "host", 9450, nullptr);
                return;
            }
            send_set_attr(l, id, attr, value);
            l->settings.codeset = int16_t(value);
            return;
        // Accepted and dropped. Without this case 713 would reach the general range below and be
        // sent and cached.
        case 713: return;
        case 706:
            axvt_vobj_set_attr(NULL_WIN, attr, value);
            send_set_attr(l, id, attr, value);
            return;
        case 800: case 801:
            // The font mapper and font dialog are functions of this process:
            // the display only needs to know whether one is set, never where
            // it lives.
            axvt_vobj_set_attr(NULL_WIN, attr, value);
            send_set_attr(l, id, attr, value ? 1 : 0);
            return;
    }
    if (local_xvt_attr(attr)) {
        axvt_vobj_set_attr(NULL_WIN, attr, value);
        return;
    }
    if (is_platform_attr(attr)) {
        int16_t platform = l->display_params[1];
        if (platform == 300 || platform == 400) {
            // The number is translated as for a get, so 28153 is sent as 10007; one without a
            // counterpart is dropped.
            long own = platform_attr_for_get(l, attr);
            if (own) send_set_attr(l, id, own, value);
        } else if (platform == 500 && attr >= 28251) {
            send_set_attr(l, id, attr, value);
        }
        return;
    }
    // Numbers outside both ranges, such as 5000, are ignored. Those inside are cached as sent, so
    // a later get returns the new value without asking.
    if ((attr >= 1 && attr <= 999) || (attr >= 28001 && attr <= 28999)) {
        send_set_attr(l, id, attr, value);
        tsl_attr_cache_set(l->objects, int32_t(attr), value);
    }
}

// ---- view objects answered from the record while it knows

namespace {
// Only all four sides at -1 mean unknown. A window moved partly off the screen, with left -1 and
// top 10, still has a known rectangle.
bool rect_unknown(const RCT& r) { return r.top == -1 && r.left == -1 && r.bottom == -1 && r.right == -1; }
}  // namespace

RCT* xvt_vobj_get_client_rect(WINDOW win, RCT* rect) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !rect) return nullptr;
    // Asked once and then kept until xvt_vobj_move changes it. On every failure the result is
    // nullptr and the caller's rectangle is left untouched.
    if (rect_unknown(r->client)) {
        auto v = stub_call<rq::xvt_vobj_get_client_rect>(l, r->id);
        if (!v || !std::get<0>(*v)) return nullptr;
        if (!tsl_win_rec_is_known(l->objects, r)) return nullptr;
        r->client = *std::get<0>(*v);
    }
    *rect = r->client;
    return rect;
}

RCT* xvt_vobj_get_outer_rect(WINDOW win, RCT* rect) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r || !rect) return nullptr;
    // Works like the client rectangle, with its own field: knowing one does not make the other
    // known.
    if (rect_unknown(r->outer)) {
        auto v = stub_call<rq::xvt_vobj_get_outer_rect>(l, r->id);
        if (!v || !std::get<0>(*v)) return nullptr;
        if (!tsl_win_rec_is_known(l->objects, r)) return nullptr;
        r->outer = *std::get<0>(*v);
    }
    *rect = r->outer;
    return rect;
}

void xvt_vobj_move(WINDOW win, const RCT* rect) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return;
    // The client area is worked out from the new size with its origin at 0, 0: top 10, left 20,
    // bottom 110, right 220 give a client of 0, 0, 100, 200. With a null rect both become unknown,
    // so the next get asks the display.
    if (rect) {
        r->outer = *rect;
        r->client = RCT{0, 0, int16_t(rect->bottom - rect->top), int16_t(rect->right - rect->left)};
    } else {
        r->outer = r->client = RCT{-1, -1, -1, -1};
    }
    stub_send<rq::xvt_vobj_move>(l, r->id, rect);
}

int16_t xvt_vobj_get_type(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    if (!r) return W_NONE;
    // Type 0 means not known yet, as for controls found by xvt_win_get_ctl. If no answer comes, 0
    // is returned and stays, so a later call asks again.
    if (r->window_type == 0) {
        auto v = stub_call<rq::xvt_vobj_get_type>(l, r->id);
        if (v && tsl_win_rec_is_known(l->objects, r)) r->window_type = std::get<0>(*v);
    }
    return int16_t(r->window_type);
}

BOOLEAN xvt_vobj_is_valid(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    // A window without a record is invalid without a request; for one with a record the display
    // decides.
    TSL_WIN_REC* r = tsl_stub_rec_if_known(l, win);
    if (!r) return FALSE;
    return first_or<BOOLEAN>(stub_call<rq::xvt_vobj_is_valid>(l, r->id), FALSE);
}

void xvt_vobj_set_data(WINDOW win, long data) {
    if (TSL_WIN_REC* r = tsl_stub_rec(tsl_stub_link(), win)) r->app_data = data;
}

// ---- destruction

namespace {

// Old displays answer no destroy: their E_DESTROY ends the wait instead,
// for the window types that get one.
bool destroy_sends_event(int32_t type) {
    switch (type) {
        case W_DOC: case W_PLAIN: case W_DBL: case W_TASK: case W_MODAL: case WD_MODAL: case WD_MODELESS:
            return true;
        default:
            return false;
    }
}

void forget_in_parent(TSL_WIN_REC* r) {
    TSL_WIN_REC* p = r->parent;
    // The parent may have gone before the child, so its pointer is tested before use.
    if (!p || !tsl_win_rec_is_known(r->objects, p)) return;
    int32_t n = 0;
    for (int32_t i = 0; i < p->control_count; ++i)
        if (p->controls[i].record != r) p->controls[n++] = p->controls[i];
    // The entries were moved down in place and kept their order: A, r, B becomes A, B with a count
    // of 2. The record itself is not freed here.
    p->control_count = n;
}

}  // namespace

void xvt_vobj_destroy(WINDOW win) {
    TSL_STUB_LINK* l = tsl_stub_link();
    TSL_WIN_REC* r = tsl_stub_rec(l, win);
    // A window already closing is not closed again: its destruction waits
    // already, and a second one would wait inside the first's wait, as
    // often as the display repeats what makes the program close it.
    if (!r || r->closing) return;
    // Set before the synchronisation below, because that dispatches events and a handler may call
    // this function for the same window. It also stops xvt_vobj_get_title from answering out of
    // the record.
    r->closing = 1;
    tsl_sync_with_display();
    // The handlers run by the synchronisation may have ended the connection or removed the record,
    // so r is not touched before both are checked.
    if (!tsl_stub_alive(l) || !tsl_win_rec_is_known(l->objects, r)) return;
    int32_t type = r->window_type;
    if (!stub_send<rq::xvt_vobj_destroy>(l, r->id)) return;
    // Once out of the parent's table, a control that is going can no longer be found there by
    // xvt_win_get_ctl.
    forget_in_parent(r);
    if (tsl_stub_display_is_old(l)) {
        if (!destroy_sends_event(type)) return;
        // Until the window's E_DESTROY has been handled (its record is gone);
        // a wait that ends without a reply means the connection is gone.
        while (tsl_stub_alive(l) && tsl_win_rec_is_known(l->objects, r))
            if (!stub_call<rq::xvt_app_process_pending_events>(l)) break;
        return;
    }
    // Newer displays answer the destroy itself. All events pass during the wait, so the window's
    // handler can still run; r may be gone afterwards and must not be used.
    stub_await<rq::xvt_vobj_destroy>(l, TSL_WAIT_ALL);
}
