// The CARD tab: the player's game card on two facing pages, the side
// against left-handers on the left, against right-handers on the right,
// each with its header of ratings and the 3 x 11 result cells as the game
// screen writes them.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/card.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "host/text_forms.h"
#include "platform/pwr/drawn.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/pictures.h"
#include "ui/kit/string_helpers.h"
#include "ui/stats/notebook_pages.h"
#include "ui/stats/player_notebook.h"

// The game family's card-cell formatter (the same cell texts as the game
// screen): the cell's text into msg, its result code as the answer.
int formatcardcell(const newplayer* card, int side, int column, int row);

namespace {

// Indexed by position number, so the order is fixed: positiontext tests 2 for the catcher and 7
// and up for the outfielders.
const char* const kCardPagePositions[10] = {"dh", "p", "c", "1b", "2b", "3b", "ss", "lf", "cf", "rf"};

// The page's picture when there is one (and not monochrome): the parent of
// the page's views from then on; otherwise the page.
PWR_CSubview* cardpicture(PWR_CSubview* page, const char* name) {
    // The page itself is a valid answer here and when the picture can't be read, so callers draw
    // on whatever comes back without asking which it is.
    if (option.byte(opts::kMonochrome)) return page;
    SelectDirectory(&DataDirectory);
    sendpicturename(name);
    XVT_IMAGE image = readpicture(&DataDirectory, name);
    if (!image) return page;
    int16_t w = 0, h = 0;
    xvt_image_get_dimensions(image, &w, &h);
    // The picture sits at the page's top left corner in its own pixel size, unscaled, so the fixed
    // coordinates used for text and rules match it.
    const PWR_CRect f = page->GetFrame();
    return new PWR_CPicture(page, PWR_CRect(f.Left(), f.Top(), f.Left() + w, f.Top() + h), new PWR_CImage(image));
}

// The lines that box the 3 x 11 cells. The grid runs from y 115 to 335, which is 11 rows of 20,
// and the verticals at 83 and 163 stand just left of the second and third text columns at 85 and
// 165.
void rules(PWR_CSubview* p) {
    for (float y : {80.0f, 100.0f, 115.0f, 335.0f}) pageline(p, 2, y, 245, y);
    for (float x : {83.0f, 163.0f}) pageline(p, x, 100, x, 335);
}

// padstring to width, then rightalign.
std::string padright(const std::string& text, int width) {
    // padstring and rightalign edit a char array in place, hence the copy; text beyond 127
    // characters is cut.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    padstring(buffer, width);
    rightalign(buffer);
    return buffer;
}

std::string capitals(const char* text) {
    std::string out(text);
    // The cast matters for accented letters: toupper is undefined for a negative char.
    for (char& c : out) c = char(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

const char* hand(const newplayer& card) {
    const unsigned bats = card.bats();
    return bats == 3 ? "S" : bats == 2 ? "L" : "R";
}

// Zero is handled apart because %+d would print it as +0. So 3 gives (+3), -2 gives (-2) and 0
// gives (0).
std::string armtext(int arm) {
    char text[16];
    if (arm == 0) std::snprintf(text, sizeof text, "(0)");
    else std::snprintf(text, sizeof text, "(%+d)", arm);
    return text;
}

// Joins up to eight position slots, separated by blanks so that positionlines can cut between
// them. A catcher with range 2, arm -1, error 5, T 4 and passed ball 3 reads c-2(-1)e5,T-4(pb-3).
std::string positiontext(const newplayer& card) {
    std::string text;
    bool firstOutfield = true;
    for (int j = 0; j < 8; ++j) {
        const unsigned p = card.slotPosition(j);
        // Numbers past the name table are skipped, which also keeps the lookup below in range.
        if (p >= 10) continue;
        if (j > 0) text += " ";
        char entry[64];
        std::snprintf(entry, sizeof entry, "%s-%u", kCardPagePositions[p], card.slotRange(j));
        text += entry;
        if (p == 2) text += armtext(card.catcherArm());
        // The card has one arm rating for the whole outfield, so it is printed only at the first
        // outfield position: lf-2(-1)e4 cf-3e4.
        if (p >= 7 && firstOutfield) {
            text += armtext(card.outfieldArm());
            firstOutfield = false;
        }
        std::snprintf(entry, sizeof entry, "e%d", int(card.slotError(j)));
        text += entry;
        if (p == 2) {
            std::snprintf(entry, sizeof entry, ",T-%d(pb-%d)", int(card.b[newplayer::at::catcherT]),
                          int(card.b[newplayer::at::passedBall]));
            text += entry;
        }
    }
    return text;
}

// The position text in lines of at most 34 characters, cut at blanks.
void positionlines(PWR_CSubview* p, const PWR_CFont& font, std::string rest) {
    float y = 30;
    do {
        std::string piece = rest;
        if (piece.size() > 34) {
            // Only the first 34 characters are searched. With the last blank at index 29 the line
            // takes 29 characters and the rest starts at that blank. A blank at 0 must not be the
            // cut: the piece would be empty, nothing would be erased and the loop would not end.
            const size_t blank = rest.substr(0, 34).find_last_of(' ');
            piece = rest.substr(0, blank == std::string::npos || blank == 0 ? 34 : blank);
        }
        pagetext(p, 5, y, piece, &font, kRed);
        rest.erase(0, piece.size());
        rest = trimmedright(rest);
        y += 15;
    } while (!rest.empty());
}

// The mask keeps the index within the eight entries; 7 reads as E, like 0.
const char* stealgrade(unsigned v) {
    static const char* const kGrades[8] = {"E", "D", "C", "B", "A", "AA", "AAA", "E"};
    return kGrades[v & 7];
}

const char* buntgrade(unsigned v) {
    static const char* const kGrades[4] = {"D", "C", "B", "A"};
    return kGrades[v & 3];
}

// There is no A here, and any value other than 1 or 2 falls to D.
const char* hitrungrade(unsigned v) { return v == 2 ? "B" : v == 1 ? "C" : "D"; }

// The rating is the top three bits of a byte whose low five bits are the wp number, and is stored
// one higher so that 0 can mean none. Byte 0x65 gives closer 3, shown as 2, and wp 5.
std::string closertext(const newplayer& card) {
    const unsigned closer = card.b[newplayer::at::closerWild] >> 5;
    return closer == 0 ? "N" : std::to_string(closer - 1);
}

}  // namespace

// Adds no page at all when the option is off or there is no player record. Otherwise the left page
// is finished before the right one is added, as p is reused for both.
void UPlayerNotebook::BuildCardPage(const PWR_CFont& fixed) {
    if (!option.byte(opt::at::cardsInNotebook) || !playerRecord) return;
    const newplayer& card = *playerRecord;
    const bool batter = batterFlag != 0;
    char text[160];

    PWR_CSubview* left = AddPageFrame("CARD");
    lineNumber = 0;
    PWR_CSubview* p = cardpicture(left, "leftpage.bmp");

    char first[20] = {}, last[20] = {};
    card.firstName(first, sizeof first);
    card.lastName(last, sizeof last);
    std::string lastName = capitals(last);
    // Restores the small c after capitals: MCCOY becomes McCOY.
    if (lastName.size() >= 2 && lastName[0] == 'M' && lastName[1] == 'C') lastName[1] = 'c';
    std::string prefix = batter ? std::string(hand(card)) + " | " : "";
    pagetext(p, 5, 5, prefix + capitals(first) + " " + lastName, &fixed, kBlack);
    rules(p);

    if (batter) {
        pagetext(p, 5, 100, "     1           2           3", &fixed, kRed);
        // Only the share against left-handers is stored; the right page shows 100 minus it, so 28
        // here gives 72 there.
        std::snprintf(text, sizeof text, "%d%% VS.LEFTY PITCHERS      Power-%c", int(card.b[newplayer::at::vsLefty]),
                      card.power(0));
        pagetext(p, 5, 80, text, &fixed, kBlack);
        positionlines(p, fixed, positiontext(card));
    } else {
        pagetext(p, 5, 100, "     4           5           6", &fixed, kRed);
        std::snprintf(text, sizeof text, "%d%% VS.LEFTY BATTERS", int(card.b[newplayer::at::vsLeftyBatters]));
        pagetext(p, 5, 80, text, &fixed, kBlack);
        std::snprintf(text, sizeof text, "bk-%2d  wp-%2d", int(card.b[newplayer::at::starBalk] & 0x1f),
                      int(card.b[newplayer::at::closerWild] & 0x1f));
        pagetext(p, 5, 15, padright(text, 34), &fixed, kRed);
        pagetext(p, 5, 30, padright(std::string("throws ") + (card.throwsLeft() ? "LEFT" : "RIGHT"), 34), &fixed, kRed);
    }
    auto cells = [&](PWR_CSubview* page, int side) {
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 11; ++r) {
                // The text comes back in the global msg, which the next call overwrites, so each
                // cell is drawn before the next is formatted. The code only picks the colour.
                const int code = formatcardcell(&card, side, c, r);
                pagetext(page, float(5 + 80 * c), float(115 + 20 * r), msg, &fixed,
                         code >= 14 && code <= 22 ? kBlue : kDarkGrey);
            }
    };
    cells(p, 0);

    PWR_CSubview* right = AddPageFrame("");
    p = cardpicture(right, "rightpage.bmp");
    rules(p);
    if (batter) {
        pagetext(p, 5, 100, "     1           2           3", &fixed, kRed);
        std::snprintf(text, sizeof text, "%d%% VS.RIGHTY PITCHERS     Power-%c", 100 - int(card.b[newplayer::at::vsLefty]),
                      card.power(1));
        pagetext(p, 5, 80, text, &fixed, kBlack);
        // Stealing: the two roll lists through the dice-list formatter.
        const uint32_t bits = (uint32_t(card.leadOutTable(0)) << 16) | (uint32_t(card.leadOutTable(1)) << 8) |
                              card.powerBits();
        std::string steal = std::string("stealing-(") + stealgrade(card.steal()) + ")  ";
        if (card.superiorSteal()) steal += "*";
        // The 22 flags run on across byte borders: the first list takes the top byte and three
        // bits of the next, the second the remaining five and bits 7 to 2 of the power bits.
        for (int list = 0; list < 2; ++list) {
            // First list: bits 23..13 (rolls 2..12); second: 12..2.
            const int top = list == 0 ? 23 : 12;
            // Entry r stands for roll r + 2. In the first list roll 2 is bit 23 and roll 12 is bit
            // 13; in the second they are bits 12 and 2.
            for (int r = 0; r < 11; ++r) diceFlags[r] = (bits >> (top - r)) & 1;
            diceFlags[11] = 0;
            FormatDiceList();
            // FormatDiceList leaves its text in the global tempmsg, so it is copied before the
            // second list is formatted.
            steal += tempmsg;
            if (list == 0) steal += "/";
        }
        if (card.stealRange(0) == 0) steal += " (---)";
        else {
            std::snprintf(text, sizeof text, " (%d-%d)", int(card.stealRange(0)), int(card.stealRange(1)));
            steal += text;
        }
        pagetext(p, 5, 5, padright(steal, 35), &fixed, kRed);
        std::snprintf(text, sizeof text, "bunting-%s   hit&run-%s", buntgrade(card.bunt()),
                      hitrungrade(card.hitAndRun()));
        pagetext(p, 5, 20, padright(text, 35), &fixed, kRed);
        std::snprintf(text, sizeof text, "running- 1-%u", card.running());
        pagetext(p, 5, 35, padright(text, 35), &fixed, kRed);
    } else {
        pagetext(p, 5, 100, "     4           5           6", &fixed, kRed);
        std::snprintf(text, sizeof text, "%d%% VS.RIGHTY BATTERS", 100 - int(card.b[newplayer::at::vsLeftyBatters]));
        pagetext(p, 5, 80, text, &fixed, kBlack);
        const unsigned starter = card.starterEndurance(), relief = card.reliefEndurance();
        std::snprintf(text, sizeof text, "e%d  #%d%c%s  pitcher-%d  ", int(card.b[newplayer::at::pitcherError]),
                      int(card.b[newplayer::at::hittingCard]), card.power(1), hand(card), int(card.b[newplayer::at::pitcherField]));
        std::string pitching = text;
        // A pitcher with starter endurance shows it on this line, and any relief endurance goes to
        // the line below. A pure reliever shows relief here and nothing more below.
        if (starter) std::snprintf(text, sizeof text, "starter(%u)@", starter);
        else std::snprintf(text, sizeof text, "relief(%u)/%s@", relief, closertext(card).c_str());
        pitching += text;
        pagetext(p, 5, 15, padright(pitching, 34), &fixed, kRed);
        std::snprintf(text, sizeof text, "hold %+d  bunting-%s   ", card.hold(), buntgrade(card.bunt()));
        std::string hold = text;
        if (starter && relief) {
            std::snprintf(text, sizeof text, "relief(%u)/%s@", relief, closertext(card).c_str());
            hold += text;
        } else {
            // A filler that counts as text while the line is padded to 34, so the hold and bunting
            // part is not laid out as if it ended the line. It is taken out again after the
            // padding.
            hold += "xxxxxxxxxxxx";
        }
        char line[128];
        std::snprintf(line, sizeof line, "%s", padright(hold, 34).c_str());
        removesubstring("xxxxxxxxxxxx", line);
        pagetext(p, 5, 30, line, &fixed, kRed);
    }
    cells(p, 1);
}
