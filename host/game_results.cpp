// Game result files and the league subset copy (see game_results.h). The
// file after its description: the tag "GRES", the league key (7 bytes),
// club, opponent, letter, won (a byte each), day and game (16 bits each),
// the line score, the club's team totals before and after the game, the
// count of changed statistics entries (a byte) and each entry as its slot
// byte and its records before and after; then the section of the club's
// game log changes (game_log_changes.cpp), absent from older files.
#include "host/game_results.h"

#include <strings.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "host/clubs.h"
#include "host/engine/call_log.h"
#include "host/functions.h"
#include "host/internal.h"
#include "host/le.h"
#include "host/league_io.h"
#include "host/subset_stats.h"

namespace {

namespace fs = std::filesystem;

// The array holds four characters and no terminator, so sizeof gives 4, the length that the header
// size, the copy in result_bytes and the compare in parse_result all use.
constexpr uint8_t kResultsTag[4] = {'G', 'R', 'E', 'S'};
// The header comes to 25 + 4 + 7 + 4 + 4 = 44 bytes. Counted from the end of the tag (h in
// result_bytes and parse_result), the league key is at 0, the club at 7, the opponent at 8, the
// letter at 9, won at 10, the day at 11 and the game at 13.
constexpr size_t kHead = host::kResultDescription + sizeof kResultsTag + 7 + 4 + 4;
constexpr size_t kEntrySize = 1 + 2 * playerst::kSize;

// A value of `width` bytes at b + at, and its store (wrapping).
long getvalue(const uint8_t* b, size_t at, size_t width) { return width == 1 ? b[at] : le::u16(b, at); }
// The wrap lets a later removal undo an addition exactly: in one byte, 250 + 10 is stored as 4,
// and 4 - 10 = -6 is stored as 250 again.
void putvalue(uint8_t* b, size_t at, size_t width, long v) {
    if (width == 1) b[at] = uint8_t(v & 0xff);
    else le::put16(b, at, unsigned(v & 0xffff));
}

// to := to + sign * (after - before) for a count; a state takes the value
// the game left (sign 1) or found (sign -1), where the game changed it.
void changefield(uint8_t* to, const uint8_t* before, const uint8_t* after, size_t at, size_t width, int sign,
                 bool state) {
    // With 3 before and 5 after, a count of 10 in the target becomes 12 for sign 1 and 8 for sign
    // -1. A state that went from 4 to 0 is set to 0 for sign 1 and to 4 for sign -1, whatever the
    // target held.
    const long b = getvalue(before, at, width), a = getvalue(after, at, width);
    // This matters for states: without it, a value the game never touched would still be
    // overwritten by the one in the file.
    if (a == b) return;
    if (state) putvalue(to, at, width, sign > 0 ? a : b);
    else putvalue(to, at, width, getvalue(to, at, width) + sign * (a - b));
}

// The statistics block of a club of the current league: read, or empty
// when the club has none yet; false for a damaged file.
bool loadstats(int club, statblock& s, std::string& path) {
    // The path goes back to the caller, which writes the changed block to the same place.
    path = host::join(StatsDirectory, host::stats_file(currentleague, club).c_str());
    if (path.empty()) return false;
    std::error_code ec;
    // A club without a file is no error here, so its first imported game can start the statistics.
    if (!fs::exists(path, ec)) {
        s.clear();
        return true;
    }
    host::Bytes b;
    return host::read_file(path, host::kMaxLeagueFile, b) && host::parse_stats(b.data(), b.size(), s);
}

// Unlike loadstats, this fails when the file is missing: the club's team totals are kept in the
// roster data, and there is no empty roster to start from.
bool loadroster(int club, host::RosterData& r, std::string& path) {
    path = host::join(RosterDirectory, host::roster_file(currentleague, club).c_str());
    host::Bytes b;
    return !path.empty() && host::read_file(path, host::kMaxLeagueFile, b) && host::parse_roster(b.data(), b.size(), r);
}

// The scan covers the count() player entries and so leaves out the pitchers' batting entry, which
// addentries reaches by its fixed index. The pointer returned points into s, so a change through
// it changes the block; null means that no entry has the key.
playerst* findentry(statblock& s, const playerst& e) {
    const std::string key = host::stats_key(e);
    for (int i = 0; i < s.count(); ++i)
        if (host::stats_key(*s.entry(i)) == key) return s.entry(i);
    return nullptr;
}

// Reads and checks a result file of the current league.
bool loadresult(const std::string& path, const char* name, host::GameResult& r) {
    host::Bytes b;
    // The checks run from form to content: a well-formed file, then this league and its clubs,
    // then changes that one game can make. Each failure sets its own message, so callers only need
    // to return.
    if (path.empty() || !host::read_file(path, host::kMaxResultFile, b) || !host::parse_result(b.data(), b.size(), r)) {
        host::fail("%.80s is not a game result file.", name);
        return false;
    }
    // parse_result takes the club and opponent bytes as they come, so they are checked here before
    // applyresult uses them as indexes. The league key is compared without regard to case.
    if (strcasecmp(r.league, currentleague) != 0 || !leagueclubinuse(r.club) || !leagueclubinuse(r.opponent)) {
        host::fail("%.80s is not a game of this league.", name);
        return false;
    }
    std::string why;
    if (!host::onegame(r, &why)) {
        host::fail("%.80s holds changes no single game makes: %.80s.", name, why.c_str());
        return false;
    }
    return true;
}

// The game's changes of r's players added to (sign 1) or taken from (sign
// -1) a statistics block of the club, each found by his key; a player the
// block does not hold yet is added to it. False when there is no room.
bool addentries(statblock& stats, const host::GameResult& r, int sign) {
    // Only the block in memory changes here. A false return can leave it with some entries already
    // added, so a caller must then give up without writing it, as applyresult and
    // add_to_kept_subset do.
    for (const host::ResultEntry& e : r.entries) {
        playerst* to = nullptr;
        if (e.slot == 1) {
            // The pitchers' batting has the fixed place just after the last player and is not part
            // of count(). A type other than 'B' there means the entry is not in use yet, so it is
            // emptied before anything is added.
            to = stats.entry(statblock::kPlayers);
            if (to->type() != 'B') {
                to->clear();
                to->set_type('B');
            }
        } else {
            // When a game is taken out, a player the block does not hold leaves this null and is
            // passed over; only an addition creates an entry.
            to = findentry(stats, e.after);
            if (!to && sign > 0) {
                if (stats.count() >= statblock::kPlayers) {
                    host::fail("No room for %.15s in the club's statistics.", e.after.lastName().c_str());
                    return false;
                }
                to = stats.entry(stats.count());
                to->clear();
                // Only the bytes ahead of the games field are copied, so the new entry has the
                // player's identity with empty counts. Copying the whole record would count his
                // earlier games as well, since statchange adds the game's change afterwards.
                std::memcpy(to->b, e.after.b, playerst::at::games);
                stats.setCount(stats.count() + 1);
            }
        }
        if (to) host::statchange(*to, e.before, e.after, sign);
        // The pitchers' batting entry the game began goes back to none.
        if (to && e.slot == 1 && sign < 0 && e.before.type() != 'B') to->set_type(e.before.type());
    }
    return true;
}

// Adds (sign 1) or takes out (sign -1) the game of r for its club. With
// sign 1 the game's own statistics are left in playerstats[1] (and r's
// game log changes say which records they made).
bool applyresult(host::GameResult& r, int sign) {
    auto stats = std::make_unique<statblock>();
    auto roster = std::make_unique<host::RosterData>();
    std::string statspath, rosterpath;
    // Both files are read before anything is changed, and the changes are then made in memory, so
    // a failure up to the first write leaves the club's files as they were.
    if (!loadstats(r.club, *stats, statspath) || !loadroster(r.club, *roster, rosterpath)) {
        host::fail("Unable to read the statistics of club %d.", r.club + 1);
        return false;
    }
    if (!addentries(*stats, r, sign)) return false;
    // The team totals are part of the roster data, which is why the roster file is rewritten
    // although no player card changes.
    host::teamchange(roster->totals, r.before, r.after, sign);
    // League statistics that cannot be read start out empty instead of stopping the import.
    if (!readleaguestats(0)) leaguestats.clear();
    // Wins are stored by winner and then opponent: club 2 beating club 5 is at 2 * kClubs + 5. The
    // loser's file changes nothing here, so importing both files of a game counts one win. The
    // count is held at zero when a game is taken out.
    if (r.won) {
        const int at = leaguest::kClubs * r.club + r.opponent;
        const int wins = leaguestats.wins(at) + sign;
        leaguestats.set_wins(at, wins < 0 ? 0 : wins);
    }
    const host::Bytes sb = host::stats_bytes(*stats), rb = host::roster_bytes(*roster);
    // Through ok, each write is tried only when the ones before it succeeded.
    bool ok = host::write_atomic(statspath, sb.data(), sb.size());
    ok = ok && host::write_atomic(rosterpath, rb.data(), rb.size());
    ok = ok && writeleaguestats(0);
    // The club's won-lost record in the league record.
    if (ok && readleague(1)) {
        // Exactly one of the two numbers moves: a lost game added to a 10-5 record gives 10-6, and
        // taking it out gives 10-5 again.
        TEAMINFO* club = leagueinfo.team(r.club);
        club->setRecord(club->wins() + (r.won ? sign : 0), club->losses() + (r.won ? 0 : sign));
        ok = writeleague(1);
    } else {
        ok = false;
    }
    // Both files of a game carry the same line score, so only the home club's file stores or
    // removes it; otherwise importing the pair would record it twice.
    ok = ok && (r.letter != 'H' || host::change_line_scores(r.line, sign));
    ok = ok && host::change_game_log(currentleague, &r.logs, 1, sign);
    if (!ok) {
        host::fail("Unable to write the league's statistics.");
        return false;
    }
    if (sign > 0) {
        // result_stats also fills a team record, which is not needed here; only the players' block
        // in playerstats[1] is kept.
        teamst club;
        host::result_stats(r, playerstats[1], club);
    }
    return true;
}

// The folder a file dialog answered is the host folder it was opened on.
bool dialogfolder(const FILE_SPEC* file, const s_dir& folder) {
    // The null test has to come first, because the two tests after it read through file.
    return file && host::same_folder(file->dir, folder) && host::is_base_name(file->name);
}

}  // namespace

