// The host's list classes and the roster moves behind the main window's
// drags, on a copy of the sample league: references and their rows, the
// sort orders and filters, and each move's files, whole or not at all.
#include <gtest/gtest.h>
#include <strings.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "host/lists.h"
#include "host/minor_league.h"
#include "host/roster_moves.h"
#include "host/shared_state.h"
#include "tests/host/host_fixture.h"
#include "tests/stream_contents.h"

namespace list_classes_test {

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return kvtest::stream_contents_as<std::vector<uint8_t>>(in);
}

// The string is built with an explicit length, so zero bytes inside a card do not cut it short.
// Two keys are equal only when all kSize bytes are, the player's code among them.
std::string card_key(const newplayer& p) { return std::string(reinterpret_cast<const char*>(p.b), p.kSize); }

// The base SetUp comes first because UseSample copies into the root it makes. Each test therefore
// changes its own copy of the league and may damage files freely.
class ListClasses : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        UseSample();
        ASSERT_TRUE(readleague(1));
    }
    std::string roster(int slot, const char* key = "2026DM") {
        return path("rosters", std::string(key) + ".T" + std::to_string(slot));
    }
    std::string freeagents(const char* key = "2026DM") { return path("rosters", std::string(key) + ".FRE"); }
    // A club loaded on a side by its slot.
    void load(int side, int slot) {
        // GetTeam takes a row of the list, not a slot, so ReverseIndex turns the slot into its row
        // first. The club then stands in newbatter[side] and newpitcher[side], with its counts in
        // totbat and totpitch.
        UTeamList teams("2026DM", 1);
        ASSERT_TRUE(teams.GetTeam(teams.ReverseIndex(slot), side));
    }
    // The free agents' cards in file order, whatever order the list shows its rows in. A new list
    // is made for each call, so a call after a move can be compared with one before it.
    std::vector<newplayer> pool(const char* key = "2026DM") {
        UPlayerList list(key, UPlayerList::kFreeAgents);
        std::vector<newplayer> out;
        // By reference, which is the file's order.
        for (int i = 0;; ++i) {
            // References among free agents run from 0 without gaps, so the first one that has no
            // row marks the end.
            int row = list.ReverseIndex(i);
            if (row < 0) break;
            out.push_back(list.GetPlayer(row));
        }
        return out;
    }
};

// ------------------------------------------------------------- references

TEST_F(ListClasses, AClubsRowsNameItsPlayersByIndexAndKindAndFreeAgentsByIndex) {
    load(0, 1);
    UTeamList teams("2026DM", 1);
    UPlayerList* club = teams.GetPlayers(teams.ReverseIndex(1));
    ASSERT_NE(club, nullptr);
    ASSERT_EQ(club->Count(), totbat[0] + totpitch[0]);
    std::set<int> seen;
    for (int row = 0; row < club->Count(); ++row) {
        // A club reference holds the index above the low byte and the kind in it: batter 3 is 3 *
        // 256 + 66 = 834, and 834 >> 8 gives 3 again, 834 & 0xff gives 'B'.
        int ref = club->ConvertIndex(row);
        int index = ref >> 8, kind = ref & 0xff;
        ASSERT_TRUE(kind == 'B' || kind == 'P') << ref;
        const newplayer& card = kind == 'B' ? newbatter[0][index] : newpitcher[0][index];
        EXPECT_EQ(card_key(club->GetPlayer(row)), card_key(card)) << "row " << row;
        // Both forms of the way back, the packed reference and the index with its kind, must lead
        // to the row started from.
        EXPECT_EQ(club->ReverseIndex(ref), row);
        EXPECT_EQ(club->ReverseIndex(index, kind), row);
        seen.insert(ref);
    }
    // As many different references as rows: no player is named twice.
    EXPECT_EQ(int(seen.size()), club->Count());
    EXPECT_EQ(club->ConvertIndex(club->Count()), -1);
    // The shift binds tighter than the bar, so this is batter 99, an index beyond the club's
    // batters.
    EXPECT_EQ(club->ReverseIndex(99 << 8 | 'B'), -1);

    UPlayerList* free = teams.GetPlayers(0);
    ASSERT_NE(free, nullptr);
    ASSERT_GT(free->Count(), 1);
    std::vector<int> refs;
    for (int row = 0; row < free->Count(); ++row) refs.push_back(free->ConvertIndex(row));
    // The rows stand in the list's sort order, so their references come mixed. Once sorted they
    // must be exactly 0, 1, 2 and so on, with no gap and no repeat.
    std::sort(refs.begin(), refs.end());
    for (int i = 0; i < int(refs.size()); ++i) EXPECT_EQ(refs[i], i) << "free agents are named by their index";
    EXPECT_EQ(free->ReverseIndex(3, 'B'), -1) << "no club references among free agents";
}

