// The handshake and logon from the application's side, against a display
// played by a plain endpoint on the other end of a socket pair, on fake time.
// The display writes its packets ahead (they do not depend on what the
// application sends), then the application runs, then the display reads
// what came. Both sides use the hook library's cipher in turn: the display
// keys it before writing or reading its own frames.
#include <poll.h>

#include <cstring>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "tavrin/hooks.h"
#include "tessel/core/crypt_hooks.h"
#include "tessel/handshake.h"
#include "tessel/host.h"

namespace {

const TSL_CRYPT_HOOKS kCipher{xvt_net_crypt_encrypt, xvt_net_crypt_decrypt, xvt_net_crypt_calc_encrypted_size,
                              xvt_net_crypt_terminate};

// The two shares of the connection's nonces: the display's behind its INIT,
// the application's from a source the test knows, so that the display can
// seal its frames before the application runs.
constexpr uint8_t kAppRandomByte = 0xA5;
const std::vector<uint8_t> kDisplayRandom(TSL_HANDSHAKE_RANDOM_BYTES, 0x3C);
const std::vector<uint8_t> kAppRandom(TSL_HANDSHAKE_RANDOM_BYTES, kAppRandomByte);
void known_random(void* out, size_t n) { std::memset(out, kAppRandomByte, n); }

class HandshakeTest : public AppTest {
public:
    void SetUp() override {
        AppTest::SetUp();
        // Parameterised test names hold a '/', which a file name cannot.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& ch : name)
            if (ch == '/') ch = '_';
        log_path_ = std::filesystem::temp_directory_path() /
                    ("tessel_handshake_" + std::to_string(::getpid()) + "_" + name + ".log");
        std::filesystem::remove(log_path_);
        tsl_set_crypt_hooks(&kCipher);
        tsl_set_random_source(known_random);
    }
    void TearDown() override {
        xvt_net_crypt_terminate();
        tsl_set_crypt_hooks(nullptr);
        tsl_set_random_source(nullptr);
        AppTest::TearDown();
    }

