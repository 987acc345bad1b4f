/*
 * Copies, moves and deletes clubs and players among a league's roster, free-agent and league
 * files. An operation that writes first asks refused(), then reads the files into memory, checks
 * the selection and edits only those copies. The new contents go to apply() as one list, so a
 * selection that fails partway leaves the disk untouched. After a successful write the globals are
 * brought up to date through freeagents, reload() or readleague(). Copy and paste pass through a
 * clipboard kept per side, which holds whole cards and rosters and not references to files.
 */
#include "host/roster_moves.h"
#include "host/roster_edit.h"

#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"
#include "host/league_io.h"
#include "host/minor_league.h"
#include "host/shared_state.h"

using host::Bytes;

namespace host::moves {

// Writes every change in order; when one fails, the ones written before
// get their old bytes back (or are removed) and the result is false.
bool apply(std::vector<Change>& changes) {
    // Reads all the old bytes before the first write, so the rollback below has everything it
    // needs, and an empty path is turned down while no file has changed yet.
    for (Change& c : changes) {
        if (c.path.empty()) return false;
        c.existed = host::read_file(c.path, host::kMaxLeagueFile, c.old);
    }
    for (size_t i = 0; i < changes.size(); ++i) {
        if (host::write_atomic(changes[i].path, changes[i].bytes.data(), changes[i].bytes.size())) continue;
        // Undoes the finished writes, newest first: a failure at i = 2 restores 1, then 0. The
        // test comes before the decrement, so the unsigned j stops at 0 without wrapping. The
        // failed change itself is not restored, which relies on write_atomic leaving its target as
        // it was on failure.
        for (size_t j = i; j-- > 0;) {
            if (changes[j].existed)
                host::write_atomic(changes[j].path, changes[j].old.data(), changes[j].old.size());
            else
                std::remove(changes[j].path.c_str());
        }
        return false;
    }
    return true;
}

// Tells the message itself, so a caller that gets true just returns 0.
bool refused() {
    // The other copy's league operation keeps its files.
    if (!host_league_commands_blocked(host_acting_side())) return false;
    host_refuse_held_league(host_acting_side(), currentleague);
    return true;
}

// The result may be empty; read_roster_file and apply both test for that before they use it.
std::string roster_path(const char* key, int slot) {
    return host::join(RosterDirectory, host::roster_file(key, slot).c_str());
}

std::string free_path(const char* key) { return host::join(RosterDirectory, host::freeagent_file(key).c_str()); }

// The league's free agents; a missing file is an empty pool.
bool read_free(const char* key, std::vector<newplayer>& cards) {
    // Cleared first, so the caller gets no leftover cards when the file is missing.
    cards.clear();
    std::string path = free_path(key);
    if (path.empty()) return false;
    Bytes b;
    // A file that cannot be read counts as an empty pool and succeeds; only one that is read but
    // does not parse is reported as damaged.
    if (!host::read_file(path, host::kMaxLeagueFile, b)) return true;
    if (host::parse_freeagents(b.data(), b.size(), cards)) return true;
    host::fail("The free agent file of league %s is damaged", key);
    return false;
}

// An empty path, a failed read and a failed parse all end in the same message and false, so
// callers add none of their own.
bool read_roster_file(const char* key, int slot, host::RosterData& r) {
    Bytes b;
    std::string path = roster_path(key, slot);
    if (!path.empty() && host::read_file(path, host::kMaxLeagueFile, b) && host::parse_roster(b.data(), b.size(), r))
        return true;
    host::fail("Unable to read roster %d of league %s", slot, key);
    return false;
}

bool read_league_file(const char* key, leaguei& info, leaguem& more) {
    Bytes b;
    std::string path = host::join(RosterDirectory, host::league_file(key).c_str());
    if (!path.empty() && host::read_file(path, host::kMaxLeagueFile, b) &&
        host::parse_league(b.data(), b.size(), info, more))
        return true;
    host::fail("Unable to read league %s", key);
    return false;
}

// A side's club as its roster file will hold it (the minor leaguers as the
// file has them).
bool side_roster(int side, host::RosterData& r) {
    // Only the minor-league list comes from the file. The cards, counts, control record and totals
    // come from the globals, so changes made in memory since the file was read are written out
    // with the move.
    int slot = currentteam[side];
    if (slot >= league::kMaxTeams || !host::is_league_key(currentleague)) return false;
    auto old = std::make_unique<host::RosterData>();
    if (!read_roster_file(currentleague, slot, *old)) return false;
    std::memcpy(r.minors, old->minors, sizeof r.minors);
    // Held to the array sizes, because the counts bound later loops and indexing over r.bat and
    // r.pit.
    r.batters = std::clamp<int>(totbat[side], 0, kBatters);
    r.pitchers = std::clamp<int>(totpitch[side], 0, kPitchers);
    // Copies all places, not just the counted ones, so those past the count match memory too.
    for (int i = 0; i < kBatters; ++i) r.bat[i] = newbatter[side][i];
    for (int i = 0; i < kPitchers; ++i) r.pit[i] = newpitcher[side][i];
    r.ctrl = teamctrl[side];
    r.tobrik = teamtobrik[side];
    r.totals = teamstats[side];
    return true;
}

// The references of a selection, checked against the side's club: each a
// batter or pitcher that is there, none twice. Sorted.
bool references(const intRWGOrderedVector& players, const host::RosterData& r, std::vector<int>& out) {
    std::set<int> seen;
    for (int ref : players) {
        // A reference packs the place above the low byte and the kind in it: batter 3 is 3 * 256 +
        // 'B' (66) = 834.
        int index = ref >> 8, kind = ref & 0xff;
        // Any low byte other than 'B' is taken as a pitcher. The sign test keeps a negative
        // reference from passing as a small index.
        bool ok = ref >= 0 && (kind == 'B' ? index < r.batters : index < r.pitchers);
        // The set stores pitchers under 'P' whatever their low byte was, so two spellings of one
        // pitcher count as a duplicate. A repeat fails with the same message as a missing player.
        if (!ok || !seen.insert(kind == 'B' ? (index << 8 | 'B') : (index << 8 | 'P')).second) {
            host::fail("No such player on the roster");
            return false;
        }
    }
    // The set hands the references over in ascending order. Callers that must keep the user's
    // order loop over players and use this list for checking or removal.
    out.assign(seen.begin(), seen.end());
    return !out.empty();
}

// Does no bounds check, so the reference must have passed references() against the same roster.
// The result points into r and shows another player once remove_players has shifted the cards.
newplayer& card_of(host::RosterData& r, int ref) { return (ref & 0xff) == 'B' ? r.bat[ref >> 8] : r.pit[ref >> 8]; }

// Takes the referenced players off the roster (highest index first, so the
// others keep their places until removed) and off both minor-league lists:
// the roster file's and the control record's. A key left in the control
// record would send down whoever is given that key next.
void remove_players(host::RosterData& r, std::vector<int> refs) {
    // refs is a copy, so sorting leaves the caller's list alone. With places 2 and 5, 5 goes first
    // and 2 still names the same player; the other order would shift 5 to 4. Batters and pitchers
    // may mix, since their arrays shift separately.
    std::sort(refs.begin(), refs.end(), [](int a, int b) { return (a >> 8) > (b >> 8); });
    for (int ref : refs) {
        const bool bat = (ref & 0xff) == 'B';
        newplayer* cards = bat ? r.bat : r.pit;
        int& count = bat ? r.batters : r.pitchers;
        const int index = ref >> 8;
        // Saved before the shift below overwrites the card; the minor-league lists are searched
        // with it.
        const uint8_t code = cards[index].code();
        // Closes the gap by moving the later cards down one, then clears the place left over at
        // the end, which would otherwise hold a second copy of the last card.
        for (int i = index; i + 1 < count; ++i) cards[i] = cards[i + 1];
        --count;
        cards[count].clear();
        // 0 marks an empty entry in these lists, so a card with key 0 must not match.
        for (uint8_t& m : r.minors)
            if (code && m == code) m = 0;
        for (int i = 0; i < kMinorSlots; ++i)
            if (code && r.ctrl.minorKeys(i) == code) r.ctrl.set_minorKeys(i, 0);
    }
}

// A player key not used on the roster, for a player who joins it with the
// key of one already there (the key names him in lineups and statistics).
bool give_free_key(const host::RosterData& r, newplayer& card) {
    // Batters and pitchers share one set of keys, so both arrays are gathered before choosing.
    std::set<int> used;
    for (int i = 0; i < r.batters; ++i) used.insert(r.bat[i].code());
    for (int i = 0; i < r.pitchers; ++i) used.insert(r.pit[i].code());
    // A player keeps his key when it is nonzero and free here; otherwise he gets the lowest free
    // one. With 1, 2 and 4 taken, a newcomer with key 2 becomes 3.
    if (card.code() != 0 && !used.count(card.code())) return true;
    // Keys run from 1 to 255, as 0 stands for no player. False means all 255 are taken.
    for (int k = 1; k < 256; ++k)
        if (!used.count(k)) {
            card.setCode(unsigned(k));
            return true;
        }
    return false;
}

// Adds a card to a roster; false when its kind's places are full.
bool add_player(host::RosterData& r, newplayer card) {
    // The card comes by value, so a new key changes only the copy stored on the roster, not the
    // caller's card.
    const bool bat = card.isBatter();
    int& count = bat ? r.batters : r.pitchers;
    // Room is tested before a key is sought. When either fails, the roster is unchanged.
    if (count >= (bat ? kBatters : kPitchers) || !give_free_key(r, card)) return false;
    (bat ? r.bat : r.pit)[count++] = card;
    return true;
}

// Reads the side's club again after its file changed.
void reload(int side) { readroster(side); }

}  // namespace host::moves

