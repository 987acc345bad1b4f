// The day business automatic play asks of the host (see day_business.h).
#include "host/day_business.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/club_files.h"
#include "host/functions.h"
#include "host/internal.h"
#include "host/league_io.h"
#include "host/minor_league.h"

extern "C" {

DOVO_API int16_t autoplayresult = 0;
DOVO_API int16_t autoplayactive = 0;

DOVO_API int formatscheduleday(int day, char* out, size_t size) {
    if (!out || size == 0) return 0;
    out[0] = '\0';
    if (day < 0 || day >= sched::kDays) return 0;
    const host::Date d = host::schedule_date(leagueinfo, day);
    const int w = host::weekday_index(d.year, d.month, d.day);
    const char* monthName = d.month >= 1 && d.month <= 12 ? month[d.month - 1] : "";
    std::snprintf(out, size, "%s, %s %d, %d", dayofweek[(w % 7 + 7) % 7], monthName, d.day, d.year);
    return 1;
}

// Automatic transactions, before each day's games (the opening day's
// rosters included): every club of the league sends its injured men down
// and calls back those who are well again, and keeps on its active roster
// no more than a game allows (25 batters and 15 pitchers, the most playing
// time on their cards first). A club whose list of minor leaguers changes
// is written at once. 0 when no league is current or a club cannot be read
// or written.
DOVO_API int autotransaction(int firstDay) {
    (void)firstDay;
    if (currentleague[0] == '\0') return 0;
    const uint8_t held = currentteam[0];
    int ok = 1;
    for (int club = 0; club < league::kMaxTeams && ok; ++club) {
        if (!leagueinfo.team(club)->inUse()) continue;
        currentteam[0] = uint8_t(club);
        if (!readroster(0)) {
            ok = 0;
            break;
        }
        std::vector<int> down;
        auto pick = [&](const newplayer* cards, int count, size_t playingTime, size_t most) {
            std::vector<int> well;
            for (int i = 0; i < count; ++i) {
                const int code = cards[i].code();
                if (!code) continue;
                const playerst* e = FindStats(0, code);
                if (e && e->injuryDays() > 0) down.push_back(code);
                else well.push_back(i);
            }
            std::stable_sort(well.begin(), well.end(), [&](int a, int b) {
                return le::u16(cards[a].b, playingTime) > le::u16(cards[b].b, playingTime);
            });
            for (size_t k = most; k < well.size(); ++k) down.push_back(cards[well[k]].code());
        };
        pick(newbatter[0], std::min<int>(totbat[0], kBatters), card::kAtBats, 25);
        pick(newpitcher[0], std::min<int>(totpitch[0], kPitchers), card::kInnings, 15);
        if (down.size() > size_t(kMinorSlots)) down.resize(size_t(kMinorSlots));
        bool same = true;
        for (int i = 0; i < kMinorSlots; ++i)
            same = same && getminor(0, i) == (size_t(i) < down.size() ? down[size_t(i)] : 0);
        if (same) continue;
        for (int i = 0; i < kMinorSlots; ++i) setminor(0, i, size_t(i) < down.size() ? down[size_t(i)] : 0);
        ok = writeroster(0);
    }
    currentteam[0] = held;
    return ok;
}

DOVO_API int teamread(int side) { return readroster(side); }

DOVO_API int findballpark(int number) {
    // Park n >= 1 is club n - 1's: its own park when it has one.
    if (number >= 1 && host::read_club_park(number - 1, ballpark)) return 1;
    host::Bytes b;
    std::vector<bpark> parks;
    if (!host::read_named(DataDirectory, host::kParksFile, size_t(1) << 20, b) || !host::parse_parks(b.data(), b.size(), parks))
        return 0;
    for (const bpark& p : parks)
        if (p.number() == number) {
            ballpark = p;
            return 1;
        }
    return 0;
}

}  // extern "C"
