// The host's league data functions: league, rosters, options, schedule,
// statistics, ballparks and saved games, each read whole and checked before
// it replaces anything, and written atomically.
#include <algorithm>
#include <cstring>
#include <strings.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/engine/call_log.h"
#include "host/club_files.h"
#include "host/functions.h"
#include "host/internal.h"
#include "host/league_io.h"
#include "host/validate.h"

using host::Bytes;

namespace {

// Reports the bad name itself, so callers just return 0.
bool key_ok() {
    if (host::is_league_key(currentleague)) return true;
    host::fail("Invalid league name '%.20s'", currentleague);
    return false;
}

// Turns a side (0 or 1) into the club slot it shows, or -1 when the side or the slot is out of
// range. Callers test for a negative result before they index the league's teams with it.
int slot_of(int side) {
    if (side < 0 || side > 1) return -1;
    int slot = currentteam[side];
    return slot < league::kMaxTeams ? slot : -1;
}

}  // namespace

// Reads the raw bytes with kMaxLeagueFile as the size limit. The contents are not checked here:
// callers hand them to the parser for that kind of file.
bool host::load_league_file(const s_dir& dir, const std::string& name, Bytes& out) {
    return host::read_named(dir, name.c_str(), host::kMaxLeagueFile, out);
}

bool host::store_league_file(const s_dir& dir, const std::string& name, const Bytes& bytes) {
    std::string path = host::join(dir, name.c_str());
    // An empty path from join counts as a failure and never reaches write_atomic.
    return !path.empty() && host::write_atomic(path, bytes.data(), bytes.size());
}

// Fills in the play options and leaves the record's other fields alone. The table holds the
// one-byte options; wider ones are stored separately below it.
void host::set_play_option_defaults(leaguei& l) {
    struct Default {
        size_t at;
        uint8_t value;
    };
    static constexpr Default kDefaults[] = {
        {leaguei::at::homeLineup, 0},   {leaguei::at::visitorLineup, 0}, {leaguei::at::autoMinor, league::kFortyTwentyFive},
        {leaguei::at::overUse, league::overusebyte(league::kTryToLimitOveruse, false)},      {leaguei::at::entryMode, 3},     {leaguei::at::pbpLevel, 2},
        {leaguei::at::showFlight, 1},   {leaguei::at::boardInfo, 0},     {leaguei::at::pbpTest, 0},
        {leaguei::at::homeHuman, 1},    {leaguei::at::visitorHuman, 1},  {leaguei::at::dice, 1},
        {leaguei::at::diceDelay, 2},    {leaguei::at::diceStop, 2},      {leaguei::at::splits, 1},
        {leaguei::at::autoplayWhen, 1}, {leaguei::at::autoplayWhere, 0}, {leaguei::at::autoplayWhat, 12},
        {leaguei::at::autoTrades, 0},   {leaguei::at::daysOff, 1},       {leaguei::at::viewScores, 1}};
    for (const Default& d : kDefaults) l.b[d.at] = d.value;
    // These two are 16-bit fields and the delays are 32-bit floats, so they cannot go through the
    // byte table.
    le::put16(l.b, leaguei::at::trivia, 1);
    le::put16(l.b, leaguei::at::news, 1);
    le::putf32(l.b, leaguei::at::flightDelay, 5.0f);
    le::putf32(l.b, leaguei::at::pbpDelay, 5.0f);
}

// Tests one contiguous run of bytes, from homeLineup through the 16 bytes of autoplayEvents. A
// single nonzero byte anywhere in it counts as set, so the answer depends on the record keeping
// its options together between those two offsets.
bool host::play_options_unset(const leaguei& l) {
    const uint8_t* first = l.b + leaguei::at::homeLineup;
    const uint8_t* end = l.b + leaguei::at::autoplayEvents + 16;
    return std::all_of(first, end, [](uint8_t b) { return b == 0; });
}

