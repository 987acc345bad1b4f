// The one injectable clock: log stamps, timeouts, timers and delays all read
// it, so tests run on fake time without sleeping.
#pragma once

#include <cstdint>

struct TSL_TIME_OF_DAY {
    int hour, minute, second, millisecond;
};

class TslClock {
public:
    virtual ~TslClock() = default;
    // Milliseconds on a monotonic scale (timeouts, timers, delays).
    virtual int64_t now_ms() = 0;
    // Local time of day (log stamps).
    virtual TSL_TIME_OF_DAY time_of_day() = 0;
    // Waits ms milliseconds (a fake clock just advances).
    virtual void sleep_ms(int64_t ms) = 0;
    // True for a clock whose time only moves when told to.
    virtual bool is_fake() const { return false; }
};

class TslSystemClock final : public TslClock {
public:
    int64_t now_ms() override;
    TSL_TIME_OF_DAY time_of_day() override;
    void sleep_ms(int64_t ms) override;
};

// Time that moves only through advance() or sleep_ms().
class TslFakeClock final : public TslClock {
public:
    explicit TslFakeClock(int64_t start_ms = 0) : now_(start_ms) {}
    int64_t now_ms() override { return now_; }
    // The time of day is the clock's value read as milliseconds since midnight.
    TSL_TIME_OF_DAY time_of_day() override;
    void sleep_ms(int64_t ms) override {
        if (ms > 0) now_ += ms;
    }
    bool is_fake() const override { return true; }
    void advance(int64_t ms) { sleep_ms(ms); }
    void set(int64_t ms) { now_ = ms; }

private:
    int64_t now_;
};

// Real time for time-outs, while every wait passes at once and moves the
// clock on by its length: delays meant for a person watching are skipped.
class TslSkippingClock final : public TslClock {
public:
    int64_t now_ms() override { return system_.now_ms() + skipped_; }
    TSL_TIME_OF_DAY time_of_day() override { return system_.time_of_day(); }
    void sleep_ms(int64_t ms) override {
        if (ms > 0) skipped_ += ms;
    }

private:
    TslSystemClock system_;
    int64_t skipped_ = 0;
};

// The clock in use; the system clock unless one was installed.
TslClock& tsl_clock();
// Installs clock (null restores the system clock); returns the previous one.
TslClock* tsl_set_clock(TslClock* clock);
