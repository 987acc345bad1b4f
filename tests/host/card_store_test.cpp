// The card editors' host calls on a copy of the sample league: a card
// cell's grid text read back into the card (every sample card's text gives
// back its own bytes; an edit changes only what it says), and storing one
// card into a club's roster or the free agents, whole or not at all.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "host/card_store.h"
#include "host/lists.h"
#include "host/roster_moves.h"
#include "tests/host/host_fixture.h"
#include "tests/stream_contents.h"

namespace card_store_test {

namespace {

std::vector<uint8_t> bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return kvtest::stream_contents_as<std::vector<uint8_t>>(in);
}

bool same(const newplayer& a, const newplayer& b) { return std::memcmp(a.b, b.b, sizeof a.b) == 0; }

class CardStore : public HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        UseSample();
        ASSERT_TRUE(readleague(1));
    }
    std::string roster(int slot) { return path("rosters", "2026DM.T" + std::to_string(slot)); }
    // Every card of the league's clubs and free agents.
    std::vector<newplayer> cards() {
        std::vector<newplayer> out;
        UTeamList teams("2026DM", 1);
        for (int row = 0; row < teams.Count(); ++row) {
            UPlayerList* players = teams.GetPlayers(row);
            for (int r = 0; players && r < players->Count(); ++r) out.push_back(players->GetPlayer(r));
        }
        return out;
    }
    // The club in slot 0 on side 0, and a player list of it.
    UPlayerList club() {
        currentteam[0] = 0;
        EXPECT_TRUE(readroster(0));
        return UPlayerList("2026DM", 0);
    }
};

// ------------------------------------------------------------ grid text

TEST_F(CardStore, EverySampleCellsTextReadsBackToItsOwnBytes) {
    std::vector<newplayer> all = cards();
    ASSERT_GT(all.size(), 50u);
    int cells = 0;
    for (const newplayer& card : all)
        for (int side = 0; side < 2; ++side)
            for (int column = 0; column < 3; ++column)
                for (int row = 0; row < 11; ++row) {
                    newplayer c = card;
                    formatcardgrid(&c, side, column, row);
                    const std::string text = gridstring[side][column][row];
                    ASSERT_EQ(parsecardgrid(&c, side, column, row, text.c_str()), 1) << text;
                    ASSERT_TRUE(same(c, card)) << "cell " << side << "/" << column << "/" << row << " " << text;
                    ++cells;
                }
    EXPECT_EQ(cells, int(all.size()) * 66);
}

// A pitcher card with nothing on its card area but what a case sets.
newplayer blank_pitcher() {
    newplayer c{};
    c.b[card::kKind] = 'P';
    c.setCode(9);
    for (size_t i = card::kBulletsLeft; i < card::kBulletsRight + 8; ++i) c.b[i] = card::kNone;
    for (size_t i = card::kInjury; i < card::kTriangle + 2; ++i) c.b[i] = card::kNone;
    return c;
}

TEST_F(CardStore, AnEditedCellChangesItsOwnBytesAndTheSplitsAfterItMoveAlong) {
    newplayer c = blank_pitcher();
    // Two split cells on side 0 already: cells 3 and 20, seconds HR and K.
    c.setFlags(0, 3, 0x80 | 4);
    c.setFlags(0, 20, 7);
    c.b[card::kSplitSeconds + 0] = 20 << 3;
    c.b[card::kSplitSeconds + 2] = 23 << 3;
    const newplayer before = c;
    // Cell 10 (column 0, row 10) becomes a split between them.
    ASSERT_EQ(parsecardgrid(&c, 0, 0, 10, "#Si(cf)@5/DO(lf)&Inj"), 1);
    EXPECT_EQ(c.result(0, 10), (14 << 3) | 2);
    EXPECT_EQ(c.flags(0, 10), 0x20 | 5);
    EXPECT_EQ(c.b[card::kBulletsLeft], 10);
    EXPECT_EQ(c.b[card::kInjury], 10);
    EXPECT_EQ(c.splitSecond(0, 0), 20 << 3) << "cell 3 keeps its second";
    EXPECT_EQ(c.splitSecond(0, 1), (17 << 3) | 1) << "the new cell's second";
    EXPECT_EQ(c.splitSecond(0, 2), 23 << 3) << "cell 20's second moved along";
    // Side 1 untouched.
    for (int cell = 0; cell < card::kCells; ++cell) {
        EXPECT_EQ(c.result(1, cell), before.result(1, cell));
        EXPECT_EQ(c.flags(1, cell), before.flags(1, cell));
    }
    // Back to a plain cell: the split, bullet and injury go, and cell
    // 20's second moves back.
    ASSERT_EQ(parsecardgrid(&c, 0, 0, 10, "lo(--)"), 0) << "a hole is no fielder";
    ASSERT_EQ(parsecardgrid(&c, 0, 0, 10, before.result(0, 10) == 0 ? "lo" : "?"), 1);
    EXPECT_EQ(c.b[card::kBulletsLeft], card::kNone);
    EXPECT_EQ(c.b[card::kInjury], card::kNone);
    EXPECT_TRUE(same(c, before));
}

