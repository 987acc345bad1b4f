// Local images: formats 1 (indexed), 2 (RGB) and 3 (one bit per pixel),
// colour tables, pixel and scanline access and scaled transfer. The row
// layout is fixed (see xvt.h), since image checksums are computed over it.
#include <algorithm>
#include <cstring>

#include "platform/xvt/util/limage.h"

namespace {

// Rows are packed to the byte with no padding: a width of 10 takes 10 bytes indexed, 30 in RGB and
// 2 at one bit per pixel.
long stride_of(int16_t format, int16_t width) {
    switch (format) {
        case XVT_IMAGE_CL8:
            return width;
        case XVT_IMAGE_RGB:
            return long(width) * 3;
        case XVT_IMAGE_MONO:
            return (long(width) + 7) / 8;
        default:
            return 0;
    }
}

// The raw_ and put_ helpers below do no range checks, so coordinates must pass this test or come
// from a clipped rectangle first.
bool inside(const xvt_limage* im, int x, int y) { return x >= 0 && y >= 0 && x < im->width && y < im->height; }

int distance(COLOR a, COLOR b) {
    int dr = int(XVT_COLOR_GET_RED(a)) - int(XVT_COLOR_GET_RED(b));
    int dg = int(XVT_COLOR_GET_GREEN(a)) - int(XVT_COLOR_GET_GREEN(b));
    int db = int(XVT_COLOR_GET_BLUE(a)) - int(XVT_COLOR_GET_BLUE(b));
    return dr * dr + dg * dg + db * db;
}

// The colour table entry nearest to the colour (an exact match first).
int nearest_index(const xvt_limage* im, COLOR c) {
    // The largest distance is 3 * 255 * 255 = 195075, well under the starting value, so the first
    // entry is always taken. Equal distances keep the lower index, and an empty table gives 0.
    int best = 0, best_d = 1 << 30;
    for (int i = 0; i < im->ncolors; ++i) {
        int d = distance(XVT_COLOR_RGB(im->clut[i]), c);
        if (d < best_d) {
            best = i;
            best_d = d;
            if (d == 0) break;
        }
    }
    return best;
}

int raw_index(const xvt_limage* im, int x, int y) {
    const uint8_t* row = im->pixels.data() + long(y) * im->stride;
    if (im->format == XVT_IMAGE_CL8) return row[x];
    // The leftmost pixel is the top bit: x = 10 reads byte 1 shifted right by 7 - 2 = 5. RGB
    // images must not come here, as anything but XVT_IMAGE_CL8 is read as single bits.
    return (row[x >> 3] >> (7 - (x & 7))) & 1;
}

void put_index(xvt_limage* im, int x, int y, int index) {
    uint8_t* row = im->pixels.data() + long(y) * im->stride;
    if (im->format == XVT_IMAGE_CL8) {
        row[x] = uint8_t(index);
    } else {
        uint8_t bit = uint8_t(0x80 >> (x & 7));
        // Only the lowest bit of index counts at one bit per pixel, and the other seven pixels in
        // the byte keep their values.
        row[x >> 3] = index & 1 ? uint8_t(row[x >> 3] | bit) : uint8_t(row[x >> 3] & ~bit);
    }
}

COLOR raw_pixel(const xvt_limage* im, int x, int y) {
    if (im->format == XVT_IMAGE_RGB) {
        const uint8_t* p = im->pixels.data() + long(y) * im->stride + long(x) * 3;
        return XVT_MAKE_COLOR(p[0], p[1], p[2]);
    }
    int i = raw_index(im, x, y);
    // A pixel may hold an index past the table, for instance after the colour count was lowered;
    // it then reads as 0.
    return i < im->ncolors ? XVT_COLOR_RGB(im->clut[i]) : 0;
}

void put_pixel(xvt_limage* im, int x, int y, COLOR c) {
    c = XVT_COLOR_RGB(c);
    if (im->format == XVT_IMAGE_RGB) {
        uint8_t* p = im->pixels.data() + long(y) * im->stride + long(x) * 3;
        p[0] = uint8_t(XVT_COLOR_GET_RED(c));
        p[1] = uint8_t(XVT_COLOR_GET_GREEN(c));
        p[2] = uint8_t(XVT_COLOR_GET_BLUE(c));
    } else {
        // The table never grows to fit a colour. The pixel takes the nearest entry, so it may read
        // back as a different colour from the one written.
        put_index(im, x, y, nearest_index(im, c));
    }
}

// The rectangle clipped to the image; null means the whole image.
RCT clip_to(const xvt_limage* im, const RCT* r) {
    // Height comes before width because the last two fields are bottom and right.
    RCT whole{0, 0, im->height, im->width};
    if (!r) return whole;
    RCT out;
    // Without an overlap the result is made empty, so that loops over it do not run.
    if (!xvt_rect_intersect(&out, r, &whole)) xvt_rect_set_empty(&out);
    return out;
}

}  // namespace

