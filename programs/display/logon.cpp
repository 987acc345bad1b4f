// The display's side of the logon, run after the application's INIT reply
// announced a logon mode (its third parameter). Each attempt starts in plain
// full framing and ends encrypted under the key, with libTavrin.so's frame
// cipher installed as the one the packet core uses on this side:
//
//   mode 1  receive LOGON code 0 (the program name); encrypted: send the
//           application key, receive LOGON code 1 with the key echoed
//   mode 2  send LOGON with the user name; encrypted: send the password,
//           receive LOGON code 1
//   mode 3  send LOGON with the public key (the hook library offers none,
//           so this display cannot log on in mode 3)
//
// An answer sealed under another key, or four 0xFF bytes, fails the attempt;
// there are at most four. Each LOGON must come within 360 seconds.
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "programs/display/display.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/crypt_hooks.h"
#include "tessel/core/framing.h"

namespace dsp {

namespace {

constexpr int kAttempts = 4;
constexpr int64_t kLogonPacketMs = 360 * 1000;
constexpr size_t kKeyBound = sizeof(TSL_ENDPOINT::key);

struct Cipher {
    int16_t (*init)(const char*, int) = nullptr;
    const char* (*public_key)() = nullptr;
    TSL_CRYPT_HOOKS hooks{};
};

bool load_cipher(void* lib, Cipher& c) {
    if (!lib) return false;
    c.init = reinterpret_cast<int16_t (*)(const char*, int)>(dlsym(lib, "xvt_net_crypt_init"));
    c.public_key = reinterpret_cast<const char* (*)()>(dlsym(lib, "xvt_net_crypt_get_public_key"));
    c.hooks.encrypt = reinterpret_cast<int16_t (*)(void*, int32_t)>(dlsym(lib, "xvt_net_crypt_encrypt"));
    c.hooks.decrypt = reinterpret_cast<int16_t (*)(void*, int32_t)>(dlsym(lib, "xvt_net_crypt_decrypt"));
    c.hooks.calc_encrypted_size = reinterpret_cast<int32_t (*)(int32_t)>(dlsym(lib, "xvt_net_crypt_calc_encrypted_size"));
    c.hooks.terminate = reinterpret_cast<void (*)()>(dlsym(lib, "xvt_net_crypt_terminate"));
    return c.init && c.hooks.encrypt && c.hooks.decrypt && c.hooks.calc_encrypted_size && c.hooks.terminate;
}

// The key when the options give none: the file named by TESSEL_KEY_FILE
// (its first line), else TESSEL_KEY; the same places the application reads.
std::string key_from_environment() {
    if (const char* file = std::getenv("TESSEL_KEY_FILE"); file && *file) {
        std::string line;
        if (std::FILE* f = std::fopen(file, "r")) {
            int ch;
            while ((ch = std::fgetc(f)) != EOF && ch != '\n' && ch != '\r' && line.size() < kKeyBound - 1)
                line.push_back(char(ch));
            std::fclose(f);
        }
        if (!line.empty()) return line;
    }
    if (const char* key = std::getenv("TESSEL_KEY"); key && *key) return key;
    return {};
}

// Both texts cut to the key's bound and compared in full.
bool same_secret(const std::string& a, const char* b) {
    char x[kKeyBound] = {}, y[kKeyBound] = {};
    std::memcpy(x, a.data(), std::min(a.size(), kKeyBound - 1));
    std::memcpy(y, b, strnlen(b, kKeyBound - 1));
    unsigned char diff = 0;
    for (size_t i = 0; i < kKeyBound; ++i) diff = static_cast<unsigned char>(diff | (x[i] ^ y[i]));
    return diff == 0;
}

enum class Got { Packet, Unauthenticated, Nothing };

}  // namespace

bool Display::run_logon(int mode) {
    if (mode < 1 || mode > 3) {
        error_ = "unknown logon mode " + std::to_string(mode);
        return false;
    }
    Cipher cipher;
    if (!load_cipher(tavrin_, cipher)) {
        error_ = "logon mode " + std::to_string(mode) + " needs libTavrin.so for its cipher";
        return false;
    }
    tsl_set_crypt_hooks(&cipher.hooks);
    const std::string key = options_.crypt_key.empty() ? key_from_environment() : options_.crypt_key;
    if (mode != 3 && key.empty()) {
        error_ = "no key for logon mode " + std::to_string(mode);
        return false;
    }

    // One LOGON packet within the limit; the packet is returned in *out.
    auto receive = [&](TSL_PACKET** out) {
        *out = nullptr;
        const int64_t deadline = tsl_clock().now_ms() + kLogonPacketMs;
        while (connected()) {
            endpoint_.auth_failed = 0;
            if (TSL_PACKET* p = tsl_read_packet(&endpoint_)) {
                if (options_.keep_transcript) transcript_.push_back("< LOGON code " + std::to_string(p->code));
                if (p->type != LOGON_PACKET) {
                    violation("packet of type " + std::to_string(p->type) + " during the logon");
                    tsl_packet_free(p);
                    return Got::Nothing;
                }
                *out = p;
                return Got::Packet;
            }
            if (endpoint_.auth_failed) {
                if (options_.keep_transcript) transcript_.emplace_back("< LOGON (sealed under another key)");
                return Got::Unauthenticated;
            }
            if (tsl_clock().now_ms() >= deadline) break;
        }
        error_ = "no LOGON packet within 360 seconds";
        return Got::Nothing;
    };
    auto send_logon = [&](const std::string& text) {
        TSL_PACKET* p = tsl_packet_new(LOGON_PACKET, 0);
        tsl_packet_put_string(p, text.c_str());
        return send(p);
    };

    bool ok = false;
    bool stop = false;
    endpoint_.logon = 1;
    for (int attempt = 0; attempt < kAttempts && !ok && !stop && connected(); ++attempt) {
        endpoint_.encryption = 0;
        endpoint_.compact = 0;
        if (mode == 1) {
            TSL_PACKET* name = nullptr;
            if (receive(&name) != Got::Packet) break;
            tsl_packet_free(name);
        } else if (mode == 2) {
            if (!send_logon(options_.logon_user)) break;
        } else {
            const char* offered = cipher.public_key ? cipher.public_key() : nullptr;
            if (!offered) error_ = "no public key to offer: the hook library knows none";
            break;
        }
        if (!cipher.init(key.c_str(), 0)) {
            error_ = "the cipher refused the key";
            break;
        }
        endpoint_.encryption = 1;
        if (!send_logon(key)) break;
        TSL_PACKET* answer = nullptr;
        switch (receive(&answer)) {
        case Got::Packet: {
            const char* echoed = tsl_packet_get_string_in_place(answer);
            ok = echoed && same_secret(key, echoed);
            tsl_packet_free(answer);
            break;
        }
        case Got::Unauthenticated: break;  // the application holds another key
        case Got::Nothing: stop = true; break;
        }
    }
    endpoint_.logon = 0;
    if (!ok && error_.empty()) error_ = "logon refused after " + std::to_string(kAttempts) + " attempts";
    if (ok) endpoint_.encryption = 1;
    return ok;
}

}  // namespace dsp