TEST_F(ListClasses, ListsAreMadeFromAFolderAndALeagueFileNameInAnyCase) {
    UTeamList byKey("2026DM", 1);
    UTeamList byFile(RosterDirectory, "2026dm.leg", 1);
    EXPECT_EQ(byFile.GetNames(), byKey.GetNames());
    UTeamList copy;
    // Assignment over a list made empty is tried here, construction from another list further
    // down; either way the names must come out the same.
    copy = byFile;
    EXPECT_EQ(copy.GetNames(), byKey.GetNames());
    UPlayerList fromFile(RosterDirectory, "2026DM.LEG", 2026, 2);
    EXPECT_EQ(fromFile.GetNames(), byKey.GetPlayers(byKey.ReverseIndex(2))->GetNames());
    UPlayerList other = fromFile;
    EXPECT_EQ(other.GetNames(), fromFile.GetNames());
    // A name with a folder part in it is not taken as a league file. The team list keeps one row,
    // and the player list below has none.
    EXPECT_EQ(UTeamList(RosterDirectory, "../2026DM.LEG", 1).Count(), 1) << "only the free agents' row";
    EXPECT_EQ(UPlayerList(RosterDirectory, "2026DM.LEG/..", 0, 1).Count(), 0);
}

TEST_F(ListClasses, NameAndStatisticsComeFromTheCardGiven) {
    load(0, 0);
    UPlayerList club("2026DM", 0);
    newplayer card = club.GetPlayer(5);
    EXPECT_EQ(club.GetName(card), club.GetNames()[5]);
    char out[40];
    // This form writes the name into the caller's buffer and must give the same text as the form
    // that returns a string.
    ASSERT_TRUE(club.GetName(card, out));
    EXPECT_EQ(std::string(out), club.GetNames()[5]);
    playerst* s = club.GetPlayerStats(card, 1);
    ASSERT_NE(s, nullptr);
    // Kind 0 means that there is no record for the player, so the codes are compared only when one
    // was found.
    if (s->type()) { EXPECT_EQ(s->code(), card.code()); }
    newplayer none;
    none.clear();
    // The result is used without a null check: a card without a player must still give a record,
    // one of kind 0.
    EXPECT_EQ(club.GetPlayerStats(none, 1)->type(), 0) << "no player, a record of kind 0";
}

// ----------------------------------------------------------------- orders

struct Order {
    // With who at 1 the list shows batters alone, with 2 pitchers alone, and with 0 both. The how
    // is the sort code, 1 to 7 rating batters and 8 to 11 pitchers.
    int who, how;
    // The value the order rates (-1: the player is not rated).
    std::function<long(const newplayer&)> value;
    // False for the ratings where less is better, such as the earned run average, so that the rows
    // must then rise instead of fall.
    bool best_high;
};

// Widened to long, so that the sums and the products by 900 below stay in range and -1 is left
// free to mean not rated.
long u16at(const newplayer& p, size_t at) { return le::u16(p.b, at); }

