// Pictures on the host user's screen: images read from BMP files, their
// sizes, and off-screen pixmaps that pictures are kept in and copied from.
#include <vector>

#include "platform/xvt/api/iostr.h"
#include "platform/xvt/axvt.h"
#include "platform/xvt/xvt_api.h"
#include "programs/dovovavo/binding/table.h"

using namespace dvv;

namespace {

// Puts an image under a handle of the table. A null image, as a failed read gives, becomes
// NULL_IMAGE and adds no entry, so callers pass their result in unchecked.
XVT_IMAGE adopt(XVT_LIMAGE img) {
    if (!img) return NULL_IMAGE;
    Entry e(Kind::image);
    e.image = img;
    return reinterpret_cast<XVT_IMAGE>(add(std::move(e)));
}

}  // namespace

XVT_IMAGE xvt_image_read_bmp(const char* path) {
    if (!enter("xvt_image_read_bmp") || !path) return NULL_IMAGE;
    return adopt(xvt_limage_read_bmp(path));
}

XVT_IMAGE xvt_image_read_bmp_from_iostr(XVT_IOSTR stream) {
    if (!enter("xvt_image_read_bmp_from_iostr") || !stream) return NULL_IMAGE;
    // The largest pixel buffer an image may hold, and its headers.
    constexpr size_t kMaxFile = (size_t(256) << 20) + (size_t(1) << 16);
    // The decoder takes the file as one block of memory, so the stream is collected here until it
    // ends.
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    for (;;) {
        long n = xvt_iostr_read(stream, chunk, long(sizeof chunk));
        // The negative test comes first, because a negative count cast to size_t would be huge.
        // The limit is checked before the bytes are added, so the buffer's contents never exceed
        // kMaxFile.
        if (n < 0 || bytes.size() + size_t(n) > kMaxFile) return NULL_IMAGE;
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return adopt(xvt_limage_read_bmp_mem(bytes.data(), bytes.size()));
}

void xvt_image_get_dimensions(XVT_IMAGE image, int16_t* width, int16_t* height) {
    enter("xvt_image_get_dimensions");
    // An unknown image answers 0 by 0 instead of leaving the caller's variables unset.
    int16_t w = 0, h = 0;
    if (Entry* e = lookup(image, Kind::image, "xvt_image_get_dimensions")) xvt_limage_get_dimensions(e->image, &w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

WINDOW xvt_pmap_create(WINDOW win, int16_t, int16_t width, int16_t height, void*) {
    hs::Screen* s = enter("xvt_pmap_create");
    if (!s || width < 1 || height < 1) return NULL_WIN;
    // No window means the screen's own window as parent. A handle that is given but unknown fails
    // instead of falling back to it.
    WINDOW parent = win ? screen_win(win, "xvt_pmap_create") : s->screen_window();
    if (!parent) return NULL_WIN;
    WINDOW p = s->pixmap_create(parent, width, height);
    if (!p) return NULL_WIN;
    // Filed as a window, so the drawing calls accept a pixmap wherever they take a window. Both
    // directions are recorded, handle to screen window and back, and xvt_pmap_destroy must undo
    // both.
    uintptr_t h = add(Entry(Kind::window));
    state().entries.at(h).win = p;
    state().by_screen_window[p] = h;
    return reinterpret_cast<WINDOW>(h);
}

void xvt_pmap_destroy(WINDOW pmap) {
    hs::Screen* s = enter("xvt_pmap_destroy");
    Entry* e = lookup(pmap, Kind::window, "xvt_pmap_destroy");
    if (!s || !e) return;
    const hs::Window* w = s->find(e->win);
    // Ordinary windows share this kind of entry, so the type is checked to keep them from being
    // destroyed here.
    if (!w || w->type != W_PIXMAP) return;
    // Copied out because the entry is about to go, while the screen and the reverse map still need
    // the value.
    WINDOW p = e->win;
    s->destroy(p);
    state().by_screen_window.erase(p);
    drop(reinterpret_cast<uintptr_t>(pmap));
}

void xvt_dwin_draw_pmap(WINDOW win, XVT_PIXMAP pmap, const RCT* dest, const RCT* source) {
    hs::Screen* s = enter("xvt_dwin_draw_pmap");
    WINDOW w = screen_win(win, "xvt_dwin_draw_pmap");
    WINDOW p = screen_win(reinterpret_cast<WINDOW>(pmap), "xvt_dwin_draw_pmap");
    if (!s || !w || !p) return;
    RCT whole = s->client_rect(p);
    // A missing rectangle stands for the whole pixmap: with both null, a 64 by 32 pixmap is copied
    // at its own size.
    s->draw_pixmap(w, p, dest ? *dest : whole, source ? *source : whole);
}

// The host user's screen shows true colour: windows and pixmaps have no
// palette of their own.
XVT_PALETTE xvt_vobj_get_palet(WINDOW win) {
    enter("xvt_vobj_get_palet");
    // Looked up only so that an unknown handle is noticed; the answer is the same either way.
    screen_win(win, "xvt_vobj_get_palet");
    return NULL_PALETTE;
}

void xvt_vobj_set_palet(WINDOW win, XVT_PALETTE) {
    enter("xvt_vobj_set_palet");
    screen_win(win, "xvt_vobj_set_palet");
}

XVT_IMAGE xvt_res_get_image(int16_t rid) {
    if (!enter("xvt_res_get_image")) return NULL_IMAGE;
    return adopt(axvt_res_get_image(rid));
}
