// The functions the connection layer leaves to this library, as the frame
// layer, the handshake and the dispatcher call them.
//
// Frame encryption contract (both ends load these same hooks):
//
//   m = xvt_net_crypt_calc_encrypted_size(n + 10)
//       The body size for a plain body of n + 10 bytes: plain + 24-byte nonce
//       + 16-byte tag, i.e. n + 50. Answers -1 for a size below 0 or one whose
//       body would not fit in 32 bits. The frame's body-length field is 16
//       bits: the frame layer must refuse (not send) a packet whose m is
//       above 65535.
//
//   xvt_net_crypt_encrypt(body, m) -> 1 | 0
//       body holds the plain body in its first m - 40 bytes and the frame's
//       nonce in its last 24 (the frame layer's: a prefix for the connection
//       and direction, then a count; see tessel/core/crypt_hooks.h). The
//       prefix's first byte names the cipher the handshake agreed on:
//       TSL_CIPHER_AES256_GCM seals with AES-256-GCM (refused, 0, on a
//       machine without AES instructions), any other value with
//       XChaCha20-Poly1305. On return the m bytes are
//       nonce(24) | ciphertext(m - 40) | tag(16).
//       Answers 0 (and zeroes the body, so nothing leaves in the clear) when
//       no key is set or m is below 40.
//
//   xvt_net_crypt_decrypt(body, m) -> 1 | 0
//       The reverse, in place, with the nonce in the first 24 bytes (the
//       frame layer puts the one it expects there, whatever the frame
//       carried). On success answers 1; the first m - 40 bytes
//       are the plain body and the last 40 are zero (padding at the end of
//       the payload, where no reader looks). When the frame fails
//       authentication (tampered, wrong key, m below 40, no key set) it
//       answers 0 and zeroes the whole body. The frame layer must then end
//       the connection (fatal error); a caller that ignores the result still
//       finds a wrong magic (0) in the body and treats the packet as bad.
//
//   xvt_net_crypt_init(key, mode) -> 1 | 0
//       mode 0: derive the frame key from the shared key text. Refused (0)
//       for a null or empty key, and for mode 1 (public key): this library
//       has no public-key cipher. The key text is neither kept nor logged.
//   xvt_net_crypt_terminate(): forgets the frame key (wiped).
//
// The key providers know no users and no keys: they answer null, so logon
// modes 2 and 3 fail.
#pragma once

#include <cstdint>

struct TSL_PACKET;

extern "C" {

int16_t xvt_net_crypt_init(const char* key, int mode);
void xvt_net_crypt_terminate();
int16_t xvt_net_crypt_encrypt(void* buffer, int32_t size);
int16_t xvt_net_crypt_decrypt(void* buffer, int32_t size);
int32_t xvt_net_crypt_calc_encrypted_size(int32_t size);
const char* xvt_net_crypt_get_password(const char* user);
const char* xvt_net_crypt_get_public_key();
const char* xvt_net_crypt_get_private_key();
const char* xvt_net_crypt_generate_key();

// Display side only: the handler of user packets (type 13) by kind. The
// caller frees the packet afterwards. Effects run only inside the display
// program (see tavrin/display_interface.h); the application side must not
// hand the display's user packets to it (it logs and drops them).
void xvt_net_receive_packet(TSL_PACKET* packet, int kind);

int tsl_app_main(int argc, char** argv);
}

// Overhead that the frame cipher adds to a body.
inline constexpr int32_t TAVRIN_CRYPT_NONCE_BYTES = 24;
inline constexpr int32_t TAVRIN_CRYPT_TAG_BYTES = 16;
inline constexpr int32_t TAVRIN_CRYPT_OVERHEAD = TAVRIN_CRYPT_NONCE_BYTES + TAVRIN_CRYPT_TAG_BYTES;
