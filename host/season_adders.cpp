// The adders of player seasons: a season into a club or career record
// (addplayerstoteam) and one club's share of a season into the player's
// whole season (addinbatterstats, addinpitcherstats). Fields keep the width
// of their record: an 8-bit count keeps the low 8 bits of its sum.
#include "host/encyclopedia.h"
#include "host/globals.h"

teamstextra workstatx;

namespace {

#define ADD(to, from, name) to.set_##name(to.name() + from.name())

// Whole innings out of the thirds, so the 8-bit thirds never run over.
template <class R>
void carrythirds(R& r) {
    int thirds = r.thirds();
    int innings = r.innings();
    while (thirds > 2) {
        thirds -= 3;
        ++innings;
    }
    r.set_innings(innings);
    r.set_thirds(thirds);
}

}  // namespace

extern "C" DOVO_API void addplayerstoteam(int) {
    const playerst& b = workstatb;
    const playerst& p = workstatp;
    teamst& t = workstatt;
    // The batter's lines against each hand, field by field in the club
    // line's order (tlb).
    const int vsL[tlb::kCount] = {b.atBatsVsL(),   b.hitsVsL(),         b.doublesVsL(),      b.triplesVsL(),
                                  b.homeRunsVsL(), b.rbiVsL(),          b.walksVsL(),        b.intentionalVsL(),
                                  b.strikeoutsVsL(), b.pinchHitsVsL(),  b.pinchAtBatsVsL(),  b.pinchHomeRunsVsL()};
    const int vsR[tlb::kCount] = {b.atBatsVsR(),   b.hitsVsR(),         b.doublesVsR(),      b.triplesVsR(),
                                  b.homeRunsVsR(), b.rbiVsR(),          b.walksVsR(),        b.intentionalVsR(),
                                  b.strikeoutsVsR(), b.pinchHitsVsR(),  b.pinchAtBatsVsR(),  b.pinchHomeRunsVsR()};
    for (int k = 0; k < tlb::kCount; ++k) {
        t.addBatting(true, k, vsL[k]);
        t.addBatting(false, k, vsR[k]);
    }
    ADD(t, b, sacFlies);
    ADD(t, b, sacHits);
    ADD(t, b, hitByPitch);
    ADD(t, b, catchersInterference);
    ADD(t, b, runs);
    t.set_stolenBases(t.stolenBases() + b.steals());
    // A pitcher's errors are kept in his own field; the rebuild adds them.
    t.set_errorsMade(t.errorsMade() + b.errors());

    // The opponents' lines against the pitcher, in the club line's order (tlp).
    const int opL[tlp::kCount] = {p.pitAtBatsVsL(),    p.pitHitsVsL(),         p.pitHomeRunsVsL(),
                                  p.pitWalksVsL(),     p.pitIntentionalVsL(),  p.pitStrikeoutsVsL(),
                                  p.pitOtherVsL(),     p.pitDoublesVsL(),      p.pitTriplesVsL()};
    const int opR[tlp::kCount] = {p.pitAtBatsVsR(),    p.pitHitsVsR(),         p.pitHomeRunsVsR(),
                                  p.pitWalksVsR(),     p.pitIntentionalVsR(),  p.pitStrikeoutsVsR(),
                                  p.pitOtherVsR(),     p.pitDoublesVsR(),      p.pitTriplesVsR()};
    for (int k = 0; k < tlp::kCount; ++k) {
        t.addPitching(true, k, opL[k]);
        t.addPitching(false, k, opR[k]);
    }
    ADD(t, p, innings);
    ADD(t, p, thirds);
    carrythirds(t);
    ADD(t, p, completeGames);
    ADD(t, p, shutouts);
    ADD(t, p, saves);
    ADD(t, p, saveOpportunities);
}

