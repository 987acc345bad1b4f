// What the dispatcher hands received packets to. By default these are the
// inbound handlers (inbound.h) working on the connection's records; a
// table installed here replaces them (tests use their own). Handlers never
// take the packet: the dispatcher releases it afterwards.
#pragma once

#include <cstdint>

#include "tessel/core/packet.h"

struct TSL_CONNECTION;

struct TSL_INBOUND_HOOKS {
    // Queues the event of an EVENT packet. 1 when it became a new entry of
    // the Event Queue; anything else when it was merged, dropped, refused
    // or malformed.
    int (*handle_event_packet)(TSL_CONNECTION* connection, TSL_PACKET* packet);
    // Dispatches the oldest queued event when its type is in mask: 2 when
    // one was dispatched, else 0.
    int (*dispatch_queued_event)(TSL_CONNECTION* connection, int32_t mask);
    void (*handle_callback_packet)(TSL_CONNECTION* connection, TSL_PACKET* packet);
    // The reply to send, or null.
    TSL_PACKET* (*handle_file_packet)(TSL_CONNECTION* connection, TSL_PACKET* packet);
    TSL_PACKET* (*error_handler_callback)(TSL_CONNECTION* connection, TSL_PACKET* packet);
    void (*handle_options_packet)(TSL_CONNECTION* connection, TSL_PACKET* packet);
    // Hands the STARTUP arguments to the application entry; 0 when the
    // packet is malformed (the entry is then not called).
    int (*handle_startup_packet)(TSL_CONNECTION* connection, TSL_PACKET* packet);
    // The 200 ms file-pump tick.
    void (*file_pump)(TSL_CONNECTION* connection);
};

// Installs a table (copied; null restores the inbound handlers). Members
// left null do nothing (the packet is logged and dropped).
void tsl_set_inbound_hooks(const TSL_INBOUND_HOOKS* hooks);
const TSL_INBOUND_HOOKS& tsl_inbound_hooks();

// The application entry that runs once the connection stands; the
// application shell installs it before tsl_host_start.
using TSL_APP_MAIN = int (*)(int argc, char** argv);
void tsl_set_app_main(TSL_APP_MAIN entry);
TSL_APP_MAIN tsl_app_main_entry();
// Calls the installed entry (0 and a log line without one).
int tsl_call_app_main(TSL_CONNECTION* connection, int argc, char** argv);

// The host's acting side: the dispatcher calls it with 1 before a handler
// or callback of this copy runs and with the value it answered afterwards
// (dispatch nests). Null: nothing is told.
using TSL_ACTING_SIDE_SETTER = int (*)(int side);
void tsl_set_acting_side_setter(TSL_ACTING_SIDE_SETTER setter);

// Sets the acting side to the remote user's for the length of a scope.
class TslRemoteActing {
public:
    TslRemoteActing();
    ~TslRemoteActing();
    TslRemoteActing(const TslRemoteActing&) = delete;
    TslRemoteActing& operator=(const TslRemoteActing&) = delete;

private:
    int previous_ = 0;
};
