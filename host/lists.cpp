// The list classes over the league files.
#include "host/lists.h"

#include <dirent.h>
#include <strings.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "host/functions.h"
#include "host/internal.h"
#include "host/league_io.h"
#include "host/shared_state.h"
#include "host/hooks.h"

namespace {

// Fails alike for a path that can't be formed, an unreadable file and a damaged one. The parser
// fills both records, so callers that want only info still have to supply more.
bool load_league(const char* key, leaguei& info, leaguem& more) {
    std::string path = host::join(RosterDirectory, host::league_file(key).c_str());
    host::Bytes b;
    return !path.empty() && host::read_file(path, host::kMaxLeagueFile, b) &&
           host::parse_league(b.data(), b.size(), info, more);
}

std::string entry_name(const TEAMINFO& t) {
    char name[16];
    t.name(name, sizeof name);
    return name;
}

// The league key of a league file name: "2026DM", "2026DM.LEG" or
// "2026dm.leg" all name league 2026DM; anything else names none.
void key_of(const char* file, char* out) {
    // Emptied before any test, so each rejected name leaves an empty key, which the Load methods
    // take as "no league". The caller's buffer must hold kLeagueNameSize bytes. With "2026dm.leg"
    // the length is 10 and the tail matches, so n drops to 6 and "2026dm" goes on to the key
    // check.
    out[0] = 0;
    if (!file) return;
    size_t n = std::strlen(file);
    if (n == 10 && strcasecmp(file + 6, ".LEG") == 0) n = 6;
    if (n != 6) return;
    char key[7];
    std::memcpy(key, file, 6);
    key[6] = 0;
    if (host::is_league_key(key)) host::set_text(out, kLeagueNameSize, key);
}

// Differs from load_league only in the folder: a club list may be built over another directory
// than RosterDirectory, and must go on reading from it.
bool load_league_in(const s_dir& dir, const char* key, leaguei& info, leaguem& more) {
    std::string path = host::join(dir, host::league_file(key).c_str());
    host::Bytes b;
    return !path.empty() && host::read_file(path, host::kMaxLeagueFile, b) &&
           host::parse_league(b.data(), b.size(), info, more);
}

// This text is both what the lists show and what Rebuild compares to break ties, so a change of
// its form also changes the sort order.
std::string card_name(const newplayer& p) {
    char first[16], last[16];
    p.firstName(first, sizeof first);
    p.lastName(last, sizeof last);
    return std::string(last) + ", " + first;
}

}  // namespace

// ---------------------------------------------------------------- leagues

ULeagueList::ULeagueList() { Refresh(); }

// The club list handed out by GetTeams belongs to this object and ends with it.
ULeagueList::~ULeagueList() { delete teams_; }

// keys_ and names_ run in parallel, one entry a row, and a row number is only good until the next
// Refresh. A folder that can't be opened leaves both empty.
void ULeagueList::Refresh() {
    keys_.clear();
    names_.clear();
    DIR* d = opendir(RosterDirectory.path);
    if (!d) return;
    std::vector<std::string> found;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        // Six characters of key and four of extension make 10; testing the length first keeps the
        // offset of 6 inside the string.
        if (n.size() != 10 || strcasecmp(n.c_str() + 6, ".LEG") != 0) continue;
        std::string key = n.substr(0, 6);
        if (host::is_league_key(key.c_str())) found.push_back(key);
    }
    closedir(d);
    // readdir promises no order, so the keys are sorted to give the rows a repeatable one.
    std::sort(found.begin(), found.end());
    for (auto& key : found) {
        auto info = std::make_unique<leaguei>();
        auto more = std::make_unique<leaguem>();
        // A file that doesn't parse gets no row. Skipping it before either push keeps the two
        // vectors in step.
        if (!load_league(key.c_str(), *info, *more)) continue;
        char name[league::kNameSize];
        info->name(name, sizeof name);
        keys_.push_back(key);
        // The first four characters of the key go before the league's own name: key "2026DM" gives
        // "2026 " and then the name.
        names_.push_back(key.substr(0, 4) + " " + name);
    }
}

