// Whole packets through the application side's dispatcher, after a
// completed handshake, with the real inbound handlers: events, callbacks,
// options, files, errors, returns, startups, user and unknown packets. The
// input is a stream of full frames as the display sends them (a captured
// session is a seed as it stands); the magic and the unused header bytes are
// not checked here, so the fuzzer spends its effort on the packets.
// A few waits are open, so some RETURNs are kept: none may outlive them;
// and some replies are asked for ahead.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/xvt/axvt.h"
#include "tessel/connection.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/exit.h"
#include "tessel/core/framing.h"
#include "tessel/dispatch.h"
#include "tessel/file_transfer.h"
#include "tessel/traffic_hooks.h"

namespace {

long handler(WINDOW win, EVENT* ev) {
    // As the framework does: a close destroys the window.
    if (ev->type == E_CLOSE) tsl_win_rec_free(reinterpret_cast<TSL_WIN_REC*>(win));
    if (ev->type == E_FONT) tsl_font_rec_free(reinterpret_cast<TSL_FONT_REC*>(ev->v.font.font_id));
    return 1;
}
BOOLEAN quiet(XVT_ERRMSG, long) { return TRUE; }
void no_exit(int) { __builtin_trap(); }  // nothing from the wire may end the process
int app_main(int, char**) { return 0; }

// A handler's request waits for an answer nobody sends: after a while the
// display is taken to be gone (the socket closes), which ends the wait.
int g_wait_budget = 0;
void pending_events(void* context) {
    auto* c = static_cast<TSL_CONNECTION*>(context);
    if (++g_wait_budget > 50 && c->endpoint.socket >= 0) tsl_fatal_error(&c->endpoint, 0, 0);
}

uint16_t be16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TslFakeClock clock(1000000);
    static bool ready = [] {
        tsl_set_clock(&clock);
        axvt_set_clock(&clock);
        tsl_set_exit_handler(no_exit);
        tsl_set_app_main(app_main);
        axvt_errmsg_push_handler(quiet, 0);
        return true;
    }();
    (void)ready;
    if (size > 200000) return 0;

    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) std::abort();
    int big = 4 << 20;
    ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUFFORCE, &big, sizeof big);
    TSL_CONNECTION* c = tsl_connection_new();
    c->endpoint.socket = fds[0];
    c->logged_on = 1;
    g_wait_budget = 0;
    c->endpoint_hooks.process_pending_events = pending_events;
    c->endpoint_hooks.context = c;
    c->endpoint.hooks = &c->endpoint_hooks;
    c->stub.display_version[0] = 2;
    c->stub.display_version[1] = 1;
    c->transfer.files->incoming_folder = "/nonexistent/fuzz-incoming";
    // Ids 1 to 4: a window, its push button and check box, a child window.
    TSL_WIN_REC* top = tsl_win_rec_new(W_DOC, 0, nullptr, handler, nullptr, c->objects);
    TSL_WIN_REC* ok = tsl_win_rec_new(WC_PUSHBUTTON, 0, nullptr, handler, top, c->objects);
    tsl_win_rec_add_control(top, 101, ok);
    TSL_WIN_REC* box = tsl_win_rec_new(WC_CHECKBOX, 0, nullptr, handler, top, c->objects);
    tsl_win_rec_add_control(top, 102, box);
    tsl_win_rec_new(W_DOC, 0, nullptr, handler, top, c->objects);
    // Open waits, outermost first, as nested requests would leave them.
    c->waits.push_back({RETURN_PACKET, 75, -1});
    c->waits.push_back({RETURN_PACKET, 412, -1});
    // Inputs of odd length also find replies asked for ahead (one of them
    // forgotten): while those are open, a RETURN nothing expects ends the
    // connection.
    const bool asking = size & 1;
    if (asking) {
        tsl_ask_reply(c, RETURN_PACKET, 75);
        tsl_forget_reply(c, tsl_ask_reply(c, RETURN_PACKET, 75));
        tsl_ask_reply(c, RETURN_PACKET, 4);
    }

    size_t at = 0;
    for (int n = 0; n < 4000 && at + 16 <= size; ++n) {
        const uint8_t* h = data + at;
        uint16_t length = be16(h + 8);
        at += 16;
        if (length > size - at) length = uint16_t(size - at);
        TSL_PACKET* p = tsl_packet_new(int8_t(be16(h + 4)), be16(h + 6));
        if (length) tsl_packet_append(p, data + at, length);
        at += length;
        tsl_dispatch_packet(c, p, -1);
        if (c->endpoint.socket < 0) break;
        // What the application answered is read and dropped, so the
        // socket never fills.
        char sink[65536];
        while (::recv(fds[1], sink, sizeof sink, MSG_DONTWAIT) > 0) {
        }
    }
    while (c->endpoint.socket >= 0 && tsl_event_queue_peek(c->event_queue)) tsl_poll_packets(c);
    if (tsl_return_stack_count(c->return_stack) > c->waits.size()) __builtin_trap();
    // An ask holds at most its own reply, of its own kind.
    if (c->asked.size() > (asking ? 3u : 0u)) __builtin_trap();
    for (const TSL_ASKED_REPLY& a : c->asked)
        if (a.reply && (a.reply->type != a.type || a.reply->code != a.code)) __builtin_trap();
    c->waits.clear();
    if (c->endpoint.socket >= 0) ::close(c->endpoint.socket);
    c->endpoint.socket = -1;
    tsl_connection_free(c);
    ::close(fds[1]);
    return 0;
}