    // The display's INIT. offered: the ciphers it offers behind its share of
    // the nonces (kNoOffer: no offer byte, as a display that names none);
    // on_wire: what the application gets instead, as when the wire changes
    // it (kNoOffer: the byte cut off). The display derives its nonces from
    // what it offered and the choice the application's reply announces.
    static constexpr int kNoOffer = -1;
    static constexpr int kAsOffered = -2;
    void send_init(uint8_t major, uint8_t minor, int32_t encryption = 0, int32_t compression = 0,
                   int offered = kNoOffer, int on_wire = kAsOffered) {
        if (on_wire == kAsOffered) on_wire = offered;
        TSL_PACKET* p = tsl_packet_new(INIT_PACKET, 0);
        TSL_INIT_INFO info{major, minor, 0, encryption, compression, 300, 300, 0};
        tsl_packet_put_init(p, &info);
        tsl_packet_append(p, kDisplayRandom.data(), uint16_t(kDisplayRandom.size()));
        if (on_wire != kNoOffer) {
            const uint8_t offer = uint8_t(on_wire);
            tsl_packet_append(p, &offer, 1);
        }
        peer_plain();
        peer_send(p);
        TSL_CIPHER_AGREEMENT cipher{};
        cipher.display_offer = offered == kNoOffer ? TSL_CIPHER_XCHACHA20_POLY1305 : uint8_t(offered);
        cipher.application_offer = tsl_crypt_ciphers_offered(conn_ ? &conn_->endpoint : nullptr);
        cipher.chosen = tsl_crypt_choose(on_wire == kNoOffer ? TSL_CIPHER_XCHACHA20_POLY1305 : uint8_t(on_wire),
                                         cipher.application_offer);
        tsl_crypt_start_session(&peer_, TSL_END_DISPLAY, kDisplayRandom.data(), kAppRandom.data(), cipher);
    }
    // The display's LOGON carrying text, sealed under cipher_key.
    void send_sealed_logon(const std::string& cipher_key, const std::string& text) {
        ASSERT_EQ(xvt_net_crypt_init(cipher_key.c_str(), 0), 1);
        peer_.encryption = 1;
        TSL_PACKET* p = tsl_packet_new(LOGON_PACKET, 0);
        tsl_packet_put_string(p, text.c_str());
        peer_send(p);
        peer_plain();
    }
    void peer_plain() {
        peer_.encryption = 0;
        peer_.compact = 0;
    }
    // The next packet from the application, read in the display's current
    // framing; null when none is waiting.
    TSL_PACKET* next() {
        peer_.logon = 1;  // a frame under another key is reported, not fatal
        peer_.auth_failed = 0;
        TSL_PACKET* p = tsl_read_packet(&peer_);
        peer_.logon = 0;
        return p;
    }
    std::string string_of(TSL_PACKET* p) {
        const char* s = tsl_packet_get_string_in_place(p);
        return s ? s : "";
    }
    // Every byte the application has written so far.
    std::string raw_bytes() {
        std::string out;
        char buf[4096];
        for (;;) {
            pollfd pfd{peer_.socket, POLLIN, 0};
            if (::poll(&pfd, 1, 0) <= 0) break;
            ssize_t n = ::recv(peer_.socket, buf, sizeof buf, 0);
            if (n <= 0) break;
            out.append(buf, size_t(n));
        }
        return out;
    }
    int run(int mode, const std::string& key, const char* program = "prog") {
        return InitializeConnection(conn_, mode, key.c_str(), program);
    }
    size_t occurrences(const std::string& text) {
        std::string log = log_text();
        size_t n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }
};

// ---- versions

struct VersionCase {
    uint8_t major, minor;
    int32_t encryption, compression;
    const char* verdict;     // "newer version", "same version", "older version"
    const char* also;        // a further line that must be logged, or null
    int32_t compact;         // the framing that results
    bool kept;               // the display's version kept in the context
};

class VersionTable : public HandshakeTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionTable, VersionDecidesWhichWishesAreTaken) {
    const VersionCase& v = GetParam();
    connect(false);
    send_init(v.major, v.minor, v.encryption, v.compression);
    ASSERT_EQ(run(0, ""), 1);
    EXPECT_TRUE(logged(v.verdict)) << log_text();
    if (v.also) {
        EXPECT_TRUE(logged(v.also)) << log_text();
    }
    const bool all = std::strcmp(v.verdict, "older version") != 0;
    EXPECT_EQ(logged("SetAllParameters"), all);
    EXPECT_EQ(logged("SetMinimumParameters"), !all);
    EXPECT_EQ(conn_->endpoint.compact, v.compact);
    EXPECT_EQ(conn_->endpoint.encryption, 0) << "mode 0 runs in the clear, as the reply announces";
    EXPECT_EQ(conn_->stub.display_version[0], v.kept ? v.major : 0);
    EXPECT_EQ(conn_->stub.display_version[1], v.kept ? v.minor : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Handshake, VersionTable,
    ::testing::Values(VersionCase{3, 0, 0, 1, "newer version", "using requested compression type 1", 1, true},
                      VersionCase{2, 2, 0, 0, "newer version", nullptr, 0, true},
                      VersionCase{2, 1, 0, 1, "same version", "using requested encryption type 0", 1, true},
                      VersionCase{2, 1, 0, 7, "same version", "invalid compression requested, using no compression", 0,
                                  true},
                      VersionCase{2, 0, 2, 1, "older version", "invalid encryption requested - using no_encryption", 1,
                                  false},
                      VersionCase{1, 4, 0, 1, "older version", nullptr, 1, false},
                      VersionCase{1, 9, 0, 1, "older version", "Invalid version 1.9", 0, false},
                      VersionCase{1, 5, 0, 1, "older version", "Invalid version 1.5", 0, false},
                      VersionCase{0, 9, 0, 1, "older version", "Invalid version 0.9", 0, false}));

TEST_F(HandshakeTest, InitReplyBytesAreExact) {
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        connect(false);
        conn_->endpoint.ciphers = TSL_CIPHER_XCHACHA20_POLY1305;  // the same bytes on any machine
        send_init(2, 1, 0, 1);
        run(mode, "k3y");
        // With a logon the application's share of the nonces follows, then
        // the chosen cipher and its offer.
        const size_t length = mode == 0 ? 13 : 13 + TSL_HANDSHAKE_RANDOM_BYTES + TSL_CIPHER_REPLY_BYTES;
        const std::string bytes = raw_bytes().substr(0, 16 + length);
        const unsigned char expected[29] = {
            0x01, 0x56, 0x5A, 0x51, 0x00, 0x0A, 0x00, 0x02, 0x00, uint8_t(length), 0x00, 0x00, 0x00, 0x00, 0x00,
            0x00,                                                       // full header: INIT, code 2
            0x02, 0x01, 0x00,                                           // version 2.1.0
            0x00, uint8_t(mode == 0 ? 0 : 1),                           // encryption
            0x00, 0x01,                                                 // compression as negotiated
            0x01, 0x2C, 0x01, 0x2C,                                     // 300, 300
            0x00, uint8_t(mode)};                                       // logon mode
        std::string want(reinterpret_cast<const char*>(expected), sizeof expected);
        // The offer: the fallback cipher, and frames of several packets opened.
        if (mode != 0) want.append(TSL_HANDSHAKE_RANDOM_BYTES, char(kAppRandomByte)).append("\x01\x81", 2);
        EXPECT_EQ(bytes, want);
        ::close(conn_->endpoint.socket);
        conn_->endpoint.socket = -1;
        tsl_connection_free(conn_);
        conn_ = nullptr;
        ::close(peer_.socket);
        tsl_endpoint_release(&peer_);
        tsl_endpoint_init(&peer_);
    }
}