std::vector<std::string> ULeagueList::GetNames() const { return names_; }

int ULeagueList::GetLeagueName(int row, char* out) const {
    if (row < 0 || row >= Count() || !out) return 0;
    host::set_text(out, kLeagueNameSize, keys_[row].c_str());
    return 1;
}

// Makes the row's league the current one. Answers 0 for a bad row, a league that may not be
// selected now, or one that fails to load; in each case currentleague ends as it was.
int ULeagueList::GetLeague(int row) {
    if (row < 0 || row >= Count()) return 0;
    // A league the other side's operation holds is not selected; one the
    // running operation selects is its own from now on.
    if (!host::select_league_allowed(keys_[row].c_str())) return 0;
    // readleague is called with the new key already in currentleague, so the old key has to be
    // saved first for the way back.
    char keep[kLeagueNameSize];
    std::memcpy(keep, currentleague, sizeof keep);
    host::set_text(currentleague, sizeof currentleague, keys_[row].c_str());
    if (readleague(1)) {
        // Only reached once the league has loaded, so a failed selection takes nothing for the
        // running operation.
        host_take_league_operation();
        return 1;
    }
    std::memcpy(currentleague, keep, sizeof keep);
    return 0;
}

// Each call deletes the list the previous one returned, even when the new row is bad, so callers
// must neither keep the old pointer nor delete the result.
UTeamList* ULeagueList::GetTeams(int row, int withFreeAgents) {
    delete teams_;
    // Cleared before the row test: the early return would otherwise leave a deleted pointer for
    // the destructor to delete again.
    teams_ = nullptr;
    if (row < 0 || row >= Count()) return nullptr;
    teams_ = new UTeamList(keys_[row].c_str(), withFreeAgents);
    return teams_;
}

// The league record of a row, or null.
static std::unique_ptr<leaguei> load_league_row(const std::vector<std::string>& keys, int row) {
    if (row < 0 || row >= static_cast<int>(keys.size())) return nullptr;
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    if (!load_league(keys[row].c_str(), *info, *more)) return nullptr;
    return info;
}

std::vector<std::string> ULeagueList::GetInfoLines(int row) const {
    std::vector<std::string> lines;
    auto info = load_league_row(keys_, row);
    if (!info) return lines;
    char name[league::kNameSize];
    info->name(name, sizeof name);
    int clubs = 0;
    // Clubs are counted by going through the slots, as the used ones need not be consecutive.
    for (int t = 0; t < league::kMaxTeams; ++t) clubs += info->team(t)->inUse();
    lines.push_back("[1]" + std::to_string(info->year()) + " " + name);
    lines.push_back("[0]Clubs: " + std::to_string(clubs) + "  Games per team: " +
                    std::to_string(info->b[leaguei::at::gamesPerTeam]));
    lines.push_back(info->started() ? "[4]Season started" : "[4]Season not started");
    return lines;
}

std::vector<std::string> ULeagueList::GetSubLeagueNames(int row) const {
    std::vector<std::string> names;
    auto info = load_league_row(keys_, row);
    if (!info) return names;
    // The count comes from the file, so it is capped at 6. Names are 21 bytes apart (the third
    // starts at 42), and the cap keeps the reads within 126 bytes of subleagueNames.
    int n = std::min<int>(info->b[leaguei::at::subleagues], 6);
    for (int s = 0; s < n; ++s) {
        char text[21];
        le::gettext(info->b, leaguei::at::subleagueNames + 21 * s, 21, text, sizeof text);
        names.push_back(text);
    }
    return names;
}

// Answers -1 when the current league has no row, for instance because its file appeared after the
// last Refresh.
int ULeagueList::GetCurrentLeagueID() const { return FindLeague(currentleague); }

int ULeagueList::FindLeague(const char* key) const {
    // The null test sits in the loop condition, so a null key falls straight through to -1. Case
    // is ignored, as file names may carry the key in either case.
    for (int i = 0; key && i < Count(); ++i)
        if (strcasecmp(keys_[i].c_str(), key) == 0) return i;
    return -1;
}

// ------------------------------------------------------------------ clubs

