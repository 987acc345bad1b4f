// Font stubs: XVT_FNTID values are font records that answer from what they
// know and ask the display (through the shared font the record resolves
// to) only for what they do not.
#include <cstdlib>
#include <cstring>

#include "platform/xvt/api/event.h"
#include "platform/xvt/api/font.h"
#include "tessel/stubs_common.h"

using namespace tsl::stubs;
namespace rq = tsl::rq;

namespace {

// The record's window when it is still a live record.
TSL_WIN_REC* mapped_window(TSL_STUB_LINK* link, TSL_FONT_REC* f) {
    // The stored pointer is checked against the link's known objects before it is handed out, so
    // callers such as xvt_font_map_using_default may read the window's fields. Without a link the
    // font counts as unmapped.
    return link && f->mapped_window && tsl_win_rec_is_known(link->objects, f->mapped_window) ? f->mapped_window
                                                                                           : nullptr;
}

// Whether the font cache may stand in for the record's values.
bool cache_applies(TSL_STUB_LINK* link, TSL_FONT_REC* f) { return mapped_window(link, f) && !has_font_mapper(); }

// Answers from the record's string when it has one, otherwise asks the display under the id the
// font resolves to and keeps the reply in the record. A null field means the answer is asked for
// each time and not kept. No link, font, id, reply or text gives 0, and buf is then left alone.
template <class Decl>
long ask_text(XVT_FNTID font, char* buf, long max, char* TSL_FONT_REC::*field) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_FONT_REC* f = font_rec(font);
    if (!link || !f) return 0;
    // A null pointer is the mark for "not known yet", so an empty string already held is an answer
    // too.
    if (field && f->*field) return copy_out(f->*field, buf, max);
    uint32_t id = resolved_font_id(link, f);
    if (!id) return 0;
    auto r = tsl::stub_call<Decl>(link, id, uint32_t(max));
    if (!r || !std::get<0>(*r)) return 0;
    // text refers into r, so r has to outlive both the strdup and the final copy_out.
    const std::string& text = *std::get<0>(*r);
    if (field) {
        // The record owns its strings as malloc memory. The old value goes first so that a string
        // stored while the call waited does not leak, and free accepts null.
        std::free(f->*field);
        f->*field = strdup(text.c_str());
    }
    return copy_out(text, buf, max);
}

// Number counterpart of ask_text. The caller decides whether the value is known, because the
// unknown mark differs: a negative size, but exactly -1 for style. Passing known as true needs a
// non-null field, which is read without a check.
template <class Decl>
long ask_number(XVT_FNTID font, int32_t TSL_FONT_REC::*field, bool known) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_FONT_REC* f = font_rec(font);
    if (!f) return 0;
    if (known) return f->*field;
    uint32_t id = resolved_font_id(link, f);
    if (!id) return 0;
    auto r = tsl::stub_call<Decl>(link, id);
    if (!r) return 0;
    if (field) f->*field = int32_t(std::get<0>(*r));
    return long(std::get<0>(*r));
}

// Flags have no place in the record, so each call asks the display. No font, no id and no reply
// are all reported as FALSE and cannot be told from a real FALSE.
template <class Decl>
BOOLEAN ask_flag(XVT_FNTID font) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_FONT_REC* f = font_rec(font);
    uint32_t id = f ? resolved_font_id(link, f) : 0;
    if (!id) return FALSE;
    auto r = tsl::stub_call<Decl>(link, id);
    return r && std::get<0>(*r) ? TRUE : FALSE;
}

// Sends a setter when the font exists on the display.
template <class Decl, class V>
void send_if_on_display(TSL_FONT_REC* f, V value) {
    TSL_STUB_LINK* link = tsl_stub_link();
    // The setter goes to the record's own id, not to the shared font that the queries resolve to.
    // While on_display is 0 the change stays in the record.
    if (link && f->on_display) tsl::stub_send<Decl>(link, tsl_font_rec_id(link->objects, f), value);
}

}  // namespace

XVT_FNTID xvt_font_create(void) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link) return NULL_FNTID;
    TSL_FONT_REC* f = tsl_font_rec_new();
    // With the no-reply setting the font starts as a local record: nothing is sent and on_display
    // is not set here, so the setters stay silent until something creates it on the display.
    if (!f || tsl::stub_no_reply_flag<rq::xvt_font_create>(link)) return font_of(f);
    uint32_t id = tsl_font_rec_id(link->objects, f);
    auto r = id ? tsl::stub_call<rq::xvt_font_create>(link, id, uint16_t(0)) : std::nullopt;
    // Zero from the display means it made no font, which is treated like a missing reply: the
    // record is dropped and the caller gets NULL_FNTID.
    if (!r || std::get<0>(*r) == 0) {
        drop_font_after_call(link, f);
        return NULL_FNTID;
    }
    f->on_display = 1;
    return font_of(f);
}

