// Finding the display program's interface.
#include <dlfcn.h>

#include "tavrin/display_interface.h"
#include "tavrin/gfx.h"
#include "platform/xvt/util/clock.h"

namespace {
// Null before the lookup and after a failed one alike; g_looked_up tells the two apart.
const TavrinDisplayInterface* g_display = nullptr;
bool g_looked_up = false;
bool g_installed = false;
}  // namespace

const TavrinDisplayInterface* tavrin_display() {
    if (g_installed) return g_display;
    if (!g_looked_up) {
        // Set before the outcome is known, so an absent or mismatched interface is not looked up
        // again until tavrin_set_display_interface clears the flag.
        g_looked_up = true;
        auto fn = reinterpret_cast<TavrinDisplayInterfaceFunction>(dlsym(RTLD_DEFAULT, "tavrin_display_interface"));
        const TavrinDisplayInterface* d = fn ? fn() : nullptr;
        // An interface of another layout is not used at all.
        if (d && d->version == TAVRIN_DISPLAY_INTERFACE_VERSION && d->size == sizeof(TavrinDisplayInterface))
            g_display = d;
    }
    return g_display;
}

namespace {
class DisplayClock final : public TslClock {
public:
    const TavrinDisplayInterface* display = nullptr;
    int64_t now_ms() override { return display->clock_now_ms(); }
    TSL_TIME_OF_DAY time_of_day() override { return tsl_clock().time_of_day(); }
    void sleep_ms(int64_t ms) override { display->clock_sleep_ms(ms); }
};
DisplayClock g_display_clock;
}  // namespace

TslClock& tavrin_clock() {
    const TavrinDisplayInterface* d = tavrin_display();
    // Both or neither: reading one clock while sleeping on another would break waits on a display
    // with fake time.
    if (d && d->clock_now_ms && d->clock_sleep_ms) {
        g_display_clock.display = d;
        return g_display_clock;
    }
    return tsl_clock();
}

// Null clears both flags, so the next tavrin_display call repeats the lookup. Cached window
// handles belong to the previous display, so they go too.
void tavrin_set_display_interface(const TavrinDisplayInterface* display) {
    g_installed = display != nullptr;
    g_looked_up = false;
    g_display = display;
    tavrin_forget_windows();
}