UTeamList::UTeamList() : dir_(RosterDirectory) {}

UTeamList::UTeamList(const char* leagueKey, int withFreeAgents) : dir_(RosterDirectory) {
    // Must come before Load, which reads league_. A name that is no league key leaves it empty,
    // and the list then has at most the free agents' row.
    key_of(leagueKey, league_);
    Load(withFreeAgents);
}

UTeamList::UTeamList(const s_dir& directory, const char* leagueFile, int withFreeAgents) : dir_(directory) {
    key_of(leagueFile, league_);
    Load(withFreeAgents);
}

// players_ is deliberately not copied: each list deletes its own, and a shared pointer would be
// deleted twice.
UTeamList::UTeamList(const UTeamList& other)
    : dir_(other.dir_), slots_(other.slots_), names_(other.names_) {
    std::memcpy(league_, other.league_, sizeof league_);
}

UTeamList& UTeamList::operator=(const UTeamList& other) {
    // Without this test, assigning a list to itself would throw away the player list it has handed
    // out.
    if (this == &other) return *this;
    delete players_;
    players_ = nullptr;
    dir_ = other.dir_;
    std::memcpy(league_, other.league_, sizeof league_);
    slots_ = other.slots_;
    names_ = other.names_;
    return *this;
}

// Fills slots_ and names_ in step. The free agents, if wanted, are row 0 with slot -1, and are
// there even when the league can't be read. With clubs in slots 0 and 3 the slots become -1, 0, 3,
// so row 2 stands for slot 3. It only appends, so it expects empty vectors.
void UTeamList::Load(int withFreeAgents) {
    if (withFreeAgents) {
        slots_.push_back(-1);
        names_.push_back("Free Agents");
    }
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    if (!league_[0] || !load_league_in(dir_, league_, *info, *more)) return;
    for (int t = 0; t < league::kMaxTeams; ++t)
        if (info->team(t)->inUse()) {
            slots_.push_back(t);
            names_.push_back(entry_name(*info->team(t)));
        }
}

UTeamList::~UTeamList() { delete players_; }

std::vector<std::string> UTeamList::GetNames() const { return names_; }

// The answer -1 has two meanings, a row out of range and the free agents' row; a caller that must
// tell them apart has to look at slots_ itself.
int UTeamList::ConvertIndex(int row) const { return row >= 0 && row < Count() ? slots_[row] : -1; }

void UTeamList::ConvertIndexes(intRWGOrderedVector& rows) const {
    // Converted in place: order and length stay, and rows without a club become -1.
    for (auto& r : rows) r = ConvertIndex(r);
}

int UTeamList::ReverseIndex(int slot) const {
    // The test for slot >= 0 keeps -1 from matching the free agents' row, whose stored slot is
    // also -1.
    for (int i = 0; i < Count(); ++i)
        if (slots_[i] == slot && slot >= 0) return i;
    return -1;
}

void UTeamList::GetLeagueName(char* out) const {
    if (out) host::set_text(out, kLeagueNameSize, league_);
}

// Loads the club of a row on side 0 or 1, selecting its league first if another one is current.
// The free agents' row is refused, since its slot is -1.
int UTeamList::GetTeam(int row, int side) {
    int slot = ConvertIndex(row);
    if (slot < 0 || side < 0 || side > 1 || !league_[0]) return 0;
    if (!host::select_league_allowed(league_)) return 0;
    char keep[kLeagueNameSize];
    std::memcpy(keep, currentleague, sizeof keep);
    host::set_text(currentleague, sizeof currentleague, league_);
    // The league is read again only if the key really changes; a second club of the same league
    // costs just its roster.
    if (strcasecmp(keep, league_) != 0 && !readleague(1)) {
        std::memcpy(currentleague, keep, sizeof keep);
        return 0;
    }
    uint8_t keepTeam = currentteam[side];
    // Set before readroster, which is given only the side and not the club; the saved number goes
    // back if the read fails.
    currentteam[side] = static_cast<uint8_t>(slot);
    if (readroster(side)) {
        // The club of a running operation is its own; a second club (a
        // transfer's target) is only held with its league.
        if (side == 0) host_take_league_operation();
        else host_hold_league(league_);
        return 1;
    }
    currentteam[side] = keepTeam;
    return 0;
}

