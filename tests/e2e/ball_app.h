// A small game-screen application for end-to-end runs of the display's hook
// library: it opens the game window "Visitors at Home" and a chat window,
// and on the game window's first update it loads the sounds, checks the
// level, names the ballpark picture, draws it (offered by checksum, so the
// display takes it from its picture cache), and sends one play. A key in
// the game window sends the chat alert; closing the game window closes the
// sounds and both windows. It speaks through Tessel's packet core and the
// request declarations, as the stubs do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/xvt/xvt.h"
#include "tessel/core/handles.h"
#include "tessel/core/packet.h"
#include "tests/e2e/app_link.h"

// The ballpark picture: grass with a dirt infield, 320 x 221 (the field at
// half size; drawn over the whole 640 x 442 game window).
XVT_LIMAGE ball_app_park_picture();
inline constexpr const char* BALL_APP_PARK_NAME = "Park.BMP";  // the file is park.bmp
// The play the application sends: a fly ball from the batter at (320, 400)
// to (400, 60) on the 640 x 442 field, after the pitch from (330, 250).
TSL_PACKET* ball_app_play_packet();

class BallApp {
public:
    bool listen() { return link_.listen(); }
    uint16_t port() const { return link_.port(); }
    // Serves one display until the game window is closed.
    void run();
    // Answers the display's idle queries on fd while it waits.
    void answer_idle_on(int fd) { link_.answer_idle_on(fd); }

    bool finished = false;
    bool picture_from_cache = false;
    std::string failure;

private:
    void send(TSL_PACKET* p) { link_.send(p); }
    void on_event(TSL_PACKET* p);
    void first_update();
    void draw_park(bool pixels_follow);

    AppLink link_{30000, failure};
    TslHandleTable ids_;
    uint32_t game_ = 0, chat_ = 0, image_ = 0;
    int anchor_ = 0;
    bool drawn_ = false, closing_ = false;
    int destroyed_ = 0;
};

inline constexpr uint32_t BALL_APP_HANDLER_TOKEN = 0x6060;
