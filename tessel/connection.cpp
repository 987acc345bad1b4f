// The connection context and the start-up options "lLs:S:f:F:o:O:".
#include "tessel/connection.h"

#include <poll.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>

#include "platform/xvt/axvt.h"
#include "tessel/about_box.h"
#include "tessel/core/log.h"
#include "tessel/handshake.h"
#include "tessel/core/requests.h"
#include "tessel/dispatch.h"
#include "tessel/file_transfer.h"
#include "tessel/stubs_common.h"
#include "tessel/traffic_hooks.h"
#include "tessel/user_packet_send.h"

namespace {

// ---- option scanner state
int g_optind = 1;
const char* g_optarg = nullptr;
const char* g_next = nullptr;  // rest of the argument being scanned, null when none

void copy_bounded(char* dest, size_t size, const char* src, size_t n) {
    if (n >= size) n = size - 1;
    std::memcpy(dest, src, n);
    dest[n] = '\0';
}

// A socket number from an option: digits only, within int.
int parse_socket(const char* text) {
    if (!text || !*text) return -1;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < 0 || v > INT_MAX) return -1;
    return int(v);
}

// The first line of a file, without its line end.
std::string first_line_of(const char* path) {
    std::string line;
    FILE* f = std::fopen(path, "r");
    if (!f) return line;
    int c;
    while ((c = std::fgetc(f)) != EOF && c != '\n' && c != '\r' && line.size() < 255) line.push_back(char(c));
    std::fclose(f);
    return line;
}

// The application key when the option carried none: the file named by
// TESSEL_KEY_FILE, else TESSEL_KEY.
std::string key_from_environment() {
    if (const char* file = std::getenv(TSL_KEY_FILE_ENV); file && *file) {
        std::string key = first_line_of(file);
        if (!key.empty()) return key;
    }
    if (const char* key = std::getenv(TSL_KEY_ENV); key && *key) return key;
    return {};
}

void take_logon_option(TSL_CONNECTION* c, const char* arg) {
    if (!arg || !*arg) return;
    switch (arg[0]) {
    case 'A':
    case 'a': {
        c->logon_mode = TSL_LOGON_APPLICATION_KEY;
        std::string key = arg + 1;
        if (key.empty()) key = key_from_environment();
        copy_bounded(c->option_key, sizeof c->option_key, key.data(), key.size());
        c->key_missing = key.empty() ? 1 : 0;
        break;
    }
    case 'N':
    case 'n':
        c->logon_mode = TSL_LOGON_NONE;
        c->key_missing = 0;
        break;
    case 'U':
    case 'u':
        c->logon_mode = TSL_LOGON_USER_PASSWORD;
        c->key_missing = 0;
        break;
    case 'P':
    case 'p':
        c->logon_mode = TSL_LOGON_PUBLIC_KEY;
        c->key_missing = 0;
        break;
    default:
        break;  // any other letter leaves the mode as it was
    }
}

// The transfer link's sending and waiting are the connection's own.
void link_send(TSL_TRANSFER_LINK* link, TSL_PACKET* packet) {
    auto* c = static_cast<TSL_CONNECTION*>(link->context);
    tsl_send_packet(c, packet, c->endpoint.log);
}
TSL_PACKET* link_wait(TSL_TRANSFER_LINK* link, int16_t type, uint16_t code, uint32_t mask) {
    return tsl_wait_for_packet(static_cast<TSL_CONNECTION*>(link->context), type, code, int32_t(mask));
}
TSL_PACKET* link_wait_for_person(TSL_TRANSFER_LINK* link, int16_t type, uint16_t code, uint32_t mask) {
    return tsl_wait_for_person(static_cast<TSL_CONNECTION*>(link->context), type, code, int32_t(mask));
}

// Callback 22: the font dialog for a window's font. An application font
// dialog (attribute 801) runs in place of the display's; it gets no print
// record, as the display's is a value only the display can read. Otherwise
// the xvt_dm_post_font_sel body runs the display's dialog on the font's
// own object there.
using TslFontDialog = BOOLEAN (*)(WINDOW win, XVT_FNTID font, void* print, unsigned long reserved);
int16_t run_font_dialog(void* context, TSL_WIN_REC* window, TSL_FONT_REC* font, uint32_t print, uint32_t value) {
    auto* c = static_cast<TSL_CONNECTION*>(context);
    if (auto own = reinterpret_cast<TslFontDialog>(axvt_vobj_get_attr(NULL_WIN, ATTR_FONT_DIALOG)))
        return own(tsl_win_of(window), reinterpret_cast<XVT_FNTID>(font), nullptr, value) ? 1 : 0;
    return tsl_dm_font_dialog(&c->stub, tsl_win_of(window), reinterpret_cast<XVT_FNTID>(font), print, value) ? 1 : 0;
}

