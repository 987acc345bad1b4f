// The headless screen's drawing surface: one RGB canvas per window, drawn
// with cairo. Knows nothing of windows or of XVT's types; the screen turns
// XVT's pens, brushes, modes and rectangles into the plain values below.
//
// Geometry follows the window system being stood in for: a box is
// left/top inclusive, right/bottom exclusive; a one-pixel outline of a box
// covers its first and last rows and columns. Shapes are drawn without
// antialiasing so that XOR drawing undoes itself exactly.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hs {

class FontFace;

// 0xRRGGBB; the top byte is ignored.
using Rgb = uint32_t;

struct Box {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
    bool operator==(const Box&) const = default;
};
Box intersect(const Box& a, const Box& b);
Box unite(const Box& a, const Box& b);

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// How a drawn pixel combines with the one beneath (bitwise on RGB).
enum class Mode { Copy, Or, Xor, Clear, NotCopy, NotOr, NotXor, NotClear };

// Fill patterns of pens and brushes.
enum class Pattern { None, Hollow, Solid, Horizontal, Vertical, ForwardDiagonal, BackwardDiagonal, Cross, DiagonalCross, Rubber };

enum class LineStyle { Solid, Dot, Dash };

struct Pen {
    int width = 1;
    Pattern pattern = Pattern::Solid;
    LineStyle style = LineStyle::Solid;
    Rgb color = 0x000000;
    bool operator==(const Pen&) const = default;
};

struct Brush {
    Pattern pattern = Pattern::Solid;
    Rgb color = 0xFFFFFF;
    bool operator==(const Brush&) const = default;
};

struct Tools {
    Pen pen;
    Brush brush;
    Mode mode = Mode::Copy;
    Rgb fore = 0x000000;  // text colour
    Rgb back = 0xFFFFFF;  // text background when opaque
    bool opaque_text = false;
    bool operator==(const Tools&) const = default;
};

// A canvas holds no pixels until something draws on it or reads its
// picture: until then it is one colour (most windows a test opens, and the
// screen and task windows, are never drawn on, and their pixels would cost
// an allocation and a clear of the whole size each).
class Canvas {
public:
    Canvas(int width, int height, Rgb background = 0xFFFFFF);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Box bounds() const { return {0, 0, width_, height_}; }
    // Keeps what fits of the old picture; new area gets the background.
    void resize(int width, int height, Rgb background);

    Rgb pixel(int x, int y) const;
    // Drawing is limited to the clip (no clip: the whole canvas).
    void set_clip(std::optional<Box> clip) { clip_ = clip; }
    std::optional<Box> clip() const { return clip_; }
    // Offset added to every coordinate (a child drawn into its parent's canvas).
    void set_origin(int x, int y) { ox_ = x; oy_ = y; }

    void clear(Rgb color);
    void fill_box(const Box& box, Rgb color, Mode mode = Mode::Copy);
    void rect(const Box& box, const Tools& t);
    void round_rect(const Box& box, int oval_width, int oval_height, const Tools& t);
    void oval(const Box& box, const Tools& t);
    // Counter-clockwise from the ray through start to the ray through stop,
    // on the ellipse inscribed in box; a pie also fills the wedge.
    void arc(const Box& box, Point start, Point stop, const Tools& t);
    void pie(const Box& box, Point start, Point stop, const Tools& t);
    void line(Point from, Point to, const Tools& t);
    void polyline(const std::vector<Point>& points, const Tools& t);
    void polygon(const std::vector<Point>& points, const Tools& t);
    // Draws bytes (Windows-1252) with the baseline at y; returns the advance.
    int text(int x, int y, std::string_view bytes, const FontFace& face, const Tools& t);
    // Copies src's source box scaled into dest.
    void blit(const Canvas& src, const Box& source, const Box& dest, Mode mode = Mode::Copy);
    // Draws 0xRRGGBB pixels (row-major, width × height) scaled from source into dest.
    void draw_pixels(const uint32_t* pixels, int width, int height, const Box& source, const Box& dest);
    // Moves the pixels of box by (dx, dy), within box.
    void scroll(const Box& box, int dx, int dy);

    bool write_png(const std::string& path) const;
    std::vector<uint8_t> png_bytes() const;

    // The pixels (made on the first call).
    cairo_surface_t* surface() const { return pixels(); }
    // Whether the canvas has made its pixels (it is one colour until then).
    bool holds_pixels() const { return surface_ != nullptr; }

private:
    struct Op;
    // A context on target (the canvas itself by default) with the origin
    // and clip of this canvas applied.
    cairo_t* begin(cairo_surface_t* target = nullptr) const;
    void paint(const Op& op, Rgb color, Mode mode, Pattern pattern);
    // A rectangle of solid colours copied straight into the pixels; false
    // (nothing drawn) for what it does not cover, which cairo draws.
    bool solid_rect(const Box& box, const Tools& t);
    // Sets the pixels of box (in the canvas's own coordinates, within the
    // origin and clip) to color.
    void fill_pixels(const Box& box, Rgb color);
    void shape(const Op& fill, const Op& stroke, const Tools& t);
    // The surface, made and painted in fill_ when there is none yet.
    cairo_surface_t* pixels() const;
    // Whether box (in drawing coordinates, within the origin and clip)
    // covers every pixel of the canvas.
    bool covers_all(const Box& box) const;

    int width_, height_;
    // Null until the pixels are needed; every pixel is fill_ meanwhile.
    mutable cairo_surface_t* surface_ = nullptr;
    Rgb fill_;
    std::optional<Box> clip_;
    int ox_ = 0, oy_ = 0;
};

}  // namespace hs
