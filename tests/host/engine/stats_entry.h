// A player's statistics entry in a club's block, made when he has none yet.
#pragma once

#include "host/card.h"
#include "host/game_records.h"

namespace enginetest {

inline playerst& statsof(statblock& block, const newplayer& card) {
    for (int i = 0; i < block.count(); ++i)
        if (block.entry(i)->code() == card.code()) return *block.entry(i);
    const int n = block.count();
    playerst& e = *block.entry(n);
    e.clear();
    e.set_code(card.code());
    e.set_type(card.isPitcher() ? 'P' : 'B');
    block.setCount(n + 1);
    return e;
}

}  // namespace enginetest
