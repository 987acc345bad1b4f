// The handshake with the display. This side speaks version 2.1: it reads the
// display's INIT, takes its wishes by version, answers with its own INIT in
// full framing, and for logon modes 1 to 3 runs up to four logon attempts.
// After a successful logon every frame is sealed by the hook library's
// cipher; the key itself never travels in the clear and is never logged.
#include "tessel/handshake.h"

#include <cstring>

#include "tavrin/hooks.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/crypt_hooks.h"
#include "tessel/core/framing.h"
#include "tessel/core/wsa.h"
#include "tessel/host.h"

namespace {

constexpr size_t kUserNameBound = sizeof(TSL_ENDPOINT::user_name);
constexpr char kNoMatch[] = "\xFF\xFF\xFF\xFF";

// Sets a fixed-size text field: zero-filled, then at most size-1 bytes of text.
void set_field(char* field, size_t size, const char* text, size_t bound) {
    std::memset(field, 0, size);
    if (!text) return;
    size_t n = strnlen(text, bound < size ? bound : size - 1);
    std::memcpy(field, text, n);
}

void wipe(void* p, size_t n) {
    volatile auto* b = static_cast<volatile unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) b[i] = 0;
}

// A failed logon leaves a key that no display's answer matches.
void spoil_key(TSL_ENDPOINT* ep) {
    std::memset(ep->key, 0xFF, sizeof ep->key - 1);
    ep->key[sizeof ep->key - 1] = '\0';
}

// Reads packets until one comes. Null when the socket has closed, when a
// frame sealed under another key came during the logon, or when none came
// within limit_ms (a fatal socket error then ends the connection).
TSL_PACKET* wait_packet(TSL_ENDPOINT* ep, int64_t limit_ms) {
    const int64_t deadline = tsl_clock().now_ms() + limit_ms;
    // The limit holds inside a frame too: a frame that comes a byte at a
    // time cannot stretch the wait.
    TslReadDeadline limit(ep, deadline);
    for (;;) {
        ep->auth_failed = 0;
        if (TSL_PACKET* p = tsl_read_packet(ep)) return p;
        if (ep->socket < 0) return nullptr;
        if (ep->auth_failed) return nullptr;
        if (tsl_clock().now_ms() >= deadline) {
            tsl_fatal_error(ep, TSL_PROC_RECV, WSAETIMEDOUT);
            return nullptr;
        }
        tsl_endpoint_process_pending_events(ep);
    }
}

bool send_logon(TSL_ENDPOINT* ep, uint16_t code, const char* text) {
    TSL_PACKET* p = tsl_packet_new(LOGON_PACKET, code);
    if (!p) return false;
    tsl_packet_put_string(p, text);
    if (tsl_write_packet(ep, p)) return true;
    tsl_packet_free(p);
    return false;
}

bool init_cipher(TSL_ENDPOINT* ep, const char* key, int mode) {
    if (xvt_net_crypt_init(key, mode)) return true;
    tsl_log(ep->log, "Encryption initialization failed, not enabled");
    return false;
}

// The encryption and compression wishes, as both setters take them.
void take_encryption(TSL_CONNECTION* c, int32_t requested) {
    TSL_ENDPOINT* ep = &c->endpoint;
    if (requested == 0 || requested == 1) {
        tsl_log(ep->log, "using requested encryption type %d", int(requested));
        ep->encryption = requested;
    } else {
        tsl_log(ep->log, "invalid encryption requested - using no_encryption");
        ep->encryption = 0;
    }
}

}  // namespace

int tsl_secret_equal(const void* a, const void* b, size_t n) {
    const auto* x = static_cast<const volatile unsigned char*>(a);
    const auto* y = static_cast<const volatile unsigned char*>(b);
    unsigned char diff = 0;
    for (size_t i = 0; i < n; ++i) diff = static_cast<unsigned char>(diff | (x[i] ^ y[i]));
    return diff == 0;
}

void SetAllParameters(TSL_CONNECTION* c, const TSL_INIT_INFO* info) {
    TSL_ENDPOINT* ep = &c->endpoint;
    tsl_log(ep->log, "SetAllParameters");
    c->stub.display_version[0] = info->major;
    c->stub.display_version[1] = info->minor;
    c->stub.display_version[2] = info->patch;
    c->stub.display_params[0] = int16_t(info->param1);
    c->stub.display_params[1] = int16_t(info->param2);
    c->stub.display_params[2] = int16_t(info->param3);
    take_encryption(c, info->encryption);
    if (info->compression == 0 || info->compression == 1) {
        tsl_log(ep->log, "using requested compression type %d", int(info->compression));
        ep->compact = info->compression;
    } else {
        tsl_log(ep->log, "invalid compression requested, using no compression");
        ep->compact = 0;
    }
}

