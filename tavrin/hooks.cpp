// The hooks the connection layer leaves to this library: frame encryption,
// key providers and the application entry.
//
// Frames are sealed with XChaCha20-Poly1305 (IETF) under a key derived from
// the shared logon key, with the nonce the frame layer gives each frame (a
// prefix per connection and direction, and a count); the cipher's subkey
// comes from the key and the nonce's first 16 bytes, so each connection
// and direction has a key of its own. XChaCha20-Poly1305 is that subkey
// (HChaCha20 of key and prefix) used by ChaCha20-Poly1305 with the nonce's
// last 8 bytes: the subkeys of the prefixes in use are kept, so a frame
// costs the cipher itself and no set-up; the bytes are the same.
// See tavrin/hooks.h for the contract.
#include "tavrin/hooks.h"

#include <sodium.h>

#include <atomic>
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

// Bumped whenever the key is set or forgotten: subkeys made under an
// older key are never used again.
std::atomic<uint64_t> g_key_generation{0};

void forget_key() {
    sodium_memzero(g_frame_key, sizeof g_frame_key);
    g_have_key = false;
    g_key_generation.fetch_add(1);
}

// The subkeys of the last few nonce prefixes this thread sealed or opened
// with (a connection has one per direction). Per thread: both ends of a
// connection may run in one process on two threads.
class Subkeys {
public:
    ~Subkeys() { sodium_memzero(slots_, sizeof slots_); }
    // The subkey of the nonce's prefix under the current key.
    const unsigned char* of(const unsigned char* nonce) {
        const uint64_t generation = g_key_generation.load();
        if (generation != generation_) {
            sodium_memzero(slots_, sizeof slots_);
            generation_ = generation;
        }
        for (Slot& s : slots_)
            if (s.used && std::memcmp(s.prefix, nonce, sizeof s.prefix) == 0) return s.key;
        Slot& s = slots_[next_];
        next_ = (next_ + 1) % kSlots;
        std::memcpy(s.prefix, nonce, sizeof s.prefix);
        crypto_core_hchacha20(s.key, nonce, g_frame_key, nullptr);
        s.used = true;
        return s.key;
    }

private:
    static constexpr int kSlots = 4;
    struct Slot {
        unsigned char prefix[crypto_core_hchacha20_INPUTBYTES];
        unsigned char key[crypto_core_hchacha20_OUTPUTBYTES];
        bool used;
    };
    Slot slots_[kSlots] = {};
    int next_ = 0;
    uint64_t generation_ = ~uint64_t(0);
};
thread_local Subkeys t_subkeys;

// ChaCha20-Poly1305's nonce for a 24-byte one: four zero bytes, then the
// last 8 bytes (the frame's count).
void inner_nonce(const unsigned char* nonce, unsigned char out[crypto_aead_chacha20poly1305_IETF_NPUBBYTES]) {
    std::memset(out, 0, 4);
    std::memcpy(out + 4, nonce + crypto_core_hchacha20_INPUTBYTES, crypto_aead_chacha20poly1305_IETF_NPUBBYTES - 4);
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
    unsigned char short_nonce[crypto_aead_chacha20poly1305_IETF_NPUBBYTES];
    inner_nonce(nonce, short_nonce);
    crypto_aead_chacha20poly1305_ietf_encrypt_detached(text, tag, nullptr, text, plain, nullptr, 0, nullptr,
                                                       short_nonce, t_subkeys.of(nonce));
    return 1;
}

TSL_EXPORT int16_t xvt_net_crypt_decrypt(void* buffer, int32_t size) {
    unsigned char* body = usable_frame(buffer, size);
    if (body == nullptr) return 0;
    size_t plain = size_t(size - TAVRIN_CRYPT_OVERHEAD);
    const unsigned char* nonce = body;
    unsigned char* text = body + TAVRIN_CRYPT_NONCE_BYTES;
    const unsigned char* tag = text + plain;
    unsigned char short_nonce[crypto_aead_chacha20poly1305_IETF_NPUBBYTES];
    inner_nonce(nonce, short_nonce);
    if (crypto_aead_chacha20poly1305_ietf_decrypt_detached(text, nullptr, text, plain, tag, nullptr, 0, short_nonce,
                                                           t_subkeys.of(nonce)) != 0) {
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
