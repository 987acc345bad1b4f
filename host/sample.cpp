// The sample league "Demo": clubs with believable cards, a 250-day
// schedule, statistics, highlight files, ballparks and the artwork, all made
// here from a fixed seed so every installation gets the same league.
#include "host/sample.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/club_files.h"
#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"
#include "host/league_io.h"
#include "host/report_printers.h"
#include "host/result_codes.h"
#include "host/sample_art.h"
#include "host/sample_cards.h"
#include "host/sample_season.h"

namespace host {

const char* const kFirst[] = {"Abe",   "Ben",    "Carl",  "Dan",   "Eli",    "Frank", "Gus",   "Hal",   "Ivan",
                              "Jack",  "Karl",   "Lou",   "Mack",  "Ned",    "Otto",  "Pete",  "Quinn", "Ray",
                              "Sam",   "Tom",    "Vic",   "Walt",  "Zeke",   "Amos",  "Bert",  "Cy",    "Dale",
                              "Earl",  "Fritz",  "Glen",  "Homer", "Irv",    "Jake",  "Len",   "Milo",  "Noel"};
const char* const kLast[] = {"Ashford", "Bramble", "Calloway", "Dunmore",  "Ellery",   "Farrow",   "Garnett",
                             "Halvers", "Ingram",  "Jessup",   "Kettle",   "Lanford",  "Marlowe",  "Norcott",
                             "Oakes",   "Pruett",  "Quarles",  "Rowntree", "Stebbins", "Thackery", "Underhill",
                             "Varney",  "Whitlow", "Yardley",  "Abernay",  "Birdsell", "Crofton",  "Dorsey",
                             "Elmore",  "Fenwick", "Gorham",   "Hollis",   "Ivers",    "Jardine",  "Kinsey",
                             "Loomis",  "Mayhew",  "Nesbit",   "Orwell",   "Pickett",  "Redfern",  "Sayles",
                             "Tolliver", "Upshaw", "Vance",    "Winslow"};

namespace {

const SampleClub kClubs[kSampleClubs] = {{"Harbor City", "HBC", "Gulls", 1, 1},
                                   {"Pine Valley", "PVL", "Timbers", 1, 1},
                                   {"Iron Falls", "IRF", "Forgers", 2, 0},
                                   {"Summit Bay", "SMB", "Comets", 2, 0}};

const ParkStyle kParks[kSampleClubs + 1] = {{0, "DEMO FIELD", 300, {150, 150, 160}, {20, 90, 40}},
                                             {1, "HARBOR PARK", 310, {40, 80, 170}, {20, 70, 40}},
                                             {2, "PINE GROVE", 290, {170, 50, 40}, {60, 90, 30}},
                                             {3, "IRONWORKS YARD", 305, {90, 90, 90}, {120, 60, 20}},
                                             {4, "SUMMIT STADIUM", 320, {200, 170, 40}, {20, 60, 110}}};


// Probability of a dice total 2..12 (row 0..10).
double row_weight(int row) { return (6 - std::abs(row + 2 - 7)) / 36.0; }

using enum cardresult::Kind;
using cardresult::code;

// Who takes an out in play, as a season of real games shares them out
// (fielder codes: 1 pitcher .. 6 shortstop in the infield, 1 left .. 3
// right field in the outfield): the middle infielders and the third
// baseman field most grounders; liners and pop-ups go all round the
// infield; foul pops to the catcher and the corners; the centre fielder
// runs down the most flies. A third baseman so makes a putout or so a
// game, a first baseman's come mostly on throws.
constexpr int kGrounders[] = {0, 1, 0, 2, 4, 3, 4};
constexpr int kLiners[] = {0, 1, 0, 2, 3, 3, 3};
constexpr int kPopUps[] = {0, 1, 1, 2, 4, 3, 4};
constexpr int kFoulPops[] = {0, 0, 4, 3, 0, 2, 0};
constexpr int kFlies[] = {0, 3, 4, 3};

// An index of the weights, drawn in proportion to them.
template <size_t N>
int weighted(Dice& d, const int (&w)[N]) {
    int total = 0;
    for (int x : w) total += x;
    int r = d.in(1, total);
    for (size_t i = 0; i < N; ++i)
        if ((r -= w[i]) <= 0) return static_cast<int>(i);
    return static_cast<int>(N) - 1;
}

// What the game adds to a card side's hits for each of its plate
// appearances: an average park's figures make a ballpark cell a hit one
// time in five, about a tenth of the outs in play are read off the
// fielding chart, a quarter of which the fielder does not reach, and a
// held runner leaves a hole at first base.
constexpr double kEngineHits = 0.030;

// The result of an out cell in play (not a strikeout): a grounder, a fly
// to the outfield or a ball in the air to an infielder, by the shares of
// outs in play; about one in twelve is read off the fielding chart
// instead, so the fielder's range decides it. Two numbers come from the
// card's own dice, whatever the result, and the rest from `more`: every
// other figure of the league is drawn as it always was.
void outinplay(Dice& d, Dice& more, int& type, int& fielder) {
    const double u = d.unit(), v = d.unit();
    if (more.unit() < 0.08) {
        if (v < 0.5) type = kChartGround, fielder = weighted(more, kGrounders);
        else if (v < 0.9) type = kChartFly, fielder = weighted(more, kFlies);
        else type = kChartCatch, fielder = 2;
        return;
    }
    if (u < 0.47) {
        static const int k[] = {kGroundA, kGroundB, kGroundC};
        type = k[static_cast<int>(v * 3) % 3], fielder = weighted(more, kGrounders);
    } else if (u < 0.87) {
        static const int k[] = {kFlyA, kFlyB, kFlyC};
        type = k[static_cast<int>(v * 3) % 3], fielder = weighted(more, kFlies);
    } else if (v < 0.35) {
        type = kLineOut, fielder = weighted(more, kLiners);
    } else if (v < 0.8) {
        type = kPopOut, fielder = weighted(more, kPopUps);
    } else {
        type = kFoulOut, fielder = weighted(more, kFoulPops);
    }
}

// What one side of a card is drawn to: its on-base share `reach`, the
// walks' share of it, within the hits the shares of doubles, triples and
// home runs, and the strikeouts' share of the outs.
struct Shares {
    double reach, walkShare, dbl, tpl, hr, strikeouts;
};

// Draws one side of a card's area to its shares. With `room` the side
// leaves room for the game's own hits (below) and fills its share to the
// nearest half cell; without, it fills past it, as the first cards did.
void draw_side(newplayer& c, int side, Dice& d, Shares s, bool room) {
    auto& [reach, walkShare, dbl, tpl, hr, strikeouts] = s;
    struct Cell {
        int c;
        double w;
    };
    std::vector<Cell> cells;
    for (int col = 0; col < 3; ++col)
        for (int row = 0; row < 11; ++row) cells.push_back({newplayer::cell(col, row), row_weight(row) / 3.0});
    for (size_t i = cells.size(); i > 1; --i) std::swap(cells[i - 1], cells[d.next() % i]);
    Dice more(d.s ^ 0x9e3779b97f4a7c15ull);  // seeded from the card's dice, drawing none of them
    // The game adds hits of its own to what the cells show: the ballpark
    // cells (cells[1] and [2] below) are hits as often as a park's figures
    // let them be, and an out read off the fielding chart is a hit when the
    // fielder does not get there. The card leaves room for them, so that
    // it plays as its batter (or its pitcher) did; walks keep their share.
    // A tenth of the walk cells hit the batter, and the game's own hits
    // come in place of some walks: the walks are drawn a fifth more often
    // to make up for them.
    if (room) {
        const double walkMass = std::min(reach, reach * walkShare * 1.1), hitMass = reach - reach * walkShare;
        const double extraHits = std::min(kEngineHits, hitMass / 2), left = hitMass - extraHits;
        // The game's own hits are singles, and as many ballpark home runs
        // are made as lost: the card's home runs keep their number among
        // fewer hits.
        if (left > 0) hr = hr * hitMass / left;
        reach = walkMass + left;
        walkShare = reach > 0 ? walkMass / reach : 0.0;
    }
    double mass = 0;
    for (auto& cell : cells) {
        int type, fielder;
        double u = d.unit();
        // A cell reaches base while the side's share is not yet filled
        // (with room, past half of the cell: the share, not one cell more).
        if (mass + (room ? cell.w / 2 : 0.0) < reach) {
            if (u < walkShare) type = d.unit() < 0.1 ? kHitByPitch : kWalk, fielder = 0;
            else {
                double h = d.unit();
                if (h < hr) type = kHomeRun, fielder = 0;
                else if (h < hr + tpl) type = kTriple, fielder = 0;
                else if (h < hr + tpl + dbl) type = d.unit() < 0.3 ? kDoubleThree : kDouble, fielder = d.in(1, 3);
                else type = d.unit() < 0.2 ? kSingleStar : d.unit() < 0.1 ? kSingleTwo : kSingle, fielder = d.in(1, 3);
            }
        } else if (u < strikeouts) {
            type = kStrikeout, fielder = 0;
        } else {
            outinplay(d, more, type, fielder);
        }
        mass += cardresult::onbase(type) ? cell.w : 0.0;
        c.setResult(side, cell.c, static_cast<unsigned>(type), static_cast<unsigned>(fielder));
        c.setFlags(side, cell.c, 0);
    }
    // Special cells: a clutch cell, a ballpark single and home run, a split
    // cell with its second result, an injury cell, and no triangle.
    c.setFlags(side, cells[0].c, 0x80);
    c.setFlags(side, cells[1].c, 0x40);
    c.setFlags(side, cells[2].c, 0x20);
    int splitCell = cells[3].c;
    c.setFlags(side, splitCell, static_cast<unsigned>(d.in(1, 20)));
    int k = 0;
    for (int o = 0; o < splitCell; ++o)
        if (c.splitNumber(side, o)) ++k;
    for (int j = 0; j < 11; ++j) c.b[newplayer::at::splitSeconds + 2 * j + side] = 0;
    const int secondType = d.unit() < 0.5 ? kSingle : kGroundB;
    c.b[newplayer::at::splitSeconds + 2 * k + side] = code(secondType, d.in(1, 6));
    c.b[newplayer::at::injury + side] = static_cast<uint8_t>(cells[4].c);
    c.b[newplayer::at::triangle + side] = card::kNone;
    c.b[newplayer::at::triangleSecond + side] = 0;
    c.b[newplayer::at::triangleNumber + side] = 0;
}

// Fills one side of a card to the shares `now`. The league's other
// figures (names, ratings, the cards after it) are drawn as they always
// were: the dice go on as the first cards' side, drawn to `before`, left
// them, and the side's cells come from a copy of them.
void fill_side(newplayer& c, int side, Dice& d, const Shares& now, const Shares& before) {
    Dice own = d;
    newplayer scratch = c;
    draw_side(scratch, side, d, before, false);
    draw_side(c, side, own, now, true);
}

// The names given under the DistinctNames that lives (none: any name).
std::set<std::string>* givenNames = nullptr;

// A new card of that kind and code with its names, year and team.
newplayer new_card(Dice& d, char kind, int playerCode, int year, const char* team) {
    newplayer c;
    c.clear();
    c.b[newplayer::at::kind] = static_cast<uint8_t>(kind);
    c.setCode(static_cast<unsigned>(playerCode));
    le::put16(c.b, newplayer::at::year, static_cast<unsigned>(year - d.in(0, 1)));
    le::puttext(c.b, newplayer::at::team, 4, team);
    const char* first = d.pick(kFirst);
    const char* last = d.pick(kLast);
    if (givenNames) {
        // A name taken already is drawn again from dice of its own, so the
        // card's other figures stay as they were.
        Dice again(d.s ^ 0x6e616d6573ull);
        for (int tries = 0; !givenNames->insert(std::string(1, first[0]) + last).second && tries < 1000; ++tries)
            first = again.pick(kFirst), last = again.pick(kLast);
    }
    le::puttext(c.b, newplayer::at::firstName, card::kNameSize, first);
    le::puttext(c.b, newplayer::at::lastName, card::kNameSize, last);
    return c;
}

// What the league's batters do, as their cards are drawn: they reach
// base a third of the time, and its pitchers' earned run average.
constexpr double kLeagueOnBase = 0.331, kLeagueEra = 4.45;

// Positions of the 35 batters: three of each field position, the rest utility.
const int kPrimary[35] = {2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7,
                          8, 8, 8, 9, 9, 9, 2, 3, 4, 5, 6, 7, 8, 9, 4, 6, 8};

}  // namespace

DistinctNames::DistinctNames() { givenNames = new std::set<std::string>; }
DistinctNames::~DistinctNames() {
    delete givenNames;
    givenNames = nullptr;
}

newplayer make_batter(Dice& d, int index, int playerCode, int year, const char* team) {
    newplayer c = new_card(d, 'B', playerCode, year, team);
    bool regular = index < 24;
    int ab = regular ? d.in(380, 620) : d.in(90, 300);
    double avg = 0.215 + d.unit() * 0.105;
    int hits = static_cast<int>(ab * avg);
    int hr = std::min(45, static_cast<int>(hits * (0.02 + d.unit() * 0.2)));
    int doubles = static_cast<int>(hits * (0.14 + d.unit() * 0.08));
    int triples = static_cast<int>(hits * d.unit() * 0.05);
    int walks = static_cast<int>(ab * (0.05 + d.unit() * 0.09));
    int so = static_cast<int>(ab * (0.09 + d.unit() * 0.16));
    int sb = d.in(0, 35);
    const int bats = d.in(1, 3), bunt = d.in(0, 3);
    c.b[newplayer::at::run1] = static_cast<uint8_t>((bats << 6) | (std::min(6, sb / 6) << 3) | (bunt << 1));
    const int hitRun = d.in(0, 2), running = d.in(3, 20);
    c.b[newplayer::at::run2] = static_cast<uint8_t>((hitRun << 6) | ((sb > 25 ? 1 : 0) << 5) | running);
    for (int total = 2; total <= 12; ++total) {
        uint32_t v = (uint32_t(c.leadOutTable(0)) << 16) | (uint32_t(c.leadOutTable(1)) << 8) | c.leadOutTable(2);
        if (sb > 25 && total >= 5 && total <= 9) v |= 1u << (25 - total);
        else if (sb > 25 && (total == 2 || total == 12)) v |= 1u << (14 - total);
        c.set_leadOutTable(0, static_cast<uint8_t>(v >> 16));
        c.set_leadOutTable(1, static_cast<uint8_t>(v >> 8));
        c.set_leadOutTable(2, static_cast<uint8_t>(v));
    }
    c.set_powerBits(static_cast<uint8_t>((c.powerBits() & ~3u) | (hr < 12 ? 3 : hr < 20 ? 1 : 0)));
    c.b[newplayer::at::stealRange] = sb > 25 ? static_cast<uint8_t>(d.in(1, 3)) : 0;
    c.set_stealRange(1, sb > 25 ? static_cast<uint8_t>(d.in(12, 17)) : 0);
    int primary = kPrimary[index];
    const int outfieldArm = d.in(-3, 4), catcherArm = d.in(-3, 4);
    c.b[newplayer::at::arms] = static_cast<uint8_t>(((outfieldArm & 0xf) << 4) | (catcherArm & 0xf));
    c.b[newplayer::at::catcherT] = primary == 2 ? static_cast<uint8_t>(d.in(5, 12)) : 0;
    c.b[newplayer::at::passedBall] = primary == 2 ? static_cast<uint8_t>(d.in(1, 8)) : 0;
    for (int s = 0; s < 8; ++s) {
        c.b[newplayer::at::fieldSlots + s] = 0xf0;
        c.b[newplayer::at::fieldErrors + s] = 0;
    }
    c.b[newplayer::at::fieldSlots] = static_cast<uint8_t>((primary << 4) | d.in(1, 4));
    c.b[newplayer::at::fieldErrors] = static_cast<uint8_t>(d.in(2, 28));
    if (index >= 24 || d.unit() < 0.3) {
        int second = primary >= 7 ? d.in(7, 9) : d.in(3, 6);
        if (second != primary) {
            c.set_fieldSlots(1, static_cast<uint8_t>((second << 4) | d.in(2, 5)));
            c.set_fieldErrors(1, static_cast<uint8_t>(d.in(5, 30)));
        }
    }
    le::put16(c.b, newplayer::at::atBats, static_cast<unsigned>(ab));
    c.b[newplayer::at::doubles] = static_cast<uint8_t>(doubles);
    c.b[newplayer::at::triples] = static_cast<uint8_t>(triples);
    c.b[newplayer::at::homeRuns] = static_cast<uint8_t>(hr);
    le::put16(c.b, newplayer::at::average, static_cast<unsigned>(avg * 1000 + 0.5));
    c.b[newplayer::at::walks] = static_cast<uint8_t>(std::min(walks, 255));
    c.b[newplayer::at::strikeouts] = static_cast<uint8_t>(std::min(so, 255));
    c.b[newplayer::at::vsLefty] = static_cast<uint8_t>(d.in(20, 35));
    c.b[newplayer::at::balance] = static_cast<uint8_t>(static_cast<int8_t>(d.in(-3, 3)));
    c.b[newplayer::at::rbi] = static_cast<uint8_t>(std::min(255, hr * 3 + hits / 4));
    double obp = (hits + walks) / double(ab + walks);
    double slg = (hits + doubles + 2 * triples + 3 * hr) / double(ab);
    le::put16(c.b, newplayer::at::onBase, static_cast<unsigned>(obp * 1000 + 0.5));
    le::put16(c.b, newplayer::at::slugging, static_cast<unsigned>(slg * 1000 + 0.5));
    c.b[newplayer::at::stolenBases] = static_cast<uint8_t>(sb);
    c.b[newplayer::at::caughtStealing] = static_cast<uint8_t>(sb / 3);
    double h = std::max(1, hits);
    for (int side = 0; side < 2; ++side)
        fill_side(c, side, d,
                  {obp + (side ? 0.005 : -0.005), walks / double(hits + walks), doubles / h, triples / h, hr / h,
                   so / double(ab) * 1.1},
                  {obp * 1.05 + (side ? 0.0 : -0.01), walks / double(hits + walks), doubles / h, triples / h, hr / h,
                   so / double(ab) * 1.2});
    return c;
}

newplayer make_pitcher(Dice& d, int index, int playerCode, int year, const char* team) {
    newplayer c = new_card(d, 'P', playerCode, year, team);
    bool starter = index < 9;
    bool closer = index == 9 || index == 10;
    double era = kLeagueEra - 1.45 + d.unit() * 2.9;
    int ip = starter ? d.in(120, 240) : d.in(40, 95);
    c.b[newplayer::at::hittingCard] = static_cast<uint8_t>(d.in(1, 3));
    const int lefty = d.unit() < 0.3 ? 0x80 : 0, hold = d.in(-4, 6);
    c.b[newplayer::at::throwsHold] = static_cast<uint8_t>(lefty | 0x40 | (hold & 0x1f));
    const int star = d.unit() < 0.15 ? 0x40 : 0, balk = d.in(0, 6);
    c.b[newplayer::at::starBalk] = static_cast<uint8_t>(star | balk);
    const int closing = closer ? d.in(3, 7) : 0, wild = d.in(0, 12);
    c.b[newplayer::at::closerWild] = static_cast<uint8_t>((closing << 5) | wild);
    c.b[newplayer::at::pitcherError] = static_cast<uint8_t>(d.in(0, 20));
    const int starts = starter ? d.in(5, 9) : 0, relief = starter ? d.in(0, 2) : d.in(2, 6);
    c.b[newplayer::at::endurance] = static_cast<uint8_t>((starts << 4) | relief);
    int decisions = starter ? d.in(12, 30) : d.in(2, 10);
    int wins = static_cast<int>(decisions * (0.65 - (era - kLeagueEra + 1.45) / 8.0));
    c.b[newplayer::at::wins] = static_cast<uint8_t>(wins);
    c.b[newplayer::at::losses] = static_cast<uint8_t>(decisions - wins);
    le::put16(c.b, newplayer::at::era, static_cast<unsigned>(era * 100 + 0.5));
    le::put16(c.b, newplayer::at::innings, static_cast<unsigned>(ip));
    // The batters reach against him as often as the league's batters reach
    // base, more or less by his earned run average: a run of it a fortieth
    // of his batters. His hits and walks are what that makes of the
    // batters he faced for his outs.
    const double reach = kLeagueOnBase + (era - kLeagueEra) * 0.025;
    const double reached = ip * 3.0 * reach / (1.0 - reach);
    const int walks = std::min(255, static_cast<int>(ip * (0.25 + d.unit() * 0.2)));
    const int hits = std::max(walks, static_cast<int>(reached + 0.5) - walks);
    le::put16(c.b, newplayer::at::hitsAllowed, static_cast<unsigned>(hits));
    c.b[newplayer::at::pitcherWalks] = static_cast<uint8_t>(walks);
    le::put16(c.b, newplayer::at::pitcherStrikeouts, static_cast<unsigned>(ip * (0.55 + d.unit() * 0.5)));
    const int homers = std::min(255, static_cast<int>(ip * (0.06 + d.unit() * 0.08)));
    c.b[newplayer::at::homeRunsAllowed] = static_cast<uint8_t>(homers);
    c.b[newplayer::at::vsLeftyBatters] = static_cast<uint8_t>(d.in(25, 40));
    for (int i = 0; i < 16; ++i) c.b[newplayer::at::bulletsLeft + i] = card::kNone;
    c.b[newplayer::at::pitcherField] = static_cast<uint8_t>(d.in(1, 5));
    c.b[newplayer::at::pitcherBalance] = static_cast<uint8_t>(static_cast<int8_t>(d.in(-2, 2)));
    c.b[newplayer::at::gamesStarted] = static_cast<uint8_t>(starter ? d.in(18, 34) : 0);
    c.b[newplayer::at::saves] = static_cast<uint8_t>(closer ? d.in(10, 40) : d.in(0, 3));
    for (int side = 0; side < 2; ++side) {
        fill_side(c, side, d, {reach, walks / double(hits + walks), 0.2, 0.02, homers / double(std::max(1, hits)), 0.23},
                  {0.26 + (era - kLeagueEra + 1.45) * 0.025, 0.3, 0.2, 0.02, 0.1, 0.25});
        // Two bullet cells among the out cells of each side.
        int bullets = 0;
        for (int cell = 0; cell < card::kCells && bullets < 2; ++cell)
            if (c.resultType(side, cell) == kStrikeout) c.b[(side ? newplayer::at::bulletsRight : newplayer::at::bulletsLeft) + bullets++] = static_cast<uint8_t>(cell);
    }
    return c;
}

namespace {

// The numbers the league's dice once gave a player's first week: taken
// still, so every card and file drawn after a club's stays as it was.
void pass_old_week_draws(Dice& d, const newplayer& p) {
    const int games = d.in(0, 6);
    if (p.isBatter()) {
        const int ab = games * d.in(0, 4);
        if (static_cast<int>(ab * p.average() / 1000.0 + d.unit()) > 3) d.in(0, 2);
    } else if (games * d.in(0, 3) > 8) {
        d.in(0, 1);
        d.in(0, 1);
    }
}

constexpr int kWeekGames = 6;

// A count drawn about `expected`: its whole part, and one more as often as
// its fraction says.
int about(Dice& d, double expected) {
    if (expected <= 0) return 0;
    const int whole = static_cast<int>(expected);
    return whole + (d.unit() < expected - whole ? 1 : 0);
}

// The club's first week of six games, as a week of play adds up. Its
// pitchers: the rotation's first five start in turn and go about as deep
// as their cards' starting endurance lets them (four to eight innings);
// the bullpen, a closer ending the games won, gets the rest of each
// game's 27 outs; each game has a winning and a losing pitcher among
// those who pitched in it, and what the batters did against each pitcher
// is his card's rates over his outs. Its batters: about 34 at-bats a game
// shared among them by their cards' at-bats, each hitting as his card
// does, his hits split into singles, doubles, triples and home runs as
// his card's are, his walks, strikeouts, steals and runs batted in at his
// card's rates, his runs scored by how often he reached. Every line then
// adds up: home runs within hits, runs and runs batted in at least the
// home runs, earned runs within runs, innings as the outs made.
void play_first_week(Dice& d, const RosterData& r, statblock& stats) {
    const int batters = r.batters;
    auto line = [&stats](int slot) { return stats.entry(slot); };

    // Pitching.
    struct Arm {
        int games = 0, starts = 0, outs = 0, won = 0, lost = 0, saves = 0, finished = 0;
    };
    std::vector<Arm> arms(25);
    const int rotation[5] = {0, 1, 2, 3, 4};
    int reliever = 0;
    auto next_reliever = [&reliever]() { return 11 + (reliever++ % 14); };
    // Half its games won, so the league's wins and losses come out even.
    bool wins[kWeekGames] = {};
    for (int k = 0; k < kWeekGames / 2; ++k) {
        int g = d.in(0, kWeekGames - 1);
        while (wins[g]) g = (g + 1) % kWeekGames;
        wins[g] = true;
    }
    for (int g = 0; g < kWeekGames; ++g) {
        const int starter = rotation[g % 5];
        const int endurance = static_cast<int>(r.pit[starter].starterEndurance());
        const int startOuts = std::clamp(2 * endurance + 4 + d.in(-3, 3), 9, 27);
        Arm& s = arms[size_t(starter)];
        ++s.games, ++s.starts, s.outs += startOuts;
        const bool won = wins[g];
        int left = 27 - startOuts, last = starter, first = -1;
        while (left > 0) {
            // A close game won is ended by a closer.
            const int arm = left <= 3 && won ? 9 + g % 2 : next_reliever();
            const int outs = std::min(left, left <= 3 ? left : d.in(2, 6));
            Arm& a = arms[size_t(arm)];
            ++a.games, a.outs += outs;
            left -= outs;
            if (first < 0) first = arm;
            last = arm;
        }
        // The starter who went five innings takes the decision; else the
        // first man after him.
        const int decided = startOuts >= 15 || first < 0 ? starter : first;
        if (won) ++arms[size_t(decided)].won;
        else ++arms[size_t(decided)].lost;
        if (last != starter) {
            ++arms[size_t(last)].finished;
            if (won && last != decided && last >= 9 && last <= 10) ++arms[size_t(last)].saves;
        }
    }
    for (int i = 0; i < 25 && batters + i < statblock::kPlayers; ++i) {
        const Arm& a = arms[size_t(i)];
        if (a.games == 0) continue;
        const newplayer& p = r.pit[i];
        playerst& e = *line(batters + i);
        const double cardOuts = 3.0 * std::max(1, int(le::u16(p.b, newplayer::at::innings)));
        auto rate = [&](double cardFigure) { return about(d, cardFigure * a.outs / cardOuts); };
        const int hits = rate(le::u16(p.b, newplayer::at::hitsAllowed));
        const int walks = rate(p.b[newplayer::at::pitcherWalks]);
        const int strikeouts = std::min(a.outs, rate(le::u16(p.b, newplayer::at::pitcherStrikeouts)));
        const int homers = std::min(hits, rate(p.b[newplayer::at::homeRunsAllowed]));
        // His earned runs at his card's average, at least his home runs and
        // at most the men who reached; an unearned run now and then.
        const int earned = std::clamp(about(d, a.outs * p.era() / 2700.0), homers, hits + walks);
        const int runs = std::min(hits + walks, earned + (d.unit() < 0.15 ? 1 : 0));
        e.set_games(static_cast<uint8_t>(a.games));
        e.set_starts(static_cast<uint8_t>(a.starts));
        e.set_innings(static_cast<int16_t>(a.outs / 3));
        e.set_thirds(static_cast<int8_t>(a.outs % 3));
        e.set_won(static_cast<uint8_t>(a.won));
        e.set_lost(static_cast<uint8_t>(a.lost));
        e.set_saves(static_cast<uint8_t>(a.saves));
        e.set_gamesFinished(static_cast<uint8_t>(a.finished));
        e.set_completeGames(static_cast<uint8_t>(a.starts > 0 && a.outs >= 27 * a.starts ? a.starts : 0));
        e.set_pitAtBatsVsR(static_cast<int16_t>(a.outs + hits));
        e.set_pitHitsVsR(static_cast<int16_t>(hits));
        e.set_pitWalksVsR(static_cast<int16_t>(walks));
        e.set_pitStrikeoutsVsR(static_cast<int16_t>(strikeouts));
        e.set_pitHomeRunsVsR(static_cast<uint8_t>(homers));
        e.set_pitHomeRunsAtHome(static_cast<uint8_t>(homers / 2));
        e.set_pitHomeRunsOnRoad(static_cast<uint8_t>(homers - homers / 2));
        e.set_earnedRuns(static_cast<int16_t>(earned));
        e.set_runsAllowed(static_cast<int16_t>(runs));
    }

    // Batting.
    std::vector<double> weight(static_cast<size_t>(batters));
    double total = 0;
    for (int i = 0; i < batters; ++i) total += weight[size_t(i)] = r.bat[i].atBats() * (0.8 + 0.4 * d.unit());
    const int clubAtBats = 34 * kWeekGames + d.in(-6, 6);
    for (int i = 0; i < batters && i < statblock::kPlayers; ++i) {
        const newplayer& p = r.bat[i];
        playerst& e = *line(i);
        const int ab = std::min(5 * kWeekGames, about(d, clubAtBats * weight[size_t(i)] / std::max(1.0, total)));
        if (ab == 0) continue;
        const double cardAtBats = std::max(1, int(p.atBats()));
        const int cardHits = std::max(1, static_cast<int>(p.atBats() * p.average() / 1000.0));
        const int hits = std::min(ab, about(d, ab * p.average() / 1000.0));
        // Each hit a single, double, triple or home run as his card's are.
        int doubles = 0, triples = 0, homers = 0;
        for (int h = 0; h < hits; ++h) {
            const double u = d.unit() * cardHits;
            if (u < p.b[newplayer::at::homeRuns]) ++homers;
            else if (u < p.b[newplayer::at::homeRuns] + p.b[newplayer::at::triples]) ++triples;
            else if (u < p.b[newplayer::at::homeRuns] + p.b[newplayer::at::triples] + p.b[newplayer::at::doubles]) ++doubles;
        }
        auto rate = [&](double cardFigure) { return about(d, cardFigure * ab / cardAtBats); };
        const int walks = rate(p.b[newplayer::at::walks]);
        const int strikeouts = std::min(ab - hits, rate(p.b[newplayer::at::strikeouts]));
        const int onBase = hits - homers + walks;
        const int steals = std::min(onBase, rate(p.b[newplayer::at::stolenBases]));
        const int caught = std::min(onBase - steals, rate(p.b[newplayer::at::caughtStealing]));
        // Runs batted in: his own on a home run, and the others at his
        // card's rate; runs: his home runs and a third of the times he
        // reached otherwise.
        const double cardOthers = std::max(0, p.b[newplayer::at::rbi] - p.b[newplayer::at::homeRuns]);
        const int rbi = homers + std::min(3 * hits + walks, about(d, cardOthers * ab / cardAtBats));
        const int runs = homers + about(d, onBase * (0.3 + 0.1 * d.unit()));
        e.set_games(static_cast<uint8_t>(std::min(kWeekGames, (ab + 3) / 4)));
        e.set_atBatsVsR(static_cast<int16_t>(ab));
        e.set_hitsVsR(static_cast<int16_t>(hits));
        e.set_doublesVsR(static_cast<uint8_t>(doubles));
        e.set_triplesVsR(static_cast<uint8_t>(triples));
        e.set_homeRunsVsR(static_cast<uint8_t>(homers));
        e.set_homeRunsAtHome(static_cast<uint8_t>(homers / 2));
        e.set_homeRunsOnRoad(static_cast<uint8_t>(homers - homers / 2));
        e.set_rbiVsR(static_cast<uint8_t>(rbi));
        e.set_walksVsR(static_cast<uint8_t>(walks));
        e.set_strikeoutsVsR(static_cast<uint8_t>(strikeouts));
        e.set_steals(static_cast<uint8_t>(steals));
        e.set_caughtStealing(static_cast<uint8_t>(caught));
        e.set_runs(static_cast<uint8_t>(runs));
    }
}

}  // namespace

void make_roster(Dice& d, const char* abbrev, int batters, bool firstWeek, int year, RosterData& r,
                 statblock& stats) {
    batters = batters < 29 ? 29 : batters > 35 ? 35 : batters;
    r.batters = batters;
    r.pitchers = 25;
    for (int i = 0; i < batters; ++i) r.bat[i] = make_batter(d, i, 101 + i, year, abbrev);
    for (int i = batters; i < 35; ++i) r.bat[i].clear();
    for (int i = 0; i < 25; ++i) r.pit[i] = make_pitcher(d, i, 161 + i, year, abbrev);
    r.ctrl.clear();
    // A new club's computer manager: the middle of every intensity (the
    // squeeze's too) and of the relief hook.
    r.ctrl.set_reliefHook(2);
    for (int k = 0; k < teamctrl_rec::kTendencyCount; ++k) r.ctrl.setTendency(k, 2);
    r.ctrl.set_squeezeIntensity(2);
    // The presets as the computer plays them: against a right-hander and a
    // left-hander without the designated hitter (the pitcher bats ninth),
    // the same two with a designated hitter from the bench; and a lineup of
    // the second men of each position for a rest day, read by hand.
    static const char* const kPresets[5] = {"vs RHP", "vs LHP", "DH vs RHP", "DH vs LHP", "Rest Day"};
    static const int kOrder[9] = {8, 4, 3, 9, 7, 5, 2, 6, 0};
    constexpr int kBatsLeft = 2;
    for (int p = 0; p < 5; ++p) {
        r.ctrl.set_presetNames(p, kPresets[p]);
        const bool dh = p >= 2, lefty = p == 1 || p == 3, rest = p == 4;
        for (int k = 0; k < 9; ++k) {
            const int pos = kOrder[k];
            if (pos == 0 && !dh) {
                // The pitcher's slot, empty as a lineup saved without him.
                r.ctrl.setPreset(p, k, 0, static_cast<uint8_t>(-1));
                continue;
            }
            // A position's regular, and his backup behind him; against a
            // left-hander the backup plays for a regular who bats left
            // when he does not.
            const int regular = (pos - 2) * 3, backup = regular + 1;
            int idx = pos == 0 ? 24 + (rest ? 2 : lefty ? 1 : 0) : rest ? backup : regular;
            if (pos != 0 && lefty && r.bat[regular].bats() == kBatsLeft && r.bat[backup].bats() != kBatsLeft)
                idx = backup;
            r.ctrl.setPreset(p, k, r.bat[idx].code(), static_cast<uint8_t>(pos));
        }
    }
    r.tobrik.clear();
    r.totals.clear();
    std::memset(r.minors, 0, sizeof r.minors);
    // Replay statistics of the first week, or none.
    stats.clear();
    int n = 0;
    for (int i = 0; i < batters && n < statblock::kPlayers; ++i) start_stats(*stats.entry(n++), r.bat[i]);
    for (int i = 0; i < 25 && n < statblock::kPlayers; ++i) start_stats(*stats.entry(n++), r.pit[i]);
    stats.b[0] = static_cast<uint8_t>(n);
    if (!firstWeek) return;
    // The week is drawn from dice of its own, so that changing how it is
    // drawn changes no card, park or file drawn after it; the league's dice
    // move on by as many numbers as the week once took from them.
    Dice week(d.s ^ 0x3ee4f1a5u);
    for (int i = 0; i < batters; ++i) pass_old_week_draws(d, r.bat[i]);
    for (int i = 0; i < 25; ++i) pass_old_week_draws(d, r.pit[i]);
    play_first_week(week, r, stats);
}

void set_league_options(leaguei& l) {
    set_play_option_defaults(l);
    // Its clubs' computer managers run their bullpens and lineup substitutions.
    l.b[league::kComputerManager] = 3;
    // Its games are heard: every sound on, as the sound settings' Default
    // button sets them (the music byte is 3 for on).
    l.b[league::kCrowd] = 2;
    l.b[league::kMusic] = 3;
    l.b[league::kDiceSounds] = 1;
    l.b[league::kBatCrack] = 1;
    l.b[league::kHomeRunSound] = 1;
    l.b[league::kVendor] = 1;
}

void make_league_shape(leaguei& l, leaguem& m, const SampleLeagueShape& shape) {
    l.clear();
    m.clear();
    le::put16(l.b, leaguei::at::year, static_cast<unsigned>(shape.year));
    le::puttext(l.b, leaguei::at::name, league::kNameSize, shape.name);
    le::puttext(l.b, leaguei::at::abbrev, 3, shape.abbrev);
    l.b[leaguei::at::divisions] = 2;
    l.b[leaguei::at::firstMonth] = 4;
    l.b[leaguei::at::firstDay] = 1;
    le::put16(l.b, leaguei::at::firstYear, static_cast<unsigned>(shape.year));
    l.b[leaguei::at::firstWeekday] = static_cast<uint8_t>(weekday_index(shape.year, 4, 1));
    set_league_options(l);
    for (int s = 0; s < shape.clubCount; ++s) {
        const SampleClub& club = shape.clubs[s];
        TEAMINFO* t = l.team(s);
        le::put16(t->b, TEAMINFO::at::year, static_cast<unsigned>(shape.year));
        t->b[TEAMINFO::at::division] = static_cast<uint8_t>(club.division);
        le::puttext(t->b, TEAMINFO::at::name, 16, club.name);
        le::puttext(t->b, TEAMINFO::at::abbrev, 4, club.abbrev);
        le::puttext(t->b, TEAMINFO::at::nickname, 16, club.nickname);
        l.b[leaguei::at::designatedHitter + s] = static_cast<uint8_t>(club.dh);
        ++l.b[leaguei::at::divisionTeams + club.division];
    }
    l.b[leaguei::at::subleagues] = 1;
    le::puttext(l.b, leaguei::at::subleagueNames, 21, shape.subleague);
    le::puttext(l.b, leaguei::at::subleagueAbbrevs, 3, shape.subleagueAbbrev);
    le::puttext(l.b, leaguei::at::divisionNames, 11, shape.divisions[0]);
    le::puttext(l.b, leaguei::at::divisionNames + 11, 11, shape.divisions[1]);
    l.b[leaguei::at::divisionSubleague] = 1;
    l.b[leaguei::at::divisionSubleague + 1] = 1;
    le::puttext(m.b, leaguem::at::commissioner, 20, shape.commissioner);
    le::puttext(m.b, leaguem::at::president1, 20, shape.president);
}

namespace {

void make_league(leaguei& l, leaguem& m, int year) {
    make_league_shape(l, m,
                      {year, "Demo", "DM", kClubs, kSampleClubs, "Demo League", "DL", {"East", "West"}, "R. Halloway",
                       "M. Ostrander"});
    // The league's games keep their play-by-play in a print file.
    l.b[leaguei::at::savePbp] = 1;
    for (int k = 0; k < 4; ++k) le::puttext(m.b, leaguem::at::umpires + 20 * k, 20, kLast[k * 7]);
}

std::vector<SCH> make_schedule(int year, int& gamesPerTeam) {
    (void)year;
    std::vector<SCH> days(sched::kDays);
    static const int kPairs[3][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2}};
    gamesPerTeam = 0;
    for (int i = 0; i < sched::kDays; ++i) {
        SCH& s = days[i];
        s.clear();
        // A season of 162 games, six days of each seven.
        if (i % 7 != 6 && gamesPerTeam < 162) {
            const int* p = kPairs[(i / 3) % 3];
            bool swap = (i / 9) % 2 == 1;
            for (int g = 0; g < 2; ++g)
                s.setGame(g, swap ? p[2 * g + 1] : p[2 * g], swap ? p[2 * g] : p[2 * g + 1], i % 3 != 0 ? 1 : 0, 0);
            ++gamesPerTeam;
        }
    }
    return days;
}

// One half inning of a play account: its heading and how it went.
void account_half(std::string& account, bool top, int in, const char* club, int runs, int hits) {
    char line[120];
    std::snprintf(line, sizeof line, "[1]%s OF INNING %d\n", top ? "TOP" : "BOTTOM", in);
    account += line;
    std::snprintf(line, sizeof line, "%s: %d run%s, %d hit%s\n", club, runs, runs == 1 ? "" : "s", hits,
                  hits == 1 ? "" : "s");
    account += line;
}

// Innings-by-innings records of a game of day 0 in both clubs' highlight
// files: `innings` innings played, final after nine. The game's play
// account goes to `account`, a heading for each half inning.
void add_highlights(std::vector<std::vector<scorebd>>& files, Dice& d, int home, int visitors, int game, int innings,
                    std::string& account) {
    int hr = 0, vr = 0, hh = 0, vh = 0;
    for (int in = 1; in <= innings; ++in) {
        const int vruns = d.unit() < 0.3 ? d.in(1, 3) : 0;
        const int hruns = d.unit() < 0.3 ? d.in(1, 3) : 0;
        const int vhits = d.in(0, 2), hhits = d.in(0, 2);
        vr += vruns;
        hr += hruns;
        vh += vhits;
        hh += hhits;
        account_half(account, true, in, kClubs[visitors].name, vruns, vhits);
        account_half(account, false, in, kClubs[home].name, hruns, hhits);
        bool final = in == 9 && hr != vr;
        scorebd s;
        s.clear();
        s.b[scorebd::at::inning] = static_cast<uint8_t>(final ? 'F' : in);
        le::put16(s.b, scorebd::at::day, 0);
        le::put16(s.b, scorebd::at::gameNumber, static_cast<unsigned>(game));
        le::puttext(s.b, scorebd::at::homeName, 16, kClubs[home].name);
        le::puttext(s.b, scorebd::at::visitorName, 16, kClubs[visitors].name);
        s.b[scorebd::at::homeRuns] = static_cast<uint8_t>(hr);
        s.b[scorebd::at::visitorRuns] = static_cast<uint8_t>(vr);
        s.b[scorebd::at::homeHits] = static_cast<uint8_t>(hh);
        s.b[scorebd::at::visitorHits] = static_cast<uint8_t>(vh);
        files[home].push_back(s);
        files[visitors].push_back(s);
        if (final) break;
        if (in == 9) ++innings;  // extra innings until someone leads
    }
}

}  // namespace