TEST_F(ListClasses, EachSortCodeOrdersTheRatedPlayersFirstBestFirst) {
    // Wraps a rating so that anyone who is not a batter gets -1, which the row check below reads
    // as unrated.
    auto bat = [](auto f) { return [f](const newplayer& p) -> long { return p.isBatter() ? f(p) : -1; }; };
    auto pit = [](auto f) {
        // A pitcher with no innings counts as unrated. The test comes before f is called, which
        // also keeps the ratings that divide by innings from dividing by zero.
        return [f](const newplayer& p) -> long { return p.isPitcher() && u16at(p, card::kInnings) ? f(p) : -1; };
    };
    const long inn = card::kInnings;
    // Rates are worked out in whole numbers: 40 hits and 20 walks against an innings field of 300
    // give 60 * 900 / 300 = 180. Rounding down can make two close rates equal, which the check
    // accepts. The last two rows show both kinds of player, so there the unrated ones must follow
    // the rated.
    const Order orders[] = {
            {1, 1, bat([](auto& p) { return long(p.average()); }), true},
            {1, 2, bat([](auto& p) { return long(p.atBats()); }), true},
            {1, 3, bat([](auto& p) { return long(p.b[card::kHomeRuns]); }), true},
            {1, 4, bat([](auto& p) { return u16at(p, card::kSlugging); }), true},
            {1, 5, bat([](auto& p) { return u16at(p, card::kOnBase); }), true},
            {1, 6, bat([](auto& p) { return u16at(p, card::kOnBase) + u16at(p, card::kSlugging); }), true},
            {1, 7, bat([](auto& p) { return long(p.b[card::kStolenBases]); }), true},
            {2, 8, pit([](auto& p) { return long(p.era()); }), false},
            {2, 9, pit([&](auto& p) { return (u16at(p, card::kHitsAllowed) + p.b[card::kPitcherWalks]) * 900 / u16at(p, inn); }), false},
            {2, 10, pit([&](auto& p) { return u16at(p, inn); }), true},
            {2, 11, pit([&](auto& p) { return u16at(p, card::kPitcherStrikeouts) * 900 / u16at(p, inn); }), true},
            {0, 8, pit([](auto& p) { return long(p.era()); }), false},
            {0, 1, bat([](auto& p) { return long(p.average()); }), true},
    };
    UPlayerList list("2026DM", 2);
    for (const Order& o : orders) {
        // The same list is sorted again for each case, so an order must fully replace the one
        // before it.
        list.SetSorting(o.who, o.how);
        int who = -1, how = -1;
        list.GetSortAndFilter(&who, &how, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr);
        EXPECT_EQ(how, o.how);
        ASSERT_GT(list.Count(), 1);
        bool unrated = false;
        long last = 0;
        for (int row = 0; row < list.Count(); ++row) {
            newplayer p = list.GetPlayer(row);
            if (o.who == 1) { EXPECT_TRUE(p.isBatter()); }
            if (o.who == 2) { EXPECT_TRUE(p.isPitcher()); }
            long v = o.value(p);
            if (v < 0) {
                // Once set, this stays set for the rest of the list: values 310, 305, -1, -1 pass,
                // while 310, -1, 305 fail at the third row.
                unrated = true;
                continue;
            }
            EXPECT_FALSE(unrated) << "sort " << o.how << ": a rated player after the others, row " << row;
            // The first row has nothing before it to be compared with, as last is then only its
            // starting 0. Equal neighbours pass in either direction.
            if (row > 0 && !unrated) { EXPECT_TRUE(o.best_high ? v <= last : v >= last) << "sort " << o.how << " row " << row; }
            last = v;
        }
    }
    // By name: the rows' texts in order, whatever the kind.
    list.SetSorting(0, 0);
    std::vector<std::string> names = list.GetNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end(),
                               [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; }));
    // Both codes are out of range. The variables below start at -1, so reading 0 back shows that
    // the list really set them.
    list.SetSorting(7, 40);
    int who = -1, how = -1;
    list.GetSortAndFilter(&who, &how, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr);
    EXPECT_EQ(who, 0);
    EXPECT_EQ(how, 0) << "a code outside 0-11 sorts by name";
}

