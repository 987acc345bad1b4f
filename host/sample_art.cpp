// Drawing the sample league's pictures.
#include "host/sample_art.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace host {

namespace {

constexpr Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255}, kGrey{128, 128, 128}, kLightGrey{192, 192, 192},
    kDarkGrey{64, 64, 64}, kRed{200, 30, 30}, kGreen{40, 140, 50}, kDirt{176, 124, 72}, kSkin{230, 190, 150},
    kNavy{30, 40, 110};

constexpr double kPi = 3.14159265358979323846;

Rgb dim(Rgb c, int pct) {
    return {static_cast<uint8_t>(c.r * pct / 100), static_cast<uint8_t>(c.g * pct / 100),
            static_cast<uint8_t>(c.b * pct / 100)};
}

// Home plate and the field's geometry (x right, y down; the outfield is up).
constexpr int kHomeX = 320, kHomeY = 405;
constexpr int kBase = 95;  // home to first base along the line, in pixels

std::pair<int, int> field_point(double angleDeg, double dist) {
    // Angle 0 points straight to centre field; negative to left field.
    double a = angleDeg * kPi / 180.0;
    return {kHomeX + static_cast<int>(std::lround(dist * std::sin(a))),
            kHomeY - static_cast<int>(std::lround(dist * std::cos(a) * 0.8))};
}

}  // namespace

vgapark park_location(const ParkStyle& s) {
    vgapark v;
    v.clear();
    auto put = [&](int k, std::pair<int, int> p) { v.setPoint(k, p.first, p.second); };
    double wall = s.wall;
    // Points 0-8 and 14-18 are where the screens put each man's two-line
    // label (its top left corner): beside the man, clear of each other.
    auto left = [](std::pair<int, int> p, int dx, int dy) { return std::make_pair(p.first - dx, p.second - dy); };
    put(0, {kHomeX + 10, kHomeY - 73});             // pitcher (his column; the mound below)
    put(1, {kHomeX - 40, kHomeY + 9});              // catcher
    put(2, {kHomeX + 120, kHomeY - 99});            // first base
    put(3, {kHomeX + 55, kHomeY - 125});            // second base
    put(4, {kHomeX - 204, kHomeY - 99});            // third base
    put(5, {kHomeX - 140, kHomeY - 125});           // shortstop
    put(6, left(field_point(-30, wall * 0.8), 42, 0));   // left field
    put(7, left(field_point(0, wall * 0.82), 42, 0));    // centre field
    put(8, left(field_point(30, wall * 0.8), 42, 0));    // right field
    put(9, field_point(-45, wall));                 // left field line at the wall
    put(10, field_point(0, wall));                  // centre field wall
    put(11, field_point(45, wall));                 // right field line at the wall
    put(12, {kHomeX, kHomeY});                      // home plate
    put(13, field_point(0, kBase * 0.71));          // the mound
    put(14, {kHomeX + 120, kHomeY - 53});           // runner on first
    put(15, {kHomeX - 40, kHomeY - 155});           // runner on second
    put(16, {kHomeX - 204, kHomeY - 53});           // runner on third
    put(17, {kHomeX - 122, kHomeY - 25});           // batter (right-handed box, text to the plate)
    put(18, {kHomeX + 25, kHomeY - 25});            // batter (left-handed box)
    le::put16(v.b, vgapark::at::check, static_cast<uint16_t>(vga_rec::kCheckOffset + vga_rec::kCheckDivisor * s.number));
    // What the club notebook tells of the park: its fences in feet (the
    // picture's wall, deepest in centre field), their heights, its foul
    // ground, its roof and its surface; one park of the set has a dome and
    // turf.
    static constexpr double kFenceShape[vga_rec::kWallPlaces] = {0.81, 0.9, 0.95, 1.0, 0.95, 0.9, 0.81};
    static constexpr int kWallHeight[vga_rec::kWallPlaces] = {8, 8, 10, 12, 10, 8, 8};
    const bool domed = s.number == 3;
    for (int i = 0; i < vga_rec::kWallPlaces; ++i) {
        le::put16(v.b, vgapark::at::distances + 2 * size_t(i),
                  static_cast<uint16_t>(std::lround(s.wall * 1.3 * kFenceShape[i])));
        v.b[vgapark::at::heights + size_t(i)] = static_cast<uint8_t>(kWallHeight[i] + 2 * (s.number % 3));
    }
    for (int i = 0; i < vga_rec::kFoulPlaces; ++i)
        v.b[vgapark::at::foulSizes + size_t(i)] = static_cast<uint8_t>((s.number + i) % 4);
    v.b[vgapark::at::stadium] = domed ? 1 : 0;
    v.b[vgapark::at::surface] = domed ? 0 : 1;
    return v;
}

