// Finding the display program's interface.
#include <dlfcn.h>

#include "tavrin/display_interface.h"
#include "tavrin/gfx.h"

namespace {
const TavrinDisplayInterface* g_display = nullptr;
bool g_looked_up = false;
bool g_installed = false;
}  // namespace

const TavrinDisplayInterface* tavrin_display() {
    if (g_installed) return g_display;
    if (!g_looked_up) {
        g_looked_up = true;
        auto fn = reinterpret_cast<TavrinDisplayInterfaceFunction>(dlsym(RTLD_DEFAULT, "tavrin_display_interface"));
        const TavrinDisplayInterface* d = fn ? fn() : nullptr;
        // An interface of another layout is not used at all.
        if (d && d->version == TAVRIN_DISPLAY_INTERFACE_VERSION && d->size == sizeof(TavrinDisplayInterface))
            g_display = d;
    }
    return g_display;
}

void tavrin_set_display_interface(const TavrinDisplayInterface* display) {
    g_installed = display != nullptr;
    g_looked_up = false;
    g_display = display;
    tavrin_forget_windows();
}