TEST_F(ListClasses, FiltersKeepOnlyThePlayersTheyDescribe) {
    UPlayerList list("2026DM", 3);
    const int all = list.Count();
    struct Case {
        const char* what;
        int position, maxRange, bats, throws, type;
        std::function<bool(const newplayer&)> keeps;
    };
    // True when one of the card's eight position slots holds a position in the set; a player needs
    // only one match.
    auto plays = [](const newplayer& p, std::set<unsigned> at) {
        for (int s = 0; s < 8; ++s)
            if (at.count(p.slotPosition(s))) return true;
        return false;
    };
    // Position codes 10 and 11 stand for groups: 10 takes 7, 8 or 9, and 11 takes 4 or 6. Filters
    // for batters let pitchers through and the other way round, so each check passes the other
    // kind. The filter's 1 for left-handed batters matches bats() == 2 on the card.
    const Case cases[] = {
            {"catchers", 2, 5, 0, 0, 0, [&](auto& p) { return p.isPitcher() || plays(p, {2}); }},
            {"outfielders", 10, 5, 0, 0, 0, [&](auto& p) { return p.isPitcher() || plays(p, {7, 8, 9}); }},
            {"middle infielders", 11, 5, 0, 0, 0, [&](auto& p) { return p.isPitcher() || plays(p, {4, 6}); }},
            {"left-handed batters", 0, 5, 1, 0, 0, [](auto& p) { return p.isPitcher() || p.bats() == 2; }},
            {"left-handed pitchers", 0, 5, 0, 1, 0, [](auto& p) { return p.isBatter() || p.throwsLeft(); }},
            {"starters", 0, 5, 0, 0, 1, [](auto& p) { return p.isBatter() || p.starterEndurance() > 0; }},
    };
    for (const Case& c : cases) {
        list.SetFilter("", "", 0, 9999, 0, c.position, c.maxRange, 0, c.bats, c.throws, c.type);
        // A filter that did nothing would keep everyone and one that dropped everyone would leave
        // no rows to check, so the count must lie strictly between.
        EXPECT_LT(list.Count(), all) << c.what;
        EXPECT_GT(list.Count(), 0) << c.what;
        for (int row = 0; row < list.Count(); ++row) EXPECT_TRUE(c.keeps(list.GetPlayer(row))) << c.what << " row " << row;
    }
    list.SetFilter("", "", 0, 9999, 0, 0, 5, 0, 0, 0, 0);
    EXPECT_EQ(list.Count(), all) << "the neutral filter keeps everyone";
}

// ----------------------------------------------------------- roster moves

TEST_F(ListClasses, ReleasingMovesThePlayersToTheEndOfTheFreeAgentsAndWritesBothFiles) {
    load(0, 0);
    const auto before = pool();
    // Copies of the cards, taken now because the release changes the side's arrays.
    const newplayer b3 = newbatter[0][3], p1 = newpitcher[0][1];
    const int bats = totbat[0], pits = totpitch[0];
    // The references are 256 + 80 = 336 for pitcher 1 and 3 * 256 + 66 = 834 for batter 3. The
    // pitcher's card is expected first at the end of the free agents, the batter's after it.
    intRWGOrderedVector sel{1 << 8 | 'P', 3 << 8 | 'B'};
    ASSERT_TRUE(ReleasePlayers(sel));
    EXPECT_EQ(totbat[0], bats - 1);
    EXPECT_EQ(totpitch[0], pits - 1);
    auto after = pool();
    ASSERT_EQ(after.size(), before.size() + 2);
    EXPECT_EQ(card_key(after[before.size()]), card_key(p1));
    EXPECT_EQ(card_key(after[before.size() + 1]), card_key(b3));
    UPlayerList club("2026DM", 0);
    EXPECT_EQ(club.Count(), bats + pits - 2);
    // The released batter left index 3, so whoever holds it now must be the same card in the
    // roster file and in memory.
    EXPECT_EQ(card_key(newbatter[0][3]), card_key(UPlayerList("2026DM", 0).GetPlayer(club.ReverseIndex(3, 'B'))))
            << "the file and the side's arrays agree";
    EXPECT_TRUE(caught_.errors.empty());
}

