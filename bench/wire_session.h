// Tessel's application side and the display stand-in in two processes over
// loopback TCP, as they run for real: the display is forked, connects, and
// executes and answers whatever arrives until the application hangs up. The
// application side is the real connection (stubs, sending, batching,
// waiting, dispatch) with the handshake done here in logon mode 0, taking
// the display's wishes for framing as they stand.
#pragma once

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>

#include "programs/display/display.h"
#include "platform/xvt/xvt_api.h"
#include "platform/xvt/axvt.h"
#include "tavrin/hooks.h"
#include "tessel/connection.h"
#include "tessel/core/crypt_hooks.h"
#include "tessel/core/framing.h"
#include "tessel/core/requests.h"
#include "tessel/stub_link.h"

namespace wire_bench {

struct Framing {
    bool compact;
    bool encrypted;
    // The frame ciphers both ends offer (TSL_CIPHER_*); 0: this machine's,
    // so the cipher the handshake agrees on here.
    uint8_t ciphers = 0;
    const char* name() const {
        if (encrypted && ciphers == TSL_CIPHER_XCHACHA20_POLY1305) return "encrypted fallback";
        return encrypted ? (compact ? "encrypted compact" : "encrypted full") : (compact ? "compact" : "full");
    }
};

// The cipher a framing's session runs under, as the handshake agrees it.
inline const char* cipher_name(const Framing& f) {
    TSL_ENDPOINT e{};
    e.ciphers = f.ciphers;
    const uint8_t offer = tsl_crypt_ciphers_offered(&e);
    return tsl_crypt_choose(offer, offer) == TSL_CIPHER_AES256_GCM ? "AES-256-GCM" : "XChaCha20-Poly1305";
}

class TesselSession {
public:
    explicit TesselSession(Framing f) : framing_(f) {}
    ~TesselSession() { stop(); }