// Returns null for an unknown format, a side of 0 or less, or pixels beyond XVT_LIMAGE_MAX_BYTES.
// The caller owns the image and releases it with xvt_limage_destroy.
XVT_LIMAGE xvt_limage_create(int16_t format, int16_t width, int16_t height) {
    if (format < XVT_IMAGE_CL8 || format > XVT_IMAGE_MONO || width <= 0 || height <= 0) return nullptr;
    long stride = stride_of(format, width);
    if (size_t(stride) * size_t(height) > XVT_LIMAGE_MAX_BYTES) return nullptr;
    auto* im = new xvt_limage{};
    im->magic = XVT_LIMAGE_MAGIC;
    im->format = format;
    im->width = width;
    im->height = height;
    im->hres = im->vres = 72;
    im->stride = stride;
    im->pixels.assign(size_t(stride) * size_t(height), 0);
    std::fill(std::begin(im->clut), std::end(im->clut), COLOR(0));
    // All 256 entries start equal, so until the table is filled each colour written to the image
    // lands on index 0.
    if (format == XVT_IMAGE_CL8) im->ncolors = 256;
    if (format == XVT_IMAGE_MONO) {
        im->ncolors = 2;
        im->clut[0] = XVT_COLOR_RGB(COLOR_BLACK);
        im->clut[1] = XVT_COLOR_RGB(COLOR_WHITE);
    }
    return im;
}

void xvt_limage_destroy(XVT_LIMAGE img) {
    xvt_limage* im = xvt_limage_checked(img);
    if (!im) return;
    im->magic = 0;
    delete im;
}

int16_t xvt_limage_get_format(XVT_LIMAGE img) {
    xvt_limage* im = xvt_limage_checked(img);
    return im ? im->format : int16_t(XVT_IMAGE_NONE);
}

void xvt_limage_get_dimensions(XVT_LIMAGE img, int16_t* width, int16_t* height) {
    xvt_limage* im = xvt_limage_checked(img);
    if (width) *width = im ? im->width : 0;
    if (height) *height = im ? im->height : 0;
}

int16_t xvt_limage_get_ncolors(XVT_LIMAGE img) {
    xvt_limage* im = xvt_limage_checked(img);
    return im ? im->ncolors : 0;
}

// The count is clamped, so 300 becomes 256 on an indexed image. Table entries past a lowered count
// are kept and come back when it is raised; pixels are not touched.
void xvt_limage_set_ncolors(XVT_LIMAGE img, int16_t n) {
    xvt_limage* im = xvt_limage_checked(img);
    if (!im || im->format == XVT_IMAGE_RGB) return;
    int max = im->format == XVT_IMAGE_MONO ? 2 : 256;
    im->ncolors = int16_t(std::clamp<int>(n, 0, max));
}

COLOR xvt_limage_get_clut(XVT_LIMAGE img, int16_t index) {
    xvt_limage* im = xvt_limage_checked(img);
    if (!im || index < 0 || index >= im->ncolors) return COLOR_BLACK;
    return im->clut[index];
}

void xvt_limage_set_clut(XVT_LIMAGE img, int16_t index, COLOR color) {
    xvt_limage* im = xvt_limage_checked(img);
    // An entry must lie below the current count to be set, so raise the count before filling new
    // entries.
    if (!im || index < 0 || index >= im->ncolors) return;
    im->clut[index] = color;
}

void xvt_limage_get_resolution(XVT_LIMAGE img, long* hres, long* vres) {
    xvt_limage* im = xvt_limage_checked(img);
    if (hres) *hres = im ? im->hres : 0;
    if (vres) *vres = im ? im->vres : 0;
}

void xvt_limage_set_resolution(XVT_LIMAGE img, long hres, long vres) {
    xvt_limage* im = xvt_limage_checked(img);
    if (!im) return;
    im->hres = hres;
    im->vres = vres;
}

