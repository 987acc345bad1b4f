// The hooks the connection layer leaves to this library: frame encryption,
// key providers and the application entry.
//
// Frames are sealed with XChaCha20-Poly1305 (IETF) under a key derived from
// the shared logon key, with the nonce the frame layer gives each frame (a
// prefix per connection and direction, and a count); the cipher's subkey
// comes from the key and the nonce's first 16 bytes, so each connection
// and direction has a key of its own. The hooks keep no per-frame state.
// See tavrin/hooks.h for the contract.
#include "tavrin/hooks.h"

#include <sodium.h>

#include <climits>
#include <cstring>

#include "tessel/core/export.h"

static_assert(TAVRIN_CRYPT_NONCE_BYTES == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(TAVRIN_CRYPT_TAG_BYTES == crypto_aead_xchacha20poly1305_ietf_ABYTES);

namespace {

unsigned char g_frame_key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
bool g_have_key = false;

// Domain separation for the derivation: the same logon key used elsewhere
// yields an unrelated value.
constexpr char kDerivationContext[] = "Tavrin frame key, XChaCha20-Poly1305, v1";

void forget_key() {
    sodium_memzero(g_frame_key, sizeof g_frame_key);
    g_have_key = false;
}

// The frame both entries work on, or null when there is none to work on:
// without a key, or too short to hold nonce and tag, the buffer is wiped.
unsigned char* usable_frame(void* buffer, int32_t size) {
    if (buffer == nullptr || size < 0) return nullptr;
    auto* body = static_cast<unsigned char*>(buffer);
    if (!g_have_key || size < TAVRIN_CRYPT_OVERHEAD) {
        sodium_memzero(body, size_t(size));
        return nullptr;
    }
    return body;
}

}  // namespace

extern "C" {

TSL_EXPORT int16_t xvt_net_crypt_init(const char* key, int mode) {
    forget_key();
    if (mode != 0 || key == nullptr || key[0] == '\0') return 0;
    if (sodium_init() < 0) return 0;
    // The key is read to the endpoint's bound (255 characters and its NUL).
    size_t len = strnlen(key, 255);
    if (crypto_generichash(g_frame_key, sizeof g_frame_key, reinterpret_cast<const unsigned char*>(key), len,
                           reinterpret_cast<const unsigned char*>(kDerivationContext),
                           sizeof kDerivationContext - 1) != 0)
        return 0;
    g_have_key = true;
    return 1;
}

TSL_EXPORT void xvt_net_crypt_terminate() { forget_key(); }

TSL_EXPORT int32_t xvt_net_crypt_calc_encrypted_size(int32_t size) {
    if (size < 0 || size > INT32_MAX - TAVRIN_CRYPT_OVERHEAD) return -1;
    return size + TAVRIN_CRYPT_OVERHEAD;
}

TSL_EXPORT int16_t xvt_net_crypt_encrypt(void* buffer, int32_t size) {
    unsigned char* body = usable_frame(buffer, size);
    if (body == nullptr) return 0;
    size_t plain = size_t(size - TAVRIN_CRYPT_OVERHEAD);
    unsigned char* nonce = body;
    unsigned char* text = body + TAVRIN_CRYPT_NONCE_BYTES;
    unsigned char* tag = text + plain;
    // The caller's nonce lies in the last bytes, where the text moves to.
    unsigned char given[TAVRIN_CRYPT_NONCE_BYTES];
    std::memcpy(given, body + size - TAVRIN_CRYPT_NONCE_BYTES, sizeof given);
    std::memmove(text, body, plain);
    std::memcpy(nonce, given, sizeof given);
    crypto_aead_xchacha20poly1305_ietf_encrypt_detached(text, tag, nullptr, text, plain, nullptr, 0, nullptr, nonce,
                                                        g_frame_key);
    return 1;
}

TSL_EXPORT int16_t xvt_net_crypt_decrypt(void* buffer, int32_t size) {
    unsigned char* body = usable_frame(buffer, size);
    if (body == nullptr) return 0;
    size_t plain = size_t(size - TAVRIN_CRYPT_OVERHEAD);
    const unsigned char* nonce = body;
    unsigned char* text = body + TAVRIN_CRYPT_NONCE_BYTES;
    const unsigned char* tag = text + plain;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt_detached(text, nullptr, text, plain, tag, nullptr, 0, nonce,
                                                            g_frame_key) != 0) {
        sodium_memzero(body, size_t(size));
        return 0;
    }
    std::memmove(body, text, plain);
    sodium_memzero(body + plain, TAVRIN_CRYPT_OVERHEAD);
    return 1;
}

TSL_EXPORT const char* xvt_net_crypt_get_password(const char* user) {
    (void)user;
    return nullptr;
}

TSL_EXPORT const char* xvt_net_crypt_get_public_key() { return nullptr; }

TSL_EXPORT const char* xvt_net_crypt_get_private_key() { return nullptr; }

TSL_EXPORT const char* xvt_net_crypt_generate_key() { return nullptr; }

TSL_EXPORT int tsl_app_main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    return 0;
}

}  // extern "C"
