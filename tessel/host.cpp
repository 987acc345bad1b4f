// Start-up, the task window's handler, the error handler and shutdown.
#include "tessel/host.h"

#include <cstdio>
#include <cstring>

#include "platform/xvt/axvt.h"
#include "tavrin/hooks.h"
#include "tessel/core/crypt_hooks.h"
#include "tessel/core/request_codes.h"
#include "tessel/core/requests.h"
#include "tessel/dispatch.h"
#include "tessel/traffic_hooks.h"
#include "tessel/status.h"

namespace {

struct Host {
    int argc = 0;
    char** argv = nullptr;
    EVENT_HANDLER previous = nullptr;
    // The connection made at E_CREATE. Kept here as well as on the task
    // window: a fatal error detaches it while waits may still be running
    // on it, so it is released only at E_DESTROY.
    TSL_CONNECTION* connection = nullptr;
};

Host& host() {
    static Host h;
    return h;
}

// A wait that lets no event through keeps its promise not to re-enter the
// user interface: the application machine's own events wait with it, for
// the host user's copy, acting on this copy's objects through its peer
// links, would re-enter this copy in the middle of a drawing or a build.
void hook_pending_events(void* context) {
    const auto* c = static_cast<const TSL_CONNECTION*>(context);
    if (c && !c->waits.empty() && c->waits.back().mask == 0) return;
    tsl_process_pending_events();
}
// A read waiting for the next packet ends as soon as the application
// machine's pump has work (a watched descriptor ready, an event queued, a
// timer due), which the read's caller then runs, as above. A wait that lets
// no event through runs nothing: only its socket ends it.
int hook_wake_sources(void* context, pollfd* fds, int room, int64_t* wait_ms) {
    const auto* c = static_cast<const TSL_CONNECTION*>(context);
    if (c && !c->waits.empty() && c->waits.back().mask == 0) return 0;
    long wait = long(*wait_ms);
    const int n = axvt_wake_sources(fds, room, &wait);
    *wait_ms = wait;
    return n;
}
void hook_read_light(void*, int on) { on ? tsl_status_read_on() : tsl_status_read_off(); }
void hook_write_light(void*, int on) { on ? tsl_status_write_on() : tsl_status_write_off(); }
void hook_status_text(void*, const char* text) { tsl_status_set_text(text); }
void hook_shutdown(void*, TSL_ENDPOINT* endpoint) { tsl_host_shutdown(endpoint); }

// The hook library's cipher, as the packet core calls it.
void install_crypt_hooks() {
    static const TSL_CRYPT_HOOKS hooks{xvt_net_crypt_encrypt, xvt_net_crypt_decrypt,
                                       xvt_net_crypt_calc_encrypted_size, xvt_net_crypt_terminate};
    tsl_set_crypt_hooks(&hooks);
}

// Points the endpoint and the containers at the connection's services.
void wire_connection(TSL_CONNECTION* c) {
    c->endpoint_hooks.process_pending_events = hook_pending_events;
    c->endpoint_hooks.wake_sources = hook_wake_sources;
    c->endpoint_hooks.read_light = hook_read_light;
    c->endpoint_hooks.write_light = hook_write_light;
    c->endpoint_hooks.status_text = hook_status_text;
    c->endpoint_hooks.shutdown = hook_shutdown;
    c->endpoint_hooks.context = c;
    c->endpoint.hooks = &c->endpoint_hooks;
    TSL_LOG* log = c->endpoint.log;
    if (c->event_queue) c->event_queue->log = log;
    if (c->return_stack) c->return_stack->log = log;
    if (c->send_queue) c->send_queue->log = log;
    if (c->receive_queue) c->receive_queue->log = log;
}

// The code-set maps strings are translated with: the attached connection's.
TSL_CODESET_MAPS* task_codesets() {
    TSL_CONNECTION* c = tsl_get_connection(axvt_task_win());
    return c ? &c->codesets : nullptr;
}

int connection_turn(void* context) { return tsl_take_turn(static_cast<TSL_CONNECTION*>(context)); }

void release_connection(TSL_CONNECTION* c) {
    if (!c) return;
    axvt_turn_remove(connection_turn, c);
    if (host().connection == c) host().connection = nullptr;
    tsl_connection_free(c);
}

// Ends the remote user's copy of the interface: its socket closes, its
// stubs fail from here on and its polling stops. The application machine's
// event loop belongs to the host program, which goes on.
void end_instance(TSL_CONNECTION* c) {
    if (!c) return;
    if (c->stub.end_instance)
        c->stub.end_instance(&c->stub);
    else
        tsl_close_orderly(c);
    c->run_flag = 0;
}

// Once the application entry has returned nothing runs on the connection
// any more: an instance that has ended is released here rather than at the
// task window's E_DESTROY, which comes only when the host program ends.
void release_if_ended(WINDOW task, TSL_CONNECTION* c) {
    if (!c || host().connection != c) return;
    bool attached = tsl_get_connection(task) == c;
    if (attached && c->run_flag) return;
    if (c->file_pump_timer) axvt_timer_destroy(c->file_pump_timer);
    c->file_pump_timer = 0;
    if (attached) tsl_set_connection(task, nullptr);
    tsl_comm_terminate(&c->endpoint);
    release_connection(c);
}

void on_create(WINDOW task) {
    Host& h = host();
    TSL_CONNECTION* c = tsl_connection_init(h.argc, h.argv);
    if (!c) return;
    h.connection = c;
    wire_connection(c);
    // The host user's waits give this copy its turns.
    axvt_turn_add(connection_turn, c);
    TSL_LOG* log = c->endpoint.log;
    c->run_flag = 1;
    if (!tsl_winsock_init(&c->endpoint)) tsl_log_fatal(log, "Error initializing winsock dll 1.1");
    tsl_log(log, "Setting host app data");
    tsl_set_connection(task, c);
    c->stub.local_task_window = task;
    tsl_stub_set_link(&c->stub);
    tsl_set_codeset_provider(task_codesets);
    tsl_status_create(task);
    tsl_log(log, "Creating timer");
    c->file_pump_timer = axvt_timer_create(task, TSL_FILE_PUMP_MS);
    tsl_log(log, "Making connection");
    if (!tsl_make_connection(c)) end_instance(c);
    release_if_ended(task, c);
}

void on_destroy(WINDOW task) {
    if (TSL_CONNECTION* c = tsl_get_connection(task)) {
        tsl_log(c->endpoint.log, "E_DESTROY received");
        tsl_close_orderly(c);
        tsl_comm_terminate(&c->endpoint);
        tsl_set_connection(task, nullptr);
        release_connection(c);
    } else if (TSL_CONNECTION* left = host().connection) {
        // Detached by a fatal error: its socket is closed and nothing runs
        // on it any more.
        tsl_crypt_terminate();
        release_connection(left);
    }
}

void on_timer(TSL_CONNECTION* c, EVENT* ev) {
    if (!c) return;
    // Timer work sends requests and may wait for replies; in the middle of
    // a frame the endpoint is busy and such a wait could never read, so the
    // tick is skipped (timers fire again).
    if (c->endpoint.busy) return;
    long id = ev->v.timer.id;
    if (id == c->file_pump_timer) {
        if (tsl_inbound_hooks().file_pump) tsl_inbound_hooks().file_pump(c);
        return;
    }
    tsl_dispatch_queued_events(c);
    if (c->endpoint.busy) return;
    tsl_local_timer_event(&c->stub, ev);
}

}  // namespace

