/*
 * Turns a player's packed card into texts and numbers that can be edited, and back again, and runs
 * the tabbed dialog that edits them. Run copies the caller's card and decodes it; BuildPage then
 * binds form fields to that copy and to the working values, one page at a time. A page's input
 * reaches those members when the form is applied, so that happens before a page is replaced and
 * before saving. Save encodes into a fresh copy, stores it and then updates the caller's card.
 * Refusals are reported through the shared msg buffer and leave the dialog open.
 */
#include "ui/league/card_dialogs.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/card_store.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/shared_state.h"
#include "platform/pwr/native.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/edit_form.h"
#include "ui/kit/help_links.h"
#include "ui/kit/kit_commands.h"
#include "ui/kit/layout.h"
#include "ui/kit/league_operation.h"
#include "ui/kit/list_button.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/undo_manager.h"

namespace {

using V = CardWorkingValues;

constexpr long kCardOk = 1, kCardCancel = 2, kPagePicked = 6000;
constexpr const char* kGridLegend = "Grid ^=Triangle  $=Clutch  >=BP-Single  #=BP-HR  @=Bullet";

// ------------------------------------------------------------ decoding

void put(char* out, const char* text) { std::snprintf(out, sizeof(V::text[0]), "%s", text); }
// The format must take exactly one int. A result too long for a working text is cut to fit, not
// written past its end.
void putnumber(char* out, const char* format, int n) { std::snprintf(out, sizeof(V::text[0]), format, n); }
// "%2d" with its leading blank as "+": 3 is "+3", -3 is "-3".
void putsigned(char* out, int n) {
    // Just a one-digit value has the leading blank to replace: 0 becomes "+0", while 12 stays "12"
    // without a sign. number() reads either form.
    putnumber(out, "%2d", n);
    if (out[0] == ' ') out[0] = '+';
}

// Indexed by the steal code and padded to three characters. cardtrimmed drops the blanks before
// encoderunning compares, so the padding does not matter on the way back.
const char* const kSteal[7] = {"E  ", "D  ", "C  ", "B  ", "A  ", "AA ", "AAA"};

void decoderunning(const newplayer& c, V& v) {
    // The code has three bits, so it can be 7, one past the table. That shows as "AAA", and
    // because encoderunning skips unchanged texts the stored 7 survives a save.
    put(v.text[V::Steal], kSteal[std::min(c.steal(), 6u)]);
    putnumber(v.text[V::Running], "%2d", int(c.running()));
    // The stored codes are 1 for R, 2 for L and 3 for S, which is why the Bats entry in
    // encoderunning adds 1 to the choice.
    put(v.text[V::Bats], c.bats() == 3 ? "S" : c.bats() == 1 ? "R" : "L");
    put(v.text[V::Bunt], c.bunt() == 0 ? "D" : c.bunt() == 1 ? "C" : c.bunt() == 2 ? "B" : "A");
    put(v.text[V::HitAndRun], c.hitAndRun() == 0 ? "D" : c.hitAndRun() == 1 ? "C" : "B");
    put(v.text[V::PowerLeft], c.power(0) == 'N' ? "N" : "W");
    put(v.text[V::PowerRight], c.power(1) == 'N' ? "N" : "W");
    put(v.text[V::SuperiorSteal], c.superiorSteal() ? "Y" : "N");
    // A blank, then "L" for a lead, then "O" for an out: the out wins.
    for (int t = 2; t <= 12; ++t) {
        const char r = c.leadOut(t);
        put(v.text[V::LeadOut + t - 2], r == 'O' ? "O" : r == 'L' ? "L" : " ");
    }
}

// ------------------------------------------------------------ encoding

// A value refused: the message names the field, as the form's do.
bool refuse(const char* format, const char* label, double n, bool whole) {
    // The flag must agree with the format: whole goes with %d and passes an int, otherwise the
    // format needs a floating conversion and gets the double. A mismatch would be undefined
    // behaviour. The result is false in either case, so a caller can return the call directly.
    if (whole)
        std::snprintf(msg, kMsgSize, format, label, int(n));
    else
        std::snprintf(msg, kMsgSize, format, label, n);
    errormessage(msg);
    return false;
}

// Removes every blank, inner ones too, so "A A" reads as "AA". Other white space stays and makes
// the text fail its check.
std::string cardtrimmed(const char* text) {
    std::string s = text;
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// A whole number in lo..hi (an empty text is 0).
bool number(const char* label, const char* text, int lo, int hi, int& out) {
    std::string s = cardtrimmed(text);
    if (s.empty()) s += '0';
    size_t at = (s[0] == '+' || s[0] == '-') ? 1 : 0;
    // A lone sign is refused, since nothing follows it. The limit of six characters, sign
    // included, keeps the value at most 999999, so atoi cannot overflow. On any refusal out is
    // left unwritten.
    if (at == s.size() || s.size() > 6 ||
        !std::all_of(s.begin() + long(at), s.end(), [](char ch) { return std::isdigit((unsigned char)ch); })) {
        std::snprintf(msg, kMsgSize, "%s must be a number!", label);
        errormessage(msg);
        return false;
    }
    const int v = std::atoi(s.c_str());
    if (v < lo) return refuse("%s must be at least %d!", label, lo, true);
    if (v > hi) return refuse("%s cannot be greater than %g!", label, hi, false);
    out = v;
    return true;
}

// One of the codes' letters, in any case; the code is its place in the
// list.
bool choice(const char* label, const char* text, std::initializer_list<const char*> codes, int& out) {
    // An empty text is refused unless the list itself holds "", as the lead/out table's does,
    // where it means code 0.
    const std::string s = cardtrimmed(text);
    int i = 0;
    std::string all;
    for (const char* code : codes) {
        if (strcasecmp(s.c_str(), code) == 0) {
            out = i;
            return true;
        }
        // i both counts the codes and tells the first from the rest, so the blank goes between
        // codes and not before the first one.
        if (i++) all += ' ';
        all += code;
    }
    std::snprintf(msg, kMsgSize, "%s must be one of %s!", label, all.c_str());
    errormessage(msg);
    return false;
}

// Replaces bits high..low, inclusive, and keeps the others. For setbits(0x0A, 7, 6, 3) the mask is
// 0xC0 and the result 0xCA. The value is masked as well, so one that is too large loses its upper
// bits instead of spilling into neighbouring fields.
uint8_t setbits(uint8_t byte, int high, int low, unsigned value) {
    const unsigned mask = ((1u << (high - low + 1)) - 1u) << low;
    return uint8_t((byte & ~mask) | ((value << low) & mask));
}

// Whether a working value differs from what the card showed when decoded:
// a value left as shown keeps the card's bits as they are (a code the
// text cannot tell apart, such as bats 0 shown as "L", stays).
bool changed(const V& v, const V& shown, int text) { return std::strcmp(v.text[text], shown.text[text]) != 0; }

// o must be the decoding of the same card c starts from, because that comparison decides which
// bits are rewritten. A refusal can come after earlier fields were already written to c, so the
// caller has to pass a copy it can throw away.
bool encoderunning(const V& v, const V& o, newplayer& c) {
    struct Coded {
        int text;
        const char* label;
        std::initializer_list<const char*> codes;
        size_t at;
        int high, low;
        int offset;  // the code stored is the choice plus this
    };
    // The order of each code list is the encoding: a letter's place, plus the offset, is the
    // number stored. "AA" for steal is 5; "S" for bats is place 2 plus 1, stored as 3. Reordering
    // a list would change what is written to cards.
    const Coded coded[] = {
            {V::Steal, "Steal", {"E", "D", "C", "B", "A", "AA", "AAA"}, newplayer::at::run1, 5, 3, 0},
            {V::Bats, "Bats", {"R", "L", "S"}, newplayer::at::run1, 7, 6, 1},
            {V::Bunt, "Bunt", {"D", "C", "B", "A"}, newplayer::at::run1, 2, 1, 0},
            {V::HitAndRun, "Hit And Run", {"D", "C", "B"}, newplayer::at::run2, 7, 6, 0},
            {V::SuperiorSteal, "Sup Steal *", {"N", "Y"}, newplayer::at::run2, 5, 5, 0},
            {V::PowerLeft, "Power Vs. Left", {"W", "N"}, newplayer::at::powerBits, 1, 1, 0},
            {V::PowerRight, "Power Vs. Right", {"W", "N"}, newplayer::at::powerBits, 0, 0, 0},
    };
    for (const Coded& k : coded) {
        if (!changed(v, o, k.text)) continue;
        int code;
        if (!choice(k.label, v.text[k.text], k.codes, code)) return false;
        c.b[k.at] = setbits(c.b[k.at], k.high, k.low, unsigned(code + k.offset));
    }
    // Running has the low five bits of its byte, hence the limit of 31; the upper three hold the
    // hit-and-run and superior steal codes set above.
    if (changed(v, o, V::Running)) {
        int running;
        if (!number("Running", v.text[V::Running], 0, 31, running)) return false;
        c.b[newplayer::at::run2] = setbits(c.b[newplayer::at::run2], 4, 0, unsigned(running));
    }
    // The lead/out table, total by total: a lead bit and an out bit each.
    for (int t = 2; t <= 12; ++t) {
        if (!changed(v, o, V::LeadOut + t - 2)) continue;
        char label[16];
        std::snprintf(label, sizeof label, "Roll %d", t);
        int r;
        if (!choice(label, v.text[V::LeadOut + t - 2], {"", "L", "O"}, r)) return false;
        constexpr size_t at = newplayer::at::leadOutTable;
        // The three bytes form one 24-bit number, first byte highest. Rolls 2 to 12 have their
        // lead bits at 23 down to 13 and their out bits at 12 down to 2; roll 7 uses bits 18 and
        // 7. The lowest two bits belong to no roll and are kept.
        uint32_t table = uint32_t(c.b[at]) << 16 | uint32_t(c.b[at + 1]) << 8 | c.b[at + 2];
        // Both marks are cleared first, so a roll changed from "L" to "O" does not keep its lead
        // bit, and an empty text leaves neither.
        table &= ~((1u << (25 - t)) | (1u << (14 - t)));
        if (r == 1) table |= 1u << (25 - t);
        if (r == 2) table |= 1u << (14 - t);
        c.b[at] = uint8_t(table >> 16);
        c.b[at + 1] = uint8_t(table >> 8);
        c.b[at + 2] = uint8_t(table);
    }
    return true;
}

// A decimal times scale, rounded, within the field's 16 bits or byte.
unsigned scaled(float value, int scale, unsigned most) {
    // Rounding is needed because a float seldom holds a decimal exactly: 0.29f times 100 is a
    // little under 29 and would be cut to 28. Negative results become 0 and large ones the given
    // maximum, so the cast to the field's size cannot wrap.
    const double v = std::lround(double(value) * scale);
    return v < 0 ? 0u : v > most ? most : unsigned(v);
}

}  // namespace

// Everything in v is reset first, the grid texts included, so Run fills those after this call. A
// pitcher's card returns early and leaves the batter's values at their initial state, and the
// reverse holds for a batter. Share serves both kinds but is read from a different byte for each.
void decodecard(const newplayer& c, CardWorkingValues& v) {
    v = CardWorkingValues{};
    decoderunning(c, v);
    v.wide[V::Year] = c.year();
    if (c.isPitcher()) {
        v.decimal[V::Share] = float(c.b[newplayer::at::vsLeftyBatters]) * 0.01f;
        v.decimal[V::Era] = float(c.era()) * 0.01f;
        putnumber(v.text[V::PitcherError], "%d", c.b[newplayer::at::pitcherError]);
        putnumber(v.text[V::HittingCard], "%d", c.b[newplayer::at::hittingCard]);
        putnumber(v.text[V::StarterEndurance], "%d", int(c.starterEndurance()));
        putnumber(v.text[V::ReliefEndurance], "%d", int(c.reliefEndurance()));
        put(v.text[V::Throws], c.throwsLeft() ? "L" : "R");
        putsigned(v.text[V::Hold], c.hold());
        // One byte holds two values: bit 6 is the star rating and the low five bits are the balk
        // number. encodecard sets them separately, so changing one keeps the other.
        put(v.text[V::StarRating], (c.b[newplayer::at::starBalk] & 0x40) ? "Y" : "N");
        putnumber(v.text[V::Balk], "%d", c.b[newplayer::at::starBalk] & 0x1f);
        putnumber(v.text[V::WildPitch], "%d", c.b[newplayer::at::closerWild] & 0x1f);
        // The top three bits hold the closer: 0 is "N", and 1 to 7 show as ratings 0 to 6. The low
        // five bits of the same byte are the wild pitch number.
        const int closer = c.b[newplayer::at::closerWild] >> 5;
        if (closer == 0) put(v.text[V::Closer], "N");
        else putnumber(v.text[V::Closer], "%d", closer - 1);
        putnumber(v.text[V::Fielding], "%d", c.b[newplayer::at::pitcherField]);
        v.wide[V::Innings] = le::u16(c.b, newplayer::at::innings);
        v.wide[V::HitsAllowed] = le::u16(c.b, newplayer::at::hitsAllowed);
        v.wide[V::PitcherStrikeouts] = le::u16(c.b, newplayer::at::pitcherStrikeouts);
        return;
    }
    // These averages are stored as thousandths, so 345 shows as 0.345; the share further down is
    // in hundredths.
    v.decimal[V::OnBase] = float(le::u16(c.b, newplayer::at::onBase)) * 0.001f;
    v.decimal[V::Slugging] = float(le::u16(c.b, newplayer::at::slugging)) * 0.001f;
    v.decimal[V::Average] = float(c.average()) * 0.001f;
    v.decimal[V::Share] = float(c.b[newplayer::at::vsLefty]) * 0.01f;
    for (int i = 0; i < 8; ++i) {
        const unsigned code = c.slotPosition(i);
        if (code == 15) continue;  // an empty slot shows nothing
        put(v.text[V::Position + i], position[code]);
        putnumber(v.text[V::Range + i], "%d", int(c.slotRange(i)));
        putnumber(v.text[V::SlotError + i], "%2d", c.slotError(i));
    }
    putsigned(v.text[V::OutfieldArm], c.outfieldArm());
    putsigned(v.text[V::CatcherArm], c.catcherArm());
    v.wide[V::AtBats] = c.atBats();
}

// All changes are made to c, and card is assigned only once every check has passed, so a refusal
// leaves the caller's card as it was. card must still hold the bytes v was decoded from: it is
// decoded again here, and a text equal to that decoding is taken as untouched.
bool encodecard(const CardWorkingValues& v, newplayer& card) {
    newplayer c = card;
    V o;
    decodecard(card, o);
    if (!encoderunning(v, o, c)) return false;
    le::put16(c.b, newplayer::at::year, v.wide[V::Year]);
    // A number of a text field into bits of a byte, when its text changed.
    auto bits = [&](int text, const char* label, int lo, int hi, size_t at, int high, int low) {
        if (!changed(v, o, text)) return true;
        int n;
        if (!number(label, v.text[text], lo, hi, n)) return false;
        // A negative number is stored as its low bits in two's complement: a hold of -3 in five
        // bits becomes 29, and an arm of -2 in four bits becomes 14. The lo and hi given by the
        // callers must therefore match the width of the bit field.
        c.b[at] = setbits(c.b[at], high, low, unsigned(n));
        return true;
    };
    // A decimal, scaled, when it differs from the one decoded.
    auto decimal = [&](int value, int scale, unsigned most, size_t at, bool wide) {
        // An exact comparison of floats works here because both values come from the same bytes by
        // the same arithmetic, so an unaltered one is equal to the last bit.
        if (v.decimal[value] == o.decimal[value]) return;
        const unsigned n = scaled(v.decimal[value], scale, most);
        if (wide) le::put16(c.b, at, uint16_t(n));
        else c.b[at] = uint8_t(n);
    };
    if (c.isPitcher()) {
        // The limits follow from the bits available: 0 to 15 for four, 0 to 31 for five, -16 to 15
        // for five with a sign. The chain stops at the first refusal, so the user sees one message
        // at a time.
        if (!bits(V::PitcherError, "E-Rating", 0, 255, newplayer::at::pitcherError, 7, 0) ||
            !bits(V::HittingCard, "Hitting Card", 0, 255, newplayer::at::hittingCard, 7, 0) ||
            !bits(V::StarterEndurance, "Endurance Start", 0, 15, newplayer::at::endurance, 7, 4) ||
            !bits(V::ReliefEndurance, "Relief", 0, 15, newplayer::at::endurance, 3, 0) ||
            !bits(V::Hold, "Hold", -16, 15, newplayer::at::throwsHold, 4, 0) ||
            !bits(V::Balk, "Balk", 0, 31, newplayer::at::starBalk, 4, 0) ||
            !bits(V::WildPitch, "Wild Pitch", 0, 31, newplayer::at::closerWild, 4, 0) ||
            !bits(V::Fielding, "Field", 0, 255, newplayer::at::pitcherField, 7, 0))
            return false;
        int n;
        if (changed(v, o, V::Throws)) {
            if (!choice("Throws", v.text[V::Throws], {"R", "L"}, n)) return false;
            c.b[newplayer::at::throwsHold] = setbits(c.b[newplayer::at::throwsHold], 7, 7, unsigned(n));
        }
        if (changed(v, o, V::StarRating)) {
            if (!choice("* Rating", v.text[V::StarRating], {"N", "Y"}, n)) return false;
            c.b[newplayer::at::starBalk] = setbits(c.b[newplayer::at::starBalk], 6, 6, unsigned(n));
        }
        if (changed(v, o, V::Closer)) {
            // "N" is no closer; a rating d is stored as d + 1.
            const std::string t = cardtrimmed(v.text[V::Closer]);
            // "N" is tested before number(), which would refuse a letter. The highest rating, 6,
            // is stored as 7, the most three bits can hold. An emptied field counts as 0 and is
            // stored as 1, a rating of 0, not as "N".
            if (t == "N" || t == "n") n = 0;
            else if (number("Closer", v.text[V::Closer], 0, 6, n)) n += 1;
            else return false;
            c.b[newplayer::at::closerWild] = setbits(c.b[newplayer::at::closerWild], 7, 5, unsigned(n));
        }
        decimal(V::Share, 100, 100, newplayer::at::vsLeftyBatters, false);
        decimal(V::Era, 100, 65535, newplayer::at::era, true);
        // These were read as plain 16-bit numbers, so writing them back without a test for change
        // loses nothing.
        le::put16(c.b, newplayer::at::innings, v.wide[V::Innings]);
        le::put16(c.b, newplayer::at::hitsAllowed, v.wide[V::HitsAllowed]);
        le::put16(c.b, newplayer::at::pitcherStrikeouts, v.wide[V::PitcherStrikeouts]);
        card = c;
        return true;
    }
    for (int i = 0; i < 8; ++i) {
        // A slot's three texts are handled together: a change to one of them checks and rewrites
        // the position, range and error of that slot. Untouched slots keep their bytes.
        if (!changed(v, o, V::Position + i) && !changed(v, o, V::Range + i) && !changed(v, o, V::SlotError + i))
            continue;
        char label[24];
        const std::string pos = cardtrimmed(v.text[V::Position + i]);
        if (pos.empty()) {
            // An empty slot: position 15, range 0; its bit 3 is kept.
            c.b[newplayer::at::fieldSlots + i] = setbits(setbits(c.b[newplayer::at::fieldSlots + i], 7, 4, 15), 2, 0, 0);
            // The slot's error byte keeps its old value. It does not show again, because
            // decodecard skips a slot whose position is 15. A range or error typed without a
            // position is dropped here too.
            continue;
        }
        // The search ends at the first name that matches in any case, and its index is the code
        // stored. Blank names in the table are skipped.
        int code = -1;
        for (int p = 0; p < 13 && code < 0; ++p)
            if (position[p][0] && strcasecmp(pos.c_str(), position[p]) == 0) code = p;
        if (code < 0) {
            std::snprintf(msg, kMsgSize, "Position #%d must be one of DH P C 1B 2B 3B SS LF CF RF OF IF UT!", i + 1);
            errormessage(msg);
            return false;
        }
        int range, error;
        std::snprintf(label, sizeof label, "Range #%d", i + 1);
        if (!number(label, v.text[V::Range + i], 0, 7, range)) return false;
        std::snprintf(label, sizeof label, "E-Rating #%d", i + 1);
        if (!number(label, v.text[V::SlotError + i], 0, 255, error)) return false;
        // Position goes in bits 7 to 4 and range in bits 2 to 0, with bit 3 kept. A new batter's
        // empty slot is 0xF0; position code 5 with range 3 turns it into 0x53.
        c.b[newplayer::at::fieldSlots + i] = setbits(setbits(c.b[newplayer::at::fieldSlots + i], 7, 4, unsigned(code)), 2, 0,
                                             unsigned(range));
        c.b[newplayer::at::fieldErrors + i] = uint8_t(error);
    }
    if (!bits(V::OutfieldArm, "OF Arm", -8, 7, newplayer::at::arms, 7, 4) ||
        !bits(V::CatcherArm, "CA Arm", -8, 7, newplayer::at::arms, 3, 0))
        return false;
    decimal(V::OnBase, 1000, 65535, newplayer::at::onBase, true);
    decimal(V::Slugging, 1000, 65535, newplayer::at::slugging, true);
    decimal(V::Average, 1000, 65535, newplayer::at::average, true);
    decimal(V::Share, 100, 100, newplayer::at::vsLefty, false);
    le::put16(c.b, newplayer::at::atBats, v.wide[V::AtBats]);
    card = c;
    return true;
}

// ------------------------------------------------------------ page rows

// One field of a page: its label, what it edits, how wide, its check and
// its place. Column 0 starts a new row at the form's left edge; any other
// column puts the label there, on a new row or on the row before.
struct UCardUpdateDialog::Row {
    // The kind decides where an edit lands. Byte and CardText fields write straight into the card
    // copy and need no encoding; Wide, Decimal, Text and Grid fields write into the working values
    // and reach the card through encodecard or ApplyGrid.
    enum Kind : uint8_t { Label, Byte, Wide, Decimal, Text, CardText, Grid };
    std::string label;
    Kind kind = Label;
    int at = 0;             // card offset, or working value index
    int width = 0;
    int option = 0;         // integer: 0 a sum, 1 exactly width digits; decimal: the format
    float minimum = 0, maximum = 0;
    int column = 0;
    // Has an effect only when column is not 0, since BuildPage tests the column first.
    bool sameRow = false;
    int labelMode = 0;      // 0 the form's label width, >0 hidden, <0 that many characters
};

namespace {

using CardRow = UCardUpdateDialog::Row;

// Unlike the field helpers below, which take any column other than 0 to mean the same row, a label
// says so itself: the "POS" heading starts a new row at column 4.
CardRow cardlabel(const char* text, int column = 0, bool sameRow = false) {
    return CardRow{text, CardRow::Label, 0, 0, 0, 0, 0, column, sameRow, 0};
}
CardRow byte(const char* text, size_t at, int width, int column = 0, int labelMode = 0) {
    return CardRow{text, CardRow::Byte, int(at), width, 0, 0, 0, column, column != 0, labelMode};
}
CardRow wide(const char* text, int value, int width, int column = 0) {
    return CardRow{text, CardRow::Wide, value, width, 0, 0, 0, column, column != 0, 0};
}
// A decimal at least 0 and at most what its field holds.
CardRow decimal(const char* text, int value, int width, int format, float most, int column = 0) {
    return CardRow{text, CardRow::Decimal, value, width, format, 0, most, column, column != 0, 0};
}
CardRow text(const char* label, int value, int width, int column = 0, int labelMode = 0) {
    return CardRow{label, CardRow::Text, value, width, 0, 0, 0, column, column != 0, labelMode};
}

}  // namespace

// Lists the rows of one page. Page numbers must follow the order in which the constructor fills
// itsPages, or the selector would show one page's name over another's fields. A number with no
// page gives an empty list.
std::vector<CardRow> UCardUpdateDialog::PageRows(int page) {
    std::vector<CardRow> rows;
    const bool started = le::u16(leagueinfo.b, leaguei::at::startedGames) != 0;
    // A new card can be named at any time. An existing one shows its name fields only while the
    // league's startedGames value is zero.
    const bool names = !itsExisting || !started;
    const bool fringe = itsFringe != 0;
    auto basics = [&] {
        if (names) {
            rows.push_back(CardRow{"First Name", CardRow::CardText, int(newplayer::at::firstName), 14});
            rows.push_back(CardRow{"Last Name", CardRow::CardText, int(newplayer::at::lastName), 14});
        }
        if (!itsExisting) {
            CardRow year = wide("Year", V::Year, 4);
            year.option = 1, year.minimum = 1000, year.maximum = 2006;
            rows.push_back(year);
            rows.push_back(CardRow{"Team Abbrev", CardRow::CardText, int(newplayer::at::team), 3, 0, 0, 0, 35, true});
        }
    };
    // The lead/out table of the "Other Ratings" pages.
    auto leadout = [&] {
        rows.push_back(cardlabel("Sup Steal: L=Lead O=Out"));
        rows.push_back(cardlabel("Roll"));
        for (int t = 2; t <= 12; ++t) {
            char n[8];
            std::snprintf(n, sizeof n, "%2d", t);
            // The headings and the result fields below use the same formula, so they line up: roll
            // 2 is at column 8, roll 7 at 28 and roll 12 at 48.
            rows.push_back(cardlabel(n, 8 + 4 * (t - 2), true));
        }
        rows.push_back(cardlabel("Result"));
        for (int t = 2; t <= 12; ++t) {
            char n[16];
            std::snprintf(n, sizeof n, "Roll %d", t);
            CardRow r = text(n, V::LeadOut + t - 2, 1, 8 + 4 * (t - 2), 1);
            rows.push_back(r);
        }
    };
    // Pitchers have no fielding page, so their six grid pages start at 2 instead of 3. For a
    // batter, page 7 is 4 past the first, which gives side 1 and column 1, the page named "Col #2
    // vs. Righties". Its cells are numbered from 44, and BuildPage splits that number again.
    const int gridFirst = itsPitcher ? 2 : 3;
    if (!fringe && page >= gridFirst && page < gridFirst + 6) {
        const int side = (page - gridFirst) / 3, column = (page - gridFirst) % 3;
        rows.push_back(cardlabel(kGridLegend));
        for (int r = 0; r < 11; ++r)
            rows.push_back(CardRow{itsValues.gridLabel[side][column][r], CardRow::Grid, (side * 3 + column) * 11 + r, 39});
        return rows;
    }
    if (!itsPitcher) {
        switch (page) {
            case 0:
                basics();
                // The limit is the largest 16-bit number over the scale used for storing, 65535 /
                // 1000. The pitcher's ERA is kept in hundredths and so may go up to 655.35.
                rows.push_back(decimal("Batting Avg", V::Average, 5, 2, 65.535f));
                rows.push_back(wide("At Bats", V::AtBats, 3, 35));
                rows.push_back(byte("Doubles", newplayer::at::doubles, 2));
                rows.push_back(byte("Triples", newplayer::at::triples, 2, 35));
                rows.push_back(byte("Home Runs", newplayer::at::homeRuns, 2));
                rows.push_back(byte("RBI's", newplayer::at::rbi, 3, 35));
                rows.push_back(byte("BB", newplayer::at::walks, 3));
                rows.push_back(byte("Ks", newplayer::at::strikeouts, 3, 35));
                rows.push_back(byte("SB", newplayer::at::stolenBases, 3));
                rows.push_back(byte("CS", newplayer::at::caughtStealing, 2, 35));
                rows.push_back(decimal("Slug Avg", V::Slugging, 5, 2, 65.535f));
                rows.push_back(decimal("On Base Pct", V::OnBase, 5, 2, 65.535f, 35));
                rows.push_back(decimal("% Vs Lefty", V::Share, 3, 4, 1.0f));
                break;
            case 1:
                rows.push_back(cardlabel("POS", 4));
                rows.push_back(cardlabel("Range", 10, true));
                rows.push_back(cardlabel("E-Rating", 18, true));
                for (int i = 0; i < 8; ++i) {
                    char n[24];
                    std::snprintf(n, sizeof n, "#%d", i + 1);
                    rows.push_back(cardlabel(n));
                    std::snprintf(n, sizeof n, "Position #%d", i + 1);
                    rows.push_back(text(n, V::Position + i, 2, 4, 1));
                    std::snprintf(n, sizeof n, "Range #%d", i + 1);
                    rows.push_back(text(n, V::Range + i, 1, 11, 1));
                    // Three characters: an error rating runs to 255.
                    std::snprintf(n, sizeof n, "E-Rating #%d", i + 1);
                    rows.push_back(text(n, V::SlotError + i, 3, 20, 1));
                }
                // A label width of eleven characters in place of the form's own lets two of these
                // fields share a row, the second starting at column 20.
                rows.push_back(text("OF Arm", V::OutfieldArm, 2, 0, -11));
                rows.push_back(text("CA Arm", V::CatcherArm, 2, 20, -11));
                rows.push_back(byte("Catch T", newplayer::at::catcherT, 2, 0, -11));
                rows.push_back(byte("Catch P", newplayer::at::passedBall, 2, 20, -11));
                break;
            case 2:
                rows.push_back(text("Steal", V::Steal, 3));
                rows.push_back(text("Running", V::Running, 2));
                rows.push_back(text("Bats", V::Bats, 1));
                rows.push_back(text("Bunt", V::Bunt, 1));
                rows.push_back(text("Hit And Run", V::HitAndRun, 1));
                // On a fringe card the power texts are not offered. They stay as decoded, so
                // encoderunning finds them unchanged and keeps the card's bits.
                if (!fringe) {
                    rows.push_back(text("Power Vs. Left", V::PowerLeft, 1));
                    rows.push_back(text("Vs. Right", V::PowerRight, 1, 20, -10));
                }
                rows.push_back(text("Sup Steal *", V::SuperiorSteal, 1));
                // Sixteen letters: a label column of 17 keeps them clear of the field.
                rows.push_back(byte("1st Sup Steal #P", newplayer::at::stealRange, 2, 0, -17));
                rows.push_back(byte("2nd Sup Steal #P", newplayer::at::stealRangeAt(1), 2, 0, -17));
                leadout();
                break;
            default: break;
        }
        return rows;
    }
    switch (page) {
        case 0:
            basics();
            rows.push_back(byte("Wins", newplayer::at::wins, 2));
            rows.push_back(byte("Losses", newplayer::at::losses, 2, 35));
            rows.push_back(decimal("ERA", V::Era, 5, 3, 655.35f));
            rows.push_back(byte("Starts", newplayer::at::gamesStarted, 2));
            rows.push_back(byte("Saves", newplayer::at::saves, 2));
            rows.push_back(wide("Innings", V::Innings, 3));
            rows.push_back(wide("Hits", V::HitsAllowed, 3, 35));
            rows.push_back(byte("Walks", newplayer::at::pitcherWalks, 3));
            rows.push_back(wide("Strikeouts", V::PitcherStrikeouts, 3, 35));
            rows.push_back(byte("HR Allowed", newplayer::at::homeRunsAllowed, 2));
            rows.push_back(decimal("% Vs Lefty", V::Share, 3, 4, 1.0f));
            break;
        case 1:
            rows.push_back(text("Throws", V::Throws, 1));
            // Two characters where a value runs past one digit (endurance
            // 10 to 15), three for a hold of -10 to -16, an error rating
            // past 99 and a hitting card past 99.
            rows.push_back(text("Endurance Start", V::StarterEndurance, 2));
            rows.push_back(text("Relief", V::ReliefEndurance, 2, 20, -8));
            rows.push_back(text("Closer", V::Closer, 1, 35));
            rows.push_back(text("Hold", V::Hold, 3));
            rows.push_back(text("* Rating", V::StarRating, 1, 35));
            rows.push_back(text("Field", V::Fielding, 4));
            rows.push_back(text("E-Rating", V::PitcherError, 3, 35));
            rows.push_back(text("Balk", V::Balk, 2));
            rows.push_back(text("Wild Pitch", V::WildPitch, 2, 35));
            rows.push_back(text("Steal", V::Steal, 3));
            rows.push_back(text("Running", V::Running, 2, 35));
            rows.push_back(text("Hitting Card", V::HittingCard, 3));
            if (!fringe) {
                rows.push_back(cardlabel("Power", 20, true));
                rows.push_back(text("Power Vs. Left", V::PowerLeft, 1, 26, 1));
                rows.push_back(cardlabel("/", 29, true));
                rows.push_back(text("Power Vs. Right", V::PowerRight, 1, 30, 1));
            }
            rows.push_back(text("Bats", V::Bats, 1, 35));
            rows.push_back(text("Bunt", V::Bunt, 1));
            rows.push_back(text("Hit And Run", V::HitAndRun, 1, 35));
            rows.push_back(text("Sup Steal *", V::SuperiorSteal, 1));
            rows.push_back(byte("1st #P", newplayer::at::stealRange, 2, 20, -8));
            rows.push_back(byte("2nd #P", newplayer::at::stealRangeAt(1), 2, 35));
            leadout();
            break;
        default: break;
    }
    return rows;
}

// ------------------------------------------------------------ the dialog

PWR_DEFINE_TYPE(UCardUpdateDialog, &UTabModalWindow::TypeInfo())
PWR_DEFINE_TYPE(UBatterUpdateDialog, &UCardUpdateDialog::TypeInfo())
PWR_DEFINE_TYPE(UPitcherUpdateDialog, &UCardUpdateDialog::TypeInfo())

UCardUpdateDialog::UCardUpdateDialog(PWR_CWindow* owner, newplayer* card, int existing, int fringe, const char* title,
                                     bool pitcher, int team, int reference)
    : UTabModalWindow(dialogowner(owner ? owner->GetDocument() : nullptr), centeredrect(2048, 2048),
                      title ? title : "", UMODAL_ATTRIBUTES, 1),
      itsCard(card),
      itsExisting(existing),
      itsFringe(fringe),
      itsPitcher(pitcher),
      itsTeam(team),
      itsReference(reference),
      itsStored(std::make_shared<int>(0)) {
    // The wait cursor stays until BuildPage, called from Run, has laid out the first page and sets
    // the arrow.
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    const float uh = hdialogunit, uv = vdialogunit;
    // Each page's name made in its place (at most nine pages).
    itsPages.clear();
    itsPages.reserve(9);
    itsPages.emplace_back("Basic Information");
    // This order is relied on in two other places: PageRows works out a page's content from its
    // index, and ApplyGrid looks up the page name for its message.
    if (!pitcher) itsPages.emplace_back("Fielding Ratings");
    itsPages.emplace_back("Other Ratings");
    if (!fringe) {
        const char* first = pitcher ? "Col #%d vs. %s" : "Col #%d vs. %s";
        for (const char* side : {"Lefties", "Righties"})
            for (int c = 1; c <= 3; ++c) {
                char name[40];
                // The names number a pitcher's columns 4 to 6 and a batter's 1 to 3, while the
                // grid arrays count 0 to 2 for both.
                std::snprintf(name, sizeof name, first, pitcher ? c + 3 : c, side);
                itsPages.emplace_back(name);
            }
    }
    PWR_CStringCollection items;
    for (const std::string& p : itsPages) items.Add(p.c_str());
    // 17 characters and the drop-down's arrow.
    itsPageSelector = new UListButton(this, PWR_CRect(7 * uh, 7 * uv, (7 + 4 * 17 + 12) * uh, (7 + 100) * uv), items, 0,
                                      kPagePicked);
    // Measured from the selector's top, 12 units down plus a gap of 7, because the rectangle it
    // was given is 100 units high and its bottom would push the form far down.
    const float formTop = itsPageSelector->GetFrame().Top() + 12 * uv + 7 * uv;
    itsForm = new UEditForm(this, PWR_CPoint(7 * uh, formTop), 0, 15, 40, 1, 12, 0);
    const PWR_CRect form = itsForm->GetFrame();
    const float bw = 40 * uh, bh = 14 * uv;
    // On a small screen the buttons go at the top, level with the page selector, instead of under
    // the form. That makes the window 21 units shorter: the 14 of a button and one gap of 7.
    if (screensmaller(640, 442)) {
        const float top = 7 * uv;
        itsOk = new PWR_NButton(this, PWR_CRect(form.Right() - bw, top, form.Right(), top + bh), "OK", kCardOk, true);
        itsCancel = new PWR_NButton(this, PWR_CRect(form.Right() - 2 * bw - 4 * uh, top, form.Right() - bw - 4 * uh,
                                                    top + bh),
                                    "Cancel", kCardCancel);
        Size(centeredrect(int(form.Right() + 7 * uh), int(form.Bottom() + 7 * uv)));
    } else {
        const float top = form.Bottom() + 7 * uv;
        itsOk = new PWR_NButton(this, PWR_CRect(form.Right() - bw, top, form.Right(), top + bh), "OK", kCardOk, true);
        itsCancel = new PWR_NButton(this, PWR_CRect(form.Right() - 2 * bw - 4 * uh, top, form.Right() - bw - 4 * uh,
                                                    top + bh),
                                    "Cancel", kCardCancel);
        Size(centeredrect(int(form.Right() + 7 * uh), int(top + bh + 7 * uv)));
    }
}

UCardUpdateDialog::~UCardUpdateDialog() = default;

int UCardUpdateDialog::Run() {
    linkhelp(this, itsFringe ? 317 : itsExisting ? 316 : 318);
    // A second owner of the flag, so the result can be read after RunModal without touching a
    // member, even if closing has destroyed the dialog.
    std::shared_ptr<int> stored = itsStored;
    // The fields edit this copy, so Cancel leaves the caller's card as it was. For a new card the
    // copied content is cleared at once and replaced by starting values.
    itsEdited = *itsCard;
    if (!itsExisting) {
        newplayer& c = itsEdited;
        c.clear();
        if (itsPitcher) {
            c.b[newplayer::at::hittingCard] = 1;
            // With hold in the low five bits and throws in bit 7, 64 gives a hold of +0 and throws
            // R.
            c.b[newplayer::at::throwsHold] = 64;
            c.b[newplayer::at::starBalk] = 2;
            // 11 has its top three bits clear, so the closer is "N", and the wild pitch number is
            // 11.
            c.b[newplayer::at::closerWild] = 11;
            c.b[newplayer::at::pitcherError] = 12;
            c.b[newplayer::at::pitcherField] = 2;
            // 66 is binary 01 000 01 0: bats R, steal E, bunt C. The 10 in the next byte gives hit
            // and run D, no superior steal and running 10.
            c.b[newplayer::at::run1] = 66;
            c.b[newplayer::at::run2] = 10;
            for (int k = 0; k < 8; ++k) {
                c.set_bulletsLeft(k, card::kNone);
                c.set_bulletsRight(k, card::kNone);
            }
            c.b[newplayer::at::kind] = 'P';
        } else {
            // 240 is 0xF0: position 15, which marks the slot as empty, with range 0.
            for (size_t i = 0; i < 8; ++i) c.b[newplayer::at::fieldSlots + i] = 240;
            c.b[newplayer::at::catcherT] = 1;
            c.b[newplayer::at::passedBall] = 4;
            // 74 is binary 01 001 01 0: bats R, steal D, bunt C. The 76 that follows is 01 0
            // 01100: hit and run C, no superior steal, running 12.
            c.b[newplayer::at::run1] = 74;
            c.b[newplayer::at::run2] = 76;
            c.b[newplayer::at::kind] = 'B';
        }
        for (int side = 0; side < 2; ++side) {
            c.set_injury(side, card::kNone);
            c.set_triangle(side, card::kNone);
        }
    }
    // Has to come after the starting values are set, since it reads them, and before the grid is
    // copied, since it resets the grid arrays.
    decodecard(itsEdited, itsValues);
    if (!itsFringe) {
        // The host's grid text of every cell, kept in the dialog's own
        // arrays: the host's are shared by both copies.
        for (int side = 0; side < 2; ++side)
            for (int column = 0; column < 3; ++column)
                for (int row = 0; row < 11; ++row) {
                    formatcardgrid(&itsEdited, side, column, row);
                    std::snprintf(itsValues.grid[side][column][row], 40, "%s", gridstring[side][column][row]);
                    // The second copy is not bound to any field. ApplyGrid compares against it to
                    // find the cells the user changed.
                    std::snprintf(itsValues.gridOpened[side][column][row], 40, "%s", gridstring[side][column][row]);
                    std::snprintf(itsValues.gridLabel[side][column][row], 16, "%s", gridhead[side][column][row]);
                }
    }
    itsPage = 0;
    BuildPage();
    itsForm->FocusFirstField();
    bringtofront(this);
    RunModal(0);
    return *stored;
}

// The fields hold addresses inside itsEdited and itsValues, so both must be filled before this
// runs. Clearing the fields drops text that was typed but not applied, so a caller leaving a page
// has to apply the form first, as DoCommand does.
void UCardUpdateDialog::BuildPage() {
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_WAIT);
    itsForm->ClearFields();
    for (const CardRow& r : PageRows(itsPage)) {
        // 0 starts a new row at the left edge, -1 continues the row before, and -2 starts a new
        // row with the label at the given column.
        const int row = r.column == 0 ? 0 : r.sameRow ? -1 : -2;
        const char* l = r.label.c_str();
        switch (r.kind) {
            case CardRow::Label: itsForm->AddLabel(l, r.column, row); break;
            case CardRow::Byte:
                itsForm->AddByteField(l, &itsEdited.b[r.at], r.width, 0, 0, 0, r.column, row, r.labelMode);
                break;
            case CardRow::Wide:
                itsForm->AddUShortField(l, &itsValues.wide[r.at], r.width, r.option, int(r.minimum), int(r.maximum),
                                        r.column, row, r.labelMode);
                break;
            case CardRow::Decimal:
                itsForm->AddFloatField(l, &itsValues.decimal[r.at], r.width, r.option, 0, r.maximum, r.column, row,
                                       r.labelMode);
                break;
            case CardRow::Text:
                itsForm->AddStringField(l, itsValues.text[r.at], r.width, 0, r.column, row, r.labelMode);
                break;
            case CardRow::CardText:
                itsForm->AddStringField(l, reinterpret_cast<char*>(&itsEdited.b[r.at]), r.width, 0, r.column, row,
                                        r.labelMode);
                break;
            case CardRow::Grid: {
                // Undoes the numbering made in PageRows: cell 49 is side 49 / 33 = 1, column 49 /
                // 11 % 3 = 1 and row 49 % 11 = 5.
                const int side = r.at / 33, column = r.at / 11 % 3, cell = r.at % 11;
                itsForm->AddStringField(l, itsValues.grid[side][column][cell], r.width, 0, 0, 0, 0);
                break;
            }
        }
    }
    itsForm->FitToRows();
    xvt_win_set_cursor(GetXVTWindow(), CURSOR_ARROW);
}

