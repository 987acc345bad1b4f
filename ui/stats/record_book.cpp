// The record book: the league's best single games from the line score file
// (longest games, most runs and hits by one team and by both) and the best
// single-game marks of batters and pitchers from the game logs; given a
// schedule day instead, the five best batters and pitchers of that day by
// a points formula. Either can be limited to one sub-league.
#include "ui/stats/record_book.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "host/clubs.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/log_records.h"
#include "host/report_lines.h"
#include "host/text_forms.h"
#include "ui/stats/game_log_file.h"
#include "ui/stats/report_rows.h"
#include "ui/stats/reports_window.h"

namespace {

// Indexed by the category number that scanlinescores passes to AddGameRecord, so the two orders
// must change together.
const char* const kGameHeadings[URecordBookTables::kGameCategories] = {
        "Longest games", "Most Runs - 1 Team", "Most Hits - 1 Team", "Most Runs - Both Teams",
        "Most Hits - Both Teams"};
// Same order as the values array in scanlogs; printplayers picks the heading by that index.
const char* const kBatterHeadings[8] = {"At Bats",   "Hits",        "Walks", "Strikeouts",
                                        "Home Runs", "Runs Scored", "RBIs",  "Stolen Bases"};
// Same order as the pitcher categories that scanlogs adds, with the least hits at index 2.
const char* const kPitcherHeadings[7] = {"Outs Recorded",    "Runs Allowed",      "Least Hits Allowed - 9+ IP",
                                         "Most Hits Allowed", "Walks Allowed",    "Strikeouts",
                                         "Home Runs Allowed"};

// Text beyond 255 characters is cut off, so longer lines have to be joined from several calls.
std::string format(const char* f, auto... values) {
    char text[256];
    std::snprintf(text, sizeof text, f, values...);
    return text;
}

// Whether club slot `team` plays in sub-league s (0: the whole league).
bool teaminsubleague(int team, int s) {
    if (s <= 0) return true;
    // Checked before the club is looked up, so a slot number outside the league belongs to no
    // sub-league.
    if (team < 0 || team >= league::kMaxTeams) return false;
    const int division = leagueinfo.team(team)->division();
    // Divisions count from 1 and the table from 0, so division 3 reads entry 2. A division outside
    // 1 to 10 matches no sub-league.
    return division >= 1 && division <= 10 && leagueinfo.b[league::kDivisionSubleague + division - 1] == s;
}

// "I Last": a game log key without its kind, year and club (8
// characters), a blank after the initial, trailing blanks dropped.
std::string keyname(const std::string& key) {
    // After eight leading characters, "JSmith  " becomes "J Smith". The length test also keeps
    // substr within the key.
    if (key.size() <= 8) return {};
    std::string name = key.substr(8, 1) + " " + key.substr(9);
    name = trimmedright(name);
    return name;
}

// "%c.%s" of a key, cut or filled to 14.
std::string shortname(const std::string& key) {
    std::string name = key.size() > 8 ? key.substr(8, 1) + "." + key.substr(9) : std::string();
    // "J.Smith" has 7 characters and gets 7 blanks, which keeps the columns of the day's tables in
    // line; an empty key gives 14 blanks.
    name.resize(14, ' ');
    return name;
}

// " in [4]W[0] X/3 innings": the whole innings of outs, the extra outs
// when there are any.
std::string inningsnote(int outs) {
    // 20 outs give " in [4]6 2/3 [0]innings", 27 outs give " in [4]9 [0]innings", and 2 outs give
    // a 0 before the 2/3.
    std::string out = format(" in [4]%d", outs < 3 ? 0 : outs / 3);
    if (outs % 3) out += format(" %d/3", outs % 3);
    return out + " [0]innings";
}

}  // namespace

