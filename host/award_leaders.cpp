/*
 * Ranks scores into sorted rows, tells whether a multi-team player was already met, and pads
 * coloured text. subleaguetradedtotals must run before each pass, since it empties the set that
 * subleaguetradedfind fills.
 */
#include "host/award_leaders.h"

#include <cstring>
#include <set>
#include <utility>

#include "host/globals.h"

extern "C" {

LEADR leagueleader[kLeaderBuckets][kLeaderEntries];
char PickHold[kPickHoldLines][kPickHoldWidth];

void bucketleader(int club, int bucket, int record, int initial, const char* lastname, float score, int order) {
    if (bucket < 0 || bucket >= kLeaderBuckets) return;
    LEADR* row = leagueleader[bucket];
    int at = 0;
    // Filled entries stand first without gaps, so an unfilled one ends the search. With order 1
    // and scores 9, 7, 7, a new 8 stops at index 1.
    for (; at < kLeaderEntries; ++at) {
        if (!row[at].filled()) break;
        if (order ? score > row[at].score() : score < row[at].score()) break;
    }
    if (at == kLeaderEntries) return;
    // Runs from the end so that each entry is copied before it is overwritten.
    for (int i = kLeaderEntries - 1; i > at; --i) row[i] = row[i - 1];
    LEADR e;
    std::memset(e.b, 0, sizeof e.b);
    e.set_club(club);
    e.set_record(record);
    e.set_initial(initial);
    e.set_lastName(lastname ? lastname : "");
    e.set_score(score);
    row[at] = e;
}

}  // extern "C"

namespace {

// The multi-team players of this sub-league pass already found: kind
// (1 pitcher) and record number.
std::set<std::pair<int, int>>& found() {
    static std::set<std::pair<int, int>> f;
    return f;
}

}  // namespace

extern "C" {

void subleaguetradedtotals(int) { found().clear(); }

int subleaguetradedfind(int pitcher) {
    const playerst& p = pitcher ? workstatp : workstatb;
    if (p.multiTeam() == 0) return 1;
    // The kind keeps a pitcher and a batter with the same number apart.
    return found().insert({pitcher ? 1 : 0, p.multiTeam()}).second ? 1 : 0;
}

char* colorstrsetsz(char* text, int columns, size_t size) {
    if (!text || size == 0) return text;
    size_t len = strnlen(text, size - 1);
    text[len] = 0;
    int shown = 0;
    for (size_t i = 0; i < len; ++i) {
        if (text[i] == '[') {
            size_t j = i + 1;
            while (j < len && text[j] >= '0' && text[j] <= '9') ++j;
            // A code needs at least one digit and the closing bracket: "[12]ab" shows 2
            // characters, and so does "[]".
            if (j > i + 1 && j < len && text[j] == ']') {
                i = j;
                continue;
            }
        }
        ++shown;
    }
    // The last byte is kept for the terminator, so a small size can end the padding early.
    while (shown < columns && len + 1 < size) {
        text[len++] = ' ';
        ++shown;
    }
    text[len] = 0;
    return text;
}

}  // extern "C"