bool put(s_dir& dir, const std::string& name, const Bytes& bytes) {
    std::string path = join(dir, name.c_str());
    return !path.empty() && write_atomic(path, bytes.data(), bytes.size());
}

bool write_club_files(const char* key, const SampleClub* clubs, int count, int year, Dice& d) {
    Bytes b;
    std::vector<bpark> parks;
    const std::string path = join(DataDirectory, kParksFile);
    if (path.empty() || !read_file(path, kMaxLeagueFile, b) || !parse_parks(b.data(), b.size(), parks) ||
        parks.empty())
        return false;
    static const char* const kSites[] = {"www.%s.example", "%s-baseball.example"};
    for (int slot = 0; slot < count; ++slot) {
        const SampleClub& c = clubs[slot];
        // The park its games were played in without a file of its own,
        // under that park's name, as its pictures show it.
        bpark p = parks[0];
        for (const bpark& installed : parks)
            if (installed.number() == park_of_slot(slot)) p = installed;
        p.b[bpark::at::mark] = park::kNewParkMark;
        le::put16(p.b, bpark::at::year, static_cast<unsigned>(year));
        newteammore m;
        m.clear();
        const int capacity = 30000 + 1000 * d.in(0, 20);
        m.set_capacity(static_cast<uint32_t>(capacity));
        m.set_attendance(static_cast<uint32_t>(capacity * d.in(55, 95) / 100));
        for (int k = 0; k < team_more::kPeople; ++k) {
            char name[team_more::kNameSize + 1];
            // Drawn one after the other: a call's arguments are taken in
            // an order each compiler chooses.
            const char initial = d.pick(kFirst)[0];
            std::snprintf(name, sizeof name, "%c. %s", initial, d.pick(kLast));
            m.set_people(k, name);
        }
        std::string site = c.nickname;
        for (char& ch : site) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        char text[100];
        std::snprintf(text, sizeof text, kSites[slot % 2], site.c_str());
        m.set_webSite(text);
        std::snprintf(text, sizeof text, "office@%s.example", site.c_str());
        m.set_email(text);
        if (!put(RosterDirectory, clubpark_file(key, slot), Bytes(p.b, p.b + bpark::kSize)) ||
            !put(RosterDirectory, clubinfo_file(key, slot), Bytes(m.b, m.b + newteammore::kSize)))
            return false;
    }
    return true;
}