namespace {

// Every batter's and pitcher's game of the file into the tables: the
// record book's categories (day -1), or that day's points.
void scanlogs(UGameLogFile& file, URecordBookTables& tables, int subleague, int day) {
    // One record of each kind is allocated for the whole walk and refilled for each key, so
    // nothing in it may be kept past that key; the tables are given values instead.
    auto batlog = std::make_unique<batterlog>();
    auto pitlog = std::make_unique<pitcherlog>();
    file.Walk([&](const std::string& key, long offset) {
        const bool pitcher = !key.empty() && key[0] == 'P';
        if (key.empty() || (key[0] != 'B' && !pitcher)) return;
        // A log that cannot be read is passed over without a message and the walk goes on to the
        // next key.
        if (pitcher ? !file.ReadAt(offset, pitlog->data(), pitcherlog::kSize)
                    : !file.ReadAt(offset, batlog->data(), batterlog::kSize))
            return;
        const int games = pitcher ? pitlog->count() : batlog->count();
        for (int g = 0; g < games; ++g) {
            if (pitcher) {
                const pitlogentry& e = pitlog->games[g];
                // The club comes from the game entry and not from the key, so each game counts for
                // the sub-league of the club recorded with it.
                if (!teaminsubleague(e.team(), subleague)) continue;
                // Outs go along as the secondary value, which printplayers turns into innings. The
                // ranking is 0 only for the least hits, where the lower number is the better mark,
                // and 1 for the rest.
                auto add = [&](int category, int ranking, int value) {
                    tables.AddPlayerRecord(1, category, ranking, value, e.outs(), e.day(), e.team(), e.opponent(),
                                           e.innings(), key);
                };
                if (day != -1) {
                    if (e.day() != day) continue;
                    // A day's points share category 0 with the outs record, so one set of tables
                    // can serve a day or the book, not both. Performances without positive points
                    // are left out.
                    if (const int points = pitcherpoints(e); points > 0) add(0, 1, points);
                    continue;
                }
                add(0, 1, e.outs());
                add(1, 1, e.runs());
                // 27 outs are nine full innings. A pitcher taken out after 26 outs cannot enter
                // this category, however few hits he allowed.
                if (e.outs() >= 27) add(URecordBookTables::kLeastHits, 0, e.hits());
                add(3, 1, e.hits());
                add(4, 1, e.walks());
                add(5, 1, e.strikeouts());
                add(6, 1, e.homeRuns());
            } else {
                const batlogentry& e = batlog->games[g];
                if (!teaminsubleague(e.team(), subleague)) continue;
                // At-bats are kept split by the pitcher's hand; the sum is both the first
                // category's value and the secondary figure for the others.
                const int ab = e.atBatsVsL() + e.atBatsVsR();
                auto add = [&](int category, int value) {
                    tables.AddPlayerRecord(0, category, 1, value, ab, e.day(), e.team(), e.opponent(), e.innings(),
                                           key);
                };
                if (day != -1) {
                    if (e.day() != day) continue;
                    if (const int points = batterpoints(e); points > 0) add(0, points);
                    continue;
                }
                // The position here is the category number, so this order has to match
                // kBatterHeadings.
                const int values[8] = {ab,         e.hitsVsL() + e.hitsVsR(), e.walks(), e.strikeouts(),
                                       e.homeRuns(), e.runs(),                e.rbi(),   e.steals()};
                for (int c = 0; c < 8; ++c) add(c, values[c]);
            }
        }
    });
}

// The line score file's games into the game tables; false (after its
// message) when the file cannot be opened or read.
bool scanlinescores(URecordBookTables& tables, int subleague) {
    SelectDirectory(&StatsDirectory);
    const std::string name = std::string(currentleague) + ".LSC";
    // The file handle and the linescore record are host globals, so each way out after opening
    // closes the file and clears the handle.
    lnscrf = dfopen(&StatsDirectory, name.c_str(), "rb");
    if (!lnscrf) {
        errormessage("Error opening line score file");
        return false;
    }
    for (;;) {
        // Looks one character ahead to tell the end of the file from a failed read: no character
        // left is a normal end, otherwise it is put back so that IO_lsc gets the whole record.
        const int c = std::fgetc(lnscrf);
        if (c == EOF) break;
        std::ungetc(c, lnscrf);
        if (!IO_lsc(lnscrf, &linescore, 0)) {
            // A record cut short by the end of the file is a read error too.
            errormessage("Disk error occured reading linescore file!");
            std::fclose(lnscrf);
            lnscrf = nullptr;
            return false;
        }
        const lsc& g = linescore;
        // A record with both clubs zero ends the scan, even if more data follows.
        if (g.home() == 0 && g.visitors() == 0) break;
        const bool home = teaminsubleague(g.home(), subleague), visitors = teaminsubleague(g.visitors(), subleague);
        // One club in the sub-league is enough. If only the home club belongs, the game counts for
        // length and for both teams' totals, but only the home club's runs and hits enter the
        // single-team tables.
        if (!home && !visitors) continue;
        // The third argument names the side that holds the mark: 0 home, 1 visitors, -1 for the
        // game as a whole.
        tables.AddGameRecord(0, g.innings(), -1, g);
        if (home) {
            tables.AddGameRecord(1, g.homeRuns(), 0, g);
            tables.AddGameRecord(2, g.homeHits(), 0, g);
        }
        if (visitors) {
            tables.AddGameRecord(1, g.visitorRuns(), 1, g);
            tables.AddGameRecord(2, g.visitorHits(), 1, g);
        }
        tables.AddGameRecord(3, g.homeRuns() + g.visitorRuns(), -1, g);
        tables.AddGameRecord(4, g.homeHits() + g.visitorHits(), -1, g);
    }
    std::fclose(lnscrf);
    lnscrf = nullptr;
    return true;
}

void printgames(const URecordBookTables& tables) {
    for (int c = 0; c < URecordBookTables::kGameCategories; ++c) {
        reportblank();
        reportline(kGameHeadings[c], 1);
        const GameRecordSlot* table = tables.games[c];
        const int n = URecordBookTables::Listed(table, URecordBookTables::kGameSlots);
        // With no game to list, the shared mark is given in one line from the first slot.
        if (n == 0) {
            reportline(format("[4]%2d[0] by many teams", table[0].value), 0, 8);
            continue;
        }
        for (int i = 0; i < n; ++i) {
            const GameRecordSlot& s = table[i];
            const lsc& g = s.game;
            std::string text = reportrow::colorwidth(format("%2d/%2d", g.month(), g.day()), 6);
            text += format(" [4]%2d[0]", s.value);
            // Single-team marks name the club that set them; marks with side -1 belong to both, so
            // no club is added.
            if (s.side >= 0) {
                text += ' ';
                text += leagueclubabbrev(s.side == 0 ? g.home() : g.visitors());
            }
            text = reportrow::colorwidth(text, 18);
            // Visitors come first here, each club with runs, hits and errors, although side 0 in
            // the slot means home.
            text += format("%3s [4]%2d %2d %2d[0]  %3s [4]%2d %2d %2d[0]", leagueclubabbrev(g.visitors()).c_str(),
                           g.visitorRuns(), g.visitorHits(), g.visitorErrors(), leagueclubabbrev(g.home()).c_str(),
                           g.homeRuns(), g.homeHits(), g.homeErrors());
            if (g.innings() > 9) text += format(" ([4]%2d[0] inning game)", g.innings());
            reportline(text);
        }
    }
}

void printplayers(const URecordBookTables& tables, int kind) {
    const int categories = kind == 0 ? 8 : 7;
    for (int c = 0; c < categories; ++c) {
        reportblank();
        reportline(kind == 0 ? kBatterHeadings[c] : kPitcherHeadings[c], 1);
        const RecordBookEntry* table = tables.players[kind][c];
        const int slots = URecordBookTables::kPlayerSlots;
        const int n = URecordBookTables::Listed(table, slots);
        // The value an unfilled slot holds: 0 in most tables, but kEmptyLeastHits for least hits,
        // where a low number would count as a good mark.
        const int empty = kind == 1 && c == URecordBookTables::kLeastHits ? URecordBookTables::kEmptyLeastHits : 0;
        if (n == 0) {
            if (kind == 0) reportline(format("Many players tied with [4]%d[0]", table[0].value));
            else if (table[0].value == URecordBookTables::kEmptyLeastHits) reportline("No pitchers qualify");
            else reportline(format("Many pitchers tied with [4]%d[0]", table[0].value));
            continue;
        }
        for (int i = 0; i < n; ++i) {
            const RecordBookEntry& e = table[i];
            // Turns the schedule day into the host's mm and dd, which the next statement prints,
            // so it must run anew for each row.
            figurescheduleday(e.day);
            std::string text = format("%2d/%2d [4]%2d[0] ", mm, dd, e.value) + keyname(e.key) +
                               format(" of %s vs. %s", leagueclubabbrev(e.team).c_str(), leagueclubabbrev(e.opponent).c_str());
            if (kind == 0) {
                // Hits, strikeouts, home runs and RBIs are shown against at-bats; the other
                // batting categories go without.
                if (c == 1 || c == 3 || c == 4 || c == 6) text += format(" in [4]%d[0] at-bats", e.secondary);
                if (e.innings > 9) text += format(" ([4]%d[0] inning game)", e.innings);
            } else if (c != 0) {
                // Left out for category 0, where the value itself is already the number of outs.
                text += inningsnote(e.secondary);
                if (e.innings > 9) text += format(" ([4]%d[0] inning game)", e.innings);
            }
            reportline(text);
        }
        // The last slot is not printed as a row of its own. When fewer than slots - 1 rows were
        // listed, its value is reported as a mark shared by many, unless it is zero or still the
        // empty value.
        const int last = table[slots - 1].value;
        if (n != slots - 1 && last != 0 && last != empty)
            reportline(format(kind == 0 ? "[4]%2d[0] by many players" : "[4]%2d[0] by many pitchers", last), 0, 7);
    }
}

// The five best of a day: each performance's game found again in its log.
void printbestofday(UGameLogFile& file, const URecordBookTables& tables) {
    reportline("BATTER         TM OPP AB  R  H RB BB Ks HR SB", 1);
    auto batlog = std::make_unique<batterlog>();
    for (int i = 0; i < 5; ++i) {
        const RecordBookEntry& p = tables.players[0][0][i];
        // An empty key is a slot that no performance filled, as on a day with fewer than five
        // scoring batters. The table keeps only the points and the day, so the full line has to be
        // read from the log again.
        if (p.key.empty() || !file.Find(p.key, batlog->data(), batterlog::kSize)) continue;
        for (int g = 0; g < batlog->count(); ++g) {
            const batlogentry& e = batlog->games[g];
            // Finds the game by its day, and the break below limits each table entry to one row.
            if (e.day() != p.day) continue;
            reportline(shortname(p.key) +
                 format("%3s %3s [4]%2d %2d %2d %2d %2d %2d %2d %2d", leagueclubabbrev(e.team()).c_str(),
                        leagueclubabbrev(e.opponent()).c_str(), e.atBatsVsL() + e.atBatsVsR(), e.runs(),
                        e.hitsVsL() + e.hitsVsR(), e.rbi(), e.walks(), e.strikeouts(), e.homeRuns(), e.steals()));
            break;
        }
    }
    reportblank();
    reportline("PITCHER        TM OPP  INN  H  R ER BB Ks HR WLS", 1);
    auto pitlog = std::make_unique<pitcherlog>();
    for (int i = 0; i < 5; ++i) {
        const RecordBookEntry& p = tables.players[1][0][i];
        if (p.key.empty() || !file.Find(p.key, pitlog->data(), pitcherlog::kSize)) continue;
        for (int g = 0; g < pitlog->count(); ++g) {
            const pitlogentry& e = pitlog->games[g];
            if (e.day() != p.day) continue;
            const int outs = e.outs();
            // The digit after the point counts outs, not tenths: 20 outs print as 6.2, meaning six
            // and two thirds innings.
            reportline(shortname(p.key) +
                 format("%3s %3s [4]%2d.%d %2d %2d %2d %2d %2d %2d", leagueclubabbrev(e.team()).c_str(),
                        leagueclubabbrev(e.opponent()).c_str(), outs < 3 ? 0 : outs / 3, outs % 3, e.hits(), e.runs(),
                        e.earnedRuns(), e.walks(), e.strikeouts(), e.homeRuns()) +
                 (e.win() ? " W" : "  ") + (e.loss() ? "L" : " ") + (e.save() ? "S" : " "));
            break;
        }
    }
}

}  // namespace

