// A small Tessel application for end-to-end runs against the display
// stand-in: it listens on a loopback port, takes the display's STARTUP and
// INIT, creates a window with a push button and a check box, asks a
// question, sends a file, draws (with an uploaded picture) on every
// update, answers the button, and ends when its
// window is closed. It speaks through Tessel's packet core and the request
// declarations, as the stubs do, and can frame what the real application
// never does (encryption without a logon). The real application is
// programs/tessel_app.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tessel/core/handles.h"
#include "tessel/core/packet.h"
#include "tests/e2e/app_link.h"

class MiniApp {
public:
    // Listens on a free loopback port; false when it cannot.
    bool listen() { return link_.listen(); }
    uint16_t port() const { return link_.port(); }
    // Serves one display until its window is closed or the connection ends.
    void run();
    // Answers the display's idle queries on fd while it waits.
    void answer_idle_on(int fd) { link_.answer_idle_on(fd); }

    // What the application saw.
    std::vector<std::string> startup_args;
    int answer = -1;
    int clicks = 0;
    int updates = 0;
    bool finished = false;
    std::string failure;

private:
    void send(TSL_PACKET* p) { link_.send(p); }
    void on_event(TSL_PACKET* p);
    void draw();
    void upload_picture();
    void send_notes();

    AppLink link_{10000, failure};
    TslHandleTable ids_;
    uint32_t win_ = 0, ok_ = 0, sound_ = 0, image_ = 0;
    bool uploaded_ = false;
    int anchor_ = 0;
    bool closing_ = false;
};

inline constexpr uint32_t MINI_HANDLER_TOKEN = 0x5150;
