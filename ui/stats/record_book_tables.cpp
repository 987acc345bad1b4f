// The record book's tables and the points of a day's best performances.
#include "host/log_records.h"
#include "ui/stats/game_log_file.h"
#include "ui/stats/record_book.h"

// Walks count half, rounded down, and each at-bat without a hit costs one point through h - ab. A
// 2 for 4 game with a home run, a walk, two runs batted in and one run scored gives 0 + 3 + 0 + 2
// + 1 + 2 - 4 = 4.
int batterpoints(const batlogentry& e) {
    const int ab = e.atBatsVsL() + e.atBatsVsR(), h = e.hitsVsL() + e.hitsVsR();
    return e.walks() / 2 + 3 * e.homeRuns() + e.steals() + e.rbi() + e.runs() + h - ab;
}

// Each division truncates on its own: 27 outs, 7 strikeouts, 1 walk, 5 hits, 1 earned run and a
// win give 9 + 3 - 0 + 2 - 5 - 1 = 8.
int pitcherpoints(const pitlogentry& e) {
    return e.outs() / 3 + e.strikeouts() / 2 - e.walks() / 2 + 2 * (e.win() ? 1 : 0) - (e.loss() ? 1 : 0) -
           e.homeRuns() - e.hits() - e.earnedRuns() + (e.save() ? 1 : 0);
}

void URecordBookTables::Clear() {
    for (auto& category : games)
        for (GameRecordSlot& s : category) s = GameRecordSlot{};
    for (auto& kind : players)
        for (auto& category : kind)
            for (RecordBookEntry& e : category) e = RecordBookEntry{};
    // Lowest first, an empty slot holding 0 could never be beaten by a positive count.
    for (RecordBookEntry& e : players[1][kLeastHits]) e.value = kEmptyLeastHits;
}

void URecordBookTables::AddGameRecord(int category, int value, int side, const lsc& game) {
    if (category < 0 || category >= kGameCategories || value <= 0) return;
    GameRecordSlot* table = games[category];
    int at = 0;
    while (at < kGameSlots && table[at].value >= value) ++at;
    if (at == kGameSlots) return;
    // Shifting from the bottom up copies each slot before it is overwritten; the last entry drops
    // out.
    for (int i = kGameSlots - 1; i > at; --i) table[i] = table[i - 1];
    table[at] = GameRecordSlot{value, side, game};
}

void URecordBookTables::AddPlayerRecord(int kind, int category, int ranking, int value, int secondary, int day,
                                        int team, int opponent, int innings, const std::string& key) {
    if (kind < 0 || kind > 1 || category < 0 || category >= kPlayerCategories) return;
    if (ranking && value == 0) return;
    RecordBookEntry* table = players[kind][category];
    // Empty slots need no test of their own: in a highest-first table a positive mark beats their
    // 0.
    auto beats = [&](const RecordBookEntry& e) {
        if (value == e.value) return day < e.day;
        return ranking ? value > e.value : value < e.value;
    };
    int at = 0;
    while (at < kPlayerSlots && !beats(table[at])) ++at;
    if (at == kPlayerSlots) return;
    for (int i = kPlayerSlots - 1; i > at; --i) table[i] = table[i - 1];
    table[at] = RecordBookEntry{value, secondary, day, team, opponent, innings, key.substr(0, kGameLogKeyLength)};
}

