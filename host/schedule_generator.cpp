/*
 * Builds a season's schedule in steps that hand data on. scheduleteams lists the clubs that have a
 * division, schedulematchups turns the list into a grid of games (row visits column), and
 * scheduleplace cuts the grid into series, packs them into blocks and writes these out as days
 * with day or night flags. Clubs are positions in the team list until the days are written, where
 * league slots replace them. All random draws share one generator state, so a schedule repeats
 * only if schedulereset and then the same calls with the same input come first.
 */
#include "host/schedule_generator.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

using schedgen::kBlockSize;
using schedgen::kPositions;

namespace {

uint16_t g_state = 1;

using Grid = uint8_t[kPositions][kPositions];

// The table starts at division 1, hence the minus one. Numbers outside 1 to 10 give -1, so two
// such divisions compare as sharing a sub-league.
int subleague(const leaguei& l, int division) {
    return division >= 1 && division <= 10 ? l.b[league::kDivisionSubleague + division - 1] : -1;
}

// Place of division d within its sub-league: how many of divisions 1..d
// share d's sub-league.
int divisionplace(const leaguei& l, int d) {
    // With divisions 1 and 2 in one sub-league and 3 and 4 in another, division 3 gets place 1 and
    // division 4 place 2.
    int s = subleague(l, d), place = 0;
    for (int i = 1; i <= d; ++i) place += subleague(l, i) == s;
    return place;
}

// games must be even because each club plays half of them at home. division and night are
// percentages; speed scales the number of attempts in the searches.
bool params_ok(const schedparams& p) {
    return p.games >= 2 && p.games <= schedgen::kMaxGames && p.games % 2 == 0 && p.division >= 0 &&
           p.division <= 100 && p.night >= 0 && p.night <= 100 && p.speed >= 1 && p.speed <= 100;
}

void swap8(uint8_t* a, int i, int j) { std::swap(a[i], a[j]); }

// ---- block records
uint8_t* block(uint8_t* blocks, int k) { return blocks + kBlockSize * k; }
const uint8_t* block(const uint8_t* blocks, int k) { return blocks + kBlockSize * k; }

// The series index (0-based) in which position t plays in block b, -1 none.
int seriesof(const uint8_t* b, int t) { return b[schedgen::kBlockTeams + t] - 1; }

// Relies on the block's team table holding the series number plus one, 0 for idle. While
// scheduleplace is packing, the table holds a plain busy mark instead, so these lookups are valid
// only once it has been rebuilt.
bool playshome(const uint8_t* b, int t) {
    int s = seriesof(b, t);
    return s >= 0 && b[schedgen::kBlockHome + s] == t;
}
bool playsaway(const uint8_t* b, int t) {
    int s = seriesof(b, t);
    return s >= 0 && b[schedgen::kBlockVisitors + s] == t;
}

// One series of one to four games. The clubs are positions in schedteams, not league slots.
struct Chair {
    uint8_t visitors, home, length;
};

}  // namespace

extern "C" {

const int dayspermonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

int leapyear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0; }

void schedulereset(void) { g_state = 1; }

// Gives 1 to n, so callers subtract 1 for an index. From state 1 the next state is 839 + 69 = 908,
// and n = 6 yields 908 % 6 + 1 = 3. A call with n below 1 still advances the state.
int schedulerandom(int n) {
    g_state = static_cast<uint16_t>(g_state * 839u + 69u);
    if (n < 1) return 1;
    return (g_state & 32767) % n + 1;
}

// Clubs with division 0 are left out and the rest keep their slot order. The list is filled before
// the divisions are judged, so it is there even when SCHED_DIVISIONS comes back.
int scheduleteams(const leaguei* l, schedteams* out) {
    if (!l || !out) return SCHED_REFUSED;
    std::memset(out, 0, sizeof *out);
    int divisions = std::min<int>(l->b[league::kDivisions], 10);
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        uint8_t d = l->team(slot)->division();
        if (d == 0) continue;
        out->team[out->n] = uint8_t(slot);
        out->division[out->n] = d;
        ++out->n;
    }
    if (divisions < 1) return SCHED_DIVISIONS;
    int smallest = 1, fewest = 1 << 30;
    for (int d = 1; d <= divisions; ++d) {
        int c = 0;
        for (int i = 0; i < out->n; ++i) c += out->division[i] == d;
        if (c < fewest) fewest = c, smallest = d;
    }
    // A division with fewer than two clubs has no pairing of its own, so it stops the schedule
    // here.
    if (fewest < 2) return SCHED_DIVISIONS;
    // Stays 0 only when all clubs sit in one division; schedulematchups then skips the share
    // against other divisions.
    for (int i = 0; i < out->n; ++i) out->outside |= out->division[i] != smallest;
    return SCHED_OK;
}