TEST_F(ListClasses, ATransferIntoAFullRosterOrWithABadReferenceChangesNoFile) {
    load(0, 0);
    load(1, 1);
    const auto from = bytes_of(roster(0)), to = bytes_of(roster(1));
    // Each selection is refused for another reason: no room on the other club, an index past the
    // batters, the same pitcher twice, a negative reference, and nothing selected.
    const intRWGOrderedVector bad[] = {{0 << 8 | 'B', 1 << 8 | 'P'},  // full: 35 batters and 25 pitchers
                                       {40 << 8 | 'B'},
                                       {2 << 8 | 'P', 2 << 8 | 'P'},
                                       {-5},
                                       {}};
    for (intRWGOrderedVector sel : bad) {
        EXPECT_FALSE(TransferPlayers(sel));
        EXPECT_EQ(bytes_of(roster(0)), from);
        EXPECT_EQ(bytes_of(roster(1)), to);
    }
}

TEST_F(ListClasses, ATransferMovesThePlayersWithAKeyOfTheirOwnOnTheNewClub) {
    // Room on club 1 first.
    load(0, 1);
    // A release works on the club on side 0, so club 1 is loaded there to make room and afterwards
    // loaded again on side 1 to receive the players.
    intRWGOrderedVector room{0 << 8 | 'B', 0 << 8 | 'P'};
    ASSERT_TRUE(ReleasePlayers(room));
    load(0, 0);
    load(1, 1);
    const newplayer bat = newbatter[0][4], pit = newpitcher[0][2];
    intRWGOrderedVector sel{4 << 8 | 'B', 2 << 8 | 'P'};
    ASSERT_TRUE(TransferPlayers(sel));
    EXPECT_EQ(totbat[0], 34);
    EXPECT_EQ(totpitch[0], 24);
    // Club 1 had 34 batters left after the release, and the one who arrives makes 35 again.
    ASSERT_EQ(totbat[1], 35);
    ASSERT_EQ(totpitch[1], 25);
    // The move may give a player a new code, so both copies have theirs set to 0 and every other
    // byte must still agree.
    auto same_but_key = [](const newplayer& a, const newplayer& b) {
        newplayer x = a, y = b;
        x.setCode(0), y.setCode(0);
        return card_key(x) == card_key(y);
    };
    // Arrivals are put at the end: of 35 batters the new one has index 34.
    EXPECT_TRUE(same_but_key(newbatter[1][34], bat));
    EXPECT_TRUE(same_but_key(newpitcher[1][24], pit));
    std::set<int> keys;
    for (int i = 0; i < 35; ++i) keys.insert(newbatter[1][i].code());
    for (int i = 0; i < 25; ++i) keys.insert(newpitcher[1][i].code());
    // The 35 batters and 25 pitchers share one set of keys, so 60 different values mean that no
    // two players of either kind have the same one.
    EXPECT_EQ(keys.size(), 60u) << "every player of the club keeps a key of his own";
    EXPECT_EQ(keys.count(0), 0u);
}