namespace {

bool put_text(s_dir& dir, const char* name, const char* text) {
    return put(dir, name, Bytes(text, text + std::strlen(text)));
}

bool put_picture(s_dir& dir, const std::string& name, const Raster& r) {
    const std::string path = join(dir, name.c_str());
    return !path.empty() && write_atomic(path, [&](FILE* f) { return r.write_bmp(f); });
}

}  // namespace

bool make_sample_data() {
    const int year = 2026;
    Dice d(0x5eed2026u);
    set_text(currentleague, sizeof currentleague, kSampleLeague);
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    make_league(*info, *more, year);
    int gamesPerTeam = 0;
    std::vector<SCH> days = make_schedule(year, gamesPerTeam);
    info->b[leaguei::at::gamesPerTeam] = static_cast<uint8_t>(std::min(gamesPerTeam, 255));
    bool ok = put(RosterDirectory, league_file(kSampleLeague), league_bytes(*info, *more));
    ok = ok && put(RosterDirectory, schedule_file(kSampleLeague), schedule_bytes(days));
    auto roster = std::make_unique<RosterData>();
    auto stats = std::make_unique<statblock>();
    for (int slot = 0; slot < kSampleClubs && ok; ++slot) {
        make_roster(d, kClubs[slot].abbrev, 35, true, year, *roster, *stats);
        ok = put(RosterDirectory, roster_file(kSampleLeague, slot), roster_bytes(*roster)) &&
             put(StatsDirectory, stats_file(kSampleLeague, slot), stats_bytes(*stats));
    }
    // Free agents.
    std::vector<newplayer> free;
    for (int i = 0; i < 6; ++i) free.push_back(make_batter(d, 24 + i, 221 + i, year, "FA"));
    for (int i = 0; i < 4; ++i) free.push_back(make_pitcher(d, 11 + i, 231 + i, year, "FA"));
    ok = ok && put(RosterDirectory, freeagent_file(kSampleLeague), freeagent_bytes(free));
    // Highlight files: day 0's games, one over, one in the sixth inning.
    std::vector<std::vector<scorebd>> highlights(kSampleClubs);
    const SCH& first = days[0];
    for (int g = 0; g < first.games() && ok; ++g) {
        std::string account;
        add_highlights(highlights, d, first.home(g), first.visitors(g), g + 1, g == 0 ? 9 : 6, account);
        ok = put_text(CurrentPrintDirectory, playaccount_file(g + 1).c_str(), account.c_str());
    }
    for (int slot = 0; slot < kSampleClubs && ok; ++slot) {
        Bytes b;
        for (auto& s : highlights[slot]) b.insert(b.end(), s.b, s.b + s.kSize);
        ok = put(StatsDirectory, highlight_file(kSampleLeague, slot), b);
    }
    // Ballparks.
    std::vector<bpark> parks;
    for (const ParkStyle& style : kParks) {
        bpark p;
        p.clear();
        std::string name = style.name;
        for (size_t i = 1; i < name.size(); ++i)
            if (name[i - 1] != ' ') name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
        le::puttext(p.b, bpark::at::name, 21, name.c_str());
        p.b[bpark::at::weatherApplies] = style.number % 2;
        for (int k = 0; k < 4; ++k) p.b[bpark::at::leftSingles + k] = static_cast<uint8_t>(d.in(0, 8));
        le::put16(p.b, bpark::at::number, static_cast<unsigned>(style.number));
        p.b[bpark::at::anthem] = 1;
        // Doubles and triples factors in their range of 40 to 160 (100 is
        // an average park).
        p.b[bpark::at::doubles] = static_cast<uint8_t>(80 + 5 * d.in(2, 9));
        p.b[bpark::at::triples] = static_cast<uint8_t>(80 + 10 * d.in(0, 4));
        // Each weather column (average, bad, good) totals 20.
        for (int c = 0; c < park::kWeatherColumns; ++c) {
            const int bad = 3 + (style.number + c) % 4, good = 4 + (style.number * 3 + c) % 5;
            p.b[bpark::at::weatherTable + 3 * c] = static_cast<uint8_t>(park::kWeatherTotal - bad - good);
            p.b[bpark::at::weatherTable + 3 * c + 1] = static_cast<uint8_t>(bad);
            p.b[bpark::at::weatherTable + 3 * c + 2] = static_cast<uint8_t>(good);
        }
        for (int k = 0; k < 6; ++k) {
            p.b[bpark::at::conditionSingles + k] = p.b[bpark::at::leftSingles + k % 2];
            p.b[bpark::at::conditionHomeRuns + k] = p.b[bpark::at::leftHomeRuns + k % 2];
        }
        le::put32(p.b, bpark::at::fieldWidth, 640);
        parks.push_back(p);
    }
    ok = ok && put(DataDirectory, kParksFile, parks_bytes(parks));
    // Each club's own ballpark and information, as a league has them after
    // its first season: the park is the one its games were played in. Their
    // dice are their own so the files above stay as they were.
    Dice clubDice(0x5eed2026u ^ 0xc1abu);
    ok = ok && write_club_files(kSampleLeague, kClubs, kSampleClubs, year, clubDice);
    // Options of the installation.
    std::memcpy(leagueinfo.b, info->b, info->kSize);
    option.clear();
    CopyOptionsFromLeague(0);
    option.b[opt::at::colorHeadings] = 1;
    option.b[opt::at::boldHeadings] = 1;
    le::put16(option.b, opt::at::ballparkEffects, 1);
    le::put16(option.b, opt::at::clutch, 1);
    le::put16(option.b, opt::at::specialCells, 1);
    option.b[opt::at::cardsInNotebook] = 1;
    option.b[opt::at::cardsDuringGame] = 1;
    le::put32(option.b, opt::at::pbpColor, 0x07000000u);
    // The play-by-play box is drawn in these two: black on white.
    le::put32(option.b, opt::at::pbpBackColor, 0x0BFFFFFFu);
    // The League Leaders report's fields: the ones a newspaper prints.
    for (int field : kDefaultLeaderFields) option.b[kLeaderOptionFirst + field] = 1;
    ok = ok && put(GameDirectory, kOptionsFile, options_bytes(option));
    return ok;
}