TEST_F(HandshakeTest, FirstPacketMustBeInit) {
    connect(false);
    peer_startup({"display"});
    EXPECT_EQ(run(0, ""), 0);
    EXPECT_TRUE(logged("initialization packet not received from remote"));
    EXPECT_TRUE(raw_bytes().empty()) << "no reply to a display that did not introduce itself";
}

TEST_F(HandshakeTest, ModeZeroGoesOnInCompactFramingWhenAsked) {
    connect(false);
    send_init(2, 1, 0, 1);
    ASSERT_EQ(run(0, ""), 1);
    TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, 300);
    tsl_packet_put_long(p, 7);
    ASSERT_EQ(tsl_write_packet(&conn_->endpoint, p), 1);
    const std::string bytes = raw_bytes();
    ASSERT_EQ(bytes.size(), 29u + 5u + 4u) << "the INIT reply in full framing, then a compact frame";
    EXPECT_EQ(bytes.substr(29), std::string("\x02\x01\x2C\x00\x04\x00\x00\x00\x07", 9));
    EXPECT_FALSE(logged("LOGON")) << "no logon in mode 0";
}

// ---- mode 1

// Keys of every length the endpoint holds match, the longest ones too.
class ModeOneKeys : public HandshakeTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(ModeOneKeys, RightKeySucceedsAndEverythingAfterIsEncrypted) {
    std::string key(GetParam(), 'k');
    for (size_t i = 0; i < key.size(); ++i) key[i] = char('a' + i % 26);
    connect(false);
    send_init(2, 1, 0, 1);
    send_sealed_logon(key, key);
    ASSERT_EQ(run(1, key), 1) << log_text();
    EXPECT_EQ(conn_->endpoint.encryption, 1);
    EXPECT_EQ(conn_->endpoint.compact, 1);
    EXPECT_EQ(occurrences("Using application logon key"), 1u);

    TSL_PACKET* reply = next();
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->type, INIT_PACKET);
    tsl_packet_free(reply);
    TSL_PACKET* name = next();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->type, LOGON_PACKET);
    EXPECT_EQ(name->code, TSL_LOGON_PROGRAM_NAME);
    EXPECT_EQ(string_of(name), "prog");
    tsl_packet_free(name);
    peer_.encryption = 1;
    TSL_PACKET* echo = next();
    ASSERT_NE(echo, nullptr) << "the answer is sealed under the shared key";
    EXPECT_EQ(echo->code, TSL_LOGON_ANSWER);
    EXPECT_EQ(string_of(echo), key);
    tsl_packet_free(echo);
}

INSTANTIATE_TEST_SUITE_P(Handshake, ModeOneKeys, ::testing::Values(size_t(1), size_t(79), size_t(80), size_t(200),
                                                                   size_t(255)));

// A display under another key, or one that echoes another text, gets
// four 0xFF bytes (or nothing it can open) and a new attempt, four in all.
struct WrongKeyCase {
    const char* name;
    const char* cipher_key;  // what the display's frames are sealed under
    const char* echoed;      // what it sends as the key
    const char* logged;      // what the log says of each refusal
};

class ModeOneWrongKey : public HandshakeTest, public ::testing::WithParamInterface<WrongKeyCase> {};

