// The pitch, the swing and the flight of the batted ball, drawn with the
// graphics-library calls on the game window.
//
// Everything the flight needs from the record (points, table entries, the
// field view) is checked and worked out before the first drawing call, so a
// record that does not fit the field draws nothing at all.
#include "tavrin/animate.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tavrin/gfx.h"
#include "tavrin/sound.h"
#include "tavrin/user_packets.h"

namespace {

// A point in field coordinates, as the record stores them; WinPt holds the mapped window
// coordinates.
struct Pt {
    int x, y;
};

constexpr int kFieldWidth = 640, kFieldHeight = 442;

// Offsets in the field record.
constexpr int kBatter = 68, kBatterInUse = 159, kFielderTable1 = 36, kFielderTable2 = 48, kTargetTable1 = 76,
              kTargetTable3 = 104, kTargetTable4 = 132, kTargetLimits = 216;
// Entry counts that bound p24 and p33. An entry takes four bytes, so the first fielder table ends
// at 36 + 3 * 4 = 48, where the second begins.
constexpr int kFielderTable1Size = 3, kFielderTable2Size = 5, kTargetTableSize = 7;

enum Kind { GROUND = 0, HIGH = 1, LINE = 2, FLY = 3 };

class FieldRecord {
public:
    // Copies the full record size, so the caller must have checked the length. Working on a copy
    // lets make_plan fill in a point without writing to the packet.
    explicit FieldRecord(const uint8_t* bytes) { std::memcpy(rec_, bytes, sizeof rec_); }
    Pt point(int offset) const { return {get(offset), get(offset + 2)}; }
    void set_point(int offset, Pt p) {
        put(offset, p.x);
        put(offset + 2, p.y);
    }
    Pt fielder(int n) const { return point(4 * n - 4); }
    int8_t target_limit(int i) const { return int8_t(rec_[kTargetLimits + i]); }

private:
    // Signed 16-bit, low byte first: FE FF reads as -2. Put together from bytes because an offset
    // may be odd, as kBatterInUse is.
    int get(int offset) const { return int16_t(uint16_t(rec_[offset] | rec_[offset + 1] << 8)); }
    void put(int offset, int v) {
        rec_[offset] = uint8_t(v);
        rec_[offset + 1] = uint8_t(unsigned(v) >> 8);
    }
    uint8_t rec_[TAVRIN_FIELD_RECORD_SIZE];
};

bool on_field(Pt p) { return p.x >= 0 && p.x < kFieldWidth && p.y >= 0 && p.y < kFieldHeight; }

// Everything the drawing needs, worked out (and checked) beforehand.
struct Plan {
    Pt a_field, b_field;  // pitch start and end
    Pt s, t;              // batted ball start and target
    int step;
    Kind kind;
};

// A point read from the record; false when it lies off the field.
bool read_point(const FieldRecord& f, int offset, Pt& out) {
    // The point is stored even when the answer is false, so callers must give up on false.
    out = f.point(offset);
    return on_field(out);
}

// The target of the batted ball (only asked for when a fielder gives one).
bool work_out_target(const TavrinPlay& P, const FieldRecord& f, Pt& t, int& p11) {
    // Takes a first target from a fielder table (p23 of 1 or 2) or works one out around fielder
    // p12, then lets p11 replace it from a target table. Fielder n lies at 4 * n - 4, so f6 is
    // read at 20 and f1 at 0. make_plan has already limited p12 to 1 to 9. The final p11 goes back
    // to the caller, which uses it to adjust the target.
    Pt F, f1, f3, f4, f5, f6;
    if (!read_point(f, 4 * P.p12 - 4, F)) return false;
    bool from_table = false;
    if (P.p23 == 1 || P.p23 == 2) {
        int size = P.p23 == 1 ? kFielderTable1Size : kFielderTable2Size;
        if (P.p24 < 0 || P.p24 >= size) return false;
        if (!read_point(f, (P.p23 == 1 ? kFielderTable1 : kFielderTable2) + 4 * P.p24, t)) return false;
        from_table = true;
    }
    // Runs at most twice: a second pass starts with p11 at 3 or 0, and neither reaches the
    // continue below.
    for (;;) {
        if (!from_table) {
            t = {F.x + (P.p12 == 5 ? 45 : 35), F.y};
            if (!read_point(f, 20, f6) || !read_point(f, 16, f5) || !read_point(f, 0, f1) ||
                !read_point(f, 12, f4) || !read_point(f, 8, f3))
                return false;
            bool placed = false;
            // Two thirds of the way from f6 to F: heights 100 and 160 give (100 + 320) / 3 = 140.
            if ((P.p2 == 7 && P.p12 >= 7) || P.p19 != 0) t.y = (f6.y + 2 * F.y) / 3;
            if (P.p20 != 0 || P.p21 != 0) {
                placed = true;
                if (P.p22 == 1)
                    t = {(3 * f6.x + f5.x) / 4, (3 * f6.y + f5.y) / 4};
                else if (P.p22 == 2)
                    t = {(f1.x + F.x + f4.x) / 3, (f1.y + F.y + f4.y) / 3};
                else if (P.p22 == 3)
                    t = {(f4.x + 2 * f3.x) / 3, (f4.y + 2 * f3.y) / 3};
                else
                    placed = false;
            }
            // A target set between fielders stays exact; the others are scattered so that repeated
            // plays differ.
            if (!placed) {
                t.y += 6 - randomint(10);
                t.x += 6 - randomint(10);
            }
        }
        // If the entry is turned down below, the next pass must work the target out from the
        // fielders instead.
        from_table = false;
        if (p11 >= 1 && p11 <= 4) {
            if (P.p33 < 0 || P.p33 >= kTargetTableSize) return false;
            // Values 1 and 2 share a table, 3 and 4 have their own. With p11 = 3 and p33 = 2 the
            // entry is at 104 + 8 = 112.
            int table = p11 <= 2 ? kTargetTable1 : p11 == 3 ? kTargetTable3 : kTargetTable4;
            if (!read_point(f, table + 4 * P.p33, t)) return false;
            if (p11 == 2) t.y -= 5;
        }
        // Holds for every p11 except 2, 3 and 4, and replaces even the table entry just read for
        // 1.
        if ((p11 == 1 || p11 < 1 || p11 > 4) && P.p19 == 0 && P.p1 != 2 && P.p23 == 0 && P.p25 != 0 &&
            P.p26 == 0 && (P.p28 & 0xB7) != 0)
            t = {F.x + 35, F.y - 20};
        if (p11 == 1 || p11 == 2) {
            // p33 was range checked above for these two values of p11. An entry with x of 0 or a
            // limit of 13 or more is turned down, and the search goes round again with another
            // p11.
            if (t.x != 0 && f.target_limit(P.p33) < 13) return true;
            p11 = (P.p27 != 0 || P.p1 == 2) ? 3 : 0;
            continue;
        }
        return true;
    }
}

// Fills the plan in the order the later steps need: pitch points first, because they may set the
// batter's point in use that the flight starts from. Any false leaves the screen untouched. With
// p1 = 3 the flight fields stay zero, which is fine because animateplay returns before using them.
bool make_plan(const TavrinPlay& P, FieldRecord& f, Plan& plan) {
    if (P.p12 < 0 || P.p12 > 9) return false;
    // The batter's point in use is filled in from the batter's point by the pitch.
    if (P.p6 != 2) {
        Pt f1, in_use = f.point(kBatterInUse);
        if (!read_point(f, 0, f1)) return false;
        // An x of 0 means the point has not been filled in yet.
        if (in_use.x == 0) {
            if (!read_point(f, kBatter, in_use)) return false;
            f.set_point(kBatterInUse, in_use);
        }
        if (!on_field(in_use)) return false;
        plan.a_field = {f1.x + (P.p3 == 0 ? 10 : -10), f1.y};
        plan.b_field = {in_use.x + (P.p17 == 0 ? -5 : 5), in_use.y};
    }
    if (P.p1 == 3) return true;

    if (!read_point(f, kBatterInUse, plan.s)) return false;
    // Without a target the flight ends where it starts, and the loop in batted_ball, which needs y
    // above T.y, makes no pass.
    plan.t = plan.s;
    int p11 = P.p11;
    bool no_target = P.p2 == 2 || P.p2 == 11 || P.p2 == 12 || P.p2 == 13;
    if (P.p12 != 0 && P.p1 != 4 && !no_target && !work_out_target(P, f, plan.t, p11)) return false;

    // 64 bits wide because p29 is any 32-bit value, and subtracting a large negative one would
    // overflow an int.
    int64_t step = (P.p12 == 3 || P.p12 == 5 || P.p22 == 1 || P.p22 == 3) ? 5 : 7;
    step -= P.p29;
    if (step < 2) step = 2;
    // A nonzero p20, p21 or p30 makes it a ground ball whatever else is set. FLY therefore implies
    // a nonzero p31.
    if (P.p20 == 0 && P.p21 == 0 && P.p30 == 0)
        plan.kind = (P.p23 == 0 && P.p25 == 0) ? (P.p31 == 0 ? LINE : FLY) : HIGH;
    else
        plan.kind = GROUND;
    // These flights advance one unit at a time, whatever p29 asked for; a nonzero p30 then
    // overrides that. A LINE with p12 = 3 and p29 = 1 keeps 5 - 1 = 4.
    if (plan.kind == HIGH || ((plan.kind == GROUND || plan.kind == FLY) && P.p31 != 0)) step = 1;
    if (P.p30 == 1)
        step = 4;
    else if (P.p30 != 0)
        step = 3;
    // Any step this long ends the flight after its first point; the bound
    // keeps the loop's arithmetic in range.
    if (step > 10000) step = 10000;
    plan.step = int(step);
    if (P.p23 == 0 && plan.kind != FLY && p11 == 0) plan.t.y += 20;
    // Must follow the shift above, so that start and target are equal and no flight is drawn.
    if (P.p32 != 0) plan.t = plan.s;
    // The bounce and the per-step wait of a ground ball.
    if (plan.kind == GROUND && (P.p21 < 0 || P.p21 > 103)) return false;
    return true;
}

// Clamps before converting, since converting a double outside the 16-bit range is undefined:
// 40000.0 gives 32767, -3.9 gives -3.
int16_t to16(double v) {
    if (!(v > -32768.0)) return -32768;  // also NaN
    if (v > 32767.0) return 32767;
    return int16_t(v);  // truncates toward zero
}

struct WinPt {
    int x, y;
};
WinPt map(int x, int y) {
    uint32_t p = MapPoint(int16_t(x), int16_t(y));
    return {tavrin_point_h(p), tavrin_point_v(p)};
}

// Both corners are included, so -4 to +4 covers 9 pixels, the size of the 9 x 9 buffers and enough
// for a ball of radius 3. restore9 must be given the same point.
void save9(GXHEADER& h, WinPt p) { gxGetImage(&h, int16_t(p.x - 4), int16_t(p.y - 4), int16_t(p.x + 4), int16_t(p.y + 4)); }
void restore9(GXHEADER& h, WinPt p) { gxPutImage(&h, int16_t(p.x - 4), int16_t(p.y - 4)); }
void ball(WinPt p) { grDrawCircle(int16_t(p.x), int16_t(p.y), 3, 8); }

// Phase 1: wind-up, pitch and swing. Answers whether the swing sound played.
bool pitch_and_swing(const TavrinPlay& P, const Plan& plan) {
    bool swing_sound = false;
    const Pt A = plan.a_field, B = plan.b_field;
    const WinPt a = map(A.x, A.y), b = map(B.x, B.y);

    GXHEADER windup{}, ball_under{}, batter{};
    // Sized to the area saved next: -30 to 65 is 96 wide, -70 to 45 is 116 high.
    gxCreateVirtual(&windup, 96, 116);
    gxGetImage(&windup, int16_t(a.x - 30), int16_t(a.y - 70), int16_t(a.x + 65), int16_t(a.y + 45));
    const int pitching = P.p3 == 0 ? 2000 : 2100;
    for (int frame = 1; frame <= 8; ++frame) {
        grDrawImage(int16_t(pitching + frame), int16_t(a.x - 21), int16_t(a.y - 50), 0);
        playdelay(frame <= 6 ? 103 : 102);
        if (frame == 1 || frame == 8) playdelay(103);
    }
    gxPutImage(&windup, int16_t(a.x - 30), int16_t(a.y - 70));

    gxCreateVirtual(&ball_under, 9, 9);
    save9(ball_under, a);
    ball(a);
    restore9(ball_under, a);

    gxCreateVirtual(&batter, 76, 76);
    gxGetImage(&batter, int16_t(b.x - 35), int16_t(b.y - 30), int16_t(b.x + 40), int16_t(b.y + 45));
    const int batting = P.p17 == 0 ? 2200 : 2300;
    const int c = b.x - (P.p17 == 0 ? 16 : 28);
    const bool full_count = std::strcmp(P.p15, "3-2") == 0;
    // The test of A.y against B.y keeps the division below from meeting zero: a pitch that does
    // not run towards larger y draws no ball.
    for (int y = A.y; A.y < B.y && y < B.y; y += 3) {
        // Straight line from A to B, rounded by the 0.5. From (300, 200) to (320, 260), y = 230
        // gives -0.5 * -20 + 300.5, so x = 310.
        int x = int(double(y - A.y) / double(A.y - B.y) * double(A.x - B.x) + A.x + 0.5);
        WinPt p = map(x, y);
        save9(ball_under, p);
        ball(p);
        if (y > B.y - 77) {
            int r = B.y - y;
            // The swing follows the distance left: 76 units give 11 - 10 = frame 1, 20 give 9, and
            // fewer than 7 give 11.
            int frame = 11 - r / 7;
            if (frame < 1) frame = 1;
            if (frame > 11) frame = 11;
            // Tested on the frame before the caps below, so a held-back swing can still sound. The
            // flag is set even when p5 silences it; if no branch sets it, batted_ball plays the
            // sound at its first point.
            if (!swing_sound && P.p4 != 0 && frame >= 9) {
                if (P.p1 == 2 || P.p1 == 3) {
                    swing_sound = true;
                    if (P.p5 != 0) sound(4, P.p1 == 2 ? 25 : 10);
                } else if (P.p7 == 0 && P.p8 == 0 && P.p9 == 0 && P.p10 == 0) {
                    swing_sound = true;
                    int n = P.p11 != 0 ? 25 : (P.p12 < 7 && P.p13 == 0 && P.p14 == 0) ? 10 : 20;
                    if (P.p5 != 0) sound(4, n);
                }
            }
            // Stops the swing part way: at frame 9 on a full count with p2 of 11 or 13, otherwise
            // at frame 5 for the cases listed.
            if (full_count && (P.p2 == 11 || P.p2 == 13)) {
                if (frame > 9) frame = 9;
            } else if (P.p2 == 11 || P.p2 == 12 || (P.p2 == 13 && P.p16 == 0)) {
                if (frame > 5) frame = 5;
            }
            if (P.p1 == 4) frame = 9;
            grDrawImage(int16_t(batting + frame), int16_t(c), int16_t(b.y - 25), 0);
            // The batter's image has just been painted over the ball, so a ball low enough to pass
            // in front is drawn again.
            if (p.y > b.y - 20) ball(p);
        }
        playdelay(100);
        // A ball on the batter is repaired by the batter's saved area.
        bool on_batter = p.y >= b.y - 20 && p.x >= c + 4 && p.x <= c + 46;
        if (!on_batter) restore9(ball_under, p);
    }
    // Wipes out the last batter frame together with any ball left standing on it.
    gxPutImage(&batter, int16_t(b.x - 35), int16_t(b.y - 30));
    gxDestroyVirtual(&windup);
    gxDestroyVirtual(&ball_under);
    gxDestroyVirtual(&batter);
    return swing_sound;
}

// Answers how far to shift the ball from its ground position y; negative is up. Just the ground
// ball builds on the previous h, the other kinds depend on y alone.
double height_at(const TavrinPlay& P, const Plan& plan, int y, double h) {
    const Pt S = plan.s, T = plan.t;
    if (plan.kind == GROUND) {
        h += 1;
        // Counts up by one a step until it passes 0, then jumps back up: with p21 = 5 the height
        // after 0 is -10, then -9. Whole numbers throughout, so the comparison is exact.
        if (h == 1) h = P.p21 - 15;  // a new bounce
        return h;
    }
    // Distance to the nearer end, so the arc is flat at both ends and highest midway. At 25 units
    // HIGH gives -50 and LINE -15.
    double d = std::min(std::abs(y - S.y), std::abs(y - T.y));
    double s = d > 0 ? std::sqrt(d) : 0;
    if (plan.kind == HIGH) return -10 * s;
    if (plan.kind == LINE) return -3 * s;
    // A quarter of the way along. From 300 to 100 that is 250, and g climbs from 0 at the start to
    // 1 there, then falls to 0 at the target; y = 175 gives 75 / 150 = 0.5.
    const int q = S.y + (T.y - S.y) / 4;
    const int travelled = S.y - y;
    // A flight shorter than four units has no quarter to divide by.
    double g = 0;
    if (y < q) {
        if (q != T.y) g = double(y - T.y) / double(q - T.y);
    } else if (S.y != q) {
        g = double(travelled) / double(S.y - q);
    }
    double p31 = P.p31;
    // The factor grows with p31 but ever more slowly: 1 gives -6, 2 gives -10, 3 and 4 both give
    // -12.
    double k = P.p31 < 2 ? -6 * p31 : P.p31 == 2 ? -5 * p31 : P.p31 == 3 ? -4 * p31 : -3 * p31;
    // The second root puts the start above the ground: 200 units from the target it gives about
    // -41, shrinking to 0 on arrival.
    return (s * (1 + 0.2 * g) * k - std::sqrt(15.0 * std::abs(y - T.y))) * 0.75;
}

void batted_ball(const TavrinPlay& P, const Plan& plan, bool phase1_ran, bool swing_sound) {
    const Pt S = plan.s, T = plan.t;
    GXHEADER ball_under{}, shadow_under{};
    gxCreateVirtual(&ball_under, 9, 9);
    gxCreateVirtual(&shadow_under, 9, 9);
    double h = -7.0;
    bool first = true;
    // The flight runs towards smaller y and stops short of T.y, so S.y - T.y is positive whenever
    // the division below is reached.
    for (int y = S.y; y > T.y; y -= plan.step) {
        if (first && phase1_ran && !swing_sound && P.p5 != 0) sound(4, 25);
        int x = int(double(y - S.y) / double(S.y - T.y) * double(S.x - T.x) + S.x + 0.5);
        h = height_at(P, plan, y, h);
        WinPt bp = map(x, to16(y + h));
        save9(ball_under, bp);
        ball(bp);
        // At height 0 the shadow would fall on the ball itself.
        const bool shadow = h != 0;
        WinPt sp{};
        if (shadow) {
            sp = map(x, y);
            save9(shadow_under, sp);
            grDrawCircle(int16_t(sp.x), int16_t(sp.y), 2, 2);
        }
        playdelay(first ? 102 : 101);
        // A larger p21 shortens the wait. make_plan has limited it to 0 to 103, so the unsigned
        // value cannot wrap.
        if (plan.kind == GROUND) playdelay(unsigned(103 - P.p21));
        if (P.p31 > 3) playdelay(101);
        if (P.p13 != 0) playdelay(101);
        // Undone in reverse order: the shadow's area was saved with the ball already drawn, so
        // restoring it last could bring back pixels of the ball.
        if (shadow) restore9(shadow_under, sp);
        restore9(ball_under, bp);
        first = false;
    }
    if (P.p2 == 11 || P.p2 == 12 || P.p2 == 13) playdelay(115);
    gxDestroyVirtual(&ball_under);
    gxDestroyVirtual(&shadow_under);
}

bool view_fits(int32_t v) { return v >= 0 && v <= 32767; }

}  // namespace

void animateplay(const TavrinPlay& P) {
    if (!P.field || P.field_length != TAVRIN_FIELD_RECORD_SIZE) return;
    if (!view_fits(P.p34) || !view_fits(P.p35) || !view_fits(P.p36) || !view_fits(P.p37)) return;
    FieldRecord field(P.field);
    Plan plan{};
    if (!make_plan(P, field, plan)) return;

    // Set once the plan has passed, so a rejected record leaves the view as it was, and before the
    // first point is mapped.
    tavrin_set_field_view({P.p34, P.p35, P.p36, P.p37});
    bool phase1 = P.p6 != 2;
    bool swing_sound = phase1 ? pitch_and_swing(P, plan) : false;
    if (P.p1 == 3) return;
    batted_ball(P, plan, phase1, swing_sound);
}