void SetMinimumParameters(TSL_CONNECTION* c, const TSL_INIT_INFO* info) {
    TSL_ENDPOINT* ep = &c->endpoint;
    tsl_log(ep->log, "SetMinimumParameters");
    if ((info->major == 1 || info->major == 2) && info->minor <= 4) {
        take_encryption(c, info->encryption);
        ep->compact = info->compression == 1 ? 1 : 0;
    } else {
        tsl_log(ep->log, "Invalid version %d.%d", int(info->major), int(info->minor));
    }
}

int tsl_wait_logon_packet(TSL_ENDPOINT* ep, char* buffer, size_t size) {
    if (buffer && size) buffer[0] = '\0';
    TSL_PACKET* p = wait_packet(ep, TSL_LOGON_PACKET_LIMIT_MS);
    if (!p) {
        // What went wrong, never the key: a frame sealed under another key
        // is a refused logon, not a network failure.
        if (ep->auth_failed)
            tsl_log(ep->log, "Logon refused: the display's packet is not sealed under this application's key");
        else if (ep->socket >= 0)
            tsl_log(ep->log, "logon packet not received from remote");
        return 0;
    }
    int ok = 0;
    if (p->type == LOGON_PACKET) {
        if (buffer && size && !tsl_packet_get_string(p, buffer, size)) buffer[0] = '\0';
        ok = 1;
    } else {
        tsl_log(ep->log, "logon packet not received from remote");
    }
    // The packet may hold a key: wipe it before it is released.
    if (p->payload) wipe(p->payload, p->capacity);
    tsl_packet_free(p);
    return ok;
}

int tsl_logon(TSL_ENDPOINT* ep, int mode, const char* key, const char* program_name) {
    int ok = 0;
    switch (mode) {
    case TSL_LOGON_APPLICATION_KEY:
        tsl_log(ep->log, "Using application logon key");
        set_field(ep->user_name, sizeof ep->user_name, program_name, kUserNameBound);
        set_field(ep->key, sizeof ep->key, key, TSL_KEY_BOUND);
        ok = send_logon(ep, TSL_LOGON_PROGRAM_NAME, program_name ? program_name : "") &&
             init_cipher(ep, ep->key, 0);
        break;
    case TSL_LOGON_USER_PASSWORD: {
        tsl_log(ep->log, "Using username/password key encryption");
        char user[kUserNameBound] = {};
        if (!tsl_wait_logon_packet(ep, user, sizeof user)) {
            tsl_log(ep->log, "Error retrieving logon packet");
            break;
        }
        set_field(ep->user_name, sizeof ep->user_name, user, kUserNameBound);
        const char* password = xvt_net_crypt_get_password(ep->user_name);
        if (!password) {
            tsl_log(ep->log, "Username %s not found", ep->user_name);
            break;
        }
        set_field(ep->key, sizeof ep->key, password, TSL_KEY_BOUND);
        ok = init_cipher(ep, ep->key, 0);
        break;
    }
    case TSL_LOGON_PUBLIC_KEY: {
        tsl_log(ep->log, "Using public/private key encryption");
        set_field(ep->user_name, sizeof ep->user_name, "PUBLIC", kUserNameBound);
        char public_key[TSL_KEY_BOUND] = {};
        if (!tsl_wait_logon_packet(ep, public_key, sizeof public_key)) {
            tsl_log(ep->log, "Error retrieving public key packet");
            break;
        }
        set_field(ep->key, sizeof ep->key, public_key, TSL_KEY_BOUND);
        ok = init_cipher(ep, ep->key, 1);
        break;
    }
    default:
        break;
    }
    if (!ok) spoil_key(ep);
    return ok;
}

int tsl_logon_verify(TSL_ENDPOINT* ep, int mode, const char* key, const char* program_name) {
    (void)key;
    (void)program_name;
    if (mode < TSL_LOGON_APPLICATION_KEY || mode > TSL_LOGON_PUBLIC_KEY) return 1;
    if (mode == TSL_LOGON_PUBLIC_KEY) {
        const char* connection_key = xvt_net_crypt_generate_key();
        if (!connection_key) return 0;
        set_field(ep->key, sizeof ep->key, connection_key, TSL_KEY_BOUND);
        if (!send_logon(ep, TSL_LOGON_CONNECTION_KEY, ep->key)) return 0;
        init_cipher(ep, ep->key, 0);
    }
    // The display's answer is read to the key's own bound, so that a key of
    // any length the endpoint holds can match.
    char answer[TSL_KEY_BOUND] = {};
    int got = tsl_wait_logon_packet(ep, answer, sizeof answer);
    size_t n = strnlen(answer, sizeof answer);
    std::memset(answer + n, 0, sizeof answer - n);
    const bool equal = got && ep->key[0] != '\0' && tsl_secret_equal(answer, ep->key, sizeof answer);
    if (got && !equal) tsl_log(ep->log, "Logon refused: the display's key does not match");
    const bool sent = send_logon(ep, TSL_LOGON_ANSWER, equal ? answer : kNoMatch);
    wipe(answer, sizeof answer);
    return sent && got && equal;
}