TEST_F(ListClasses, APlayerTakenOffARosterLeavesTheMinorLeagueListWhateverTheMove) {
    struct Move {
        const char* name;
        std::function<int(intRWGOrderedVector&)> run;
    };
    const std::vector<Move> moves{{"delete", [](intRWGOrderedVector& p) { return DeletePlayers(p); }},
                                  {"release", [](intRWGOrderedVector& p) { return ReleasePlayers(p); }},
                                  {"transfer", [](intRWGOrderedVector& p) { return TransferPlayers(p); }}};
    // Room on club 1 for the transfer's two players.
    load(0, 1);
    // One batter and one pitcher are enough room, since of the three moves only the transfer adds
    // players to club 1.
    intRWGOrderedVector room{0 << 8 | 'B', 0 << 8 | 'P'};
    ASSERT_TRUE(ReleasePlayers(room));
    for (const Move& move : moves) {
        SCOPED_TRACE(move.name);
        load(1, 1);
        load(0, 0);
        // Two players to be moved and one who stays, all sent down.
        const int goneBatter = newbatter[0][5].code(), gonePitcher = newpitcher[0][3].code();
        const int stays = newbatter[0][6].code();
        // The slots are emptied first, so that the three set below are all there is to find
        // afterwards.
        for (int i = 0; i < kMinorSlots; ++i) setminor(0, i, 0);
        setminor(0, 0, goneBatter);
        setminor(0, 4, gonePitcher);
        // Slots 0, 4 and 9 lie apart, so closing up the list after a removal would show as a
        // change of slot for the one who stays.
        setminor(0, 9, stays);
        // setminor changes the club in memory; writing the roster puts the list in the file too,
        // before the move runs.
        ASSERT_TRUE(writeroster(0));
        intRWGOrderedVector sel{5 << 8 | 'B', 3 << 8 | 'P'};
        ASSERT_TRUE(move.run(sel));
        // Loaded again, so that the checks see the minor league list the move wrote.
        load(0, 0);
        // A multiset, so that a key left in two slots would show as well.
        std::multiset<int> minors;
        for (int i = 0; i < kMinorSlots; ++i)
            if (getminor(0, i) != 0) minors.insert(getminor(0, i));
        EXPECT_EQ(minors, std::multiset<int>{stays});
        EXPECT_EQ(getminor(0, 9), stays) << "the one who stays keeps his slot";
    }
    // A player who joins with the key of one sent down and then deleted is
    // on the club, not in its minor league.
    load(0, 1);
    const int reused = newbatter[0][0].code();
    load(0, 0);
    int index = -1;
    // The test needs a key used on both clubs: a player of club 0 is deleted and another with the
    // same key then arrives. If his slot were left filled, the newcomer would seem to be sent
    // down.
    for (int i = 0; i < totbat[0]; ++i)
        if (newbatter[0][i].code() == reused) index = i;
    ASSERT_GE(index, 0) << "club 0 has a batter with club 1's first batter's key";
    setminor(0, 2, reused);
    ASSERT_TRUE(writeroster(0));
    intRWGOrderedVector gone{index << 8 | 'B'};
    ASSERT_TRUE(DeletePlayers(gone));
    // The sides are turned round: club 0, which has lost players and so has room, now receives on
    // side 1, and club 1 gives from side 0.
    load(1, 0);
    load(0, 1);
    intRWGOrderedVector joins{0 << 8 | 'B'};
    ASSERT_TRUE(TransferPlayers(joins));
    load(0, 0);
    // Had the move given him another key, the loop below would pass without showing anything, so
    // this is made sure of first.
    ASSERT_EQ(newbatter[0][totbat[0] - 1].code(), reused) << "he keeps his key on the new club";
    for (int i = 0; i < kMinorSlots; ++i) EXPECT_NE(getminor(0, i), reused) << "slot " << i;
}

