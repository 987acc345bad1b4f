// Packet encoding and decoding throughput, and the frame cipher's cost.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "tavrin/hooks.h"
#include "tessel/core/crypt_hooks.h"
#include "tessel/core/packet.h"

// Measures building a small request packet, reading strings back out of a packet, and sealing and
// opening one encrypted frame body. The packet benchmarks differ in what they time: encoding
// includes allocating and freeing the packet, while decoding reuses one packet filled beforehand.
// The two cipher benchmarks share request_body for their input and take the cipher as their
// argument. Both set up the key before the loop and work on a scratch copy, since the cipher calls
// change the buffer in place.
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
        // Rewinds to the first string; without this the second pass would start reading at the
        // packet's end.
        p->readpos = 0;
        for (int i = 0; i < 16; ++i) benchmark::DoNotOptimize(tsl_packet_get_string(p, buf, sizeof buf));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * p->length);
    tsl_packet_free(p);
}
BENCHMARK(DecodeStrings);

// The frame cipher's share of a request: sealing and opening the body of a
// draw request's encrypted frame (its 12-byte payload, the 10-byte header,
// nonce and tag) under each cipher the handshake can agree on, with the
// connection's subkey already made, as on a running connection.
static std::vector<uint8_t> request_body(uint8_t cipher) {
    std::vector<uint8_t> body(size_t(xvt_net_crypt_calc_encrypted_size(10 + 12)), 0x11);
    // The nonce takes the last bytes of the body, after the room for payload, header and tag.
    uint8_t* nonce = body.data() + body.size() - TAVRIN_CRYPT_NONCE_BYTES;
    std::memset(nonce, 0x5A, TAVRIN_CRYPT_NONCE_BYTES);
    // The first nonce byte carries the cipher choice; the benchmarks pass it to the encrypt call
    // in no other way.
    nonce[0] = cipher;
    return body;
}

static void SealRequestFrame(benchmark::State& state) {
    const uint8_t cipher = uint8_t(state.range(0));
    if (!xvt_net_crypt_init("squeeze play", 0)) state.SkipWithError("no cipher");
    std::vector<uint8_t> plain = request_body(cipher), body = plain;
    for (auto _ : state) {
        // Restores the plaintext and nonce, so each pass seals the same input and not the last
        // pass's output. The copy is part of the time measured.
        std::memcpy(body.data(), plain.data(), plain.size());
        if (!xvt_net_crypt_encrypt(body.data(), int32_t(body.size()))) state.SkipWithError("refused");
        benchmark::DoNotOptimize(body.data());
    }
    state.SetLabel(cipher == TSL_CIPHER_AES256_GCM ? "AES-256-GCM" : "XChaCha20-Poly1305");
}
BENCHMARK(SealRequestFrame)->Arg(TSL_CIPHER_XCHACHA20_POLY1305)->Arg(TSL_CIPHER_AES256_GCM);

static void OpenRequestFrame(benchmark::State& state) {
    const uint8_t cipher = uint8_t(state.range(0));
    if (!xvt_net_crypt_init("squeeze play", 0)) state.SkipWithError("no cipher");
    std::vector<uint8_t> sealed = request_body(cipher);
    if (!xvt_net_crypt_encrypt(sealed.data(), int32_t(sealed.size()))) state.SkipWithError("refused");
    std::vector<uint8_t> body = sealed;
    for (auto _ : state) {
        // A body can be opened only once in place: its tag would not match the plaintext left
        // behind, so each pass starts from the sealed copy.
        std::memcpy(body.data(), sealed.data(), sealed.size());
        if (!xvt_net_crypt_decrypt(body.data(), int32_t(body.size()))) state.SkipWithError("refused");
        benchmark::DoNotOptimize(body.data());
    }
    state.SetLabel(cipher == TSL_CIPHER_AES256_GCM ? "AES-256-GCM" : "XChaCha20-Poly1305");
}
BENCHMARK(OpenRequestFrame)->Arg(TSL_CIPHER_XCHACHA20_POLY1305)->Arg(TSL_CIPHER_AES256_GCM);
