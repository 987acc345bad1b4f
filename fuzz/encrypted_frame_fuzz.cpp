// Peer bytes through the encrypted-frame reader, with a cipher that pads to
// 8 bytes and refuses bodies of other sizes as unauthenticated.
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
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TSL_CRYPT_HOOKS hooks{flip, flip, pad8, nullptr};
    tsl_set_crypt_hooks(&hooks);
    return fuzz_frame_reader(data, size, 0, 1);
}
