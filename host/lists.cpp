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

namespace {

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

std::string card_name(const newplayer& p) {
    char first[16], last[16];
    p.firstName(first, sizeof first);
    p.lastName(last, sizeof last);
    return std::string(last) + ", " + first;
}

}  // namespace

// ---------------------------------------------------------------- leagues

ULeagueList::ULeagueList() { Refresh(); }

ULeagueList::~ULeagueList() { delete teams_; }

void ULeagueList::Refresh() {
    keys_.clear();
    names_.clear();
    DIR* d = opendir(RosterDirectory.path);
    if (!d) return;
    std::vector<std::string> found;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n.size() != 10 || strcasecmp(n.c_str() + 6, ".LEG") != 0) continue;
        std::string key = n.substr(0, 6);
        if (host::is_league_key(key.c_str())) found.push_back(key);
    }
    closedir(d);
    std::sort(found.begin(), found.end());
    for (auto& key : found) {
        auto info = std::make_unique<leaguei>();
        auto more = std::make_unique<leaguem>();
        if (!load_league(key.c_str(), *info, *more)) continue;
        char name[league::kNameSize];
        info->name(name, sizeof name);
        keys_.push_back(key);
        names_.push_back(key.substr(0, 4) + " " + name);
    }
}

std::vector<std::string> ULeagueList::GetNames() const { return names_; }

int ULeagueList::GetLeagueName(int row, char* out) const {
    if (row < 0 || row >= Count() || !out) return 0;
    host::set_text(out, kLeagueNameSize, keys_[row].c_str());
    return 1;
}

int ULeagueList::GetLeague(int row) {
    if (row < 0 || row >= Count()) return 0;
    char keep[kLeagueNameSize];
    std::memcpy(keep, currentleague, sizeof keep);
    host::set_text(currentleague, sizeof currentleague, keys_[row].c_str());
    if (readleague(1)) return 1;
    std::memcpy(currentleague, keep, sizeof keep);
    return 0;
}

UTeamList* ULeagueList::GetTeams(int row, int withFreeAgents) {
    delete teams_;
    teams_ = nullptr;
    if (row < 0 || row >= Count()) return nullptr;
    teams_ = new UTeamList(keys_[row].c_str(), withFreeAgents);
    return teams_;
}

// The league record of a row, or null.
static std::unique_ptr<leaguei> league_of(const std::vector<std::string>& keys, int row) {
    if (row < 0 || row >= static_cast<int>(keys.size())) return nullptr;
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    if (!load_league(keys[row].c_str(), *info, *more)) return nullptr;
    return info;
}

std::vector<std::string> ULeagueList::GetInfoLines(int row) const {
    std::vector<std::string> lines;
    auto info = league_of(keys_, row);
    if (!info) return lines;
    char name[league::kNameSize];
    info->name(name, sizeof name);
    int clubs = 0;
    for (int t = 0; t < league::kMaxTeams; ++t) clubs += info->team(t)->inUse();
    lines.push_back(std::to_string(info->year()) + " " + name);
    lines.push_back("Clubs: " + std::to_string(clubs) + "  Games per team: " +
                    std::to_string(info->b[league::kGamesPerTeam]));
    lines.push_back(info->started() ? "Season started" : "Season not started");
    return lines;
}

std::vector<std::string> ULeagueList::GetSubLeagueNames(int row) const {
    std::vector<std::string> names;
    auto info = league_of(keys_, row);
    if (!info) return names;
    int n = std::min<int>(info->b[league::kSubleagues], 6);
    for (int s = 0; s < n; ++s) {
        char text[21];
        le::gettext(info->b, league::kSubleagueNames + 21 * s, 21, text, sizeof text);
        names.push_back(text);
    }
    return names;
}

int ULeagueList::GetCurrentLeagueID() const {
    for (int i = 0; i < Count(); ++i)
        if (strcasecmp(keys_[i].c_str(), currentleague) == 0) return i;
    return -1;
}

// ------------------------------------------------------------------ clubs

UTeamList::UTeamList(const char* leagueKey, int withFreeAgents) {
    host::set_text(league_, sizeof league_, leagueKey);
    if (withFreeAgents) {
        slots_.push_back(-1);
        names_.push_back("Free Agents");
    }
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    if (!host::is_league_key(league_) || !load_league(league_, *info, *more)) return;
    for (int t = 0; t < league::kMaxTeams; ++t)
        if (info->team(t)->inUse()) {
            slots_.push_back(t);
            names_.push_back(entry_name(*info->team(t)));
        }
}