// The result stays owned by this list and lasts until the next GetPlayers, an assignment to the
// list, or its end.
UPlayerList* UTeamList::GetPlayers(int row) {
    delete players_;
    players_ = nullptr;
    if (row < 0 || row >= Count()) return nullptr;
    // Takes slots_[row] directly rather than ConvertIndex: the row is already checked, and a -1
    // here is wanted, as UPlayerList turns it into the free agents.
    players_ = new UPlayerList(dir_, league_, 0, slots_[row]);
    return players_;
}

std::vector<std::string> UTeamList::GetInfoLines(int row) const {
    std::vector<std::string> lines;
    int slot = ConvertIndex(row);
    if (slot < 0) {
        // Separates the free agents' row from a row out of range, which gets no lines.
        if (row == 0 && Count() && slots_[0] == -1) {
            UPlayerList free(dir_, league_, 0, UPlayerList::kFreeAgents);
            lines.push_back("[1]Free agents of the league");
            lines.push_back("[0]Players: " + std::to_string(free.Count()));
        }
        return lines;
    }
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    if (!load_league_in(dir_, league_, *info, *more)) return lines;
    const TEAMINFO* t = info->team(slot);
    char abbrev[4], nick[16];
    t->abbrev(abbrev, sizeof abbrev);
    t->nickname(nick, sizeof nick);
    lines.push_back("[1]" + std::to_string(t->year()) + " " + entry_name(*t) + " " + nick + " (" + abbrev + ")");
    lines.push_back("[0]Division " + std::to_string(t->division()) + "  Won " + std::to_string(t->b[TEAMINFO::at::wins]) +
                    "  Lost " + std::to_string(t->b[TEAMINFO::at::losses]));
    return lines;
}

// ---------------------------------------------------------------- players

namespace {

// A rate per nine innings, in hundredths (0 without innings).
int per_nine(int count, int innings) { return innings > 0 ? count * 900 / innings : 0; }

// Positions a batter's filter value stands for: 2 to 9 one position, 10
// the outfield, 11 the middle infield.
bool plays(const newplayer& p, int position, int maxRange) {
    // Position and range must fit in the same slot. For position 10 and maxRange 2, a slot at 8
    // with range 3 fails, but a later slot at 7 with range 2 still passes the card. Slots with
    // position 0 are empty.
    for (int s = 0; s < 8; ++s) {
        unsigned at = p.slotPosition(s);
        if (at == 0) continue;
        bool match = position == 10 ? (at >= 7 && at <= 9) : position == 11 ? (at == 4 || at == 6) : int(at) == position;
        if (match && int(p.slotRange(s)) <= maxRange) return true;
    }
    return false;
}

}  // namespace

UPlayerList::UPlayerList() : dir_(RosterDirectory) {}

UPlayerList::UPlayerList(const char* leagueKey, int team) : dir_(RosterDirectory) {
    key_of(leagueKey, league_);
    // Numbers outside 0 to kMaxTeams - 1 select the free agents instead of failing.
    team_ = team < 0 || team >= league::kMaxTeams ? kFreeAgents : team;
    Load();
}

// The unnamed third argument is ignored.
UPlayerList::UPlayerList(const s_dir& directory, const char* leagueFile, int, int team) : dir_(directory) {
    key_of(leagueFile, league_);
    team_ = team < 0 || team >= league::kMaxTeams ? kFreeAgents : team;
    Load();
}