TEST_P(ModeOneWrongKey, FailsAfterFourAttempts) {
    const WrongKeyCase& w = GetParam();
    const std::string key = "the right key";
    connect(false);
    send_init(2, 1, 0, 0);
    for (int i = 0; i < TSL_LOGON_ATTEMPTS + 1; ++i) send_sealed_logon(w.cipher_key, w.echoed);
    EXPECT_EQ(run(1, key), 0);
    EXPECT_EQ(occurrences("Using application logon key"), size_t(TSL_LOGON_ATTEMPTS));
    EXPECT_EQ(shutdowns, 0) << "the failure is the handshake's; start-up takes the connection down";
    // The log tells a refused key from a network failure, and holds no key.
    EXPECT_EQ(occurrences(w.logged), size_t(TSL_LOGON_ATTEMPTS));
    EXPECT_EQ(occurrences("logon packet not received"), 0u);
    for (const std::string& secret : {key, std::string(w.cipher_key), std::string(w.echoed)})
        EXPECT_EQ(occurrences(secret), 0u) << secret;

    ASSERT_EQ(xvt_net_crypt_init(w.cipher_key, 0), 1);
    TSL_PACKET* reply = next();
    ASSERT_NE(reply, nullptr);
    tsl_packet_free(reply);
    for (int i = 0; i < TSL_LOGON_ATTEMPTS; ++i) {
        SCOPED_TRACE(i);
        peer_plain();
        TSL_PACKET* name = next();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->code, TSL_LOGON_PROGRAM_NAME);
        tsl_packet_free(name);
        peer_.encryption = 1;
        TSL_PACKET* answer = next();
        if (std::strcmp(w.cipher_key, key.c_str()) == 0) {
            ASSERT_NE(answer, nullptr);
            EXPECT_EQ(answer->code, TSL_LOGON_ANSWER);
            EXPECT_EQ(string_of(answer), "\xFF\xFF\xFF\xFF");
            tsl_packet_free(answer);
        } else {
            EXPECT_EQ(answer, nullptr);
            EXPECT_EQ(peer_.auth_failed, 1) << "sealed under the application's key, which this display lacks";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Handshake, ModeOneWrongKey,
                         ::testing::Values(WrongKeyCase{"OtherCipherKey", "a wrong key", "a wrong key",
                                                        "not sealed under this application's key"},
                                           WrongKeyCase{"OtherEcho", "the right key", "not the key",
                                                        "the display's key does not match"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Through start-up: the failed logon ends the remote instance and the
// socket is closed, so the display sees the end of the stream; the host
// program's loop is left running (the host here then ends it).
TEST_F(HandshakeTest, WrongKeyEndsTheConnectionThroughStartUp) {
    static std::vector<char*> argv;
    static bool app_started;
    static bool loop_ended;
    app_started = false;
    loop_ended = false;
    tsl_set_app_main([](int, char**) {
        app_started = true;
        return 0;
    });
    std::string socket_arg = "-s" + std::to_string(make_pair());
    std::string key_arg = "-oAthe right key";
    char prog[] = "prog";
    argv = {prog, socket_arg.data(), key_arg.data(), nullptr};
    peer_startup({"display"});
    send_init(2, 1);
    for (int i = 0; i < TSL_LOGON_ATTEMPTS; ++i) send_sealed_logon("a wrong key", "a wrong key");
    axvt_app_main(
        [](WINDOW, EVENT* ev) -> long {
            static bool started;  // the start-up passes E_CREATE on to this handler too
            if (ev->type == E_CREATE && !started) {
                started = true;
                tsl_host_start(3, argv.data());
                loop_ended = axvt_app_is_destroyed();
                axvt_app_destroy();
            }
            return 0;
        },
        0);
    EXPECT_FALSE(loop_ended);
    EXPECT_FALSE(app_started);
    EXPECT_TRUE(exits.empty());
    // Everything the application sent, then the end of the stream.
    std::string bytes;
    char buf[4096];
    for (ssize_t n; (n = ::recv(peer_.socket, buf, sizeof buf, MSG_DONTWAIT)) > 0;) bytes.append(buf, size_t(n));
    EXPECT_EQ(::recv(peer_.socket, buf, sizeof buf, MSG_DONTWAIT), 0) << "the application closed the connection";
    size_t names = 0;
    for (size_t at = bytes.find("prog"); at != std::string::npos; at = bytes.find("prog", at + 1)) ++names;
    EXPECT_EQ(names, size_t(TSL_LOGON_ATTEMPTS)) << "one program name in the clear per attempt";
}

TEST_F(HandshakeTest, WireAfterModeOneHoldsNeitherKeyNorRequestText) {
    const std::string key = "correct horse battery staple";
    const std::string request_text = "PLAIN TEXT OF A REQUEST: bunt with two strikes";
    connect(false);
    send_init(2, 1, 0, 0);
    send_sealed_logon(key, key);
    ASSERT_EQ(run(1, key), 1);
    TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, 300);
    tsl_packet_put_string(p, request_text.c_str());
    ASSERT_EQ(tsl_write_packet(&conn_->endpoint, p), 1);
    TSL_PACKET* q = tsl_packet_new(EXECUTE_PACKET, 301);
    tsl_packet_put_string(q, request_text.c_str());
    ASSERT_EQ(tsl_send_packet(conn_, q, conn_->endpoint.log), 1);
    tsl_flush_send_queue(&conn_->endpoint, conn_->send_queue);

    const std::string wire = raw_bytes();
    ASSERT_GT(wire.size(), 29u);
    EXPECT_EQ(wire.find(key), std::string::npos);
    EXPECT_EQ(wire.find(request_text), std::string::npos);
    EXPECT_EQ(wire.find("bunt"), std::string::npos);
    EXPECT_FALSE(logged(key)) << "the key is never logged";
    ASSERT_NE(conn_->stub.key, nullptr);
    EXPECT_STREQ(conn_->stub.key, "") << "attribute 28014 does not hand the key out";
}

TEST_F(HandshakeTest, RequestsAfterModeOneOpenUnderTheKey) {
    const std::string key = "shared";
    connect(false);
    send_init(2, 1, 0, 0);
    send_sealed_logon(key, key);
    ASSERT_EQ(run(1, key), 1);
    TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, 300);
    tsl_packet_put_string(p, "hello");
    ASSERT_EQ(tsl_write_packet(&conn_->endpoint, p), 1);
    for (int skip = 0; skip < 2; ++skip) tsl_packet_free(next());  // INIT reply, program name
    peer_.encryption = 1;
    tsl_packet_free(next());  // the echo
    TSL_PACKET* got = next();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->code, 300);
    EXPECT_EQ(string_of(got), "hello");
    tsl_packet_free(got);
}

// ---- the frame cipher

bool aes_here() { return (tsl_crypt_ciphers_here() & TSL_CIPHER_AES256_GCM) != 0; }

struct CipherCase {
    const char* name;
    int display_offer;    // HandshakeTest::kNoOffer: the display names none
    uint8_t app_ciphers;  // what the application offers
    uint8_t chosen;
};

class CipherAgreement : public HandshakeTest, public ::testing::WithParamInterface<CipherCase> {};

// AES-256-GCM where both ends offer it, the fallback wherever one does not;
// the reply names the choice and the application's offer, the nonces name
// the cipher, and the session runs under it (the display's sealed answer
// opens, the application's request opens at the display).
TEST_P(CipherAgreement, TheReplyNamesTheCipherBothOfferedAndTheSessionRunsUnderIt) {
    const CipherCase& c = GetParam();
    if (((c.app_ciphers | c.chosen) & TSL_CIPHER_AES256_GCM) && !aes_here()) GTEST_SKIP() << "no AES instructions";
    const std::string key = "hit and run";
    connect(false);
    conn_->endpoint.ciphers = c.app_ciphers;
    send_init(2, 1, 0, 0, c.display_offer);
    send_sealed_logon(key, key);
    ASSERT_EQ(run(1, key), 1) << log_text();
    EXPECT_EQ(conn_->endpoint.send_nonce_prefix[0], c.chosen);
    EXPECT_EQ(conn_->endpoint.receive_nonce_prefix[0], c.chosen);
    EXPECT_TRUE(logged(c.chosen == TSL_CIPHER_AES256_GCM ? "Frame cipher: AES-256-GCM"
                                                         : "Frame cipher: XChaCha20-Poly1305"));

    TSL_PACKET* reply = next();
    ASSERT_NE(reply, nullptr);
    TSL_INIT_INFO info{};
    ASSERT_TRUE(tsl_packet_get_init(reply, &info));
    uint8_t rest[TSL_HANDSHAKE_RANDOM_BYTES + TSL_CIPHER_REPLY_BYTES] = {};
    ASSERT_EQ(tsl_packet_remaining(reply), sizeof rest);
    tsl_packet_get_raw(reply, rest, sizeof rest);
    EXPECT_EQ(rest[TSL_HANDSHAKE_RANDOM_BYTES], c.chosen);
    EXPECT_EQ(rest[TSL_HANDSHAKE_RANDOM_BYTES + 1], c.app_ciphers | TSL_OFFER_BATCH_FRAMES);
    tsl_packet_free(reply);
    tsl_packet_free(next());  // the program name
    peer_.encryption = 1;
    TSL_PACKET* echo = next();
    ASSERT_NE(echo, nullptr) << "sealed with the chosen cipher";
    EXPECT_EQ(string_of(echo), key);
    tsl_packet_free(echo);
    TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, 300);
    tsl_packet_put_string(p, "squeeze");
    ASSERT_EQ(tsl_write_packet(&conn_->endpoint, p), 1);
    TSL_PACKET* got = next();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(string_of(got), "squeeze");
    tsl_packet_free(got);
}

