// The statistics adders (see stats_adders.h and stats_sums.h).
#include "host/stats_adders.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/encyclopedia.h"
#include "host/functions.h"
#include "host/globals.h"
#include "host/internal.h"
#include "host/stats_sums.h"
#include "host/traded_stats.h"

namespace {

using at = playerst::at;

// Adds, subtracts and merges player records, guided by a sorting of the record's fields into
// counts, current values, longest runs and fields left alone. The batter and pitcher adders apply
// it to the season totals, and updatetradedplayer applies it to one record of the traded file.
// addplayerstoteam does not use the sorting: it folds both work records into the club's record
// line by line. Work records and totals are globals that the caller must have filled beforehand.
enum class StatPart { None, Count, Status, Longest };

// What a field of the record is to a player of that kind. The batter's and
// the pitcher's fields share bytes from 30 on, so the kind decides: a
// batter's fields are those declared before the pitcher's first ("starts"),
// a pitcher's those from it on; both have games and the injury days.
StatPart part_of(size_t index, size_t at_, bool pitcher) {
    // Worked out once, on the first call. It relies on the order of kFields and on the name
    // "starts"; if that name were gone, n would be the number of fields and no field would count
    // as a pitcher's.
    static const size_t firstpitching = [] {
        size_t n = 0;
        for (const rec::FieldInfo& f : playerst::kFields) {
            if (std::strcmp(f.name, "starts") == 0) return n;
            ++n;
        }
        return n;
    }();
    // The shared fields are settled first, before the kind of player matters.
    if (at_ == at::injuryDays) return StatPart::Status;
    if (at_ == at::games || at_ == at::injuryTotal) return StatPart::Count;
    if (at_ < at::games) return StatPart::None;  // who he is
    if (!pitcher) {
        if (index >= firstpitching || at_ == at::position) return StatPart::None;
        if (at_ == at::currentStreak) return StatPart::Status;
        if (at_ == at::longStreak) return StatPart::Longest;
        return StatPart::Count;
    }
    if (index < firstpitching || at_ == at::hand) return StatPart::None;
    if (at_ == at::consecutiveGames || at_ == at::daysToNext) return StatPart::Status;
    return StatPart::Count;
}

// Modes 0 and 1 add and mode 2 subtracts; another mode answers 0 with the total unchanged. Mode 1
// differs from 0 only for a record with status 'A', whose club code, abbreviation and current
// values then replace the total's.
int adder(playerst& total, const playerst& other, int mode) {
    if (mode == 0 || mode == 1) host::add_counts(total, other, 1);
    else if (mode == 2) host::add_counts(total, other, -1);
    else return 0;
    if (mode == 1 && other.status() == 'A') {
        // The club he is active with has his current values.
        host::copy_status(total, other);
        total.set_code(other.code());
        total.set_abbrev(other.abbrev().c_str());
        total.set_status('A');
    }
    return 1;
}

// The traded file's records, read whole; false when it cannot be read or
// is damaged.
bool readtraded(std::string& path, std::vector<playerst>& records) {
    // The path is handed back as well, because updatetradedplayer writes the changed records to
    // the same file.
    path = host::join(StatsDirectory, host::traded_file(currentleague).c_str());
    std::vector<uint8_t> bytes;
    return !path.empty() && host::read_file(path, host::kMaxTradedFile, bytes) && host::parse_traded(bytes, records);
}

}  // namespace

namespace host {

// The kind of player is taken from `to` alone, so both records must be of the same kind; otherwise
// shared bytes would be added under the wrong meaning.
void add_counts(playerst& to, const playerst& from, int sign) {
    const bool pitcher = to.isPitcher();
    size_t index = 0;
    for (const rec::FieldInfo& f : playerst::kFields) {
        const StatPart part = part_of(index++, f.at, pitcher);
        if (f.width == 1) {
            // The byte wraps modulo 256, which lets changes below zero work: 3 - 5 is stored as
            // 254, and adding 254 to 10 gives 8.
            if (part == StatPart::Count) to.b[f.at] = uint8_t(to.b[f.at] + sign * from.b[f.at]);
            // A longest run is the larger of the two, not their sum. Subtracting leaves it alone,
            // since the total does not tell which record it came from.
            if (part == StatPart::Longest && sign > 0 && from.b[f.at] > to.b[f.at]) to.b[f.at] = from.b[f.at];
        } else if (f.width == 2 && part == StatPart::Count) {
            // The same wrapping in 16 bits: 10 + 65535 is stored as 9, a change of -1.
            le::put16(to.b, f.at, uint16_t(le::u16(to.b, f.at) + sign * le::u16(from.b, f.at)));
        }
    }
}

void copy_status(playerst& to, const playerst& from) {
    const bool pitcher = to.isPitcher();
    size_t index = 0;
    for (const rec::FieldInfo& f : playerst::kFields)
        if (part_of(index++, f.at, pitcher) == StatPart::Status) std::memcpy(to.b + f.at, from.b + f.at, f.width);
}

}  // namespace host