Raster park_picture(const ParkStyle& s, bool night) {
    Raster r(640, 442);
    // Sky.
    if (night) r.gradient(0, 0, 640, 120, {8, 10, 40}, {30, 36, 80});
    else r.gradient(0, 0, 640, 120, {110, 170, 235}, {190, 220, 250});
    int pct = night ? 70 : 100;
    // Stands: a band of seats behind the outfield, rows of colour.
    Rgb stands = dim(s.stands, pct);
    r.rect(0, 40, 640, 110, stands);
    for (int y = 46; y < 150; y += 8) r.rect(0, y, 640, 2, dim(stands, 80));
    for (int x = 6; x < 640; x += 14)
        for (int y = 50; y < 148; y += 8) r.rect(x, y, 4, 4, dim(x % 28 ? kSkin : kWhite, pct));
    // Outfield grass as a fan from home plate to the wall.
    std::vector<std::pair<int, int>> fan;
    fan.push_back({kHomeX, kHomeY});
    for (int a = -47; a <= 47; a += 2) fan.push_back(field_point(a, s.wall));
    r.rect(0, 150, 640, 292, dim({50, 120, 50}, pct));  // foul ground grass
    r.polygon(fan, dim(kGreen, pct));
    // Mowing stripes.
    for (int a = -45; a < 45; a += 10) {
        std::vector<std::pair<int, int>> stripe = {{kHomeX, kHomeY}, field_point(a, s.wall), field_point(a + 5, s.wall)};
        r.polygon(stripe, dim({60, 155, 65}, pct));
    }
    // Outfield wall along the arc.
    for (int a = -47; a < 47; ++a) {
        auto p = field_point(a, s.wall), q = field_point(a + 1, s.wall);
        r.line(p.first, p.second - 4, q.first, q.second - 4, dim(s.wallColour, pct), 8);
    }
    // Infield dirt: a rounded skin around the diamond.
    std::vector<std::pair<int, int>> skin;
    for (int a = -50; a <= 50; a += 2) skin.push_back(field_point(a, kBase * 1.62));
    skin.push_back(field_point(50, kBase * 0.5));
    skin.push_back({kHomeX, kHomeY + 14});
    skin.push_back(field_point(-50, kBase * 0.5));
    r.polygon(skin, dim(kDirt, pct));
    // Infield grass inside the diamond.
    auto first = field_point(45, kBase), second = field_point(0, kBase * std::sqrt(2.0)),
         third = field_point(-45, kBase);
    r.polygon({{kHomeX, kHomeY - 12}, {first.first - 12, first.second}, {second.first, second.second + 10},
               {third.first + 12, third.second}},
              dim(kGreen, pct));
    // Foul lines to the wall.
    auto lf = field_point(-45, s.wall), rf = field_point(45, s.wall);
    r.line(kHomeX, kHomeY, lf.first, lf.second, dim(kWhite, pct), 2);
    r.line(kHomeX, kHomeY, rf.first, rf.second, dim(kWhite, pct), 2);
    // Mound, bases, plate.
    auto mound = field_point(0, kBase * 0.71);
    r.ellipse(mound.first, mound.second, 14, 9, dim(kDirt, pct));
    r.rect(mound.first - 4, mound.second - 1, 8, 2, dim(kWhite, pct));
    for (auto b : {first, second, third}) r.rect(b.first - 4, b.second - 3, 8, 6, dim(kWhite, pct));
    r.ellipse(kHomeX, kHomeY + 2, 26, 12, dim(kDirt, pct));
    r.polygon({{kHomeX - 5, kHomeY - 2}, {kHomeX + 5, kHomeY - 2}, {kHomeX + 5, kHomeY + 2}, {kHomeX, kHomeY + 5},
               {kHomeX - 5, kHomeY + 2}},
              dim(kWhite, pct));
    // Batter's boxes.
    r.frame(kHomeX - 30, kHomeY - 10, 16, 22, dim(kWhite, pct));
    r.frame(kHomeX + 14, kHomeY - 10, 16, 22, dim(kWhite, pct));
    // Scoreboard in centre field with the park's name.
    int bw = std::max(150, Raster::text_width(s.name, 2) + 20);
    r.rect(320 - bw / 2, 8, bw, 34, kDarkGrey);
    r.frame(320 - bw / 2, 8, bw, 34, kLightGrey, 2);
    r.text(320 - Raster::text_width(s.name, 2) / 2, 18, s.name, night ? Rgb{255, 220, 80} : kWhite, 2);
    // Light towers; lit at night.
    for (int x : {40, 600}) {
        r.rect(x - 2, 30, 4, 120, kDarkGrey);
        r.rect(x - 16, 18, 32, 14, night ? Rgb{255, 250, 200} : kGrey);
        if (night)
            for (int i = 0; i < 4; ++i) r.circle(x - 12 + 8 * i, 25, 3, kWhite);
    }
    return r;
}

