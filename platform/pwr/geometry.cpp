/*
 * Arithmetic on float points and rectangles, and their conversion to XVT's 16-bit integer records.
 * Coordinates stay float until ToPNT or ToRCT rounds them.
 */
#include "platform/pwr/geometry.h"

namespace {

// Rounds to nearest, halves away from zero, then clamps instead of wrapping: 2.5 becomes 3 and
// 40000 becomes 32767.
int16_t to16(float v) { return int16_t(std::clamp<long>(std::lround(v), INT16_MIN, INT16_MAX)); }

int g_units = PWR_CUnits::PIXELS;

}  // namespace

// XVT's record takes the vertical coordinate first.
PNT PWR_CPoint::ToPNT() const { return PNT{to16(y), to16(x)}; }

PWR_CRect& PWR_CRect::operator+=(const PWR_CRect& r) {
    if (r.IsEmpty()) return *this;
    // Without this, an empty rectangle at the origin would stretch the union to (0, 0).
    if (IsEmpty()) return *this = r;
    left_ = std::min(left_, r.left_);
    top_ = std::min(top_, r.top_);
    right_ = std::max(right_, r.right_);
    bottom_ = std::max(bottom_, r.bottom_);
    return *this;
}

PWR_CRect& PWR_CRect::operator+=(const PWR_CPoint& d) {
    left_ += d.x, right_ += d.x, top_ += d.y, bottom_ += d.y;
    return *this;
}

PWR_CRect& PWR_CRect::operator-=(const PWR_CPoint& d) { return *this += PWR_CPoint(-d.x, -d.y); }

PWR_CRect PWR_CRect::operator&(const PWR_CRect& r) const {
    PWR_CRect o(std::max(left_, r.left_), std::max(top_, r.top_), std::min(right_, r.right_),
                std::min(bottom_, r.bottom_));
    // Rectangles spanning 0 to 10 and 20 to 30 would give left 20 and right 10; such inverted
    // results become the plain zero rectangle.
    return o.IsEmpty() ? PWR_CRect() : o;
}

void PWR_CRect::Inflate(float dx, float dy) {
    left_ -= dx, right_ += dx, top_ -= dy, bottom_ += dy;
}

void PWR_CRect::MoveTo(const PWR_CPoint& p) { *this += PWR_CPoint(p.x - left_, p.y - top_); }

RCT PWR_CRect::ToRCT() const { return RCT{to16(top_), to16(left_), to16(bottom_), to16(right_)}; }

void PWR_CUnits::SetGlobalUnits(int unit) { g_units = unit; }
int PWR_CUnits::GetGlobalUnits() { return g_units; }