bool make_sample_art() {
    bool ok = true;
    char name[32];
    for (const ParkStyle& style : kParks) {
        vgapark loc = park_location(style);
        Bytes locBytes(loc.b, loc.b + loc.kSize);
        Raster day = park_picture(style, false), night = park_picture(style, true);
        std::snprintf(name, sizeof name, "bp%03d", style.number);
        std::string base = name;
        ok = ok && put(DataDirectory, base + ".loc", locBytes) && put(DataDirectory, base + "d.loc", locBytes) &&
             put(DataDirectory, base + "n.loc", locBytes) && put_picture(DataDirectory, base + ".bmp", day) &&
             put_picture(DataDirectory, base + "d.bmp", day) && put_picture(DataDirectory, base + "n.bmp", night);
    }
    s_dir online;
    set_text(online.path, sizeof online.path, (std::string(host_data_root()) + "/online").c_str());
    make_folder(online.path);
    ok = ok && put_picture(online, "buttons.bmp", toolbar_buttons());
    static const char* const kManagerButtons[] = {"filenew.bmp", "fileschd.bmp", "open.bmp",   "undo.bmp", "cut.bmp",
                                                  "copy.bmp",    "paste.bmp",    "delete.bmp", "help.bmp"};
    for (int b = 0; b < 9 && ok; ++b) ok = put_picture(DataDirectory, kManagerButtons[b], manager_button(b));
    ok = ok && put_picture(DataDirectory, "WHTDIE.bmp", die_strip(false)) &&
         put_picture(DataDirectory, "REDDIE.bmp", die_strip(true));
    // The ballpark page's picture for a park without one of its own.
    ok = ok && put_picture(DataDirectory, "field.bmp",
                           park_picture(ParkStyle{0, "", 300, {150, 150, 150}, {30, 100, 50}}, false));
    ok = ok && put_picture(DataDirectory, "notebook.bmp", notebook_picture(true)) &&
         put_picture(DataDirectory, "notebook2.bmp", notebook_picture(false)) &&
         put_picture(DataDirectory, "tableft.bmp", tab_picture(0)) &&
         put_picture(DataDirectory, "tabright.bmp", tab_picture(1)) &&
         put_picture(DataDirectory, "tablact.bmp", tab_picture(2));
    for (int p = 1; p <= 4 && ok; ++p) {
        std::snprintf(name, sizeof name, "pitcher%d.bmp", p);
        ok = put_picture(DataDirectory, name, pitcher_strip(p));
    }
    ok = ok && put_picture(DataDirectory, "battera1.bmp", batter_strip(1)) &&
         put_picture(DataDirectory, "battera4.bmp", batter_strip(4)) &&
         put_picture(DataDirectory, "baserunr.bmp", base_runner());
    for (const std::string& stem : sample_sound_names()) ok = ok && put(DataDirectory, stem + ".wav", sample_sound(stem));
    ok = ok && put_text(DataDirectory, "htmlpre.txt",
                        "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Report</title>\n"
                        "<style>body { background: #ffffff; color: #000000; } pre { font-family: monospace; }</style>\n"
                        "</head>\n<body>\n<pre>\n") &&
         put_text(DataDirectory, "htmlpost.txt", "</pre>\n</body>\n</html>\n");
    return ok;
}

}  // namespace host

