/*
 * Settles which cipher two ends use and prepares the nonces for their frames, and passes
 * encryption calls on to installable hooks. Each end offers a bit set, the choice is computed from
 * both offers, and starting a session turns the handshake randoms and that agreement into one
 * nonce prefix per direction. A frame's nonce is then such a prefix followed by a counter. The
 * hooks and the random source are process-wide.
 */
#include "tessel/core/crypt_hooks.h"

#include <sodium.h>

#include <cstdlib>
#include <cstring>

#include "tessel/core/endpoint.h"

namespace {
TSL_CRYPT_HOOKS g_hooks = {};
void (*g_random_source)(void*, size_t) = nullptr;

// Domain separation: the prefixes are of no use for anything else.
constexpr char kPrefixContext[] = "Tessel frame nonce prefix, v1";

// Hashes the context, direction, both randoms and the agreement with unkeyed BLAKE2b. Both ends
// must feed the same values in the same order to get the same prefix. Every field has a fixed
// length, so no two different inputs run together into the same bytes.
void derive_prefix(char direction, const uint8_t* display_random, const uint8_t* application_random,
                   const TSL_CIPHER_AGREEMENT& agreement, uint8_t out[TSL_CRYPT_NONCE_PREFIX_BYTES]) {
    const uint8_t said[3] = {agreement.display_offer, agreement.application_offer, agreement.chosen};
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, TSL_CRYPT_NONCE_PREFIX_BYTES);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kPrefixContext), sizeof kPrefixContext - 1);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(&direction), 1);
    crypto_generichash_update(&state, display_random, TSL_HANDSHAKE_RANDOM_BYTES);
    crypto_generichash_update(&state, application_random, TSL_HANDSHAKE_RANDOM_BYTES);
    crypto_generichash_update(&state, said, sizeof said);
    crypto_generichash_final(&state, out, TSL_CRYPT_NONCE_PREFIX_BYTES);
    // Overwriting the first byte with the chosen cipher means prefixes for different ciphers can
    // never be equal, whatever the hash gives.
    out[0] = agreement.chosen;
}
}  // namespace

uint8_t tsl_crypt_ciphers_here() {
    // sodium_init must come before the AES query, since it detects the processor's features; it
    // returns 1 when already done, so only a negative result is failure.
    if (sodium_init() < 0) return TSL_CIPHER_XCHACHA20_POLY1305;
    return TSL_CIPHER_XCHACHA20_POLY1305 | (crypto_aead_aes256gcm_is_available() ? TSL_CIPHER_AES256_GCM : 0);
}

uint8_t tsl_crypt_ciphers_offered(const TSL_ENDPOINT* endpoint) {
    // Never a cipher this machine cannot seal with, and always the fallback.
    const uint8_t own = endpoint ? uint8_t(endpoint->ciphers & TSL_CIPHERS_KNOWN) : 0;
    // No known cipher bit on the endpoint, or no endpoint, means no restriction: everything this
    // machine supports is offered.
    const uint8_t ciphers =
        own ? uint8_t((own & tsl_crypt_ciphers_here()) | TSL_CIPHER_XCHACHA20_POLY1305) : tsl_crypt_ciphers_here();
    return uint8_t(ciphers | TSL_OFFER_BATCH_FRAMES);
}

uint8_t tsl_crypt_choose(uint8_t display_offer, uint8_t application_offer) {
    // AES needs the bit in both offers; every other combination, even two empty offers, falls to
    // XChaCha20.
    return (display_offer & application_offer & TSL_CIPHER_AES256_GCM) ? TSL_CIPHER_AES256_GCM
                                                                       : TSL_CIPHER_XCHACHA20_POLY1305;
}

// The struct is copied, so the caller need not keep it; null clears all hooks, after which
// encrypting and decrypting leave the buffer alone and return 1, and sizes stay as given.
void tsl_set_crypt_hooks(const TSL_CRYPT_HOOKS* hooks) { g_hooks = hooks ? *hooks : TSL_CRYPT_HOOKS{}; }

int16_t tsl_crypt_encrypt(void* buffer, int32_t size) { return g_hooks.encrypt ? g_hooks.encrypt(buffer, size) : 1; }

int16_t tsl_crypt_decrypt(void* buffer, int32_t size) { return g_hooks.decrypt ? g_hooks.decrypt(buffer, size) : 1; }

int32_t tsl_crypt_calc_encrypted_size(int32_t plain_size) {
    return g_hooks.calc_encrypted_size ? g_hooks.calc_encrypted_size(plain_size) : plain_size;
}

void tsl_crypt_terminate() {
    if (g_hooks.terminate) g_hooks.terminate();
}

void tsl_crypt_start_session(TSL_ENDPOINT* endpoint, TSL_END end, const uint8_t* display_random,
                             const uint8_t* application_random, const TSL_CIPHER_AGREEMENT& agreement) {
    uint8_t to_display[TSL_CRYPT_NONCE_PREFIX_BYTES], to_application[TSL_CRYPT_NONCE_PREFIX_BYTES];
    derive_prefix('D', display_random, application_random, agreement, to_display);
    derive_prefix('A', display_random, application_random, agreement, to_application);
    const bool app = end == TSL_END_APPLICATION;
    // Both ends derive the same two prefixes and take them in opposite roles, so what one sends
    // with, the other receives with.
    std::memcpy(endpoint->send_nonce_prefix, app ? to_display : to_application, TSL_CRYPT_NONCE_PREFIX_BYTES);
    std::memcpy(endpoint->receive_nonce_prefix, app ? to_application : to_display, TSL_CRYPT_NONCE_PREFIX_BYTES);
    endpoint->send_count = 0;
    endpoint->receive_count = 0;
    endpoint->batch_frames = (agreement.display_offer & agreement.application_offer & TSL_OFFER_BATCH_FRAMES) ? 1 : 0;
}

void tsl_crypt_frame_nonce(const uint8_t* prefix, uint64_t count, uint8_t* out) {
    std::memcpy(out, prefix, TSL_CRYPT_NONCE_PREFIX_BYTES);
    // The counter goes in big-endian: 258 ends the nonce with the bytes 1 and 2. A count must not
    // recur under the same prefix and key, or the nonce repeats.
    for (int i = 0; i < 8; ++i) out[TSL_CRYPT_NONCE_PREFIX_BYTES + i] = uint8_t(count >> (56 - 8 * i));
}

void tsl_random_bytes(void* out, size_t n) {
    if (g_random_source) {
        g_random_source(out, n);
        return;
    }
    if (sodium_init() < 0) std::abort();  // no source of randomness: nothing can be sealed safely
    randombytes_buf(out, n);
}

void tsl_set_random_source(void (*source)(void*, size_t)) { g_random_source = source; }