// With divisions 1 and 2 in one sub-league and 3 and 4 in the other, 1 is related to 2 (same
// sub-league) and 3 (same place) but not to 4. a and b are list positions; one out of range counts
// as unrelated.
int relateddivisions(const leaguei* l, const schedteams* t, int a, int b) {
    if (!l || !t || a < 0 || b < 0 || a >= t->n || b >= t->n) return 0;
    int da = t->division[a], db = t->division[b];
    if (subleague(*l, da) == subleague(*l, db)) return 1;
    return divisionplace(*l, da) == divisionplace(*l, db) ? 1 : 0;
}

// Every row and column among the first n must match the sum of column 0. The total itself is not
// judged, so an all-zero grid passes.
int schedulegridbalanced(const uint8_t grid[kPositions][kPositions], int n) {
    if (!grid || n < 1 || n > kPositions) return 0;
    auto column = [&](int c) {
        int s = 0;
        for (int r = 0; r < n; ++r) s += grid[r][c];
        return s;
    };
    const int total = column(0);
    for (int i = 0; i < n; ++i) {
        int row = 0;
        for (int c = 0; c < n; ++c) row += grid[i][c];
        if (row != total || column(i) != total) return 0;
    }
    return 1;
}

// Fills grid[i][j] with the games club i plays at club j's park: first even shares rounded down,
// then single extra games, then free pairing of whatever is left. Success means that each club's
// row and column both sum to games / 2.
int schedulematchups(const leaguei* l, const schedteams* teams, const schedparams* params, Grid grid) {
    if (!l || !teams || !params || !grid || !params_ok(*params) || teams->n < 2 || teams->n > kPositions)
        return SCHED_REFUSED;
    const schedparams& p = *params;
    const int n = teams->n;
    const int limit = 200 * p.speed;
    const uint8_t* div = teams->division;
    std::memset(grid, 0, sizeof(Grid));
    uint8_t remaining[kPositions];
    std::fill(remaining, remaining + kPositions, uint8_t(p.games));

    // In the division: each pair meets q times at each park.
    const int divisions = std::min<int>(l->b[league::kDivisions], 10);
    for (int d = 1; d <= divisions; ++d) {
        int c = 0;
        for (int i = 0; i < n; ++i) c += div[i] == d;
        if (c < 2) continue;
        // The 200 is 100 percent times two parks. With 162 games, 50 percent and 5 clubs, q = 8100
        // / 800 = 10, so a club plays 4 * 10 road and 4 * 10 home games, 80 in all.
        int q = (p.division * p.games) / (200 * (c - 1));
        for (int i = 0; i < n; ++i) {
            if (div[i] != d) continue;
            for (int j = 0; j < n; ++j) {
                if (j == i || div[j] != d) continue;
                grid[i][j] = uint8_t(grid[i][j] + q);
                remaining[i] = uint8_t(remaining[i] - q);
                remaining[j] = uint8_t(remaining[j] - q);
            }
        }
    }
    // Against the related clubs of the other divisions.
    if (teams->outside) {
        for (int i = 0; i < n; ++i) {
            int t = 0;
            for (int j = 0; j < n; ++j) t += div[j] != div[i] && relateddivisions(l, teams, i, j);
            if (t == 0) continue;
            // Same rounding down over the t related clubs: 162 games, 50 percent and 5 such clubs
            // give 8100 / 1000 = 8 visits to each.
            int q = ((100 - p.division) * p.games) / (200 * t);
            for (int j = 0; j < n; ++j) {
                if (div[j] == div[i] || !relateddivisions(l, teams, i, j)) continue;
                remaining[i] = uint8_t(remaining[i] - q);
                grid[i][j] = uint8_t(grid[i][j] + q);
                remaining[j] = uint8_t(remaining[j] - q);
            }
        }
    }
    int road[kPositions], home[kPositions];
    // Games the rounding left over, split between road and home. In the example 162 - 80 - 80 = 2
    // remain, one of each.
    for (int i = 0; i < kPositions; ++i) road[i] = home[i] = remaining[i] / 2;

    // Extra games on pairings that already meet, in orders shuffled until
    // every club's road games find a home (or the attempts run out).
    uint8_t vo[kPositions], ho[kPositions], bestVo[kPositions], bestHo[kPositions];
    // Orders in which visitors and parks are tried. The shuffles touch only the first n entries,
    // so these remain a permutation of the clubs.
    for (int i = 0; i < kPositions; ++i) vo[i] = ho[i] = uint8_t(i);
    Grid extra{};
    int attempts = 0, bestK = -1;
    for (bool again = true; again;) {
        again = false;
        // Once the attempts are used up, the orders that got furthest are replayed, and this pass
        // keeps what it adds even if some clubs fall short.
        if (attempts > limit && bestK >= 0) {
            std::memcpy(vo, bestVo, sizeof vo);
            std::memcpy(ho, bestHo, sizeof ho);
        }
        for (int k = 0; k < n && !again; ++k) {
            const int r = vo[k];
            bool added = true;
            while (road[r] > 0 && added) {
                added = false;
                for (int m = 0; m < n && road[r] > 0; ++m) {
                    const int c = ho[m];
                    // extra caps each pairing at one added game per attempt, which spreads the
                    // leftovers instead of piling them on the first open park.
                    if (c == r || grid[r][c] == 0 || home[c] <= 0 || div[r] == div[c] || extra[r][c]) continue;
                    ++grid[r][c];
                    ++extra[r][c];
                    --road[r];
                    --home[c];
                    added = true;
                }
            }
            if (road[r] == 0 || attempts > limit) continue;
            // k is how many visitors were fully served before the failure, so a larger k marks a
            // better pair of orders.
            if (bestK < 0 || k > bestK) {
                std::memcpy(bestVo, vo, sizeof vo);
                std::memcpy(bestHo, ho, sizeof ho);
                bestK = k;
            }
            for (int a = 0; a < kPositions; ++a)
                for (int b = 0; b < kPositions; ++b) {
                    // Undoes this attempt exactly through extra, so the next one starts from the
                    // same grid and the same open games.
                    grid[a][b] = uint8_t(grid[a][b] - extra[a][b]);
                    road[a] += extra[a][b];
                    home[b] += extra[a][b];
                    extra[a][b] = 0;
                }
            for (int x = 0; x < 100; ++x) {
                int i = schedulerandom(n) - 1;
                swap8(ho, i, schedulerandom(n) - 1);
            }
            for (int x = 0; x < 100; ++x) {
                int i = schedulerandom(n) - 1;
                swap8(vo, i, schedulerandom(n) - 1);
            }
            ++attempts;
            again = true;
        }
    }

    // The rest paired off between two lists, the home list shuffled until
    // no club meets itself; a pairing that will not come apart gives one
    // game back to the lists.
    for (int round = 0;; ++round) {
        int S = 0, H = 0;
        for (int i = 0; i < n; ++i) S += road[i], H += home[i];
        // Each step takes one road and one home game together, which is what keeps the two sums
        // equal.
        if (S == 0) break;
        // The two sums always agree; a run that cannot end is refused.
        if (S != H || S < 0 || round > 100000) return SCHED_UNEVEN_GRID;
        int vis[kPositions * 256], hom[kPositions * 256];
        if (S > int(std::size(vis))) return SCHED_UNEVEN_GRID;
        int a = 0, b = 0;
        for (int i = 0; i < n; ++i) {
            for (int x = 0; x < road[i]; ++x) vis[a++] = i;
            for (int x = 0; x < home[i]; ++x) hom[b++] = i;
            // The open games now live in the two lists. If pairing fails they must be added back,
            // or they would be lost.
            road[i] = home[i] = 0;
        }
        int tries = 0;
        bool paired = false;
        for (;;) {
            int p = 0;
            while (p < S && vis[p] != hom[p]) ++p;
            if (p == S) {
                // The grid changes only when no position pairs a club with itself. This stage
                // ignores divisions, so unrelated clubs can meet here.
                for (int i = 0; i < S; ++i) ++grid[vis[i]][hom[i]];
                paired = true;
                break;
            }
            if (++tries > limit) break;
            // Swapping within the home list keeps each club's number of home games; only the
            // opponents change.
            std::swap(hom[p], hom[schedulerandom(S) - 1]);
        }
        if (paired) break;
        bool any = false;
        for (int r = 0; r < n && !any; ++r)
            for (int c = 0; c < n && !any; ++c) any = grid[r][c] > 0;
        // The random pick below would never end on an empty grid.
        if (!any) return SCHED_UNEVEN_GRID;
        int r = 0, c = 0;
        do {
            r = schedulerandom(n) - 1;
            c = schedulerandom(n) - 1;
        } while (grid[r][c] == 0);
        // The removed game joins the lists as one more road and home entry, so the next round has
        // S + 1 pairs and a different mix to work with.
        --grid[r][c];
        ++road[r];
        ++home[c];
        for (int i = 0; i < S; ++i) ++road[vis[i]], ++home[hom[i]];
    }

    // The shares can come out unequal when clubs have different numbers of related opponents, so
    // the totals are counted afresh.
    for (int i = 0; i < n; ++i) {
        int row = 0, column = 0;
        for (int j = 0; j < n; ++j) row += grid[i][j], column += grid[j][i];
        if (row != p.games / 2 || column != p.games / 2) return SCHED_UNEVEN_GRID;
    }
    return SCHED_OK;
}

