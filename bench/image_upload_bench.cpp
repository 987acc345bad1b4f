// Uploading a 640 x 442 RGB picture: bytes on the wire (full frames) and the
// time spent encoding; a second upload of the same picture is answered from
// the display's cache and sends no JPEG data.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <set>

#include "tessel/core/framing.h"
#include "tessel/image/checksum.h"
#include "tessel/image/receiver.h"
#include "tessel/image_send.h"

namespace {

// The display: keeps the checksums of what it has, answers offers from them.
struct Display {
    std::set<uint32_t> cache;
    uint32_t offered = 0;
    uint64_t wire_bytes = 0;
    int jpeg_packets = 0;
};

void count(TSL_TRANSFER_LINK* link, TSL_PACKET* p) {
    auto* d = static_cast<Display*>(link->context);
    d->wire_bytes += tsl_full_frame_size(p);
    if (p->code == TSL_IMAGE_BEGIN) {
        p->readpos = 6;
        d->offered = uint32_t(tsl_packet_get_long(p));
    }
    if (p->code == TSL_IMAGE_DATA || p->code == TSL_IMAGE_END) {
        d->jpeg_packets++;
        d->cache.insert(d->offered);
    }
    tsl_packet_free(p);
}

TSL_PACKET* answer(TSL_TRANSFER_LINK* link, int16_t, uint16_t code, uint32_t) {
    auto* d = static_cast<Display*>(link->context);
    TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, code);
    tsl_packet_put_ushort(r, d->cache.count(d->offered) ? 0 : 1);
    return r;
}

XVT_LIMAGE scene() {
    XVT_LIMAGE im = xvt_limage_create(XVT_IMAGE_RGB, 640, 442);
    std::srand(7);
    for (int16_t y = 0; y < 442; ++y)
        for (int16_t x = 0; x < 640; ++x) {
            // A field with a few stripes and some grain, like a ballpark picture.
            int g = 120 + ((x / 40 + y / 30) % 2) * 30 + std::rand() % 12;
            xvt_limage_set_pixel(im, x, y, XVT_MAKE_COLOR(g / 3, g, g / 4));
        }
    return im;
}

TSL_TRANSFER_LINK make_link(Display* d, TSL_ENDPOINT* ep) {
    TSL_TRANSFER_LINK link{};
    tsl_endpoint_init(ep);
    link.endpoint = ep;
    link.send = count;
    link.wait = answer;
    link.context = d;
    link.image_quality = 75;
    return link;
}

void BM_ImageUploadFirst(benchmark::State& state) {
    XVT_LIMAGE im = scene();
    TSL_ENDPOINT ep;
    Display d;
    TSL_TRANSFER_LINK link = make_link(&d, &ep);
    for (auto _ : state) {
        d = Display{};
        tsl_send_image(&link, 1, im);
    }
    state.counters["wire_bytes"] = double(d.wire_bytes);
    state.counters["jpeg_packets"] = d.jpeg_packets;
    xvt_limage_destroy(im);
}
BENCHMARK(BM_ImageUploadFirst)->Unit(benchmark::kMillisecond);

void BM_ImageUploadCached(benchmark::State& state) {
    XVT_LIMAGE im = scene();
    TSL_ENDPOINT ep;
    Display d;
    TSL_TRANSFER_LINK link = make_link(&d, &ep);
    tsl_send_image(&link, 1, im);  // the display now holds it
    for (auto _ : state) {
        d.wire_bytes = 0;
        d.jpeg_packets = 0;
        tsl_send_image(&link, 1, im);
    }
    if (d.jpeg_packets != 0) state.SkipWithError("cached picture sent JPEG data");
    state.counters["wire_bytes"] = double(d.wire_bytes);
    state.counters["jpeg_packets"] = d.jpeg_packets;
    xvt_limage_destroy(im);
}
BENCHMARK(BM_ImageUploadCached)->Unit(benchmark::kMillisecond);

// The checksum a cached upload is mostly made of, beside one plain pass
// over the same scanlines (a sum of their bytes): the speed of memory.
void BM_ImageChecksum(benchmark::State& state) {
    XVT_LIMAGE im = scene();
    for (auto _ : state) benchmark::DoNotOptimize(tsl_image_checksum(im));
    state.SetBytesProcessed(state.iterations() * 640 * 3 * 442);
    xvt_limage_destroy(im);
}
BENCHMARK(BM_ImageChecksum)->Unit(benchmark::kMicrosecond);

void BM_ScanlinePass(benchmark::State& state) {
    XVT_LIMAGE im = scene();
    for (auto _ : state) {
        uint64_t sum = 0;
        for (int16_t row = 0; row < 442; ++row) {
            const uint8_t* line = xvt_limage_get_scanline(im, row);
            for (int i = 0; i < 640 * 3; ++i) sum += line[i];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * 640 * 3 * 442);
    xvt_limage_destroy(im);
}
BENCHMARK(BM_ScanlinePass)->Unit(benchmark::kMicrosecond);

}  // namespace
