// The dates of a league's schedule days: day 0 is the league's first day
// (bytes 1314 to 1316 of the league record), or, when it has none, the
// first Monday on or after April 1 of the league's year; each later day is
// the next calendar day.
#include "host/internal.h"

#include "host/league_records.h"

namespace host {

namespace {

// Days since 1 March of year 0 (a proleptic Gregorian count).
long daynumber(int y, int m, int d) {
    if (m <= 2) --y, m += 12;
    return 365L * y + y / 4 - y / 100 + y / 400 + (153 * (m - 3) + 2) / 5 + d - 1;
}

}  // namespace

bool leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int month_days(int y, int m) {
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12) return 0;
    return m == 2 && leap_year(y) ? 29 : kDays[m - 1];
}

int weekday_index(int y, int m, int d) {
    // 1 March of year 0 was a Wednesday (index 2, Monday 0).
    long n = daynumber(y, m, d) + 2;
    return static_cast<int>(((n % 7) + 7) % 7);
}

Date league_start(const leaguei& l) {
    Date s{l.b[league::kFirstMonth], l.b[league::kFirstDay], le::u16(l.b, league::kFirstYear)};
    if (s.year < 1800 || s.year > 9999) s.year = l.year() >= 1800 && l.year() <= 9999 ? l.year() : 2000;
    if (s.month >= 1 && s.month <= 12 && s.day >= 1 && s.day <= month_days(s.year, s.month)) return s;
    s.month = 4;
    s.day = 1;
    int w = weekday_index(s.year, 4, 1);
    if (w != 0) s.day = 1 + 7 - w;
    return s;
}

Date schedule_date(const leaguei& l, int day) {
    Date d = league_start(l);
    for (int i = 0; i < day; ++i) {
        if (++d.day > month_days(d.year, d.month)) {
            d.day = 1;
            if (++d.month > 12) d.month = 1, ++d.year;
        }
    }
    return d;
}

}  // namespace host