extern "C" DOVO_API void addinbatterstats(int) {
    playerst& to = batterstats;
    const playerst& w = workstatb;
    ADD(to, w, games);
    ADD(to, w, sacFlies);
    ADD(to, w, sacHits);
    ADD(to, w, sacAttempts);
    ADD(to, w, hitByPitch);
    ADD(to, w, catchersInterference);
    ADD(to, w, gidp);
    ADD(to, w, grandSlams);
    if (w.longStreak() > to.longStreak()) to.set_longStreak(w.longStreak());
    ADD(to, w, atBatsVsL);
    ADD(to, w, hitsVsL);
    ADD(to, w, doublesVsL);
    ADD(to, w, triplesVsL);
    ADD(to, w, homeRunsVsL);
    ADD(to, w, rbiVsL);
    ADD(to, w, walksVsL);
    ADD(to, w, intentionalVsL);
    ADD(to, w, strikeoutsVsL);
    ADD(to, w, pinchHitsVsL);
    ADD(to, w, pinchAtBatsVsL);
    ADD(to, w, pinchHomeRunsVsL);
    ADD(to, w, atBatsVsR);
    ADD(to, w, hitsVsR);
    ADD(to, w, doublesVsR);
    ADD(to, w, triplesVsR);
    ADD(to, w, homeRunsVsR);
    ADD(to, w, rbiVsR);
    ADD(to, w, walksVsR);
    ADD(to, w, intentionalVsR);
    ADD(to, w, strikeoutsVsR);
    ADD(to, w, pinchHitsVsR);
    ADD(to, w, pinchAtBatsVsR);
    ADD(to, w, pinchHomeRunsVsR);
    ADD(to, w, homeRunsAtHome);
    ADD(to, w, homeRunsOnRoad);
    ADD(to, w, runs);
    ADD(to, w, steals);
    ADD(to, w, caughtStealing);
    ADD(to, w, errors);
    ADD(to, w, primaryChances);
    ADD(to, w, primaryOuts);
    ADD(to, w, passedBalls);
    ADD(to, w, stealsAgainst);
    ADD(to, w, caughtAgainst);
    ADD(to, w, badThrows);
    ADD(to, w, totalChances);
    ADD(to, w, totalOuts);
    ADD(to, w, injuryTotal);
}

extern "C" DOVO_API void addinpitcherstats(int) {
    playerst& to = pitcherstats;
    const playerst& w = workstatp;
    ADD(to, w, games);
    ADD(to, w, starts);
    ADD(to, w, runSupport);
    ADD(to, w, completeGames);
    ADD(to, w, gamesFinished);
    ADD(to, w, shutouts);
    ADD(to, w, saves);
    ADD(to, w, saveOpportunities);
    ADD(to, w, inheritedRunners);
    ADD(to, w, inheritedScoring);
    ADD(to, w, inheritedScored);
    ADD(to, w, pitStealsAgainst);
    ADD(to, w, pitCaughtAgainst);
    ADD(to, w, won);
    ADD(to, w, lost);
    ADD(to, w, innings);
    ADD(to, w, thirds);
    carrythirds(to);
    ADD(to, w, runsAllowed);
    ADD(to, w, earnedRuns);
    ADD(to, w, balks);
    ADD(to, w, wildPitches);
    ADD(to, w, pitAtBatsVsL);
    ADD(to, w, pitHitsVsL);
    ADD(to, w, pitHomeRunsVsL);
    ADD(to, w, pitWalksVsL);
    ADD(to, w, pitIntentionalVsL);
    ADD(to, w, pitStrikeoutsVsL);
    ADD(to, w, pitOtherVsL);
    ADD(to, w, pitDoublesVsL);
    ADD(to, w, pitTriplesVsL);
    ADD(to, w, pitAtBatsVsR);
    ADD(to, w, pitHitsVsR);
    ADD(to, w, pitHomeRunsVsR);
    ADD(to, w, pitWalksVsR);
    ADD(to, w, pitIntentionalVsR);
    ADD(to, w, pitStrikeoutsVsR);
    ADD(to, w, pitOtherVsR);
    ADD(to, w, pitDoublesVsR);
    ADD(to, w, pitTriplesVsR);
    ADD(to, w, pitHomeRunsAtHome);
    ADD(to, w, pitHomeRunsOnRoad);
    ADD(to, w, pitcherAtBats);
    ADD(to, w, pitcherHits);
    ADD(to, w, pitcherHomeRuns);
    ADD(to, w, pitcherSacrifices);
    ADD(to, w, pitChances);
    ADD(to, w, pitOuts);
    ADD(to, w, pitErrors);
}
