// Where the two-copy tests of the picture widgets leave their PNG
// snapshots (in the build folder, to be looked at), and the display's
// pixels of a window.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/xvt/screen/screen.h"

inline std::string picture_snapshot(const std::string& name) {
    std::string dir = KV_BINARY_DIR "/ui_snapshots";
    std::filesystem::create_directories(dir);
    return dir + "/" + name + ".png";
}

// 0xRRGGBB of a client pixel of a screen window.
inline uint32_t screen_pixel(hs::Screen& s, WINDOW win, int x, int y) {
    const hs::Window* w = s.find(win);
    return w && w->canvas ? w->canvas->pixel(x, y) & 0xFFFFFF : 0xDEADBEEFu;
}

// Posts a mouse event at (x, y) to the window of the screen.
inline void post_mouse(hs::Screen& s, WINDOW win, int16_t type, int x, int y) {
    EVENT ev{};
    ev.type = type;
    ev.v.mouse.where = PNT{int16_t(y), int16_t(x)};
    s.post(win, ev);
}

// A PNG snapshot's pixels by place (0xRRGGBB; 0xDEADBEEF outside it).
class PngPixels {
public:
    explicit PngPixels(const std::string& png) : s_(cairo_image_surface_create_from_png(png.c_str())) {}
    ~PngPixels() { cairo_surface_destroy(s_); }
    PngPixels(const PngPixels&) = delete;
    PngPixels& operator=(const PngPixels&) = delete;
    bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return ok() ? cairo_image_surface_get_width(s_) : 0; }
    int height() const { return ok() ? cairo_image_surface_get_height(s_) : 0; }
    uint32_t at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width() || y >= height()) return 0xDEADBEEFu;
        const unsigned char* row = cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_);
        return *reinterpret_cast<const uint32_t*>(row + 4 * x) & 0xFFFFFF;
    }

private:
    cairo_surface_t* s_;
};

// The client pixels of a PNG snapshot from row `from` on (the title bar
// and the menu bar, 20 rows each, left out).
inline std::vector<uint32_t> client_pixels(const std::string& png, int from = 40) {
    std::vector<uint32_t> out;
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        const int stride = cairo_image_surface_get_stride(s);
        const unsigned char* data = cairo_image_surface_get_data(s);
        for (int y = from; y < h; ++y)
            for (int x = 0; x < w; ++x) out.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + 4 * x) & 0xFFFFFF);
    }
    cairo_surface_destroy(s);
    return out;
}
