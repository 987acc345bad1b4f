// The icon cache of the program's own icons.
#include "tessel/icons.h"

#include "platform/xvt/api/dwin.h"
#include "platform/xvt/api/image.h"
#include "platform/xvt/api/vobj.h"
#include "platform/xvt/axvt.h"
#include "tessel/stub_link.h"
#include "tessel/stubs_image.h"

namespace {

// Falls back to 32 for a value outside 1..1024, which also keeps the cast to int16_t within range:
// 48 stays 48, while 0 or 2000 gives 32.
int16_t icon_size(long attribute) {
    long v = axvt_vobj_get_attr(NULL_WIN, attribute);
    return v > 0 && v <= 1024 ? int16_t(v) : TSL_ICON_DEFAULT_SIZE;
}

// A new image of the icon size: the display's background colour with the
// icon's picture from its top left corner, marked as changed.
XVT_IMAGE render(int rid, int16_t width, int16_t height) {
    XVT_LIMAGE picture = axvt_res_get_icon(int16_t(rid));
    if (!picture) return NULL_IMAGE;
    COLOR background = COLOR(xvt_vobj_get_attr(NULL_WIN, ATTR_BACK_COLOR));
    XVT_IMAGE image = xvt_image_create(XVT_IMAGE_RGB, width, height, 0);
    TSL_IMAGE_REC* m = tsl_image_mirror_of(image);
    if (m && m->image) {
        xvt_limage_fill_rect(m->image, background, nullptr);
        int16_t pw = 0, ph = 0;
        xvt_limage_get_dimensions(picture, &pw, &ph);
        // The overlap of picture and image, as top, left, bottom, right: a 48 x 48 picture in a 32
        // x 32 image is cut to its first 32 rows and columns, and a 16 x 16 one leaves background
        // to its right and below.
        RCT part{0, 0, std::min(ph, height), std::min(pw, width)};
        xvt_limage_transfer(m->image, picture, &part, &part);
        m->pixels_dirty = 1;
    }
    xvt_limage_destroy(picture);
    return image;
}

}  // namespace

void tsl_draw_local_icon(TSL_STUB_LINK* link, WINDOW win, int x, int y, int rid) {
    if (!link) return;
    // A hit draws with the size stored in the entry, so neither the size attributes nor the
    // resource are read again.
    for (const TSL_ICON_ENTRY& e : link->icons)
        if (e.id == rid) {
            RCT dest{int16_t(y), int16_t(x), int16_t(y + e.rect.bottom), int16_t(x + e.rect.right)};
            xvt_dwin_draw_image(win, e.image, &dest, &e.rect);
            return;
        }
    int16_t width = icon_size(ATTR_ICON_WIDTH), height = icon_size(ATTR_ICON_HEIGHT);
    XVT_IMAGE image = render(rid, width, height);
    // The background colour's request may have ended the connection.
    if (!image) return;
    if (!tsl_stub_alive(link)) return;
    RCT rect{0, 0, height, width};
    RCT dest{int16_t(y), int16_t(x), int16_t(y + height), int16_t(x + width)};
    // Decided before the push: the entry that brings the cache to 500 would fail this test
    // afterwards, and its image would be destroyed below while the cache still refers to it.
    bool cached = link->icons.size() < TSL_ICON_CACHE_MAX;
    if (cached) link->icons.push_back(TSL_ICON_ENTRY{int16_t(rid), rect, image});
    xvt_dwin_draw_image(win, image, &dest, &rect);
    if (!cached && tsl_stub_alive(link)) xvt_image_destroy(image);
}