// Lower is better. Only block k is rated, though its neighbours are read; the team tables must
// already hold series numbers.
int scheduleblockscore(const uint8_t* blocks, int count, int k, int n) {
    using namespace schedgen;
    if (!blocks || k < 0 || k >= count || count > kMaxBlocks) return 0;
    const uint8_t* b = block(blocks, k);
    const int series = b[kBlockCount];
    int score = 0;
    // Wants full slates in the first and last three blocks: with 10 clubs, a block of 4 series
    // costs 1000 * (5 - 4).
    if (k < 3 || k >= count - 3) score += 1000 * (n / 2 - series);
    int same = 0, swapped = 0;
    for (int s = 0; s < series; ++s) {
        const int v = b[kBlockVisitors + s], h = b[kBlockHome + s];
        for (int nb : {k - 1, k + 1}) {
            if (nb < 0 || nb >= count) continue;
            const uint8_t* o = block(blocks, nb);
            int os = seriesof(o, h);
            if (os < 0) continue;
            // The same visitor at the same park in adjacent blocks is nearly ruled out, while an
            // immediate return series at the other park costs only 100.
            same += o[kBlockVisitors + os] == v;
            swapped += o[kBlockHome + os] == v;
        }
    }
    score += 100000 * same + 100 * swapped;
    for (int s = 0; s < series; ++s) {
        const int v = b[kBlockVisitors + s], h = b[kBlockHome + s];
        // Runs are counted in blocks, and three in a row is the ideal. A run of five costs 2 in
        // each of its blocks.
        int homeRun = 1, roadRun = 1;
        for (int j = k - 1; j >= 0 && playshome(block(blocks, j), h); --j) ++homeRun;
        for (int j = k + 1; j < count && playshome(block(blocks, j), h); ++j) ++homeRun;
        for (int j = k - 1; j >= 0 && playsaway(block(blocks, j), v); --j) ++roadRun;
        for (int j = k + 1; j < count && playsaway(block(blocks, j), v); ++j) ++roadRun;
        score += std::abs(homeRun - 3) + std::abs(roadRun - 3);
    }
    for (int t = 0; t < n && t < kPositions; ++t) {
        if (seriesof(b, t) >= 0) continue;
        // A single idle block is free. In a run of three, each block sees two others and costs
        // 20000.
        int idle = 0;
        for (int j = k - 1; j >= 0 && seriesof(block(blocks, j), t) < 0; --j) ++idle;
        for (int j = k + 1; j < count && seriesof(block(blocks, j), t) < 0; ++j) ++idle;
        score += 10000 * idle;
    }
    return score;
}