namespace {

void bevel(Raster& r, int x, int y, int w, int h, bool pressed) {
    Rgb light = pressed ? kDarkGrey : kWhite, dark = pressed ? kWhite : kDarkGrey;
    r.rect(x, y, w, h, kLightGrey);
    r.rect(x, y, w, 2, light);
    r.rect(x, y, 2, h, light);
    r.rect(x, y + h - 2, w, 2, dark);
    r.rect(x + w - 2, y, 2, h, dark);
}

void draw_icon(Raster& r, int i, int x, int y, Rgb ink) {
    // A small picture above a three-letter label.
    static const char* const kLabels[11] = {"PLAY", "HOLD", "DEF", "IBB", "STL", "H+R", "BNT", "SQZ", "VIS", "HOM", "STAT"};
    int cx = x + 20, cy = y + 13;
    switch (i) {
        case 0: r.polygon({{cx - 6, cy - 8}, {cx - 6, cy + 8}, {cx + 8, cy}}, ink.r == 128 ? ink : Rgb{0, 130, 0}); break;
        case 1: r.rect(cx - 7, cy - 7, 5, 14, ink), r.rect(cx + 2, cy - 7, 5, 14, ink); break;
        case 2: r.frame(cx - 8, cy - 8, 16, 16, ink, 2), r.rect(cx - 2, cy - 2, 4, 4, ink); break;
        case 3: r.circle(cx - 6, cy, 3, ink), r.circle(cx, cy, 3, ink), r.circle(cx + 6, cy, 3, ink); break;
        case 4: r.line(cx - 9, cy + 5, cx + 9, cy - 5, ink, 3), r.polygon({{cx + 9, cy - 9}, {cx + 10, cy - 1}, {cx + 3, cy - 6}}, ink); break;
        case 5: r.line(cx - 9, cy + 6, cx + 9, cy - 6, ink, 3), r.circle(cx + 6, cy + 5, 3, ink); break;
        case 6: r.line(cx - 9, cy, cx + 9, cy, ink, 3), r.circle(cx, cy + 5, 3, ink); break;
        case 7: r.line(cx - 9, cy - 3, cx + 9, cy - 3, ink, 3), r.polygon({{cx - 2, cy + 2}, {cx + 2, cy + 2}, {cx, cy + 8}}, ink); break;
        case 8: case 9:
            for (int k = 0; k < 4; ++k) r.rect(cx - 8, cy - 8 + 4 * k, 16, 2, ink);
            break;
        default: r.rect(cx - 8, cy + 2, 4, 6, ink), r.rect(cx - 2, cy - 4, 4, 12, ink), r.rect(cx + 4, cy - 8, 4, 16, ink);
    }
    r.text(x + 20 - Raster::text_width(kLabels[i]) / 2, y + 26, kLabels[i], ink);
}

}  // namespace