using namespace host::moves;

// Copies clubs of the current league into free slots of another league; the source files are only
// read. Returns 1, or 0 with nothing written.
extern "C" int CloneTeams(intRWGOrderedVector& teams, const char* league) {
    if (refused() || teams.empty() || !league || !host::is_league_key(league) ||
        !host::is_league_key(currentleague) || strcasecmp(league, currentleague) == 0)
        return 0;
    auto src = std::make_unique<leaguei>();
    auto srcMore = std::make_unique<leaguem>();
    auto dst = std::make_unique<leaguei>();
    auto dstMore = std::make_unique<leaguem>();
    if (!read_league_file(currentleague, *src, *srcMore) || !read_league_file(league, *dst, *dstMore)) return 0;
    std::vector<Change> changes;
    std::set<int> seen;
    // A league that records no divisions is treated as having one, so division 1 is valid in any
    // target.
    int divisions = std::max<int>(1, dst->b[league::kDivisions]);
    for (int slot : teams) {
        // A slot outside the table, an unused one or a repeated one fails the whole call. The
        // range test must come first, because the slot then indexes the team table.
        if (slot < 0 || slot >= league::kMaxTeams || !src->team(slot)->inUse() || !seen.insert(slot).second) {
            host::fail("No such team in league %s", currentleague);
            return 0;
        }
        int free = -1;
        // Takes the lowest unused slot. The entry is copied into dst within this same round, so
        // the next club finds that slot in use and takes a later one.
        for (int t = 0; t < league::kMaxTeams && free < 0; ++t)
            if (!dst->team(t)->inUse()) free = t;
        if (free < 0) {
            host::fail("League %s has no room for another team", league);
            return 0;
        }
        auto r = std::make_unique<host::RosterData>();
        if (!read_roster_file(currentleague, slot, *r)) return 0;
        *dst->team(free) = *src->team(slot);
        // A club from division 4 joining a league of two divisions lands in division 1; a division
        // the target has is kept.
        if (dst->team(free)->b[team_entry::kDivision] > divisions) dst->team(free)->b[team_entry::kDivision] = 1;
        // The club starts without a record in its new league: wins, losses and the roster's totals
        // are zeroed, while its cards stay.
        dst->team(free)->b[team_entry::kWins] = 0;
        dst->team(free)->b[team_entry::kLosses] = 0;
        r->totals.clear();
        changes.emplace_back(roster_path(league, free), host::roster_bytes(*r));
    }
    // The league record last: until it names them, the new rosters are
    // files no club uses.
    changes.emplace_back(host::join(RosterDirectory, host::league_file(league).c_str()), host::league_bytes(*dst, *dstMore));
    return apply(changes) ? 1 : 0;
}