INSTANTIATE_TEST_SUITE_P(
    Handshake, CipherAgreement,
    ::testing::Values(
        CipherCase{"BothOfferAes", TSL_CIPHERS_KNOWN, TSL_CIPHERS_KNOWN, TSL_CIPHER_AES256_GCM},
        CipherCase{"DisplayWithoutAes", TSL_CIPHER_XCHACHA20_POLY1305, TSL_CIPHERS_KNOWN,
                   TSL_CIPHER_XCHACHA20_POLY1305},
        CipherCase{"DisplayNamingNone", HandshakeTest::kNoOffer, TSL_CIPHERS_KNOWN, TSL_CIPHER_XCHACHA20_POLY1305},
        CipherCase{"ApplicationHeldToTheFallback", TSL_CIPHERS_KNOWN, TSL_CIPHER_XCHACHA20_POLY1305,
                   TSL_CIPHER_XCHACHA20_POLY1305}),
    [](const auto& info) { return std::string(info.param.name); });

// The wire changes the display's offer: the application chooses by what it
// read and the display takes that choice, but each end hashes the offers
// as it saw them into the nonces, so neither opens the other's frames and
// all four attempts fail: a changed offer never ends in a session, under
// the fallback or under a cipher the display did not offer.
struct DowngradeCase {
    const char* name;
    int offered, on_wire;
};

