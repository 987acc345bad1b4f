// The records of past seasons and of the split lines at their fixed bytes
// (a known record against the layout's offsets), and the
// split routines adding a season's two hands from the work records.
#include <gtest/gtest.h>

#include <cstring>

#include "host/host.h"
#include "host/season_records.h"

namespace {

// One expectation about a record's raw bytes: the offset, how to decode what lies there, and the
// result. The value is a long, so signed and unsigned fields share one table.
struct Field {
    size_t at;
    int width;  // bytes; negative: signed
    long value;
};

// Decodes from the raw bytes instead of through the record's getters, so a setter and getter that
// agree on a wrong offset still fail. Any width outside the four cases is read as four signed
// bytes, so 4 is spelled by falling through to the default.
long read(const uint8_t* b, const Field& f) {
    switch (f.width) {
        case 1: return b[f.at];
        case -1: return static_cast<int8_t>(b[f.at]);
        case 2: return le::u16(b, f.at);
        case -2: return le::i16(b, f.at);
        default: return le::i32(b, f.at);
    }
}

// Works for any record that exposes its bytes as b and has a dump(). A mismatch does not stop the
// loop, so one run reports every wrong field, each with its offset.
template <class R>
void expect_bytes(const R& r, std::initializer_list<Field> fields) {
    for (const Field& f : fields) EXPECT_EQ(read(r.b, f), f.value) << "byte " << f.at << "\n" << r.dump();
}

// The league totals record of "legtot.fil": the fields the averages report
// reads, at the offsets that report reads them from.
TEST(SeasonRecordLayouts, LeagueTotalsRecord) {
    LTOT t;
    t.clear();
    t.set_year(1998);
    t.set_league(6);
    t.set_atBats(5551);
    t.set_hits(1522);
    t.set_doubles(301);
    t.set_triples(33);
    t.set_homeRuns(166);
    t.set_stolenBases(120);
    t.set_completeGames(14);
    t.set_walks(540);
    t.set_strikeouts(1010);
    t.set_saves(44);
    t.set_pitchingFigure(0.41f);
    expect_bytes(t, {{0, -2, 1998}, {2, -2, 6}, {10, 4, 5551}, {14, 4, 1522}, {18, 4, 301}, {22, 4, 33},
                     {26, 4, 166}, {58, 4, 120}, {198, 4, 14}, {226, 4, 540}, {234, 4, 1010}, {258, 4, 44}});
    // Checked apart from the table because Field holds whole numbers and read() decodes integers
    // only.
    EXPECT_FLOAT_EQ(le::f32(t.b, 262), 0.41f);
    // Every total the report sums, the named ones among them.
    EXPECT_EQ(t.totals(0), 5551);
    // The totals are four-byte counters starting at byte 10, so a byte offset turns into an index
    // by (198 - 10) / 4 = 47, the complete games set above.
    EXPECT_EQ(t.totals((198 - 10) / 4), 14);
    EXPECT_EQ(t.totals(62), 44);
    // Index 63 would land on byte 10 + 63 * 4 = 262, where the 0.41f was just stored. A zero
    // therefore shows that totals() stops after index 62 instead of returning the float's bits as
    // a count.
    EXPECT_EQ(t.totals(63), 0) << "past the totals";
    // The float at 262 is the last field, and 262 + 4 = 266 leaves no room for padding at the end.
    EXPECT_EQ(sizeof(LTOT), 266u);

    // The letters after the four-digit year choose the code, and two leagues may share one (PC and
    // UA both give 5). Unlisted letters, a bare year and an empty string all give 0.
    const struct {
        const char* league;
        int code;
    } codes[] = {{"1997AL", 1}, {"2026NC", 2}, {"1990fx", 4}, {"1990PC", 5}, {"1990UA", 5}, {"1985ml", 6},
                 {"2026DM", 0}, {"2026", 0},   {"", 0}};
    for (auto& c : codes) EXPECT_EQ(host::league_total_code(c.league), c.code) << c.league;
}

// The encyclopedia's keys, its career extra record and season list.
TEST(SeasonRecordLayouts, EncyclopediaKeysAndRecords) {
    // A key is kind, year, league, team, initial and last name, in upper case. A two-letter team
    // is padded on the left to three ("NY" becomes " NY"), which keeps the later parts in place,
    // and the last name is cut to 15 letters. A club's key ends after the team, with a zero
    // initial and a null name.
    const struct {
        char kind;
        int year;
        const char* league;
        const char* team;
        char initial;
        const char* last;
        const char* key;
    } keys[] = {{'B', 2025, "nc", "cdp", 'j', "Ashford", "B2025NCCDPJASHFORD"},
                {'P', 1998, "AL", "NY", 'A', "Smith", "P1998AL NYASMITH"},
                {'T', 2025, "NC", "FHV", 0, nullptr, "T2025NCFHV"},
                {'B', 2025, "NC", "CDP", 'Z', "Abcdefghijklmnopqrstuvwxyz", "B2025NCCDPZABCDEFGHIJKLMNO"}};
    for (auto& k : keys) EXPECT_EQ(host::encyclopedia_key(k.kind, k.year, k.league, k.team, k.initial, k.last), k.key);
    EXPECT_EQ(host::encyclopedia_file("Circuit"), "Circuit.enc");
    // An empty result means the name was refused: here an empty name and names holding a slash or
    // a dot.
    for (const char* bad : {"", "../x", "a/b", "c.d"}) EXPECT_EQ(host::encyclopedia_file(bad), "") << bad;

    teamstextra x;
    x.clear();
    x.set_seasons(12);
    x.set_games(1500);
    x.set_wins(200);
    x.set_runSupport(4100);
    expect_bytes(x, {{0, 2, 12}, {2, 2, 1500}, {18, 2, 200}, {22, 2, 4100}});
    enclist l;
    l.clear();
    l.set_offsets(0, 4096);
    // Entry 99 sits at 99 * 4 = 396, and 81920 does not fit in 16 bits, so the full four-byte
    // width is tested too.
    l.set_offsets(99, 81920);
    expect_bytes(l, {{0, 4, 4096}, {396, 4, 81920}});
    encscratch e;
    e.clear();
    e.set_year(2025);
    e.set_league("~~");
    e.set_team("~~~");
    e.set_offset(512);
    expect_bytes(e, {{0, 4, 2025}, {12, 4, 512}});
    // The text is compared by explicit length, so the check does not depend on a terminator after
    // the two or three characters.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.b + 4), 2), "~~");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(e.b + 7), 3), "~~~");
}

// The club record's totals where the encyclopedia and the averages report
// read them.
TEST(SeasonRecordLayouts, ClubRecordTotals) {
    teamst t;
    t.clear();
    t.set_sacFlies(41);
    t.set_sacHits(55);
    t.set_hitByPitch(38);
    t.set_runs(701);
    t.set_stolenBases(95);
    t.set_errorsMade(102);
    t.set_completeGames(9);
    t.set_shutouts(12);
    t.set_saves(40);
    t.set_saveOpportunities(52);
    t.set_innings(1442);
    t.set_thirds(2);
    t.set_runsAllowed(650);
    t.set_earnedRuns(600);
    t.set_batVsL(tlb::kAtBats, 1500);
    t.set_batVsL(tlb::kStrikeouts, 300);
    t.set_batVsR(tlb::kHits, 1100);
    t.set_batVsR(tlb::kStrikeouts, 800);
    t.set_pitVsL(tlp::kHits, 400);
    t.set_pitVsL(tlp::kStrikeouts, 350);
    t.set_pitVsR(tlp::kHits, 900);
    t.set_pitVsR(tlp::kStrikeouts, 700);
    // The two hands are parallel blocks of two-byte counters: batting strikeouts lie at 128 and
    // 156, 28 bytes apart, and pitching strikeouts at 206 and 224, 18 apart. Several two-byte
    // fields start at odd offsets, such as 77 and 185.
    expect_bytes(t, {{77, -2, 41}, {79, -2, 55}, {83, -2, 38}, {90, -2, 701}, {92, -2, 95}, {96, -2, 102},
                     {112, -2, 1500}, {128, -2, 300}, {142, -2, 1100}, {156, -2, 800}, {168, 1, 9}, {170, 1, 12},
                     {171, 1, 40}, {172, 1, 52}, {185, -2, 1442}, {187, -1, 2}, {188, -2, 650}, {190, -2, 600},
                     {198, -2, 400}, {206, -2, 350}, {216, -2, 900}, {224, -2, 700}});
}

// batleftright and pitchleftright add the two hands of the 96-byte record
// into the line buffers; an 8-bit field keeps the low 8 bits of its sum.
TEST(SplitLines, PlayerSeasonOverBothHands) {
    // The split routines take no arguments: they read the shared work records and leave their sums
    // in shared line buffers. Each record is therefore cleared and filled before its call, and the
    // buffer is checked after it.
    playerst& b = workstatb;
    b.clear();
    b.set_type('B');
    b.set_atBatsVsL(150), b.set_atBatsVsR(420);
    b.set_hitsVsL(41), b.set_hitsVsR(130);
    b.set_doublesVsL(9), b.set_doublesVsR(25);
    b.set_homeRunsVsL(5), b.set_homeRunsVsR(20);
    b.set_walksVsL(20), b.set_walksVsR(60);
    b.set_intentionalVsL(1), b.set_intentionalVsR(4);
    b.set_strikeoutsVsL(200), b.set_strikeoutsVsR(100);  // 300 keeps its low 8 bits: 44
    b.set_pinchHitsVsL(2), b.set_pinchHitsVsR(3);
    batleftright();
    // At-bats and hits are 16-bit here, so 150 + 420 = 570 survives whole, while the other fields
    // checked are single bytes.
    expect_bytes(batstats, {{0, -2, 570}, {2, -2, 171}, {4, 1, 34}, {6, 1, 25}, {8, 1, 80}, {9, 1, 5},
                            {10, 1, 300 & 0xff}, {11, 1, 5}});

    playerst& p = workstatp;
    p.clear();
    p.set_type('P');
    p.set_pitAtBatsVsL(300), p.set_pitAtBatsVsR(500);
    p.set_pitHitsVsL(70), p.set_pitHitsVsR(120);
    p.set_pitWalksVsL(30), p.set_pitWalksVsR(45);
    // 80 + 190 = 270 is over 255 on purpose: pitching strikeouts have a 16-bit field and must not
    // wrap as the batting ones do.
    p.set_pitStrikeoutsVsL(80), p.set_pitStrikeoutsVsR(190);
    p.set_pitHomeRunsVsL(8), p.set_pitHomeRunsVsR(12);
    p.set_pitDoublesVsL(14), p.set_pitDoublesVsR(22);
    pitchleftright();
    expect_bytes(pitchstats, {{0, -2, 800}, {2, -2, 190}, {4, -2, 75}, {6, -2, 270}, {8, 1, 20}, {11, 1, 36}});
    EXPECT_EQ(sizeof(batstatrec), 14u);
    // An odd size despite the 16-bit fields shows that the record is packed, with no padding byte
    // at its end.
    EXPECT_EQ(sizeof(pitchstatrec), 13u);
}

TEST(SplitLines, ClubSeasonOverBothHands) {
    workstatt.clear();
    // Each hand gets its own pattern, so a skipped hand or a shifted index changes the sum. For k
    // = 3 batting gives 13 + 300 = 313, and pitching 21 + 1003 = 1024.
    for (int k = 0; k < tlb::kCount; ++k) workstatt.set_batVsL(k, 10 + k), workstatt.set_batVsR(k, 100 * k);
    for (int k = 0; k < tlp::kCount; ++k) workstatt.set_pitVsL(k, 7 * k), workstatt.set_pitVsR(k, 1000 + k);
    teambatleftright();
    teampitchleftright();
    // Every club counter takes two bytes, so counter k is at byte 2 * k, and looping to kCount
    // covers the whole line.
    for (int k = 0; k < tlb::kCount; ++k) EXPECT_EQ(le::i16(teambatstats.b, 2 * k), 10 + k + 100 * k) << k;
    for (int k = 0; k < tlp::kCount; ++k) EXPECT_EQ(le::i16(teampitchstats.b, 2 * k), 7 * k + 1000 + k) << k;
}

// The offset names of the play stack's substitution entry, the endurance
// record and the option bytes the game screens read, at their bytes.
TEST(SeasonRecordLayouts, GameOffsetNames) {
    // No record is filled here: the named constants themselves are compared with literal offsets,
    // and the text only labels a failure.
    const struct {
        const char* name;
        size_t got, want;
    } cases[] = {{"sub team", sub_entry::kTeam, 1},         {"sub slot", sub_entry::kSlot, 2},
                 {"sub code", sub_entry::kCode, 3},         {"sub position", sub_entry::kPosition, 4},
                 {"sub old code", sub_entry::kOldCode, 5},  {"sub old position", sub_entry::kOldPosition, 6},
                 {"sub old pitcher", sub_entry::kOldPitcher, 7}, {"endure flag", endurerec::at::starter, 0},
                 {"endure shown", endurerec::at::battersAllowed, 2},   {"endure count", endurerec::at::battersFaced, 10},
                 {"endure runs", endurerec::at::runsAllowed, 18}, {"endure left", endurerec::at::left, 20},
                 {"endure tired", endurerec::at::tired, 24},  {"quarter factor", opts::kQuarterFactor, 0x86},
                 {"more on/off rules", opts::kMoreOnOffRules, 150}, {"on/off rules", opts::kOnOffRules, 203},
                 {"play-by-play back", opts::kPbpBackColor, 219}};
    for (auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

}  // namespace