// Appends copies of free agents to a league's pool, which may be the current league's own. When
// first is given, it receives the index of the first copy.
extern "C" int CloneFreePlayers(intRWGOrderedVector& players, const char* league, int* first) {
    if (refused() || players.empty() || !league || !host::is_league_key(league) || !host::is_league_key(currentleague))
        return 0;
    std::vector<newplayer> src, dst;
    if (!read_free(currentleague, src) || !read_free(league, dst)) return 0;
    // Taken before anything is appended, so it is the place where the first copy will stand: a
    // pool of 40 gives 40.
    const int start = static_cast<int>(dst.size());
    std::vector<newplayer> copies;
    // Follows the selection's order and accepts a repeated index, which yields one copy per
    // mention.
    for (int index : players) {
        if (index < 0 || index >= static_cast<int>(src.size())) {
            host::fail("No such free agent in league %s", currentleague);
            return 0;
        }
        copies.push_back(src[index]);
    }
    if (strcasecmp(league, currentleague) == 0) dst = src;
    // The limit also keeps the count within the 16-bit freeagents below.
    if (dst.size() + copies.size() > kMaxFreeAgents) {
        host::fail("League %s has too many free agents", league);
        return 0;
    }
    dst.insert(dst.end(), copies.begin(), copies.end());
    std::vector<Change> changes{{free_path(league), host::freeagent_bytes(dst)}};
    if (!apply(changes)) return 0;
    if (first) *first = start;
    freeagents = static_cast<int16_t>(dst.size());
    return 1;
}

