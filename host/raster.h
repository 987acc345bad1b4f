// A small RGB canvas for the artwork the sample league ships: filled
// shapes, lines, a 5 x 7 letter set, and 24-bit BMP output.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace host {

struct Rgb {
    uint8_t r, g, b;
};

class Raster {
public:
    Raster(int w, int h, Rgb fill = {255, 255, 255});
    int width() const { return w_; }
    int height() const { return h_; }
    Rgb at(int x, int y) const;
    void set(int x, int y, Rgb c);
    void rect(int x, int y, int w, int h, Rgb c);
    void frame(int x, int y, int w, int h, Rgb c, int thick = 1);
    void ellipse(int cx, int cy, int rx, int ry, Rgb c);
    void circle(int cx, int cy, int r, Rgb c) { ellipse(cx, cy, r, r, c); }
    void line(int x0, int y0, int x1, int y1, Rgb c, int thick = 1);
    // Filled polygon (even-odd).
    void polygon(const std::vector<std::pair<int, int>>& pts, Rgb c);
    // Vertical blend from top colour to bottom colour.
    void gradient(int x, int y, int w, int h, Rgb top, Rgb bottom);
    // Text in the 5 x 7 letter set, scale pixels per dot.
    void text(int x, int y, const char* s, Rgb c, int scale = 1);
    static int text_width(const char* s, int scale = 1);
    // Copies another raster in at (x, y).
    void blit(const Raster& src, int x, int y);
    // The picture as a BMP file, written to f a row at a time with no whole
    // image in memory; false when a write fails.
    bool write_bmp(FILE* f) const;
    bool save_bmp(const std::string& path) const;

private:
    int w_, h_;
    std::vector<Rgb> px_;
};

}  // namespace host