Raster manager_button(int which) {
    // 20 x 20 pictures on the button face: a page, a calendar, a folder,
    // a turning arrow, scissors, two pages, a clipboard, a cross, a "?".
    Raster r(20, 20, kLightGrey);
    const Rgb paper{250, 250, 250}, ink = kNavy, folder{220, 180, 60};
    auto page = [&](int x, int y, int w, int h) {
        r.rect(x, y, w, h, kBlack);
        r.rect(x + 1, y + 1, w - 2, h - 2, paper);
    };
    switch (which) {
        case 0:  // new: a page with a folded corner
            page(4, 2, 12, 16);
            r.polygon({{12, 2}, {16, 2}, {16, 6}}, kLightGrey);
            r.line(12, 2, 12, 6, kBlack), r.line(12, 6, 16, 6, kBlack);
            break;
        case 1:  // scheduled: a calendar leaf with a red header
            page(3, 3, 14, 14);
            r.rect(4, 4, 12, 3, kRed);
            for (int y = 9; y < 16; y += 3)
                for (int x = 5; x < 15; x += 3) r.rect(x, y, 2, 2, ink);
            break;
        case 2:  // open: a folder
            r.rect(2, 5, 7, 3, folder), r.rect(2, 7, 16, 10, folder);
            r.frame(2, 7, 16, 10, kBlack);
            r.polygon({{5, 10}, {19, 10}, {16, 17}, {2, 17}}, Rgb{240, 210, 100});
            break;
        case 3:  // undo: an arrow turning back to the left
            r.line(5, 8, 13, 8, ink, 2), r.line(13, 8, 15, 11, ink, 2), r.line(15, 11, 13, 15, ink, 2);
            r.line(13, 15, 8, 15, ink, 2);
            r.polygon({{2, 8}, {7, 3}, {7, 13}}, ink);
            break;
        case 4:  // cut: scissors
            r.line(6, 2, 12, 12, kBlack, 2), r.line(14, 2, 8, 12, kBlack, 2);
            r.frame(3, 12, 5, 5, ink, 2), r.frame(12, 12, 5, 5, ink, 2);
            break;
        case 5:  // copy: two pages
            page(2, 2, 10, 12), page(8, 6, 10, 12);
            for (int y = 9; y < 16; y += 2) r.rect(10, y, 6, 1, ink);
            break;
        case 6:  // paste: a clipboard with a page on it
            r.rect(3, 3, 14, 16, Rgb{160, 110, 60});
            r.rect(7, 2, 6, 3, kDarkGrey);
            page(6, 7, 9, 10);
            break;
        case 7:  // delete: a red cross
            r.line(4, 4, 15, 15, kRed, 3), r.line(15, 4, 4, 15, kRed, 3);
            break;
        default:  // help: a question mark
            r.circle(10, 10, 8, ink), r.circle(10, 10, 7, paper);
            r.text(8, 6, "?", ink);
            break;
    }
    return r;
}

Raster toolbar_buttons() {
    Raster r(440, 120, kLightGrey);
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 11; ++i) {
            int x = 40 * i, y = 40 * row;
            bevel(r, x, y, 40, 40, row == 1);
            Rgb ink = row == 2 ? kGrey : kNavy;
            draw_icon(r, i, x + (row == 1 ? 1 : 0), y + (row == 1 ? 1 : 0), ink);
        }
    return r;
}

