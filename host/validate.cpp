// Checks of records read from files.
#include "host/validate.h"

namespace host {

// The terminator takes one of the field's bytes, so a field of 4 holds at most three characters.
bool text_ok(const uint8_t* b, size_t at, size_t size) { return le::textlen(b, at, size) < size; }

static bool all_zero(const uint8_t* b, size_t n) {
    for (size_t i = 0; i < n; ++i)
        if (b[i]) return false;
    return true;
}

bool card_ok(const newplayer& c) {
    // This comes first because an empty slot has neither a known kind nor a code and would fail
    // the checks below.
    if (all_zero(c.b, sizeof c.b)) return true;
    // 'X': a model league's player the data league did not have.
    if (!c.isBatter() && !c.isPitcher() && c.kind() != 'X') return false;
    if (c.code() == 0) return false;
    return text_ok(c.b, card::kTeam, 4) && text_ok(c.b, card::kFirstName, card::kNameSize) &&
           text_ok(c.b, card::kLastName, card::kNameSize);
}

bool league_ok(const leaguei& l) {
    if (!text_ok(l.b, league::kName, league::kNameSize) || !text_ok(l.b, league::kAbbrev, 3)) return false;
    int divisions = l.b[league::kDivisions];
    // Ten divisions and six subleagues are also the sizes of the name tables checked below.
    if (divisions > 10) return false;
    int subleagues = l.b[league::kSubleagues];
    if (subleagues > 6) return false;
    // Every slot of the table is checked, whether or not a club uses it.
    for (int t = 0; t < league::kMaxTeams; ++t) {
        const TEAMINFO* e = l.team(t);
        // The count itself is allowed: with 2 divisions, 0, 1 and 2 pass and 3 fails.
        if (e->division() > divisions) return false;
        if (!text_ok(e->b, team_entry::kName, 16) || !text_ok(e->b, team_entry::kAbbrev, 4) ||
            !text_ok(e->b, team_entry::kNickname, 16))
            return false;
    }
    // Names lie 21 bytes apart and abbreviations 3, so the third subleague's name starts 42 bytes
    // into its table. All six are checked even when the league has fewer.
    for (int s = 0; s < 6; ++s)
        if (!text_ok(l.b, league::kSubleagueNames + 21 * s, 21) || !text_ok(l.b, league::kSubleagueAbbrevs + 3 * s, 3))
            return false;
    for (int d = 0; d < 10; ++d)
        if (!text_ok(l.b, league::kDivisionNames + 11 * d, 11)) return false;
    return text_ok(l.b, league::kAutoplayEvents, 16);
}

bool schedule_day_ok(const SCH& s) {
    if (s.transaction() > 1) return false;
    for (int g = 0; g < sched::kSlots; ++g) {
        int v = s.visitors(g), h = s.home(g);
        // A club number is a slot of the league's table (255 is no club).
        if (v < 0 || v >= league::kMaxTeams || h < 0 || h >= league::kMaxTeams) return false;
        // The skip follows the range check, so even an empty slot must carry valid club numbers.
        if (s.empty(g)) continue;
        if (v == h || s.flag(g) < 0 || s.status(g) < -1) return false;
    }
    return true;
}

bool scoreboard_ok(const scorebd& s) {
    uint8_t in = s.inning();
    // The letter 'F' is 70, above the limit for innings, so it needs its own test: 50 passes, 51
    // fails and 70 passes.
    if (!(in == 'F' || in <= 50)) return false;
    if (s.day() < 0 || s.day() >= sched::kDays) return false;
    return text_ok(s.b, scorebd::at::homeName, 16) && text_ok(s.b, scorebd::at::visitorName, 16);
}

// The first byte is the block's player count, which may equal kPlayers but not exceed it.
bool statblock_ok(const statblock& s) { return s.b[0] <= statblock::kPlayers; }

bool park_ok(const bpark& p) { return text_ok(p.b, park::kName, 21) && p.number() <= 999; }

}  // namespace host