void xvt_font_destroy(XVT_FNTID font) {
    TSL_FONT_REC* f = font_rec(font);
    if (!f) return;
    TSL_STUB_LINK* link = tsl_stub_link();
    // The id is read from the record, so the message has to go out before the record is freed. A
    // font that was not created on the display is freed without a message.
    if (link && f->on_display) tsl::stub_send<rq::xvt_font_destroy>(link, tsl_font_rec_id(link->objects, f));
    tsl_font_rec_free(f);
}

void xvt_font_copy(XVT_FNTID dest, XVT_FNTID source, unsigned long mask) {
    TSL_FONT_REC* d = font_rec(dest);
    TSL_FONT_REC* s = font_rec(source);
    if (!d || !s || !mask) return;
    // on_display tells whether the destination itself exists on the display and is not an
    // attribute to copy. It is saved and put back so that the record copy cannot make an uncreated
    // font look created, which would let setters send an unknown id.
    uint16_t on_display = d->on_display;
    tsl_font_rec_copy(d, s);
    d->on_display = on_display;
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link) return;
    // The display can copy only into a font it has, so a destination still local is created first
    // when the source is on the display. If neither is, nothing is created and the copy stays
    // local.
    if (!d->on_display && s->on_display) tsl_font_create_remote(link->objects, d);
    uint32_t sid = resolved_font_id(link, s);
    // The flag is tested again because the creation above may have changed it. The destination is
    // named by its own id, the source by the id it resolves to.
    if (d->on_display && sid) tsl::stub_send<rq::xvt_font_copy>(link, tsl_font_rec_id(link->objects, d), sid, uint32_t(mask));
}

// Validity is a local matter: a value that yields a record is valid, whether or not the display
// has the font.
BOOLEAN xvt_font_is_valid(XVT_FNTID font) { return font_rec(font) ? TRUE : FALSE; }
long xvt_font_get_app_data(XVT_FNTID font) { return font_rec(font) ? font_rec(font)->app_data : 0; }
void xvt_font_set_app_data(XVT_FNTID font, long data) {
    if (TSL_FONT_REC* f = font_rec(font)) f->app_data = data;
}

long xvt_font_get_family(XVT_FNTID font, char* buf, long max) {
    return ask_text<rq::xvt_font_get_family>(font, buf, max, &TSL_FONT_REC::family);
}
long xvt_font_get_family_mapped(XVT_FNTID font, char* buf, long max) {
    // The mapped family depends on the current mapping, so no field is passed and the reply is not
    // kept.
    return ask_text<rq::xvt_font_get_family_mapped>(font, buf, max, nullptr);
}

long xvt_font_get_native_desc(XVT_FNTID font, char* buf, long max) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_FONT_REC* f = font_rec(font);
    if (!f) return 0;
    // The cache is tried first since it may supply the description and save the question to the
    // display.
    if (cache_applies(link, f)) tsl_font_rec_take_metrics(link->objects, f);
    // A description already held is returned even for an unmapped font. Without one, an unmapped
    // font gets an empty string and the display is not asked.
    if (!f->native_desc && !mapped_window(link, f)) return copy_out("", buf, max);
    long n = ask_text<rq::xvt_font_get_native_desc>(font, buf, max, &TSL_FONT_REC::native_desc);
    // What the display has just answered is offered to the cache, for fonts that are mapped while
    // no font mapper is set.
    if (cache_applies(link, f)) tsl_font_cache_add(link->objects, f);
    return n;
}

long xvt_font_get_size(XVT_FNTID font) {
    TSL_FONT_REC* f = font_rec(font);
    // Negative means unknown, so a size of 0 counts as known and is returned without asking.
    return ask_number<rq::xvt_font_get_size>(font, &TSL_FONT_REC::size, f && f->size >= 0);
}
XVT_FONT_STYLE_MASK xvt_font_get_style(XVT_FNTID font) {
    TSL_FONT_REC* f = font_rec(font);
    // The test is for -1 exactly, not for negative values, because a mask with its top bit set is
    // also negative as an int32_t and is still a known style.
    return XVT_FONT_STYLE_MASK(ask_number<rq::xvt_font_get_style>(font, &TSL_FONT_REC::style, f && f->style != -1));
}
long xvt_font_get_size_mapped(XVT_FNTID font) { return ask_number<rq::xvt_font_get_size_mapped>(font, nullptr, false); }
XVT_FONT_STYLE_MASK xvt_font_get_style_mapped(XVT_FNTID font) {
    return XVT_FONT_STYLE_MASK(ask_number<rq::xvt_font_get_style_mapped>(font, nullptr, false));
}