namespace {

// Pip positions of a die face on a w x h body.
void pips(Raster& r, int x, int y, int w, int h, int face, Rgb c) {
    int l = x + w / 4, m = x + w / 2, rr = x + 3 * w / 4, t = y + h / 4, mid = y + h / 2, b = y + 3 * h / 4;
    auto dot = [&](int px, int py) { r.circle(px, py, 3, c); };
    if (face % 2) dot(m, mid);
    if (face >= 2) dot(l, t), dot(rr, b);
    if (face >= 4) dot(rr, t), dot(l, b);
    if (face == 6) dot(l, mid), dot(rr, mid);
}

}  // namespace

Raster die_strip(bool red) {
    const Rgb body = red ? Rgb{205, 25, 25} : Rgb{250, 250, 250};
    const Rgb pip = red ? kWhite : kBlack;
    const Rgb back{0, 128, 0};  // the felt of the dice box
    Raster r(kDieCellWidth * kDieCells, kDieCellHeight, back);
    for (int k = 0; k < kDieCells; ++k) {
        int x0 = k * kDieCellWidth;
        if (k >= 15) {
            int face = k - 14;
            r.rect(x0 + 3, 2, 29, 29, kBlack);
            r.rect(x0 + 4, 3, 27, 27, body);
            pips(r, x0 + 4, 3, 27, 27, face, pip);
        } else {
            // Tumbling: the die turned by steps, drawn as a rotated square.
            double a = k * kPi / 30.0;
            int cx = x0 + 17, cy = 16;
            std::vector<std::pair<int, int>> sq;
            for (int c = 0; c < 4; ++c) {
                double t = a + c * kPi / 2 + kPi / 4;
                sq.push_back({cx + static_cast<int>(std::lround(15 * std::cos(t))),
                              cy + static_cast<int>(std::lround(15 * std::sin(t)))});
            }
            r.polygon(sq, kBlack);
            for (auto& p : sq) p = {cx + (p.first - cx) * 9 / 10, cy + (p.second - cy) * 9 / 10};
            r.polygon(sq, body);
            int face = k % 6 + 1;
            for (int d = 0; d < face && d < 3; ++d)
                r.circle(cx + static_cast<int>(std::lround(6 * std::cos(a + d * 2.1))),
                         cy + static_cast<int>(std::lround(6 * std::sin(a + d * 2.1))), 2, pip);
        }
    }
    return r;
}

Raster notebook_picture(bool plain) {
    Rgb cover = plain ? kGrey : Rgb{110, 70, 40};
    Raster r(640, 442, cover);
    if (!plain)
        for (int y = 0; y < 442; y += 3) r.rect(0, y, 640, 1, Rgb{100, 62, 34});
    Rgb paper = plain ? kWhite : Rgb{252, 250, 235};
    for (int left : {33, 346}) {
        r.rect(left + 3, 15, 253, 408, dim(cover, 60));  // shadow
        r.rect(left, 12, 253, 408, paper);
        if (!plain) {
            for (int y = 40; y < 416; y += 16) r.rect(left + 4, y, 245, 1, Rgb{170, 200, 230});
            r.rect(left + 24, 14, 1, 404, Rgb{230, 120, 120});
        }
    }
    // Spiral rings between the pages.
    for (int y = 28; y < 420; y += 22) {
        r.rect(292, y, 48, 6, plain ? kDarkGrey : kLightGrey);
        r.rect(292, y + 5, 48, 1, kDarkGrey);
    }
    return r;
}

Raster tab_picture(int which) {
    Rgb colour = which == 2 ? Rgb{255, 220, 80} : which == 0 ? Rgb{120, 170, 230} : Rgb{150, 200, 150};
    // Tall enough for a label of five letters written downwards.
    Raster r(23, 64, kWhite);
    r.rect(0, 0, 23, 64, colour);
    r.frame(0, 0, 23, 64, kDarkGrey);
    // The tab's free edge is rounded off.
    int edge = which == 1 ? 22 : 0;
    r.set(edge, 0, kWhite);
    r.set(edge, 63, kWhite);
    return r;
}

