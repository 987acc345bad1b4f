// Image stubs: the pixels live in a local image; the display is told only
// of creation, destruction, colour count and resolution, and gets the
// pixels when the image is drawn.
#include "tessel/stubs_image.h"

#include <cstdlib>
#include <vector>

#include "platform/xvt/api/dm.h"
#include "platform/xvt/api/image.h"
#include "platform/xvt/api/iostr.h"
#include "tessel/stubs_common.h"

namespace rq = tsl::rq;

// On success the mirror owns image; on failure image is still the caller's to destroy, as
// xvt_image_create and adopt_read do. The id comes from the link's handle table, so a mirror can
// be made only with a link.
TSL_IMAGE_REC* tsl_image_mirror_new(TSL_STUB_LINK* link, XVT_LIMAGE image) {
    if (!link || !image) return nullptr;
    TSL_IMAGE_REC* m = tsl_image_rec_new(image);
    if (!m) return nullptr;
    m->id = link->objects->handles.issue(TSL_ID_IMAGE, m);
    if (!m->id) {
        // Freeing the record also frees the image it holds, so the image is detached first.
        // Otherwise the caller would destroy it a second time.
        m->image = nullptr;  // stays the caller's
        tsl_image_rec_free(m);
        return nullptr;
    }
    return m;
}

void tsl_image_mirror_free(TSL_STUB_LINK* link, XVT_IMAGE image) {
    TSL_IMAGE_REC* m = tsl_image_mirror_of(image);
    if (!m) return;
    // The id is released before the record is freed, so the handle table does not keep an entry
    // for freed memory. With a null link only the record and its image go.
    if (link && m->id) link->objects->handles.release(m->id);
    tsl_image_rec_free(m);
}

XVT_IMAGE tsl_image_mirror_announce(TSL_STUB_LINK* link, TSL_IMAGE_REC* m) {
    int16_t width = 0, height = 0;
    // Size and format are read back from the local image, so the display is told what was really
    // made.
    xvt_limage_get_dimensions(m->image, &width, &height);
    int16_t format = xvt_limage_get_format(m->image);
    if (!tsl::stub_make<rq::xvt_image_create>(link, format, width, height, m->id)) {
        // Waiting for the answer may have ended the link. Passing null then keeps the free from
        // touching the handle table of a dead link.
        tsl_image_mirror_free(tsl_stub_alive(link) ? link : nullptr, reinterpret_cast<XVT_IMAGE>(m));
        return NULL_IMAGE;
    }
    return reinterpret_cast<XVT_IMAGE>(m);
}

namespace {

// Lets the getters below treat a null image as a plain "no local image" and return their defaults
// without a test of their own.
XVT_LIMAGE local(XVT_IMAGE image) {
    TSL_IMAGE_REC* m = tsl_image_mirror_of(image);
    return m ? m->image : nullptr;
}

// An image read on this machine: the display makes one of its format and
// size, without answering.
XVT_IMAGE adopt_read(XVT_LIMAGE img) {
    // Takes over img: on failure it is destroyed here, so callers must not use it again. Unlike
    // tsl_image_mirror_announce nothing is awaited, and the mirror is returned whether or not the
    // display managed to make its copy.
    TSL_STUB_LINK* link = tsl_stub_link();
    TSL_IMAGE_REC* m = tsl_image_mirror_new(link, img);
    if (!m) {
        xvt_limage_destroy(img);
        return NULL_IMAGE;
    }
    int16_t w = 0, h = 0;
    xvt_limage_get_dimensions(img, &w, &h);
    tsl::stub_send<rq::xvt_image_read_new>(link, xvt_limage_get_format(img), w, h, m->id);
    return reinterpret_cast<XVT_IMAGE>(m);
}

}  // namespace

XVT_IMAGE xvt_image_create(int16_t format, int16_t width, int16_t height, long) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link) return NULL_IMAGE;
    // The local image is made first, so a format or size it refuses fails before an id is issued
    // or a message sent.
    XVT_LIMAGE img = xvt_limage_create(format, width, height);
    if (!img) return NULL_IMAGE;
    TSL_IMAGE_REC* m = tsl_image_mirror_new(link, img);
    if (!m) {
        xvt_limage_destroy(img);
        return NULL_IMAGE;
    }
    return tsl_image_mirror_announce(link, m);
}

void xvt_image_destroy(XVT_IMAGE image) {
    TSL_IMAGE_REC* m = tsl_image_mirror_of(image);
    if (!m) return;
    TSL_STUB_LINK* link = tsl_stub_link();
    // The message needs the mirror's id, so it goes out before the mirror is freed. Without a link
    // the local memory is still released.
    if (link) tsl::stub_send<rq::xvt_image_destroy>(link, m->id);
    tsl_image_mirror_free(link, image);
}

int16_t xvt_image_get_format(XVT_IMAGE image) { return local(image) ? xvt_limage_get_format(local(image)) : 0; }

void xvt_image_get_dimensions(XVT_IMAGE image, int16_t* width, int16_t* height) {
    // The outputs start at 0, so a null image reports a size of 0 by 0 instead of leaving the
    // caller's variables unset.
    int16_t w = 0, h = 0;
    if (local(image)) xvt_limage_get_dimensions(local(image), &w, &h);
    if (width) *width = w;
    if (height) *height = h;
}

int16_t xvt_image_get_ncolors(XVT_IMAGE image) { return local(image) ? xvt_limage_get_ncolors(local(image)) : 0; }

void xvt_image_set_ncolors(XVT_IMAGE image, int16_t count) {
    TSL_IMAGE_REC* m = tsl_image_mirror_of(image);
    if (!m) return;
    xvt_limage_set_ncolors(m->image, count);
    // The colour count is sent at once, whereas the colours themselves only mark the palette as
    // changed in xvt_image_set_clut.
    if (TSL_STUB_LINK* link = tsl_stub_link()) tsl::stub_send<rq::xvt_image_set_ncolors>(link, m->id, count);
}

