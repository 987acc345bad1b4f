// Helpers shared by the request stubs of every family.
#pragma once

#include <cstdarg>
#include <string>

#include "platform/xvt/axvt.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"

// The display's font dialog for a font of the application (the body of
// xvt_dm_post_font_sel once no dialog of the application's own is set): the
// font is made on the display as itself, never as the shared font that
// stands for it, so the dialog changes only this record, whose family, size
// and style are then asked again. print is the display's own value. FALSE
// when the link is not the bound one.
// Attribute TSL_ATTR_ASK_FONT_MEASURES: asks ahead for what the window's
// current font still lacks (xvt_dwin_get_text_width and
// xvt_dwin_get_font_metrics read the answers).
void tsl_dwin_ask_font_measures(WINDOW win);
BOOLEAN tsl_dm_font_dialog(TSL_STUB_LINK* link, WINDOW win, XVT_FNTID font, uint32_t print, unsigned long reserved);

namespace tsl::stubs {

// The live window record behind win on the bound link, or null.
inline TSL_WIN_REC* win_rec(TSL_STUB_LINK* link, WINDOW win) {
    return link ? tsl_win_rec_of(link->objects, win) : nullptr;
}

// The font record behind an XVT_FNTID, or null when it is none.
inline TSL_FONT_REC* font_rec(XVT_FNTID font) {
    auto* f = reinterpret_cast<TSL_FONT_REC*>(font);
    return f && f->magic == TSL_REC_MAGIC ? f : nullptr;
}
inline XVT_FNTID font_of(TSL_FONT_REC* f) { return reinterpret_cast<XVT_FNTID>(f); }

// The wire id of the font that stands for f on the display (made there on
// first use); 0 when it cannot be resolved.
inline uint32_t resolved_font_id(TSL_STUB_LINK* link, TSL_FONT_REC* f) {
    if (!link || !f) return 0;
    TSL_FONT_REC* r = tsl_font_resolve(link->objects, f);
    return r ? tsl_font_rec_id(link->objects, r) : 0;
}

// A fresh font record with a wire id on the link, for a reply to describe;
// null (id 0) when none can be made.
inline TSL_FONT_REC* new_font_for_reply(TSL_STUB_LINK* link, uint32_t& id) {
    TSL_FONT_REC* f = tsl_font_rec_new();
    id = f ? tsl_font_rec_id(link->objects, f) : 0;
    if (!id) {
        tsl_font_rec_free(f);
        return nullptr;
    }
    return f;
}

// Frees a font record whose request failed. When handlers run during the
// wait ended the connection, the tables its id lives in are gone: the
// record is freed without releasing the id there.
inline void drop_font_after_call(TSL_STUB_LINK* link, TSL_FONT_REC* f) {
    if (f && !tsl_stub_alive(link)) f->objects = nullptr;
    tsl_font_rec_free(f);
}

// A font record for the display to describe in its answer to Decl: made
// fresh, its id ends the arguments, and dropped again when the request fails
// (left alone when the wait ended the connection). Null on failure.
template <class Decl, class... A>
TSL_FONT_REC* font_from_display(TSL_STUB_LINK* link, A&&... a) {
    uint32_t id = 0;
    TSL_FONT_REC* f = link ? new_font_for_reply(link, id) : nullptr;
    if (!f) return nullptr;
    if (!tsl::stub_make<Decl>(link, std::forward<A>(a)..., id)) {
        drop_font_after_call(link, f);
        return nullptr;
    }
    return f;
}

// The application's font mapper (XVT attribute 800) is installed.
inline bool has_font_mapper() { return axvt_vobj_get_attr(NULL_WIN, ATTR_FONT_MAPPER) != 0; }

// printf-style arguments into one text.
inline std::string format(const char* fmt, va_list ap) {
    if (!fmt) return {};
    va_list copy;
    va_copy(copy, ap);
    int n = vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n < 0) return {};
    std::string out(size_t(n) + 1, '\0');
    vsnprintf(out.data(), out.size(), fmt, ap);
    out.resize(size_t(n));
    return out;
}

// Copies text into buf of max bytes (cut, NUL-terminated); the length copied.
inline long copy_out(const std::string& text, char* buf, long max) {
    if (!buf || max <= 0) return 0;
    size_t n = std::min(text.size(), size_t(max - 1));
    text.copy(buf, n);
    buf[n] = '\0';
    return long(n);
}

}  // namespace tsl::stubs
