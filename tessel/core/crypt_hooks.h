// The encryption hooks as the packet core sees them. The hooks themselves
// live in the display hook library; the core never links it, so the side
// that does (the application library, the display program) installs them
// here. Without hooks no cipher is applied and sizes are unchanged.
#pragma once

#include <cstddef>
#include <cstdint>

struct TSL_ENDPOINT;

struct TSL_CRYPT_HOOKS {
    int16_t (*encrypt)(void* buffer, int32_t size);     // in place; 0 on failure
    int16_t (*decrypt)(void* buffer, int32_t size);     // in place; 0 when the body fails to authenticate
    int32_t (*calc_encrypted_size)(int32_t plain_size);  // size after the cipher; -1 when none fits
    void (*terminate)();                                 // ends the cipher
};

// Installs the hooks (copied; null restores "no cipher"). Members left
// null fall back to the no-cipher form.
void tsl_set_crypt_hooks(const TSL_CRYPT_HOOKS* hooks);

int16_t tsl_crypt_encrypt(void* buffer, int32_t size);
int16_t tsl_crypt_decrypt(void* buffer, int32_t size);
int32_t tsl_crypt_calc_encrypted_size(int32_t plain_size);
void tsl_crypt_terminate();

// Nonces of the encrypted framing. A cipher that makes its body larger by
// at least TSL_CRYPT_NONCE_BYTES takes its nonce from the frame layer:
// sealing, the nonce lies in the last TSL_CRYPT_NONCE_BYTES bytes of the
// buffer (behind the plain body); opening, the frame layer has put the
// nonce it expects over the first TSL_CRYPT_NONCE_BYTES bytes, where the
// sealed body carries the one it was sealed with. A nonce is the direction's
// prefix, fixed for the connection, followed by the direction's count of
// frames (big-endian), so a frame replayed, reordered or sent back to its
// sender is opened with another nonce than it was sealed with and fails.
inline constexpr int32_t TSL_CRYPT_NONCE_BYTES = 24;
inline constexpr size_t TSL_CRYPT_NONCE_PREFIX_BYTES = 16;
// What each end contributes to the connection's nonces in its INIT packet.
inline constexpr size_t TSL_HANDSHAKE_RANDOM_BYTES = 32;

// Which end of the connection an endpoint is.
enum TSL_END { TSL_END_APPLICATION = 0, TSL_END_DISPLAY = 1 };

// The frame ciphers, as bits of the set each end offers behind its share
// of the nonces. XChaCha20-Poly1305 is the one every peer speaks (a peer
// that offers nothing gets it); AES-256-GCM is agreed where both ends have
// the processor's AES instructions, for it costs less there.
inline constexpr uint8_t TSL_CIPHER_XCHACHA20_POLY1305 = 0x01;
inline constexpr uint8_t TSL_CIPHER_AES256_GCM = 0x02;
inline constexpr uint8_t TSL_CIPHERS_KNOWN = TSL_CIPHER_XCHACHA20_POLY1305 | TSL_CIPHER_AES256_GCM;
// Beside the ciphers, the same byte says whether an end opens encrypted
// frames that carry several packets (framing.h). Every end built on this
// core does, and says so; where both ends said it, each seals the packets
// it has queued together. The cipher's choice looks at the cipher bits
// alone.
inline constexpr uint8_t TSL_OFFER_BATCH_FRAMES = 0x80;

// The ciphers this machine can seal with.
uint8_t tsl_crypt_ciphers_here();
// The ciphers an endpoint offers: its own choice when one is set (a test, or
// a user who wants the fallback) of those this machine has, else this
// machine's; the fallback always; and TSL_OFFER_BATCH_FRAMES.
uint8_t tsl_crypt_ciphers_offered(const TSL_ENDPOINT* endpoint);
// The cipher two offers agree on: AES-256-GCM when both offer it, else the
// fallback. An offer of bits no end knows counts for nothing.
uint8_t tsl_crypt_choose(uint8_t display_offer, uint8_t application_offer);

// What the two ends said of their ciphers, as this end saw it: both offers
// and the cipher the application chose. It is hashed into the connection's
// nonce prefixes, so that ends which saw different things (a byte of the
// exchange changed on the way) seal under different nonces and the logon
// fails; and the chosen cipher stands in the first byte of both prefixes,
// where the frame cipher reads which cipher a frame is sealed with.
struct TSL_CIPHER_AGREEMENT {
    uint8_t display_offer;
    uint8_t application_offer;
    uint8_t chosen;
};

// On the wire: the display's INIT carries its offer in the byte behind its
// share of the nonces; the application's INIT reply carries, behind its
// share, the chosen cipher and then its own offer. A display that sends no
// offer byte offers the fallback only; a reply without the two bytes chose
// the fallback.
inline constexpr size_t TSL_CIPHER_OFFER_BYTES = 1;
inline constexpr size_t TSL_CIPHER_REPLY_BYTES = 2;

// Derives both directions' nonce prefixes from the random values of the
// two INIT packets and the cipher agreement (a hash over them and the
// direction; then the chosen cipher over the first byte) and starts both
// counts at 0. The endpoint seals several packets a frame when both offers
// carry TSL_OFFER_BATCH_FRAMES; as the offers are hashed into the nonces, a
// bit changed on the way makes the logon fail. With the cipher's key from the logon key, each connection
// and direction is sealed under its own key: the cipher derives a subkey
// from the key and the nonce prefix.
void tsl_crypt_start_session(TSL_ENDPOINT* endpoint, TSL_END end,
                             const uint8_t display_random[TSL_HANDSHAKE_RANDOM_BYTES],
                             const uint8_t application_random[TSL_HANDSHAKE_RANDOM_BYTES],
                             const TSL_CIPHER_AGREEMENT& agreement);
// The nonce of a frame: prefix, then the count.
void tsl_crypt_frame_nonce(const uint8_t prefix[TSL_CRYPT_NONCE_PREFIX_BYTES], uint64_t count,
                           uint8_t out[TSL_CRYPT_NONCE_BYTES]);

// Unpredictable bytes from the system. Tests install a source of their own
// (null restores the system's) to know a handshake's values in advance.
void tsl_random_bytes(void* out, size_t n);
void tsl_set_random_source(void (*source)(void* out, size_t n));