// Moves the whole record, team table included, so the lookups stay right after a swap.
void swapscheduleblocks(uint8_t* blocks, int i, int j) {
    if (!blocks || i == j || i < 0 || j < 0 || i >= schedgen::kMaxBlocks || j >= schedgen::kMaxBlocks) return;
    uint8_t tmp[kBlockSize];
    std::memcpy(tmp, block(blocks, i), kBlockSize);
    std::memcpy(block(blocks, i), block(blocks, j), kBlockSize);
    std::memcpy(block(blocks, j), tmp, kBlockSize);
}

// Works on a copy of the grid and returns the number of games placed, or a SCHED_ code. The
// working tables are static, so calls must not overlap.
int scheduleplace(const schedteams* teams, const Grid source, const schedparams* params, int startWeekday,
                  SCH* days) {
    using namespace schedgen;
    if (!teams || !source || !params || !days || !params_ok(*params) || teams->n < 2 || teams->n > kPositions)
        return SCHED_REFUSED;
    const int n = teams->n;
    Grid grid;
    std::memcpy(grid, source, sizeof grid);

    // Series of up to four games.
    static Chair chairs[kMaxChairs], best[kMaxChairs];
    int N = 0;
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            while (grid[b][a] > 0) {
                int v = grid[b][a];
                // Avoids leaving one or two games where it can: 10 becomes 4 + 3 + 3, 7 becomes 4
                // + 3, and 5 becomes 3 + 2 rather than 4 + 1.
                int len = v == 5 || v % 3 == 0 ? 3 : v >= 4 ? 4 : v;
                if (N == kMaxChairs) return SCHED_CHAIRS;
                chairs[N++] = Chair{uint8_t(b), uint8_t(a), uint8_t(len)};
                grid[b][a] = uint8_t(v - len);
            }
        }
    if (N == 0) return SCHED_EMPTY_GRID;

    // Packing: each pass sorts the chairs longest first and puts each into
    // the first block where neither club plays yet; the order is shuffled
    // between passes and the best one is packed once more at the end.
    static uint8_t blocks[kMaxBlocks * kBlockSize];
    int t = 0, bestUsed = kMaxBlocks + 1, used = 0;
    const int L = 20 * params->speed;
    for (;;) {
        std::memset(blocks, 0, sizeof blocks);
        used = 0;
        // Longest first puts series of similar length together, so fewer days are left with only a
        // few games. Equal lengths are never swapped deliberately, but their order still varies
        // with the shuffle.
        for (int i = 0; i + 1 < N; ++i)
            for (int j = i + 1; j < N; ++j)
                if (chairs[j].length > chairs[i].length) std::swap(chairs[i], chairs[j]);
        for (int c = 0; c < N; ++c) {
            const Chair& ch = chairs[c];
            for (int k = 0; k < kMaxBlocks; ++k) {
                uint8_t* b = block(blocks, k);
                if (b[kBlockTeams + ch.visitors] || b[kBlockTeams + ch.home] || b[kBlockCount] >= kBlockSeries)
                    continue;
                const int s = b[kBlockCount]++;
                b[kBlockVisitors + s] = ch.visitors;
                b[kBlockHome + s] = ch.home;
                b[kBlockLength + s] = ch.length;
                // Only a busy mark for now; the real series numbers are written after packing.
                b[kBlockTeams + ch.visitors] = b[kBlockTeams + ch.home] = 1;
                used = std::max(used, k + 1);
                break;
            }
        }
        if (t < L) {
            if (used < bestUsed) {
                bestUsed = used;
                // Saved after sorting, so packing it again leaves the order alone and gives the
                // same blocks.
                std::copy(chairs, chairs + N, best);
            }
            N = 0;
            for (int k = 0; k < kMaxBlocks; ++k) {
                const uint8_t* b = block(blocks, k);
                for (int s = 0; s < b[kBlockCount]; ++s)
                    chairs[N++] = Chair{b[kBlockVisitors + s], b[kBlockHome + s], b[kBlockLength + s]};
            }
            for (int x = 0; x < L + 100 && N > 0; ++x) {
                int i = schedulerandom(N) - 1;
                std::swap(chairs[i], chairs[schedulerandom(N) - 1]);
            }
            ++t;
            continue;
        }
        // Passes 0 to L - 1 compete. The pass at t == L is thrown away and loads the best order,
        // and the one after it packs that order and ends the loop.
        if (t == L) {
            ++t;
            std::copy(best, best + N, chairs);
            continue;
        }
        break;
    }
    const int B = used;

    for (int k = 0; k < B; ++k) {
        uint8_t* b = block(blocks, k);
        std::memset(b + kBlockTeams, 0, kPositions);
        for (int s = 0; s < b[kBlockCount]; ++s)
            b[kBlockTeams + b[kBlockVisitors + s]] = b[kBlockTeams + b[kBlockHome + s]] = uint8_t(s + 1);
    }
    for (int i = 0; i < B; ++i)
        for (int j = 0; j < B; ++j) {
            if (j == i) continue;
            // Every ordered pair is tried once, and a swap that scores the same is kept. The
            // scores need the team tables rebuilt just above.
            int before = scheduleblockscore(blocks, B, j, n) + scheduleblockscore(blocks, B, i, n);
            swapscheduleblocks(blocks, i, j);
            int after = scheduleblockscore(blocks, B, j, n) + scheduleblockscore(blocks, B, i, n);
            if (after > before) swapscheduleblocks(blocks, i, j);
        }

    // The days, block after block: on a block's g-th day every series of g
    // games or more plays its g-th game; a series' last game is a day game.
    for (int d = 0; d < sched::kDays; ++d)
        for (int g = 0; g < sched::kSlots; ++g) days[d].clearSlot(g);
    int d = 0, games = 0, ending = 0;
    for (int k = 0; k < B; ++k) {
        const uint8_t* b = block(blocks, k);
        // A block lasts as many days as its longest series: lengths 4, 3 and 3 give three days of
        // three games and a fourth with one.
        for (int g = 1;; ++g) {
            int slot = 0;
            for (int s = 0; s < b[kBlockCount]; ++s) {
                const int len = b[kBlockLength + s];
                if (len < g) continue;
                if (d >= sched::kDays) return SCHED_TOO_MANY_DAYS;
                days[d].setGame(slot++, teams->team[b[kBlockVisitors + s]], teams->team[b[kBlockHome + s]],
                                g == len ? 0 : 1, 0);
                ++games;
                ending += g == len;
            }
            if (slot == 0) break;
            ++d;
        }
    }

    // Day and night games.
    const int P = params->night, T = games, F = ending;
    // Day games wanted out of T. keep is the percentage of series-ending games that stay day
    // games, turn the percentage of the others that become one.
    const int W = ((100 - P) * T) / 100;
    int keep, turn;
    if (W > F) {
        keep = 95;
        // W never exceeds T, so W > F also means T - F is above 0.
        turn = ((W - F) * 100) / (T - F);
    } else {
        keep = F > 0 ? (W * 100) / F : 0;
        turn = 5;
    }
    while (keep - turn > 70) keep -= 5, turn += 5;
    // 200 makes every game a day game, since even the 0.65 weight gives 130 against a draw of at
    // most 100. At 1, the 0.65 weight gives none.
    if (P <= 1) keep = turn = 200;
    if (P >= 99) keep = turn = 1;
    // Brings a negative start into 0 to 6 as well: -1 becomes 6.
    int w = ((startWeekday % 7) + 7) % 7;
    for (int day = 0; day < sched::kDays; ++day, w = (w + 1) % 7) {
        const float weight = w == 5 ? 1.0f : w == 6 ? 3.0f : 0.65f;
        const int count = days[day].games();
        for (int g = 0; g < count; ++g) {
            const int r = schedulerandom(100);
            if (days[day].flag(g) != 0)
                days[day].set_flag(g, r <= double(weight) * turn ? 0 : 1);
            else
                days[day].set_flag(g, r <= double(weight) * keep ? 0 : 1);
        }
    }

    // Counted again from the finished days by league slot, so a game lost or doubled on the way
    // from grid to days is refused.
    int homeGames[kPositions] = {}, roadGames[kPositions] = {};
    for (int day = 0; day < sched::kDays; ++day)
        for (int g = 0; g < days[day].games(); ++g) ++roadGames[days[day].visitors(g)], ++homeGames[days[day].home(g)];
    for (int i = 0; i < n; ++i)
        if (homeGames[teams->team[i]] != params->games / 2 || roadGames[teams->team[i]] != params->games / 2)
            return SCHED_UNEVEN_DAYS;
    return games;
}

}  // extern "C"
