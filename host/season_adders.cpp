// The adders of player seasons: a season into a club or career record
// (addplayerstoteam 0) and one club's share of a season into the player's
// whole season (addinbatterstats 4; a pitcher's is addinpitcherstats' sum). Fields keep the width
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

namespace host {

void careeraddplayer() {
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

void careeraddbatter() {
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

#undef ADD

}  // namespace host