// Keeps cards_ and refs_ parallel and in file order; sorting and filtering later touch only
// order_, so a reference stays with its card. An unreadable file gives an empty list.
void UPlayerList::Load() {
    cards_.clear();
    refs_.clear();
    if (!league_[0]) return;
    host::Bytes b;
    if (team_ < 0) {
        std::string path = host::join(dir_, host::freeagent_file(league_).c_str());
        if (!path.empty() && host::read_file(path, host::kMaxLeagueFile, b))
            host::parse_freeagents(b.data(), b.size(), cards_);
        // A free agent's reference is simply his place in the file, with no kind mixed in.
        for (int i = 0; i < static_cast<int>(cards_.size()); ++i) refs_.push_back(i);
    } else {
        std::string path = host::join(dir_, host::roster_file(league_, team_).c_str());
        auto r = std::make_unique<host::RosterData>();
        if (!path.empty() && host::read_file(path, host::kMaxLeagueFile, b) &&
            host::parse_roster(b.data(), b.size(), *r)) {
            // A club player's reference holds his number above the low byte and his kind in it:
            // batter 3 is 3 * 256 + 66 = 834, pitcher 3 is 768 + 80 = 848. ReverseIndex builds the
            // same value.
            for (int i = 0; i < r->batters; ++i) cards_.push_back(r->bat[i]), refs_.push_back(i << 8 | 'B');
            for (int i = 0; i < r->pitchers; ++i) cards_.push_back(r->pit[i]), refs_.push_back(i << 8 | 'P');
        }
    }
    Rebuild();
}

// Limits on batting are put only to batters and limits on pitching only to pitchers, so a minimum
// of at-bats alone doesn't remove the pitchers; who_ does that.
bool UPlayerList::Passes(const newplayer& p) const {
    if (who_ == WhoBatters && !p.isBatter()) return false;
    if (who_ == WhoPitchers && !p.isPitcher()) return false;
    char last[16], team[4];
    p.lastName(last, sizeof last);
    p.team(team, sizeof team);
    // Compares only as many letters as were typed, ignoring case: "sm" keeps Smith. An empty text
    // keeps everyone.
    if (name_[0] && strncasecmp(last, name_, std::strlen(name_)) != 0) return false;
    if (teamCode_[0] && strncasecmp(team, teamCode_, std::strlen(teamCode_)) != 0) return false;
    if (p.year() < minYear_ || p.year() > maxYear_) return false;
    if (p.isBatter()) {
        if (p.atBats() < minAtBats_) return false;
        // Values below 2 mean no position was chosen. A maxRange_ of 0 or less stands for 5.
        if (position_ >= 2 && !plays(p, position_, maxRange_ <= 0 ? 5 : maxRange_)) return false;
        // Bats: 1 left, 2 right, 3 switch (the card keeps 1 right, 2 left).
        static const unsigned kCardBats[4] = {0, 2, 1, 3};
        // The range test also guards the table index; other values of bats_ let every batter
        // through.
        if (bats_ >= 1 && bats_ <= 3 && p.bats() != kCardBats[bats_]) return false;
    }
    if (p.isPitcher()) {
        if (le::u16(p.b, newplayer::at::innings) < minInnings_) return false;
        if (type_ == PitCloser && le::bits(p.b[newplayer::at::closerWild], 7, 5) < 4) return false;
        // An endurance of 0 means the pitcher doesn't have that role. One with both endurances
        // passes as starter and as reliever.
        if (type_ == PitStarter && p.starterEndurance() == 0) return false;
        if (type_ == PitReliever && p.reliefEndurance() == 0) return false;
        if (throws_ == 1 && !p.throwsLeft()) return false;
        if (throws_ == 2 && p.throwsLeft()) return false;
    }
    return true;
}

