// The settings block of the computer trades autoplay makes between
// schedule days (the "Auto Tradevane" window fills it): deadline,
// frequency, the window's row table and each club's trade mode.
#pragma once

#include <cstdint>

struct TradeSettings {
    // Deadline positions and trade modes as the window offers them.
    enum Deadline : int16_t { kJune15 = 0, kAugust1 = 1, kAugust31 = 2, kNoDeadline = 3 };
    enum Mode : int16_t { kNoTrades = 0, kAllowTrades = 1, kTelephone = 2 };

    int16_t deadline = kAugust31;
    int16_t frequency = 1;  // 0 fewer, 1 normal, 2 more trades
    int16_t rows[30];       // the club slot each list row shows, -1 none
    int16_t mode[30];       // trade mode of each club slot

    TradeSettings() {
        for (int i = 0; i < 30; ++i) rows[i] = -1, mode[i] = kAllowTrades;
    }
    // Whether a trade may still be made on that date (month 1..12, day).
    bool beforeDeadline(int month, int day) const;
};
static_assert(sizeof(TradeSettings) == 124);