namespace {

// The schedule last read and found sound, as its file's bytes and its days:
// a game reads its league's schedule several times, and it changes by a day
// at a time. The same bytes are the same sound days.
struct CheckedSchedule {
    Bytes bytes;
    std::vector<SCH> days;
};
// Shared by read_schedule and currentscheduleio. It carries no league key: the comparison of the
// whole file's bytes decides whether the days still apply, so switching leagues needs no reset.
CheckedSchedule g_checkedSchedule;

}  // namespace

// The file is loaded on every call, so a change on disk is noticed; what a match saves is the
// parsing. On failure the stored schedule stays as it was.
bool host::read_schedule(std::vector<SCH>& days) {
    Bytes b;
    if (!load_league_file(RosterDirectory, host::schedule_file(currentleague), b)) return false;
    // Empty days mean that nothing has been stored yet.
    if (!g_checkedSchedule.days.empty() && b == g_checkedSchedule.bytes) {
        days = g_checkedSchedule.days;
        return true;
    }
    if (!host::parse_schedule(b.data(), b.size(), days)) return false;
    // The bytes are moved because they are no longer needed here, but the days are copied since
    // the caller keeps its own.
    g_checkedSchedule = CheckedSchedule{std::move(b), days};
    return true;
}

// Does not check the days and does not touch g_checkedSchedule: the next read finds different
// bytes and parses them. Callers must pass sound days, as writeschedule ensures by testing each
// one first.
bool host::write_schedule(const std::vector<SCH>& days) {
    return store_league_file(RosterDirectory, host::schedule_file(currentleague), host::schedule_bytes(days));
}

// Builds a fresh statistics entry from a player's card: identity, club and an active status of
// 'A', with everything else cleared. The clear must come first, or it would wipe the fields set
// after it.
void host::start_stats(playerst& e, const newplayer& card) {
    e.clear();
    e.set_code(card.code());
    e.set_year(le::u16(card.b, newplayer::at::year));
    e.set_type(card.isPitcher() ? 'P' : 'B');
    char text[card::kNameSize + 1];
    // The club field is 4 bytes and may lack a terminator; gettext stops at its end and terminates
    // the copy.
    le::gettext(card.b, newplayer::at::team, 4, text, sizeof text);
    e.set_abbrev(text);
    // Just the first byte of the first name is kept.
    e.set_initial(card.b[newplayer::at::firstName]);
    le::gettext(card.b, newplayer::at::lastName, card::kNameSize, text, sizeof text);
    e.set_lastName(text);
    e.set_status('A');
    // A batter's fielding position: his card's first.
    if (!card.isPitcher()) e.set_position(card.slotPosition(0));
}