namespace {

struct Key {
    double t, x, y;
};

// Linear interpolation along key points by t (0..1).
std::pair<double, double> along(const std::vector<Key>& keys, double t) {
    for (size_t i = 1; i < keys.size(); ++i)
        if (t <= keys[i].t) {
            double u = (t - keys[i - 1].t) / std::max(1e-9, keys[i].t - keys[i - 1].t);
            return {keys[i - 1].x + u * (keys[i].x - keys[i - 1].x), keys[i - 1].y + u * (keys[i].y - keys[i - 1].y)};
        }
    return {keys.back().x, keys.back().y};
}

// A pitcher in a 99 x 180 frame. The ball leaves the hand at (4, 18) for a
// release on the left, (90, 18) on the right, at time `release`.
void pitcher_frame(Raster& r, int x0, double t, bool releaseLeft, bool stretch, double release) {
    const Rgb uniform{235, 235, 240}, trim = kNavy, cap = kNavy;
    const double side = releaseLeft ? -1.0 : 1.0;
    // The body leans toward the release side as the arm comes through.
    double lean = t < release ? std::max(0.0, (t - 0.4) / (release - 0.4)) * 14 : 14 - (t - release) / (1 - release) * 4;
    int cx = x0 + 50, hip = 112;
    int sx = cx + static_cast<int>(side * lean), sy = 60 + static_cast<int>(lean / 3);
    // Legs: the lead leg lifts in the wind-up, strides toward the plate.
    double lift = stretch ? 0.35 : 1.0;
    double kneeUp = t < 0.45 ? std::sin(t / 0.45 * kPi / 2) * 34 * lift : std::max(0.0, 1 - (t - 0.45) / 0.2) * 34 * lift;
    double stride = std::clamp((t - 0.45) / (release - 0.45), 0.0, 1.0) * 26;
    r.line(cx - side * 6, hip, cx - side * 12, 176, uniform, 8);
    int kx = cx + side * static_cast<int>(8 + stride), ky = hip + 28 - static_cast<int>(kneeUp);
    r.line(cx, hip, kx, ky, uniform, 8);
    r.line(kx, ky, kx + side * static_cast<int>(stride / 2), 176 - static_cast<int>(kneeUp / 2), uniform, 7);
    r.rect(cx - side * 12 - 6, 174, 12, 5, kBlack);
    // Body and head.
    r.line(sx, sy, cx, hip, uniform, 16);
    r.line(sx, sy + 4, cx, hip, trim, 2);
    r.circle(sx, sy - 18, 10, kSkin);
    r.rect(sx - 10, sy - 30, 20, 7, cap);
    r.rect(sx + (releaseLeft ? -14 : 4), sy - 25, 10, 3, cap);
    // Throwing hand: at the glove, back and low, up behind, over the top to
    // the release point, then down across the body.
    double rx = releaseLeft ? 4 : 90;
    std::vector<Key> hand = {{0.0, 50 + side * 8, 80},  {0.3, 50 + side * 6, 84},  {0.5, 50 - side * 40, 96},
                             {0.62, 50 - side * 36, 40}, {release, rx, 18},         {1.0, 50 + side * 16, 128}};
    auto [hx, hy] = along(hand, t);
    int ex = (sx + x0 + static_cast<int>(hx)) / 2 - side * 6, ey = (sy + static_cast<int>(hy)) / 2 + 6;
    r.line(sx, sy, ex, ey, uniform, 6);
    r.line(ex, ey, x0 + static_cast<int>(hx), static_cast<int>(hy), uniform, 5);
    r.circle(x0 + static_cast<int>(hx), static_cast<int>(hy), 4, kSkin);
    if (t < release) r.circle(x0 + static_cast<int>(hx) + side * 2, static_cast<int>(hy) - 2, 3, kWhite);  // the ball
    // Glove arm in front of the chest.
    r.line(sx, sy + 4, sx + side * 16, sy + 22, uniform, 6);
    r.circle(sx + side * 18, sy + 24, 6, Rgb{120, 70, 30});
}

}  // namespace