BOOLEAN xvt_font_has_valid_native_desc(XVT_FNTID font) { return ask_flag<rq::xvt_font_has_valid_native_desc>(font); }

BOOLEAN xvt_font_is_scalable(XVT_FNTID font) {
    TSL_FONT_REC* f = font_rec(font);
    // An unmapped font is reported as not scalable without asking the display.
    if (!f || !mapped_window(tsl_stub_link(), f)) return FALSE;
    return ask_flag<rq::xvt_font_is_scalable>(font);
}

void xvt_font_get_metrics(XVT_FNTID font, int* leading, int* ascent, int* descent) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_FONT_REC* f = font_rec(font);
    // The results start at 0 and are written at the end on every path, so a caller with a null
    // font or no link still gets defined numbers.
    int l = 0, a = 0, d = 0;
    if (link && f) {
        if (cache_applies(link, f)) tsl_font_rec_take_metrics(link->objects, f);
        // One unknown value is enough to ask for the whole set: with leading 2 and ascent -1 the
        // reply replaces leading, ascent and descent together.
        if (f->leading < 0 || f->ascent < 0 || f->descent < 0) {
            uint32_t id = resolved_font_id(link, f);
            auto r = id ? tsl::stub_call<rq::xvt_font_get_metrics>(link, id) : std::nullopt;
            if (r) std::tie(f->leading, f->ascent, f->descent) = *r;
        }
        // The metrics are handed out together or not at all. Leading 3, ascent 11 and descent -1
        // come out as 0, 0, 0 rather than as a mix of real and missing values.
        if (f->leading >= 0 && f->ascent >= 0 && f->descent >= 0) l = f->leading, a = f->ascent, d = f->descent;
        // The call may have ended the link, so the current link is compared with the old pointer
        // before link->objects is used again.
        if (tsl_stub_link() == link && cache_applies(link, f)) tsl_font_cache_add(link->objects, f);
    }
    if (leading) *leading = l;
    if (ascent) *ascent = a;
    if (descent) *descent = d;
}

void xvt_font_map(XVT_FNTID font, WINDOW win) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_FONT_REC* f = font_rec(font);
    TSL_WIN_REC* w = win_rec(link, win);
    if (!f || !w) return;
    f->print = w->window_type == W_PRINT;
    // Metrics held so far belong to the previous mapping, so they are dropped and the next query
    // fetches them anew.
    tsl_font_rec_clear_metrics(f);
    uint32_t id = resolved_font_id(link, f);
    if (!id) return;
    f->mapped_window = w;
    f->mapped = 1;
    bool mapper = has_font_mapper();
    // The message goes without waiting only if the version check holds and no font mapper is set.
    // Otherwise the stub waits for the answer, though it does not use the value, so the display
    // has dealt with the mapping before this returns.
    if (tsl_stub_display_v2(link) && !mapper)
        tsl::stub_send<rq::xvt_font_map>(link, id, w->id);
    else
        tsl::stub_call<rq::xvt_font_map>(link, id, w->id);
    // Metrics picked up while the call waited may predate the mapper's work, so they are dropped
    // once more. The link is compared first because the wait may have ended it.
    if (mapper && tsl_stub_link() == link) tsl_font_rec_clear_metrics(f);
}

void xvt_font_map_using_default(XVT_FNTID font) {
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_FONT_REC* f = font_rec(font);
    uint32_t id = f ? resolved_font_id(link, f) : 0;
    if (!id) return;
    TSL_WIN_REC* w = mapped_window(link, f);
    // The window of an earlier mapping is kept and print follows it. With no live window print
    // becomes false.
    f->print = w && w->window_type == W_PRINT;
    if (has_font_mapper()) tsl_font_rec_clear_metrics(f);
    tsl::stub_send<rq::xvt_font_map_using_default>(link, id);
}