class CipherOfferChanged : public HandshakeTest, public ::testing::WithParamInterface<DowngradeCase> {};

TEST_P(CipherOfferChanged, EveryLogonAttemptFails) {
    const DowngradeCase& c = GetParam();
    if (!aes_here()) GTEST_SKIP() << "no AES instructions";
    const std::string key = "hit and run";
    connect(false);
    conn_->endpoint.ciphers = TSL_CIPHERS_KNOWN;
    send_init(2, 1, 0, 0, c.offered, c.on_wire);
    for (int i = 0; i < TSL_LOGON_ATTEMPTS + 1; ++i) send_sealed_logon(key, key);
    EXPECT_EQ(run(1, key), 0);
    EXPECT_EQ(occurrences("not sealed under this application's key"), size_t(TSL_LOGON_ATTEMPTS)) << log_text();
}

INSTANTIATE_TEST_SUITE_P(
    Handshake, CipherOfferChanged,
    ::testing::Values(DowngradeCase{"AesTakenOutOfTheOffer", TSL_CIPHERS_KNOWN, TSL_CIPHER_XCHACHA20_POLY1305},
                      DowngradeCase{"OfferCutOff", TSL_CIPHERS_KNOWN, HandshakeTest::kNoOffer},
                      DowngradeCase{"AesPutIntoTheOffer", TSL_CIPHER_XCHACHA20_POLY1305, TSL_CIPHERS_KNOWN}),
    [](const auto& info) { return std::string(info.param.name); });

// The application seals the requests it has queued in one frame when the
// display's offer says it opens such frames, else one frame a request; the
// display reads the same three either way. One byte of a shared frame
// changed on the way, and not one of its requests opens.
TEST_F(HandshakeTest, QueuedRequestsShareASealedFrameOnlyWithADisplayThatOpensSuch) {
    for (bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "a display that opens them" : "a display that does not say so");
        const std::string key = "hit and run";
        connect(false);
        conn_->endpoint.ciphers = TSL_CIPHER_XCHACHA20_POLY1305;
        send_init(2, 1, 0, 0, TSL_CIPHER_XCHACHA20_POLY1305 | (opens ? TSL_OFFER_BATCH_FRAMES : 0));
        send_sealed_logon(key, key);
        ASSERT_EQ(run(1, key), 1) << log_text();
        tsl_packet_free(next());  // the INIT reply
        tsl_packet_free(next());  // the program name
        peer_.encryption = 1;
        tsl_packet_free(next());  // the key's echo, sealed

        auto queue_three = [&] {
            for (uint16_t code : {300, 301, 302}) {
                TSL_PACKET* p = tsl_packet_new(EXECUTE_PACKET, code);
                tsl_packet_put_long(p, code);
                ASSERT_EQ(tsl_send_packet(conn_, p, nullptr), 1);
            }
            ASSERT_EQ(tsl_flush_send_queue(&conn_->endpoint, conn_->send_queue), 1);
        };
        queue_three();
        const uint64_t frames = peer_.receive_count, bytes = peer_.bytes_read;
        for (uint16_t code : {300, 301, 302}) {
            TSL_PACKET* in = next();
            ASSERT_NE(in, nullptr) << code;
            EXPECT_EQ(in->code, code);
            EXPECT_EQ(tsl_packet_get_long(in), code);
            tsl_packet_free(in);
        }
        // Shared: one frame header, the count, three records of 6 + 4 bytes
        // and one nonce and tag; else three frames of 6 + 10 + 4 + 40.
        EXPECT_EQ(peer_.receive_count - frames, opens ? 1u : 3u);
        EXPECT_EQ(peer_.bytes_read - bytes, opens ? 6u + 6u + 3 * 10u + 40u : 3 * 60u);

        if (opens) {
            queue_three();
            std::string frame = raw_bytes();
            ASSERT_EQ(frame.size(), 82u);
            frame[frame.size() - 30] ^= 0x04;  // in the last request's record
            ASSERT_EQ(::send(conn_->endpoint.socket, frame.data(), frame.size(), 0), ssize_t(frame.size()));
            EXPECT_EQ(tsl_read_packet(&peer_), nullptr);
            EXPECT_EQ(peer_.socket, -1) << "the display's end closed";
            EXPECT_EQ(peer_.opened_left, 0);
        }
        tsl_connection_free(conn_);
        conn_ = nullptr;
        if (peer_.socket >= 0) ::close(peer_.socket);
        tsl_endpoint_release(&peer_);
        tsl_endpoint_init(&peer_);
    }
}

