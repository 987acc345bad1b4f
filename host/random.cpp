// The random number streams and the delay: one stream for the game, one
// for everything else that draws (screen builds), each seedable.
#include <chrono>

#include "host/engine/call_log.h"
#include "host/functions.h"
#include "host/hooks.h"
#include "host/internal.h"
#include "host/club_files.h"
#include "platform/xvt/util/clock.h"

namespace {

// xoshiro256** seeded through splitmix64.
struct Stream {
    // The generator can never leave an all-zero state, so the words start nonzero even before seed
    // runs.
    uint64_t s[4] = {1, 2, 3, 4};
    static uint64_t splitmix(uint64_t& x) {
        uint64_t z = (x += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    void seed(uint64_t v) {
        for (auto& w : s) w = splitmix(v);
    }
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next() {
        uint64_t r = rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return r;
    }
    // 1..n without bias.
    int draw(int n) {
        uint64_t range = static_cast<uint64_t>(n);
        // The limit is a multiple of n, and values from it upward are drawn again, so each
        // remainder is equally likely. For n = 6, UINT64_MAX % 6 is 3 and the top four values are
        // rejected. n must be at least 1 or the modulo divides by zero; randomly sees to that.
        uint64_t limit = UINT64_MAX - UINT64_MAX % range;
        uint64_t v;
        do v = next();
        while (v >= limit);
        return static_cast<int>(v % range) + 1;
    }
};

Stream g_streams[2];
int g_current = HOST_RANDOM_GAME;
bool g_fixed = false;
uint64_t g_fixed_seeds[2];
bool g_seeded = false;
TslClock* g_clock = nullptr;

void ensure_seeded() {
    if (!g_seeded) seedrandnum();
}

}  // namespace

extern "C" {

DOVO_API int host_set_random_stream(int stream) {
    int old = g_current;
    g_current = stream == HOST_RANDOM_OTHER ? HOST_RANDOM_OTHER : HOST_RANDOM_GAME;
    return old;
}

DOVO_API void host_fix_random_seeds(uint64_t game, uint64_t other) {
    // One nonzero seed fixes both streams, a zero for the other included; two zeros go back to
    // seeding from the clocks.
    g_fixed = game != 0 || other != 0;
    g_fixed_seeds[0] = game;
    g_fixed_seeds[1] = other;
    seedrandnum();
}

void seedrandnum(void) {
    if (g_fixed) {
        g_streams[0].seed(g_fixed_seeds[0]);
        g_streams[1].seed(g_fixed_seeds[1]);
    } else {
        uint64_t t = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                     static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        g_streams[0].seed(t);
        // Both seeds come from one time value; the multiplier and the added 1 set the second
        // stream apart from the first.
        g_streams[1].seed(t * 0x2545f4914f6cdd1dull + 1);
    }
    g_seeded = true;
}

int randomly(int n) {
    // An answer from the call log is returned before any draw, so the streams do not advance for
    // it.
    if (const int* a = eng::hostcall("randomly(%d)", n)) return *a;
    ensure_seeded();
    if (n < 1) return 1;
    return g_streams[g_current].draw(n);
}

// Only the pointer is kept, so the clock must outlive its use here; null brings back tsl_clock().
DOVO_API void host_set_clock(TslClock* clock) { g_clock = clock; }

void playdelay(int n) {
    if (n <= 0) return;
    host::idle();
    TslClock& c = g_clock ? *g_clock : tsl_clock();
    c.sleep_ms(n);
}

}  // extern "C"

int64_t host::clock_ms() { return (g_clock ? *g_clock : tsl_clock()).now_ms(); }