void xvt_font_unmap(XVT_FNTID font) {
    // Forgetting the window is enough to unmap: the queries for window, mapped state and print
    // state all go through mapped_window(). Nothing is sent, and print keeps its old value.
    if (TSL_FONT_REC* f = font_rec(font)) f->mapped_window = nullptr;
}

WINDOW xvt_font_get_win(XVT_FNTID font) {
    TSL_FONT_REC* f = font_rec(font);
    return f ? tsl_win_of(mapped_window(tsl_stub_link(), f)) : NULL_WIN;
}

BOOLEAN xvt_font_is_mapped(XVT_FNTID font) {
    TSL_FONT_REC* f = font_rec(font);
    return f && mapped_window(tsl_stub_link(), f) ? TRUE : FALSE;
}

BOOLEAN xvt_font_is_print(XVT_FNTID font) {
    TSL_FONT_REC* f = font_rec(font);
    // print alone does not decide, since it survives xvt_font_unmap and the loss of the window.
    return f && f->print && mapped_window(tsl_stub_link(), f) ? TRUE : FALSE;
}

void xvt_font_set_family(XVT_FNTID font, const char* family) {
    TSL_FONT_REC* f = font_rec(font);
    // Setting the same family again returns here, which keeps the metrics and saves a message. It
    // also means the record's own string cannot reach the free below, as it would compare equal.
    if (!f || !family || (f->family && std::strcmp(f->family, family) == 0)) return;
    std::free(f->family);
    f->family = strdup(family);
    tsl_font_rec_clear_metrics(f);
    send_if_on_display<rq::xvt_font_set_family>(f, static_cast<const char*>(family));
}

void xvt_font_set_native_desc(XVT_FNTID font, const char* desc) {
    TSL_FONT_REC* f = font_rec(font);
    if (!f || !desc || !*desc || (f->native_desc && std::strcmp(f->native_desc, desc) == 0)) return;
    // Unlike the other setters, this one clears before it stores, so the new description is what
    // the record holds afterwards, whatever the clear drops.
    tsl_font_rec_clear_metrics(f);
    f->native_desc = strdup(desc);
    send_if_on_display<rq::xvt_font_set_native_desc>(f, static_cast<const char*>(desc));
}

void xvt_font_set_size(XVT_FNTID font, long size) {
    TSL_FONT_REC* f = font_rec(font);
    // An unchanged size returns early, so the metrics stay valid and nothing is sent.
    if (!f || f->size == size) return;
    f->size = int32_t(size);
    tsl_font_rec_clear_metrics(f);
    send_if_on_display<rq::xvt_font_set_size>(f, uint32_t(size));
}

void xvt_font_set_style(XVT_FNTID font, XVT_FONT_STYLE_MASK style) {
    TSL_FONT_REC* f = font_rec(font);
    if (!f || f->style == int32_t(style)) return;
    f->style = int32_t(style);
    tsl_font_rec_clear_metrics(f);
    send_if_on_display<rq::xvt_font_set_style>(f, uint32_t(style));
}

// Serialised form: "family/size/style" (the whole family name).
long xvt_font_serialize(XVT_FNTID font, char* buf, long max) {
    TSL_FONT_REC* f = font_rec(font);
    if (!f || !buf || max <= 0) return 0;
    char family[256] = {};
    // The values come through the getters, so whatever the record lacks is asked of the display.
    // The array starts zeroed, so a failed query leaves an empty family.
    xvt_font_get_family(font, family, sizeof family);
    std::string text = std::string(family) + "/" + std::to_string(xvt_font_get_size(font)) + "/" +
                       std::to_string(xvt_font_get_style(font));
    // A text that does not fit is refused, not cut, and the terminator needs its own byte:
    // "helv/12/1" has 9 characters, so max 9 gives 0 and max 10 works.
    if (long(text.size()) >= max) return 0;
    return copy_out(text, buf, max);
}

BOOLEAN xvt_font_deserialize(XVT_FNTID font, const char* buf) {
    TSL_FONT_REC* f = font_rec(font);
    if (!f || !buf) return FALSE;
    // Parsing runs from the right so that a family name may contain slashes: "a/b/10/1" splits
    // into family "a/b", size 10 and style 1. The font is not touched until both separators are
    // found.
    const char* a = std::strrchr(buf, '/');
    if (!a || a == buf) return FALSE;
    // a is past buf here, so a - 1 is still inside the text, and the loop stops at buf at the
    // latest.
    const char* b = a - 1;
    while (b > buf && *b != '/') --b;
    if (*b != '/') return FALSE;
    xvt_font_set_family(font, std::string(buf, b).c_str());
    // strtol stops at the second slash by itself, so the size needs no copy of its own. Text
    // without digits gives 0.
    xvt_font_set_size(font, std::strtol(b + 1, nullptr, 10));
    xvt_font_set_style(font, std::strtoul(a + 1, nullptr, 10));
    return TRUE;
}