void take_socket_option(TSL_CONNECTION* c, const char* arg, int16_t wait_for_startup, const char* message) {
    int s = parse_socket(arg);
    if (s < 0) {
        tsl_log_error(c->endpoint.log, "Invalid socket number %s", tsl_log_printable(arg, arg ? std::strlen(arg) : 0).c_str());
        return;
    }
    c->given_socket = s;
    c->wait_for_startup = wait_for_startup;
    tsl_log(c->endpoint.log, message, s);
}

// The connection's part of the runtime's idle probe: what it has taken in
// and not yet handled, or made and not yet sent, and a wait for the
// display's reply: the display answers it once it has carried the request
// out, and the wait's caller then goes on (the host user's input taken in
// meanwhile could find this copy in the middle of a command). A reply the
// display holds for its person (a modal window, a box) waits for him, as
// the host user's own modal windows do, and is no work: otherwise no
// barrier would settle while such a window stands. Events queued behind
// the current wait's mask do not count beside the wait: they wait for its
// reply.
int connection_pending(char* pending, size_t size, void* data) {
    auto* c = static_cast<TSL_CONNECTION*>(data);
    const TSL_ENDPOINT& ep = c->endpoint;
    if (ep.socket < 0) return 0;
    std::string what;
    auto add = [&](uint32_t n, const char* text) {
        if (!n) return;
        if (!what.empty()) what += ", ";
        what += std::to_string(n) + " " + text;
    };
    add(ep.busy ? 1 : 0, "socket read or write in progress");
    add(tsl_queue_count(c->send_queue), "packets not yet sent");
    add(tsl_queue_count(c->receive_queue), "packets received and not handled");
    add(ep.fill_index > ep.read_index ? ep.fill_index - ep.read_index : 0, "bytes read and not handled");
    add(ep.opened_left, "packets of an opened frame not yet handled");
    pollfd p{ep.socket, POLLIN, 0};
    add(::poll(&p, 1, 0) > 0 && (p.revents & (POLLIN | POLLHUP)) ? 1 : 0, "socket with bytes to read");
    add(!c->waits.empty() && !c->waits.back().person ? 1 : 0, "wait for the display's reply");
    if (const TSL_QUEUED_EVENT* q = tsl_event_queue_peek(c->event_queue)) {
        const int32_t mask = c->waits.empty() ? -1 : c->waits.back().mask;
        const int type = q->event.type;
        if (type >= 0 && type < 32 && (uint32_t(mask) & (1u << type))) add(1, "queued display event to dispatch");
    }
    if (what.empty()) return 0;
    std::snprintf(pending, size, "remote copy's connection: %s", what.c_str());
    return 1;
}

uint64_t connection_written(void* data) { return static_cast<TSL_CONNECTION*>(data)->endpoint.bytes_written; }

}  // namespace

void tsl_getopt_reset() {
    g_optind = 1;
    g_optarg = nullptr;
    g_next = nullptr;
}

int tsl_optind() { return g_optind; }
const char* tsl_optarg() { return g_optarg; }

int tsl_getopt(int argc, char** argv, const char* options) {
    g_optarg = nullptr;
    if (!g_next || !*g_next) {
        g_next = nullptr;
        if (g_optind >= argc || !argv[g_optind] || argv[g_optind][0] != '-') return -1;
        if (std::strcmp(argv[g_optind], "--") == 0 || argv[g_optind][1] == '\0') {
            g_optind++;
            return -1;
        }
        g_next = argv[g_optind] + 1;
    }
    char letter = *g_next++;
    const char* spec = letter != ':' ? std::strchr(options, letter) : nullptr;
    if (!spec) {
        if (!*g_next) {
            g_next = nullptr;
            g_optind++;
        }
        return '?';
    }
    if (spec[1] == ':') {
        if (*g_next) {
            g_optarg = g_next;
            g_optind++;
        } else if (g_optind + 1 < argc && argv[g_optind + 1]) {
            g_optarg = argv[g_optind + 1];
            g_optind += 2;
        } else {
            // No argument left: the scan is over, argv[0] stays the first
            // application argument.
            g_optind = argc;
            g_next = nullptr;
            return '?';
        }
        g_next = nullptr;
    } else if (!*g_next) {
        g_next = nullptr;
        g_optind++;
    }
    return letter;
}