namespace fs = std::filesystem;

// Where the build played the season league: the folder "sample_season"
// beside this library (or the program it is linked into), found from where
// the library was loaded, so that a copy moved or installed elsewhere
// takes the season that came with it and never a build folder's.
static std::string season_root() {
    Dl_info info{};
    if (!dladdr(reinterpret_cast<void*>(&host_make_sample), &info) || !info.dli_fname) return {};
    std::error_code ec;
    fs::path self = fs::canonical(info.dli_fname, ec);
    if (ec) return {};
    return (self.parent_path() / "sample_season").string();
}

extern "C" DOVO_API int host_make_sample(void) {
    InitializeDirectories();
    const std::string seasonRoot = season_root();
    std::error_code ec;
    if (seasonRoot.empty() || !fs::exists(fs::path(seasonRoot) / host::kSeasonStamp, ec)) {
        host::fail("The sample's played season is missing: it belongs in %.300s, beside the host library",
                   seasonRoot.empty() ? "sample_season" : seasonRoot.c_str());
        return 0;
    }
    // The current league stays what it was; the options become the sample's.
    char keep[kLeagueNameSize];
    std::memcpy(keep, currentleague, sizeof keep);
    auto keepLeague = std::make_unique<leaguei>(leagueinfo);
    bool ok = host::make_sample_data() && host::make_sample_art() && host::copy_season_league(seasonRoot.c_str());
    std::memcpy(currentleague, keep, sizeof keep);
    leagueinfo = *keepLeague;
    if (!ok) host::fail("Unable to write the sample league into %.200s", host_data_root());
    return ok ? 1 : 0;
}