Raster pitcher_strip(int picture) {
    bool releaseLeft = picture <= 2;
    bool stretch = picture == 2 || picture == 4;
    int frames = stretch ? 29 : 31;
    int releaseFrame = stretch ? 20 : 22;
    Raster r(99 * frames, 180, kGreen);
    for (int f = 0; f < frames; ++f) {
        r.rect(99 * f, 150, 99, 30, kDirt);  // the mound
        pitcher_frame(r, 99 * f, static_cast<double>(f) / (frames - 1), releaseLeft, stretch,
                      static_cast<double>(releaseFrame) / (frames - 1));
    }
    return r;
}

Raster batter_strip(int picture) {
    const int frames = 10;
    bool leftSide = picture == 1;  // stands on the picture's left, swings to the right
    Raster r(250 * frames, 215, kGreen);
    const Rgb uniform{240, 240, 240}, helmet{20, 30, 120}, bat{180, 130, 60};
    // Hands (from the chest) and the bat's direction and length, per frame;
    // the bat is level through the zone when the ball arrives (frame 7).
    struct Pose {
        double hx, hy, vx, vy, len;
    };
    const Pose poses[frames] = {{-12, 70, -0.45, -0.9, 70}, {-13, 69, -0.5, -0.87, 70}, {-15, 68, -0.55, -0.83, 70},
                                {-17, 68, -0.6, -0.8, 70},  {-14, 82, -0.9, -0.4, 70},   {-6, 95, -1.0, 0.1, 60},
                                {4, 105, 0.0, 1.0, 22},     {8, 106, 1.0, 0.05, 72},     {12, 80, 0.55, -0.8, 58},
                                {14, 55, -0.85, -0.5, 66}};
    for (int f = 0; f < frames; ++f) {
        int x0 = 250 * f;
        r.rect(x0, 170, 250, 45, kDirt);
        int dir = leftSide ? 1 : -1;
        int cx = x0 + 125 - dir * 45, hip = 120;
        r.line(cx, hip, cx - 18, 205, kNavy, 10);
        r.line(cx, hip, cx + 18, 205, kNavy, 10);
        r.line(cx, 60, cx, hip, uniform, 20);
        r.circle(cx, 42, 13, kSkin);
        r.ellipse(cx, 34, 15, 9, helmet);
        const Pose& p = poses[f];
        int hx = cx + static_cast<int>(dir * p.hx), hy = static_cast<int>(p.hy);
        int bx = hx + static_cast<int>(std::lround(dir * p.vx * p.len)), by = hy + static_cast<int>(std::lround(p.vy * p.len));
        r.line(cx - dir * 8, 64, hx, hy, uniform, 6);
        r.line(cx + dir * 8, 64, hx, hy, uniform, 6);
        r.line(hx, hy, bx, by, bat, 7);
        r.circle(hx, hy, 5, kSkin);
    }
    return r;
}

Raster base_runner() {
    Raster r(50, 82, kDirt);
    const Rgb uniform{240, 240, 240};
    r.line(25, 45, 12, 80, kNavy, 6);
    r.line(25, 45, 38, 74, kNavy, 6);
    r.line(22, 18, 25, 46, uniform, 12);
    r.line(22, 24, 8, 38, uniform, 4);
    r.line(24, 24, 40, 30, uniform, 4);
    r.circle(22, 10, 7, kSkin);
    r.ellipse(22, 6, 8, 5, Rgb{20, 30, 120});
    r.rect(36, 6, 12, 6, kRed);  // a helmet flap of the visitors' colour
    return r;
}

}  // namespace host
