// The artwork canvas.
#include "host/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/internal.h"
#include "host/le.h"

namespace host {

Raster::Raster(int w, int h, Rgb fill) : w_(w), h_(h), px_(static_cast<size_t>(w) * h, fill) {}

Rgb Raster::at(int x, int y) const {
    // A read outside the canvas gives black, whatever the fill colour was.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0};
    return px_[static_cast<size_t>(y) * w_ + x];
}

void Raster::set(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    px_[static_cast<size_t>(y) * w_ + x] = c;
}

void Raster::rect(int x, int y, int w, int h, Rgb c) {
    // The rectangle is clipped once here, so the loops can write px_ without a check per pixel. A
    // width or height of zero or less leaves them nothing to do.
    int x0 = std::max(0, x), y0 = std::max(0, y), x1 = std::min(w_, x + w), y1 = std::min(h_, y + h);
    for (int j = y0; j < y1; ++j)
        for (int i = x0; i < x1; ++i) px_[static_cast<size_t>(j) * w_ + i] = c;
}

void Raster::frame(int x, int y, int w, int h, Rgb c, int t) {
    // The four bars are drawn inward from the given box and overlap at the corners, so the outer
    // size stays w by h at any thickness.
    rect(x, y, w, t, c);
    rect(x, y + h - t, w, t, c);
    rect(x, y, t, h, c);
    rect(x + w - t, y, t, h, c);
}

void Raster::ellipse(int cx, int cy, int rx, int ry, Rgb c) {
    if (rx <= 0 || ry <= 0) return;
    for (int j = -ry; j <= ry; ++j) {
        double f = 1.0 - double(j) * j / (double(ry) * ry);
        // Half the row's width, rounded to the nearest pixel. With rx = ry = 2, row 0 gives 2,
        // rows 1 and -1 give 2 (1.73 rounded), and rows 2 and -2 give 0, which is still one pixel.
        // The max keeps the square root from a value just below zero.
        int half = static_cast<int>(std::floor(rx * std::sqrt(std::max(0.0, f)) + 0.5));
        for (int i = -half; i <= half; ++i) set(cx + i, cy + j, c);
    }
}

void Raster::line(int x0, int y0, int x1, int y1, Rgb c, int thick) {
    int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    // One step per pixel of the longer axis, so the line has no gaps. From (0,0) to (4,2) there
    // are 4 steps and y runs 0, 0, 1, 1, 2. When both ends meet, steps is 0 and the tests below
    // avoid the division and draw a single point.
    int steps = std::max(dx, dy);
    for (int s = 0; s <= steps; ++s) {
        int x = steps ? x0 + (x1 - x0) * s / steps : x0;
        int y = steps ? y0 + (y1 - y0) * s / steps : y0;
        if (thick <= 1) set(x, y, c);
        else rect(x - thick / 2, y - thick / 2, thick, thick, c);
    }
}

void Raster::polygon(const std::vector<std::pair<int, int>>& pts, Rgb c) {
    if (pts.size() < 3) return;
    int ymin = h_, ymax = -1;
    for (auto& p : pts) ymin = std::min(ymin, p.second), ymax = std::max(ymax, p.second);
    // Only rows on the canvas are scanned; a polygon wholly above or below it leaves ymin past
    // ymax and draws nothing.
    ymin = std::max(ymin, 0);
    ymax = std::min(ymax, h_ - 1);
    for (int y = ymin; y <= ymax; ++y) {
        std::vector<double> xs;
        // Rows are sampled at half heights while corners lie on whole numbers, so a scan line
        // never passes through a corner. The crossings therefore come in pairs, and a level edge
        // never counts, which keeps the division below from a zero divisor.
        double yc = y + 0.5;
        for (size_t i = 0; i < pts.size(); ++i) {
            auto a = pts[i], b = pts[(i + 1) % pts.size()];
            if ((a.second <= yc && b.second > yc) || (b.second <= yc && a.second > yc)) {
                double t = (yc - a.second) / double(b.second - a.second);
                xs.push_back(a.first + t * (b.first - a.first));
            }
        }
        std::sort(xs.begin(), xs.end());
        // Each pair of sorted crossings bounds a filled span, and a pixel belongs to it when its
        // centre does. Crossings at 2.0 and 5.0 fill pixels 2, 3 and 4.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = static_cast<int>(std::ceil(xs[i] - 0.5)); x <= static_cast<int>(std::floor(xs[i + 1] - 0.5)); ++x)
                set(x, y, c);
    }
}

void Raster::gradient(int x, int y, int w, int h, Rgb top, Rgb bottom) {
    for (int j = 0; j < h; ++j) {
        // Dividing by h - 1 lets the last row reach the bottom colour exactly: 0 to 100 over 5
        // rows gives 0, 25, 50, 75, 100. A single row takes the top colour, and the max avoids
        // dividing by zero.
        auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a + (b - a) * j / std::max(1, h - 1)); };
        rect(x, y + j, w, 1, {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b)});
    }
}