extern "C" {

// Replaces leagueinfo and leaguemore together, and only after the whole file has parsed; a missing
// or damaged file leaves both as they were.
int readleague(int flag) {
    (void)flag;
    if (!key_ok()) return 0;
    Bytes b;
    if (!host::load_league_file(RosterDirectory, host::league_file(currentleague), b)) {
        host::fail("Unable to read league %s", currentleague);
        return 0;
    }
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    if (!host::parse_league(b.data(), b.size(), *info, *more)) {
        host::fail("League file of %s is damaged", currentleague);
        return 0;
    }
    leagueinfo = *info;
    leaguemore = *more;
    return 1;
}

// Writes leagueinfo and leaguemore under the current key. Defaults filled in on the way also stay
// in leagueinfo, so memory and file agree.
int writeleague(int flag) {
    (void)flag;
    if (!key_ok()) return 0;
    // A league written for the first time with its play options cleared (a
    // new league) starts with the defaults, not with manual entry and no
    // play-by-play.
    if (host::play_options_unset(leagueinfo)) {
        // A league file that can be loaded keeps its cleared options, even though they are all
        // zero; the defaults go in just when the load fails.
        Bytes existing;
        if (!host::load_league_file(RosterDirectory, host::league_file(currentleague), existing))
            host::set_play_option_defaults(leagueinfo);
    }
    if (!host::store_league_file(RosterDirectory, host::league_file(currentleague),
                                 host::league_bytes(leagueinfo, leaguemore))) {
        host::fail("Unable to write league %s", currentleague);
        return 0;
    }
    return 1;
}

// Loads the club that currentteam names for this side into the side's game arrays. leagueinfo must
// already hold the current league, because the club's record and name are taken from it and not
// from the roster file. Nothing is replaced until the roster has parsed.
int readroster(int side) {
    int slot = slot_of(side);
    if (slot < 0 || !key_ok()) return 0;
    Bytes b;
    auto r = std::make_unique<host::RosterData>();
    if (!host::load_league_file(RosterDirectory, host::roster_file(currentleague, slot), b) ||
        !host::parse_roster(b.data(), b.size(), *r)) {
        host::fail("Unable to read roster %d of league %s", slot, currentleague);
        return 0;
    }
    // Runs over all slots, not just the filled ones, so cards of the club shown before do not
    // linger. With 14 batters, slots 0 to 13 get 'E' and the rest 'I'.
    for (int i = 0; i < kBatters; ++i) {
        newbatter[side][i] = r->bat[i];
        batstatus[side][i] = i < r->batters ? 'E' : 'I';
    }
    for (int i = 0; i < kPitchers; ++i) {
        newpitcher[side][i] = r->pit[i];
        pitchstatus[side][i] = i < r->pitchers ? 'E' : 'I';
    }
    totbat[side] = static_cast<int16_t>(r->batters);
    totpitch[side] = static_cast<int16_t>(r->pitchers);
    teamctrl[side] = r->ctrl;
    teamtobrik[side] = r->tobrik;
    teamstats[side] = r->totals;
    battlers[side] = *leagueinfo.team(slot);
    leagueinfo.team(slot)->name(teamname[side], sizeof teamname[side]);
    // Remembers which league this side came from; managerlock asks for it after currentleague may
    // have changed.
    host::set_text(presetleague[side], sizeof presetleague[side], currentleague);
    // The result is ignored on purpose of the flow: a club without a statistics file still has a
    // readable roster.
    readplayerstats(side);
    if (side == 0) host::read_club_info(slot);
    return 1;
}

// The reverse of readroster: gathers the side's game arrays into one record and stores it as the
// roster file of the club's slot.
int writeroster(int side) {
    int slot = slot_of(side);
    if (slot < 0 || !key_ok()) return 0;
    auto r = std::make_unique<host::RosterData>();
    // Keep what the game arrays do not hold (the minor leaguers).
    Bytes old;
    if (host::load_league_file(RosterDirectory, host::roster_file(currentleague, slot), old)) {
        auto prev = std::make_unique<host::RosterData>();
        // A roster file that is missing or does not parse supplies no minor leaguers, and the
        // write goes on without them.
        if (host::parse_roster(old.data(), old.size(), *prev)) std::memcpy(r->minors, prev->minors, sizeof r->minors);
    }
    // The totals are signed 16-bit globals, so they are brought into 0..kBatters and 0..kPitchers
    // before they describe the arrays: -1 becomes 0, and a number above the maximum becomes the
    // maximum.
    r->batters = totbat[side] < 0 ? 0 : totbat[side] > kBatters ? kBatters : totbat[side];
    r->pitchers = totpitch[side] < 0 ? 0 : totpitch[side] > kPitchers ? kPitchers : totpitch[side];
    for (int i = 0; i < kBatters; ++i) r->bat[i] = newbatter[side][i];
    for (int i = 0; i < kPitchers; ++i) r->pit[i] = newpitcher[side][i];
    r->ctrl = teamctrl[side];
    r->tobrik = teamtobrik[side];
    r->totals = teamstats[side];
    if (!host::store_league_file(RosterDirectory, host::roster_file(currentleague, slot), host::roster_bytes(*r))) {
        host::fail("Unable to write roster %d of league %s", slot, currentleague);
        return 0;
    }
    // Club info goes with side 0 alone, as in readroster. It follows the roster, so a 0 from here
    // comes after the roster file has been stored.
    if (side == 0 && !host::write_club_info(slot)) return 0;
    return 1;
}

// Loads the statistics of the side's club and lists their card codes in statcardno. Returns 0 when
// there is no usable file.
int readplayerstats(int flag) {
    // The game reads a side (0 or 1); the statistics windows pass other
    // flags (10) and read the main window's team, side 0.
    const int side = flag == 1 ? 1 : 0;
    int slot = slot_of(side);
    // Tests the key directly instead of through key_ok, so an invalid name gives 0 without a
    // failure message.
    if (slot < 0 || !host::is_league_key(currentleague)) return 0;
    Bytes b;
    auto s = std::make_unique<statblock>();
    s->clear();
    bool ok = host::load_league_file(StatsDirectory, host::stats_file(currentleague, slot), b) &&
              host::parse_stats(b.data(), b.size(), *s);
    // Replaced even when the load failed: the cleared block then takes the place of the previous
    // club's numbers.
    playerstats[side] = *s;
    // Entry i of statcardno belongs to entry i of the block, and 0 marks the places past its
    // count.
    for (int i = 0; i < 75; ++i) statcardno[side][i] = i < s->count() ? s->entry(i)->code() : 0;
    return ok ? 1 : 0;
}

// Parses into a local record first, so option keeps its values when the file is missing or
// damaged. No failure is reported here, just the 0.
int readoptions(void) {
    Bytes b;
    opt o;
    if (!host::load_league_file(GameDirectory, host::kOptionsFile, b) || !host::parse_options(b.data(), b.size(), o))
        return 0;
    option = o;
    return 1;
}

int writeoptions(int flag) {
    (void)flag;
    if (!host::store_league_file(GameDirectory, host::kOptionsFile, host::options_bytes(option))) {
        host::fail("Unable to save the options");
        return 0;
    }
    return 1;
}

// Brings the league's play options into the game's option record, which keeps them at other
// offsets. The change is in memory; writeoptions is what saves it. Of bullpenLogic just bit 0
// follows the league: a value of 6 becomes 7 when the league uses the bullpen logic, and stays 6
// when it does not.
void CopyOptionsFromLeague(int mode) {
    const uint8_t* l = leagueinfo.b;
    uint8_t* o = option.b;
    // One field to copy: its offset in the options, its offset in the league record and its width
    // in bytes. A width too large would run over the neighbouring option. Raw bytes suffice for
    // numbers and floats alike, as the values are copied without being interpreted.
    struct Pair {
        size_t to, from, width;
    } pairs[] = {{opt::at::entryMode, leaguei::at::entryMode, 1}, {opt::at::pbpLevel, leaguei::at::pbpLevel, 1},
                 {opt::at::showFlight, leaguei::at::showFlight, 1}, {opt::at::boardInfo, leaguei::at::boardInfo, 1},
                 {opt::at::trivia, leaguei::at::trivia, 2},       {opt::at::news, leaguei::at::news, 2},
                 {opt::at::pbpTest, leaguei::at::pbpTest, 1},     {opt::at::flightDelay, leaguei::at::flightDelay, 4},
                 {opt::at::pbpDelay, leaguei::at::pbpDelay, 4},   {opt::at::dice, leaguei::at::dice, 1},
                 {opt::at::diceDelay, leaguei::at::diceDelay, 1}, {opt::at::diceStop, leaguei::at::diceStop, 1},
                 {opt::at::splits, leaguei::at::splits, 1},       {opt::at::music, leaguei::at::music, 1},
                 {opt::at::crowd, leaguei::at::crowd, 1},                   {opt::at::vendor, leaguei::at::vendor, 1},
                 {opt::at::batCrack, leaguei::at::batCrack, 1},                {opt::at::soundByte, leaguei::at::soundByte, 1},
                 {opt::at::diceSounds, leaguei::at::diceSounds, 1},              {opt::at::homeRunSound, leaguei::at::homeRunSound, 1},
                 {opt::at::autoplayWhen, leaguei::at::autoplayWhen, 1}, {opt::at::autoplayWhere, leaguei::at::autoplayWhere, 1},
                 {opt::at::autoplayWhat, leaguei::at::autoplayWhat, 1}, {opt::at::autoTrades, leaguei::at::autoTrades, 1},
                 {opt::at::daysOff, leaguei::at::daysOff, 1},     {opt::at::viewScores, leaguei::at::viewScores, 1},
                 {opt::at::resultFiles, leaguei::at::resultFiles, 1}, {opt::at::subsets, leaguei::at::subsets, 4},
                 {opt::at::savePbp, leaguei::at::savePbp, 1},     {opt::at::autoplayEvents, leaguei::at::autoplayEvents, 16},
                 {opt::at::homeLineup, leaguei::at::homeLineup, 1}, {opt::at::visitorLineup, leaguei::at::visitorLineup, 1}};
    for (auto& p : pairs) std::memcpy(o + p.to, l + p.from, p.width);
    // Who manages each side: a person's game (1) keeps the league's choice;
    // set-up and autoplay (0) copy it as well, the set-up then changes it.
    o[opt::at::homeHuman] = l[leaguei::at::homeHuman];
    o[opt::at::visitorHuman] = l[leaguei::at::visitorHuman];
    // How the league treats minor leaguers (the 40/25 method, automatic
    // transactions): the game set-up, the eligible players and autoplay
    // read it there.
    o[opt::at::rosterMode] = l[leaguei::at::autoMinor];
    // A person's game shows the pitcher's endurance left on the field.
    o[opt::at::showEndurance] = mode == 1 ? 1 : 0;
    // The league's "Use 'Super Tobrik' Bullpen" puts the clubs' bullpen
    // logic and pitcher removal settings in force between plays.
    o[opt::at::bullpenLogic] = uint8_t((o[opt::at::bullpenLogic] & ~1u) |
                                     ((l[leaguei::at::computerManager] & league::kUseBullpenLogic) ? 1u : 0u));
}

// Moves one day between the schedule file and legschedule: mode 0 reads day currentday, mode 2
// stores it, and any other mode gives 0. Storing rewrites the whole file, which is why the
// schedule is read in both cases.
int currentscheduleio(int mode) {
    // A non-null answer from hostcall is returned at once, before any global or file is used.
    if (const int* a = eng::hostcall("currentscheduleio(%d)", mode)) return *a;
    if (!key_ok()) return 0;
    if (currentday < 0 || currentday >= sched::kDays) return 0;
    std::vector<SCH> days;
    if (!host::read_schedule(days)) {
        host::fail("Unable to read the schedule of %s", currentleague);
        return 0;
    }
    if (mode == 0) {
        legschedule = days[currentday];
        return 1;
    }
    // The day is checked before it enters the schedule, since one bad day would be written along
    // with all the good ones.
    if (mode != 2 || !host::schedule_day_ok(legschedule)) return 0;
    days[currentday] = legschedule;
    // Kept in a variable because the same bytes are first written and then remembered for the next
    // read.
    Bytes written = host::schedule_bytes(days);
    // A failed write returns before g_checkedSchedule is replaced, so it goes on describing a
    // schedule that was read from disk.
    if (!host::store_league_file(RosterDirectory, host::schedule_file(currentleague), written)) {
        host::fail("Unable to write the schedule of %s", currentleague);
        return 0;
    }
    // Sound days read, with one sound day put in their place.
    g_checkedSchedule = CheckedSchedule{std::move(written), std::move(days)};
    return 1;
}

// Leaves its answer in the globals mm, dd and yy. day counts from 0; one out of range returns 0
// and leaves the three unchanged.
int figurescheduleday(int day) {
    if (day < 0 || day >= sched::kDays) return 0;
    host::Date d = host::schedule_date(leagueinfo, day);
    mm = static_cast<int16_t>(d.month);
    dd = static_cast<int16_t>(d.day);
    yy = static_cast<int16_t>(d.year);
    return 1;
}

// readballpark, writeballpark: host/club_files.cpp.

int savethegame(const char* name) {
    // The name is joined to GameDirectory, so a plain base name is required.
    if (!host::is_base_name(name)) return 0;
    if (!host::store_league_file(GameDirectory, name, host::saved_bytes())) {
        host::fail("Unable to save the game");
        return 0;
    }
    return 1;
}

// A missing file and one that does not parse give the same message and the same 0.
int readsaved(const char* name) {
    if (!host::is_base_name(name)) return 0;
    Bytes b;
    if (!host::load_league_file(GameDirectory, name, b) || !host::parse_saved(b.data(), b.size())) {
        host::fail("Unable to read saved game %.64s", name);
        return 0;
    }
    return 1;
}

// Reads nothing; the answer is a constant 1.
int readpitchershit(void) { return 1; }

// Answers 1 whether or not the sides have statistics: readplayerstats replaces each side's block
// either way, and its result is not passed on.
int readstatsforgame(int flag) {
    (void)flag;
    readplayerstats(0);
    readplayerstats(1);
    return 1;
}

int startleague(void) {
    // Set in leagueinfo first, because that is the record writeleague stores.
    le::put16(leagueinfo.b, leaguei::at::startedGames, 1);
    return writeleague(1);
}

// Looks for a player's card by code, batters before pitchers, and copies the card found into
// rosterrec. The index returned counts within the batters or within the pitchers, so the caller
// needs kind to know which. When nothing is found, the answer is -1, and rosterrec and kind stay
// untouched.
int findslot(int side, int code, char* kind) {
    if (side < 0 || side > 1 || code <= 0) return -1;
    for (int i = 0; i < kBatters; ++i)
        if (newbatter[side][i].kind() && newbatter[side][i].code() == code) {
            rosterrec = newbatter[side][i];
            if (kind) *kind = 'B';
            return i;
        }
    for (int i = 0; i < kPitchers; ++i)
        if (newpitcher[side][i].kind() && newpitcher[side][i].code() == code) {
            rosterrec = newpitcher[side][i];
            if (kind) *kind = 'P';
            return i;
        }
    return -1;
}

// Returns a pointer into playerstats, not a copy: changes through it change the block, and the
// next readplayerstats for that side puts other contents under it. Null when the code has no
// entry.
playerst* FindStats(int side, int code) {
    if (side < 0 || side > 1 || code <= 0) return nullptr;
    statblock& s = playerstats[side];
    for (int i = 0; i < s.count(); ++i)
        if (s.entry(i)->code() == code) return s.entry(i);
    return nullptr;
}

// The share of the season a club has played, from 0 to 1. With 41 won and 40 lost of 162 scheduled
// games it is 81 / 162 = 0.5; a 163rd game still gives 1. A league with no scheduled games gives
// 0, which also avoids the division by zero.
float ComputeGamesPlayedRatio(int side) {
    if (side < 0 || side > 1) return 0.0f;
    int played = teamstats[side].won() + teamstats[side].lost();
    int scheduled = leagueinfo.b[leaguei::at::gamesPerTeam];
    if (scheduled <= 0) return 0.0f;
    float r = static_cast<float>(played) / static_cast<float>(scheduled);
    return r > 1.0f ? 1.0f : r;
}

void applyvgaparkfixes(vgapark* park, int teamYear, int parkNumber) {
    // Our parks need no corrections for old seasons.
    (void)park, (void)teamYear, (void)parkNumber;
}

int adjustleague(float factor) {
    // Written as a negated range so that a factor that is not a number is refused too: every
    // comparison with it is false.
    if (!(factor > 0.0f && factor <= 10.0f) || !key_ok()) return 0;
    // Every club's roster is read before any is written: a club that cannot
    // be read leaves the league as it was, and says so.
    std::vector<std::pair<std::string, std::unique_ptr<host::RosterData>>> rosters;
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!leagueinfo.team(slot)->inUse()) continue;
        Bytes b;
        auto r = std::make_unique<host::RosterData>();
        std::string name = host::roster_file(currentleague, slot);
        if (!host::load_league_file(RosterDirectory, name, b) || !host::parse_roster(b.data(), b.size(), *r)) {
            host::fail("Unable to read roster %d of league %s", slot, currentleague);
            return 0;
        }
        // The file name is kept beside the roster, so the second pass need not work out the slot
        // again.
        rosters.emplace_back(std::move(name), std::move(r));
    }
    // Scale every club's card at-bats and innings pitched.
    auto scale = [factor](newplayer& c, size_t at) {
        float v = static_cast<float>(le::u16(c.b, at)) * factor;
        // Rounds to the nearest whole number and stops at what 16 bits hold: 333 times 1.5 is
        // 499.5 and is stored as 500, while 60000 times 2 is stored as 65535.
        le::put16(c.b, at, v > 65535.0f ? 65535u : static_cast<unsigned>(v + 0.5f));
    };
    // Just the cards within the roster's counts are scaled. The rest of the parsed roster goes
    // back into the file with them.
    for (auto& [name, r] : rosters) {
        for (int i = 0; i < r->batters; ++i) scale(r->bat[i], newplayer::at::atBats);
        for (int i = 0; i < r->pitchers; ++i) scale(r->pit[i], newplayer::at::innings);
        if (!host::store_league_file(RosterDirectory, name, host::roster_bytes(*r))) {
            host::fail("Unable to write roster of league %s", currentleague);
            return 0;
        }
    }
    return 1;
}