void UCardUpdateDialog::DoCommand(long command, void* data) {
    switch (command) {
        case kPagePicked: {
            // The page shown is applied first; a refused field keeps it.
            if (!itsForm->Apply()) {
                // The selector already shows the newly picked page, so it is set back to match the
                // fields still on the form.
                itsPageSelector->SelectItem(itsPage);
                return;
            }
            const int picked = itsPageSelector->GetSelectPosition();
            // Picking the page already shown applies its fields but does not rebuild it. The range
            // check also covers a negative position.
            if (picked >= 0 && picked < int(itsPages.size()) && picked != itsPage) {
                itsPage = picked;
                BuildPage();
            }
            return;
        }
        case kCardOk: Save(); return;
        // Nothing has been written to the caller's card or to the stored flag, so Run returns 0.
        case kCardCancel: Close(); return;
        default: UPassOnCommand<UTabModalWindow>(this, command, data);
    }
}

// Parses the changed grid cells into c and stops at the first one that is refused. Cells before it
// may already be written, so c has to be a copy that can be dropped.
bool UCardUpdateDialog::ApplyGrid(newplayer& c) {
    if (itsFringe) return true;
    for (int side = 0; side < 2; ++side)
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 11; ++row) {
                const char* now = itsValues.grid[side][column][row];
                // A cell left as it was shown keeps its bytes as they are.
                if (std::strcmp(now, itsValues.gridOpened[side][column][row]) == 0) continue;
                if (parsecardgrid(&c, side, column, row, now)) continue;
                // The same layout as in PageRows: for a pitcher, side 1 and column 2 give 2 + 3 +
                // 2 = 7, the page named "Col #6 vs. Righties". The message needs the name because
                // the bad cell may be on a page not shown.
                const int page = (itsPitcher ? 2 : 3) + 3 * side + column;
                std::snprintf(msg, kMsgSize, "%s, %s is not a card cell!", itsPages[size_t(page)].c_str(),
                              itsValues.gridLabel[side][column][row]);
                errormessage(msg);
                return false;
            }
    return true;
}

void UCardUpdateDialog::Save() {
    leagueop::begin("Player Update");
    // Brings the visible page's input into itsEdited and itsValues; earlier pages were applied
    // when the user left them. Without this step, edits on the current page would be missing from
    // the stored card.
    if (!itsForm->Apply()) return;
    // A fresh copy for each attempt. If a check refuses a value, itsEdited still holds the bytes
    // the working values were decoded from, so the next OK compares against the right base.
    newplayer card = itsEdited;
    if (!encodecard(itsValues, card) || !ApplyGrid(card)) return;
    // The league the dialog opened over is current again before the card
    // is stored.
    host_reselect_league_operation();
    // A new card is stored with -1 in place of a reference. If storing fails the dialog stays
    // open, and neither the caller's card nor the flag Run returns has been touched.
    if (!storeplayercard(&card, itsTeam, itsExisting ? itsReference : -1)) return;
    *itsCard = card;
    *itsStored = 1;
    // Comes last because the dialog's members may not be usable once it has closed.
    Close();
}
