// Whether a game result file holds what one game can do to a club's
// statistics (see game_results.h for the rule). A file comes from another
// user's machine: it is imported only when every change in it could be the
// work of the one game it names.
#include <cstring>
#include <set>
#include <string>
#include <utility>

#include "host/game_results.h"
#include "host/internal.h"
#include "host/le.h"

namespace {

// What one game adds to a count at most: the at-bats of a club in a game
// of 30 innings and more stay below it.
constexpr long kMostInOneGame = 120;

// The change of a field element from before to after, as the wrapping
// store of its width reads it (a one-byte count of 250 that became 4 grew
// by 10).
long change(const uint8_t* before, const uint8_t* after, size_t at, size_t width) {
    if (width == 1) return long(int8_t(uint8_t(after[at] - before[at])));
    return long(int16_t(uint16_t(le::u16(after, at) - le::u16(before, at))));
}

long change(const playerst& before, const playerst& after, size_t at, size_t width = 1) {
    return change(before.b, after.b, at, width);
}

// Collects the first reason a file is refused.
struct Verdict {
    std::string why;
    bool refuse(const std::string& what) {
        if (why.empty()) why = what;
        return false;
    }
};

// Every count the game added to lies in 0..kMostInOneGame.
bool countsgrew(const char* whose, const uint8_t* before, const uint8_t* after, size_t at, size_t width,
                const char* field, Verdict& v) {
    const long d = change(before, after, at, width);
    if (d < 0) return v.refuse(std::string(whose) + " lost " + field);
    if (d > kMostInOneGame) return v.refuse(std::string(whose) + " gained too much " + field);
    return true;
}

// A count that one game adds to once at most.
bool once(const char* whose, long d, const char* what, Verdict& v) {
    return d <= 1 || v.refuse(std::string(whose) + " has more than one " + what);
}

bool atmost(const char* whose, long part, long whole, const char* what, Verdict& v) {
    return part <= whole || v.refuse(std::string(whose) + " has " + what);
}

bool playerpossible(const host::ResultEntry& e, Verdict& v) {
    const playerst &b = e.before, &a = e.after;
    const bool pitcher = a.isPitcher();
    const char* whose = e.slot == 1 ? "the pitchers' batting" : "a player";
    bool ok = true;
    host::eachcount(a, [&](const rec::FieldInfo& f, size_t k, bool state) {
        // The thirds of an inning go round: the outs are checked whole.
        if (!state && !host::nameamong(f.name, {"thirds", "innings"}))
            ok = countsgrew(whose, b.b, a.b, f.at + k * f.width, f.width, f.name, v) && ok;
    });
    if (!ok) return false;
    auto d = [&](size_t at, size_t width = 1) { return change(b, a, at, width); };
    using at = playerst::at;
    if (e.slot == 0 && !once(whose, d(at::games), "game", v)) return false;
    if (pitcher) {
        // The thirds of an inning carry into the innings: the outs grow.
        const long outs = 3 * d(at::innings, 2) + d(at::thirds);
        if (outs < 0 || outs > kMostInOneGame) return v.refuse("a pitcher's outs are not one game's");
        const std::pair<size_t, const char*> onceEach[] = {
            {at::won, "win"},           {at::lost, "loss"},   {at::starts, "start"},
            {at::completeGames, "complete game"}, {at::shutouts, "shutout"}, {at::saves, "save"},
            {at::gamesFinished, "game finished"}};
        for (auto [field, what] : onceEach)
            if (!once(whose, d(field), what, v)) return false;
        return once(whose, d(at::won) + d(at::lost), "decision", v) &&
               atmost(whose, d(at::earnedRuns, 2), d(at::runsAllowed, 2), "more earned runs than runs", v) &&
               atmost(whose, d(at::pitHitsVsL, 2), d(at::pitAtBatsVsL, 2), "more hits allowed than at-bats", v) &&
               atmost(whose, d(at::pitHitsVsR, 2), d(at::pitAtBatsVsR, 2), "more hits allowed than at-bats", v);
    }
    for (bool left : {true, false}) {
        const long atBats = left ? d(at::atBatsVsL, 2) : d(at::atBatsVsR, 2);
        const long hits = left ? d(at::hitsVsL, 2) : d(at::hitsVsR, 2);
        const long extra = left ? d(at::doublesVsL) + d(at::triplesVsL) + d(at::homeRunsVsL)
                                : d(at::doublesVsR) + d(at::triplesVsR) + d(at::homeRunsVsR);
        if (!atmost(whose, hits, atBats, "more hits than at-bats", v) ||
            !atmost(whose, extra, hits, "more extra-base hits than hits", v))
            return false;
    }
    // Times on base: any at-bat (a hit, an error, a fielder's choice), a
    // walk, a hit batter or interference, and once more for a runner sent
    // in without batting. From each a runner steals three bases at most.
    const long onBase = d(at::atBatsVsL, 2) + d(at::atBatsVsR, 2) + d(at::walksVsL) + d(at::walksVsR) +
                        d(at::hitByPitch) + d(at::catchersInterference) + 1;
    if (e.slot == 1) return true;
    return atmost(whose, d(at::runs), onBase, "more runs than times on base", v) &&
           atmost(whose, d(at::steals) + d(at::caughtStealing), 3 * onBase, "more steals than times on base", v);
}

bool clubpossible(const host::GameResult& r, Verdict& v) {
    const teamst &b = r.before, &a = r.after;
    bool ok = true;
    for (const rec::FieldInfo& f : teamst::kFields) {
        if (f.width != 1 && f.width != 2) continue;
        if (host::teamstate(f) || host::nameamong(f.name, {"thirds", "innings"})) continue;
        for (size_t k = 0; k < f.count; ++k)
            ok = countsgrew("the club", b.b, a.b, f.at + k * f.width, f.width, f.name, v) && ok;
    }
    if (!ok) return false;
    auto d = [&](size_t at, size_t width = 1) { return change(b.b, a.b, at, width); };
    using at = teamst::at;
    const long outs = 3 * d(at::innings, 2) + d(at::thirds);
    if (outs < 0 || outs > kMostInOneGame) return v.refuse("the club's outs are not one game's");
    // The club's record: one game, won or lost (a win as the file says),
    // once in each of the splits.
    const std::pair<size_t, size_t> decisions[] = {{at::won, at::lost},           {at::wonHome, at::lostHome},
                                                   {at::wonRoad, at::lostRoad},   {at::wonVsLeft, at::lostVsLeft},
                                                   {at::wonVsRight, at::lostVsRight}, {at::wonExtra, at::lostExtra},
                                                   {at::wonByOne, at::lostByOne}};
    for (auto [won, lost] : decisions)
        if (!once("the club", d(won) + d(lost), "win or loss", v)) return false;
    if (d(at::won) != r.won) return v.refuse("the club's wins differ from the game's result");
    if (!once("the club", d(at::gamesPlayed), "game", v) || !once("the club", d(at::completeGames), "complete game", v) ||
        !once("the club", d(at::shutouts), "shutout", v) || !once("the club", d(at::saves), "save", v))
        return false;
    for (size_t side : {at::batVsL, at::batVsR}) {
        const long atBats = d(side + 2 * tlb::kAtBats, 2), hits = d(side + 2 * tlb::kHits, 2);
        if (!atmost("the club", hits, atBats, "more hits than at-bats", v)) return false;
    }
    for (size_t side : {at::pitVsL, at::pitVsR}) {
        const long atBats = d(side + 2 * tlp::kAtBats, 2), hits = d(side + 2 * tlp::kHits, 2);
        if (!atmost("the club", hits, atBats, "more hits allowed than at-bats", v)) return false;
    }
    return atmost("the club", d(at::earnedRuns, 2), d(at::runsAllowed, 2), "more earned runs than runs", v);
}

// The game's pairing and its line score: two different clubs, the line
// score's home and visitors the file's club and opponent in the roles its
// letter gives them, a game's innings, and what the file says the game
// did to the club (won or lost, its runs, runs allowed, hits and errors)
// as the line score tells it.
bool linescorepossible(const host::GameResult& r, Verdict& v) {
    if (r.club == r.opponent) return v.refuse("the club is its own opponent");
    const lsc& l = r.line;
    const bool home = r.letter == 'H';
    if (l.home() != (home ? r.club : r.opponent) || l.visitors() != (home ? r.opponent : r.club))
        return v.refuse("the line score is of other clubs");
    if (l.innings() < 1 || l.innings() > kMostInOneGame / 3) return v.refuse("the line score's innings are not a game's");
    for (int value : {int(l.homeRuns()), int(l.visitorRuns()), int(l.homeHits()), int(l.visitorHits()),
                      int(l.homeErrors()), int(l.visitorErrors())})
        if (value < 0 || value > kMostInOneGame) return v.refuse("the line score's counts are not a game's");
    const long runs = home ? l.homeRuns() : l.visitorRuns(), against = home ? l.visitorRuns() : l.homeRuns();
    const long hits = home ? l.homeHits() : l.visitorHits(), errors = home ? l.homeErrors() : l.visitorErrors();
    if ((runs > against) != (r.won != 0)) return v.refuse("the line score contradicts the game's result");
    auto d = [&](size_t at, size_t width = 1) { return change(r.before.b, r.after.b, at, width); };
    using at = teamst::at;
    const long clubHits = d(at::batVsL + 2 * tlb::kHits, 2) + d(at::batVsR + 2 * tlb::kHits, 2);
    if (d(at::runs, 2) != runs || d(at::runsAllowed, 2) != against || clubHits != hits ||
        d(at::errorsMade, 2) != errors)
        return v.refuse("the line score contradicts the club's statistics");
    return true;
}

}  // namespace

namespace host {

bool onegame(const GameResult& r, std::string* why) {
    Verdict v;
    bool ok = linescorepossible(r, v) && clubpossible(r, v);
    // A club's statistics hold its players and one pitchers' batting
    // entry; each appears once in a game's changes.
    int pitchersBatting = 0;
    std::set<std::string> players;
    if (ok && r.entries.size() > size_t(statblock::kPlayers) + 1)
        ok = v.refuse("more players than a club's statistics hold");
    for (size_t i = 0; ok && i < r.entries.size(); ++i) {
        const ResultEntry& e = r.entries[i];
        if (e.slot == 1 && ++pitchersBatting > 1) ok = v.refuse("the pitchers' batting twice");
        else if (e.slot == 0 && !players.insert(stats_key(e.after)).second) ok = v.refuse("a player twice");
        else ok = playerpossible(e, v);
    }
    if (why) *why = v.why;
    return ok;
}

}  // namespace host
