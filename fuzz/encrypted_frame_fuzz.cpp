// Peer bytes through the encrypted-frame reader. The first byte chooses
// the cipher: one that pads to 8 bytes and refuses bodies of other sizes as
// unauthenticated, or one that takes the frame layer's nonces (a body 40
// bytes larger, the nonce at its front) and opens only bodies whose nonce
// and 16-byte tag come out as expected.
#include "frame_reader_fuzz.h"
#include "tessel/core/crypt_hooks.h"

namespace {
int16_t flip(void* buffer, int32_t size) {
    if (size % 8) return 0;
    auto* b = static_cast<uint8_t*>(buffer);
    for (int32_t i = 0; i < size; ++i) b[i] ^= 0x5C;
    return 1;
}
int32_t pad8(int32_t n) { return n < 0 ? -1 : (n + 7) / 8 * 8; }

constexpr int32_t kOverhead = 40;
int32_t with_nonce(int32_t n) { return n < 0 ? -1 : n + kOverhead; }
// Opens in place: the nonce the frame layer put at the front must be
// count 0 or 1 of any prefix, and the tag all zero; the plain body moves
// to the front as the real cipher leaves it.
int16_t open_counted(void* buffer, int32_t size) {
    auto* b = static_cast<uint8_t*>(buffer);
    if (size < kOverhead) return 0;
    if (b[TSL_CRYPT_NONCE_BYTES - 1] > 1) return 0;
    for (int32_t i = size - 16; i < size; ++i)
        if (b[i] != 0) return 0;
    for (int32_t i = 0; i < size - kOverhead; ++i) b[i] = b[i + TSL_CRYPT_NONCE_BYTES];
    for (int32_t i = size - kOverhead; i < size; ++i) b[i] = 0;
    return 1;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TSL_CRYPT_HOOKS padded{flip, flip, pad8, nullptr};
    static const TSL_CRYPT_HOOKS counted{flip, open_counted, with_nonce, nullptr};
    if (size == 0) return 0;
    tsl_set_crypt_hooks(data[0] & 1 ? &counted : &padded);
    return fuzz_frame_reader(data + 1, size - 1, 0, 1);
}
