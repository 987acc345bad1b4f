// A small Tessel application for end-to-end runs against the display
// stand-in: it listens on a loopback port, takes the display's STARTUP and
// INIT, creates a window with a push button and a check box, asks a
// question, sends a file, draws (with an uploaded picture) on every
// update, answers the button, and ends when its
// window is closed. It speaks through Tessel's packet core and the request
// declarations, as the stubs do, and can frame what the real application
// never does (encryption without a logon). The real application is
// tests/e2e/tessel_app.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tessel/core/endpoint.h"
#include "tessel/core/handles.h"
#include "tessel/core/packet.h"

class MiniApp {
public:
    MiniApp();
    ~MiniApp();
    // Listens on a free loopback port; false when it cannot.
    bool listen();
    uint16_t port() const { return port_; }
    // Serves one display until its window is closed or the connection ends.
    void run();

    // What the application saw.
    std::vector<std::string> startup_args;
    int answer = -1;
    int clicks = 0;
    int updates = 0;
    bool finished = false;
    std::string failure;

private:
    TSL_PACKET* read(int64_t timeout_ms);
    void send(TSL_PACKET* p);
    TSL_PACKET* wait_return(uint16_t code);
    void on_event(TSL_PACKET* p);
    void draw();
    void upload_picture();
    void send_notes();

    int listen_fd_ = -1;
    uint16_t port_ = 0;
    TSL_ENDPOINT ep_{};
    TslHandleTable ids_;
    uint32_t win_ = 0, ok_ = 0, sound_ = 0, image_ = 0;
    bool uploaded_ = false;
    int anchor_ = 0;
    std::vector<TSL_PACKET*> pending_events_;
    bool closing_ = false;
};

inline constexpr uint32_t MINI_HANDLER_TOKEN = 0x5150;