TEST_F(CardStore, TrianglesAndTextsThatAreNoCellsText) {
    newplayer c = blank_pitcher();
    ASSERT_EQ(parsecardgrid(&c, 1, 2, 4, "^HR/S4"), 1);
    const int cell = newplayer::cell(2, 4);
    EXPECT_EQ(c.b[card::kTriangle + 1], cell);
    EXPECT_EQ(c.b[card::kTriangleSecond + 1], 'x');
    EXPECT_EQ(c.b[card::kTriangleNumber + 1], 4);
    formatcardgrid(&c, 1, 2, 4);
    EXPECT_STREQ(gridstring[1][2][4], "^HR/S4");
    ASSERT_EQ(parsecardgrid(&c, 1, 2, 4, "^HR/Si(rf)"), 1);
    EXPECT_EQ(c.b[card::kTriangleSecond + 1], (14 << 3) | 3);
    EXPECT_EQ(c.b[card::kTriangleNumber + 1], 0);

    newplayer batter = c;
    batter.b[card::kKind] = 'B';
    const newplayer kept = c;
    struct Case {
        newplayer* card;
        const char* text;
    } refused[] = {
            {&c, "XYZ"},           {&c, "HR junk"},          {&c, "HR32/K"},  {&c, "^HR"},
            {&c, "HR99999999999"}, {&batter, "HR@"},         {&c, ""},        {&c, "$"},
    };
    for (const Case& r : refused) {
        const newplayer was = *r.card;
        EXPECT_EQ(parsecardgrid(r.card, 1, 2, 4, r.text), 0) << r.text;
        EXPECT_TRUE(same(*r.card, was)) << r.text;
    }
    EXPECT_EQ(parsecardgrid(&c, 2, 0, 0, "HR"), 0) << "no side 2";
    EXPECT_EQ(parsecardgrid(nullptr, 0, 0, 0, "HR"), 0);
    EXPECT_TRUE(same(c, kept));
}

TEST_F(CardStore, ABulletListThatIsFullRefusesAnotherBullet) {
    newplayer c = blank_pitcher();
    for (int i = 0; i < 8; ++i) c.b[card::kBulletsRight + i] = uint8_t(i);
    const newplayer was = c;
    EXPECT_EQ(parsecardgrid(&c, 1, 2, 0, "K@"), 0);
    EXPECT_TRUE(same(c, was));
    // Taking one off frees its place.
    ASSERT_EQ(parsecardgrid(&c, 1, 0, 3, "lo"), 1);
    EXPECT_EQ(c.b[card::kBulletsRight + 3], card::kNone);
    ASSERT_EQ(parsecardgrid(&c, 1, 2, 0, "K@"), 1);
    EXPECT_EQ(c.b[card::kBulletsRight + 3], 22);
}

TEST_F(CardStore, MangledTextsOfRandomCardsAreReadOrRefusedWithTheCardUntouched) {
    // Cards of random bytes (the editor reads whatever a file held) and
    // their cells' texts cut, doubled and spliced: a text is read into
    // the card or refused and leaves it as it was; what is read shows
    // itself again as it was typed or as its cell's own text.
    uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    const char* pieces[] = {"@", "&Inj", "&Ij", "/", "/S", "12", "31", "32", "^", "$", "#", ">", "(cf)", "?2", " "};
    for (int round = 0; round < 3000; ++round) {
        newplayer c{};
        for (uint8_t& b : c.b) b = uint8_t(next());
        c.b[card::kKind] = (next() & 1) ? 'P' : 'B';
        // A few split cells a side, as a card has (at most eleven).
        for (size_t i = card::kFlags; i < card::kInjury; ++i)
            if (next() % 8) c.b[i] &= 0xe0;
        const int side = int(next() % 2), column = int(next() % 3), row = int(next() % 11);
        formatcardgrid(&c, side, column, row);
        std::string text = gridstring[side][column][row];
        switch (next() % 4) {
            case 0: text = text.substr(0, next() % (text.size() + 1)); break;
            case 1: text += pieces[next() % std::size(pieces)]; break;
            case 2: text.insert(next() % (text.size() + 1), pieces[next() % std::size(pieces)]); break;
            default: text += text; break;
        }
        const newplayer was = c;
        if (parsecardgrid(&c, side, column, row, text.c_str()) == 0) {
            ASSERT_TRUE(same(c, was)) << text;
            continue;
        }
        formatcardgrid(&c, side, column, row);
        newplayer again = c;
        ASSERT_EQ(parsecardgrid(&again, side, column, row, gridstring[side][column][row]), 1)
                << text << " -> " << gridstring[side][column][row];
    }
}

// ------------------------------------------------------------ storing

