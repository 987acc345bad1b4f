// The dispatcher's handler table, by default the inbound handlers.
#include "tessel/traffic_hooks.h"

#include "tessel/connection.h"
#include "tessel/error_packet.h"
#include "tessel/file_transfer.h"
#include "tessel/inbound.h"

namespace {

int default_event(TSL_CONNECTION* c, TSL_PACKET* p) { return tsl_handle_event_packet(&c->inbound, p); }
int default_dispatch(TSL_CONNECTION* c, int32_t mask) {
    tsl_connection_sync_transfer(c);  // the display's screen window, once known
    return tsl_dispatch_queued_event(&c->inbound, mask);
}
void default_callback(TSL_CONNECTION* c, TSL_PACKET* p) {
    tsl_connection_sync_transfer(c);  // the display's task window, named in replies
    tsl_handle_callback_packet(&c->inbound, p);
}
// The handler runs before the sync here, unlike in the other handlers, so that the link receives
// the settings this packet brought rather than those held before it.
void default_options(TSL_CONNECTION* c, TSL_PACKET* p) {
    tsl_handle_options_packet(&c->inbound, p);
    // Image uploads read quality and greyscale from the transfer link.
    tsl_connection_sync_transfer(c);
}
TSL_PACKET* default_file(TSL_CONNECTION* c, TSL_PACKET* p) {
    tsl_connection_sync_transfer(c);
    return tsl_handle_file_packet(&c->transfer, p);
}
TSL_PACKET* default_error(TSL_CONNECTION* c, TSL_PACKET* p) {
    tsl_connection_sync_transfer(c);
    return tsl_error_handler_callback(c, p);
}
void default_file_pump(TSL_CONNECTION* c) { tsl_file_pump(&c->transfer); }
int default_startup(TSL_CONNECTION* c, TSL_PACKET* p) {
    // The entry is fetched at each STARTUP, so one installed after the connection was set up still
    // counts.
    c->inbound.app_main = tsl_app_main_entry();
    return tsl_handle_startup_packet(&c->inbound, p);
}

// The order must follow the members of TSL_INBOUND_HOOKS. Event and startup, callback and options,
// and file and error share signatures pairwise, so swapping a pair would still compile.
const TSL_INBOUND_HOOKS kDefaults{default_event, default_dispatch, default_callback, default_file,
                                  default_error, default_options,  default_startup,  default_file_pump};
TSL_INBOUND_HOOKS g_hooks = kDefaults;
TSL_APP_MAIN g_app_main = nullptr;
TSL_ACTING_SIDE_SETTER g_acting_side = nullptr;

}  // namespace

void tsl_set_inbound_hooks(const TSL_INBOUND_HOOKS* hooks) { g_hooks = hooks ? *hooks : kDefaults; }
// The reference is to the live table, so a holder sees a later installation.
const TSL_INBOUND_HOOKS& tsl_inbound_hooks() { return g_hooks; }

void tsl_set_app_main(TSL_APP_MAIN entry) { g_app_main = entry; }
TSL_APP_MAIN tsl_app_main_entry() { return g_app_main; }

int tsl_call_app_main(TSL_CONNECTION* connection, int argc, char** argv) {
    if (!g_app_main) {
        tsl_log_error(connection ? connection->endpoint.log : nullptr, "No application entry");
        return 0;
    }
    return g_app_main(argc, argv);
}

void tsl_set_acting_side_setter(TSL_ACTING_SIDE_SETTER setter) { g_acting_side = setter; }

// With a setter that answers the side it replaces, nested scopes unwind in order: from 0, the
// outer keeps 0 and the inner 1, then the destructors restore 1 and 0. The setter must stay the
// same while a scope is open.
TslRemoteActing::TslRemoteActing() : previous_(g_acting_side ? g_acting_side(1) : 0) {}
TslRemoteActing::~TslRemoteActing() {
    if (g_acting_side) g_acting_side(previous_);
}