TEST_F(ListClasses, AWriteThatFailsPartWayPutsTheFirstFileBack) {
    load(0, 0);
    const auto roster0 = bytes_of(roster(0)), free0 = bytes_of(freeagents());
    // The roster, written second, cannot be replaced: a folder stands in
    // its place once the free agents are written.
    struct Spoiler {
        std::string target;
        int calls = 0;
    } spoiler{roster(0)};
    HostFileHooks hooks{&spoiler, [](void* c, s_dir*, const char* name) {
                            auto* s = static_cast<Spoiler*>(c);
                            // Calls are counted for every file, but only the second acts, and only
                            // when it is for the roster. By then the free agents have been written
                            // and have to be put back.
                            if (++s->calls == 2 && fs::path(s->target).filename() == name) {
                                fs::remove(s->target);
                                // The folder inside keeps the one in the roster's place from being
                                // empty, so a plain remove cannot clear it away either.
                                fs::create_directories(s->target + "/held");
                            }
                        },
                        nullptr};
    const HostFileHooks* old = host_set_file_hooks(0, &hooks);
    intRWGOrderedVector sel{2 << 8 | 'B'};
    EXPECT_FALSE(ReleasePlayers(sel));
    // The hooks and the counter they point to live in this test only, so the former hooks must be
    // back before it returns.
    host_set_file_hooks(0, old);
    EXPECT_EQ(spoiler.calls, 3) << "the free agents, the roster, the free agents put back";
    EXPECT_EQ(bytes_of(freeagents()), free0) << "the free agents as they were";
    // The folder still stands where the roster was, which shows that the second write did meet it.
    EXPECT_TRUE(fs::is_directory(roster(0)));
    EXPECT_EQ(totbat[0], 35) << "the side's club as it was";
    (void)roster0;
}

TEST_F(ListClasses, SigningFreeAgentsFromTheHighestIndexDownSignsExactlyThoseChosen) {
    // Room for two batters and a pitcher.
    load(0, 2);
    intRWGOrderedVector room{0 << 8 | 'B', 1 << 8 | 'B', 0 << 8 | 'P'};
    ASSERT_TRUE(ReleasePlayers(room));
    UTeamList teams("2026DM", 1);
    UPlayerList* free = teams.GetPlayers(0);
    free->SetSorting(1, 1);  // by average: rows no longer in file order
    // Rows, not indexes. The sort above shows batters alone, so both chosen players must turn up
    // among the last two batters of the club.
    std::vector<int> rows{0, 2};
    std::vector<int> indexes;
    std::set<std::string> chosen;
    for (int r : rows) indexes.push_back(free->ConvertIndex(r)), chosen.insert(card_key(free->GetPlayer(r)));
    std::sort(indexes.begin(), indexes.end());
    const size_t poolBefore = pool().size();
    // Taking a free agent out moves those after him down by one. With indexes 4 and 9, signing 4
    // first would leave the other at 8; signing 9 first leaves 4 where it was.
    for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
        int row = free->ReverseIndex(*it);
        newplayer card = free->GetPlayer(row);
        ASSERT_TRUE(acquireplayer(&card, "2026DM.FRE", *it));
    }
    EXPECT_EQ(pool().size(), poolBefore - 2);
    std::set<std::string> signedCards;
    for (int i = totbat[0] - 2; i < totbat[0]; ++i) {
        newplayer p = newbatter[0][i];
        // Compare without the key, which may have changed.
        for (const std::string& c : chosen) {
            newplayer q;
            std::memcpy(q.b, c.data(), q.kSize);
            // The chosen card takes the signed player's code before the two are compared, so only
            // a difference elsewhere counts.
            q.setCode(p.code());
            if (card_key(q) == card_key(p)) signedCards.insert(c);
        }
    }
    EXPECT_EQ(signedCards, chosen);
    // A stale index (the card is no longer there) signs nobody.
    newplayer gone;
    // This card was signed above, so index 0 now holds someone else and the card and the index no
    // longer agree.
    std::memcpy(gone.b, chosen.begin()->data(), gone.kSize);
    const auto rosterBytes = bytes_of(roster(2));
    EXPECT_FALSE(acquireplayer(&gone, "2026DM.FRE", 0));
    EXPECT_FALSE(acquireplayer(&gone, "../2026DM.FRE", 0));
    EXPECT_EQ(bytes_of(roster(2)), rosterBytes);
}

