// Arbitrary user packets through the display's handler: the first byte is
// the kind, the rest the payload. The effects run against a display that
// draws nothing, on fake time; nothing may be read outside the payload and
// no animation may run away.
#include <cstdint>
#include <cstring>
#include <vector>

#include "tavrin/display_interface.h"
#include "tavrin/folders.h"
#include "tavrin/hooks.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/exit.h"
#include "tessel/core/packet.h"

namespace {

uintptr_t task() { return 1; }
int32_t list(int32_t, uintptr_t* out, int32_t max) {
    if (max > 0) out[0] = 10;
    return 1;
}
int32_t title(uintptr_t w, char* buf, int32_t size) {
    std::strncpy(buf, w == 10 ? "Cubs at Reds Chat " : "", size_t(size));
    return 1;
}
int32_t valid(uintptr_t w) { return w == 10; }
void window_fn(uintptr_t) {}
void mask(uintptr_t, int32_t) {}
int32_t minimized(uintptr_t) { return 1; }
int64_t g_drawn = 0;
void ellipse(uintptr_t, int32_t, int32_t, int32_t, int32_t, uint32_t, uint32_t, int32_t, uint32_t) { ++g_drawn; }
int32_t resource(uintptr_t, int32_t, int32_t, int32_t, uint32_t) { return ++g_drawn, 1; }
uint32_t bitmap(uintptr_t, int32_t, int32_t) { return 5; }
void bitmap_free(uint32_t) {}
void from_window(uint32_t, uintptr_t, int32_t, int32_t, int32_t, int32_t) {}
void to_window(uint32_t, uintptr_t, int32_t, int32_t) {}
void text(const char*) {}
void timer_on(uintptr_t, int32_t, int32_t) {}
void timer_off(uintptr_t, int32_t) {}
void hook(TavrinMessageHook) {}

const TavrinDisplayInterface kDisplay = {
    TAVRIN_DISPLAY_INTERFACE_VERSION, sizeof(TavrinDisplayInterface), task, list, title, valid, window_fn, mask,
    minimized, window_fn, ellipse, resource, bitmap, bitmap_free, from_window, to_window, text, text, text,
    timer_on, timer_off, hook, nullptr, nullptr, nullptr, nullptr, nullptr};

void no_exit(int) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TslFakeClock clock(0);
    static bool ready = [] {
        tsl_set_clock(&clock);
        tsl_set_exit_handler(no_exit);
        tavrin_set_display_interface(&kDisplay);
        return true;
    }();
    (void)ready;
    if (size < 1) return 0;
    size_t n = size - 1;
    if (n > TSL_PAYLOAD_MAX) n = TSL_PAYLOAD_MAX;
    TSL_PACKET* p = tsl_packet_new(USER_PACKET, data[0] % 8);
    if (n) tsl_packet_append(p, data + 1, uint16_t(n));
    int64_t start = clock.now_ms();
    g_drawn = 0;
    xvt_net_receive_packet(p, p->code);
    // The longest play the field allows is a few minutes of fake time.
    if (clock.now_ms() - start > 3600 * 1000) __builtin_trap();
    if (p->readpos > p->length) __builtin_trap();
    tsl_packet_free(p);
    return 0;
}
