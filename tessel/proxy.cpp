// The HTTP proxy tunnel over an endpoint's socket.
#include "tessel/proxy.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/xvt/axvt.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/sockio.h"

namespace {

// A byte that may stand in a host name without changing the request line.
bool host_char_ok(unsigned char c) { return c > ' ' && c < 0x7F; }

// Waits for one byte until the deadline: 1, or 0 when none came.
int read_byte(TSL_ENDPOINT* endpoint, char* out, int64_t deadline_ms) {
    TslClock& clock = tsl_clock();
    for (;;) {
        if (endpoint->socket < 0) return 0;
        uint32_t waiting = 0;
        if (tsl_socket_ioctl_fionread(endpoint, &waiting) != 0) return 0;
        if (waiting == 0) {
            int64_t left = deadline_ms - clock.now_ms();
            if (left <= 0) return 0;
            int r = tsl_select(endpoint, 1, 0, left * 1000);
            if (r < 0) return 0;
            if (r == 0) continue;  // the deadline is checked again
            // Readable: either a byte or the peer's close, which the
            // block read below raises as the end of the connection.
        }
        return tsl_recv_block(endpoint, out, 1, 0) == 1 ? 1 : 0;
    }
}

}  // namespace

char* tsl_read_line(TSL_ENDPOINT* endpoint, char* buffer, size_t size) {
    if (!endpoint || !buffer || size == 0) return nullptr;
    size_t limit = size < TSL_PROXY_LINE_MAX ? size : TSL_PROXY_LINE_MAX;
    int64_t deadline = tsl_clock().now_ms() + TSL_PROXY_LINE_TIMEOUT_MS;
    size_t n = 0;
    char c = 0;
    while (n < limit) {
        if (!read_byte(endpoint, &c, deadline)) return nullptr;
        buffer[n++] = c;
        if (n >= 2 && buffer[n - 2] == '\r' && buffer[n - 1] == '\n') {
            buffer[n - 2] = '\0';
            return buffer;
        }
    }
    return nullptr;
}

int tsl_write_line(TSL_ENDPOINT* endpoint, const char* text) {
    if (!endpoint || !text) return 0;
    std::string line = std::string(text) + "\r\n";
    return tsl_send_bytes(endpoint, line.data(), line.size());
}

int tsl_proxy_connect(TSL_ENDPOINT* endpoint, const char* host, int port) {
    if (!endpoint || !host || !*host || port <= 0 || port > 65535) return 0;
    for (const char* p = host; *p; ++p)
        if (!host_char_ok(static_cast<unsigned char>(*p))) return 0;
    if (std::strlen(host) > 200) return 0;

    endpoint->busy = 1;
    char request[256];
    std::snprintf(request, sizeof request, "CONNECT %s:%d HTTP/1.0", host, port);
    char agent[64];
    std::snprintf(agent, sizeof agent, "User-agent: Corvant/%d.%d", 2, 1);
    int sent = tsl_write_line(endpoint, request) && tsl_write_line(endpoint, agent) && tsl_write_line(endpoint, "");

    int ok = 0;
    char line[TSL_PROXY_LINE_MAX];
    const char* status = sent ? tsl_read_line(endpoint, line, sizeof line) : nullptr;
    if (status) {
        // "HTTP/1.0 200 Connection established": the second word is the status.
        const char* rest = std::strchr(status, ' ');
        while (rest && *rest == ' ') ++rest;
        ok = rest && std::strncmp(rest, "200", 3) == 0 && (rest[3] == '\0' || rest[3] == ' ');
        if (!ok) {
            char text[TSL_PROXY_LINE_MAX + 16];
            std::snprintf(text, sizeof text, "Proxy error:%s", rest ? rest : status);
            axvt_dm_post("note", text);
        }
        // The rest of the answer's header, up to its empty line.
        // A tunnel whose header never ends is not open.
        char dropped[TSL_PROXY_LINE_MAX];
        bool ended = false;
        while (const char* more = tsl_read_line(endpoint, dropped, sizeof dropped))
            if (!*more) {
                ended = true;
                break;
            }
        ok = ok && ended;
    } else {
        axvt_dm_post("note", "Proxy error:");
    }
    endpoint->busy = 0;
    return ok;
}
