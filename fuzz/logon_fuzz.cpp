// The display's side of the handshake and logon, as a peer without the key
// may send it: the input is everything the display sends (its INIT with its
// share of the nonces and its cipher offer, then LOGON frames in the clear
// or sealed), and the application runs its handshake in logon mode 1
// against it on fake time. Nothing may crash, and no input may log on: the
// key is not in the input and the application's share of the nonces is
// fresh each run, so no recorded or forged frame opens.
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/xvt/util/clock.h"
#include "tavrin/hooks.h"
#include "tessel/connection.h"
#include "tessel/core/crypt_hooks.h"
#include "tessel/core/exit.h"
#include "tessel/host.h"

namespace {
void no_exit(int) { __builtin_trap(); }  // nothing from the wire may end the process
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TslFakeClock clock(1000000);
    static const TSL_CRYPT_HOOKS cipher{xvt_net_crypt_encrypt, xvt_net_crypt_decrypt,
                                        xvt_net_crypt_calc_encrypted_size, xvt_net_crypt_terminate};
    static bool ready = [] {
        tsl_set_clock(&clock);
        tsl_set_exit_handler(no_exit);
        tsl_set_crypt_hooks(&cipher);
        return true;
    }();
    (void)ready;
    if (size > 60000) return 0;

    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) std::abort();
    int big = 1 << 20;
    ::setsockopt(fds[1], SOL_SOCKET, SO_SNDBUFFORCE, &big, sizeof big);
    ::setsockopt(fds[0], SOL_SOCKET, SO_SNDBUFFORCE, &big, sizeof big);
    // The display's bytes wait whole; then its end closes, so every wait
    // for more ends at once.
    for (size_t off = 0; off < size;) {
        ssize_t w = ::send(fds[1], data + off, size - off, MSG_NOSIGNAL);
        if (w <= 0) std::abort();
        off += size_t(w);
    }
    ::shutdown(fds[1], SHUT_WR);

    TSL_CONNECTION* c = tsl_connection_new();
    c->endpoint.socket = fds[0];
    if (InitializeConnection(c, TSL_LOGON_APPLICATION_KEY, "the application's key", "prog") != 0)
        __builtin_trap();  // logged on without the key
    if (c->endpoint.socket >= 0) ::close(c->endpoint.socket);
    c->endpoint.socket = -1;
    tsl_connection_free(c);
    ::close(fds[1]);
    return 0;
}
