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
// costs the cipher itself and no set-up, and a short frame's keystream
// comes from one call (see FrameKeystream); the bytes are the same.
//
// Where both ends have the processor's AES instructions the handshake
// agrees on AES-256-GCM instead, and says so in the first byte of the
// nonce prefix (TSL_CIPHER_AES256_GCM): the subkey is then a keyed hash of
// the prefix, expanded once and kept as the ChaCha subkeys are, and the
// 12-byte GCM nonce is four zero bytes and the count.
// See tavrin/hooks.h for the contract.
#include "tavrin/hooks.h"

#include <sodium.h>

#include <atomic>
#include <climits>
#include <cstring>

#include "tessel/core/crypt_hooks.h"
#include "tessel/core/export.h"

static_assert(TAVRIN_CRYPT_NONCE_BYTES == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(TAVRIN_CRYPT_TAG_BYTES == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(TAVRIN_CRYPT_TAG_BYTES == crypto_aead_aes256gcm_ABYTES);
static_assert(crypto_aead_chacha20poly1305_IETF_NPUBBYTES == crypto_aead_aes256gcm_NPUBBYTES);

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

// Which cipher a frame's nonce names: its prefix's first byte.
bool names_aes(const unsigned char* nonce) { return nonce[0] == TSL_CIPHER_AES256_GCM; }

constexpr char kAesSubkeyContext[] = "Tavrin frame subkey, AES-256-GCM, v1";

// The subkeys of the last few nonce prefixes this thread sealed or opened
// with (a connection has one per direction). Per thread: both ends of a
// connection may run in one process on two threads. An AES-256-GCM slot
// keeps its expanded key: expanding it costs more than sealing a short
// frame.
class Subkeys {
public:
    ~Subkeys() { sodium_memzero(slots_, sizeof slots_); }
    // The ChaCha subkey of the nonce's prefix under the current key.
    const unsigned char* of(const unsigned char* nonce) { return slot(nonce).key; }
    // The expanded AES-256-GCM key of the nonce's prefix under the current key.
    const crypto_aead_aes256gcm_state* aes_of(const unsigned char* nonce) { return &slot(nonce).aes; }

private:
    struct Slot {
        crypto_aead_aes256gcm_state aes;
        unsigned char prefix[crypto_core_hchacha20_INPUTBYTES];
        unsigned char key[crypto_core_hchacha20_OUTPUTBYTES];
        bool used;
    };
    Slot& slot(const unsigned char* nonce) {
        const uint64_t generation = g_key_generation.load();
        if (generation != generation_) {
            sodium_memzero(slots_, sizeof slots_);
            generation_ = generation;
        }
        for (Slot& s : slots_)
            if (s.used && std::memcmp(s.prefix, nonce, sizeof s.prefix) == 0) return s;
        Slot& s = slots_[next_];
        next_ = (next_ + 1) % kSlots;
        std::memcpy(s.prefix, nonce, sizeof s.prefix);
        if (names_aes(nonce)) {
            crypto_generichash_state h;
            crypto_generichash_init(&h, g_frame_key, sizeof g_frame_key, sizeof s.key);
            crypto_generichash_update(&h, reinterpret_cast<const unsigned char*>(kAesSubkeyContext),
                                      sizeof kAesSubkeyContext - 1);
            crypto_generichash_update(&h, s.prefix, sizeof s.prefix);
            crypto_generichash_final(&h, s.key, sizeof s.key);
            sodium_memzero(&h, sizeof h);
            crypto_aead_aes256gcm_beforenm(&s.aes, s.key);
        } else {
            crypto_core_hchacha20(s.key, nonce, g_frame_key, nullptr);
        }
        s.used = true;
        return s;
    }

    static constexpr int kSlots = 4;
    Slot slots_[kSlots] = {};
    int next_ = 0;
    uint64_t generation_ = ~uint64_t(0);
};
thread_local Subkeys t_subkeys;

bool aes_here() {
    static const bool available = sodium_init() >= 0 && crypto_aead_aes256gcm_is_available();
    return available;
}

// ChaCha20-Poly1305's nonce for a 24-byte one: four zero bytes, then the
// last 8 bytes (the frame's count). AES-256-GCM takes the same 12 bytes:
// its subkey already holds the prefix.
void inner_nonce(const unsigned char* nonce, unsigned char out[crypto_aead_chacha20poly1305_IETF_NPUBBYTES]) {
    std::memset(out, 0, 4);
    std::memcpy(out + 4, nonce + crypto_core_hchacha20_INPUTBYTES, crypto_aead_chacha20poly1305_IETF_NPUBBYTES - 4);
}

// ChaCha20-Poly1305 (IETF) for the short bodies of frames, giving the same
// bytes as crypto_aead_chacha20poly1305_ietf_*_detached. For a frame of a
// few dozen bytes the cipher's cost is its set-up per call: the AEAD asks
// libsodium's stream once for the block that keys Poly1305 and once more for
// the text's blocks, each call paying it, while one call for four blocks
// (libsodium's vectorised path, taken from 256 bytes on) costs less than two
// calls for one. So the key block and the text's keystream come from one
// call here, for bodies of up to kOneCallText bytes; longer ones go to the
// AEAD itself.
constexpr size_t kOneCallStream = 512;
constexpr size_t kOneCallText = kOneCallStream - 64;

class FrameKeystream {
public:
    // Block 0 (the Poly1305 key) and then the keystream for text bytes.
    FrameKeystream(size_t text, const unsigned char* nonce, const unsigned char* key) {
        // 256 bytes or 512: the lengths libsodium takes its vectorised paths for.
        length_ = 64 + text <= 256 ? 256 : kOneCallStream;
        crypto_stream_chacha20_ietf(stream_, length_, nonce, key);
    }
    ~FrameKeystream() { sodium_memzero(stream_, length_); }
    const unsigned char* poly_key() const { return stream_; }
    void apply(unsigned char* text, size_t n) const {
        for (size_t i = 0; i < n; ++i) text[i] ^= stream_[64 + i];
    }

private:
    unsigned char stream_[kOneCallStream];
    size_t length_;
};

// The AEAD's tag over the ciphertext (no additional data).
void frame_tag(const unsigned char* cipher, size_t n, const unsigned char* poly_key, unsigned char tag[16]) {
    static const unsigned char zeros[16] = {};
    crypto_onetimeauth_poly1305_state st;
    crypto_onetimeauth_poly1305_init(&st, poly_key);
    crypto_onetimeauth_poly1305_update(&st, cipher, n);
    if (n % 16) crypto_onetimeauth_poly1305_update(&st, zeros, 16 - n % 16);
    unsigned char lengths[16] = {};
    const uint64_t bytes = n;
    for (int i = 0; i < 8; ++i) lengths[8 + i] = uint8_t(bytes >> (8 * i));  // little-endian: 0 aad, n text
    crypto_onetimeauth_poly1305_update(&st, lengths, sizeof lengths);
    crypto_onetimeauth_poly1305_final(&st, tag);
    sodium_memzero(&st, sizeof st);
}

void seal(unsigned char* text, size_t n, unsigned char* tag, const unsigned char* nonce, const unsigned char* key) {
    if (n > kOneCallText) {
        crypto_aead_chacha20poly1305_ietf_encrypt_detached(text, tag, nullptr, text, n, nullptr, 0, nullptr, nonce,
                                                           key);
        return;
    }
    FrameKeystream ks(n, nonce, key);
    ks.apply(text, n);
    frame_tag(text, n, ks.poly_key(), tag);
}

// Opens text in place when tag holds; false (text untouched) when not.
bool open(unsigned char* text, size_t n, const unsigned char* tag, const unsigned char* nonce,
          const unsigned char* key) {
    if (n > kOneCallText)
        return crypto_aead_chacha20poly1305_ietf_decrypt_detached(text, nullptr, text, n, tag, nullptr, 0, nonce,
                                                                  key) == 0;
    FrameKeystream ks(n, nonce, key);
    unsigned char expected[16];
    frame_tag(text, n, ks.poly_key(), expected);
    const bool ok = crypto_verify_16(expected, tag) == 0;
    if (ok) ks.apply(text, n);
    return ok;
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
    if (names_aes(nonce)) {
        if (!aes_here()) {  // never sent in the clear instead
            sodium_memzero(body, size_t(size));
            return 0;
        }
        crypto_aead_aes256gcm_encrypt_detached_afternm(text, tag, nullptr, text, plain, nullptr, 0, nullptr,
                                                       short_nonce, t_subkeys.aes_of(nonce));
        return 1;
    }
    seal(text, plain, tag, short_nonce, t_subkeys.of(nonce));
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
    const bool opened =
        names_aes(nonce)
            ? aes_here() && crypto_aead_aes256gcm_decrypt_detached_afternm(text, nullptr, text, plain, tag, nullptr, 0,
                                                                           short_nonce, t_subkeys.aes_of(nonce)) == 0
            : open(text, plain, tag, short_nonce, t_subkeys.of(nonce));
    if (!opened) {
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
