// Arbitrary payloads through every packet reader, in an order chosen by the
// input itself. Nothing may be read outside the payload.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstring>

#include "tessel/core/packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    uint8_t ops[16];
    // ConsumeData answers how many bytes it really copied, fewer than asked on a short input, so
    // nops counts only the filled entries of ops.
    size_t nops = in.ConsumeData(ops, in.ConsumeIntegralInRange<size_t>(0, sizeof ops));
    std::vector<uint8_t> payload = in.ConsumeRemainingBytes<uint8_t>();
    if (payload.size() > TSL_PAYLOAD_MAX) payload.resize(TSL_PAYLOAD_MAX);

    TSL_PACKET* p = tsl_packet_new(RETURN_PACKET, 0);
    if (!payload.empty()) tsl_packet_append(p, payload.data(), uint16_t(payload.size()));
    char buf[32];
    size_t sink = 0;
    // The ops repeat in a cycle: with nops 3, round 4 runs ops[1] again. The many rounds let
    // readers be called again after the payload is used up. With nops 0 the loop ends before the
    // modulo could divide by zero.
    for (int round = 0; round < 64 && nops > 0; ++round) {
        switch (ops[round % nops] % 9) {
            case 0: sink += tsl_packet_get_byte(p); break;
            case 1: sink += size_t(tsl_packet_get_short(p)); break;
            case 2: sink += size_t(tsl_packet_get_long(p)); break;
            case 3:
                if (const char* s = tsl_packet_get_string(p, buf, sizeof buf)) sink += std::strlen(s);
                break;
            case 4:
                if (const char* s = tsl_packet_get_string_in_place(p)) sink += std::strlen(s);
                break;
            case 5: {
                int32_t n = 0;
                const uint8_t* b = tsl_packet_get_bytes(p, &n);
                // Touches each byte of the reported range, so a count that is too large shows up
                // under a memory checker.
                for (int32_t i = 0; b && i < n; ++i) sink += b[i];
                break;
            }
            case 6: {
                TSL_INIT_INFO info;
                sink += size_t(tsl_packet_get_init(p, &info));
                break;
            }
            case 7: sink += tsl_packet_get_raw_word(p); break;
            case 8: sink += size_t(tsl_packet_get_string(p, nullptr, 0) != nullptr); break;
        }
        // Checked after each reader, so the trap stops at the operation that moved readpos too
        // far.
        if (p->readpos > p->length) __builtin_trap();
    }
    tsl_packet_free(p);
    asm volatile("" : : "r"(sink));  // keep the reads observable
    return 0;
}
