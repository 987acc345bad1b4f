/*
 * Reads real time from the POSIX clocks and splits a fake clock's count into a time of day. It
 * also holds the pointer behind tsl_clock(), which falls back to the system clock and so is never
 * null. An installed clock is not owned here and must outlive its use.
 */
#include "platform/xvt/util/clock.h"

#include <ctime>
#include <thread>

int64_t TslSystemClock::now_ms() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

TSL_TIME_OF_DAY TslSystemClock::time_of_day() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    localtime_r(&ts.tv_sec, &local);
    return {local.tm_hour, local.tm_min, local.tm_sec, int(ts.tv_nsec / 1000000)};
}

void TslSystemClock::sleep_ms(int64_t ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

TSL_TIME_OF_DAY TslFakeClock::time_of_day() {
    int64_t day = now_ % 86400000;
    // The remainder of a negative count is negative: -1 becomes 86399999, which is 23:59:59.999.
    if (day < 0) day += 86400000;
    return {int(day / 3600000), int(day / 60000 % 60), int(day / 1000 % 60), int(day % 1000)};
}

namespace {
TslSystemClock g_system_clock;
TslClock* g_clock = &g_system_clock;
}  // namespace

TslClock& tsl_clock() { return *g_clock; }

TslClock* tsl_set_clock(TslClock* clock) {
    TslClock* previous = g_clock;
    g_clock = clock ? clock : &g_system_clock;
    return previous;
}
