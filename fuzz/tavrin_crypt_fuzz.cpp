// Peer bytes through the frame cipher's opening, and arbitrary bodies
// through sealing and opening again. The first byte picks the use: even,
// the rest is a sealed body as it arrived (it must be refused and wiped, or
// open without a read or write outside it); odd, the rest is a plain body
// of that length, which must come back unchanged after a seal and an open
// under the same nonce, and must not open under the next one.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tavrin/hooks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool keyed = xvt_net_crypt_init("fuzzing key", 0) == 1;
    if (!keyed || size < 1) return 0;
    const bool round_trip = data[0] & 1;
    std::vector<uint8_t> body(data + 1, data + size);
    const int32_t m = int32_t(body.size());
    if (!round_trip) {
        if (xvt_net_crypt_decrypt(body.data(), m) == 0)
            for (uint8_t b : body)
                if (b != 0) std::abort();  // a refused frame leaves nothing behind
        return 0;
    }
    // A plain body as the frame layer lays it out: text, then room for the
    // nonce and tag, the nonce (a prefix and a count) in the last 24 bytes.
    std::vector<uint8_t> plain = body;
    std::vector<uint8_t> frame(body.size() + TAVRIN_CRYPT_OVERHEAD, 0);
    if (!body.empty()) std::memcpy(frame.data(), body.data(), body.size());
    uint8_t* nonce = frame.data() + frame.size() - TAVRIN_CRYPT_NONCE_BYTES;
    for (int i = 0; i < TAVRIN_CRYPT_NONCE_BYTES; ++i) nonce[i] = uint8_t(i * 7 + m);
    const int32_t n = int32_t(frame.size());
    if (xvt_net_crypt_encrypt(frame.data(), n) != 1) std::abort();
    std::vector<uint8_t> sealed = frame;
    if (xvt_net_crypt_decrypt(frame.data(), n) != 1) std::abort();
    if (!plain.empty() && std::memcmp(frame.data(), plain.data(), plain.size()) != 0) std::abort();
    for (size_t i = plain.size(); i < frame.size(); ++i)
        if (frame[i] != 0) std::abort();
    // The same frame where the next count is expected is refused.
    sealed[TAVRIN_CRYPT_NONCE_BYTES - 1] ^= 1;
    if (xvt_net_crypt_decrypt(sealed.data(), n) != 0) std::abort();
    return 0;
}
