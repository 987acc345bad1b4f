// Sending, waiting and packet dispatch.
#include "tessel/dispatch.h"

#include <algorithm>

#include "platform/xvt/util/clock.h"
#include "tessel/core/framing.h"
#include "tessel/core/request_codes.h"
#include "tessel/core/wsa.h"
#include "tessel/traffic_hooks.h"

namespace {

const char* or_unknown(const char* name) { return name ? name : "UNKNOWN"; }

// A RETURN is named by the event or callback its code stands for; other
// codes (the file-transfer reply) by their number.
void log_return_sent(TSL_LOG* log, uint16_t code) {
    if (const char* name = code < 21 ? tsl_event_name(code) : tsl_callback_name(code))
        tsl_log(log, "<-- RETURN VALUE FROM %s", name);
    else
        tsl_log(log, "<-- RETURN VALUE FROM code %d", code);
}

void log_outgoing(TSL_LOG* log, const TSL_PACKET* p) {
    switch (p->type) {
    case EXECUTE_PACKET: tsl_log(log, "<-- EXECUTE: %s", or_unknown(tsl_request_name(p->code))); break;
    case RETURN_PACKET: log_return_sent(log, p->code); break;
    case IMAGE_PACKET: tsl_log(log, "<-- IMAGE PACKET:%d", p->code); break;
    case OPTIONS_PACKET: tsl_log(log, "<-- OPTIONS PACKET:%d", p->code); break;
    case FILE_PACKET: tsl_log(log, "<-- FILE PACKET:%d", p->code); break;
    case CALLBACK_PACKET: tsl_log(log, "<-- CALLBACK PACKET:%d", p->code); break;
    case STARTUP_PACKET: tsl_log(log, "<-- STARTUP_PACKET:%d", p->code); break;
    case INIT_PACKET: tsl_log(log, "<-- INIT_PACKET:%d", p->code); break;
    case STATUS_PACKET:
        tsl_log(log, "<-- STATUS: %s", p->code == TSL_STATUS_DONE_PROCESSING ? "Done Processing" : "Set Status");
        break;
    default: tsl_log(log, "<-- PACKET TYPE:%d, CODE:%d", p->type, p->code); break;
    }
}

// A RETURN or STARTUP is kept only while some wait still expects one more
// of its type and code than the Return stack already holds. So the stack
// never grows past the depth of the waits, whatever the peer sends.
bool expected(const TSL_CONNECTION* c, const TSL_PACKET* p) {
    uint32_t waiting = 0;
    for (const TSL_PENDING_WAIT& w : c->waits)
        if (!w.ask && w.type == p->type && w.code == p->code) waiting++;
    if (waiting == 0) return false;
    uint32_t held = 0;
    if (const TSL_RETURN_STACK* rs = c->return_stack)
        for (uint32_t i = 0; i < rs->count; ++i)
            if (rs->slots[i]->type == p->type && rs->slots[i]->code == p->code) held++;
    return held < waiting;
}

// The oldest open ask of the packet's type and code takes it (a forgotten
// one drops it). False when no ask awaits such a packet.
bool give_to_ask(TSL_CONNECTION* c, TSL_PACKET* p) {
    for (auto it = c->asked.begin(); it != c->asked.end(); ++it) {
        if (it->reply || it->type != p->type || it->code != p->code) continue;
        if (it->forgotten) {
            tsl_log(c->endpoint.log, "Reply type %d, code %d nobody claims: dropped", p->type, p->code);
            tsl_packet_free(p);
            c->asked.erase(it);
        } else {
            it->reply = p;
        }
        return true;
    }
    return false;
}

bool asks_open(const TSL_CONNECTION* c) {
    for (const TSL_ASKED_REPLY& a : c->asked)
        if (!a.reply) return true;
    return false;
}

std::deque<TSL_ASKED_REPLY>::iterator find_ask(TSL_CONNECTION* c, uint64_t serial) {
    return std::find_if(c->asked.begin(), c->asked.end(), [&](const TSL_ASKED_REPLY& a) { return a.serial == serial; });
}

void keep_reply(TSL_CONNECTION* c, TSL_PACKET* p) {
    TSL_LOG* log = c->endpoint.log;
    if (give_to_ask(c, p)) return;
    if (!expected(c, p) && asks_open(c)) {
        // Replies are matched to asks by their order alone: one that fits
        // nothing asked means a later reply could be taken for the wrong
        // question.
        tsl_log_error(log, "No ask or wait expects packet type %d, code %d: closing the connection", p->type, p->code);
        tsl_packet_free(p);
        if (c->endpoint.socket >= 0) tsl_fatal_error(&c->endpoint, TSL_PROC_RECV, WSAECONNABORTED);
        return;
    }
    if (!expected(c, p)) {
        tsl_log_error(log, "No wait expects packet type %d, code %d: dropped", p->type, p->code);
        tsl_packet_free(p);
        return;
    }
    if (!tsl_return_stack_push(c->return_stack, p)) {
        tsl_log_error(log, "Reply type %d, code %d dropped", p->type, p->code);
        tsl_packet_free(p);
    }
}

void send_reply(TSL_CONNECTION* c, TSL_PACKET* reply) {
    if (reply) tsl_send_packet(c, reply, c->endpoint.log);
}

// One queued event allowed by mask, answered with "Done Processing"; true
// when one was dispatched.
bool dispatch_one_event(TSL_CONNECTION* c, int32_t mask) {
    const TSL_INBOUND_HOOKS& h = tsl_inbound_hooks();
    if (!c->logged_on || !h.dispatch_queued_event) return false;
    int dispatched = 0;
    {
        TslRemoteActing acting;
        dispatched = h.dispatch_queued_event(c, mask);
    }
    if (dispatched == 2) tsl_send_done_processing(c);
    return dispatched == 2;
}

// The mask of the innermost open wait: what may be dispatched now.
int32_t current_mask(const TSL_CONNECTION* c) { return c->waits.empty() ? -1 : c->waits.back().mask; }

}  // namespace