// Puts copies of side 0's players into the free-agent pool and leaves the roster as it is.
extern "C" int ClonePlayers(intRWGOrderedVector& players) {
    if (refused() || players.empty() || !host::is_league_key(currentleague)) return 0;
    // Filled from memory alone, since it only serves references() and card_of() as a lookup and is
    // never written out.
    auto r = std::make_unique<host::RosterData>();
    r->batters = std::clamp<int>(totbat[0], 0, kBatters);
    r->pitchers = std::clamp<int>(totpitch[0], 0, kPitchers);
    for (int i = 0; i < kBatters; ++i) r->bat[i] = newbatter[0][i];
    for (int i = 0; i < kPitchers; ++i) r->pit[i] = newpitcher[0][i];
    std::vector<newplayer> dst;
    if (!read_free(currentleague, dst)) return 0;
    // The copies follow the selection's order.
    for (int ref : players) {
        std::vector<int> one;
        // Checks one reference at a time: references() sorts what it returns and rejects repeats,
        // so a single call would lose the selection's order. one[0] is the same reference in its
        // normal form.
        if (!references({ref}, *r, one)) return 0;
        dst.push_back(card_of(*r, one[0]));
    }
    if (dst.size() > kMaxFreeAgents) {
        host::fail("League %s has too many free agents", currentleague);
        return 0;
    }
    std::vector<Change> changes{{free_path(currentleague), host::freeagent_bytes(dst)}};
    if (!apply(changes)) return 0;
    freeagents = static_cast<int16_t>(dst.size());
    return 1;
}

// Moves players from side 0's roster to the end of the free-agent pool.
extern "C" int ReleasePlayers(intRWGOrderedVector& players) {
    if (refused() || players.empty()) return 0;
    auto r = std::make_unique<host::RosterData>();
    std::vector<int> refs;
    std::vector<newplayer> pool;
    if (!side_roster(0, *r) || !references(players, *r, refs) || !read_free(currentleague, pool)) return 0;
    // The cards must be copied out before remove_players runs, because it shifts the places the
    // references name. They join the pool in the selection's order.
    for (int ref : players) pool.push_back(card_of(*r, ref));
    if (pool.size() > kMaxFreeAgents) {
        host::fail("League %s has too many free agents", currentleague);
        return 0;
    }
    remove_players(*r, refs);
    // The free agents first: a player is never in neither file.
    std::vector<Change> changes{{free_path(currentleague), host::freeagent_bytes(pool)},
                                {roster_path(currentleague, currentteam[0]), host::roster_bytes(*r)}};
    if (!apply(changes)) return 0;
    freeagents = static_cast<int16_t>(pool.size());
    // The globals still hold the released players until the roster is read again.
    reload(0);
    return 1;
}