int InitializeConnection(TSL_CONNECTION* c, int mode, const char* key, const char* program_name) {
    TSL_ENDPOINT* ep = &c->endpoint;
    tsl_log(ep->log, "InitializeConnection");
    TSL_PACKET* p = wait_packet(ep, TSL_FIRST_PACKET_LIMIT_MS);
    if (!p) return 0;
    TSL_INIT_INFO theirs{};
    const bool is_init = p->type == INIT_PACKET && tsl_packet_get_init(p, &theirs) && !tsl_packet_is_bad(p);
    // The display's share of the connection's nonces follows its INIT; a
    // display that sends none leaves the application's share to make the
    // connection's keys fresh.
    uint8_t display_random[TSL_HANDSHAKE_RANDOM_BYTES] = {};
    if (is_init && tsl_packet_remaining(p) >= sizeof display_random)
        tsl_packet_get_raw(p, display_random, sizeof display_random);
    // Then the ciphers the display offers; one that names none gets the
    // fallback every display speaks.
    TSL_CIPHER_AGREEMENT cipher{TSL_CIPHER_XCHACHA20_POLY1305, tsl_crypt_ciphers_offered(ep), 0};
    if (is_init && tsl_packet_remaining(p) >= TSL_CIPHER_OFFER_BYTES)
        tsl_packet_get_raw(p, &cipher.display_offer, TSL_CIPHER_OFFER_BYTES);
    cipher.chosen = tsl_crypt_choose(cipher.display_offer, cipher.application_offer);
    tsl_packet_free(p);
    if (!is_init) {
        tsl_log(ep->log, "initialization packet not received from remote");
        return 0;
    }

    if (theirs.major > TSL_VERSION_MAJOR || (theirs.major == TSL_VERSION_MAJOR && theirs.minor > TSL_VERSION_MINOR)) {
        tsl_log(ep->log, "newer version");
        SetAllParameters(c, &theirs);
    } else if (theirs.major == TSL_VERSION_MAJOR && theirs.minor == TSL_VERSION_MINOR) {
        tsl_log(ep->log, "same version");
        SetAllParameters(c, &theirs);
    } else {
        tsl_log(ep->log, "older version");
        SetMinimumParameters(c, &theirs);
    }
    const int32_t compact = ep->compact;

    TSL_INIT_INFO ours{};
    ours.major = TSL_VERSION_MAJOR;
    ours.minor = TSL_VERSION_MINOR;
    ours.patch = TSL_VERSION_PATCH;
    ours.encryption = mode == TSL_LOGON_NONE ? 0 : 1;
    ours.compression = compact;
    ours.param1 = 300;
    ours.param2 = 300;
    ours.param3 = mode;
    TSL_PACKET* reply = tsl_packet_new(INIT_PACKET, TSL_INIT_REPLY_CODE);
    if (!reply) return 0;
    tsl_packet_put_init(reply, &ours);
    // With a logon, this side's share of the nonces follows the INIT: the
    // challenge that makes every frame of the connection, the logon's
    // included, its own, so no frame recorded elsewhere opens here.
    // The chosen cipher and this side's offer follow it (the display checks
    // that the choice is one both offered).
    uint8_t app_random[TSL_HANDSHAKE_RANDOM_BYTES] = {};
    if (mode != TSL_LOGON_NONE) {
        tsl_random_bytes(app_random, sizeof app_random);
        tsl_packet_append(reply, app_random, sizeof app_random);
        const uint8_t said[TSL_CIPHER_REPLY_BYTES] = {cipher.chosen, cipher.application_offer};
        tsl_packet_append(reply, said, sizeof said);
    }
    ep->encryption = 0;
    ep->compact = 0;
    if (!tsl_write_packet(ep, reply)) {
        tsl_packet_free(reply);
        return 0;
    }
    if (mode != TSL_LOGON_NONE) {
        tsl_crypt_start_session(ep, TSL_END_APPLICATION, display_random, app_random, cipher);
        tsl_log(ep->log, "Frame cipher: %s",
                cipher.chosen == TSL_CIPHER_AES256_GCM ? "AES-256-GCM" : "XChaCha20-Poly1305");
    }

    if (mode == TSL_LOGON_NONE) {
        // Without a logon there is no key, so the connection runs in the
        // clear whatever the display asked: the reply announced exactly that.
        ep->compact = compact;
        return 1;
    }

    int ok = 0;
    ep->logon = 1;
    for (int attempt = 0; attempt < TSL_LOGON_ATTEMPTS && !ok && ep->socket >= 0; ++attempt) {
        ep->encryption = 0;
        ep->compact = 0;
        const int logged_on = tsl_logon(ep, mode, key, program_name);
        ep->encryption = 1;
        ep->compact = compact;
        const int verified = tsl_logon_verify(ep, mode, key, program_name);
        ok = logged_on && verified;
    }
    ep->logon = 0;
    ep->compact = compact;
    return ok;
}