int tsl_send_packet(TSL_CONNECTION* c, TSL_PACKET* packet, TSL_LOG* log) {
    if (!packet) return 0;
    if (!c) {
        tsl_packet_free(packet);
        return 0;
    }
    log_outgoing(log, packet);
    if (packet->type != RETURN_PACKET && packet->type != STATUS_PACKET) {
        ++c->requests_sent;
        c->last_request_type = packet->type;
        c->last_request_code = packet->code;
    }
    TSL_ENDPOINT* ep = &c->endpoint;
    if (!c->stub.settings.batching || !c->send_queue) {
        if (tsl_write_packet(ep, packet)) return 1;
        tsl_log_error(log, "Packet type %d, code %d not sent", packet->type, packet->code);
        tsl_packet_free(packet);
        return 0;
    }
    if (tsl_queue_is_full(c->send_queue)) tsl_flush_send_queue(ep, c->send_queue);
    if (tsl_queue_put(c->send_queue, packet)) {
        // A batch of about TSL_SEND_EARLY_BYTES goes out at once, so the
        // display works on it while the application makes the next.
        if (tsl_queue_bytes(c->send_queue) >= TSL_SEND_EARLY_BYTES) tsl_flush_send_queue(ep, c->send_queue);
        return 1;
    }
    // The flush was refused (busy or no socket) and the queue is still full.
    tsl_log_error(log, "Packet type %d, code %d not sent", packet->type, packet->code);
    tsl_packet_free(packet);
    return 0;
}

int tsl_send_done_processing(TSL_CONNECTION* c) {
    TSL_PACKET* status = tsl_packet_new(STATUS_PACKET, TSL_STATUS_DONE_PROCESSING);
    return status ? tsl_send_packet(c, status, c->endpoint.log) : 0;
}