// Moves players from side 0's club to side 1's, both of one league.
extern "C" int TransferPlayers(intRWGOrderedVector& players) {
    if (refused() || players.empty()) return 0;
    // With the same club on both sides, the two roster copies would be written to one file and the
    // second would replace the first.
    if (currentteam[0] == currentteam[1] || strcasecmp(presetleague[0], presetleague[1]) != 0) {
        host::fail("Players move only between two clubs of one league");
        return 0;
    }
    auto from = std::make_unique<host::RosterData>();
    auto to = std::make_unique<host::RosterData>();
    std::vector<int> refs;
    if (!side_roster(0, *from) || !side_roster(1, *to) || !references(players, *from, refs)) return 0;
    for (int ref : players) {
        // Adding works on the in-memory copy, so when a later player finds no room, the ones
        // already added are dropped with it. A player whose key is taken on the new club gets
        // another one.
        if (add_player(*to, card_of(*from, ref))) continue;
        host::fail("There is no room for another %s on that roster", (ref & 0xff) == 'B' ? "batter" : "pitcher");
        return 0;
    }
    remove_players(*from, refs);
    // The receiving club is written first, so between the two writes a player is on both rosters
    // and not on neither.
    std::vector<Change> changes{{roster_path(currentleague, currentteam[1]), host::roster_bytes(*to)},
                                {roster_path(currentleague, currentteam[0]), host::roster_bytes(*from)}};
    if (!apply(changes)) return 0;
    reload(1);
    reload(0);
    return 1;
}

// Signs one free agent to side 0's club. The caller passes the card it showed along with its
// index, so that both can be checked against the pool as it is now.
extern "C" int acquireplayer(newplayer* player, const char* file, int index) {
    if (refused() || !player || !file || !host::is_base_name(file)) return 0;
    // The file is the league's own free-agent file.
    char key[kLeagueNameSize] = {};
    size_t n = std::strlen(file);
    // Ten characters: a six-character league key and ".FRE", in either case. The zeroed key array
    // supplies the terminator after the six copied bytes.
    if (n != 10 || strcasecmp(file + 6, ".FRE") != 0) return 0;
    std::memcpy(key, file, 6);
    if (!host::is_league_key(key) || strcasecmp(key, currentleague) != 0) return 0;
    std::vector<newplayer> pool;
    if (!read_free(key, pool)) return 0;
    // The pool may have changed since the caller listed it, and an index could then name someone
    // else. The whole card must match byte for byte.
    if (index < 0 || index >= static_cast<int>(pool.size()) || std::memcmp(pool[index].b, player->b, player->kSize) != 0) {
        host::fail("That free agent has already left the pool");
        return 0;
    }
    auto r = std::make_unique<host::RosterData>();
    if (!side_roster(0, *r)) return 0;
    // Must come before the erase below: the card and the failure message both read pool[index].
    if (!add_player(*r, pool[index])) {
        host::fail("There is no room for another %s on that roster", pool[index].isBatter() ? "batter" : "pitcher");
        return 0;
    }
    pool.erase(pool.begin() + index);
    // Roster first, then pool: between the two writes the player is in both files, not lost from
    // both.
    std::vector<Change> changes{{roster_path(currentleague, currentteam[0]), host::roster_bytes(*r)},
                                {free_path(key), host::freeagent_bytes(pool)}};
    if (!apply(changes)) return 0;
    freeagents = static_cast<int16_t>(pool.size());
    reload(0);
    return 1;
}

// ------------------------------------------------------------- clipboard

namespace {

// A copied club: its league entry and its whole roster, so it can be pasted even after the source
// club changes or is deleted.
struct CopiedClub {
    TEAMINFO entry;
    std::shared_ptr<host::RosterData> roster;
};

// format tells which list is filled: "TEAM" goes with clubs, "PLR" with cards. A copy replaces the
// whole clipboard, so the two kinds are not mixed.
struct Clipboard {
    std::string format;
    std::vector<newplayer> cards;
    std::vector<CopiedClub> clubs;
};

// One board per side, kept for the life of the process. Any side other than 1 gets board 0, so the
// index stays in range.
Clipboard& clipboard(int side) {
    static Clipboard boards[2];
    return boards[side == 1 ? 1 : 0];
}

Clipboard& clipboard() { return clipboard(host_acting_side()); }

// The free-agent indexes of a selection: each in the pool, none twice;
// sorted.
bool free_indexes(const intRWGOrderedVector& players, size_t pool, std::vector<int>& out) {
    // Checks the whole selection before anything is changed. The ascending order is what
    // DeleteFreePlayers relies on when it erases from the back.
    std::set<int> seen;
    for (int index : players)
        if (index < 0 || size_t(index) >= pool || !seen.insert(index).second) {
            host::fail("No such free agent in league %s", currentleague);
            return false;
        }
    out.assign(seen.begin(), seen.end());
    return !out.empty();
}

}  // namespace