// Under either cipher, a frame of the display's received a second time, or
// with one byte changed, does not open: the connection ends.
TEST_F(HandshakeTest, ReplayedOrTamperedFramesEndTheSessionUnderEitherCipher) {
    for (uint8_t cipher : {TSL_CIPHER_XCHACHA20_POLY1305, TSL_CIPHER_AES256_GCM}) {
        if (cipher == TSL_CIPHER_AES256_GCM && !aes_here()) continue;
        for (bool replay : {true, false}) {
            SCOPED_TRACE(std::string(cipher == TSL_CIPHER_AES256_GCM ? "AES-256-GCM" : "XChaCha20") +
                         (replay ? ", replayed" : ", tampered"));
            const std::string key = "hit and run";
            connect(false);
            conn_->endpoint.ciphers = cipher;
            send_init(2, 1, 0, 0, cipher);
            send_sealed_logon(key, key);
            ASSERT_EQ(run(1, key), 1) << log_text();
            ASSERT_EQ(conn_->endpoint.receive_nonce_prefix[0], cipher);
            raw_bytes();  // what the application sent: not looked at here

            // A click of the display's, sealed, taken off the application's
            // socket before it reads it, then put back as the attack wants.
            peer_.encryption = 1;
            peer_event(E_CONTROL, 7);
            std::string frame;
            char buf[4096];
            for (ssize_t n; (n = ::recv(conn_->endpoint.socket, buf, sizeof buf, MSG_DONTWAIT)) > 0;)
                frame.append(buf, size_t(n));
            ASSERT_GT(frame.size(), 6u + 40u);
            std::string sent = frame;
            if (replay) {
                sent += frame;
            } else {
                sent[frame.size() / 2] ^= 0x20;
            }
            ASSERT_EQ(::send(peer_.socket, sent.data(), sent.size(), 0), ssize_t(sent.size()));
            if (replay) {
                TSL_PACKET* first = tsl_read_packet(&conn_->endpoint);
                ASSERT_NE(first, nullptr) << "the frame opens once";
                EXPECT_EQ(first->code, E_CONTROL);
                tsl_packet_free(first);
            }
            EXPECT_EQ(tsl_read_packet(&conn_->endpoint), nullptr);
            EXPECT_EQ(conn_->endpoint.socket, -1) << "the connection ended";

            tsl_connection_free(conn_);
            conn_ = nullptr;
            ::close(peer_.socket);
            tsl_endpoint_release(&peer_);
            tsl_endpoint_init(&peer_);
        }
    }
}

// ---- time limits on fake time

TEST_F(HandshakeTest, NoInitWithin1800SecondsEndsTheConnection) {
    connect(false);
    const int64_t start = clock_.now_ms();
    EXPECT_EQ(run(0, ""), 0);
    EXPECT_GE(clock_.now_ms() - start, TSL_FIRST_PACKET_LIMIT_MS);
    EXPECT_LT(clock_.now_ms() - start, TSL_FIRST_PACKET_LIMIT_MS + 1000);
    EXPECT_TRUE(logged("FATAL Error 10060 occured in procedure 22"));
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(conn_->endpoint.socket, -1);
}

TEST_F(HandshakeTest, NoLogonWithin360SecondsEndsTheConnection) {
    connect(false);
    send_init(2, 1);
    const int64_t start = clock_.now_ms();
    EXPECT_EQ(run(1, "key"), 0);
    EXPECT_GE(clock_.now_ms() - start, TSL_LOGON_PACKET_LIMIT_MS);
    EXPECT_LT(clock_.now_ms() - start, TSL_LOGON_PACKET_LIMIT_MS + 1000);
    EXPECT_TRUE(logged("FATAL Error 10060 occured in procedure 22"));
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(occurrences("Using application logon key"), 1u) << "no further attempt on a closed connection";
}

// A display that sends its frame a byte at a time (one byte each time the
// application lets its interface run, about once a second), or only part
// of it, or nothing: the STARTUP wait, the handshake's first packet and
// each LOGON end at their limits all the same, inside a frame too.
struct SlowCase {
    const char* name;
    const char* stage;    // "startup", "init" or "logon"
    bool trickle;         // a byte a second; otherwise the frame stops
    int64_t limit_ms;
};