// Builds order_, the indexes of the passing cards in display order. A row leads through
// order_[row] to cards_ and refs_, so rows change their meaning here while the cards stay put.
void UPlayerList::Rebuild() {
    order_.clear();
    for (int i = 0; i < static_cast<int>(cards_.size()); ++i)
        if (Passes(cards_[i])) order_.push_back(i);
    // The order's value of a card, smaller first; players the order does
    // not rate (the other kind) go after those it rates.
    auto key = [this](int i) -> long {
        const newplayer& p = cards_[i];
        constexpr long kUnrated = 1L << 30;
        const bool bat = p.isBatter();
        const int innings = le::u16(p.b, newplayer::at::innings);
        switch (how_) {
            // Negated so that high values sort first: averages 300 and 250 become -300 and -250.
            // The earned run average below keeps its sign, as less is better there.
            case HowAverage: return bat ? -long(p.average()) : kUnrated;
            case HowAtBats: return bat ? -long(p.atBats()) : kUnrated;
            case HowHomeRuns: return bat ? -long(p.b[newplayer::at::homeRuns]) : kUnrated;
            case HowSlugging: return bat ? -long(le::u16(p.b, newplayer::at::slugging)) : kUnrated;
            case HowOnBase: return bat ? -long(le::u16(p.b, newplayer::at::onBase)) : kUnrated;
            case HowProductivity:
                return bat ? -long(p.ops()) : kUnrated;
            case HowStolenBases: return bat ? -long(p.b[newplayer::at::stolenBases]) : kUnrated;
            // Without innings a pitcher has no meaningful rate; as unrated he goes last instead of
            // leading the list with 0.
            case HowEra: return !bat && innings ? long(p.era()) : kUnrated;
            case HowBaserunners:
                // With 180 hits, 60 walks and 200 innings this is 240 * 900 / 200 = 1080, or 10.80
                // a nine innings.
                return !bat && innings
                           ? long(per_nine(le::u16(p.b, newplayer::at::hitsAllowed) + p.b[newplayer::at::pitcherWalks], innings))
                           : kUnrated;
            case HowInnings: return bat ? kUnrated : -long(innings);
            case HowStrikeouts:
                return !bat && innings ? -long(per_nine(le::u16(p.b, newplayer::at::pitcherStrikeouts), innings)) : kUnrated;
            // Sorting by name gives every card the same value, which leaves the order to the name
            // comparison.
            default: return 0;
        }
    };
    // Equal values are ordered by name, and the stable sort leaves cards with the same name too in
    // file order.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        long ka = key(a), kb = key(b);
        if (ka != kb) return ka < kb;
        return strcasecmp(card_name(cards_[a]).c_str(), card_name(cards_[b]).c_str()) < 0;
    });
}

std::vector<std::string> UPlayerList::GetNames() const {
    std::vector<std::string> names;
    for (int i : order_) names.push_back(card_name(cards_[i]));
    return names;
}

// Answers a copy, so changes to it don't reach the list; a row out of range gives a cleared card.
newplayer UPlayerList::GetPlayer(int row) const {
    newplayer p;
    p.clear();
    if (row >= 0 && row < Count()) p = cards_[order_[row]];
    return p;
}

std::string UPlayerList::GetName(const newplayer& card) const { return card_name(card); }

int UPlayerList::GetName(const newplayer& card, char* out) const {
    if (!out) return 0;
    // The caller's buffer must have 40 bytes. Two names of up to 15 letters, the comma and space,
    // and the terminator need 33.
    host::set_text(out, 40, card_name(card).c_str());
    return 1;
}

// Looks first in the clubs loaded on the two sides, then in the club's statistics file. The answer
// is never null: it points to stats_, cleared when nothing was found, and the next call overwrites
// it.
playerst* UPlayerList::GetPlayerStats(const newplayer& card, int) {
    stats_.clear();
    if (card.code() == 0) return &stats_;
    // A club loaded on a side has its statistics in memory.
    for (int side = 0; side < 2 && team_ >= 0; ++side)
        if (currentteam[side] == team_ && strcasecmp(presetleague[side], league_) == 0)
            if (playerst* s = FindStats(side, card.code())) {
                // The club number alone isn't enough for a match, as other leagues use the same
                // numbers; the side's league had to agree too. The entry is copied, so the caller
                // doesn't hold the side's own record.
                stats_ = *s;
                return &stats_;
            }
    // Free agents have no club whose file could be read, so they get the cleared record.
    if (team_ < 0 || !league_[0]) return &stats_;
    host::Bytes b;
    auto block = std::make_unique<statblock>();
    std::string path = host::join(StatsDirectory, host::stats_file(league_, team_).c_str());
    if (path.empty() || !host::read_file(path, host::kMaxLeagueFile, b) || !host::parse_stats(b.data(), b.size(), *block))
        return &stats_;
    for (int i = 0; i < block->count(); ++i)
        if (block->entry(i)->code() == card.code()) {
            stats_ = *block->entry(i);
            break;
        }
    return &stats_;
}