int tsl_flush_send_queue(TSL_ENDPOINT* endpoint, TSL_QUEUE* queue) {
    if (tsl_queue_count(queue) == 0) return 0;
    return tsl_write_queued_packets(endpoint, queue);
}

void tsl_close_orderly(TSL_CONNECTION* c) {
    if (!c) return;
    TSL_ENDPOINT* ep = &c->endpoint;
    if (ep->socket >= 0 && tsl_queue_count(c->send_queue) > 0) {
        // A write that fails here closes the socket as any fatal error
        // does, without calling the owner back: the owner is closing it.
        TSL_ENDPOINT_HOOKS quiet = ep->hooks ? *ep->hooks : TSL_ENDPOINT_HOOKS{};
        quiet.shutdown = nullptr;
        const TSL_ENDPOINT_HOOKS* owner = ep->hooks;
        ep->hooks = &quiet;
        ep->write_deadline_ms = tsl_clock().now_ms() + TSL_CLOSE_FLUSH_MS;
        tsl_flush_send_queue(ep, c->send_queue);
        ep->write_deadline_ms = 0;
        ep->hooks = owner;
    }
    if (uint32_t left = tsl_queue_count(c->send_queue)) {
        tsl_log_error(ep->log, "%u packets not sent before closing", left);
        tsl_queue_clear(c->send_queue);
    }
    tsl_close_socket(ep);
}

void tsl_dispatch_packet(TSL_CONNECTION* c, TSL_PACKET* p, int32_t mask) {
    if (!p) return;
    TSL_LOG* log = c->endpoint.log;
    const TSL_INBOUND_HOOKS& h = tsl_inbound_hooks();

    if (p->type == BAD_MAGIC_PACKET) {
        // The peer cannot end the process: the connection ends instead.
        tsl_log_error(log, "Error, invalid packet received");
        tsl_packet_free(p);
        if (c->endpoint.socket >= 0) tsl_fatal_error(&c->endpoint, TSL_PROC_RECV, WSAECONNABORTED);
        return;
    }
    // Until the handshake and the logon have succeeded, the only packet
    // acted on here is the display's STARTUP (INIT and LOGON are read by
    // the handshake itself).
    if (!c->logged_on && p->type != STARTUP_PACKET) {
        tsl_log_error(log, "Packet type %d, code %d before logon: dropped", p->type, p->code);
        tsl_packet_free(p);
        return;
    }

    switch (p->type) {
    case CALLBACK_PACKET:
        tsl_log(log, "-->CALLBACK PACKET");
        if (h.handle_callback_packet) {
            TslRemoteActing acting;
            h.handle_callback_packet(c, p);
        }
        tsl_packet_free(p);
        break;
    case EVENT_PACKET: {
        tsl_log(log, "-->EVENT PACKET:%s", or_unknown(tsl_event_name(p->code)));
        int queued = h.handle_event_packet ? h.handle_event_packet(c, p) : 0;
        // An event that did not become an entry of its own is done now.
        if (queued != 1) tsl_send_done_processing(c);
        tsl_packet_free(p);
        break;
    }
    case RETURN_PACKET:
        tsl_log(log, "-->RETURN FROM %s", or_unknown(tsl_request_name(p->code)));
        keep_reply(c, p);
        break;
    case STARTUP_PACKET:
        tsl_log(log, "-->STARTUP PACKET");
        keep_reply(c, p);
        break;
    case FILE_PACKET:
        tsl_log(log, "-->FILE PACKET Received, size %d", p->length);
        if (h.handle_file_packet) send_reply(c, h.handle_file_packet(c, p));
        tsl_packet_free(p);
        break;
    case ERROR_PACKET:
        tsl_log(log, "-->ERROR PACKET Received, error number:%d", p->code);
        if (h.error_handler_callback) send_reply(c, h.error_handler_callback(c, p));
        tsl_packet_free(p);
        break;
    case OPTIONS_PACKET:
        tsl_log(log, "-->OPTIONS PACKET Received, option %d", p->code);
        if (h.handle_options_packet) h.handle_options_packet(c, p);
        tsl_packet_free(p);
        break;
    case USER_PACKET:
        // User packets act only on the display side: the hook library's
        // handler has no effect in this process, so the packet is dropped.
        tsl_log(log, "--> User Packet, code %d", p->code);
        tsl_packet_free(p);
        break;
    default:
        tsl_log(log, "--> Unknown Packet type %d, code %d", p->type, p->code);
        tsl_packet_free(p);
        break;
    }
    dispatch_one_event(c, mask);
}