namespace host {

bool change_line_scores(const lsc& line, int sign) {
    const std::string path = join(StatsDirectory, linescore_file(currentleague).c_str());
    if (path.empty()) return false;
    Bytes b;
    // A line score file that cannot be read counts as empty, so the first game added creates it.
    if (!read_file(path, kMaxLineScoreFile, b)) b.clear();
    // Whole records only: a torn tail from elsewhere is dropped.
    b.resize(b.size() / lsc::kSize * lsc::kSize);
    if (sign > 0) {
        // The size limit is the one given to read_file above, so the file is not allowed to grow
        // past what the next call will read.
        if (b.size() + lsc::kSize > kMaxLineScoreFile) return false;
        b.insert(b.end(), line.b, line.b + lsc::kSize);
    } else {
        // The search runs back from the end in whole records, with at as the end of the record
        // being compared. If the second of three records matches, at stops at 2 * kSize and the
        // bytes from kSize to 2 * kSize are erased. Of several identical records, only the last
        // goes.
        size_t at = b.size();
        while (at >= lsc::kSize && std::memcmp(b.data() + at - lsc::kSize, line.b, lsc::kSize) != 0) at -= lsc::kSize;
        if (at < lsc::kSize) return true;  // not there: nothing to take out
        b.erase(b.begin() + long(at - lsc::kSize), b.begin() + long(at));
    }
    return write_atomic(path, b.data(), b.size());
}

std::string result_file_name(const char* league, int visitors, int home, char letter, int day, int game) {
    const char v = club_digit(visitors), h = club_digit(home);
    // The limits keep the day to three digits and the game to two, so these parts of the name have
    // a fixed width. The empty name returned otherwise is what write_result_files tests for.
    if (!v || !h || !league || day < 0 || day > 999 || game < 0 || game > 99) return {};
    char name[40];
    // For league "ABCDEF", visitors 10, home club 3, letter 'H', day 7 and game 2, the name is
    // "ABCDEFA3.H00702".
    format(name, sizeof name, "%.6s%c%c.%c%03d%02d", league, v, h, letter, day, game);
    return name;
}

void eachcount(const playerst& after, const std::function<void(const rec::FieldInfo&, size_t, bool)>& visit) {
    const size_t n = sizeof playerst::kFields / sizeof playerst::kFields[0];
    // The place of "starts" in the field table divides the batting fields before it from the
    // pitching fields from it on. The order of the table therefore matters, and without a field of
    // that name everything would be taken as batting.
    size_t starts = n;
    for (size_t i = 0; i < n; ++i)
        if (std::strcmp(playerst::kFields[i].name, "starts") == 0) starts = i;
    const bool pitcher = after.isPitcher();
    for (size_t i = 0; i < n; ++i) {
        // The games field counts for both kinds, and fields at lower offsets for neither. A
        // pitcher also gets injuryTotal, although it stands among the fields ahead of "starts".
        // Visiting both forms would change the same bytes twice.
        const rec::FieldInfo& f = playerst::kFields[i];
        // A pitcher's record holds the pitching form, a batter's the
        // batting form; the two share their offsets.
        const bool counts = f.at == playerst::at::games ||
                            (f.at > playerst::at::games &&
                             (pitcher ? i >= starts || f.at == playerst::at::injuryTotal : i < starts));
        // getvalue and putvalue handle one and two bytes only, so fields of other widths are left
        // out.
        if (!counts || (f.width != 1 && f.width != 2)) continue;
        // The names have to match the field table: a state renamed there would silently be added
        // up as a count. The rest fields are states for a pitcher only.
        const bool state = host::nameamong(f.name, {"injuryDays", "currentStreak", "longStreak", "position"}) ||
                           (pitcher && host::nameamong(f.name, {"consecutiveGames", "daysToNext"}));
        // A field can be an array; the visitor finds element k at f.at + k * f.width.
        for (size_t k = 0; k < f.count; ++k) visit(f, k, state);
    }
}

bool teamstate(const rec::FieldInfo& f) {
    return host::nameamong(f.name, {"lastTen", "winStreak", "lossStreak", "longWinStreak", "longLossStreak", "mostHits",
                     "oppMostHits", "mostRuns", "oppMostRuns", "leastHits", "oppLeastHits", "teamEarnedRunsAdjust"});
}

void statchange(playerst& to, const playerst& before, const playerst& after, int sign) {
    // The kind of after decides which form is changed, so to must hold a record of the same kind.
    eachcount(after, [&](const rec::FieldInfo& f, size_t k, bool state) {
        // A record that sums several clubs' (the traded file's) keeps the
        // longest of their hitting streaks.
        if (sign > 0 && host::nameamong(f.name, {"longStreak"})) {
            // With 12 in the target, a game that leaves 9 changes nothing and one that leaves 15
            // sets 15. For sign -1 the field goes through changefield as an ordinary state.
            if (after.b[f.at] > to.b[f.at]) to.b[f.at] = after.b[f.at];
            return;
        }
        changefield(to.b, before.b, after.b, f.at + k * f.width, f.width, sign, state);
    });
    const bool pitcher = after.isPitcher();
    // Outs past two thirds of an inning carry into the innings.
    if (pitcher) {
        // The fields were added separately, so the thirds can leave the range 0 to 2. Adding 1 2/3
        // innings to 5 2/3 gives 6 innings and 4 thirds, which becomes 7 1/3. The second loop
        // borrows from the innings when the thirds are below zero.
        int thirds = to.thirds(), innings = to.innings();
        while (thirds >= 3) thirds -= 3, ++innings;
        while (thirds < 0) thirds += 3, --innings;
        to.set_thirds(thirds);
        to.set_innings(innings);
    }
}

void teamchange(teamst& to, const teamst& before, const teamst& after, int sign) {
    for (const rec::FieldInfo& f : teamst::kFields) {
        if (f.width != 1 && f.width != 2) continue;
        // The longest streaks simply take the value the game left here; there is no rule of
        // keeping the larger one as statchange has for longStreak.
        const bool state = teamstate(f);
        for (size_t k = 0; k < f.count; ++k)
            changefield(to.b, before.b, after.b, f.at + k * f.width, f.width, sign, state);
    }
}

bool add_to_kept_subset(const GameResult& r, int number) {
    const std::string name = kept_subset_name(r.club, number);
    const std::string path = name.empty() ? std::string() : join(SubsetsDirectory, name.c_str());
    if (path.empty()) return false;
    auto players = std::make_unique<statblock>();
    teamst club;
    char description[kSubsetDescription + 1] = {};
    Bytes b;
    std::error_code ec;
    // Only when neither test finds the subset is a new one started; one that is there must be read
    // and parsed before the game is added.
    if (is_held(path) || fs::exists(path, ec)) {
        // A damaged subset is left as it is rather than started again.
        if (!read_file(path, kMaxLeagueFile, b) || !parse_subset(b.data(), b.size(), description, *players, club)) {
            fail("The subset statistics %.40s are damaged.", name.c_str());
            return false;
        }
    } else {
        players->clear();
        club.clear();
        format(description, sizeof description, "%s", kept_subset_description(number).c_str());
    }
    // Players are matched by key, so a player already in the subset has the game added to his
    // entry. Nothing is written if there is no room.
    if (!addentries(*players, r, 1)) return false;
    teamchange(club, r.before, r.after, 1);
    const Bytes out = subset_bytes(description, *players, club);
    return write_atomic(path, out.data(), out.size());
}

void result_stats(const GameResult& r, statblock& players, teamst& club) {
    // The block is emptied first, so each change is added to zero: a player who went from 40 hits
    // to 42 shows 2.
    players.clear();
    for (const ResultEntry& e : r.entries) {
        playerst* to = nullptr;
        // Players are appended in the order of the entries without a search by key, so each slot 0
        // entry gets a record of its own. Once the block is full, further players are skipped and
        // to stays null.
        if (e.slot == 1) {
            to = players.entry(statblock::kPlayers);
            to->set_type('B');
        } else if (players.count() < statblock::kPlayers) {
            to = players.entry(players.count());
            players.setCount(players.count() + 1);
            std::memcpy(to->b, e.after.b, playerst::at::games);
        }
        if (to) statchange(*to, e.before, e.after, 1);
    }
    club.clear();
    teamchange(club, r.before, r.after, 1);
}

std::vector<uint8_t> result_bytes(const GameResult& r) {
    // The zero fill also supplies the league key's seventh byte: only six are copied below, and
    // parse_result refuses a file where that byte is not 0.
    std::vector<uint8_t> out(kHead, 0);
    std::memcpy(out.data(), r.description, kResultDescription);
    std::memcpy(out.data() + kResultDescription, kResultsTag, sizeof kResultsTag);
    uint8_t* h = out.data() + kResultDescription + sizeof kResultsTag;
    std::memcpy(h, r.league, 6);
    h[7] = r.club, h[8] = r.opponent, h[9] = uint8_t(r.letter), h[10] = r.won;
    le::put16(h, 11, r.day);
    le::put16(h, 13, r.game);
    // The line score, the record before and the record after have no markers between them;
    // parse_result finds them by size alone, so the order here and there must agree.
    append_bytes(out, r.line.b, lsc::kSize);
    append_bytes(out, r.before.b, teamst::kSize);
    append_bytes(out, r.after.b, teamst::kSize);
    // The count is stored in one byte, so at most 255 entries are written; the loop uses the same
    // limit to keep count and data in step.
    const size_t n = r.entries.size() > 255 ? 255 : r.entries.size();
    out.push_back(uint8_t(n));
    for (size_t i = 0; i < n; ++i) {
        out.push_back(r.entries[i].slot);
        append_bytes(out, r.entries[i].before.b, playerst::kSize);
        append_bytes(out, r.entries[i].after.b, playerst::kSize);
    }
    // The section must come last, because parse_result takes everything after the counted entries
    // to be the game log section.
    put_game_log_section(out, r.logs);
    return out;
}

bool parse_result(const uint8_t* p, size_t n, GameResult& r) {
    // The last of these bytes is the entry count, which is why it is read at fixed - 1. Testing n
    // against this size first makes the reads of the tag and the header below stay within the
    // data.
    const size_t fixed = kHead + lsc::kSize + 2 * teamst::kSize + 1;
    if (!p || n < fixed || std::memcmp(p + kResultDescription, kResultsTag, sizeof kResultsTag) != 0) return false;
    const uint8_t* h = p + kResultDescription + sizeof kResultsTag;
    const size_t count = p[fixed - 1];
    // Exactly the entries the count says, each slot 0 or 1, then nothing
    // or one whole game log section.
    const size_t entries = fixed + count * kEntrySize;
    // With a count of 2, the data must reach at least fixed + 2 * kEntrySize bytes. Once this
    // holds, the entry loop can step through without further length checks.
    if (n < entries || h[6] != 0 || (h[9] != 'H' && h[9] != 'V') || h[10] > 1) return false;
    GameLogChanges logs;
    if (n > entries && !parse_game_log_section(p + entries, n - entries, logs)) return false;
    // The result is built apart and moved into r at the end, so a refused file leaves r unchanged.
    // The final characters of description and league keep their initial zero and end the texts.
    GameResult out;
    std::memcpy(out.description, p, kResultDescription);
    std::memcpy(out.league, h, 6);
    out.club = h[7], out.opponent = h[8], out.letter = char(h[9]), out.won = h[10];
    out.day = le::u16(h, 11), out.game = le::u16(h, 13);
    const uint8_t* q = p + kHead;
    std::memcpy(out.line.b, q, lsc::kSize);
    std::memcpy(out.before.b, q + lsc::kSize, teamst::kSize);
    std::memcpy(out.after.b, q + lsc::kSize + teamst::kSize, teamst::kSize);
    q = p + fixed;
    for (size_t i = 0; i < count; ++i, q += kEntrySize) {
        ResultEntry e;
        if (q[0] > 1) return false;
        e.slot = q[0];
        std::memcpy(e.before.b, q + 1, playerst::kSize);
        std::memcpy(e.after.b, q + 1 + playerst::kSize, playerst::kSize);
        out.entries.push_back(e);
    }
    out.logs = std::move(logs);
    r = std::move(out);
    return true;
}

ResultSnapshot take_result_snapshot() {
    ResultSnapshot s;
    for (int t = 0; t < 2; ++t) {
        // These are full copies owned by the snapshot, so later changes to playerstats do not
        // reach them.
        s.stats[t] = std::make_unique<statblock>(playerstats[t]);
        s.team[t] = teamstats[t];
    }
    return s;
}

bool game_changes(const ResultSnapshot& before, int t, GameResult& r) {
    if (t < 0 || t > 1 || !before.stats[t]) return false;
    std::memcpy(r.league, currentleague, 6);
    // Side 0 is the home club and side 1 the visitors, so 1 - t is always the other side.
    r.club = uint8_t(currentteam[t]), r.opponent = uint8_t(currentteam[1 - t]);
    r.letter = t == 0 ? 'H' : 'V';
    // A tie gives 0 for both sides.
    r.won = totrun[t] > totrun[1 - t] ? 1 : 0;
    r.day = uint16_t(currentday), r.game = uint16_t(currentgame);
    r.before = before.team[t];
    r.after = teamstats[t];
    r.entries.clear();
    const statblock& was = *before.stats[t];
    const statblock& now = playerstats[t];
    // Entries are compared by index, which relies on players keeping their places since the
    // snapshot. An entry past the old count is compared with an empty record, so a player added
    // during the game is recorded with all his figures.
    for (int i = 0; i < now.count(); ++i) {
        playerst empty;
        empty.clear();
        const playerst& b = i < was.count() ? *was.entry(i) : empty;
        if (std::memcmp(b.b, now.entry(i)->b, playerst::kSize) != 0) r.entries.push_back({0, b, *now.entry(i)});
    }
    // This entry lies outside count(), so the loop above does not reach it.
    const playerst& pb = *was.entry(statblock::kPlayers);
    if (std::memcmp(pb.b, now.entry(statblock::kPlayers)->b, playerst::kSize) != 0)
        r.entries.push_back({1, pb, *now.entry(statblock::kPlayers)});
    return true;
}

bool write_result_files(const ResultSnapshot& before, const lsc& line, const GameLogChanges logs[2]) {
    if (!before.stats[0] || !before.stats[1]) return false;
    // This call comes before mm and dd are read for the description below.
    figurescheduleday(currentday);
    char visitors[5] = {}, home[5] = {};
    leagueinfo.team(currentteam[1])->abbrev(visitors, sizeof visitors);
    leagueinfo.team(currentteam[0])->abbrev(home, sizeof home);
    bool ok = true;
    for (int t = 0; t < 2; ++t) {
        GameResult r;
        if (!game_changes(before, t, r)) return false;
        // The two padded names with " at " and a space take 3 + 4 + 3 + 1 = 11 characters, so the
        // date begins at the 12th, as in "AAA at BBB  4/12".
        format(r.description, sizeof r.description, "%-3.3s at %-3.3s %2d/%2d", visitors, home, int(mm), int(dd));
        r.line = line;
        r.logs = logs[t];
        // The visitors come first in the name on both passes; the two files of a game differ only
        // in the letter.
        const std::string name = result_file_name(currentleague, currentteam[1], currentteam[0], r.letter,
                                                  currentday, currentgame);
        const std::string path = name.empty() ? std::string() : join(ExportDirectory, name.c_str());
        const std::vector<uint8_t> bytes = result_bytes(r);
        // With ok last in the expression, the second file is still written when the first one
        // failed, and the failure is kept.
        ok = !path.empty() && write_atomic(path, bytes.data(), bytes.size()) && ok;
    }
    return ok;
}

}  // namespace host

