// The computer draft in progress: the order the clubs pick in, which of
// them the user picks for, and where the draft stands. The draft order
// window makes it; the main window keeps it while the draft runs and moves
// it on pick by pick.
#pragma once

#include <cstdint>

struct UDraftState {
    static constexpr int kSlots = 30;
    enum OrderType : int32_t { Straight = 0, Serpentine = 1, AutoLevel = 2 };

    int16_t leagueRow = -1;  // the league's row in the main window's league list
    int16_t round = 1;       // the round in progress, from 1
    int16_t rounds = 0;
    int16_t position = -1;   // index into order of the club on the clock; -1 before the first pick
    int16_t teamCount = 0;   // entries of order in use
    int32_t orderType = Straight;
    int16_t reverse = 0;     // set while a serpentine round runs from the last club to the first
    int16_t order[kSlots] = {};   // club slots in pick order
    int16_t manual[kSlots] = {};  // by club slot: 1 the user picks for that club
    int16_t headed = 0;           // the log's headings of the pick due are written

    // How the position moved on at one step.
    enum Step { SameRound, NewRound, NewRoundLevelled };
    // Moves the position on one pick: a straight draft starts each round
    // at the first club again, a serpentine one turns at each end, an
    // "Auto Level" one starts again with its order levelled (the caller
    // levels it when told). The round goes up only when it wraps.
    Step Advance() {
        headed = 0;
        if (reverse) {
            if (--position >= 0) return SameRound;
            position = 0;
            reverse = 0;
            ++round;
            return NewRound;
        }
        if (++position < teamCount) return SameRound;
        ++round;
        if (orderType == Serpentine) {
            position = int16_t(teamCount - 1);
            reverse = 1;
            return NewRound;
        }
        position = 0;
        return orderType == AutoLevel ? NewRoundLevelled : NewRound;
    }
    bool Finished() const { return round > rounds; }
    // The pick due opens a round (the log's round heading goes before it).
    bool FirstOfRound() const { return reverse ? position == teamCount - 1 : position == 0; }
};