namespace {

// The wait both forms share: the reply ready() gives back (null until it
// has come), reading and dispatching what arrives meanwhile. Waits nest
// through the handlers run here; ready() is asked again after each packet.
template <class Ready>
TSL_PACKET* wait_until(TSL_CONNECTION* c, TSL_PENDING_WAIT wait, Ready ready) {
    TSL_ENDPOINT* ep = &c->endpoint;
    if (c->waits.size() >= TSL_WAIT_NESTING_MAX) {
        // Each wait may run handlers that wait again; a display that keeps
        // feeding them while answering nothing would nest them until the
        // stack runs out.
        tsl_log_error(ep->log, "Waits nested %u deep: the display does not answer, closing the connection",
                      unsigned(c->waits.size()));
        if (ep->socket >= 0) tsl_fatal_error(ep, TSL_PROC_RECV, WSAECONNABORTED);
        return nullptr;
    }
    tsl_log(ep->log, "WAITING FROM %s", or_unknown(tsl_request_name(wait.code)));
    tsl_log_indent(ep->log, 1);
    c->waits.push_back(wait);
    struct Done {
        TSL_CONNECTION* c;
        ~Done() {
            c->waits.pop_back();
            tsl_log_indent(c->endpoint.log, -1);
        }
    } done{c};

    for (;;) {
        tsl_flush_send_queue(ep, c->send_queue);
        if (TSL_PACKET* reply = ready()) return reply;
        // The display sends STARTUP before any framing is agreed.
        const int32_t compact = ep->compact;
        if (wait.type == STARTUP_PACKET) ep->compact = 0;
        TSL_PACKET* p = tsl_read_packet(ep);
        if (wait.type == STARTUP_PACKET) ep->compact = compact;
        if (p) {
            tsl_dispatch_packet(c, p, wait.mask);
            continue;
        }
        if (ep->socket < 0) return nullptr;
        if (ep->read_deadline_ms && tsl_clock().now_ms() >= ep->read_deadline_ms) {
            tsl_fatal_error(ep, TSL_PROC_RECV, WSAETIMEDOUT);
            return nullptr;
        }
        tsl_endpoint_process_pending_events(ep);
        dispatch_one_event(c, wait.mask);
    }
}

}  // namespace

namespace {

TSL_PACKET* wait_for(TSL_CONNECTION* c, int16_t type, uint16_t code, int32_t mask, bool person) {
    if (!c) return nullptr;
    const uint32_t noted = tsl_return_stack_count(c->return_stack);
    // The reply may lie under one an outer wait awaits: a handler run
    // in this wait waited in turn, and what arrived during its wait
    // (this wait's reply, then the outer one's, as when it closed the
    // outer wait's modal window) was pushed in the order it came.
    // Looking at the top only, this wait would never end, and neither
    // could the outer one beneath it.
    // The reply to the request just sent says that the display has carried
    // out every request before it; unless an ask or another wait could take
    // that reply and leave this wait a later one of the same code.
    const uint64_t sent = c->requests_sent;
    const bool last = type == RETURN_PACKET && sent > 0 && c->last_request_type == EXECUTE_PACKET &&
                      c->last_request_code == code && !asks_open(c);
    auto same_wait = [&] {
        return std::any_of(c->waits.begin(), c->waits.end(),
                           [&](const TSL_PENDING_WAIT& w) { return w.type == type && w.code == code; });
    };
    const bool alone = !same_wait();
    TSL_PACKET* reply = wait_until(c, {type, code, mask, 0, person},
                                   [&] { return tsl_return_stack_take(c->return_stack, noted, type, code); });
    if (reply && last && alone && !same_wait()) c->requests_done = std::max(c->requests_done, sent);
    return reply;
}

}  // namespace