COLOR xvt_limage_get_pixel(XVT_LIMAGE img, int16_t x, int16_t y) {
    xvt_limage* im = xvt_limage_checked(img);
    if (!im || !inside(im, x, y)) return 0;
    return raw_pixel(im, x, y);
}

void xvt_limage_set_pixel(XVT_LIMAGE img, int16_t x, int16_t y, COLOR color) {
    xvt_limage* im = xvt_limage_checked(img);
    if (!im || !inside(im, x, y)) return;
    put_pixel(im, x, y, color);
}

// The 0 returned for an RGB image or a point outside cannot be told from a real index 0.
int16_t xvt_limage_get_index(XVT_LIMAGE img, int16_t x, int16_t y) {
    xvt_limage* im = xvt_limage_checked(img);
    if (!im || im->format == XVT_IMAGE_RGB || !inside(im, x, y)) return 0;
    return int16_t(raw_index(im, x, y));
}

void xvt_limage_set_index(XVT_LIMAGE img, int16_t x, int16_t y, int16_t index) {
    xvt_limage* im = xvt_limage_checked(img);
    // The index is not compared with ncolors. One past the table is stored, and the pixel then
    // reads as colour 0.
    if (!im || im->format == XVT_IMAGE_RGB || !inside(im, x, y) || index < 0) return;
    put_index(im, x, y, index);
}

// Points into the image's own pixels, so writes change the image and the pointer must not be used
// after the image is destroyed. xvt_limage_get_scanline_size gives the bytes in a row.
uint8_t* xvt_limage_get_scanline(XVT_LIMAGE img, int16_t row) {
    xvt_limage* im = xvt_limage_checked(img);
    if (!im || row < 0 || row >= im->height) return nullptr;
    return im->pixels.data() + long(row) * im->stride;
}

long xvt_limage_get_scanline_size(XVT_LIMAGE img) {
    xvt_limage* im = xvt_limage_checked(img);
    return im ? im->stride : 0;
}

void xvt_limage_fill_rect(XVT_LIMAGE img, COLOR color, const RCT* r) {
    xvt_limage* im = xvt_limage_checked(img);
    if (!im) return;
    RCT c = clip_to(im, r);
    for (int y = c.top; y < c.bottom; ++y)
        for (int x = c.left; x < c.right; ++x) put_pixel(im, x, y, color);
}

// Scales by picking one source pixel for each destination pixel, with no blending. The source is
// clipped first, and what is left of it is stretched over the whole destination rectangle.
void xvt_limage_transfer(XVT_LIMAGE dst, XVT_LIMAGE src, const RCT* dst_rct, const RCT* src_rct) {
    xvt_limage* d = xvt_limage_checked(dst);
    xvt_limage* s = xvt_limage_checked(src);
    if (!d || !s) return;
    RCT dr = dst_rct ? *dst_rct : RCT{0, 0, d->height, d->width};
    RCT sr = clip_to(s, src_rct);
    int dw = int(dr.right) - dr.left, dh = int(dr.bottom) - dr.top;
    int sw = int(sr.right) - sr.left, sh = int(sr.bottom) - sr.top;
    // Also keeps the divisions by dh and dw below from dividing by zero.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    // Indices travel as they are between images of the same indexed format
    // (the caller copies the colour table); everything else goes by colour.
    bool same_indexed = d->format == s->format && d->format != XVT_IMAGE_RGB;
    // Only the loop bounds are clipped. The scale still comes from the full rectangle dr, so a
    // destination partly off the image shows the matching part of the picture, not a squeezed one.
    RCT visible = clip_to(d, &dr);
    for (int y = visible.top; y < visible.bottom; ++y) {
        // Doubling 2 rows to 4 reads rows 0, 0, 1, 1; halving 4 rows to 2 reads 0 and 2. The
        // offset stays below dh, so sy stays inside the source.
        int sy = sr.top + int((long(y - dr.top) * sh) / dh);
        for (int x = visible.left; x < visible.right; ++x) {
            int sx = sr.left + int((long(x - dr.left) * sw) / dw);
            if (same_indexed)
                put_index(d, x, y, raw_index(s, sx, sy));
            else
                put_pixel(d, x, y, raw_pixel(s, sx, sy));
        }
    }
}
