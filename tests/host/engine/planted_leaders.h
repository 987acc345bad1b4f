// Season statistics planted into both clubs of a game, as the game's set-up
// has read them: every batter comes into the game on a 14-game hitting
// streak, and one batter ("Q. Slugger" of the home club, "Q. Leadoff" of the
// visitors) and one pitcher ("Z. Workhorse", "Z. Ace") of each club lead it
// in every figure the trivia asks about (120 hits in 300 at-bats, 40 home
// runs, 99 runs batted in, 50 stolen bases; 30 wins, 300 strikeouts).
#pragma once

#include "host/globals.h"

namespace enginetest {

inline void plant_leaders() {
    for (int t = 0; t < 2; ++t) {
        bool batter = false, pitcher = false;
        for (int i = 0; i < playerstats[t].count(); ++i) {
            playerst& e = *playerstats[t].entry(i);
            if (!e.code()) continue;
            if (!e.isPitcher()) {
                e.set_currentStreak(14);
                if (batter) continue;
                batter = true;
                e.set_lastName(t ? "Leadoff" : "Slugger");
                e.set_initial('Q');
                e.set_atBatsVsR(300);
                e.set_hitsVsR(120);
                e.set_homeRunsVsR(40);
                e.set_rbiVsR(99);
                e.set_steals(50);
            } else if (!pitcher) {
                pitcher = true;
                e.set_lastName(t ? "Ace" : "Workhorse");
                e.set_initial('Z');
                e.set_won(30);
                e.set_pitStrikeoutsVsR(300);
            }
        }
    }
}

}  // namespace enginetest
