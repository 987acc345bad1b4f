// The host user's message boxes, font and file dialogs, the window's font,
// the text selection of a text edit, and the sync with the display (the
// host user's screen is local: nothing to wait for).
#include <cstdarg>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "platform/xvt/api/fsys-dialog.h"
#include "platform/xvt/xvt_api.h"
#include "programs/dovovavo/binding/table.h"

using namespace dvv;

namespace {

// Formats in two passes: the first only measures, the second writes. A va_list can be walked once,
// so the measuring pass uses a copy. A null format, an empty result and a formatting error all
// give an empty string.
std::string vformat(const char* fmt, va_list ap) {
    if (!fmt) return {};
    va_list again;
    va_copy(again, ap);
    int n = std::vsnprintf(nullptr, 0, fmt, again);
    va_end(again);
    if (n <= 0) return {};
    // vsnprintf also writes a closing NUL, so the buffer has one byte more than the text, cut off
    // again below: "abc" gives n = 3, a buffer of 4, a string of 3.
    std::string out(size_t(n) + 1, '\0');
    std::vsnprintf(out.data(), out.size(), fmt, ap);
    out.resize(size_t(n));
    return out;
}

}  // namespace

// The text is formatted before the screen is checked, so va_start and va_end stay paired on every
// path.
void xvt_dm_post_note(const char* fmt, ...) {
    hs::Screen* s = enter("xvt_dm_post_note");
    va_list ap;
    va_start(ap, fmt);
    std::string text = vformat(fmt, ap);
    va_end(ap);
    if (s) s->post_message("note", text);
}

// A missing button label goes to the screen as an empty string. With no screen the answer is -1.
int xvt_dm_post_ask(const char* b1, const char* b2, const char* b3, const char* fmt, ...) {
    hs::Screen* s = enter("xvt_dm_post_ask");
    va_list ap;
    va_start(ap, fmt);
    std::string text = vformat(fmt, ap);
    va_end(ap);
    return s ? s->ask(b1 ? b1 : "", b2 ? b2 : "", b3 ? b3 : "", text) : -1;
}

// The host user's answer, cut to the room given; null when cancelled.
char* xvt_dm_post_string_prompt(const char* message, char* response, int size) {
    hs::Screen* s = enter("xvt_dm_post_string_prompt");
    if (!s || !response || size <= 0) return nullptr;
    // The buffer is both input and output: its present text is the answer offered. strnlen stops
    // at size, so a buffer without a NUL is not read past its end.
    std::string given(response, strnlen(response, size_t(size)));
    std::optional<std::string> answer = s->prompt(message ? message : "", given);
    if (!answer) return nullptr;
    // One byte is kept for the NUL: size 8 takes at most 7 characters, and size 1 gives an empty
    // string.
    size_t n = std::min(answer->size(), size_t(size - 1));
    std::memcpy(response, answer->data(), n);
    response[n] = '\0';
    return response;
}

// Adds a new font entry on each call, so asking twice for one window gives two handles, each to be
// dropped by xvt_font_destroy.
XVT_FNTID xvt_dwin_get_font(WINDOW win) {
    hs::Screen* s = enter("xvt_dwin_get_font");
    WINDOW w = screen_win(win, "xvt_dwin_get_font");
    if (!s || !w) return NULL_FNTID;
    Entry e(Kind::font);
    e.font = s->font(w);
    return reinterpret_cast<XVT_FNTID>(add(e));
}

BOOLEAN xvt_dm_post_font_sel(WINDOW win, XVT_FNTID font, PRINT_RCD*, unsigned long) {
    hs::Screen* s = enter("xvt_dm_post_font_sel");
    (void)screen_win(win, "xvt_dm_post_font_sel");
    // The dialog gets the spec held in the font's own entry, so the caller goes on with the same
    // handle. An unknown window does not stop the dialog; an unknown font does.
    hs::FontSpec* f = font_of(font, "xvt_dm_post_font_sel");
    return s && f && s->font_dialog(*f) ? TRUE : FALSE;
}

// Returns the length of what fitted, not of the full name: "system" with max 4 gives "sys" and 3.
long xvt_font_get_family(XVT_FNTID font, char* buf, long max) {
    enter("xvt_font_get_family");
    hs::FontSpec* f = font_of(font, "xvt_font_get_family");
    if (!f || !buf || max <= 0) return 0;
    std::snprintf(buf, size_t(max), "%s", f->family.c_str());
    return long(std::string(buf).size());
}

long xvt_font_get_size(XVT_FNTID font) {
    enter("xvt_font_get_size");
    hs::FontSpec* f = font_of(font, "xvt_font_get_size");
    // 0 marks an unknown font; xvt_font_set_size keeps sizes at 1 or more.
    return f ? f->size : 0;
}

XVT_FONT_STYLE_MASK xvt_font_get_style(XVT_FNTID font) {
    enter("xvt_font_get_style");
    hs::FontSpec* f = font_of(font, "xvt_font_get_style");
    if (!f) return XVT_FS_NONE;
    return (f->bold ? XVT_FS_BOLD : 0) | (f->italic ? XVT_FS_ITALIC : 0) | (f->underline ? XVT_FS_UNDERLINE : 0) |
           (f->strikeout ? XVT_FS_STRIKEOUT : 0);
}

// The host user names the file (the script's text answer); the folder is
// the one given.
FL_STATUS xvt_dm_post_file_open(FILE_SPEC* spec, const char* prompt) {
    hs::Screen* s = enter("xvt_dm_post_file_open");
    if (!s || !spec) return FL_BAD;
    std::optional<std::string> name = s->prompt(prompt ? prompt : "", spec->name);
    if (!name) return FL_CANCEL;
    // The name is overwritten only after an answer, so a cancel leaves the caller's name as it
    // was. A longer answer is cut to the field, NUL included.
    std::snprintf(spec->name, sizeof spec->name, "%s", name->c_str());
    return FL_OK;
}

// Saving names a file the same way: the script's text answer, or the
// name offered.
FL_STATUS xvt_dm_post_file_save(FILE_SPEC* spec, const char* prompt) {
    hs::Screen* s = enter("xvt_dm_post_file_save");
    if (!s || !spec) return FL_BAD;
    std::optional<std::string> name = s->prompt(prompt ? prompt : "", spec->name);
    if (!name) return FL_CANCEL;
    std::snprintf(spec->name, sizeof spec->name, "%s", name->c_str());
    return FL_OK;
}

// The line numbers are ignored, because a paragraph is one line here; paragraph and character
// alone place each end.
void xvt_tx_set_sel(TXEDIT tx, T_PNUM p1, T_LNUM, T_CNUM c1, T_PNUM p2, T_LNUM, T_CNUM c2) {
    hs::Screen* s = enter("xvt_tx_set_sel");
    Entry* e = lookup(tx, Kind::text_edit, "xvt_tx_set_sel");
    if (s && e) s->tx_set_sel(e->tx, p1, c1, p2, c2);
}

void tsl_sync_with_display(void) { enter("tsl_sync_with_display"); }