// Answers 1 only when the board holds something and its format matches exactly, case included.
extern "C" int host_clipboard_has(int side, const char* format) {
    if ((side != 0 && side != 1) || !format) return 0;
    const Clipboard& c = clipboard(side);
    return c.format == format && (!c.cards.empty() || !c.clubs.empty()) ? 1 : 0;
}

namespace {

// The slots of a selection: clubs of the league, none twice; sorted.
bool club_slots(const intRWGOrderedVector& teams, const leaguei& info, std::vector<int>& out) {
    // Same checks as in CloneTeams, made against a league record already read; the slot's range is
    // tested before it indexes the table.
    std::set<int> seen;
    for (int slot : teams)
        if (slot < 0 || slot >= league::kMaxTeams || !info.team(slot)->inUse() || !seen.insert(slot).second) {
            host::fail("No such team in league %s", currentleague);
            return false;
        }
    out.assign(seen.begin(), seen.end());
    return !out.empty();
}

}  // namespace

// Reads files and changes none of them, so it does not ask refused().
extern "C" int CopyTeams(intRWGOrderedVector& teams) {
    if (teams.empty() || !host::is_league_key(currentleague)) return 0;
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    std::vector<int> slots;
    if (!read_league_file(currentleague, *info, *more) || !club_slots(teams, *info, slots)) return 0;
    // Built aside and moved in at the end, so a roster that cannot be read leaves the earlier
    // clipboard in place.
    Clipboard copy{"TEAM", {}, {}};
    // Walks teams, not the sorted slots, so that the clubs are pasted in the order they were
    // selected.
    for (int slot : teams) {
        auto r = std::make_shared<host::RosterData>();
        if (!read_roster_file(currentleague, slot, *r)) return 0;
        copy.clubs.push_back({*info->team(slot), r});
    }
    clipboard() = std::move(copy);
    return 1;
}

extern "C" int DeleteTeams(intRWGOrderedVector& teams) {
    if (refused() || teams.empty() || !host::is_league_key(currentleague)) return 0;
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    std::vector<int> slots;
    if (!read_league_file(currentleague, *info, *more) || !club_slots(teams, *info, slots)) return 0;
    // Clears the whole entry, name and record included, in the in-memory league record only; the
    // disk changes at apply().
    for (int slot : slots) std::memset(info->team(slot)->b, 0, sizeof(TEAMINFO));
    // The league record first: once it names them no more, the rosters are
    // files no club uses.
    std::vector<Change> changes;
    changes.emplace_back(host::join(RosterDirectory, host::league_file(currentleague).c_str()),
                         host::league_bytes(*info, *more));
    if (!apply(changes)) return 0;
    // Reached only after the league record is safely written. Erasing earlier could leave the
    // league naming a club without a roster file.
    for (int slot : slots) erasefiles(host::roster_file(currentleague, slot).c_str(), &RosterDirectory);
    readleague(1);
    return 1;
}

// Adds the clipboard's clubs to the current league, which may be the one they came from; they then
// become additional clubs in free slots.
extern "C" int PasteTeams(void) {
    const Clipboard& c = clipboard();
    if (refused() || c.format != "TEAM" || c.clubs.empty() || !host::is_league_key(currentleague)) return 0;
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    if (!read_league_file(currentleague, *info, *more)) return 0;
    const int divisions = std::max<int>(1, info->b[league::kDivisions]);
    std::vector<Change> changes;
    for (const CopiedClub& club : c.clubs) {
        // Searches again for every club, as the entry stored in the round before has used up a
        // slot.
        int free = -1;
        for (int t = 0; t < league::kMaxTeams && free < 0; ++t)
            if (!info->team(t)->inUse()) free = t;
        if (free < 0) {
            host::fail("League %s has no room for another team", currentleague);
            return 0;
        }
        *info->team(free) = club.entry;
        if (info->team(free)->b[team_entry::kDivision] > divisions) info->team(free)->b[team_entry::kDivision] = 1;
        info->team(free)->b[team_entry::kWins] = 0;
        info->team(free)->b[team_entry::kLosses] = 0;
        // Works on a copy of the shared roster, so clearing its totals leaves the clipboard as
        // copied and it can be pasted again.
        auto r = std::make_unique<host::RosterData>(*club.roster);
        r->totals.clear();
        changes.emplace_back(roster_path(currentleague, free), host::roster_bytes(*r));
    }
    changes.emplace_back(host::join(RosterDirectory, host::league_file(currentleague).c_str()),
                         host::league_bytes(*info, *more));
    if (!apply(changes)) return 0;
    readleague(1);
    return 1;
}

