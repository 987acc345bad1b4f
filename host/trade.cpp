#include "host/trade.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "host/functions.h"
#include "host/globals.h"
#include "host/internal.h"
#include "host/roster_edit.h"
#include "host/stats_sums.h"
#include "host/traded_stats.h"

using host::Bytes;
using namespace host::moves;

extern "C" {
tradeslot tvane[kTradeSlots];
}

namespace {

// ------------------------------------------------------------ the logic

// What a player is worth to a club: a batter by his average and how much
// he plays, a pitcher by his earned-run average and endurance; the
// experience dialog's age and years of experience move it a little.
int playervalue(const newplayer& p, const tradeslot& slot) {
    int v;
    if (p.isBatter()) {
        v = p.average() + std::min<int>(p.atBats(), 700) / 5;
    } else {
        v = std::max(50, 700 - int(p.era())) + 15 * int(p.starterEndurance()) + 10 * int(p.reliefEndurance());
    }
    if (slot.age() > 0) v += std::clamp(4 * (28 - int(slot.age())), -40, 40);
    v += 2 * std::min<int>(slot.experience(), 10);
    return std::max(v, 1);
}

const newplayer* cardof(int side, int index, char kind) {
    if (index < 0) return nullptr;
    if (kind == 'B') return index < kBatters && index < totbat[side] ? &newbatter[side][index] : nullptr;
    return index < kPitchers && index < totpitch[side] ? &newpitcher[side][index] : nullptr;
}

// The value of side s's filled slots; the count of players found in *n.
int sidevalue(int side, int* n) {
    int total = 0;
    *n = 0;
    for (int j = 0; j < 3; ++j) {
        const tradeslot& slot = tvane[3 * side + j];
        if (!slot.key()) continue;
        char kind = 0;
        const newplayer* p = cardof(side, findslot(side, int(slot.key()), &kind), kind);
        if (!p) continue;
        total += playervalue(*p, slot);
        ++*n;
    }
    return total;
}

std::string nickname(int side) {
    char name[32] = "";
    if (currentteam[side] < league::kMaxTeams) leagueinfo.team(currentteam[side])->nickname(name, sizeof name);
    return *name ? name : "computer";
}

// The computer (side 1) accepts when what it gets is worth what it gives,
// asking a tenth more each time the same deal is put again.
int judge(int counter) {
    int gets = 0, gives = 0;
    const int get = sidevalue(0, &gets), give = sidevalue(1, &gives);
    const std::string them = nickname(1);
    if (gets + gives == 0) {
        host::format(msg, sizeof msg, "There is nobody in the trade slots.");
        return -1;
    }
    if (counter > 4) {
        host::format(msg, sizeof msg, "The %s are tired of talking about this deal.", them.c_str());
        return 0;
    }
    const int asked = give * (100 + 10 * std::max(0, counter - 1));
    if (get * 100 >= asked) {
        host::format(msg, sizeof msg, "The %s like this deal and are ready to make it.", them.c_str());
        return 1;
    }
    host::format(msg, sizeof msg, "The %s turn the deal down: they want more in return.", them.c_str());
    return 0;
}

// Up to three different players of a side drawn at random (keys).
int drawplayers(int side, int count, uint32_t* keys) {
    const int total = std::min<int>(totbat[side], kBatters) + std::min<int>(totpitch[side], kPitchers);
    int n = 0;
    for (int tries = 0; n < count && tries < 20 && total > 0; ++tries) {
        const int i = randomly(total) - 1;
        const int batters = std::min<int>(totbat[side], kBatters);
        const newplayer& p = i < batters ? newbatter[side][i] : newpitcher[side][i - batters];
        if (!p.code() || std::find(keys, keys + n, p.code()) != keys + n) continue;
        keys[n++] = p.code();
    }
    return n;
}

// Whether both clubs have room for what the deal in tvane brings them.
bool roomfordeal() {
    int batters[2] = {}, pitchers[2] = {};
    for (int s = 0; s < 2; ++s)
        for (int j = 0; j < 3; ++j) {
            char kind = 0;
            const uint32_t key = tvane[3 * s + j].key();
            if (!key || findslot(s, int(key), &kind) < 0) continue;
            ++(kind == 'B' ? batters : pitchers)[s];
        }
    for (int s = 0; s < 2; ++s)
        if (totbat[s] - batters[s] + batters[1 - s] > kBatters || totpitch[s] - pitchers[s] + pitchers[1 - s] > kPitchers)
            return false;
    return true;
}

// Ideas: of a number of deals drawn at random that both rosters can hold,
// the one the computer accepts that is closest to even; tvane gets it.
int ideas() {
    if (totbat[0] + totpitch[0] == 0 || totbat[1] + totpitch[1] == 0 || currentteam[0] == currentteam[1]) return 0;
    tradeslot best[kTradeSlots];
    int bestgap = -1;
    for (int round = 0; round < 40; ++round) {
        uint32_t keys[2][3] = {};
        const int n0 = drawplayers(0, randomly(3), keys[0]);
        const int n1 = drawplayers(1, randomly(3), keys[1]);
        if (!n0 || !n1) continue;
        for (tradeslot& s : tvane) s.clear();
        for (int s = 0; s < 2; ++s)
            for (int j = 0; j < 3; ++j) tvane[3 * s + j].set_key(keys[s][j]);
        int a = 0, b = 0;
        const int get = sidevalue(0, &a), give = sidevalue(1, &b);
        if (get < give || !roomfordeal()) continue;
        if (bestgap < 0 || get - give < bestgap) {
            bestgap = get - give;
            std::memcpy(best, tvane, sizeof best);
        }
    }
    for (tradeslot& s : tvane) s.clear();
    if (bestgap < 0) return 0;
    std::memcpy(tvane, best, sizeof best);
    return 1;
}

// ------------------------------------------------------------ the move

std::string stats_path(int slot) { return host::join(StatsDirectory, host::stats_file(currentleague, slot).c_str()); }

// A club's statistics block; false when the club has none yet.
bool read_block(int slot, statblock& s) {
    Bytes b;
    const std::string path = stats_path(slot);
    return !path.empty() && host::read_file(path, host::kMaxLeagueFile, b) && host::parse_stats(b.data(), b.size(), s);
}

playerst* entry_of(statblock& s, int code) {
    for (int i = 0; i < s.count(); ++i)
        if (s.entry(i)->code() == code && s.entry(i)->status() != 'I') return s.entry(i);
    return nullptr;
}

struct TradeMove {
    newplayer card;  // as he leaves
    int code = 0;    // his key on the new club
};

// The statistics of the players who change clubs: the leaving record
// inactive, a new active one with the new club, and the traded record.
bool movestats(const std::vector<TradeMove>& moves, int from, int to, statblock& fromStats, statblock& toStats,
               std::vector<playerst>& traded) {
    char abbrev[8] = "";
    leagueinfo.team(to)->abbrev(abbrev, sizeof abbrev);
    (void)from;
    for (const TradeMove& m : moves) {
        playerst* left = entry_of(fromStats, m.card.code());
        if (!left) continue;  // no season yet: nothing follows him
        playerst total = *left;
        total.set_code(m.code);
        total.set_abbrev(abbrev);
        total.set_status('A');
        int number = left->multiTeam();
        if (number >= 1 && number <= int(traded.size())) {
            // Traded before: his record keeps its number and follows him.
            playerst& rec = traded[size_t(number - 1)];
            rec.set_code(m.code);
            rec.set_abbrev(abbrev);
            rec.set_status('A');
        } else if (!(number = host::add_traded(traded, total))) {
            return false;
        }
        left->set_status('I');
        left->set_multiTeam(number);
        if (toStats.count() >= statblock::kPlayers) {
            host::fail("There is no room for another player in the %s statistics", abbrev);
            return false;
        }
        newplayer card = m.card;
        card.setCode(unsigned(m.code));
        playerst* joined = toStats.entry(toStats.count());
        host::start_stats(*joined, card);
        // His current values (injury, hitting streak, rest) go with him.
        host::copy_status(*joined, *left);
        joined->set_abbrev(abbrev);
        joined->set_multiTeam(number);
        toStats.setCount(toStats.count() + 1);
    }
    return true;
}

// Takes the referenced players off a roster; their cards in order.
std::vector<TradeMove> takeoff(host::RosterData& r, const std::vector<int>& refs) {
    std::vector<TradeMove> out;
    for (int ref : refs) out.push_back({card_of(r, ref), 0});
    remove_players(r, refs);
    return out;
}

// Puts the cards on the roster; each TradeMove learns its new key.
bool puton(host::RosterData& r, std::vector<TradeMove>& moves, int slot) {
    char abbrev[8] = "";
    leagueinfo.team(slot)->abbrev(abbrev, sizeof abbrev);
    for (TradeMove& m : moves) {
        newplayer card = m.card;
        le::puttext(card.b, card::kTeam, 4, abbrev);
        if (!add_player(r, card)) {
            host::fail("There is no room for another %s on that roster", card.isBatter() ? "batter" : "pitcher");
            return false;
        }
        m.code = (card.isBatter() ? r.bat[r.batters - 1] : r.pit[r.pitchers - 1]).code();
    }
    return true;
}

}  // namespace