UTeamList::~UTeamList() { delete players_; }

std::vector<std::string> UTeamList::GetNames() const { return names_; }

int UTeamList::ConvertIndex(int row) const { return row >= 0 && row < Count() ? slots_[row] : -1; }

void UTeamList::ConvertIndexes(intRWGOrderedVector& rows) const {
    for (auto& r : rows) r = ConvertIndex(r);
}

int UTeamList::ReverseIndex(int slot) const {
    for (int i = 0; i < Count(); ++i)
        if (slots_[i] == slot && slot >= 0) return i;
    return -1;
}

void UTeamList::GetLeagueName(char* out) const {
    if (out) host::set_text(out, kLeagueNameSize, league_);
}

int UTeamList::GetTeam(int row, int side) {
    int slot = ConvertIndex(row);
    if (slot < 0 || side < 0 || side > 1) return 0;
    char keep[kLeagueNameSize];
    std::memcpy(keep, currentleague, sizeof keep);
    host::set_text(currentleague, sizeof currentleague, league_);
    if (strcasecmp(keep, league_) != 0 && !readleague(1)) {
        std::memcpy(currentleague, keep, sizeof keep);
        return 0;
    }
    uint8_t keepTeam = currentteam[side];
    currentteam[side] = static_cast<uint8_t>(slot);
    if (readroster(side)) return 1;
    currentteam[side] = keepTeam;
    return 0;
}

UPlayerList* UTeamList::GetPlayers(int row) {
    delete players_;
    players_ = nullptr;
    if (row < 0 || row >= Count()) return nullptr;
    players_ = new UPlayerList(league_, slots_[row]);
    return players_;
}

std::vector<std::string> UTeamList::GetInfoLines(int row) const {
    std::vector<std::string> lines;
    int slot = ConvertIndex(row);
    if (slot < 0) {
        if (row == 0 && Count() && slots_[0] == -1) lines.push_back("Free agents of the league");
        return lines;
    }
    auto info = std::make_unique<leaguei>();
    auto more = std::make_unique<leaguem>();
    if (!load_league(league_, *info, *more)) return lines;
    const TEAMINFO* t = info->team(slot);
    char abbrev[4], nick[16];
    t->abbrev(abbrev, sizeof abbrev);
    t->nickname(nick, sizeof nick);
    lines.push_back(std::to_string(t->year()) + " " + entry_name(*t) + " " + nick + " (" + abbrev + ")");
    lines.push_back("Division " + std::to_string(t->division()));
    return lines;
}

// ---------------------------------------------------------------- players

UPlayerList::UPlayerList(const char* leagueKey, int slot) {
    host::set_text(league_, sizeof league_, leagueKey);
    if (!host::is_league_key(league_)) return;
    host::Bytes b;
    if (slot < 0) {
        std::string path = host::join(RosterDirectory, host::freeagent_file(league_).c_str());
        if (!path.empty() && host::read_file(path, host::kMaxLeagueFile, b)) host::parse_freeagents(b.data(), b.size(), cards_);
    } else {
        std::string path = host::join(RosterDirectory, host::roster_file(league_, slot).c_str());
        auto r = std::make_unique<host::RosterData>();
        if (!path.empty() && host::read_file(path, host::kMaxLeagueFile, b) &&
            host::parse_roster(b.data(), b.size(), *r)) {
            for (int i = 0; i < r->batters; ++i) cards_.push_back(r->bat[i]);
            for (int i = 0; i < r->pitchers; ++i) cards_.push_back(r->pit[i]);
        }
    }
    Rebuild();
}

bool UPlayerList::Passes(const newplayer& p) const {
    if (who_ == WhoBatters && !p.isBatter()) return false;
    if (who_ == WhoPitchers && !p.isPitcher()) return false;
    char last[16], team[4];
    p.lastName(last, sizeof last);
    p.team(team, sizeof team);
    if (name_[0] && strncasecmp(last, name_, std::strlen(name_)) != 0) return false;
    if (team_[0] && strncasecmp(team, team_, std::strlen(team_)) != 0) return false;
    if (p.year() < minYear_ || p.year() > maxYear_) return false;
    if (p.isBatter() && p.atBats() < minAtBats_) return false;
    if (p.isPitcher() && le::u16(p.b, card::kInnings) < minInnings_) return false;
    if (type_ == PitCloser && p.isPitcher() && le::bits(p.b[card::kCloserWild], 7, 5) == 0) return false;
    if (type_ == PitStarter && p.isPitcher() && p.starterEndurance() == 0) return false;
    if (type_ == PitReliever && p.isPitcher() && p.reliefEndurance() == 0) return false;
    return true;
}

