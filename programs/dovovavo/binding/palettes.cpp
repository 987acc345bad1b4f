// Palettes on the host user's screen. The screen shows true colour, so a
// palette only keeps the colours it was given (a window's palette changes
// nothing it draws); a picture's colours need no slots of their own.
#include <algorithm>

#include "platform/xvt/api/palet_ahead.h"
#include "platform/xvt/xvt_api.h"
#include "programs/dovovavo/binding/table.h"

using namespace dvv;

XVT_PALETTE xvt_palet_create(int16_t, unsigned long) {
    if (!enter("xvt_palet_create")) return NULL_PALETTE;
    return reinterpret_cast<XVT_PALETTE>(add(Entry(Kind::palette)));
}

void xvt_palet_destroy(XVT_PALETTE palet) {
    enter("xvt_palet_destroy");
    if (lookup(palet, Kind::palette, "xvt_palet_destroy")) drop(reinterpret_cast<uintptr_t>(palet));
}

void xvt_palet_set_tolerance(XVT_PALETTE palet, int tolerance) {
    enter("xvt_palet_set_tolerance");
    if (Entry* e = lookup(palet, Kind::palette, "xvt_palet_set_tolerance")) e->tolerance = tolerance;
}

int xvt_palet_add_colors(XVT_PALETTE palet, COLOR* colors, int count) {
    enter("xvt_palet_add_colors");
    Entry* e = lookup(palet, Kind::palette, "xvt_palet_add_colors");
    if (!e || !colors || count <= 0) return 0;
    int added = 0;
    for (int i = 0; i < count && e->colors.size() < 256; ++i) {
        COLOR c = colors[i] & 0x00FFFFFF;
        if (std::find(e->colors.begin(), e->colors.end(), c) != e->colors.end()) continue;
        e->colors.push_back(c);
        ++added;
    }
    return added;
}

int xvt_palet_add_colors_from_image(XVT_PALETTE palet, XVT_IMAGE) {
    enter("xvt_palet_add_colors_from_image");
    lookup(palet, Kind::palette, "xvt_palet_add_colors_from_image");
    return 0;
}

// The local screen answers at once: nothing to wait for.
void tsl_palet_add_colors_nowait(XVT_PALETTE palet, COLOR* colors, int count) {
    xvt_palet_add_colors(palet, colors, count);
}

void tsl_palet_add_colors_from_image_nowait(XVT_PALETTE palet, XVT_IMAGE image) {
    xvt_palet_add_colors_from_image(palet, image);
}

int xvt_palet_get_colors(XVT_PALETTE palet, COLOR* colors, int max) {
    enter("xvt_palet_get_colors");
    Entry* e = lookup(palet, Kind::palette, "xvt_palet_get_colors");
    if (!e || !colors || max <= 0) return 0;
    int n = std::min<int>(max, int(e->colors.size()));
    std::copy_n(e->colors.begin(), n, colors);
    return n;
}
