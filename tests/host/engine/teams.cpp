/*
 * Fills the global game arrays with invented clubs and collects what the engine says about the
 * games played with them. maketwoclubs hooks up the output, clears the game globals, builds both
 * sides and then seeds the game's own random stream; setupgame can follow it. Card numbers come
 * from a separate Lcg per club, so the game's seed does not alter the cards. The callbacks all
 * write to one shared transcript, which keeps growing until a test clears it.
 */
#include "tests/host/engine/teams.h"

#include <cstring>

namespace enginetest {
namespace {

// Result types by share of a batter's and a pitcher's columns.
struct Share {
    int type, weight;
};
// Weights are relative and need not reach 100: these add up to 101, so type 15 comes up 8 times in
// 101.
const Share kBatterShares[] = {{14, 6}, {15, 8}, {16, 4}, {17, 5}, {18, 1}, {19, 1}, {20, 3}, {21, 9}, {22, 1},
                               {23, 15}, {4, 6}, {5, 6}, {6, 5}, {24, 2}, {25, 2}, {0, 3}, {1, 1}, {2, 2},
                               {3, 3}, {9, 3}, {10, 3}, {11, 3}, {12, 2}, {13, 4}, {7, 3}};
const Share kPitcherShares[] = {{14, 5}, {15, 6}, {16, 2}, {17, 3}, {20, 1}, {21, 8}, {23, 20}, {4, 9},
                                {5, 8}, {6, 7}, {24, 3}, {25, 3}, {0, 3}, {1, 1}, {2, 3}, {3, 4}, {9, 3},
                                {10, 3}, {11, 3}, {12, 2}, {13, 5}, {7, 3}};

// Draws a number below the sum of the weights and walks down the table, subtracting as it goes.
// With the batter table a draw of 10 passes type 14 (10 - 6 = 4) and stops at type 15, since 4 is
// less than 8.
template <size_t N>
int pick(Lcg& r, const Share (&shares)[N]) {
    int total = 0;
    for (const Share& s : shares) total += s.weight;
    int x = r.next(total);
    for (const Share& s : shares) {
        if (x < s.weight) return s.type;
        x -= s.weight;
    }
    // Not reached, since x starts below the total; it gives the function a value on every path.
    return 23;
}

// The result is 1 to 6, so it fits in the three low bits beneath a result type. Either branch
// takes exactly one number from the stream.
int fielderfor(Lcg& r, int type) {
    if (type >= 9 && type <= 21) return 1 + r.next(3);
    return 1 + r.next(6);
}

template <size_t N>
void fillarea(newplayer& p, Lcg& r, const Share (&shares)[N]) {
    for (int side = 0; side < 2; ++side) {
        int splits = 0;
        for (int c = 0; c < card::kCells; ++c) {
            int type = pick(r, shares);
            p.setResult(side, c, type, fielderfor(r, type));
            unsigned flags = 0;
            // At most 11 cells a side get a second result. Their flags run from 1 to 19, which
            // leaves the 0x80 bit free for the separate one-in-40 draw below.
            if (splits < 11 && r.next(10) == 0) {
                flags = 1 + r.next(19);
                int second = pick(r, shares);
                // Second results of the two sides alternate in one area, in the order of their
                // cells: the third split of side 1 goes to offset 2 * 2 + 1 = 5. Type 25 with
                // fielder 6 packs to 206, still within a byte.
                p.b[card::kSplitSeconds + 2 * splits + side] = static_cast<uint8_t>((second << 3) | fielderfor(r, second));
                ++splits;
            }
            if (r.next(40) == 0) flags |= 0x80;
            p.setFlags(side, c, flags);
        }
        p.b[card::kInjury + side] = card::kNone;
        p.b[card::kTriangle + side] = card::kNone;
    }
}

void name(newplayer& p, const char* first, const char* last) {
    le::puttext(p.b, card::kFirstName, card::kNameSize, first);
    le::puttext(p.b, card::kLastName, card::kNameSize, last);
}

Transcript g_transcript;

void onerror(void*, const char* text) { g_transcript.errors.emplace_back(text); }
int onprint(void*, int code, int count, const char* text, int, int) {
    // A code 2 call without text is dropped, and so is every code 3 call; the remaining codes go
    // to framing, with a null text written as empty.
    if (code == 2 && text) g_transcript.printed.emplace_back(text);
    else if (code != 2 && code != 3) g_transcript.framing.push_back(std::to_string(code) + " " + std::to_string(count) + " " + (text ? text : ""));
    return 0;
}
// Answers -1 at once, so a question from the engine does not hold up a test.
int onask(void*, const char*, const char*, const char*, const char* const*, int, int, int) { return -1; }
void online(char* line, int) { g_transcript.pbp.emplace_back(line); }

}  // namespace

Transcript& transcript() { return g_transcript; }

void capture() {
    // Static, so that the address handed to the host stays valid after this function returns.
    static const HostMessageHooks hooks{nullptr, onerror, onask, onprint, nullptr, nullptr, nullptr, nullptr, nullptr};
    host_set_message_hooks(0, &hooks);
    EngineScreens screens{};
    screens.putline = online;
    setenginescreens(&screens);
}

// Detaches the callbacks but leaves the collected transcript readable.
void release() {
    host_set_message_hooks(0, nullptr);
    setenginescreens(nullptr);
}

// Flags are zeroed too, so no cell keeps a split or the 0x80 bit that fillarea may have given it.
void fillcard(newplayer& p, int type, int fielder) {
    for (int side = 0; side < 2; ++side)
        for (int c = 0; c < card::kCells; ++c) {
            p.setResult(side, c, type, fielder);
            p.setFlags(side, c, 0);
        }
}

void makeclub(int t, uint64_t seed, const char* clubname, const char* abbrev) {
    Lcg r(seed);
    static const int kPositions[] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 8};
    // Every slot is cleared, not just those filled below, so no card of an earlier club remains.
    for (int i = 0; i < kBatters; ++i) newbatter[t][i].clear();
    for (int i = 0; i < kPitchers; ++i) newpitcher[t][i].clear();
    for (int i = 0; i < 14; ++i) {
        newplayer& p = newbatter[t][i];
        p.b[card::kKind] = 'B';
        // Batters get 10, 13, 16 and so on, pitchers 11, 14, 17, so no code is shared between the
        // two lists.
        p.setCode(10 + 3 * i);
        char last[16];
        snprintf(last, sizeof last, "%sBat%d", abbrev, i);
        name(p, "Al", last);
        p.b[card::kRun1] = static_cast<uint8_t>(((1 + r.next(3)) << 6) | (r.next(7) << 3) | (r.next(4) << 1));
        p.b[card::kRun2] = static_cast<uint8_t>((r.next(3) << 6) | (r.next(8) == 0 ? 0x20 : 0) | (5 + r.next(20)));
        // Two signed values from -3 to 3, each kept in four bits: -3 becomes 13, so -3 and 2 make
        // 0xD2.
        p.b[card::kArms] = static_cast<uint8_t>(((r.next(7) - 3) & 15) << 4 | ((r.next(7) - 3) & 15));
        // Resets all eight slots before the next lines fill the first two; the position is the
        // high four bits, the rating the low four.
        for (int k = 0; k < 8; ++k) p.b[card::kFieldSlots + k] = 0xf0;
        p.b[card::kFieldSlots] = static_cast<uint8_t>(kPositions[i] << 4 | (2 + r.next(5)));
        p.b[card::kFieldErrors] = static_cast<uint8_t>(4 + r.next(16));
        p.b[card::kFieldSlots + 1] = static_cast<uint8_t>((3 + r.next(7)) << 4 | (1 + r.next(4)));
        p.b[card::kFieldErrors + 1] = static_cast<uint8_t>(8 + r.next(20));
        le::put16(p.b, card::kAtBats, 300 + r.next(300));
        le::put16(p.b, card::kAverage, 230 + r.next(90));
        le::put16(p.b, card::kOnBase, 290 + r.next(100));
        le::put16(p.b, card::kSlugging, 350 + r.next(200));
        fillarea(p, r, kBatterShares);
    }
    for (int i = 0; i < 11; ++i) {
        newplayer& p = newpitcher[t][i];
        p.b[card::kKind] = 'P';
        p.setCode(11 + 3 * i);
        char last[16];
        snprintf(last, sizeof last, "%sArm%d", abbrev, i);
        name(p, "Bo", last);
        p.b[card::kRun1] = static_cast<uint8_t>((1 + r.next(2)) << 6);
        p.b[card::kThrowsHold] = static_cast<uint8_t>((r.next(3) == 0 ? 0x80 : 0) | 0x40 | (r.next(9) & 0x1f));
        // Only the last pitcher, i == 10, gets a value in the top three bits; 5 << 5 is 160, and
        // the low bits hold 0 to 9.
        p.b[card::kCloserWild] = static_cast<uint8_t>((i == 10 ? 5 : 0) << 5 | r.next(10));
        p.b[card::kPitcherError] = static_cast<uint8_t>(3 + r.next(10));
        // The first five are starters, 8 to 13 for starting and 1 or 2 for relief; the other six
        // get 0 to 2 and 3 to 7. Packed below, 13 and 2 give 0xD2.
        int starter = i < 5 ? 8 + r.next(6) : r.next(3);
        int relief = i < 5 ? 1 + r.next(2) : 3 + r.next(5);
        p.b[card::kEndurance] = static_cast<uint8_t>(starter << 4 | relief);
        le::put16(p.b, card::kEra, 280 + r.next(250));
        le::put16(p.b, card::kInnings, i < 5 ? 150 + r.next(60) : 40 + r.next(40));
        p.b[card::kPitcherField] = static_cast<uint8_t>(100 + r.next(150));
        for (int k = 0; k < 16; ++k) p.b[card::kBulletsLeft + k] = card::kNone;
        fillarea(p, r, kPitcherShares);
    }
    totbat[t] = 14;
    totpitch[t] = 11;
    // Filled slots are marked 'E' and empty ones 'I', matching the totals just set.
    for (int i = 0; i < kBatters; ++i) batstatus[t][i] = i < 14 ? 'E' : 'I';
    for (int i = 0; i < kPitchers; ++i) pitchstatus[t][i] = i < 11 ? 'E' : 'I';
    battlers[t].clear();
    le::puttext(battlers[t].b, team_entry::kName, 16, clubname);
    le::puttext(battlers[t].b, team_entry::kAbbrev, 4, abbrev);
    teamctrl[t].clear();
    teamstats[t].clear();
    playerstats[t].clear();
    currentteam[t] = static_cast<uint8_t>(t);
}

void cleargame() {
    // Must come before the play-by-play level is set, or it would wipe that out.
    option.clear();
    // The play-by-play a league's preferences give by default: every play.
    option.b[opts::kPbpLevel] = 2;
    msg[0] = tempmsg[0] = 0;
    endofgame = 0;
    stopinning = 0;
    displayon = 0;
    autogame = 1;
    PitchAroundBatter = 0;
    rollTillMouseUp = 0;
    leaguestats.clear();
}

void setupgame(bool dh) { setupcomputergame(dh ? 1 : 0); }

bool setupschedulegame(const char* leagueKey, int day, int g, bool league) {
    cleargame();
    // The leading :: reaches the engine's function; without it this one would call itself without
    // end.
    return ::setupschedulegame(leagueKey, day, g, league ? 1 : 0) == 1;
}

void maketwoclubs(uint64_t seed) {
    capture();
    cleargame();
    // The card seeds are fixed at 5 and 6, so every caller gets the same two clubs whatever seed
    // it passes.
    makeclub(0, 5, "Harbor City", "HAR");
    makeclub(1, 6, "Mill Town", "MIL");
    host_fix_random_seeds(seed, 99);
    seedrandnum();
}

}  // namespace enginetest