TEST_F(ListClasses, ClonesCopyTeamsAndPlayersIntoAnotherLeague) {
    fs::copy_file(path("rosters", "2026DM.LEG"), path("rosters", "2026XY.LEG"));
    // A free agent file begins with a two-byte count, so two zero bytes are a file with no
    // players. The length is given because the text would otherwise end at its first zero.
    std::ofstream(freeagents("2026XY"), std::ios::binary).write("\0\0", 2);
    // A club into the other league: the first free slot, its roster.
    intRWGOrderedVector teams{1};
    ASSERT_TRUE(CloneTeams(teams, "2026XY"));
    std::memcpy(currentleague, "2026XY", 7);
    ASSERT_TRUE(readleague(1));
    int slot = -1;
    // The loop keeps the last slot in use, which is where the copied club is expected, after those
    // the record already had.
    for (int t = 0; t < league::kMaxTeams; ++t)
        if (leagueinfo.team(t)->inUse()) slot = t;
    ASSERT_GT(slot, 1);
    UPlayerList copy("2026XY", slot), original("2026DM", 1);
    EXPECT_EQ(copy.GetNames(), original.GetNames());
    // Free agents of one league into the other's.
    std::memcpy(currentleague, "2026DM", 7);
    ASSERT_TRUE(readleague(1));
    const auto dm = pool("2026DM");
    // Given out of order on purpose: the copies must arrive as chosen, index 2 first and then
    // index 0.
    intRWGOrderedVector fa{2, 0};
    int first = -1;
    ASSERT_TRUE(CloneFreePlayers(fa, "2026XY", &first));
    // The other league had no free agents, so the first copy gets index 0.
    EXPECT_EQ(first, 0);
    auto xy = pool("2026XY");
    ASSERT_EQ(xy.size(), 2u);
    EXPECT_EQ(card_key(xy[0]), card_key(dm[2]));
    EXPECT_EQ(card_key(xy[1]), card_key(dm[0]));
    EXPECT_EQ(pool("2026DM").size(), dm.size()) << "a copy leaves the source";
    // A club's players into the other league's free agents.
    load(0, 3);
    const newplayer b = newbatter[0][7];
    // ClonePlayers is given no league: it takes the players from the club on side 0 and adds them
    // to the free agents of the current league, which is therefore switched after the club is
    // loaded.
    std::memcpy(currentleague, "2026XY", 7);
    intRWGOrderedVector players{7 << 8 | 'B'};
    ASSERT_TRUE(ClonePlayers(players));
    xy = pool("2026XY");
    ASSERT_EQ(xy.size(), 3u);
    EXPECT_EQ(card_key(xy[2]), card_key(b));
    // Into its own league, or a league that is not a key: nothing.
    std::memcpy(currentleague, "2026DM", 7);
    EXPECT_FALSE(CloneTeams(teams, "2026DM"));
    EXPECT_FALSE(CloneTeams(teams, "../x"));
}

TEST_F(ListClasses, WhileTheOtherSideRunsALeagueOperationItsMovesAreRefused) {
    load(0, 0);
    const auto roster0 = bytes_of(roster(0)), free0 = bytes_of(freeagents());
    // Begun in a handler of the remote copy.
    const int acting = host_set_acting_side(1);
    // The operation belongs to the side acting when it begins, so side 1 acts just for this call
    // and the former side is put back before the moves are tried.
    const int operation = host_begin_league_operation(1);
    host_set_acting_side(acting);
    ASSERT_TRUE(operation);
    intRWGOrderedVector sel{1 << 8 | 'B'};
    EXPECT_FALSE(ReleasePlayers(sel));
    newplayer card = pool()[0];
    EXPECT_FALSE(acquireplayer(&card, "2026DM.FRE", 0));
    int first = 0;
    intRWGOrderedVector fa{0};
    EXPECT_FALSE(CloneFreePlayers(fa, "2026XY", &first));
    host_end_league_operation(operation);
    EXPECT_EQ(bytes_of(roster(0)), roster0);
    EXPECT_EQ(bytes_of(freeagents()), free0);
    // The same selection goes through now, so it was the operation that held it back and not the
    // selection itself.
    EXPECT_TRUE(ReleasePlayers(sel)) << "once it ends";
}

}  // namespace

}  // namespace list_classes_test
