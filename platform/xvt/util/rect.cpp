// Rectangle arithmetic on 16-bit coordinates.
#include <algorithm>

#include "platform/xvt/xvt.h"

namespace {
// Sums and differences of coordinates are taken in int and saturated to 16 bits here, so a result
// past either end sticks at -32768 or 32767 instead of wrapping round. A null rectangle is
// accepted throughout: setters leave it alone, and queries answer as for an empty rectangle at 0,
// 0. Moving to a position is reduced to an offset, and intersection relies on the emptiness test.
int16_t clamp16(int v) { return int16_t(std::clamp(v, -32768, 32767)); }
}  // namespace

void xvt_rect_set(RCT* r, int16_t left, int16_t top, int16_t right, int16_t bottom) {
    if (!r) return;
    r->left = left;
    r->top = top;
    r->right = right;
    r->bottom = bottom;
}

void xvt_rect_set_empty(RCT* r) {
    if (r) *r = RCT{0, 0, 0, 0};
}

// Inverted edges, such as left 10 with right 5, count as empty too.
BOOLEAN xvt_rect_is_empty(const RCT* r) {
    if (!r) return TRUE;
    return r->right <= r->left || r->bottom <= r->top;
}

// Left -20000 and right 20000 differ by 40000, which is reported as 32767; inverted edges give a
// negative width.
int16_t xvt_rect_get_width(const RCT* r) { return r ? clamp16(int(r->right) - r->left) : 0; }
int16_t xvt_rect_get_height(const RCT* r) { return r ? clamp16(int(r->bottom) - r->top) : 0; }

void xvt_rect_set_width(RCT* r, int16_t width) {
    if (r) r->right = clamp16(int(r->left) + width);
}

void xvt_rect_set_height(RCT* r, int16_t height) {
    if (r) r->bottom = clamp16(int(r->top) + height);
}

PNT xvt_rect_get_pos(const RCT* r) { return r ? PNT{r->top, r->left} : PNT{0, 0}; }

// Moves the rectangle so that its top left corner is pos; size is kept.
void xvt_rect_set_pos(RCT* r, PNT pos) {
    if (!r) return;
    xvt_rect_offset(r, clamp16(int(pos.h) - r->left), clamp16(int(pos.v) - r->top));
}

void xvt_rect_offset(RCT* r, int16_t dh, int16_t dv) {
    if (!r) return;
    r->left = clamp16(int(r->left) + dh);
    r->right = clamp16(int(r->right) + dh);
    r->top = clamp16(int(r->top) + dv);
    r->bottom = clamp16(int(r->bottom) + dv);
}

BOOLEAN xvt_rect_has_point(const RCT* r, PNT p) {
    if (!r) return FALSE;
    return p.h >= r->left && p.h < r->right && p.v >= r->top && p.v < r->bottom;
}

BOOLEAN xvt_rect_intersect(RCT* out, const RCT* a, const RCT* b) {
    if (!a || !b) {
        xvt_rect_set_empty(out);
        return FALSE;
    }
    // Built in a local because out may be a or b, and both are read again below. Spans 0..10 and
    // 10..20 give 10..10, which is empty, so touching edges do not overlap.
    RCT r;
    r.left = std::max(a->left, b->left);
    r.top = std::max(a->top, b->top);
    r.right = std::min(a->right, b->right);
    r.bottom = std::min(a->bottom, b->bottom);
    // Empty inputs never overlap anything.
    bool overlap = !xvt_rect_is_empty(a) && !xvt_rect_is_empty(b) && !xvt_rect_is_empty(&r);
    if (out) {
        if (overlap)
            *out = r;
        else
            xvt_rect_set_empty(out);
    }
    return overlap ? TRUE : FALSE;
}
