// The computer manager's club as a league owner sets it up, met in automatic
// play through both copies on the half-played sample league "2026 Northern
// Circuit", each case in a host program started for it: the starter the
// club named for a game, a preset lineup with one regular hurt, the rest a
// pitcher needs after he pitched, the resting starters as the eligible
// players window shows them, and the preset lineups and depth charts a
// user reaches from the club's computer manager editor. The evidence: the
// roster and statistics files the host wrote and read, the lineups the
// host's set-up put on the substitution stack (its call log), and what the
// display shows.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "host/compmgr_records.h"
#include "host/globals.h"
#include "host/league_records.h"
#include "tests/stream_contents.h"
#include "tests/ui/autoplay_run.h"
#include "tests/ui/remote_ready.h"
#include "tests/ui/two_copies.h"

namespace autoplay_manager_test {

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

constexpr const char* kLeague = "2026NC";
constexpr size_t kLeagueTag = 4;
// The roster file: a tag and the counts, the batters' and pitchers' cards,
// then the control record and the computer-manager record.
constexpr size_t kCards = 8;
constexpr size_t kCtrl = kCards + (kBatters + kPitchers) * sizeof(newplayer);
constexpr size_t kTobrik = kCtrl + sizeof(newteamctrl);
// The statistics file: a tag, the count, then the 96-byte records.
constexpr size_t kStats = 5;
// The minor leaguers' keys in the control record.
constexpr size_t kMinorsFrom = 7, kMinorsTo = 42;

Bytes readfile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}
void writefile(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// A club's roster file, its cards read and written in place.
struct Roster {
    fs::path path;
    Bytes b;

    int Batters() const { return b[4]; }
    int Pitchers() const { return b[5]; }
    newplayer Card(size_t at) const {
        newplayer p{};
        std::memcpy(p.b, &b[at], sizeof p.b);
        return p;
    }
    newplayer Batter(int i) const { return Card(kCards + size_t(i) * sizeof(newplayer)); }
    newplayer Pitcher(int i) const { return Card(kCards + (kBatters + size_t(i)) * sizeof(newplayer)); }
    uint8_t& Ctrl(size_t at) { return b[kCtrl + at]; }
    uint8_t& Tobrik(size_t at) { return b[kTobrik + at]; }
    bool Minor(int key) const {
        for (size_t at = kMinorsFrom; at < kMinorsTo; ++at)
            if (b[kCtrl + at] == key) return true;
        return false;
    }
    void Save() const { writefile(path, b); }
};

// A club's statistics file: its players' records by key.
struct Stats {
    fs::path path;
    Bytes b;

    int Count() const { return b.size() > 4 ? std::min<int>(b[4], 75) : 0; }
    playerst* Of(int key) {
        for (int k = 0; k < Count(); ++k) {
            auto* e = reinterpret_cast<playerst*>(&b[kStats + 96 * size_t(k)]);
            if (e->code() == key) return e;
        }
        return nullptr;
    }
    void Save() const { writefile(path, b); }
};

// One game's set-up as the host put it on the substitution stack: each
// side's batting order (key and position) and starting pitcher.
struct Lineups {
    int keys[2][9] = {}, positions[2][9] = {}, pitcher[2] = {};
};

// The set-ups of the games the call log holds, in the order played: a run
// of starting-lineup calls (mode 1) is one game's.
std::vector<Lineups> setups(const std::string& calls) {
    std::vector<Lineups> out;
    bool inrun = false;
    std::istringstream in(calls);
    for (std::string c; in >> c;) {
        int t, mode, slot, code, pos;
        if (std::sscanf(c.c_str(), "putonsubstack(%d,%d,%d,%d,%d)", &t, &mode, &slot, &code, &pos) != 5 || t < 0 ||
            t > 1) {
            continue;
        }
        if (mode != 1) {
            inrun = false;
            continue;
        }
        if (!inrun) out.emplace_back();
        inrun = true;
        Lineups& s = out.back();
        if (slot == 0) {
            s.pitcher[t] = code;
        } else if (slot <= 9) {
            s.keys[t][slot - 1] = code;
            s.positions[t][slot - 1] = pos;
            if (pos == 1) s.pitcher[t] = code;
        }
    }
    return out;
}

struct Game {
    int day, slot, visitors, home;
};

class AutoplayManager;

struct Case {
    const char* name;
    void (AutoplayManager::*run)();
};

class AutoplayManager : public TwoCopiesFixture<::testing::TestWithParam<Case>> {
public:
    AutoplayManager() : TwoCopiesFixture({.programs = TwoCopies::kScenes}) {}

    // A named rotation starter whose turn it is not starts the first game
    // the host program plays.
    void NamedStarterInAFreshProgram();
    // The same for the day's second game, its club's pitchers listed in
    // another order than the first game's clubs'.
    void NamedStarterAfterReorderedRosters();
    // One regular of the preset lineup hurt: the other eight keep their
    // slots, his goes to the depth chart's first free man.
    void OneInjuredRegular();
    // Who pitched one day rests the next days as his card says.
    void RelieversRestAsTheirCardsSay();
    // Starters whose turn it is not are shown resting, not hurt.
    void RestingStartersShownResting();
    // Preset and depth chart edits from the computer manager editor change
    // the next game's lineup.
    void PresetAndDepthChartFromTheEditor();
    // A Force line whose order's first man rests brings in the next.
    void ForceLineTriesTheNextMan();

protected:
    hs::Screen& Remote() { return t.display().screen(); }
    fs::path Rosters() { return fs::path(t.root()) / "data" / "rosters"; }
    Roster Club(int club) {
        const fs::path p = Rosters() / (std::string(kLeague) + ".T" + std::to_string(club));
        return {p, readfile(p)};
    }
    Stats StatsOf(int club) {
        const fs::path p = fs::path(t.root()) / "data" / "stats" / (std::string(kLeague) + ".S" + std::to_string(club));
        return {p, readfile(p)};
    }
    Bytes League() { return readfile(Rosters() / (std::string(kLeague) + ".LEG")); }
    std::vector<SCH> Schedule() { return autoplayrun::schedule_days(readfile(Rosters() / (std::string(kLeague) + ".sch"))); }
    // The league made current with a fixed seed; the first day with games
    // the computer plays, and those games in slot order.
    std::vector<Game> Use(uint64_t seed) {
        EXPECT_TRUE(autoplayrun::use_league(t, kLeague, seed));
        std::vector<Game> out;
        const std::vector<SCH> days = Schedule();
        for (int d = 0; d < int(days.size()) && out.empty(); ++d)
            for (int g = 0; g < sched::kSlots; ++g)
                if (!days[size_t(d)].empty(g) && days[size_t(d)].status(g) == 0)
                    out.push_back({d, g, days[size_t(d)].visitors(g), days[size_t(d)].home(g)});
        return out;
    }
    // The place of a game among the club's games in schedule order.
    int GameIndex(int club, const Game& game) {
        const std::vector<SCH> days = Schedule();
        int k = 0;
        for (int d = 0; d < int(days.size()); ++d)
            for (int g = 0; g < sched::kSlots; ++g) {
                const SCH& day = days[size_t(d)];
                if (day.empty(g) || (day.visitors(g) != club && day.home(g) != club)) continue;
                if (d == game.day && g == game.slot) return k;
                ++k;
            }
        return -1;
    }
    void LeagueByte(size_t at, int value) {
        ASSERT_EQ(t.scene(0, "autoplay_league", std::to_string(at) + " " + std::to_string(value)).reply, "ok");
    }
    // The league's computer manager flag set besides those it has.
    void ComputerManagerFlag(int flag) {
        const Bytes leaguefile = League();
        LeagueByte(league::kComputerManager, leaguefile[kLeagueTag + league::kComputerManager] | flag);
    }
    // Every man of the clubs may play in the league's games. The sample
    // league keeps 25 men a club before September (its 40/25 method), which
    // sends down bench men and the staff's least used arms: the cases that
    // name such a man in a depth chart or a bullpen order take that out.
    void AllMenEligible() { LeagueByte(league::kAutoMinor, 0); }
    // Both clubs play from their presets, the depth charts read.
    void PlayFromPresets() {
        LeagueByte(league::kHomeLineup, 0);
        LeagueByte(league::kVisitorLineup, 0);
        ComputerManagerFlag(league::kUseLineupSubs);
    }
    // The player of key hurt for days to come, in the club's statistics file.
    void Hurt(Stats& stats, int key) {
        playerst* e = stats.Of(key);
        ASSERT_NE(e, nullptr);
        e->set_injuryDays(5);
        stats.Save();
    }
    // The days first..last played by the remote user's autoplay to their
    // end; the host's calls meanwhile.
    std::string Play(int first, int last) {
        EXPECT_EQ(t.scene(0, "autoplay_calls").reply.rfind("ok", 0), 0u);
        EXPECT_EQ(t.scene(1, "autoplay_open", std::to_string(first) + " " + std::to_string(last) + " 1")["open"], "1");
        WINDOW w = t.display().wait_window("Autoplay", TwoCopies::kWaitMs);
        EXPECT_NE(w, NULL_WIN);
        EXPECT_TRUE(autoplayrun::run_done(t, w));
        EXPECT_TRUE(t.settle());
        const std::string calls = t.scene(0, "autoplay_calls").reply;
        // The first close request only stops; the second closes.
        for (int i = 0; i < 2 && Remote().find(w); ++i) {
            EXPECT_TRUE(Remote().close(w));
            EXPECT_TRUE(t.settle());
        }
        return calls;
    }

    // The club's rotation made four men the computer manager names (the
    // first four pitchers of starter endurance 5 or more, fit to play);
    // the man of its rotation whose turn the game is not is named to start
    // it. His key.
    int NameAStarterNotDue(Roster& club, Stats& stats, int clubnumber, const Game& game) {
        std::vector<int> rotation;
        for (int i = 0; i < club.Pitchers() && rotation.size() < 4; ++i) {
            const newplayer p = club.Pitcher(i);
            const playerst* e = stats.Of(p.code());
            if (p.code() && p.kind() == 'P' && p.starterEndurance() >= 5 && !club.Minor(p.code()) &&
                (!e || e->injuryDays() == 0))
                rotation.push_back(p.code());
        }
        EXPECT_EQ(rotation.size(), 4u);
        if (rotation.size() != 4) return 0;
        for (int row = 0; row < teamctrl_rec::kStarterSlots; ++row) {
            club.Ctrl(teamctrl_rec::kStarterKeys + size_t(row)) = row < 4 ? uint8_t(rotation[size_t(row)]) : 0;
            club.Ctrl(teamctrl_rec::kStarterRoles + size_t(row)) = 0;
        }
        const int due = (game.day + game.slot) % 4;
        const int named = rotation[size_t((due + 2) % 4)];
        const int k = GameIndex(clubnumber, game);
        EXPECT_GE(k, 0);
        EXPECT_LT(k, tobrik_rec::kStarterCount);
        std::memset(&club.Tobrik(tobrik_rec::kStarters), 0, tobrik_rec::kStarterCount);
        club.Tobrik(tobrik_rec::kStarters + size_t(k)) = uint8_t(named);
        return named;
    }

    // Presets 0 to 3 of the club made one lineup: a batter fit to play at
    // each position (the first in record order), the pitcher ninth, or the
    // designated hitter in the presets that have him; the club rests none
    // of its regulars. Keys and positions of the nine slots (the ninth of
    // the presets without the designated hitter).
    struct Preset {
        int keys[9] = {}, positions[9] = {};
        int dh = 0;
    };
    Preset MakePresets(Roster& club, Stats& stats, const std::set<int>& keep_out = {}) {
        Preset out;
        std::set<int> used;
        auto fit = [&](const newplayer& p) {
            const playerst* e = stats.Of(p.code());
            return p.code() && p.kind() == 'B' && !club.Minor(p.code()) && (!e || e->injuryDays() == 0) &&
                   !used.count(p.code()) && !keep_out.count(p.code());
        };
        for (int pos = 2; pos <= 9; ++pos)
            for (int i = 0; i < club.Batters() && !out.keys[pos - 2]; ++i) {
                const newplayer p = club.Batter(i);
                for (int k = 0; k < 8 && fit(p); ++k)
                    if (p.slotPosition(k) == unsigned(pos)) {
                        out.keys[pos - 2] = p.code();
                        out.positions[pos - 2] = pos;
                        used.insert(p.code());
                    }
            }
        for (int i = 0; i < club.Batters() && !out.dh; ++i)
            if (fit(club.Batter(i))) out.dh = club.Batter(i).code();
        out.positions[8] = 1;
        for (int k = 0; k < 4; ++k)
            for (int s = 0; s < 9; ++s) {
                const bool dh = k >= 2 && s == 8;
                club.Ctrl(teamctrl_rec::kPresetLineups + size_t(9 * k + s)) = uint8_t(dh ? out.dh : out.keys[s]);
                club.Ctrl(teamctrl_rec::kPresetPositions + size_t(9 * k + s)) = uint8_t(dh ? 0 : out.positions[s]);
            }
        club.Ctrl(compmgr_tendency(teamctrl_rec::kRestRow)) = 0;
        club.Ctrl(compmgr_tendency(teamctrl_rec::kPlatoonRow)) = 0;
        return out;
    }
    static size_t compmgr_tendency(int row) { return teamctrl_rec::kTendencyBytes[row]; }
    // The shortstop's depth list of presets 0 to 3.
    void ShortstopChart(Roster& club, const std::vector<int>& keys) {
        for (int k = 0; k < 4; ++k)
            for (int i = 0; i < tobrik_rec::kDepthListSize; ++i)
                club.Tobrik(tobrik_rec::kDepthCharts + size_t(tobrik_rec::kDepthChartSize * k +
                                                               tobrik_rec::kDepthListSize * 4 + i)) =
                        uint8_t(size_t(i) < keys.size() ? keys[size_t(i)] : 0);
    }
    // The club's batters fit to play shortstop who are neither in the
    // preset nor hurt nor sent down, in record order.
    std::vector<int> FreeShortstops(Roster& club, Stats& stats, const Preset& preset) {
        std::vector<int> out;
        for (int i = 0; i < club.Batters(); ++i) {
            const newplayer p = club.Batter(i);
            const playerst* e = stats.Of(p.code());
            if (!p.code() || p.kind() != 'B' || club.Minor(p.code()) || (e && e->injuryDays() > 0)) continue;
            if (std::count(std::begin(preset.keys), std::end(preset.keys), p.code()) || p.code() == preset.dh) continue;
            for (int k = 0; k < 8; ++k)
                if (p.slotPosition(k) == 6) {
                    out.push_back(p.code());
                    break;
                }
        }
        return out;
    }
    // The lineup of side t of a set-up holds the preset, slot `hurt` aside;
    // the pitcher's slot holds the day's starter.
    void ExpectPreset(const Lineups& s, int t, const Preset& preset, int hurt, int replacement) {
        const bool dh = s.pitcher[t] && std::find(std::begin(s.keys[t]), std::end(s.keys[t]), s.pitcher[t]) ==
                                                std::end(s.keys[t]);
        for (int slot = 0; slot < 9; ++slot) {
            SCOPED_TRACE("slot " + std::to_string(slot + 1));
            if (slot == hurt) {
                EXPECT_EQ(s.keys[t][slot], replacement);
                EXPECT_EQ(s.positions[t][slot], preset.positions[slot]);
            } else if (slot == 8) {
                EXPECT_EQ(s.keys[t][slot], dh ? preset.dh : s.pitcher[t]);
            } else {
                EXPECT_EQ(s.keys[t][slot], preset.keys[slot]);
                EXPECT_EQ(s.positions[t][slot], preset.positions[slot]);
            }
        }
    }
};

void AutoplayManager::NamedStarterInAFreshProgram() {
    const std::vector<Game> games = Use(31);
    ASSERT_FALSE(games.empty());
    const Game g = games.front();
    Roster club = Club(g.home);
    Stats stats = StatsOf(g.home);
    const int named = NameAStarterNotDue(club, stats, g.home, g);
    ASSERT_NE(named, 0);
    club.Save();
    const std::vector<Lineups> played = setups(Play(g.day, g.day));
    ASSERT_FALSE(played.empty());
    EXPECT_EQ(played.front().pitcher[0], named) << "the named starter starts the first game";
}

void AutoplayManager::NamedStarterAfterReorderedRosters() {
    const std::vector<Game> games = Use(32);
    ASSERT_GE(games.size(), 2u);
    const Game g = games[1];
    Roster club = Club(g.home);
    // His club's pitchers in the other order: their keys stand elsewhere
    // than the first game's clubs'.
    const size_t first = kCards + kBatters * sizeof(newplayer), size = sizeof(newplayer);
    for (int i = 0, j = club.Pitchers() - 1; i < j; ++i, --j)
        std::swap_ranges(club.b.begin() + long(first + size * size_t(i)), club.b.begin() + long(first + size * size_t(i + 1)),
                         club.b.begin() + long(first + size * size_t(j)));
    Stats stats = StatsOf(g.home);
    const int named = NameAStarterNotDue(club, stats, g.home, g);
    ASSERT_NE(named, 0);
    club.Save();
    const std::vector<Lineups> played = setups(Play(g.day, g.day));
    ASSERT_GE(played.size(), 2u);
    EXPECT_EQ(played[1].pitcher[0], named) << "the named starter starts the second game";
}

void AutoplayManager::OneInjuredRegular() {
    const std::vector<Game> games = Use(33);
    ASSERT_FALSE(games.empty());
    const Game g = games.front();
    ASSERT_NO_FATAL_FAILURE(AllMenEligible());
    ASSERT_NO_FATAL_FAILURE(PlayFromPresets());
    Roster club = Club(g.home);
    Stats stats = StatsOf(g.home);
    const Preset preset = MakePresets(club, stats);
    // The shortstop is hurt; the chart names him, then the last free
    // shortstop of the roster (not the best at the position).
    const int hurt = 4;
    ASSERT_NE(preset.keys[hurt], 0);
    const std::vector<int> free = FreeShortstops(club, stats, preset);
    ASSERT_FALSE(free.empty());
    ShortstopChart(club, {preset.keys[hurt], free.back()});
    club.Save();
    ASSERT_NO_FATAL_FAILURE(Hurt(stats, preset.keys[hurt]));

    const std::vector<Lineups> played = setups(Play(g.day, g.day));
    ASSERT_FALSE(played.empty());
    ExpectPreset(played.front(), 0, preset, hurt, free.back());
}

void AutoplayManager::RelieversRestAsTheirCardsSay() {
    const std::vector<Game> games = Use(34);
    ASSERT_FALSE(games.empty());
    const int day = games.front().day;
    std::set<int> clubs;
    for (const Game& g : games) clubs.insert(g.visitors), clubs.insert(g.home);
    std::map<int, Stats> before;
    for (int c : clubs) before.emplace(c, StatsOf(c));
    Play(day, day);
    std::map<int, Stats> after;
    for (int c : clubs) after.emplace(c, StatsOf(c));
    int resting = 0;
    for (int c : clubs) {
        Roster club = Club(c);
        for (int i = 0; i < club.Pitchers(); ++i) {
            const int key = club.Pitcher(i).code();
            const playerst* was = before.at(c).Of(key);
            const playerst* now = after.at(c).Of(key);
            if (!now || (was && now->games() == was->games())) continue;
            SCOPED_TRACE("club " + std::to_string(c) + " key " + std::to_string(key));
            // He pitched today: a starter sits three days, a reliever at
            // most two.
            const bool started = now->starts() != (was ? was->starts() : 0);
            if (started) EXPECT_EQ(now->daysToNext(), 3);
            else EXPECT_LE(now->daysToNext(), 2);
            resting += !started && now->daysToNext() > 0;
        }
    }
    EXPECT_GT(resting, 0) << "a reliever who faced his card's share of batters rests";

    // The next day nobody with days to go pitches.
    const std::vector<Lineups> next = setups(Play(day + 1, day + 1));
    EXPECT_FALSE(next.empty());
    for (int c : clubs) {
        Stats later = StatsOf(c);
        Roster club = Club(c);
        for (int i = 0; i < club.Pitchers(); ++i) {
            const int key = club.Pitcher(i).code();
            const playerst* rested = after.at(c).Of(key);
            const playerst* now = later.Of(key);
            if (!rested || !now || rested->daysToNext() == 0) continue;
            EXPECT_EQ(now->games(), rested->games()) << "club " << c << " key " << key << " pitched while resting";
        }
    }
}

void AutoplayManager::RestingStartersShownResting() {
    const std::vector<Game> games = Use(35);
    ASSERT_FALSE(games.empty());
    LeagueByte(league::kVisitorLineup, 3);
    EXPECT_EQ(t.scene(1, "autoplay_open", std::to_string(games.front().day) + " 249 1")["open"], "1");
    WINDOW w = t.display().wait_window("Autoplay", TwoCopies::kWaitMs);
    ASSERT_NE(w, NULL_WIN);
    WINDOW eligibles = t.display().wait_window("Eligible Players", TwoCopies::kWaitMs);
    ASSERT_NE(eligibles, NULL_WIN);
    ASSERT_TRUE(autoplayrun::run_done(t, w));
    ASSERT_TRUE(t.settle());
    const char* dir = std::getenv("KV_AUTOPLAY_PNG");
    EXPECT_TRUE(Remote().snapshot(eligibles, (dir ? std::string(dir) : t.root()) + "/autoplay_resting.png"));
    int resting = 0;
    for (const std::string& s : t.display().shown_texts(eligibles)) {
        EXPECT_EQ(s.find(" (0)"), std::string::npos) << s << ": sitting today is not a day's injury";
        resting += s.find(" (rest)") != std::string::npos;
    }
    // The rotation's three starters whose turn it is not.
    EXPECT_GE(resting, 3);
    ASSERT_TRUE(Remote().click(ready_control(t, eligibles, "Cancel")));
    ASSERT_TRUE(t.display().pump_until([&] { return Remote().find(eligibles) == nullptr; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(Remote().click(ready_control(t, w, "Done")));
    ASSERT_TRUE(t.display().pump_until([&] { return Remote().find(w) == nullptr; }, TwoCopies::kWaitMs));
}

void AutoplayManager::PresetAndDepthChartFromTheEditor() {
    const std::vector<Game> games = Use(36);
    ASSERT_FALSE(games.empty());
    const Game g = games.front();
    ASSERT_NO_FATAL_FAILURE(AllMenEligible());
    ASSERT_NO_FATAL_FAILURE(PlayFromPresets());
    // The presets as the club had them, the shortstop hurt and two free
    // shortstops in his depth list.
    Roster club = Club(g.home);
    Stats stats = StatsOf(g.home);
    Preset preset = MakePresets(club, stats);
    const int hurt = 4;
    const std::vector<int> free = FreeShortstops(club, stats, preset);
    ASSERT_GE(free.size(), 2u);
    ShortstopChart(club, {preset.keys[hurt], free[0], free[1]});
    club.Save();
    ASSERT_NO_FATAL_FAILURE(Hurt(stats, preset.keys[hurt]));

    // The remote user opens the club's computer manager from the main
    // window (side 0) and, on its Batters page, its preset lineups.
    ASSERT_TRUE(t.send_scene(1, "compmgr_open", std::string(kLeague) + " " + std::to_string(g.home)));
    const Bytes leaguefile = League();
    const size_t abbrev = kLeagueTag + league::kTeams + 41 * size_t(g.home) + team_entry::kAbbrev;
    const std::string title = "Update " + std::string(reinterpret_cast<const char*>(&leaguefile[abbrev]),
                                                      strnlen(reinterpret_cast<const char*>(&leaguefile[abbrev]), 3)) +
                              " Computer Manager";
    WINDOW editor = t.display().wait_window(title, TwoCopies::kWaitMs);
    ASSERT_NE(editor, NULL_WIN);
    ASSERT_NE(ready_control(t, editor, "Save"), NULL_WIN);
    WINDOW category = NULL_WIN;
    for (WINDOW c : Remote().find(editor)->children)
        if (const hs::Window* k = Remote().find(c); k && k->type == WC_LISTBUTTON && category == NULL_WIN) category = c;
    ASSERT_TRUE(Remote().select_row(category, 2));
    ASSERT_TRUE(t.settle());
    WINDOW presets = ready_control(t, editor, "Preset Lineups");
    ASSERT_NE(presets, NULL_WIN);
    ASSERT_TRUE(Remote().click(presets));
    WINDOW lineup = t.display().wait_window("Lineup", TwoCopies::kWaitMs);
    ASSERT_NE(lineup, NULL_WIN);
    ASSERT_NE(ready_control(t, lineup, "Super Tobrik"), NULL_WIN);
    SceneValues state = t.scene(1, "lineup_state");
    EXPECT_EQ(state["lists"], "111") << "the user who opened the presets edits them, whatever his side";
    EXPECT_EQ(t.scene(0, "lineup_state").reply, "none") << "nothing on the host user's screen";

    // In each of the presets 0 to 3: the first bench man into slot 3; the
    // second free shortstop first in the depth list.
    int put[4] = {};
    std::vector<int> charted;
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("preset " + std::to_string(k));
        ASSERT_TRUE(t.scene(1, "lineup_preset", std::to_string(k)).ok());
        ASSERT_EQ(t.scene(1, "lineup_select", "1 0").reply, "ok");
        ASSERT_EQ(t.scene(1, "lineup_key", "1 3").reply, "ok");
        SceneValues shown = t.scene(1, "lineup_preset", std::to_string(k));
        put[k] = std::atoi(shown["slots"].substr(shown["slots"].find(',', shown["slots"].find(',') + 1) + 1).c_str());
        ASSERT_NE(put[k], 0) << shown.reply;
        ASSERT_NE(put[k], preset.keys[2]) << shown.reply;
        ASSERT_TRUE(Remote().click(ready_control(t, lineup, "Super Tobrik")));
        WINDOW chart = t.display().wait_window("Super Tobrik Lineup Depth Chart", TwoCopies::kWaitMs);
        ASSERT_NE(chart, NULL_WIN);
        ASSERT_TRUE(Remote().click(ready_control(t, chart, "Shortstop")));
        ASSERT_TRUE(t.settle());
        SceneValues moved = t.scene(1, "depth_drop", "2 0");
        ASSERT_TRUE(moved.ok()) << moved.reply;
        charted.push_back(std::atoi(moved["keys"].c_str()));
        ASSERT_TRUE(Remote().click(ready_control(t, chart, "OK")));
        ASSERT_TRUE(t.display().pump_until([&] { return Remote().find(chart) == nullptr; }, TwoCopies::kWaitMs));
    }
    // The presets with the designated hitter have another first bench man.
    EXPECT_EQ(put[1], put[0]);
    EXPECT_EQ(put[3], put[2]);
    for (int k : charted) EXPECT_EQ(k, free[1]) << "his depth list starts with the second free shortstop";
    ASSERT_TRUE(Remote().click(ready_control(t, lineup, "OK")));
    ASSERT_TRUE(t.display().pump_until([&] { return Remote().find(lineup) == nullptr; }, TwoCopies::kWaitMs));
    ASSERT_TRUE(Remote().click(ready_control(t, editor, "Save")));
    EXPECT_EQ(t.host_reply().rfind("ok", 0), 0u);
    ASSERT_TRUE(t.settle());

    // The next game: slot 3 holds the bench man, the hurt shortstop's slot
    // the man the user put first in the chart.
    const std::vector<Lineups> played = setups(Play(g.day, g.day));
    ASSERT_FALSE(played.empty());
    const Lineups& home = played.front();
    const bool dh = std::find(std::begin(home.keys[0]), std::end(home.keys[0]), home.pitcher[0]) == std::end(home.keys[0]);
    preset.keys[2] = dh ? put[2] : put[0];
    // A bench man who was the designated hitter leaves that slot empty
    // in the presets without him.
    ExpectPreset(home, 0, preset, hurt, free[1]);
}

void AutoplayManager::ForceLineTriesTheNextMan() {
    const std::vector<Game> games = Use(37);
    ASSERT_FALSE(games.empty());
    const Game g = games.front();
    ASSERT_NO_FATAL_FAILURE(AllMenEligible());
    ASSERT_NO_FATAL_FAILURE(ComputerManagerFlag(league::kUseBullpenLogic));
    // The visitors' order A: a reliever who has days to go, then one who
    // is free; one line, for every situation, marked Force.
    Roster club = Club(g.visitors);
    Stats stats = StatsOf(g.visitors);
    std::vector<int> relievers;
    for (int i = 0; i < club.Pitchers() && relievers.size() < 2; ++i) {
        const newplayer p = club.Pitcher(i);
        const playerst* e = stats.Of(p.code());
        if (p.code() && p.kind() == 'P' && p.reliefEndurance() > 0 && p.starterEndurance() < 5 &&
            !club.Minor(p.code()) && e && e->injuryDays() == 0 && e->daysToNext() == 0)
            relievers.push_back(p.code());
    }
    ASSERT_EQ(relievers.size(), 2u);
    for (int line = 0; line < tobrik_rec::kLines; ++line) {
        const size_t at = tobrik_rec::kBullpenLines + size_t(tobrik_rec::kLineSize * line);
        const uint8_t blank[tobrik_rec::kLineSize] = {0, 0, 0, 0, 0xFF, 0xFF, 0};
        const uint8_t every[tobrik_rec::kLineSize] = {uint8_t(int8_t(-128)), 127, 0, uint8_t(int8_t(-127)),
                                                      tobrik_rec::kAllBatTypes, 0xFF, 0};
        std::memcpy(&club.Tobrik(at), line == 0 ? every : blank, tobrik_rec::kLineSize);
    }
    std::memset(&club.Tobrik(tobrik_rec::kRelieverOrders), 0, tobrik_rec::kOrderSize);
    club.Tobrik(tobrik_rec::kRelieverOrders) = uint8_t(relievers[0]);
    club.Tobrik(tobrik_rec::kRelieverOrders + 1) = uint8_t(relievers[1]);
    club.Save();
    stats.Of(relievers[0])->set_daysToNext(2);
    stats.Save();

    const std::vector<Lineups> played = setups(Play(g.day, g.day));
    ASSERT_FALSE(played.empty());
    // The line hands the game to the second man before the visitors'
    // starter gets an out; the resting man stays out.
    Stats after = StatsOf(g.visitors);
    const playerst* starter = after.Of(played.front().pitcher[1]);
    const playerst* was = stats.Of(played.front().pitcher[1]);
    ASSERT_NE(starter, nullptr);
    ASSERT_NE(was, nullptr);
    EXPECT_EQ(starter->starts(), was->starts() + 1);
    EXPECT_EQ(starter->innings() * 3 + starter->thirds(), was->innings() * 3 + was->thirds()) << "no out of his";
    EXPECT_EQ(after.Of(relievers[1])->games(), stats.Of(relievers[1])->games() + 1);
    EXPECT_EQ(after.Of(relievers[0])->games(), stats.Of(relievers[0])->games());
}

TEST_P(AutoplayManager, TheClubsComputerManagerActsInAutoplay) { (this->*GetParam().run)(); }

const Case kCases[] = {
        {"NamedRotationStarterNotDueStartsInAFreshProgram", &AutoplayManager::NamedStarterInAFreshProgram},
        {"NamedStarterStartsAfterTheRostersAreReordered", &AutoplayManager::NamedStarterAfterReorderedRosters},
        {"OneInjuredRegularLeavesEightPresetMenAndTheDepthChartFillsHisSlot", &AutoplayManager::OneInjuredRegular},
        {"APitcherWhoPitchedRestsAsHisCardSays", &AutoplayManager::RelieversRestAsTheirCardsSay},
        {"RestingStartersAreShownRestingNotInjured", &AutoplayManager::RestingStartersShownResting},
        {"PresetAndDepthChartEditsFromTheEditorChangeTheNextLineup", &AutoplayManager::PresetAndDepthChartFromTheEditor},
        {"AForceLineWhoseFirstManRestsBringsInTheNext", &AutoplayManager::ForceLineTriesTheNextMan},
};

INSTANTIATE_TEST_SUITE_P(Cases, AutoplayManager, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace autoplay_manager_test