COLOR xvt_image_get_clut(XVT_IMAGE image, int16_t index) {
    return local(image) ? xvt_limage_get_clut(local(image), index) : COLOR_BLACK;
}

void xvt_image_set_clut(XVT_IMAGE image, int16_t index, COLOR color) {
    TSL_IMAGE_REC* m = tsl_image_mirror_of(image);
    if (!m) return;
    xvt_limage_set_clut(m->image, index, color);
    // No message is sent for a colour. The flag records that the display's palette is out of date,
    // so setting 256 entries costs no traffic here.
    m->palette_dirty = 1;
}

void xvt_image_get_resolution(XVT_IMAGE image, long* hres, long* vres) {
    long h = 0, v = 0;
    if (local(image)) xvt_limage_get_resolution(local(image), &h, &v);
    if (hres) *hres = h;
    if (vres) *vres = v;
}

void xvt_image_set_resolution(XVT_IMAGE image, long hres, long vres) {
    TSL_IMAGE_REC* m = tsl_image_mirror_of(image);
    if (!m) return;
    xvt_limage_set_resolution(m->image, hres, vres);
    if (TSL_STUB_LINK* link = tsl_stub_link())
        tsl::stub_send<rq::xvt_image_set_resolution>(link, m->id, uint32_t(hres), uint32_t(vres));
}

COLOR xvt_image_get_pixel(XVT_IMAGE image, int16_t x, int16_t y) {
    return local(image) ? xvt_limage_get_pixel(local(image), x, y) : 0;
}

void xvt_image_set_pixel(XVT_IMAGE image, int16_t x, int16_t y, COLOR color) {
    TSL_IMAGE_REC* m = tsl_image_mirror_of(image);
    if (!m) return;
    xvt_limage_set_pixel(m->image, x, y, color);
    // As with the palette, a changed pixel only marks the mirror. Sending here would cost one
    // message per pixel.
    m->pixels_dirty = 1;
}

uint8_t* xvt_image_get_scanline(XVT_IMAGE image, int16_t row) {
    return local(image) ? xvt_limage_get_scanline(local(image), row) : nullptr;
}

void xvt_image_fill_rect(XVT_IMAGE image, COLOR color, const RCT* rct) {
    TSL_IMAGE_REC* m = tsl_image_mirror_of(image);
    if (!m) return;
    xvt_limage_fill_rect(m->image, color, rct);
    m->pixels_dirty = 1;
}

void xvt_image_transfer(XVT_IMAGE dest, XVT_IMAGE source, const RCT* dest_rct, const RCT* source_rct) {
    TSL_IMAGE_REC* d = tsl_image_mirror_of(dest);
    // Both images need a local copy, as the transfer runs wholly on this machine. Only the
    // destination is marked as changed, because the source is just read.
    if (!d || !local(source)) return;
    xvt_limage_transfer(d->image, local(source), dest_rct, source_rct);
    d->pixels_dirty = 1;
}

XVT_IMAGE xvt_image_get_from_pmap(XVT_IMAGE, XVT_PIXMAP, const RCT*, const RCT*) {
    xvt_dm_post_error("xvt_image_get_from_pmap not implemented");
    return NULL_IMAGE;
}

XVT_IMAGE xvt_image_read_bmp(const char* path) {
    // The link is tested before the file is opened, since without one adopt_read would have to
    // throw the image away again.
    if (!tsl_stub_link() || !path) return NULL_IMAGE;
    XVT_LIMAGE img = xvt_limage_read_bmp(path);
    return img ? adopt_read(img) : NULL_IMAGE;
}

// The path goes to the BMP reader whatever its name or contents, so a file that reader rejects
// gives NULL_IMAGE.
XVT_IMAGE xvt_image_read(const char* path) { return xvt_image_read_bmp(path); }

// BMP through an XVT stream: read whole on this machine (never more than
// the largest image a BMP file may hold), then handled as a file read.
XVT_IMAGE xvt_image_read_bmp_from_iostr(XVT_IOSTR stream) {
    if (!tsl_stub_link() || !stream) return NULL_IMAGE;
    constexpr size_t kMaxFile = (size_t(256) << 20) + (size_t(1) << 16);  // the pixel limit and headers
    std::vector<uint8_t> bytes;
    uint8_t chunk[16384];
    for (;;) {
        long n = xvt_iostr_read(stream, chunk, long(sizeof chunk));
        // The negative test has to come first, because size_t(-1) would be a huge number. The
        // limit is tested before the chunk is added: a stream of 268500992 bytes passes, and one
        // byte more fails the whole read instead of cutting it.
        if (n < 0 || bytes.size() + size_t(n) > kMaxFile) return NULL_IMAGE;
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    XVT_LIMAGE img = xvt_limage_read_bmp_mem(bytes.data(), bytes.size());
    return img ? adopt_read(img) : NULL_IMAGE;
}

BOOLEAN xvt_image_write_bmp_to_iostr(XVT_IMAGE image, XVT_IOSTR stream) {
    XVT_LIMAGE img = local(image);
    if (!img || !stream) return FALSE;
    // The first call has no buffer and just yields the size, with 0 meaning failure. The second
    // must write exactly that many bytes, or nothing reaches the stream.
    size_t size = xvt_limage_write_bmp_mem(img, nullptr, 0);
    if (size == 0) return FALSE;
    std::vector<uint8_t> bytes(size);
    if (xvt_limage_write_bmp_mem(img, bytes.data(), bytes.size()) != size) return FALSE;
    return xvt_iostr_write(stream, bytes.data(), long(size));
}
