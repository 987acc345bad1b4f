// Packet encoding and decoding throughput.
#include <benchmark/benchmark.h>

#include "tessel/core/packet.h"

static void EncodeDrawRect(benchmark::State& state) {
    for (auto _ : state) {
        TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, 100);
        tsl_packet_put_long(p, 7);
        for (int i = 0; i < 4; ++i) tsl_packet_put_short(p, int16_t(i * 10));
        benchmark::DoNotOptimize(p->payload);
        tsl_packet_free(p);
    }
}
BENCHMARK(EncodeDrawRect);

static void DecodeStrings(benchmark::State& state) {
    TSL_PACKET* p = tsl_packet_new(RETURN_PACKET, 0);
    for (int i = 0; i < 16; ++i) tsl_packet_put_string(p, "a window title of some length");
    char buf[64];
    for (auto _ : state) {
        p->readpos = 0;
        for (int i = 0; i < 16; ++i) benchmark::DoNotOptimize(tsl_packet_get_string(p, buf, sizeof buf));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * p->length);
    tsl_packet_free(p);
}
BENCHMARK(DecodeStrings);