void tsl_connection_fill_stub_link(TSL_CONNECTION* c) {
    TSL_STUB_LINK& l = c->stub;
    l.objects = c->objects;
    l.inbound = &c->inbound;
    l.context = c;
    l.send = [](TSL_STUB_LINK* link, TSL_PACKET* packet) {
        auto* owner = static_cast<TSL_CONNECTION*>(link->context);
        tsl_send_packet(owner, packet, owner->endpoint.log);
    };
    l.wait = [](TSL_STUB_LINK* link, int16_t type, uint16_t code, int32_t mask) {
        return tsl_wait_for_packet(static_cast<TSL_CONNECTION*>(link->context), type, code, mask);
    };
    l.wait_for_person = [](TSL_STUB_LINK* link, int16_t type, uint16_t code, int32_t mask) {
        return tsl_wait_for_person(static_cast<TSL_CONNECTION*>(link->context), type, code, mask);
    };
    l.ask = [](TSL_STUB_LINK* link, int16_t type, uint16_t code) {
        return tsl_ask_reply(static_cast<TSL_CONNECTION*>(link->context), type, code);
    };
    l.claim = [](TSL_STUB_LINK* link, uint64_t serial, int32_t mask) {
        return tsl_claim_reply(static_cast<TSL_CONNECTION*>(link->context), serial, mask);
    };
    l.forget = [](TSL_STUB_LINK* link, uint64_t serial) {
        tsl_forget_reply(static_cast<TSL_CONNECTION*>(link->context), serial);
    };
    l.flush = [](TSL_STUB_LINK* link) {
        auto* owner = static_cast<TSL_CONNECTION*>(link->context);
        tsl_flush_send_queue(&owner->endpoint, owner->send_queue);
    };
    l.caught_up = [](TSL_STUB_LINK* link) {
        return tsl_display_caught_up(static_cast<TSL_CONNECTION*>(link->context));
    };
    l.process_pending = [](TSL_STUB_LINK* link) { tsl_poll_packets(static_cast<TSL_CONNECTION*>(link->context)); };
    l.reopen_log = [](TSL_STUB_LINK* link, const char* program) {
        auto* owner = static_cast<TSL_CONNECTION*>(link->context);
        // The name comes from the display's start-up packet: only its base
        // name is taken, in the folder of the log the options opened. The
        // handle stays, so the queues that log through it follow.
        if (!owner->endpoint.log || !program) return;
        std::string path =
            (std::filesystem::path(owner->log_folder) / tsl_log_name_for_program(program)).string();
        if (!tsl_log_reopen(owner->endpoint.log, path.c_str()))
            tsl_log_error(owner->endpoint.log, "The log cannot move to %s: it stays here", path.c_str());
    };
    // A map file named by itself lives in the folder the program started
    // in, wherever the application has moved since.
    l.load_codeset = [](TSL_STUB_LINK* link, const char* file) {
        auto* owner = static_cast<TSL_CONNECTION*>(link->context);
        if (!file || !*file) return 0;
        std::string path = file;
        DIRECTORY start{};
        if (!std::strchr(file, '/') && xvt_fsys_get_default_dir(&start)) path = std::string(start.path) + "/" + file;
        TSL_CODESET_MAP* out = tsl_codeset_map_read(path.c_str(), 0);
        TSL_CODESET_MAP* in = out ? tsl_codeset_map_read(path.c_str(), 1) : nullptr;
        if (!out || !in) {
            tsl_codeset_map_free(out);
            tsl_codeset_map_free(in);
            return 0;
        }
        tsl_codeset_map_free(owner->codesets.outgoing);
        tsl_codeset_map_free(owner->codesets.incoming);
        owner->codesets = {out, in};
        return 1;
    };
    // The remote user's copy of the interface ended itself: its connection
    // closes and its stubs fail from here on; the process goes on.
    l.end_instance = [](TSL_STUB_LINK* link) {
        auto* owner = static_cast<TSL_CONNECTION*>(link->context);
        if (tsl_stub_link() == link) tsl_stub_set_link(nullptr);
        owner->run_flag = 0;
        // What the last handlers queued (their replies and STATUS) still
        // reaches the display.
        tsl_close_orderly(owner);
    };
    l.transfer = &c->transfer;
    // Attribute 28014 answers this text: the key itself stays inside the
    // connection and its cipher.
    l.key = tsl_attr_key_text(c);
    if (c->objects) {
        c->objects->on_window_free = [](void* context, TSL_WIN_REC* record) {
            auto* owner = static_cast<TSL_CONNECTION*>(context);
            tsl_local_timers_forget(&owner->stub, record);
            // Nothing of the connection keeps pointing at a freed record.
            if (owner->stub.task_window == record) owner->stub.task_window = nullptr;
            if (owner->stub.screen_window == record) owner->stub.screen_window = nullptr;
            if (owner->inbound.display_task == record) owner->inbound.display_task = nullptr;
            if (owner->inbound.display_screen == record) owner->inbound.display_screen = nullptr;
        };
    }
}