void UPlayerList::Rebuild() {
    order_.clear();
    for (int i = 0; i < static_cast<int>(cards_.size()); ++i)
        if (Passes(cards_[i])) order_.push_back(i);
    auto key = [this](int i) {
        const newplayer& p = cards_[i];
        switch (how_) {
            case HowAverage: return -static_cast<int>(p.isBatter() ? p.average() : 0);
            case HowHomeRuns: return -static_cast<int>(p.isBatter() ? p.b[card::kHomeRuns] : 0);
            case HowEra: return static_cast<int>(p.isPitcher() ? p.era() : 99999);
            case HowCode: return static_cast<int>(p.code());
            default: return 0;
        }
    };
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        int ka = key(a), kb = key(b);
        if (ka != kb) return ka < kb;
        return strcasecmp(card_name(cards_[a]).c_str(), card_name(cards_[b]).c_str()) < 0;
    });
}

std::vector<std::string> UPlayerList::GetNames() const {
    std::vector<std::string> names;
    for (int i : order_) names.push_back(card_name(cards_[i]));
    return names;
}

newplayer UPlayerList::GetPlayer(int row) const {
    newplayer p;
    p.clear();
    if (row >= 0 && row < Count()) p = cards_[order_[row]];
    return p;
}

int UPlayerList::GetName(int row, char* out) const {
    if (!out || row < 0 || row >= Count()) return 0;
    host::set_text(out, 40, card_name(cards_[order_[row]]).c_str());
    return 1;
}

playerst* UPlayerList::GetPlayerStats(int row) {
    if (row < 0 || row >= Count()) return nullptr;
    for (int side = 0; side < 2; ++side)
        if (playerst* s = FindStats(side, cards_[order_[row]].code())) {
            stats_ = *s;
            return &stats_;
        }
    return nullptr;
}

int UPlayerList::ConvertIndex(int row) const { return row >= 0 && row < Count() ? order_[row] : -1; }

void UPlayerList::ConvertIndexes(intRWGOrderedVector& rows) const {
    for (auto& r : rows) r = ConvertIndex(r);
}

int UPlayerList::ReverseIndex(int reference) const {
    for (int i = 0; i < Count(); ++i)
        if (order_[i] == reference) return i;
    return -1;
}

void UPlayerList::GetLeagueName(char* out) const {
    if (out) host::set_text(out, kLeagueNameSize, league_);
}

std::vector<std::string> UPlayerList::GetInfoLines(int row) const {
    std::vector<std::string> lines;
    if (row < 0 || row >= Count()) return lines;
    newplayer p = cards_[order_[row]];
    std::string text = DescribePlayer(&p, nullptr, 0.0f);
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        if (nl == std::string::npos) nl = text.size();
        lines.push_back(text.substr(at, nl - at));
        at = nl + 1;
    }
    return lines;
}

void UPlayerList::SetSorting(Who who, How how) {
    who_ = who;
    how_ = how;
    Rebuild();
}

void UPlayerList::SetFilter(const char* name, const char* team, int minYear, int maxYear, int minAtBats, int position,
                            int maxRange, int minInnings, int bats, int throws, PitType type) {
    host::set_text(name_, sizeof name_, name);
    host::set_text(team_, sizeof team_, team);
    minYear_ = minYear;
    maxYear_ = maxYear <= 0 ? 9999 : maxYear;
    minAtBats_ = minAtBats;
    position_ = position;
    maxRange_ = maxRange;
    minInnings_ = minInnings;
    bats_ = bats;
    throws_ = throws;
    type_ = type;
    Rebuild();
}

void UPlayerList::GetSortAndFilter(int* who, int* how, char* name, char* team, int* minYear, int* maxYear,
                                   int* minAtBats, int* position, int* maxRange, int* minInnings, int* bats,
                                   int* throws, int* type) const {
    if (who) *who = who_;
    if (how) *how = how_;
    if (name) host::set_text(name, 16, name_);
    if (team) host::set_text(team, 4, team_);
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
