// Frame encryption hooks: sealed bodies round-trip, and anything else is
// refused rather than passed on.
#include <gtest/gtest.h>
#include <sodium.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "tavrin/hooks.h"
#include "tavrin/standalone_args.h"
#include "tessel/core/crypt_hooks.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A plain body as the frame layer builds it: magic, type, code, length,
// payload, then room up to the encrypted size.
Bytes frame_body(const std::string& payload) {
    const uint8_t header[10] = {0x01, 0x56, 0x5A, 0x51, 0x00, 0x02, 0x01, 0x93, 0x00, uint8_t(payload.size())};
    Bytes b(size_t(xvt_net_crypt_calc_encrypted_size(int32_t(sizeof header + payload.size()))), 0);
    std::memcpy(b.data(), header, sizeof header);
    std::memcpy(b.data() + sizeof header, payload.data(), payload.size());
    return b;
}

// The same body with a nonce behind it whose prefix names the cipher (the
// frame layer's first prefix byte) and holds count.
Bytes frame_body_for(uint8_t cipher, const std::string& payload, uint8_t count = 0) {
    Bytes b = frame_body(payload);
    uint8_t* nonce = b.data() + b.size() - TAVRIN_CRYPT_NONCE_BYTES;
    std::memset(nonce, 0x5A, 16);
    nonce[0] = cipher;
    nonce[23] = count;
    return b;
}

bool aes_here() { return sodium_init() >= 0 && crypto_aead_aes256gcm_is_available(); }

class Crypt : public ::testing::Test {
protected:
    void TearDown() override { xvt_net_crypt_terminate(); }
};

TEST_F(Crypt, CalculatedSizeAddsNonceAndTag) {
    struct Case {
        int32_t plain, sealed;
    } cases[] = {{0, 40}, {10, 50}, {65485, 65525}, {-1, -1}, {INT32_MAX, -1}, {INT32_MAX - 40, INT32_MAX}};
    for (const auto& c : cases) EXPECT_EQ(xvt_net_crypt_calc_encrypted_size(c.plain), c.sealed) << c.plain;
}

TEST_F(Crypt, RoundTripHidesThePlainTextAndRestoresIt) {
    ASSERT_EQ(xvt_net_crypt_init("shared secret", 0), 1);
    Bytes plain = frame_body("xvt_win_set_title: Manager");
    Bytes body = plain;
    ASSERT_EQ(xvt_net_crypt_encrypt(body.data(), int32_t(body.size())), 1);
    std::string wire(body.begin(), body.end());
    EXPECT_EQ(wire.find("Manager"), std::string::npos);
    EXPECT_NE(Bytes(body.begin(), body.begin() + 4), Bytes(plain.begin(), plain.begin() + 4));

    ASSERT_EQ(xvt_net_crypt_decrypt(body.data(), int32_t(body.size())), 1);
    EXPECT_EQ(body, plain);  // the 40 bytes behind the body come back as zeros
}

// The frame layer names each frame's nonce (behind the plain body when
// sealing, at the front when opening); a frame opens under its own nonce
// only, so one replayed under the next count, or under the other
// direction's prefix, is refused.
TEST_F(Crypt, SealsUnderTheGivenNonceAndOpensUnderNoOther) {
    ASSERT_EQ(xvt_net_crypt_init("k", 0), 1);
    auto sealed_with = [](uint8_t nonce_byte) {
        Bytes b = frame_body("same");
        std::memset(b.data() + b.size() - TAVRIN_CRYPT_NONCE_BYTES, nonce_byte, TAVRIN_CRYPT_NONCE_BYTES);
        EXPECT_EQ(xvt_net_crypt_encrypt(b.data(), int32_t(b.size())), 1);
        return b;
    };
    Bytes a = sealed_with(0x41), b = sealed_with(0x42);
    EXPECT_NE(Bytes(a.begin() + TAVRIN_CRYPT_NONCE_BYTES, a.end()), Bytes(b.begin() + TAVRIN_CRYPT_NONCE_BYTES, b.end()));
    EXPECT_EQ(Bytes(a.begin(), a.begin() + TAVRIN_CRYPT_NONCE_BYTES), Bytes(TAVRIN_CRYPT_NONCE_BYTES, 0x41))
        << "the nonce travels at the front";

    Bytes other = a;
    std::memset(other.data(), 0x42, TAVRIN_CRYPT_NONCE_BYTES);  // opened where another nonce is expected
    EXPECT_EQ(xvt_net_crypt_decrypt(other.data(), int32_t(other.size())), 0);
    EXPECT_EQ(xvt_net_crypt_decrypt(a.data(), int32_t(a.size())), 1);
    EXPECT_EQ(a, frame_body("same"));
}