TSL_CONNECTION* tsl_connection_new() {
    TSL_CONNECTION* c = new (std::nothrow) TSL_CONNECTION;
    if (!c) return nullptr;
    tsl_endpoint_init(&c->endpoint);
    c->event_queue = tsl_event_queue_new("Event Queue", TSL_EVENT_QUEUE_CAPACITY);
    c->return_stack = tsl_return_stack_new("Return", TSL_QUEUE_CAPACITY);
    c->send_queue = tsl_queue_new("Send", TSL_QUEUE_CAPACITY);
    c->receive_queue = tsl_queue_new("Recieve", TSL_QUEUE_CAPACITY);
    c->objects = tsl_objects_new();
    if (c->objects) {
        c->objects->send = [](void* context, TSL_PACKET* packet) {
            auto* owner = static_cast<TSL_CONNECTION*>(context);
            tsl_send_packet(owner, packet, owner->endpoint.log);
        };
        // The host user's warning box; the log keeps it too.
        c->objects->warn = [](void* context, const char* text) {
            tsl_log_error(static_cast<TSL_CONNECTION*>(context)->endpoint.log, "%s", text);
            axvt_dm_post("warning", text);
        };
        c->objects->context = c;
    }
    tsl_connection_fill_stub_link(c);
    c->inbound.objects = c->objects;
    c->inbound.events = c->event_queue;
    c->inbound.app_main = tsl_app_main_entry();
    c->inbound.font_dialog = run_font_dialog;
    c->inbound.about_box = [](void*) { tsl_menu_command_hook(TSL_ABOUT_COMMAND); };
    c->inbound.context = c;
    TSL_TRANSFER_LINK& link = c->transfer;
    link.endpoint = &c->endpoint;
    link.send_queue = c->send_queue;
    link.send = link_send;
    link.wait = link_wait;
    link.wait_for_person = link_wait_for_person;
    link.context = c;
    link.handles = c->objects ? &c->objects->handles : nullptr;
    link.files = tsl_file_transfers_new(nullptr);
    tsl_connection_sync_transfer(c);
    // USER packets go out on the newest connection's endpoint.
    tsl_user_packet_set_endpoint(&c->endpoint);
    axvt_idle_probe_add(connection_pending, c);
    axvt_link_written_add(connection_written, c);
    return c;
}

void tsl_connection_sync_transfer(TSL_CONNECTION* c) {
    if (!c) return;
    // The display's task and screen windows, once the application has made
    // their records, are named in replies and see events first.
    if (c->stub.task_window) c->inbound.display_task = c->stub.task_window;
    if (c->stub.screen_window) c->inbound.display_screen = c->stub.screen_window;
    c->transfer.image_quality = c->inbound.image_quality;
    c->transfer.grayscale = c->inbound.grayscale;
    c->transfer.display_task_window = c->inbound.display_task ? c->inbound.display_task->id : 0;
}

TSL_CONNECTION* tsl_task_connection() { return tsl_get_connection(axvt_task_win()); }

