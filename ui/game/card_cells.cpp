// The two cards of the matchup under the dice: the batter's three columns
// and the pitcher's three, eleven rows each for the dice totals 2 to 12.
// Each cell shows its marker, the total, the result and whatever the card
// adds to it (split number and second result, bullet, injury, triangle),
// cut to the cell's eleven characters.
#include <cstdio>
#include <cstring>

#include "host/functions.h"
#include "host/globals.h"
#include "host/result_codes.h"
#include "platform/xvt/xvt_api.h"
#include "ui/game/exports.h"
#include "ui/game/game_screen.h"
#include "ui/kit/colours.h"
#include "ui/kit/layout.h"
#include "ui/kit/string_helpers.h"
#include "ui/kit/text.h"

COLOR cardCellForeColors[66] = {};
COLOR cardCellBackColors[66] = {};

namespace {

constexpr COLOR kLightRed = 0x01FFD7D7;
constexpr int kCellWidth = 11;
// Fielder labels dropped, in this order, from a text too long for its cell.
constexpr const char* kLabels[] = {"(--)", "(lf)", "(cf)", "(rf)", "(p)", "(c)", "(1b)", "(2b)", "(3b)", "(ss)"};

void describe(uint8_t code) {
    sadescription(code);
}

}  // namespace

int formatcardcell(const newplayer* card, int side, int column, int row) {
    msg[0] = 0;
    if (!card || side < 0 || side > 1 || column < 0 || column > 2 || row < 0 || row > 10) {
        padstring(msg, kCellWidth);
        return 0;
    }
    side &= 1;
    const int c = row + 11 * column;
    const uint8_t flags = card->flags(side, c);
    const bool triangle = card->b[newplayer::at::triangle + side] == c;
    const char* marker = triangle ? "^" : (flags & 0x80) ? "$" : (flags & 0x40) ? ">" : (flags & 0x20) ? "#" : " ";

    // The prefix is four characters: marker, total and a hyphen.
    std::snprintf(msg, sizeof msg, "%s", marker);
    if (row < 8) {
        padstring(msg, 2);
        rightalign(msg);
    }
    char total[8];
    std::snprintf(total, sizeof total, "%d-", row + 2);
    appendtomsg(total);

    describe(card->result(side, c));
    if (card->isPitcher() && card->isBullet(side, c)) appendtomsg("@");
    const unsigned split = flags & 0x1f;
    if (split) {
        char number[8];
        std::snprintf(number, sizeof number, "%u", split);
        appendtomsg(number);
    }
    if (card->b[newplayer::at::injury + side] == c) appendtomsg(std::strlen(msg) < 8 ? "&Inj" : "&Ij");
    if (split) {
        // The split cells before this one tell which second result is its.
        int k = 0;
        for (int o = 0; o < c; ++o)
            if (card->splitNumber(side, o)) ++k;
        if (k <= 10) describe(card->splitSecond(side, k));
    }
    if (triangle) {
        const uint8_t second = card->b[newplayer::at::triangleSecond + side];
        if (second == 'x') appendtomsg("/S");
        else describe(second);
        if (const uint8_t n = card->b[newplayer::at::triangleNumber + side]) {
            char number[8];
            std::snprintf(number, sizeof number, "%u", n);
            appendtomsg(number);
        }
    }
    if (std::strlen(msg) > size_t(kCellWidth))
        for (const char* label : kLabels) removesubstring(label, msg);
    padstring(msg, kCellWidth);
    return cardresult::kind(card->result(side, c));
}

void UGameScreen::ShowCards() {
    if (option.byte(opt::at::entryMode) != 1 || !option.byte(opt::at::cardsDuringGame) || !cardCells[0]) return;
    const int o = offense & 1, d = defense & 1;
    const int batterIndex = matchup.batterIndex(), pitcherIndex = matchup.pitcherIndex();
    // The matchup the cells show: batting slot, side at bat, batter, pitcher.
    const int32_t key = int32_t((uint32_t(batterup[o]) << 24) | (uint32_t(o) << 16) |
                                (uint32_t(batterIndex & 0xff) << 8) | uint32_t(pitcherIndex & 0xff));
    if (key == cardCacheKey) return;
    cardCacheKey = key;
    xvt_app_process_pending_events();

    // Copies of the two cards; null where the matchup names no card.
    newplayer batter{}, pitcher{};
    bool haveBatter = false, havePitcher = false;
    if (matchup.batterIsPitcher()) {
        if (pitcherIndex >= 0 && batterIndex >= 0 && batterIndex < kPitchers) {
            const int n = newpitcher[o][batterIndex].b[newplayer::at::hittingCard];
            if (n >= 1 && n <= int(sizeof pitcherhit / sizeof pitcherhit[0])) {
                batter = pitcherhit[n - 1];
                haveBatter = true;
            }
        }
    } else if (batterIndex >= 0 && batterIndex < kBatters) {
        batter = newbatter[o][batterIndex];
        haveBatter = true;
    }
    if (matchup.b[matchuprec::at::substitutePitcher]) {
        pitcher = playerpitch;
        havePitcher = true;
    } else if (pitcherIndex >= 0 && pitcherIndex < kPitchers) {
        pitcher = newpitcher[d][pitcherIndex];
        havePitcher = true;
    }
    const newplayer* cards[2] = {haveBatter ? &batter : nullptr, havePitcher ? &pitcher : nullptr};
    const int sides[2] = {matchup.b[matchuprec::at::pitcherSide] & 1, matchup.b[matchuprec::at::batterSide] & 1};
    const bool old = option.byte(opt::at::oldStyle) != 0;

    for (int card = 0; card < 2; ++card) {
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 11; ++row) {
                const int i = 33 * card + 11 * column + row;
                const int r = formatcardcell(cards[card], sides[card], column, row);
                const bool onBase = cards[card] && cardresult::onbase(r);
                cardCellForeColors[i] = old ? (onBase ? kBlack : kWhite) : (onBase ? kBlue : kBlack);
                cardCellBackColors[i] = old ? kBlack : (sides[card] == 0 ? kCyan : kLightRed);
                UText* cell = cardCells[i];
                if (!cell) continue;
                cell->SetOpaque(true);
                cell->SetText(PWR_CStringRW(msg));
                setviewforecolor(cell, cardCellForeColors[i]);
                setviewbackcolor(cell, cardCellBackColors[i]);
                if (!old && cardHeadings[3 * card + column]) {
                    // The heading is a label fitted to its text: its blanks
                    // carry the colour.
                    UText* heading = cardHeadings[3 * card + column];
                    PWR_CEnvironment env = heading->GetEnvironment();
                    env.SetOpaqueText(true);
                    env.SetColor(PWR_CEnvironment::FORE, kBlack);
                    env.SetColor(PWR_CEnvironment::BACK, cardCellBackColors[i]);
                    heading->SetEnvironment(env, false);
                }
                cell->Invalidate();
            }
        }
    }
    if (cardRule) cardRule->Invalidate();
}