TEST_F(CardStore, AnUpdateReplacesTheCardWithItsKeyAndNothingElse) {
    UPlayerList players = club();
    ASSERT_GT(players.Count(), 2);
    const int row = 1, reference = players.ConvertIndex(row);
    newplayer card = players.GetPlayer(row);
    const std::vector<uint8_t> before = bytes_of(roster(0));
    card.b[card::kKind] == 'B' || card.b[card::kKind] == 'T' ? card.b[card::kRbi] = 123
                                                             : card.b[card::kWins] = 21;
    ASSERT_EQ(storeplayercard(&card, 0, reference), 1);
    const std::vector<uint8_t> after = bytes_of(roster(0));
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    for (size_t i = 0; i < after.size(); ++i) changed += after[i] != before[i];
    EXPECT_EQ(changed, 1) << "one byte of one card";
    // Side 0's club was read again.
    UPlayerList again("2026DM", 0);
    EXPECT_TRUE(same(again.GetPlayer(again.ReverseIndex(reference)), card));

    // Another key, or the other kind of card, under that reference: refused.
    newplayer other = card;
    other.setCode(card.code() ^ 0x40);
    EXPECT_EQ(storeplayercard(&other, 0, reference), 0);
    newplayer otherKind = card;
    otherKind.b[card::kKind] = card.isBatter() ? 'P' : 'B';
    EXPECT_EQ(storeplayercard(&otherKind, 0, reference), 0);
    EXPECT_EQ(storeplayercard(&card, 0, (99 << 8) | 'B'), 0);
    EXPECT_EQ(bytes_of(roster(0)), after);
    EXPECT_EQ(caught_.errors.size(), 3u);
}

TEST_F(CardStore, ANewCardGetsAFreshKeyAndTheNextPlaceUntilTheRosterIsFull) {
    // Room for three batters on club 0 (the sample's clubs are full).
    const int slot = 0;
    club();
    intRWGOrderedVector last3{((totbat[0] - 1) << 8) | 'B', ((totbat[0] - 2) << 8) | 'B', ((totbat[0] - 3) << 8) | 'B'};
    ASSERT_TRUE(DeletePlayers(last3));
    ASSERT_TRUE(readroster(0));
    const int batters = totbat[0];
    std::set<int> keys;
    for (int i = 0; i < totbat[0]; ++i) keys.insert(newbatter[0][i].code());
    for (int i = 0; i < totpitch[0]; ++i) keys.insert(newpitcher[0][i].code());
    newplayer fresh{};
    fresh.b[card::kKind] = 'B';
    std::memcpy(fresh.b + card::kLastName, "Newman", 7);
    fresh.setCode(newbatter[0][0].code());  // a key the club has: a new one is given
    ASSERT_EQ(storeplayercard(&fresh, slot, -1), 1) << (caught_.errors.empty() ? "" : caught_.errors.back());
    ASSERT_EQ(totbat[0], batters + 1);
    const newplayer& placed = newbatter[0][batters];
    EXPECT_FALSE(keys.count(placed.code())) << int(placed.code());
    EXPECT_NE(placed.code(), 0);
    char last[16];
    placed.lastName(last, sizeof last);
    EXPECT_STREQ(last, "Newman");

    // Filled to 35 batters: the next is refused with a message, no write.
    while (totbat[0] < kBatters) ASSERT_EQ(storeplayercard(&fresh, slot, -1), 1);
    const std::vector<uint8_t> full = bytes_of(roster(slot));
    caught_.errors.clear();
    EXPECT_EQ(storeplayercard(&fresh, slot, -1), 0);
    ASSERT_EQ(caught_.errors.size(), 1u);
    EXPECT_NE(caught_.errors[0].find("no room for another batter"), std::string::npos) << caught_.errors[0];
    EXPECT_EQ(bytes_of(roster(slot)), full);
    std::set<int> all;
    for (int i = 0; i < totbat[0]; ++i) all.insert(newbatter[0][i].code());
    for (int i = 0; i < totpitch[0]; ++i) all.insert(newpitcher[0][i].code());
    EXPECT_EQ(int(all.size()), totbat[0] + totpitch[0]) << "every key once";
}

TEST_F(CardStore, FreeAgentsAreReplacedByIndexAndNewOnesAppended) {
    UPlayerList pool("2026DM", UPlayerList::kFreeAgents);
    ASSERT_GT(pool.Count(), 0);
    const int count = pool.Count();
    newplayer card = pool.GetPlayer(pool.ReverseIndex(0));
    card.b[card::kTeam] = 'Z';
    ASSERT_EQ(storeplayercard(&card, -1, 0), 1);
    ASSERT_EQ(storeplayercard(&card, -1, -1), 1);
    UPlayerList after("2026DM", UPlayerList::kFreeAgents);
    EXPECT_EQ(after.Count(), count + 1);
    EXPECT_TRUE(same(after.GetPlayer(after.ReverseIndex(0)), card));
    EXPECT_TRUE(same(after.GetPlayer(after.ReverseIndex(count)), card));
    EXPECT_EQ(storeplayercard(&card, -1, count + 5), 0);
    newplayer none{};
    EXPECT_EQ(storeplayercard(&none, -1, -1), 0) << "a card of no kind";
}

}  // namespace

}  // namespace card_store_test