// autodayoff: host/days_off.cpp.

// getminor: host/minor_league.cpp.

// A club's computer manager is locked with its league: the commissioner's
// lock (which can be set only before the league starts) fixes the managers
// of its clubs too, so that nobody tunes them during the season. The
// side's club belongs to the league its roster was read from. The flag
// (1 before an edit, 2 after an export) asks the same question.
int managerlock(int side, int flag) {
    (void)flag;
    if (side < 0 || side > 1) return 0;
    // One byte longer than the stored name, so the key is terminated even when the name fills its
    // field.
    char key[sizeof presetleague[0] + 1] = {};
    // A side whose roster has not been read has no league of its own yet, and the current one
    // stands in.
    std::memcpy(key, presetleague[side][0] ? presetleague[side] : currentleague, sizeof presetleague[0]);
    if (!host::is_league_key(key)) return 0;
    // For the current league the record in memory decides, including changes not yet written to
    // its file.
    if (strncasecmp(key, currentleague, sizeof key) == 0) return leaguelockedas(leagueinfo, key) ? 1 : 0;
    // Another league is parsed into local records, so that asking about its lock does not replace
    // leagueinfo. If its file cannot be read, the answer is 0, not locked.
    Bytes b;
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    if (!host::load_league_file(RosterDirectory, host::league_file(key), b) ||
        !host::parse_league(b.data(), b.size(), *info, *more))
        return 0;
    return leaguelockedas(*info, key) ? 1 : 0;
}