extern "C" int CopyPlayers(intRWGOrderedVector& players) {
    auto r = std::make_unique<host::RosterData>();
    std::vector<int> refs;
    if (players.empty() || !side_roster(0, *r) || !references(players, *r, refs)) return 0;
    Clipboard copy{"PLR", {}, {}};
    // Copies the cards themselves, so later moves on the roster do not affect what will be pasted.
    for (int ref : players) copy.cards.push_back(card_of(*r, ref));
    clipboard() = std::move(copy);
    return 1;
}

// Uses the same "PLR" format as CopyPlayers, so free agents can be pasted onto a roster and roster
// players into the pool.
extern "C" int CopyFreePlayers(intRWGOrderedVector& players) {
    std::vector<newplayer> pool;
    std::vector<int> indexes;
    if (players.empty() || !read_free(currentleague, pool) || !free_indexes(players, pool.size(), indexes)) return 0;
    Clipboard copy{"PLR", {}, {}};
    for (int index : players) copy.cards.push_back(pool[size_t(index)]);
    clipboard() = std::move(copy);
    return 1;
}

// Takes players off side 0's roster without adding them to the pool.
extern "C" int DeletePlayers(intRWGOrderedVector& players) {
    if (refused() || players.empty()) return 0;
    auto r = std::make_unique<host::RosterData>();
    std::vector<int> refs;
    if (!side_roster(0, *r) || !references(players, *r, refs)) return 0;
    remove_players(*r, refs);
    std::vector<Change> changes{{roster_path(currentleague, currentteam[0]), host::roster_bytes(*r)}};
    if (!apply(changes)) return 0;
    reload(0);
    return 1;
}

extern "C" int DeleteFreePlayers(intRWGOrderedVector& players) {
    if (refused() || players.empty()) return 0;
    std::vector<newplayer> pool;
    std::vector<int> indexes;
    if (!read_free(currentleague, pool) || !free_indexes(players, pool.size(), indexes)) return 0;
    // Erases from the highest index down: for 1 and 4, removing 4 first leaves 1 in place, while
    // the other order would turn 4 into 3.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) pool.erase(pool.begin() + *it);
    std::vector<Change> changes{{free_path(currentleague), host::freeagent_bytes(pool)}};
    if (!apply(changes)) return 0;
    freeagents = static_cast<int16_t>(pool.size());
    return 1;
}

extern "C" int PastePlayers(void) {
    if (refused() || clipboard().format != "PLR" || clipboard().cards.empty()) return 0;
    auto r = std::make_unique<host::RosterData>();
    if (!side_roster(0, *r)) return 0;
    // All or nothing: one card without room ends the paste before any write. add_player takes a
    // copy, so a new key given here does not reach the clipboard, and pasting onto the club of
    // origin yields players with keys of their own.
    for (const newplayer& card : clipboard().cards) {
        if (add_player(*r, card)) continue;
        host::fail("There is no room for another %s on that roster", card.isBatter() ? "batter" : "pitcher");
        return 0;
    }
    std::vector<Change> changes{{roster_path(currentleague, currentteam[0]), host::roster_bytes(*r)}};
    if (!apply(changes)) return 0;
    reload(0);
    return 1;
}

extern "C" int PasteFreePlayers(void) {
    if (refused() || clipboard().format != "PLR" || clipboard().cards.empty()) return 0;
    std::vector<newplayer> pool;
    if (!read_free(currentleague, pool)) return 0;
    // Cards join the pool with the keys they have; only joining a roster makes a key unique.
    pool.insert(pool.end(), clipboard().cards.begin(), clipboard().cards.end());
    if (pool.size() > kMaxFreeAgents) {
        host::fail("League %s has too many free agents", currentleague);
        return 0;
    }
    std::vector<Change> changes{{free_path(currentleague), host::freeagent_bytes(pool)}};
    if (!apply(changes)) return 0;
    freeagents = static_cast<int16_t>(pool.size());
    return 1;
}
