// The split lines of the statistics pages: a player's or a club's season
// over both hands, from the work records into the line buffers the report
// rows read.
#include "host/export.h"
#include "host/functions.h"
#include "host/globals.h"

namespace {

// Adds the left-hand and right-hand halves of the statistics held in the work records and stores
// the sums in the line buffers. The caller must have loaded workstatb, workstatp or workstatt
// first, as nothing is read from file here. Each function clears its buffer before filling it, so
// no line of an earlier player or club survives. Sums for byte-sized fields go through low8, which
// keeps the low eight bits: 200 + 100 = 300 is stored as 44.
uint8_t low8(int v) { return static_cast<uint8_t>(v & 0xff); }

}  // namespace

extern "C" {

DOVO_API void batleftright(void) {
    const playerst& w = workstatb;
    batstatrec& b = batstats;
    // Only the fields set below get a value; the rest of the record stays as clear() leaves it.
    b.clear();
    b.set_atBats(static_cast<int16_t>(w.atBatsVsL() + w.atBatsVsR()));
    b.set_hits(static_cast<int16_t>(w.hitsVsL() + w.hitsVsR()));
    b.set_doubles(low8(w.doublesVsL() + w.doublesVsR()));
    b.set_triples(low8(w.triplesVsL() + w.triplesVsR()));
    b.set_homeRuns(low8(w.homeRunsVsL() + w.homeRunsVsR()));
    b.set_rbi(low8(w.rbiVsL() + w.rbiVsR()));
    b.set_walks(low8(w.walksVsL() + w.walksVsR()));
    b.set_intentionalWalks(low8(w.intentionalVsL() + w.intentionalVsR()));
    b.set_strikeouts(low8(w.strikeoutsVsL() + w.strikeoutsVsR()));
    b.set_pinchHits(low8(w.pinchHitsVsL() + w.pinchHitsVsR()));
    b.set_pinchAtBats(low8(w.pinchAtBatsVsL() + w.pinchAtBatsVsR()));
    b.set_pinchHomeRuns(low8(w.pinchHomeRunsVsL() + w.pinchHomeRunsVsR()));
}

DOVO_API void pitchleftright(void) {
    const playerst& w = workstatp;
    pitchstatrec& p = pitchstats;
    p.clear();
    p.set_atBats(static_cast<int16_t>(w.pitAtBatsVsL() + w.pitAtBatsVsR()));
    p.set_hits(static_cast<int16_t>(w.pitHitsVsL() + w.pitHitsVsR()));
    // A pitcher's walks and strikeouts are passed as 16-bit values, where the batter's line above
    // cuts them to a byte.
    p.set_walks(static_cast<int16_t>(w.pitWalksVsL() + w.pitWalksVsR()));
    p.set_strikeouts(static_cast<int16_t>(w.pitStrikeoutsVsL() + w.pitStrikeoutsVsR()));
    p.set_homeRuns(low8(w.pitHomeRunsVsL() + w.pitHomeRunsVsR()));
    p.set_intentionalWalks(low8(w.pitIntentionalVsL() + w.pitIntentionalVsR()));
    p.set_otherBatters(low8(w.pitOtherVsL() + w.pitOtherVsR()));
    p.set_doubles(low8(w.pitDoublesVsL() + w.pitDoublesVsR()));
    p.set_triples(low8(w.pitTriplesVsL() + w.pitTriplesVsR()));
}

DOVO_API void teambatleftright(void) {
    teambatstats.clear();
    // Both hands use the same line number k, so a line added to tlb is summed here without further
    // change.
    for (int k = 0; k < tlb::kCount; ++k)
        teambatstats.set_line(k, static_cast<int16_t>(workstatt.batVsL(k) + workstatt.batVsR(k)));
}

DOVO_API void teampitchleftright(void) {
    teampitchstats.clear();
    for (int k = 0; k < tlp::kCount; ++k)
        teampitchstats.set_line(k, static_cast<int16_t>(workstatt.pitVsL(k) + workstatt.pitVsR(k)));
}

}  // extern "C"
