/*
 * Prints how a replayed league compares with the real season, followed by the engine's test
 * counters and the league's rule settings. orvendellreport drives it all: readactual sums the
 * matching records of the league totals file, readreplay sums the clubs' season records, and the
 * two sets are printed side by side as rates or counts. Part of the replay sums travels through
 * the globals ltab, lthit, lter, ltip and lthirds, so readreplay must run before the averages are
 * worked out. If either source cannot be opened, the report stops there and the counters and
 * settings are not printed.
 */
#include "ui/stats/league_averages_report.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "host/clubs.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/league_totals.h"
#include "host/report_lines.h"

namespace {

constexpr const char* kCantOpen = "Can't open league total file!";
constexpr const char* kReadError = "Error Occured reading league total file";

// The counters the report prints, in its order: the counter's number in
// the first three characters, its label from the fourth on. Numbers the
// engine does not use are absent.
const char* const kCounterLabels[] = {
    "0  Total lineouts",
    "1  Lineouts from ballparkeffects or weathereffects",
    "2  Total foulouts",
    "3  Total popouts",
    "4  Total groundouts",
    "5  Total flyouts",
    "6  Singles from ballparkeffects or weathereffects",
    "7  HR's from ballparkeffects or weathereffects",
    "8  Fly-B's from ballparkeffects or weathereffects",
    "9  Pitcher POW single",
    "10 HR negated",
    "11 Result on pitchers card - walk negated, batter below 1/2 league mean",
    "12 Result on pitchers card - K negated, batter below 1/2 league mean",
    "13 Pitcher's hitting card, walk negated",
    "14 Pitcher's hitting card, single negated",
    "15 Pitcher's hitting card, extra base hit negated",
    "16 Result on batters card - walk negated, pitcher below 1/2 league mean",
    "17 Result on batters card - K negated, pitcher below 1/2 league mean",
    "18 Result on batters card - HR negated, pitcher below 1/2 league mean",
    "19 Force 1st split to increase HR's to make up those lost with max rules",
    "20 Force 1st split to increase Singles to make up those lost with max rules",
    "23 Adjust starters clutch - force out",
    "24 Adjust starters clutch - force hit",
    "25 Force K worked",
    "26 Force BB worked",
    "27 Force 1st split to increase Doubles to make up those lost with max rules",
    "31 BP DOUB (PART A) turn some singles into doubles",
    "33 BP DOUB (PART A) turn some doubles into singles",
    "35 BP DOUB (PART A) couldn't turn it",
    "36 BP DOUB (PART A) turned a double into a single",
    "37 BP DOUB (PART A) turned a single into a double",
    "41 BP DOUB (PART B) force doubles",
    "42 BP DOUB (PART B) prevent doubles",
    "43 BP DOUB (PART B) force triples",
    "44 BP DOUB (PART B) prevent triples",
    "45 BP DOUB (PART B) shifting towards first split result",
    "46 BP DOUB (PART B) shifting towards second split result",
    "47 BP DOUB (PART B) shifting towards first result worked - to double",
    "48 BP DOUB (PART B) shifting towards second result worked - from double",
    "49 BP DOUB (PART B) shifting towards first result worked - to triple",
    "50 BP DOUB (PART B) shifting towards second result worked - from triple",
    "51 Guard lines - try to force a hit",
    "52 Guard lines - force of hit worked",
    "53 Guard lines - force of hit worked from x-chart",
    "54 Guard lines - force of double to out",
    "55 Guard lines - Number of times infield was set to 'G'",
    "56 Triples - turn triple to do***",
    "57 Position corners in - similar to Tam Orrick request",
    "58 Position corners in - similar to Tam Orrick request",
    "60 CE - Internal check 1",
    "61 ED - Internal check 2",
    "62 EU - Internal check 3",
    "63 CA - Internal check 4",
    "64 AD - Internal check 5",
    "65 AU - Internal check 6",
    "66 Fly(rf)B Runner on 2nd Chance to tag",
    "67 Fly(rf)B Runner on 2nd wants to go",
    "68 Fly(rf)B Runner on 2nd must hold",
    "69 Fly(rf)B Runner on 2nd safe going to 3rd",
    "70 Fly(rf)B Runner on 2nd out goind to 3rd",
    "71 Fly(rf)B Runner on 2nd Chance to tag- from ballpark",
    "72 Pitch Count - Number of single** that would have been generated",
    "73 Pitch Count - Number of hits/walks we attempted to force",
    "74 Pitch Count - Number of singles forced",
    "75 Pitch Count - Number of doubles forced",
    "76 Pitch Count - Number of triples forced",
    "77 Pitch Count - Number of homeruns forced",
    "78 Pitch Count - Number of walks forced",
    "79 Pitch Count - Total pitches thrown",
    "80 SADV Injury - Batter remainder of game",
    "81 SADV Injury - Pitcher remainder of game",
    "82 SADV Injury - Batter 60 day",
    "83 SADV Injury - Pitcher 60 day",
    "84 SADV Injury - Batter 15 day",
    "85 SADV Injury - Pitcher 15 day",
    "86 SADV Injury - Batter shakes it off",
    "87 SADV Injury - Pitcher shakes it off",
    "88 Hit negated",
    "89 Subtract extra average of having the corners in for bunt hit",
    "90 Subtract extra average of having the super-advance injury rules",
    "91 Home field - force out",
    "92 Home field - force hit",
    "93 ADD BACK A SMALL AMOUNT OF WALKS FOR THOSE LOST WITH MAX RULES",
    "94 ADD BACK A SMALL AMOUNT OF STRIKEOUTS FOR THOSE LOST WITH MAX RULES",
    "95 Double switch 1 - on defense when pitcher due up next inning",
    "96 Double switch 2 - going from off to def after pinch hitting for pitcher",
    "97 Double switch 3 - ph/pr takes pos of player in game who swings to new pos",
    "98 Double switch 4 - from computer manager defensive assignments",
    "99 AA - force hit",
    "100AA - force out",
    "101Force daily injuries - batters",
    "102Force daily injuries - pitchers",
    "103Pitch Count - hits/walks we attempted to force due to PCExhausted",
    "104Pitch Count - outs we  tried to force due to PCExhausted hits",
    "105Defensive subs from computer manager definitions",
    "106Want to remove pitcher for 10+ runs allowed",
    "107Can remove pitcher for 10+ runs allowed",
    "108Play at the plate",
    "109Catcher block - safe at home",
    "110Catcher block - out at home",
    "111Play at plate (no catcher block) - safe at home",
    "112Play at plate (no catcher block) - out at home",
    "113Putouts",
    "114Assists",
    "115Throwing error added on cutoff - left field",
    "116Throwing error added on cutoff - center field",
    "117Throwing error added on cutoff - right field",
    "118Error prevented to balance cutoff errors - left field",
    "119Error prevented to balance cutoff errors - center field",
    "120Error prevented to balance cutoff errors - right field",
    "121Cutoff throws not made to 3b for fear of error",
    "122Cutoff throws not made home for fear of error",
    "123Defense has to decide cutoff - 3b",
    "124Defense has to decide cutoff - home",
    "125Defense lets cutoff lead runner go to 3b",
    "126Defense lets cutoff lead runner score",
    "127Outonthrow",
    "128Outonthrow",
    "129Outonthrow",
    "130Outonthrow",
    "131Outonthrow",
    "132Outonthrow",
    "133Outonthrow",
    "134Outonthrow",
    "135Outonthrow",
    "136Outonthrow",
    "137Outonthrow",
    "138Outonthrow",
    "139Outonthrow",
    "140Caught Stealing on hit and run - from chart",
    "141Caught Stealing on hit and run - from pitcher's card",
    "142GB-A with infielder in and bases loaded",
    "143Pitch-around Possible",
    "144Pitch-around IBB",
    "145Pitch-around Yes",
    "146Pitch-around No",
    "147Pitch-around try and force walk",
    "148Pitch-around walked forced",
    "149Pitch-around try and prevent HR",
    "150Pitch-around HR prevented",
    "151Pitch-around try to force out",
    "152Pitch-around out forced",
    "153Pitch-around walks negated",
    "154Pitch-around got to checkpoint",
    "155Pitch-around got to checkpoint",
    "156Pitch-around got to checkpoint",
    "157Pitch-around got to checkpoint",
    "158Pitch-around got to checkpoint",
    "159Pitch-around got to checkpoint",
    "160Pitch-around got to checkpoint",
    "161Pitch-around got to checkpoint",
    "162Pitch-around got to checkpoint",
    "163Pitch-around got to checkpoint",
    "164Trying to force X-Chart to increase errors",
    "165Forced X-Chart to increase errors",
    "166Stretch - to double, eligible plays",
    "167Stretch - to double chances",
    "168Stretch - to double attempted",
    "169Stretch - to double safe",
    "170Stretch - to triple, eligble plays",
    "171Stretch - to triple chances",
    "172Stretch - to triple attempted",
    "173Stretch - to triple safe",
    "174Stretch - to hr, eligble plays",
    "175Stretch - to hr chances",
    "176Stretch - to hr attempted",
    "177Stretch - to hr safe",
    "178Play at the wall - hr/flyb split",
    "179Play at the wall - he jumps!",
    "180Play at the wall - homerun",
    "181Play at the wall - flyout",
    "182IBB offense leads by 1",
    "183IBB tie game",
    "184IBB defense leads by 1",
    "185IBB defense leads by 2",
    "186IBB defense leads by 3",
    "187IBB defense leads by 4",
    "188IBB 99% or above",
    "189IBB 25% or lower",
};
// The count catches a lost comma, which would silently join two labels into one string. Adding or
// removing a label means changing this number too.
static_assert(std::size(kCounterLabels) == 179);

// Every total of the matching real-season records, summed, and how many
// records matched.
struct ActualTotals {
    long totals[63] = {};
    double figure = 0;
    int records = 0;
    // Turns a field's byte offset in the record into an index, at four bytes a total: a field 12
    // bytes past LTOT::at::totals is totals[3]. The offset must lie within the 63 totals, as
    // nothing checks it here.
    long at(size_t offset) const { return totals[(offset - LTOT::at::totals) / 4]; }
};

// Code 0 matches no record at all, so the actual sums stay zero. From 1997 on, code 6 also takes
// in leagues 1 and 2: for 1998 and code 6, records of leagues 1, 2 and 6 are summed, while for
// 1996 only those of league 6 are.
bool matches(const LTOT& r, int year, int code) {
    if (r.year() != year) return false;
    if (code != 0 && r.league() == code) return true;
    return r.year() >= 1997 && code == 6 && (r.league() == 1 || r.league() == 2);
}

// Reads the open league totals file to its end; a short record is a read
// error that ends the reading with the sums so far.
ActualTotals readactual(int year, int code) {
    ActualTotals t;
    for (;;) {
        // Looking one byte ahead tells a proper end of file from a broken record. At the end the
        // loop stops quietly; otherwise the byte is put back, so that IO_LTOT reads the record
        // from its start and a failure there is a real error.
        const int c = std::fgetc(leaguetot);
        if (c == EOF) break;
        std::ungetc(c, leaguetot);
        if (!IO_LTOT(leaguetot, &leaguec, IO_READ)) {
            errormessage(kReadError);
            break;
        }
        // The test comes after the whole record has been read, so skipping it leaves the file at
        // the start of the next one.
        if (!matches(leaguec, year, code)) continue;
        for (int i = 0; i < 63; ++i) t.totals[i] += leaguec.totals(i);
        // The figure is summed like the totals, but it is later divided by the number of records,
        // which is why matches are counted as well.
        t.figure += leaguec.pitchingFigure();
        ++t.records;
    }
    return t;
}

// Holds the replay sums that have no global of their own. At-bats, hits, earned runs and innings
// are kept in the lt globals instead.
struct ReplayTotals {
    long doubles = 0, triples = 0, homeRuns = 0, walks = 0, strikeouts = 0, steals = 0, completeGames = 0,
         saves = 0, saveOpportunities = 0;
};

// The league's clubs that have played, from their season records; false
// when the club statistics cannot be opened.
bool readreplay(ReplayTotals& r) {
    // These globals are only added to below, so without this reset a second report would count the
    // clubs twice.
    ltab = lthit = lter = ltip = lthirds = 0;
    // Returning here needs no clean-up, as teamstats[0] has not been touched yet.
    if (!opencloseteamstats(0)) return false;
    // The game's own club record stays as it was.
    const teamst saved = teamstats[0];
    // Every club is read into slot 0, one after the other, which is why that slot is saved before
    // the loop and put back after it.
    for (int club = 0; club < league::kMaxTeams; ++club) {
        // Unused slots and clubs without a game are passed over before their record is read. A
        // record that then fails to read is left out too, and the sums go on with the next club.
        if (!leagueinfo.team(club)->inUse() || !leagueclubplayedany(club)) continue;
        if (!readwriteteamstats(0, 0, club)) continue;
        // The order matters: the club's record goes into workstatt before teambatleftright is
        // called, and the batting lines are taken from teambatstats after it. Steals, complete
        // games, saves and the pitching sums come straight from workstatt.
        workstatt = teamstats[0];
        teambatleftright();
        ltab += teambatstats.line(tlb::kAtBats);
        lthit += teambatstats.line(tlb::kHits);
        r.doubles += teambatstats.line(tlb::kDoubles);
        r.triples += teambatstats.line(tlb::kTriples);
        r.homeRuns += teambatstats.line(tlb::kHomeRuns);
        r.walks += teambatstats.line(tlb::kWalks);
        r.strikeouts += teambatstats.line(tlb::kStrikeouts);
        r.steals += workstatt.stolenBases();
        r.completeGames += workstatt.completeGames();
        r.saves += workstatt.saves();
        r.saveOpportunities += workstatt.saveOpportunities();
        // Whole innings and odd thirds are summed apart and joined only by the caller, so the
        // thirds may well add up to more than an inning.
        ltip += workstatt.innings();
        lthirds += workstatt.thirds();
        lter += workstatt.earnedRuns();
    }
    teamstats[0] = saved;
    opencloseteamstats(3);
    return true;
}

// A count over a sum that may be zero: 0 then, never a NaN or infinity.
double per(double count, double sum) { return sum != 0 ? count / sum : 0.0; }

// A league record byte as the settings lines print it, signed.
int sbyte(size_t at) { return static_cast<int8_t>(leagueinfo.b[at]); }

// Prints the rule settings as plain numbers. The release comes from the option block, everything
// else from the league record, and one text buffer is reused for each line.
void settings() {
    char text[200];
    std::snprintf(text, sizeof text, "Release=%d  RuleMain=%d  RuleBPCW=%d  RuleSteal=%d  RuleDaror=%d  RuleMisc=%d",
                  option.byte(opts::kRelease), sbyte(league::kRuleLevel), sbyte(league::kParkCode), sbyte(league::kStealing), sbyte(league::kStrategy), sbyte(league::kMiscRules));
    reportline(text);
    std::snprintf(text, sizeof text, "RuleInj=%d  RuleCloser=%d  RuleGBA=%d  RuleFatigue=%d  IgnoreOverUse=%d",
                  sbyte(league::kInjuries), sbyte(league::kCloser), sbyte(league::kGroundballA), sbyte(league::kFatigue), sbyte(league::kOverUse));
    reportline(text);
    // The line grows in a string because its length depends on kMaxRuleCount, while text holds one
    // " number=value" pair at a time. With values 1 and 0 it begins "Max Rules:  0=1 1=0".
    std::string rules = "Max Rules: ";
    for (int i = 0; i < league::kMaxRuleCount; ++i) {
        std::snprintf(text, sizeof text, " %d=%d", i, sbyte(league::kMaxRules + i));
        rules += text;
    }
    reportline(rules.c_str());
    std::snprintf(text, sizeof text, "HomeLU=%d  VisitorLU=%d  Dice=%d  Splits=%d", sbyte(league::kHomeLineup), sbyte(league::kVisitorLineup),
                  sbyte(league::kDice), sbyte(league::kSplits));
    reportline(text);
    // Entrymode is taken directly from the record's bytes, without the signed conversion that
    // sbyte gives the other two.
    std::snprintf(text, sizeof text, "Autodaysoff=%d  autominor=%d  Entrymode=%d", sbyte(league::kDaysOff), sbyte(league::kAutoMinor),
                  leagueinfo.b[league::kEntryMode]);
    reportline(text);
}

}  // namespace