int tsl_send_file(const char* path, int text, int synchronous) {
    TSL_CONNECTION* c = tsl_task_connection();
    return c ? tsl_send_file(&c->transfer, path, text, synchronous) : 0;
}

int tsl_send_file_as(const char* path, const char* name, int text, int synchronous) {
    TSL_CONNECTION* c = tsl_task_connection();
    return c ? tsl_file_send_packets(&c->transfer, path, name, text, synchronous) : 0;
}

void tsl_connection_free(TSL_CONNECTION* c) {
    if (!c) return;
    axvt_idle_probe_remove(connection_pending, c);
    axvt_link_written_remove(connection_written, c);
    // Stubs called from here on return their failure values.
    if (tsl_stub_link() == &c->stub) tsl_stub_set_link(nullptr);
    tsl_stub_link_release(&c->stub);
    if (tsl_user_packet_endpoint() == &c->endpoint) tsl_user_packet_set_endpoint(nullptr);
    tsl_file_transfers_free(c->transfer.files, c->transfer.handles);
    c->transfer.files = nullptr;
    // Window records freed below stop their local timers through the link.
    tsl_objects_free(c->objects);
    tsl_local_timers_forget(&c->stub, nullptr);
    tsl_codeset_map_free(c->codesets.outgoing);
    tsl_codeset_map_free(c->codesets.incoming);
    for (TSL_ASKED_REPLY& a : c->asked) tsl_packet_free(a.reply);
    c->asked.clear();
    tsl_event_queue_free(c->event_queue);
    tsl_return_stack_free(c->return_stack);
    tsl_queue_free(c->send_queue);
    tsl_queue_free(c->receive_queue);
    delete[] c->app_argv;
    TSL_LOG* log = c->endpoint.log;
    tsl_endpoint_release(&c->endpoint);
    tsl_log_close(log);
    // The key must not outlive the connection in freed memory.
    volatile char* key = c->option_key;
    for (size_t i = 0; i < sizeof c->option_key; ++i) key[i] = 0;
    volatile char* ekey = c->endpoint.key;
    for (size_t i = 0; i < sizeof c->endpoint.key; ++i) ekey[i] = 0;
    delete c;
}

TSL_CONNECTION* tsl_connection_init(int argc, char** argv) {
    tsl_getopt_reset();
    TSL_CONNECTION* c = tsl_connection_new();
    if (!c) return nullptr;

    const char* argv0 = argc > 0 && argv && argv[0] ? argv[0] : "";
    const char* base = std::strrchr(argv0, '\\');
    base = base ? base + 1 : argv0;
    copy_bounded(c->program_name, sizeof c->program_name, base, std::strlen(base));

    for (int opt; (opt = tsl_getopt(argc, argv, "lLs:S:f:F:o:O:")) != -1;) {
        switch (opt) {
        case 'l':
        case 'L':
            if (!c->endpoint.log) {
                const std::string path = tsl_log_path_for(argv0);
                c->log_folder = std::filesystem::path(path).parent_path().string();
                c->endpoint.log = tsl_log_open(path.c_str(), "a");
                // A run begins with four empty lines and a rule. Log lines
                // escape line ends, so the empty lines go to the file as they are.
                if (c->endpoint.log) std::fputs("\n\n\n\n", c->endpoint.log->stream);
                tsl_log(c->endpoint.log, "%s", std::string(61, '-').c_str());
            }
            break;
        case 's':
        case 'S':
            take_socket_option(c, tsl_optarg(), 1, "Spawned for socket %d");
            break;
        case 'f':
        case 'F':
            take_socket_option(c, tsl_optarg(), 0, "Forked for socket %d");
            break;
        case 'o':
        case 'O':
            take_logon_option(c, tsl_optarg());
            break;
        default:
            break;  // "?": ignored
        }
    }

    int first = tsl_optind();
    if (first > argc) first = argc;
    int left = argc > 0 ? argc - first : 0;
    c->app_argc = left + 1;
    c->app_argv = new (std::nothrow) char*[size_t(c->app_argc) + 1];
    if (c->app_argv) {
        c->app_argv[0] = const_cast<char*>(argv0);
        for (int i = 0; i < left; ++i) c->app_argv[i + 1] = argv[first + i];
        c->app_argv[c->app_argc] = nullptr;
    } else {
        c->app_argc = 0;
    }
    return c;
}
