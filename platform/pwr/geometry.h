// The framework's value types for places: points and rectangles with float
// coordinates (window client pixels), keys, and the unit setting.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/xvt/xvt.h"

class PWR_CPoint {
public:
    float x = 0, y = 0;

    PWR_CPoint() = default;
    PWR_CPoint(float h, float v) : x(h), y(v) {}
    explicit PWR_CPoint(const PNT& p) : x(p.h), y(p.v) {}

    PWR_CPoint& operator+=(const PWR_CPoint& d) {
        x += d.x;
        y += d.y;
        return *this;
    }
    PWR_CPoint& operator-=(const PWR_CPoint& d) {
        x -= d.x;
        y -= d.y;
        return *this;
    }
    PWR_CPoint operator+(const PWR_CPoint& d) const { return PWR_CPoint(x + d.x, y + d.y); }
    PWR_CPoint operator-(const PWR_CPoint& d) const { return PWR_CPoint(x - d.x, y - d.y); }
    bool operator==(const PWR_CPoint&) const = default;
    PWR_CPoint GetTranslated(float dx, float dy) const { return PWR_CPoint(x + dx, y + dy); }
    PNT ToPNT() const;
};

// Left, top, right and bottom; empty when right <= left or bottom <= top.
class PWR_CRect {
public:
    PWR_CRect() = default;
    PWR_CRect(float l, float t, float r, float b) : left_(l), top_(t), right_(r), bottom_(b) {}
    PWR_CRect(const PWR_CPoint& top_left, const PWR_CPoint& bottom_right)
        : left_(top_left.x), top_(top_left.y), right_(bottom_right.x), bottom_(bottom_right.y) {}
    explicit PWR_CRect(const RCT& r) : left_(r.left), top_(r.top), right_(r.right), bottom_(r.bottom) {}

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Right() const { return right_; }
    float Bottom() const { return bottom_; }
    void Left(float v) { left_ = v; }
    void Top(float v) { top_ = v; }
    void Right(float v) { right_ = v; }
    void Bottom(float v) { bottom_ = v; }
    float Width() const { return right_ - left_; }
    float Height() const { return bottom_ - top_; }
    PWR_CPoint TopLeft() const { return PWR_CPoint(left_, top_); }
    PWR_CPoint BottomRight() const { return PWR_CPoint(right_, bottom_); }
    bool IsEmpty() const { return right_ <= left_ || bottom_ <= top_; }
    bool IsPointInRect(const PWR_CPoint& p) const { return p.x >= left_ && p.x < right_ && p.y >= top_ && p.y < bottom_; }
    bool operator==(const PWR_CRect&) const = default;

    // The union with another rectangle (an empty one adds nothing).
    PWR_CRect& operator+=(const PWR_CRect& r);
    // Moves by the point's offsets.
    PWR_CRect& operator+=(const PWR_CPoint& d);
    PWR_CRect& operator-=(const PWR_CPoint& d);
    // The overlap (empty when there is none).
    PWR_CRect operator&(const PWR_CRect& r) const;
    // Grows each side outward by dx and dy (negative values reduce).
    void Inflate(float dx, float dy);
    // Moves the top-left corner to p, keeping the size.
    void MoveTo(const PWR_CPoint& p);
    RCT ToRCT() const;

private:
    float left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// A key as the framework hands it to views.
class PWR_CKey {
public:
    PWR_CKey() = default;
    PWR_CKey(int code, bool shift, bool control, bool virtual_key)
        : code_(code), shift_(shift), control_(control), virtual_(virtual_key) {}
    int GetCharacter() const { return code_; }
    bool IsShift() const { return shift_; }
    bool IsControl() const { return control_; }
    bool IsVirtual() const { return virtual_; }

private:
    int code_ = 0;
    bool shift_ = false, control_ = false, virtual_ = false;
};

// Logical units: the framework works in pixels, so the conversions are
// the identity; the setting is kept for callers that read it back.
class PWR_CUnits {
public:
    enum Unit { PIXELS = 0 };
    static void SetGlobalUnits(int unit);
    static int GetGlobalUnits();
    static float LogicalToPhysical(float v) { return v; }
    static float HPhysicalToLogical(float v) { return v; }
    static float VPhysicalToLogical(float v) { return v; }
};