TSL_PACKET* tsl_wait_for_packet(TSL_CONNECTION* c, int16_t type, uint16_t code, int32_t mask) {
    return wait_for(c, type, code, mask, false);
}

TSL_PACKET* tsl_wait_for_person(TSL_CONNECTION* c, int16_t type, uint16_t code, int32_t mask) {
    return wait_for(c, type, code, mask, true);
}

int tsl_display_caught_up(const TSL_CONNECTION* c) {
    if (!c || c->endpoint.socket < 0) return 0;
    return c->requests_done == c->requests_sent ? 1 : 0;
}

uint64_t tsl_ask_reply(TSL_CONNECTION* c, int16_t type, uint16_t code) {
    if (!c || c->endpoint.socket < 0) return 0;
    const uint64_t serial = c->next_ask++;
    c->asked.push_back({serial, type, code, nullptr, false});
    return serial;
}

TSL_PACKET* tsl_claim_reply(TSL_CONNECTION* c, uint64_t serial, int32_t mask) {
    if (!c || !serial) return nullptr;
    auto it = find_ask(c, serial);
    if (it == c->asked.end()) return nullptr;
    // Handlers run meanwhile may ask and claim in turn: the ask is found
    // again by its serial after every packet.
    auto take = [&]() -> TSL_PACKET* {
        auto a = find_ask(c, serial);
        if (a == c->asked.end() || !a->reply) return nullptr;
        TSL_PACKET* reply = a->reply;
        c->asked.erase(a);
        return reply;
    };
    TSL_PACKET* reply = it->reply ? take() : wait_until(c, {it->type, it->code, mask, serial}, take);
    // Closed whichever way the wait ended.
    if (!reply) tsl_forget_reply(c, serial);
    return reply;
}

void tsl_forget_reply(TSL_CONNECTION* c, uint64_t serial) {
    if (!c) return;
    auto it = find_ask(c, serial);
    if (it == c->asked.end()) return;
    if (it->reply || c->endpoint.socket < 0) {
        tsl_packet_free(it->reply);
        c->asked.erase(it);
    } else {
        it->forgotten = true;
    }
}

void tsl_poll_packets(TSL_CONNECTION* c) {
    if (!c) return;
    TSL_ENDPOINT* ep = &c->endpoint;
    tsl_flush_send_queue(ep, c->send_queue);
    dispatch_one_event(c, -1);
    if (TSL_PACKET* p = tsl_read_packet(ep))
        tsl_dispatch_packet(c, p, -1);
    else
        tsl_endpoint_process_pending_events(ep);
    if (TSL_PACKET* q = tsl_queue_take(c->receive_queue)) tsl_dispatch_packet(c, q, -1);
}

int tsl_take_turn(TSL_CONNECTION* c) {
    if (!c || !c->logged_on) return 0;
    TSL_ENDPOINT* ep = &c->endpoint;
    if (ep->socket < 0 || ep->busy) return 0;
    const int32_t mask = current_mask(c);
    // A wait that lets no event through runs no work of the other copy, so
    // no turn is asked for from inside it; were one, it keeps its promise.
    if (mask == 0) return 0;
    tsl_flush_send_queue(ep, c->send_queue);
    dispatch_one_event(c, mask);
    if (TSL_PACKET* p = tsl_read_packet(ep)) tsl_dispatch_packet(c, p, mask);
    return 1;
}

void tsl_dispatch_queued_events(TSL_CONNECTION* c) {
    if (!c) return;
    while (dispatch_one_event(c, current_mask(c))) {
    }
}