// restartleague: host/league_restart.cpp.

int carboncopyleague(int a, int b) {
    (void)a, (void)b;
    if (!key_ok()) return 0;
    // Every club in use gets a roster file (empty when it has none yet).
    for (int slot = 0; slot < league::kMaxTeams; ++slot) {
        if (!leagueinfo.team(slot)->inUse()) continue;
        std::string name = host::roster_file(currentleague, slot);
        Bytes b;
        // Any roster file that loads is left alone; its contents are not parsed here.
        if (host::load_league_file(RosterDirectory, name, b)) continue;
        auto r = std::make_unique<host::RosterData>();
        // Every part of the record is cleared one by one, the minor leaguers included, before it
        // is stored as an empty roster.
        for (auto& c : r->bat) c.clear();
        for (auto& c : r->pit) c.clear();
        r->ctrl.clear();
        r->tobrik.clear();
        r->totals.clear();
        std::memset(r->minors, 0, sizeof r->minors);
        if (!host::store_league_file(RosterDirectory, name, host::roster_bytes(*r))) return 0;
    }
    return 1;
}

// Writes a schedule of sched::kDays cleared days for the current league, in place of one that is
// there already.
int createschedfile(void) {
    if (!key_ok()) return 0;
    std::vector<SCH> days(sched::kDays);
    for (auto& day : days) day.clear();
    return host::write_schedule(days) ? 1 : 0;
}

int writeschedule(const SCH* days, int count) {
    // The file is replaced whole, so a partial schedule is refused: count must be exactly
    // sched::kDays.
    if (!key_ok() || !days || count != sched::kDays) return 0;
    std::vector<SCH> all(days, days + count);
    // All days are checked before the write, so one bad day leaves the old schedule in place.
    for (const SCH& day : all)
        if (!host::schedule_day_ok(day)) return 0;
    return host::write_schedule(all) ? 1 : 0;
}

}  // extern "C"
