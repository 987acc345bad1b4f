// The day business automatic play asks of the host (see day_business.h).
#include "host/day_business.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "host/club_files.h"
#include "host/functions.h"
#include "host/internal.h"
#include "host/league_io.h"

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

// The stand-in's clubs keep legal rosters from one day to the next (no
// injuries last past a game), so the day's transactions move nobody: the
// answer only says whether a league is current.
DOVO_API int autotransaction(int firstDay) {
    (void)firstDay;
    return currentleague[0] != '\0';
}

DOVO_API int teamread(int side) { return readroster(side); }

DOVO_API int findballpark(int number) {
    // Park n >= 1 is club n - 1's: its own park when it has one.
    if (number >= 1 && host::read_club_park(number - 1, ballpark)) return 1;
    const std::string path = host::join(DataDirectory, host::kParksFile);
    host::Bytes b;
    std::vector<bpark> parks;
    if (path.empty() || !host::read_file(path, size_t(1) << 20, b) || !host::parse_parks(b.data(), b.size(), parks))
        return 0;
    for (const bpark& p : parks)
        if (p.number() == number) {
            ballpark = p;
            return 1;
        }
    return 0;
}

}  // extern "C"