    // Forks the display, accepts it and runs the handshake; false (with
    // error()) when any step fails.
    bool start() {
        if (framing_.encrypted) {
            // Tavrin's frame cipher on both ends: installed before the fork,
            // so the display inherits the same keyed hooks.
            static const TSL_CRYPT_HOOKS hooks{xvt_net_crypt_encrypt, xvt_net_crypt_decrypt,
                                               xvt_net_crypt_calc_encrypted_size, xvt_net_crypt_terminate};
            if (!xvt_net_crypt_init("squeeze play", 0)) return fail("cipher");
            tsl_set_crypt_hooks(&hooks);
        } else {
            tsl_set_crypt_hooks(nullptr);
        }
        int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(listener, 1) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            ::close(listener);
            return fail("listen");
        }
        uint16_t port = ntohs(a.sin_port);
        std::fflush(nullptr);
        child_ = ::fork();
        if (child_ == 0) {
            ::close(listener);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            _exit(serve_display(port));
        }
        pollfd pf{listener, POLLIN, 0};
        int s = ::poll(&pf, 1, 10000) == 1 ? ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC) : -1;
        ::close(listener);
        if (s < 0) return fail("accept");
        int one = 1;
        ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);

        conn_ = tsl_connection_new();
        conn_->endpoint.socket = s;
        TSL_PACKET* startup = read_one();
        if (!startup || startup->type != STARTUP_PACKET) return fail("no STARTUP");
        tsl_packet_free(startup);
        TSL_PACKET* init = read_one();
        TSL_INIT_INFO theirs{};
        bool ok = init && init->type == INIT_PACKET && tsl_packet_get_init(init, &theirs);
        // The display's share of the nonces and its cipher offer, as the
        // handshake reads them.
        uint8_t display_random[TSL_HANDSHAKE_RANDOM_BYTES] = {};
        conn_->endpoint.ciphers = framing_.ciphers;
        TSL_CIPHER_AGREEMENT cipher{TSL_CIPHER_XCHACHA20_POLY1305, tsl_crypt_ciphers_offered(&conn_->endpoint), 0};
        if (ok && tsl_packet_remaining(init) >= sizeof display_random + TSL_CIPHER_OFFER_BYTES) {
            tsl_packet_get_raw(init, display_random, sizeof display_random);
            tsl_packet_get_raw(init, &cipher.display_offer, TSL_CIPHER_OFFER_BYTES);
        }
        cipher.chosen = tsl_crypt_choose(cipher.display_offer, cipher.application_offer);
        tsl_packet_free(init);
        if (!ok) return fail("no INIT");
        conn_->stub.display_version[0] = theirs.major;
        conn_->stub.display_version[1] = theirs.minor;
        TSL_INIT_INFO ours{2, 1, 0, framing_.encrypted ? 1 : 0, framing_.compact ? 1 : 0, 300, 300, 0};
        TSL_PACKET* reply = tsl_packet_new(INIT_PACKET, 2);
        tsl_packet_put_init(reply, &ours);
        // Encrypted, the reply carries this side's share and the agreed
        // cipher, and both ends seal under counted nonces as after a logon.
        uint8_t app_random[TSL_HANDSHAKE_RANDOM_BYTES] = {};
        if (framing_.encrypted) {
            tsl_random_bytes(app_random, sizeof app_random);
            tsl_packet_append(reply, app_random, sizeof app_random);
            const uint8_t said[TSL_CIPHER_REPLY_BYTES] = {cipher.chosen, cipher.application_offer};
            tsl_packet_append(reply, said, sizeof said);
        }
        if (!tsl_write_packet(&conn_->endpoint, reply)) return fail("INIT reply");
        if (framing_.encrypted)
            tsl_crypt_start_session(&conn_->endpoint, TSL_END_APPLICATION, display_random, app_random, cipher);
        conn_->endpoint.compact = framing_.compact ? 1 : 0;
        conn_->endpoint.encryption = framing_.encrypted ? 1 : 0;
        conn_->logged_on = 1;
        tsl_stub_set_link(&conn_->stub);

        RCT frame{20, 20, 420, 620};
        win_ = xvt_win_create(W_DOC, &frame, "Bench", 0, NULL_WIN, WSF_NONE, EM_ALL, handler, 0);
        char title[32] = {};
        if (win_ == NULL_WIN || !xvt_vobj_get_title(win_, title, sizeof title) || std::string(title) != "Bench")
            return fail("no window");
        return true;
    }

    void stop() {
        if (conn_) {
            tsl_stub_set_link(nullptr);
            if (conn_->endpoint.socket >= 0) ::close(conn_->endpoint.socket);
            conn_->endpoint.socket = -1;
            tsl_connection_free(conn_);
            conn_ = nullptr;
        }
        if (child_ > 0) {
            int status = 0;
            // The display ends once it sees the connection close.
            for (int i = 0; i < 200 && ::waitpid(child_, &status, WNOHANG) == 0; ++i) ::usleep(10000);
            if (::waitpid(child_, &status, WNOHANG) == 0) {
                ::kill(child_, SIGKILL);
                ::waitpid(child_, &status, 0);
            }
            child_ = -1;
        }
        tsl_set_crypt_hooks(nullptr);
    }

    // Returns once the display has carried out everything sent before:
    // right after a reply to the last request sent that is known without
    // asking, so the request is not always sent. False when the connection
    // is gone.
    bool sync() {
        tsl_sync_with_display();
        return conn_ && conn_->endpoint.socket >= 0;
    }

    // One awaited round trip that crosses the wire every time: the
    // synchronisation request sent and its reply read, as X11's
    // GetInputFocus is. False when no reply came or the bytes did not
    // move both ways.
    bool round_trip() {
        if (!conn_) return false;
        const uint64_t out = conn_->endpoint.bytes_written, in = conn_->endpoint.bytes_read;
        if (!tsl::stub_call<tsl::rq::image_return>(tsl_stub_link())) return false;
        return conn_->endpoint.bytes_written > out && conn_->endpoint.bytes_read > in;
    }
    // Bytes the application side has written and read on the connection.
    uint64_t bytes_written() const { return conn_ ? conn_->endpoint.bytes_written : 0; }
    uint64_t bytes_read() const { return conn_ ? conn_->endpoint.bytes_read : 0; }

    WINDOW window() const { return win_; }
    TSL_CONNECTION* connection() const { return conn_; }
    const std::string& error() const { return error_; }

private:
    static long handler(WINDOW, EVENT*) { return 0; }

    bool fail(const std::string& what) {
        error_ = std::string(framing_.name()) + ": " + what;
        return false;
    }

    TSL_PACKET* read_one() {
        for (int i = 0; i < 400 && conn_->endpoint.socket >= 0; ++i)
            if (TSL_PACKET* p = tsl_read_packet(&conn_->endpoint)) return p;
        return nullptr;
    }

    // The display's process: serves one session, exits when it ends.
    int serve_display(uint16_t port) {
        dsp::Options o;
        o.fixed_metrics = true;
        o.compression = framing_.compact ? 1 : 0;
        o.encryption = framing_.encrypted ? 1 : 0;
        o.ciphers = framing_.ciphers;
        o.keep_transcript = false;
        dsp::Display d(o);
        if (!d.connect("127.0.0.1", port) || !d.start()) return 2;
        while (d.connected()) d.pump(1 << 30);
        return 0;
    }

    Framing framing_;
    pid_t child_ = -1;
    TSL_CONNECTION* conn_ = nullptr;
    WINDOW win_ = NULL_WIN;
    std::string error_;
};

}  // namespace wire_bench
