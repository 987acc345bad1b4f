// Listening for the display, accepting it while the host's events keep
// running, and bringing the connection up.
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/xvt/axvt.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/wsa.h"
#include "tessel/dispatch.h"
#include "tessel/handshake.h"
#include "tessel/host.h"
#include "tessel/traffic_hooks.h"

namespace {

int last_wsa() { return tsl_wsa_from_errno(errno); }

// Logs the machine's own name. A name that cannot be looked up is only
// logged: the socket listens on every local address anyway.
void log_host_name(TSL_LOG* log) {
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) {
        tsl_log_error(log, "Error retrieving host name");
        return;
    }
    addrinfo hints{};
    hints.ai_flags = AI_CANONNAME;
    addrinfo* found = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &found) != 0 || !found) {
        tsl_log_error(log, "Error retrieving host data");
        return;
    }
    tsl_log(log, "Serving on host:%s", found->ai_canonname ? found->ai_canonname : name);
    freeaddrinfo(found);
}

int open_listener(TSL_LOG* log) {
    int port = tsl_listen_port(log);
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        tsl_log_fatal(log, "Unable to open socket");
        return -1;
    }
    int one = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_ANY);
    addr.sin_port = htons(uint16_t(port));
    if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        int err = last_wsa();
        ::close(s);
        if (err == WSAEADDRINUSE)
            std::fprintf(stderr, "%s: port %d is in use by another program; %s chooses another\n",
                         program_invocation_short_name, port, TSL_PORT_ENV);
        tsl_log_fatal(log, "Error binding socket on port %ld, error #%d", long(port), err);
        return -1;
    }
    if (::listen(s, 10) != 0) {
        ::close(s);
        tsl_log_fatal(log, "Error listening to socket");
        return -1;
    }
    return s;
}

// Waits at most TSL_ACCEPT_POLL_MS for a caller, and no longer than the
// host's pump has nothing to do (its descriptors, events and timers: the
// host user works meanwhile). 1 ready, 0 not yet, -1 failure.
int wait_for_caller(int listener) {
    constexpr int kWakeSourcesMax = 16;
    TslClock& clock = tsl_clock();
    pollfd p[1 + kWakeSourcesMax];
    p[0] = pollfd{listener, POLLIN, 0};
    long wait = TSL_ACCEPT_POLL_MS;
    const nfds_t count = 1 + nfds_t(axvt_wake_sources(p + 1, kWakeSourcesMax, &wait));
    int r = ::poll(p, count, clock.is_fake() ? 0 : int(wait));
    if (r < 0) return errno == EINTR ? 0 : -1;
    if (r == 0 && clock.is_fake() && wait > 0) clock.sleep_ms(wait);
    return p[0].revents ? 1 : 0;
}

void set_option(TSL_LOG* log, int s, int level, int name, const char* message) {
    int one = 1;
    if (::setsockopt(s, level, name, &one, sizeof one) != 0) tsl_log_error(log, message, last_wsa());
}

// Accepts one display, keeping the host's events flowing meanwhile. The
// listening socket is closed afterwards. -1 on failure, or when the host
// ended the application while waiting.
int accept_display(TSL_CONNECTION* c) {
    TSL_LOG* log = c->endpoint.log;
    log_host_name(log);
    int listener = open_listener(log);
    if (listener < 0) return -1;
    int s = -1;
    for (;;) {
        tsl_process_pending_events();
        if (axvt_app_is_destroyed()) break;
        int ready = wait_for_caller(listener);
        if (ready < 0) break;
        if (ready == 0) continue;
        s = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (s >= 0) break;
        tsl_log_error(log, "Error accepting connection, Error #%d", last_wsa());
    }
    ::close(listener);
    if (s < 0) return -1;
    set_option(log, s, IPPROTO_TCP, TCP_NODELAY, "Error setting nodelay option, Error #%d");
    set_option(log, s, SOL_SOCKET, SO_KEEPALIVE, "Error setting keepalive option, Error #%d");
    set_option(log, s, SOL_SOCKET, SO_OOBINLINE, "Error setting so_oobinline option, Error #%d");
    return s;
}

}  // namespace

int tsl_listen_port(TSL_LOG* log) {
    if (const char* env = std::getenv(TSL_PORT_ENV); env && *env) {
        char* end = nullptr;
        errno = 0;
        long v = std::strtol(env, &end, 10);
        if (errno == 0 && *end == '\0' && v > 0 && v <= 65535) return int(v);
        tsl_log_error(log, "Invalid %s ignored", TSL_PORT_ENV);
    }
    if (const servent* service = getservbyname(TSL_SERVICE_NAME, "tcp")) return ntohs(uint16_t(service->s_port));
    return TSL_DEFAULT_PORT;
}

int tsl_make_connection(TSL_CONNECTION* c) {
    if (!c) return 0;
    TSL_ENDPOINT* ep = &c->endpoint;
    TSL_LOG* log = ep->log;
    if (c->key_missing) {
        // A logon mode that needs a key must not quietly run without one.
        tsl_log_error(log, "No application key given for logon mode %d", c->logon_mode);
        return 0;
    }
    const bool given = c->given_socket >= 0;
    if (given) {
        tsl_log(log, "Using socket #%d", c->given_socket);
        ep->socket = c->given_socket;
    } else {
        int s = accept_display(c);
        if (s < 0) return 0;
        ep->socket = s;
    }

    TSL_PACKET* startup = nullptr;
    if (c->wait_for_startup) {
        // A display that connects and sends nothing, or a byte now and
        // then, is given up after the limit.
        TslReadDeadline limit(ep, tsl_clock().now_ms() + TSL_STARTUP_LIMIT_MS);
        startup = tsl_wait_for_packet(c, STARTUP_PACKET, 0, 0);
        if (!startup) return 0;
    }
    if (!InitializeConnection(c, c->logon_mode, c->option_key, c->program_name)) {
        if (given) tsl_log(log, "Error initializing connection");
        tsl_packet_free(startup);
        return 0;
    }
    c->logged_on = 1;
    if (startup) {
        const TSL_INBOUND_HOOKS& h = tsl_inbound_hooks();
        int started = h.handle_startup_packet ? h.handle_startup_packet(c, startup) : 0;
        tsl_packet_free(startup);
        if (!started) tsl_log_error(log, "Malformed STARTUP packet");
        return started;
    }
    tsl_call_app_main(c, c->app_argc, c->app_argv);
    return 1;
}