extern "C" {

int addinbatterstats(int mode) {
    // 4: a club's share of a season into the player's whole season (the
    // encyclopedia's year totals).
    if (mode == 4) return host::careeraddbatter(), 1;
    return adder(batterstats, workstatb, mode);
}

int addinpitcherstats(int mode) {
    // Mode 4 has no branch here as it has for batters; adder refuses it and the answer is 0.
    if (!adder(pitcherstats, workstatp, mode)) return 0;
    // A sum carries whole innings out of the thirds.
    if (mode != 2)
        while (pitcherstats.thirds() > 2) {
            // Two outs added to two make 4 thirds, which become one more inning and 1 third.
            pitcherstats.set_thirds(pitcherstats.thirds() - 3);
            pitcherstats.set_innings(pitcherstats.innings() + 1);
        }
    return 1;
}

int addplayerstoteam(int flag) {
    // 0: a season into a career or club record (the encyclopedia's rebuild).
    if (flag == 0) return host::careeraddplayer(), 1;
    // From here on both work records are added, whichever kind of player is meant, so a record
    // left over from an earlier player would be counted too.
    if (flag != 1) return 0;
    teamst& t = workstatt;
    const playerst& b = workstatb;
    const playerst& p = workstatp;
    const struct {
        int line;
        int vsL, vsR;
    } batting[] = {{tlb::kAtBats, b.atBatsVsL(), b.atBatsVsR()},
                   {tlb::kHits, b.hitsVsL(), b.hitsVsR()},
                   {tlb::kDoubles, b.doublesVsL(), b.doublesVsR()},
                   {tlb::kTriples, b.triplesVsL(), b.triplesVsR()},
                   {tlb::kHomeRuns, b.homeRunsVsL(), b.homeRunsVsR()},
                   {tlb::kRbi, b.rbiVsL(), b.rbiVsR()},
                   {tlb::kWalks, b.walksVsL(), b.walksVsR()},
                   {tlb::kIntentional, b.intentionalVsL(), b.intentionalVsR()},
                   {tlb::kStrikeouts, b.strikeoutsVsL(), b.strikeoutsVsR()},
                   {tlb::kPinchHits, b.pinchHitsVsL(), b.pinchHitsVsR()},
                   {tlb::kPinchAtBats, b.pinchAtBatsVsL(), b.pinchAtBatsVsR()},
                   {tlb::kPinchHomeRuns, b.pinchHomeRunsVsL(), b.pinchHomeRunsVsR()}};
    // A change record's byte fields hold a change below zero as its low
    // byte: read them back as signed.
    auto s8 = [](int v) { return int(int8_t(uint8_t(v))); };
    for (const auto& l : batting) {
        // At bats and hits are passed as they are, the later lines through s8: a byte of 255
        // counts as -1. The test depends on the tlb numbers, with no byte-sized line numbered at
        // or below kHits.
        t.addBatting(true, l.line, l.line <= tlb::kHits ? l.vsL : s8(l.vsL));
        t.addBatting(false, l.line, l.line <= tlb::kHits ? l.vsR : s8(l.vsR));
    }
    t.set_sacFlies(int16_t(t.sacFlies() + s8(b.sacFlies())));
    t.set_sacHits(int16_t(t.sacHits() + s8(b.sacHits())));
    t.set_hitByPitch(int16_t(t.hitByPitch() + s8(b.hitByPitch())));
    // No s8 is needed where the club's own field is cut to a byte: 5 + 255 wraps to 4, the same as
    // 5 - 1.
    t.set_catchersInterference(uint8_t(t.catchersInterference() + b.catchersInterference()));
    t.set_runs(int16_t(t.runs() + s8(b.runs())));
    t.set_stolenBases(int16_t(t.stolenBases() + s8(b.steals())));
    // The club's errors come from both records, those made as a batter and those made as a
    // pitcher.
    t.set_errorsMade(int16_t(t.errorsMade() + s8(b.errors()) + s8(p.pitErrors())));
    const struct {
        int line;
        int vsL, vsR;
    } pitching[] = {{tlp::kAtBats, p.pitAtBatsVsL(), p.pitAtBatsVsR()},
                    {tlp::kHits, p.pitHitsVsL(), p.pitHitsVsR()},
                    {tlp::kHomeRuns, s8(p.pitHomeRunsVsL()), s8(p.pitHomeRunsVsR())},
                    {tlp::kWalks, p.pitWalksVsL(), p.pitWalksVsR()},
                    {tlp::kIntentional, s8(p.pitIntentionalVsL()), s8(p.pitIntentionalVsR())},
                    {tlp::kStrikeouts, p.pitStrikeoutsVsL(), p.pitStrikeoutsVsR()},
                    {tlp::kOther, s8(p.pitOtherVsL()), s8(p.pitOtherVsR())},
                    {tlp::kDoubles, s8(p.pitDoublesVsL()), s8(p.pitDoublesVsR())},
                    {tlp::kTriples, s8(p.pitTriplesVsL()), s8(p.pitTriplesVsR())}};
    // The byte-sized values already went through s8 in the table, so the loop adds them directly.
    for (const auto& l : pitching) {
        t.addPitching(true, l.line, l.vsL);
        t.addPitching(false, l.line, l.vsR);
    }
    t.set_completeGames(uint8_t(t.completeGames() + p.completeGames()));
    t.set_saves(uint8_t(t.saves() + p.saves()));
    t.set_saveOpportunities(uint8_t(t.saveOpportunities() + p.saveOpportunities()));
    t.set_stealsAgainst(int16_t(t.stealsAgainst() + s8(p.pitStealsAgainst())));
    t.set_caughtAgainst(int16_t(t.caughtAgainst() + s8(p.pitCaughtAgainst())));
    // Innings are summed as outs so that thirds carry over: 10 innings and 2 thirds (32 outs) plus
    // 6 and 1 (19 outs) make 51 outs, stored as 17 and 0.
    const int outs = t.innings() * 3 + t.thirds() + p.innings() * 3 + p.thirds();
    t.set_innings(int16_t(outs / 3));
    t.set_thirds(int8_t(outs % 3));
    return 1;
}

int updatetradedplayer(int type, int mode) {
    (void)mode;
    const playerst& total = type == 'P' ? pitcherstats : batterstats;
    const playerst& change = type == 'P' ? workstatp : workstatb;
    const int n = total.multiTeam();
    // A player without a number has no record in the traded file, so there is nothing to update
    // and that counts as success.
    if (n == 0) return 1;
    std::string path;
    std::vector<playerst> records;
    // Numbers start at 1. An unreadable file or a number past its last record answers 0 before
    // anything is written.
    if (!readtraded(path, records) || n > int(records.size())) return 0;
    playerst& rec = records[size_t(n - 1)];
    host::add_counts(rec, change, 1);
    // The status is read from the total, not from the change, so the total must be up to date
    // before this call.
    if (total.status() == 'A') host::copy_status(rec, total);
    const std::vector<uint8_t> bytes = host::traded_bytes(records);
    // The whole file is written again from the parsed records, not just the changed one.
    return host::write_atomic(path, bytes.data(), bytes.size()) ? 1 : 0;
}

int readwritetraded(int kind, int mode) {
    playerst& work = kind ? pitcherstats : batterstats;
    // The number comes from the total itself, so it must be set there before a read, which then
    // fills that same record.
    const int n = work.multiTeam();
    if (mode == 1) return readtradednumber(n, &work);
    // Writing needs a number of at least 1, as the file offset is worked out from it.
    if (mode != 0 || n < 1) return 0;
    return writetradedrecord(traded_file::offset_of_number(n), &work, kind);
}

}  // extern "C"
