// Writes the pixels of a top-level X window, found by its title, as PNG:
// what the X server shows of a person's window (scripts/readme-pictures).
//   window_shot TITLE OUT.png [TIMEOUT_MS]
// Waits up to TIMEOUT_MS (default 60000) for the window to stand.
// Exit status 0 when written, 1 when not.
#include <cairo.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// Asks for at most 256 four-byte units, so a title is cut at 1024 bytes. A missing property, one
// whose type is not STRING, or a failed request gives an empty string.
std::string title(xcb_connection_t* c, xcb_window_t w) {
    xcb_get_property_reply_t* r =
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 0, 256), nullptr);
    std::string out;
    if (r) out.assign(static_cast<const char*>(xcb_get_property_value(r)), size_t(xcb_get_property_value_length(r)));
    std::free(r);
    return out;
}

// Compares whole titles of the root's direct children only, from the bottom of the stacking order
// up, and stops at the first match; 0 means none.
xcb_window_t find(xcb_connection_t* c, xcb_window_t root, const std::string& name) {
    xcb_query_tree_reply_t* t = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
    if (!t) return 0;
    xcb_window_t found = 0;
    const xcb_window_t* kids = xcb_query_tree_children(t);
    for (int i = 0; i < xcb_query_tree_children_length(t) && !found; ++i)
        if (title(c, kids[i]) == name) found = kids[i];
    std::free(t);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: window_shot TITLE OUT.png [TIMEOUT_MS]\n");
        // Status 2 keeps a wrong call apart from a failed picture, which gives 1.
        return 2;
    }
    const int timeout_ms = argc > 3 ? std::atoi(argv[3]) : 60000;
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even when it fails, so the error has to be asked for.
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "window_shot: cannot open the X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    xcb_window_t w = 0;
    // The search comes before the clock test, so a timeout of 0 still looks once.
    while (!(w = find(c, root, argv[1])) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (!w) {
        std::fprintf(stderr, "window_shot: no window \"%s\"\n", argv[1]);
        return 1;
    }
    xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr);
    if (!g) return 1;
    const int width = g->width, height = g->height;
    std::free(g);
    xcb_get_image_reply_t* img = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, 0, 0, uint16_t(width), uint16_t(height), ~0u), nullptr);
    // The server refuses the request when the window is not viewable or has shrunk since its size
    // was read; that arrives here as null.
    if (!img) {
        std::fprintf(stderr, "window_shot: the window's pixels could not be read\n");
        return 1;
    }
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    const auto* src = reinterpret_cast<const uint32_t*>(xcb_get_image_data(img));
    const int stride = cairo_image_surface_get_stride(s);
    unsigned char* dst = cairo_image_surface_get_data(s);
    // Source rows follow each other at four bytes a pixel, while cairo's rows start every stride
    // bytes. At width 800, pixel (5, 2) is read from index 1605 and written at byte 2 * stride +
    // 20. The mask clears the byte that holds no colour.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            reinterpret_cast<uint32_t*>(dst + y * stride)[x] = src[size_t(y) * size_t(width) + size_t(x)] & 0xFFFFFF;
    // Cairo must be told that its memory was written directly, before it reads the surface again.
    cairo_surface_mark_dirty(s);
    const bool ok = cairo_surface_write_to_png(s, argv[2]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    std::free(img);
    xcb_disconnect(c);
    if (!ok) std::fprintf(stderr, "window_shot: cannot write %s\n", argv[2]);
    return ok ? 0 : 1;
}