void orvendellreport() {
    printit(2, 1, "Orvendell Report", 1, 0);
    leaguetot = dfopen(&DataDirectory, host::kLeagueTotalsFile, "rb");
    if (!leaguetot) {
        errormessage(kCantOpen);
        return;
    }
    // Only the first four characters of the league name are read as the year, so a name starting
    // with "1986" gives 1986. strnlen keeps the copy inside a shorter name, and a name that does
    // not start with a number gives 0.
    const int year = std::atoi(std::string(currentleague, strnlen(currentleague, 4)).c_str());
    // readactual works on the global leaguetot, so the file must be open before this call and is
    // closed right after it. It also overwrites leaguec with each record it reads.
    const ActualTotals actual = readactual(year, host::league_total_code(currentleague));
    std::fclose(leaguetot);
    leaguetot = nullptr;

    // At-bats are the divisor of every actual rate below, walks and steals included: 500 walks in
    // 5000 at-bats print as 0.100. Held as a double, they also keep the divisions from dropping
    // the fraction.
    const double ab = actual.at(LTOT::at::atBats);
    const double actualAvg = per(actual.at(LTOT::at::hits), ab);
    // The figure is averaged over the matching records, each counting the same, and then scaled by
    // ten. Two records with 0.40 and 0.50 give 0.45 and so 4.50. Without a match the result is 0
    // and nothing is divided by zero.
    const double actualEra = actual.records ? 10.0 * (actual.figure / actual.records) : 0.0;
    // Takes a field's offset in the totals record, while replayrate below takes the count itself,
    // because the replay sums are plain members.
    auto actualrate = [&](size_t offset) { return per(actual.at(offset), ab); };

    ReplayTotals replay;
    if (!readreplay(replay)) return;
    // Dividing by 3.0 keeps the part innings: 100 innings and 40 thirds make 113.33. With 50
    // earned runs the next lines then give 450 / 113.33, or 3.97.
    const double innings = ltip + lthirds / 3.0;
    // With no at-bats or no innings, per answers 0, so a league that has not played yet still gets
    // its lines.
    const double replayAvg = per(lthit, ltab);
    const double replayEra = per(9.0 * lter, innings);
    auto replayrate = [&](long count) { return per(count, ltab); };

    char text[200];
    // Prints one comparison line. The format must hold exactly three floating-point fields, for
    // actual, replay and difference. The difference is replay minus actual, so 0.262 against 0.270
    // prints 0.008, and a negative number means that the replay fell short.
    auto rate = [&](const char* format, double a, double r) {
        std::snprintf(text, sizeof text, format, a, r, r - a);
        reportline(text);
    };
    rate("Actual Avg: %.3f  Replay Avg: %.3f  Diff:%.3f", actualAvg, replayAvg);
    rate("Actual ERA: %2.2f  Replay Avg: %2.2f  Diff:%2.2f", actualEra, replayEra);
    rate("Actual Doubles: %.3f  Replay Doubles: %.3f  Diff:%.3f", actualrate(LTOT::at::doubles),
         replayrate(replay.doubles));
    rate("Actual Triples: %.3f  Replay Triples: %.3f  Diff:%.3f", actualrate(LTOT::at::triples),
         replayrate(replay.triples));
    rate("Actual HomeRuns: %.3f  Replay HomeRuns: %.3f  Diff:%.3f", actualrate(LTOT::at::homeRuns),
         replayrate(replay.homeRuns));
    rate("Actual Walks: %.3f  Replay Walks: %.3f  Diff:%.3f", actualrate(LTOT::at::walks), replayrate(replay.walks));
    rate("Actual Ks: %.3f  Replay Ks: %.3f  Diff:%.3f", actualrate(LTOT::at::strikeouts),
         replayrate(replay.strikeouts));
    rate("Actual Steals: %.3f  Replay Steals: %.3f  Diff:%.3f", actualrate(LTOT::at::stolenBases),
         replayrate(replay.steals));
    // Complete games and saves are compared as whole counts, not per at-bat, so part way through a
    // season the replay's numbers are naturally lower.
    const long cg = actual.at(LTOT::at::completeGames), saves = actual.at(LTOT::at::saves);
    std::snprintf(text, sizeof text, "Actual CGs: %ld  Replay CGs: %ld  Diff:%ld", cg, replay.completeGames,
                  replay.completeGames - cg);
    reportline(text);
    std::snprintf(text, sizeof text, "Actual Saves: %ld  Replay Saves: %ld (%ld opps)  Diff:%ld", saves, replay.saves,
                  replay.saveOpportunities, replay.saves - saves);
    reportline(text);

    printit(3, 1, nullptr, 0, 0);
    for (const char* label : kCounterLabels) {
        // Cutting the label to three characters keeps the number apart from text that follows
        // without a space: "100AA - force out" gives 100, and label + 3 then prints "AA - force
        // out". Short numbers are padded with spaces, at which atoi stops.
        const int n = std::atoi(std::string(label, 3).c_str());
        // Guards the array: a label whose number lies outside testcounts is left out rather than
        // read past the end.
        if (n < 0 || n >= kTestCounts) continue;
        // The cast makes the argument fit %ld whatever integer type the counters have.
        std::snprintf(text, sizeof text, "%5ld %s", long(testcounts[n]), label + 3);
        reportline(text);
    }
    printit(3, 1, nullptr, 0, 0);
    settings();
}