extern "C" int tradevane(int code, int arg) {
    switch (code) {
        case 0: return judge(arg);
        case 11: return ideas();
        // Autoplay's clubs are named in currentteam; the logic reads them.
        case 2: return readroster(0) && readroster(1) ? ideas() : 0;
        case 1: {
            static const int kChance[] = {3, 6, 12};
            return randomly(100) <= kChance[std::clamp(arg, 0, 2)] ? 1 : 0;
        }
        default: return 0;
    }
}

extern "C" int tradeplayers(intRWGOrderedVector& first, intRWGOrderedVector& second) {
    if (refused() || (first.empty() && second.empty())) return 0;
    const int a = currentteam[0], b = currentteam[1];
    if (a == b || a >= league::kMaxTeams || b >= league::kMaxTeams ||
        strcasecmp(presetleague[0], presetleague[1]) != 0) {
        host::fail("Players move only between two clubs of one league");
        return 0;
    }
    auto ra = std::make_unique<host::RosterData>(), rb = std::make_unique<host::RosterData>();
    std::vector<int> refa, refb;
    if (!side_roster(0, *ra) || !side_roster(1, *rb)) return 0;
    if ((!first.empty() && !references(first, *ra, refa)) || (!second.empty() && !references(second, *rb, refb)))
        return 0;
    // Both leave before either arrives, so a full roster can still swap.
    std::vector<TradeMove> toB = takeoff(*ra, refa), toA = takeoff(*rb, refb);
    if (!puton(*rb, toB, b) || !puton(*ra, toA, a)) return 0;

    std::vector<Change> changes{{roster_path(currentleague, b), host::roster_bytes(*rb)},
                                {roster_path(currentleague, a), host::roster_bytes(*ra)}};
    auto sa = std::make_unique<statblock>(), sb = std::make_unique<statblock>();
    if (read_block(a, *sa) && read_block(b, *sb)) {
        const std::string tradedPath = host::join(StatsDirectory, host::traded_file(currentleague).c_str());
        Bytes bytes;
        std::vector<playerst> traded;
        if (tradedPath.empty()) return 0;
        if (host::read_file(tradedPath, host::kMaxTradedFile, bytes) && !host::parse_traded(bytes, traded)) {
            host::fail("The traded statistics file of league %s is damaged", currentleague);
            return 0;
        }
        if (!movestats(toB, a, b, *sa, *sb, traded) || !movestats(toA, b, a, *sb, *sa, traded)) return 0;
        changes.emplace_back(stats_path(a), host::stats_bytes(*sa));
        changes.emplace_back(stats_path(b), host::stats_bytes(*sb));
        if (!traded.empty()) changes.emplace_back(tradedPath, host::traded_bytes(traded));
    }
    if (!apply(changes)) return 0;
    reload(0);
    reload(1);
    return 1;
}