// A day of -1 asks for the record book; any other value asks for that day's best performances,
// which need no line score file.
void UReportsWindow::RecordBookReport(int subleague, int day) {
    auto tables = std::make_unique<URecordBookTables>();
    if (day != -1) {
        reportblank();
        reportline("YESTERDAY'S BEST PERFORMANCES", 1);
        SelectDirectory(&StatsDirectory);
        UGameLogFile file;
        // The same file object is used for scanning and then for printing, since printbestofday
        // looks the chosen keys up in it again.
        scanlogs(file, *tables, subleague, day);
        printbestofday(file, *tables);
        return;
    }
    char name[32] = {};
    if (subleague > 0 && subleague <= 6) {
        // The 21 bytes go into a zeroed array of 32, so the name is terminated even if it fills
        // its field. Sub-league 1 is stored at index 0; numbers outside 1 to 6 take the league's
        // name instead.
        std::memcpy(name, leagueinfo.b + league::subleagueNameAt(subleague - 1), 21);
    } else {
        leagueinfo.name(name, sizeof name);
    }
    reportline(format("RECORD BOOK FOR FOR %d %s", leagueinfo.year(), name).c_str(), 1);
    // The message has already been shown by then; the report ends after its title, without the
    // player records.
    if (!scanlinescores(*tables, subleague)) return;
    printgames(*tables);
    SelectDirectory(&StatsDirectory);
    UGameLogFile file;
    // The tables still have room for players here, because the line scores filled only the game
    // tables.
    scanlogs(file, *tables, subleague, -1);
    printplayers(*tables, 0);
    printplayers(*tables, 1);
}