int UPlayerList::ConvertIndex(int row) const { return row >= 0 && row < Count() ? refs_[order_[row]] : -1; }

void UPlayerList::ConvertIndexes(intRWGOrderedVector& rows) const {
    for (auto& r : rows) r = ConvertIndex(r);
}

// Answers -1 also for a player who is in the list but hidden by the present filter.
int UPlayerList::ReverseIndex(int reference) const {
    if (reference < 0) return -1;
    for (int i = 0; i < Count(); ++i)
        if (refs_[order_[i]] == reference) return i;
    return -1;
}

int UPlayerList::ReverseIndex(int number, int kind) const {
    // Free agents are refused because their references are plain indexes, which a number joined
    // with a kind could match by accident.
    if (number < 0 || team_ < 0) return -1;
    // Any kind but 'B' counts as a pitcher: number 2 with 'P' looks for 2 * 256 + 80 = 592.
    return ReverseIndex(number << 8 | (kind == 'B' ? 'B' : 'P'));
}

void UPlayerList::GetLeagueName(char* out) const {
    if (out) host::set_text(out, kLeagueNameSize, league_);
}

std::vector<std::string> UPlayerList::GetInfoLines(int row) const {
    std::vector<std::string> lines;
    if (row < 0 || row >= Count()) return lines;
    // DescribePlayer gets the address of a copy, not of the card this const method must leave
    // alone.
    newplayer p = cards_[order_[row]];
    std::string text = DescribePlayer(&p, nullptr, 0.0f);
    size_t at = 0;
    // Empty lines inside the text are kept, but a newline at its very end adds no further line.
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

// Values out of range fall back to all players and to name order. Rows held from before are void
// afterwards; a selection survives by ConvertIndex before the call and ReverseIndex after it.
void UPlayerList::SetSorting(int who, int how) {
    who_ = who >= WhoAll && who <= WhoPitchers ? who : WhoAll;
    how_ = how >= HowName && how <= HowStrikeouts ? how : HowName;
    Rebuild();
}

// Replaces all the criteria at once, so a caller changing one should fetch the others with
// GetSortAndFilter first. The sorting is kept.
void UPlayerList::SetFilter(const char* name, const char* team, int minYear, int maxYear, int minAtBats, int position,
                            int maxRange, int minInnings, int bats, int throws, int type) {
    host::set_text(name_, sizeof name_, name ? name : "");
    host::set_text(teamCode_, sizeof teamCode_, team ? team : "");
    minYear_ = minYear;
    // An upper year of 0 or less means no limit; it is stored as 9999 so that Passes needs no
    // special case.
    maxYear_ = maxYear <= 0 ? 9999 : maxYear;
    minAtBats_ = minAtBats;
    position_ = position;
    maxRange_ = maxRange;
    minInnings_ = minInnings;
    bats_ = bats;
    throws_ = throws;
    type_ = type >= PitAny && type <= PitCloser ? type : PitAny;
    Rebuild();
}

// Null pointers are skipped, so a caller can ask for just some values. What comes back is the
// stored form: an upper year given as 0 returns as 9999, which SetFilter accepts with the same
// effect.
void UPlayerList::GetSortAndFilter(int* who, int* how, char* name, char* team, int* minYear, int* maxYear,
                                   int* minAtBats, int* position, int* maxRange, int* minInnings, int* bats,
                                   int* throws, int* type) const {
    if (who) *who = who_;
    if (how) *how = how_;
    // The caller's buffers must hold 16 bytes for the name and 4 for the team.
    if (name) host::set_text(name, 16, name_);
    if (team) host::set_text(team, 4, teamCode_);
    if (minYear) *minYear = minYear_;
    if (maxYear) *maxYear = maxYear_;
    if (minAtBats) *minAtBats = minAtBats_;
    if (position) *position = position_;
    if (maxRange) *maxRange = maxRange_;
    if (minInnings) *minInnings = minInnings_;
    if (bats) *bats = bats_;
    if (throws) *throws = throws_;
    if (type) *type = type_;
}

extern "C" void RefreshLeagueList(void) {}