// ------------------------------------------------------------ font maps

long xvt_fmap_get_families(PRINT_RCD* print, char** families, long max) {
    TSL_STUB_LINK* link = tsl_stub_link();
    auto r = tsl::stub_call<rq::xvt_fmap_get_families>(link, uint32_t(reinterpret_cast<uintptr_t>(print)),
                                                       uint32_t(max));
    if (!r || !families) return 0;
    long n = 0;
    for (const std::string& s : std::get<0>(*r)) {
        // The caller's array is protected here even if the reply holds more names than were asked
        // for.
        if (n >= max) break;
        // The strings are strdup copies, which the caller has to free.
        families[n++] = strdup(s.c_str());
    }
    return n;
}

namespace {
// Copies at most max values and returns the number stored. A null out gives 0, even when the
// display sent values.
long copy_list(const std::vector<uint32_t>& v, long* out, long max) {
    long n = 0;
    for (uint32_t x : v) {
        if (n >= max || !out) break;
        out[n++] = long(x);
    }
    return n;
}
long copy_styles(const std::vector<uint32_t>& v, XVT_FONT_STYLE_MASK* out, long max) {
    long n = 0;
    for (uint32_t x : v) {
        if (n >= max || !out) break;
        out[n++] = x;
    }
    return n;
}
uint32_t raw_print(PRINT_RCD* print) { return uint32_t(reinterpret_cast<uintptr_t>(print)); }
}  // namespace

long xvt_fmap_get_family_sizes(PRINT_RCD* print, const char* family, long* sizes, BOOLEAN* scalable, long max) {
    auto r = tsl::stub_call<rq::xvt_fmap_get_family_sizes>(tsl_stub_link(), raw_print(print), family, uint32_t(max));
    if (!r) return 0;
    // Set only when a reply came; on failure the caller's variable keeps its old value.
    if (scalable) *scalable = std::get<1>(*r);
    return copy_list(std::get<0>(*r), sizes, max);
}

long xvt_fmap_get_family_styles(PRINT_RCD* print, const char* family, XVT_FONT_STYLE_MASK* styles, long max) {
    auto r = tsl::stub_call<rq::xvt_fmap_get_family_styles>(tsl_stub_link(), raw_print(print), family, uint32_t(max));
    return r ? copy_styles(std::get<0>(*r), styles, max) : 0;
}

long xvt_fmap_get_familysize_styles(PRINT_RCD* print, const char* family, long size, XVT_FONT_STYLE_MASK* styles,
                                    long max) {
    auto r = tsl::stub_call<rq::xvt_fmap_get_familysize_styles>(tsl_stub_link(), raw_print(print), family,
                                                                uint32_t(size), uint32_t(max));
    return r ? copy_styles(std::get<0>(*r), styles, max) : 0;
}

long xvt_fmap_get_familystyle_sizes(PRINT_RCD* print, const char* family, XVT_FONT_STYLE_MASK style, long* sizes,
                                    BOOLEAN* scalable, long max) {
    auto r = tsl::stub_call<rq::xvt_fmap_get_familystyle_sizes>(tsl_stub_link(), raw_print(print), family,
                                                                uint32_t(style), uint32_t(max));
    if (!r) return 0;
    if (scalable) *scalable = std::get<1>(*r);
    return copy_list(std::get<0>(*r), sizes, max);
}

// ----------------------------------------------------------------- events

XVT_FNTID xvt_event_get_font(EVENT* ev) {
    // With an event the answer comes from the event alone. The type is checked first because v
    // holds different data for other event types.
    if (ev) return ev->type == E_FONT ? ev->v.font.font_id : NULL_FNTID;
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link) return NULL_FNTID;
    TSL_FONT_REC* f = font_from_display<rq::xvt_event_get_font>(link);
    if (!f) return NULL_FNTID;
    // The reset makes the record forget old values, so later queries ask about the font now
    // selected. on_display is set after it so that the reset cannot undo the mark.
    tsl_font_rec_reset(f);
    f->on_display = 1;
    return font_of(f);
}

void xvt_event_set_font(EVENT* ev, XVT_FNTID font) {
    if (ev) ev->v.font.font_id = font;
}