namespace {

// 5 x 7 dots per character, one string of 7 rows of 5.
struct Glyph {
    char c;
    const char* rows;
};

const Glyph kGlyphs[] = {
    {'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...#####.#...##...##...#####."},
    {'C', ".####.....#....#....#....#.....####"}, {'D', "####.#...##...##...##...##...#####."},
    {'E', "######....####.#....#....#....#####"}, {'F', "######....####.#....#....#....#...."},
    {'G', ".####.....#....#..###...##...#.####"}, {'H', "#...##...#######...##...##...##...#"},
    {'I', "#####..#....#....#....#....#..#####"}, {'J', "..###...#....#....#.#..#.#..#..##.."},
    {'K', "#...##..#.###..#.#..#..#.#...##...#"}, {'L', "#....#....#....#....#....#....#####"},
    {'M', "#...###.###.#.##...##...##...##...#"}, {'N', "#...###..##.#.##..###...##...##...#"},
    {'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
    {'Q', ".###.#...##...##...##.#.##..#..##.#"}, {'R', "####.#...##...#####.#.#..#..#.#...#"},
    {'S', ".#####.....#....###.....#....######"}, {'T', "#####..#....#....#....#....#....#.."},
    {'U', "#...##...##...##...##...##...#.###."}, {'V', "#...##...##...##...##...#.#.#...#.."},
    {'W', "#...##...##...##.#.##.#.###.###...#"}, {'X', "#...##...#.#.#...#...#.#.#...##...#"},
    {'Y', "#...##...#.#.#...#....#....#....#.."}, {'Z', "#####....#...#...#...#...#....#####"},
    {'0', ".###.#...##..###.#.###..##...#.###."}, {'1', "..#...##....#....#....#....#...###."},
    {'2', ".###.#...#....#...#...#...#...#####"}, {'3', "####.....#....#.###.....#....#####."},
    {'4', "...#...##..#.#.#..#.#####...#....#."}, {'5', "######....####.....#....##...#.###."},
    {'6', ".###.#....#....####.#...##...#.###."}, {'7', "#####....#...#...#...#....#....#..."},
    {'8', ".###.#...##...#.###.#...##...#.###."}, {'9', ".###.#...##...#.####....#....#.###."},
    {'-', "...............#####..............."}, {'+', ".......#....#..#####..#....#......."},
    {'.', "..............................##..."}, {'/', "....#....#...#...#...#...#....#...."},
    {'?', ".###.#...#....#...#...#.........#.."}, {'!', "..#....#....#....#....#.........#.."},
};

const char* glyph(char c) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (auto& g : kGlyphs)
        if (g.c == c) return g.rows;
    return nullptr;
}

}  // namespace

// A character takes 5 dots and a gap of one, and the gap after the last is taken off: two
// characters at scale 2 are 24 - 2 = 22 pixels wide.
int Raster::text_width(const char* s, int scale) { return static_cast<int>(std::strlen(s)) * 6 * scale - scale; }

void Raster::text(int x, int y, const char* s, Rgb c, int scale) {
    for (; *s; ++s, x += 6 * scale) {
        const char* g = glyph(*s);
        // A character without a glyph, the space among them, draws nothing, but the loop still
        // moves x on by one cell.
        if (!g) continue;
        for (int j = 0; j < 7; ++j)
            for (int i = 0; i < 5; ++i)
                if (g[j * 5 + i] == '#') rect(x + i * scale, y + j * scale, scale, scale, c);
    }
}

void Raster::blit(const Raster& src, int x, int y) {
    for (int j = 0; j < src.h_; ++j)
        for (int i = 0; i < src.w_; ++i) set(x + i, y + j, src.at(i, j));
}

bool Raster::write_bmp(FILE* f) const {
    // BMP rows are padded to a multiple of four bytes: a width of 5 needs 15 bytes and takes 16.
    const uint32_t stride = static_cast<uint32_t>((w_ * 3 + 3) & ~3);
    const uint32_t image = stride * static_cast<uint32_t>(h_);
    uint8_t p[54] = {};
    p[0] = 'B';
    p[1] = 'M';
    // The pixels start right after the 14-byte file header and the 40-byte picture header, hence
    // 54 here and as the data offset.
    le::put32(p, 2, 54 + image);
    le::put32(p, 10, 54);
    le::put32(p, 14, 40);
    le::put32(p, 18, static_cast<uint32_t>(w_));
    // A positive height tells a reader that the rows run bottom up, so it has to agree with the
    // row order of the loop below.
    le::put32(p, 22, static_cast<uint32_t>(h_));
    le::put16(p, 26, 1);
    le::put16(p, 28, 24);
    le::put32(p, 34, image);
    le::put32(p, 38, 2835);
    le::put32(p, 42, 2835);
    if (std::fwrite(p, 1, sizeof p, f) != sizeof p) return false;
    // Rows bottom up; a row's padding stays zero.
    std::vector<uint8_t> row(stride, 0);
    for (int y = h_ - 1; y >= 0; --y) {
        for (int x = 0; x < w_; ++x) {
            Rgb c = px_[static_cast<size_t>(y) * w_ + x];
            // BMP stores a pixel's bytes as blue, green, red.
            row[3 * x] = c.b;
            row[3 * x + 1] = c.g;
            row[3 * x + 2] = c.r;
        }
        if (std::fwrite(row.data(), 1, row.size(), f) != row.size()) return false;
    }
    return true;
}

bool Raster::save_bmp(const std::string& path) const {
    return write_atomic(path, [this](FILE* f) { return write_bmp(f); });
}

}  // namespace host