long tsl_host_start(int argc, char** argv) {
    Host& h = host();
    install_crypt_hooks();
    axvt_vobj_set_attr(NULL_WIN, ATTR_ERRMSG_HANDLER, reinterpret_cast<long>(tsl_host_error_handler));
    h.argc = argc;
    h.argv = argv;
    WINDOW task = axvt_task_win();
    EVENT_HANDLER current = axvt_win_get_handler(task);
    if (current != tsl_host_task_handler) h.previous = current;
    axvt_win_set_handler(task, tsl_host_task_handler);
    EVENT create{};
    create.type = E_CREATE;
    return tsl_host_task_handler(task, &create);
}

long tsl_host_task_handler(WINDOW window, EVENT* event) {
    if (event) {
        switch (event->type) {
        case E_CREATE: on_create(window); break;
        case E_DESTROY: on_destroy(window); break;
        case E_SIZE: {
            RCT client{0, 0, event->v.size.height, event->v.size.width};
            tsl_status_layout(&client);
            break;
        }
        case E_COMMAND:
            tsl_host_quit(tsl_get_connection(window), event->v.cmd.tag, event->v.cmd.shift, event->v.cmd.control);
            break;
        case E_TIMER: on_timer(tsl_get_connection(window), event); break;
        default: break;
        }
    }
    EVENT_HANDLER previous = host().previous;
    return previous ? previous(window, event) : 0;
}

void tsl_host_quit(TSL_CONNECTION* connection, MENU_TAG tag, BOOLEAN, BOOLEAN) {
    if (tag != TSL_CMD_QUIT || !connection) return;
    end_instance(connection);
}

void tsl_host_shutdown(TSL_ENDPOINT* endpoint) {
    tsl_close_socket(endpoint);
    WINDOW task = axvt_task_win();
    if (TSL_CONNECTION* c = tsl_get_connection(task)) {
        // Requests made from here on fail at once instead of writing to a
        // closed socket.
        if (tsl_stub_link() == &c->stub) tsl_stub_set_link(nullptr);
        tsl_set_connection(task, nullptr);
        end_instance(c);
    }
}

void tsl_process_pending_events() { axvt_process_pending_events(0); }

BOOLEAN tsl_host_error_handler(XVT_ERRMSG err, long) {
    TSL_CONNECTION* c = tsl_get_connection(axvt_task_win());
    const char* sev = axvt_errmsg_get_sev_text(err);
    const char* msg = axvt_errmsg_get_msg_text(err);
    const char* cat = axvt_errmsg_get_cat_text(err);
    const char* function = axvt_errmsg_get_api_name(err);
    const char* file = axvt_errmsg_get_code_file(err);
    long line = axvt_errmsg_get_code_line(err);
    if (c && c->stub.display_error) {
        function = c->stub.display_error_api;
        file = c->stub.display_error_file;
        line = c->stub.display_error_line;
    }
    char text[1024];
    if (c && c->endpoint.socket >= 0) {
        std::snprintf(text, sizeof text, "HOST APPLICATION %s%s\nCategory:%s\nFunction:%s\nFile:%s line:%ld",
                      sev ? sev : "", msg ? msg : "", cat ? cat : "", function ? function : "", file ? file : "",
                      line);
        if (TSL_PACKET* p = tsl::make_request<tsl::rq::xvt_dm_post_error>(text))
            tsl_send_packet(c, p, c->endpoint.log);
    } else {
        std::snprintf(text, sizeof text, "%s%s\nCategory:%s\nFunction:%s\nFile:%s line:%ld", sev ? sev : "",
                      msg ? msg : "", cat ? cat : "", function ? function : "", file ? file : "", line);
        axvt_dm_post("error", text);
    }
    return TRUE;
}

void tsl_host_reset_for_test() {
    Host& h = host();
    release_connection(h.connection);
    h = Host{};
}
