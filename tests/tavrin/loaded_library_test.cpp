// The shared library as the display program loads it: it finds the
// display's interface by name in the process, and uses nothing else of it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "tavrin/display_interface.h"
#include "tessel/core/export.h"
#include "tessel/core/packet.h"
#include "tests/tavrin/fake_display.h"

namespace {
const TavrinDisplayInterface* g_offered = nullptr;
int64_t g_display_time = 0;
int64_t display_now() { return g_display_time; }
void display_sleep(int64_t ms) { g_display_time += ms; }
}

// This test program plays the display program: it offers its interface
// under the name the library looks for.
extern "C" TSL_EXPORT const TavrinDisplayInterface* tavrin_display_interface() { return g_offered; }

namespace {

TEST(LoadedLibrary, FindsTheDisplaysInterfaceByName) {
    FakeDisplay display;  // gives the interface to this program's own copy
    display.windows.push_back({30, "Chat with host", false, true, true});
    display.add_game_window(10, "Cubs at Reds");
    // Offer the fake's table, with a clock, to the loaded copy.
    ASSERT_NE(tavrin_display(), nullptr);
    TavrinDisplayInterface timed = *tavrin_display();
    timed.clock_now_ms = display_now;
    timed.clock_sleep_ms = display_sleep;
    g_offered = &timed;

    void* lib = dlopen(KV_LIBTAVRIN, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(lib, nullptr) << dlerror();
    auto receive = reinterpret_cast<void (*)(TSL_PACKET*, int)>(dlsym(lib, "xvt_net_receive_packet"));
    auto map_point = reinterpret_cast<uint32_t (*)(int16_t, int16_t)>(dlsym(lib, "MapPoint"));
    ASSERT_NE(receive, nullptr);
    ASSERT_NE(map_point, nullptr);

    TSL_PACKET* p = tsl_packet_new(USER_PACKET, 4);
    tsl_packet_put_long(p, 1);
    receive(p, 4);
    tsl_packet_free(p);
    EXPECT_EQ(display.other, (std::vector<std::string>{"restore 30"}));
    EXPECT_EQ(map_point(100, 200), (100u << 16) | 200u);

    // Its waits run on the display's clock.
    auto playdelay = reinterpret_cast<void (*)(unsigned)>(dlsym(lib, "playdelay"));
    ASSERT_NE(playdelay, nullptr);
    playdelay(115);
    EXPECT_EQ(g_display_time, 300);
    dlclose(lib);

    // This program's own copy looks the name up the same way; an interface
    // of another layout is not used.
    const TavrinDisplayInterface* good = g_offered;
    tavrin_set_display_interface(nullptr);
    EXPECT_EQ(tavrin_display(), good);
    TavrinDisplayInterface other = *good;
    other.version = TAVRIN_DISPLAY_INTERFACE_VERSION + 1;
    g_offered = &other;
    tavrin_set_display_interface(nullptr);
    EXPECT_EQ(tavrin_display(), nullptr);
    g_offered = nullptr;
}

}  // namespace