// What a peer must speak: nonce | XChaCha20-Poly1305 (IETF) ciphertext |
// tag, under the key hashed from the key text. Frames of two directions
// (two prefixes) and of several counts interleave, as on a connection, and
// their lengths cross the points where the sealing changes its way of
// asking for the keystream (bodies of 192 and of 448 bytes).
TEST_F(Crypt, SealedBodiesAreXChaCha20Poly1305UnderTheDerivedKey) {
    const size_t payloads[] = {0, 3, 6, 53, 54, 181, 182, 183, 437, 438, 439, 1000, 4000};
    const char context[] = "Tavrin frame key, XChaCha20-Poly1305, v1";
    unsigned char key[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    crypto_generichash(key, sizeof key, reinterpret_cast<const unsigned char*>("logon key"), 9,
                       reinterpret_cast<const unsigned char*>(context), sizeof context - 1);
    ASSERT_EQ(xvt_net_crypt_init("logon key", 0), 1);
    for (int frame = 0; frame < int(std::size(payloads)); ++frame) {
        Bytes plain = frame_body(std::string(payloads[frame], char('a' + frame)));
        Bytes body = plain;
        uint8_t* nonce = body.data() + body.size() - TAVRIN_CRYPT_NONCE_BYTES;
        std::memset(nonce, 0x40 + frame % 2, 16);  // the direction's prefix
        std::memset(nonce + 16, 0, 8);
        nonce[23] = uint8_t(frame / 2);  // the count
        Bytes given(nonce, nonce + TAVRIN_CRYPT_NONCE_BYTES);
        ASSERT_EQ(xvt_net_crypt_encrypt(body.data(), int32_t(body.size())), 1);

        size_t n = plain.size() - TAVRIN_CRYPT_OVERHEAD;
        Bytes expect(TAVRIN_CRYPT_NONCE_BYTES + n + TAVRIN_CRYPT_TAG_BYTES);
        std::memcpy(expect.data(), given.data(), given.size());
        crypto_aead_xchacha20poly1305_ietf_encrypt_detached(expect.data() + TAVRIN_CRYPT_NONCE_BYTES,
                                                            expect.data() + TAVRIN_CRYPT_NONCE_BYTES + n, nullptr,
                                                            plain.data(), n, nullptr, 0, nullptr, given.data(), key);
        EXPECT_EQ(body, expect) << "frame " << frame;
        ASSERT_EQ(xvt_net_crypt_decrypt(body.data(), int32_t(body.size())), 1);
        EXPECT_EQ(body, plain);
    }
}

// What a peer must speak when the handshake agreed AES-256-GCM (the nonce
// prefix's first byte says so): nonce | AES-256-GCM ciphertext | tag, under
// a subkey hashed from the frame key and the prefix, with the GCM nonce of
// four zero bytes and the count. Two prefixes and several counts interleave.
TEST_F(Crypt, SealedBodiesAreAes256GcmUnderThePrefixsSubkeyWhenTheNonceNamesIt) {
    if (!aes_here()) GTEST_SKIP() << "no AES instructions here";
    const char context[] = "Tavrin frame key, XChaCha20-Poly1305, v1";
    const char sub_context[] = "Tavrin frame subkey, AES-256-GCM, v1";
    unsigned char key[32];
    crypto_generichash(key, sizeof key, reinterpret_cast<const unsigned char*>("logon key"), 9,
                       reinterpret_cast<const unsigned char*>(context), sizeof context - 1);
    ASSERT_EQ(xvt_net_crypt_init("logon key", 0), 1);
    const size_t payloads[] = {0, 3, 54, 183, 439, 4000};
    for (int frame = 0; frame < int(std::size(payloads)); ++frame) {
        Bytes plain = frame_body_for(TSL_CIPHER_AES256_GCM, std::string(payloads[frame], char('a' + frame)),
                                     uint8_t(frame / 2));
        uint8_t* nonce = plain.data() + plain.size() - TAVRIN_CRYPT_NONCE_BYTES;
        nonce[1] = uint8_t(frame % 2);  // the direction's prefix
        Bytes given(nonce, nonce + TAVRIN_CRYPT_NONCE_BYTES);
        std::memset(nonce, 0, TAVRIN_CRYPT_NONCE_BYTES);  // the plain body as it comes back
        Bytes body = plain;
        std::memcpy(body.data() + body.size() - TAVRIN_CRYPT_NONCE_BYTES, given.data(), given.size());
        ASSERT_EQ(xvt_net_crypt_encrypt(body.data(), int32_t(body.size())), 1);

        unsigned char subkey[32];
        crypto_generichash_state h;
        crypto_generichash_init(&h, key, sizeof key, sizeof subkey);
        crypto_generichash_update(&h, reinterpret_cast<const unsigned char*>(sub_context), sizeof sub_context - 1);
        crypto_generichash_update(&h, given.data(), 16);
        crypto_generichash_final(&h, subkey, sizeof subkey);
        unsigned char gcm_nonce[12] = {};
        std::memcpy(gcm_nonce + 4, given.data() + 16, 8);
        size_t n = plain.size() - TAVRIN_CRYPT_OVERHEAD;
        Bytes expect(TAVRIN_CRYPT_NONCE_BYTES + n + TAVRIN_CRYPT_TAG_BYTES);
        std::memcpy(expect.data(), given.data(), given.size());
        crypto_aead_aes256gcm_encrypt_detached(expect.data() + TAVRIN_CRYPT_NONCE_BYTES,
                                               expect.data() + TAVRIN_CRYPT_NONCE_BYTES + n, nullptr, plain.data(), n,
                                               nullptr, 0, nullptr, gcm_nonce, subkey);
        EXPECT_EQ(body, expect) << "frame " << frame;
        ASSERT_EQ(xvt_net_crypt_decrypt(body.data(), int32_t(body.size())), 1);
        EXPECT_EQ(body, plain);
    }
}

// With either cipher: a flipped byte anywhere (the nonce's first byte, which
// names the cipher, too), a cut body, a body too short for nonce and tag,
// and another key are refused, and the body is zeroed.
TEST_F(Crypt, TamperedTruncatedOrForeignFramesAreRefusedAndZeroed) {
    for (uint8_t cipher : {TSL_CIPHER_XCHACHA20_POLY1305, TSL_CIPHER_AES256_GCM}) {
        if (cipher == TSL_CIPHER_AES256_GCM && !aes_here()) continue;
        SCOPED_TRACE(int(cipher));
        ASSERT_EQ(xvt_net_crypt_init("shared secret", 0), 1);
        // Short, middling and long bodies: each way of opening refuses alike.
        for (size_t length : {size_t(7), size_t(300), size_t(1000)}) {
            Bytes body = frame_body_for(cipher, std::string(length, 'p'));
            ASSERT_EQ(xvt_net_crypt_encrypt(body.data(), int32_t(body.size())), 1);
            for (size_t at : {size_t(0), size_t(1), size_t(23), size_t(24), body.size() / 2, body.size() - 17,
                              body.size() - 1}) {
                Bytes t = body;
                t[at] ^= at == 0 ? 0x03 : 0x01;  // the first byte then names the other cipher
                EXPECT_EQ(xvt_net_crypt_decrypt(t.data(), int32_t(t.size())), 0) << length << ": flipped byte " << at;
                EXPECT_EQ(t, Bytes(t.size(), 0));
            }
            Bytes t = body;
            EXPECT_EQ(xvt_net_crypt_decrypt(t.data(), int32_t(t.size())), 1) << "untouched, it opens";
        }
        Bytes sealed = frame_body_for(cipher, "payload");
        xvt_net_crypt_encrypt(sealed.data(), int32_t(sealed.size()));

        Bytes shortened(sealed.begin(), sealed.end() - 1);
        EXPECT_EQ(xvt_net_crypt_decrypt(shortened.data(), int32_t(shortened.size())), 0);
        Bytes tiny(39, 0xAA);
        EXPECT_EQ(xvt_net_crypt_decrypt(tiny.data(), int32_t(tiny.size())), 0);

        ASSERT_EQ(xvt_net_crypt_init("another secret", 0), 1);
        Bytes other = sealed;
        EXPECT_EQ(xvt_net_crypt_decrypt(other.data(), int32_t(other.size())), 0);
    }
}

TEST_F(Crypt, BothEndsDeriveTheSameKeyFromTheSameText) {
    ASSERT_EQ(xvt_net_crypt_init("logon key", 0), 1);
    Bytes body = frame_body("abc");
    xvt_net_crypt_encrypt(body.data(), int32_t(body.size()));
    xvt_net_crypt_terminate();
    ASSERT_EQ(xvt_net_crypt_init("logon key", 0), 1);  // the other end
    EXPECT_EQ(xvt_net_crypt_decrypt(body.data(), int32_t(body.size())), 1);
}

TEST_F(Crypt, InitRefusesEmptyKeysAndPublicKeysAndNothingIsSentInTheClear) {
    EXPECT_EQ(xvt_net_crypt_init("", 0), 0);
    EXPECT_EQ(xvt_net_crypt_init(nullptr, 0), 0);
    EXPECT_EQ(xvt_net_crypt_init("display public key", 1), 0);

    Bytes body = frame_body("secret request");
    EXPECT_EQ(xvt_net_crypt_encrypt(body.data(), int32_t(body.size())), 0);
    EXPECT_EQ(body, Bytes(body.size(), 0));

    ASSERT_EQ(xvt_net_crypt_init("k", 0), 1);
    xvt_net_crypt_terminate();
    body = frame_body("after terminate");
    EXPECT_EQ(xvt_net_crypt_encrypt(body.data(), int32_t(body.size())), 0);
    EXPECT_EQ(body, Bytes(body.size(), 0));
}

TEST(KeyProviders, KnowNoUsersAndNoKeys) {
    EXPECT_EQ(xvt_net_crypt_get_password("anyone"), nullptr);
    EXPECT_EQ(xvt_net_crypt_get_public_key(), nullptr);
    EXPECT_EQ(xvt_net_crypt_get_private_key(), nullptr);
    EXPECT_EQ(xvt_net_crypt_generate_key(), nullptr);
    char prog[] = "display";
    char* argv[] = {prog, nullptr};
    EXPECT_EQ(tsl_app_main(1, argv), 0);
}

TEST(StandaloneArgs, DoubleDashDropsTheStartersArguments) {
    struct Case {
        std::vector<std::string> in, out;
    } cases[] = {
        {{"prog", "-a", "--", "-x", "y"}, {"prog", "-x", "y"}},
        {{"prog", "-a", "-x"}, {"prog", "-a", "-x"}},
        {{"prog", "--"}, {"prog"}},
        {{"prog", "--", "a", "--", "b"}, {"prog", "a", "--", "b"}},
        {{"prog"}, {"prog"}},
    };
    for (auto& c : cases) {
        std::vector<char*> argv;
        for (auto& s : c.in) argv.push_back(s.data());
        std::vector<char*> got = tavrin_standalone_argv(int(argv.size()), argv.data());
        std::vector<std::string> strs(got.begin(), got.end());
        EXPECT_EQ(strs, c.out);
    }
}

}  // namespace