class SlowDisplay : public HandshakeTest, public ::testing::WithParamInterface<SlowCase> {
public:
    static inline std::string rest_;
    static inline int peer_socket_ = -1;
};

TEST_P(SlowDisplay, CannotHoldTheConnectionPastTheLimit) {
    const SlowCase& c = GetParam();
    connect(false);
    const int mode = std::strcmp(c.stage, "logon") == 0 ? 1 : 0;
    if (mode == 1) send_init(2, 1);
    // A frame announcing 65535 payload bytes: full framing before the
    // logon, encrypted during it. Its first bytes go at once.
    std::string frame = mode == 1 ? std::string("\x01\x56\x5A\x51\xFF\xFF", 6)
                                  : std::string("\x01\x56\x5A\x51\x00\x0A\x00\x00\xFF\xFF\x00\x00\x00\x00\x00\x00", 16);
    frame.append(65535, 'x');
    ASSERT_EQ(::send(peer_.socket, frame.data(), 7, 0), 7);
    rest_ = c.trickle ? frame.substr(7) : std::string();
    peer_socket_ = peer_.socket;
    conn_->endpoint_hooks.process_pending_events = [](void*) {
        if (rest_.empty()) return;
        ASSERT_EQ(::send(peer_socket_, rest_.data(), 1, 0), 1);
        rest_.erase(0, 1);
    };
    const int64_t start = clock_.now_ms();
    if (std::strcmp(c.stage, "startup") == 0) {
        conn_->given_socket = conn_->endpoint.socket;
        conn_->wait_for_startup = 1;
        EXPECT_EQ(tsl_make_connection(conn_), 0);
    } else {
        EXPECT_EQ(run(mode, "key"), 0);
    }
    EXPECT_GE(clock_.now_ms() - start, c.limit_ms);
    EXPECT_LT(clock_.now_ms() - start, c.limit_ms + 5000);
    EXPECT_TRUE(logged("FATAL Error 10060 occured in procedure 22")) << log_text();
    EXPECT_EQ(conn_->endpoint.socket, -1);
    rest_.clear();
}

INSTANTIATE_TEST_SUITE_P(
    Handshake, SlowDisplay,
    ::testing::Values(SlowCase{"StartupTrickled", "startup", true, TSL_STARTUP_LIMIT_MS},
                      SlowCase{"StartupCutShort", "startup", false, TSL_STARTUP_LIMIT_MS},
                      SlowCase{"InitTrickled", "init", true, TSL_FIRST_PACKET_LIMIT_MS},
                      SlowCase{"InitCutShort", "init", false, TSL_FIRST_PACKET_LIMIT_MS},
                      SlowCase{"LogonTrickled", "logon", true, TSL_LOGON_PACKET_LIMIT_MS},
                      SlowCase{"LogonCutShort", "logon", false, TSL_LOGON_PACKET_LIMIT_MS}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- modes whose key providers know nothing

TEST_F(HandshakeTest, ModeTwoKnowsNoUser) {
    connect(false);
    send_init(2, 1);
    TSL_PACKET* user = tsl_packet_new(LOGON_PACKET, 0);
    tsl_packet_put_string(user, "umpire");
    peer_send(user);
    send_sealed_logon("password", "password");
    EXPECT_EQ(run(2, ""), 0);
    EXPECT_TRUE(logged("Using username/password key encryption"));
    EXPECT_TRUE(logged("Username umpire not found"));
    // The second attempt waits for a user name that this display never sends.
    EXPECT_TRUE(logged("FATAL Error 10060 occured in procedure 22"));
}

TEST_F(HandshakeTest, ModeThreeHasNoPublicKeyCipher) {
    connect(false);
    send_init(2, 1);
    TSL_PACKET* pub = tsl_packet_new(LOGON_PACKET, 0);
    tsl_packet_put_string(pub, "a public key");
    peer_send(pub);
    EXPECT_EQ(run(3, ""), 0);
    EXPECT_TRUE(logged("Using public/private key encryption"));
    EXPECT_TRUE(logged("Encryption initialization failed, not enabled"));
    EXPECT_STREQ(conn_->endpoint.user_name, "PUBLIC");
    EXPECT_EQ(static_cast<unsigned char>(conn_->endpoint.key[0]), 0xFF) << "a failed logon spoils the key";
}

TEST(SecretEqual, ComparesEveryByte) {
    char a[256] = {}, b[256] = {};
    EXPECT_TRUE(tsl_secret_equal(a, b, sizeof a));
    b[255] = 1;
    EXPECT_FALSE(tsl_secret_equal(a, b, sizeof a));
}

}  // namespace