int IO_SCs(FILE* f, char* text, int length, int mode) {
    // The length is answered before the other arguments are tested, so this mode needs neither a
    // stream nor a text.
    if (mode == IO_SIZE) return length;
    if (!f || !text || length <= 0) return 0;
    // A short read gives 0, even though some characters may already be in text.
    if (mode == IO_READ) return std::fread(text, 1, size_t(length), f) == size_t(length) ? 1 : 0;
    if (mode == IO_WRITE) return std::fwrite(text, 1, size_t(length), f) == size_t(length) ? 1 : 0;
    return 0;
}

int importsubsetfile(int which, const char* name, s_dir* dir) {
    eng::hostcall("importsubsetfile(%d,%s)", which, name ? name : "");
    if (!dir || !host::same_folder(*dir, ImportDirectory) || !host::is_base_name(name)) return 0;
    host::GameResult r;
    if (!loadresult(host::join(ImportDirectory, name), name, r)) return 0;
    // A value of 104 accepts only a file of club 4. Below 100 there is no check, and the club
    // named in the file is used.
    if (which >= 100 && r.club != which - 100) {
        host::fail("%.80s is not a game file of that club.", name);
        return 0;
    }
    return applyresult(r, 1) ? 1 : 0;
}

int importsubsetstats(FILE_SPEC* file) {
    eng::hostcall("importsubsetstats(%s)", file ? file->name : "");
    if (!dialogfolder(file, ImportDirectory)) {
        host::fail("Game files are imported from the import folder only.");
        return 0;
    }
    // The file is moved only after its game has been added, so one that is refused stays in the
    // import folder.
    if (!importsubsetfile(0, file->name, &ImportDirectory)) return 0;
    // A file of that name already imported gives way to this one.
    erasefiles(file->name, &ImportedDirectory);
    return MoveFile(file->name, &ImportDirectory, &ImportedDirectory);
}

