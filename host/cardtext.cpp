// Texts made from cards: the grid text of a card cell, a player's
// description, and the small number formats of the screens and reports.
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/functions.h"
#include "host/internal.h"
#include "host/result_codes.h"

namespace {

// Reused by each resultcodetext call, so a caller must copy or append the text before asking for
// another code's.
char g_result[24];
char g_describe[2048];

// The room of an output buffer: the host's own buffers are known by size,
// a caller's buffer gets the documented bound.
size_t room(const char* out) {
    // The room is counted from out itself, so a pointer into the middle of msg gets only the bytes
    // left to its end.
    if (out >= msg && out < msg + kMsgSize) return static_cast<size_t>(msg + kMsgSize - out);
    if (out >= tempmsg && out < tempmsg + kTempMsgSize) return static_cast<size_t>(tempmsg + kTempMsgSize - out);
    // For any other buffer the bound starts at out, wherever that points, so kDisplayTextMax bytes
    // must be writable from there on.
    return kDisplayTextMax;
}

void bounded(char* out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// Text that is too long is cut to the room and still terminated; a null out is ignored.
void bounded(char* out, const char* fmt, ...) {
    if (!out) return;
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(out, room(out), fmt, ap);
    va_end(ap);
}

}  // namespace

extern "C" {

const char* resultcodetext(int code) {
    const uint8_t c = static_cast<uint8_t>(code & 0xff);
    // A kind outside the table still gets a visible text, which lets parsecardgrid match it and
    // read the cell back.
    if (cardresult::kind(c) >= cardresult::kKinds) host::format(g_result, sizeof g_result, "?%d", cardresult::kind(c));
    else host::set_text(g_result, sizeof g_result, cardresult::text(c).c_str());
    return g_result;
}

void formatcardgrid(newplayer* cardp, int side, int column, int row) {
    // Bad arguments leave the grid text as it was; the cell is emptied only after this check.
    if (!cardp || side < 0 || side > 1 || column < 0 || column > 2 || row < 0 || row > 10) return;
    const newplayer& c = *cardp;
    int cell = newplayer::cell(column, row);
    char* text = gridstring[side][column][row];
    const size_t size = sizeof gridstring[side][column][row];
    text[0] = 0;
    uint8_t flags = c.flags(side, cell);
    bool triangle = c.b[newplayer::at::triangle + side] == cell;
    // One marker is shown at most, the triangle before any flag bit and then the highest bit set.
    // A cell may hold more bits than its text tells.
    const char* marker = triangle ? "^" : (flags & 0x80) ? "$" : (flags & 0x40) ? ">" : (flags & 0x20) ? "#" : "";
    // The pieces go out in the order parsecardgrid reads them: marker, result, bullet, split,
    // injury, triangle. A change of order here needs the same change there.
    host::append(text, size, "%s%s", marker, resultcodetext(c.result(side, cell)));
    if (c.isPitcher() && c.isBullet(side, cell)) host::append(text, size, "@");
    unsigned split = flags & 0x1f;
    if (split) {
        // Second results are stored by the split's rank on its side, not by cell. With splits in
        // cells 4, 9 and 20, cell 20 counts two before it and takes second number 2, the third
        // one.
        int k = 0;
        for (int o = 0; o < cell; ++o)
            if (c.splitNumber(side, o)) ++k;
        host::append(text, size, "%u", split);
        // There is room for eleven seconds on a side, ranks 0 to 10; a split past those shows its
        // number alone.
        if (k <= 10) host::append(text, size, "/%s", resultcodetext(c.splitSecond(side, k)));
    }
    if (c.b[newplayer::at::injury + side] == cell) host::append(text, size, "&Inj");
    if (triangle) {
        uint8_t second = c.b[newplayer::at::triangleSecond + side];
        // The value 'x' is written as a plain "S", and parsecardgrid turns that "S" back into 'x'.
        if (second == 'x') host::append(text, size, "/S");
        else host::append(text, size, "/%s", resultcodetext(second));
        // Zero means no number and is left out; reading a text without digits gives zero again.
        if (c.b[newplayer::at::triangleNumber + side]) host::append(text, size, "%d", c.b[newplayer::at::triangleNumber + side]);
    }
    // Rows 0 to 10 are headed 2 to 12.
    host::format(gridhead[side][column][row], sizeof gridhead[side][column][row], "%s %d-",
                 side == 0 ? "vL" : "vR", row + 2);
}

// The text is built in a static buffer that the next call overwrites. It is empty for a null
// player or one without a kind; stats may be null, and a ratio of zero or less drops the season
// line.
char* DescribePlayer(newplayer* p, playerst* stats, float ratio) {
    g_describe[0] = 0;
    if (!p || !p->kind()) return g_describe;
    const size_t n = sizeof g_describe;
    char first[16], last[16], team[4];
    p->firstName(first, sizeof first);
    p->lastName(last, sizeof last);
    p->team(team, sizeof team);
    // These tables, and "DCBA" below, are indexed without a check, so bats() and bunt() must stay
    // within 0 to 3 and steal() within 0 to 7.
    static const char* const kBats[4] = {"L", "R", "L", "S"};
    static const char* const kSteal[8] = {"E", "D", "C", "B", "A", "AA", "AAA", "AAA"};
    host::append(g_describe, n, "%s %s  %d %s\n", first, last, p->year(), team);
    if (p->isBatter()) {
        host::append(g_describe, n, "Bats %s  Steal %s  Run %u  Bunt %c\n", kBats[p->bats()], kSteal[p->steal()],
                     p->running(), "DCBA"[p->bunt()]);
        host::append(g_describe, n, "AB %u  Avg .%03u  HR %u  2B %u  3B %u  BB %u  SO %u\n", p->atBats(),
                     p->average() % 1000, p->b[newplayer::at::homeRuns], p->b[newplayer::at::doubles], p->b[newplayer::at::triples],
                     p->b[newplayer::at::walks], p->b[newplayer::at::strikeouts]);
        for (int s = 0; s < 8; ++s) {
            unsigned pos = p->slotPosition(s);
            // Position 15 marks a slot with nothing to show.
            if (pos == 15) continue;
            host::append(g_describe, n, "%s-%u e%u  ", position[pos], p->slotRange(s), p->slotError(s));
        }
        host::append(g_describe, n, "\n");
    } else {
        host::append(g_describe, n, "Throws %s  Endurance S%u R%u  Hold %d\n", p->throwsLeft() ? "L" : "R",
                     p->starterEndurance(), p->reliefEndurance(), p->hold());
        // The earned-run average is held in hundredths: 305 prints as "3.05".
        host::append(g_describe, n, "W %u  L %u  ERA %u.%02u  IP %u  SO %u  SV %u\n", p->b[newplayer::at::wins],
                     p->b[newplayer::at::losses], p->era() / 100, p->era() % 100, le::u16(p->b, newplayer::at::innings),
                     le::u16(p->b, newplayer::at::pitcherStrikeouts), p->b[newplayer::at::saves]);
    }
    if (stats) {
        host::append(g_describe, n, "Replay: G %u", unsigned(stats->games()));
        if (p->isBatter())
            host::append(g_describe, n, "  AB %d  H %d  HR %d\n", stats->atBats(), stats->hits(), stats->homeRuns());
        else
            host::append(g_describe, n, "  W %u  L %u  IP %d\n", unsigned(stats->won()), unsigned(stats->lost()),
                         int(stats->innings()));
    }
    // Adding 0.5 before the cast rounds to the nearest percent: 0.456 gives 46.
    if (ratio > 0.0f) host::append(g_describe, n, "Season %d%% played\n", static_cast<int>(ratio * 100.0f + 0.5f));
    return g_describe;
}

// The sign becomes a letter: -3 gives "3L", 3 gives "3R" and 0 gives "E". Flag 1 puts a blank in
// front.
void formatbalance(char* out, int balance, int flag) {
    const char* lead = flag == 1 ? " " : "";
    if (balance == 0) bounded(out, "%sE", lead);
    else if (balance < 0) bounded(out, "%s%dL", lead, -balance);
    else bounded(out, "%s%dR", lead, balance);
}

// Returns the ratio in rounded thousandths, 1 over 3 giving 333, whether or not out is given. A
// ratio that cannot be shown prints "-" at the right of the field and returns 0.
int dividedisplay(float numerator, float denominator, int width, int style, char* out, int flag) {
    if (width < 1) width = 1;
    if (width > 20) width = 20;
    if (denominator == 0.0f || !std::isfinite(numerator) || !std::isfinite(denominator)) {
        if (out) bounded(out, "%*s", width, "-");
        return 0;
    }
    const double ratio = double(numerator) / double(denominator);
    // The limit also keeps the number to ten digits before the point, so it fits the local text
    // buffer.
    if (!std::isfinite(ratio) || std::fabs(ratio) > 1e9) {
        if (out) bounded(out, "%*s", width, "-");
        return 0;
    }
    // Styles: 1 and 8 averages (".275"); 2 other rates, three decimals
    // below one (".985") and two from one on; 3 earned-run averages and
    // per-nine rates; 4 other derived figures; 5 innings (passed as whole
    // innings and tenths for the extra outs, "100.2").
    int decimals = 2;
    // Flag 1 drops the leading zero for every style but 3; styles 1 and 8 drop it whatever the
    // flag.
    bool dropzero = flag == 1 && style != 3;
    switch (style) {
        case 1:
        case 8: decimals = 3, dropzero = true; break;
        // The choice is made before rounding, so 0.9996 keeps three decimals and prints as
        // "1.000".
        case 2: decimals = std::fabs(ratio) < 1.0 ? 3 : 2; break;
        case 3: decimals = 2; break;
        case 4:
        case 5: decimals = 1; break;
        default: decimals = 2; break;
    }
    if (out) {
        char text[kDisplayTextMax];
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, ratio);
        if (dropzero) {
            // " .300" rather than "0.300", in the same width.
            char* z = std::strstr(text, "0.");
            // Only a zero that stands alone before the point may go: in "10.500" the match follows
            // a digit and is left.
            if (z && (z == text || z[-1] == ' ' || z[-1] == '-')) {
                // The minus moves into the zero's place, so "-0.300" becomes " -.300" and the
                // width holds.
                if (z > text && z[-1] == '-') z[-1] = ' ', *z = '-';
                else *z = ' ';
            }
        }
        bounded(out, "%s", text);
    }
    return int(std::lround(ratio * 1000.0));
}

void numberdisplay(int n, char* out) {
    int t = n % 100;
    // The last two digits are tested first, since 11 to 13 take "th" in any hundred: 111 gives
    // "111th" but 121 gives "121st".
    const char* suffix = (t >= 11 && t <= 13) ? "th" : n % 10 == 1 ? "st" : n % 10 == 2 ? "nd" : n % 10 == 3 ? "rd" : "th";
    bounded(out, "%d%s", n, suffix);
}

// Appends to the text already in out, which must therefore be terminated before the first call.
// The number is right-aligned in width, held to 0 to 20, and a longer number takes the space it
// needs.
void buildprint(int number, int width, char* out) {
    if (!out) return;
    if (width < 0) width = 0;
    if (width > 20) width = 20;
    size_t size = room(out);
    size_t used = strnlen(out, size);
    // A full buffer, or one with no terminator within its room, is left alone.
    if (used >= size - 1) return;
    std::snprintf(out + used, size - used, "%*d", width, number);
}

}  // extern "C"