int deletesubsetstats(FILE_SPEC* file) {
    eng::hostcall("deletesubsetstats(%s)", file ? file->name : "");
    if (!dialogfolder(file, ImportedDirectory)) {
        host::fail("Game results are deleted from the imported folder only.");
        return 0;
    }
    const size_t stem = strnlen(tempmsg, 4);
    // An empty prefix is refused, since comparing zero characters would match every name. Up to
    // four characters count, without regard to case.
    if (stem == 0 || strncasecmp(file->name, tempmsg, stem) != 0) {
        host::fail("%.80s is not a game of this league.", file->name);
        return 0;
    }
    host::GameResult r;
    // The game must be taken out before the file moves back; if either step here fails, the file
    // stays in the imported folder.
    if (!loadresult(host::join(ImportedDirectory, file->name), file->name, r) || !applyresult(r, -1)) return 0;
    erasefiles(file->name, &ImportDirectory);
    return MoveFile(file->name, &ImportedDirectory, &ImportDirectory);
}

int copysubsetstats(void) {
    eng::hostcall("copysubsetstats()");
    if (!host::is_league_key(currentleague)) return 0;
    // A club that fails is remembered here while the loop goes on, so the other clubs still get
    // their subsets.
    bool ok = true;
    for (int club = 0; club < league::kMaxTeams; ++club) {
        if (!leagueclubinuse(club)) continue;
        auto stats = std::make_unique<statblock>();
        auto roster = std::make_unique<host::RosterData>();
        std::string statspath, rosterpath;
        if (!loadstats(club, *stats, statspath) || !loadroster(club, *roster, rosterpath)) {
            ok = false;
            continue;
        }
        // The club's next subset number: the first that no file has.
        char prefix[32];
        host::format(prefix, sizeof prefix, "%s%02d.X", currentleague, club + 1);
        std::string name;
        // The lowest free number is taken, so a gap is filled: with X0 and X2 present, X1 is next.
        // When all of 0 to 89 are in use, name stays empty and the club is reported as failed
        // below.
        for (int n = 0; n < 90 && name.empty(); ++n) {
            char candidate[40];
            host::format(candidate, sizeof candidate, "%s%d", prefix, n);
            std::error_code ec;
            if (!fs::exists(host::join(SubsetsDirectory, candidate), ec)) name = candidate;
        }
        char description[host::kSubsetDescription + 1];
        host::format(description, sizeof description, "%s statistics", currentleague);
        const host::Bytes b = host::subset_bytes(description, *stats, roster->totals);
        const std::string path = name.empty() ? std::string() : host::join(SubsetsDirectory, name.c_str());
        if (path.empty() || !host::write_atomic(path, b.data(), b.size())) {
            host::fail("Unable to write the subset statistics of club %d.", club + 1);
            ok = false;
        }
    }
    return ok ? 1 : 0;
}
