// The display stand-in against a scripted application on a socket pair:
// what it answers, what it holds back, and which rule breaks it notices.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "programs/display/display.h"
#include "programs/display/input_answers.h"
#include "programs/display/script.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/crypt_hooks.h"
#include "tessel/core/framing.h"
#include "tessel/core/requests.h"
#include "tessel/image/checksum.h"
#include "tessel/image/jpeg.h"
#include "tessel/image/receiver.h"
#include "tests/malformed_input.h"
#include "tests/display_app_end.h"

#include <filesystem>
#include <fstream>

namespace display_test {

using namespace tsl::rq;

namespace {

// A folder of the test's own, removed however the test ends.
struct TempDir {
    explicit TempDir(const std::string& name)
        : path(std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

// The application's end: raw frames in full framing.
struct Peer {
    int fds[2] = {-1, -1};
    TSL_ENDPOINT ep{};
    std::unique_ptr<dsp::Display> d;

    explicit Peer(dsp::Options o = {}) {
        socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        tsl_endpoint_init(&ep);
        ep.socket = fds[1];
        o.send_startup = false;
        o.settle_timeout_ms = 300;
        d = std::make_unique<dsp::Display>(o);
        d->adopt(fds[0]);
        // The display's INIT reply must be waiting before start().
        kvtest::write_init_answer(&ep);
        EXPECT_TRUE(d->start());
        TSL_PACKET* init = tsl_read_packet(&ep);
        EXPECT_TRUE(init && init->type == INIT_PACKET);
        tsl_packet_free(init);
    }
    ~Peer() {
        d.reset();
        if (ep.socket >= 0) close(ep.socket);
        tsl_endpoint_release(&ep);
    }
    void send(TSL_PACKET* p) {
        ASSERT_EQ(tsl_write_packet(&ep, p), 1);
        d->pump();
    }
    // Packets the display sent, by type and code.
    std::vector<std::pair<int, int>> received() {
        std::vector<std::pair<int, int>> out;
        while (TSL_PACKET* p = tsl_read_packet(&ep)) {
            out.emplace_back(p->type, p->code);
            tsl_packet_free(p);
        }
        return out;
    }
    int returns(int code) {
        auto r = received();
        return int(std::count(r.begin(), r.end(), std::pair<int, int>(RETURN_PACKET, code)));
    }
    std::vector<std::string> violations() {
        std::vector<std::string> v;
        for (const auto& x : d->violations()) v.push_back(x.what);
        return v;
    }
    void window(uint32_t id, uint16_t no_reply = 1, int16_t type = W_DOC) {
        RCT r{10, 10, 110, 210};
        send(tsl::make_request<xvt_win_create>(type, &r, "W", 0u, 0u, uint32_t(EM_ALL), 77u, 0u, id,
                                               static_cast<const MENU_ITEM*>(nullptr), no_reply));
    }
};

TEST(DisplayReplies, CreationIsAnsweredOnlyWhenTheNoReplyFlagIsOff) {
    Peer p;
    p.window(5, 1);
    EXPECT_EQ(p.returns(TSL_RQ_xvt_win_create), 0);
    p.window(6, 0);
    EXPECT_EQ(p.returns(TSL_RQ_xvt_win_create), 1);
    EXPECT_NE(p.d->window_of(5), NULL_WIN);
    EXPECT_TRUE(p.violations().empty());
}

// A round trip is a reply the application had to wait for before it could
// send more: a request that was already here when the reply before went
// out was sent without waiting, so its reply shares that round trip.
TEST(DisplayReplies, ARequestSentBeforeTheLastReplyWentOutSharesItsRoundTrip) {
    Peer p;
    const std::string note = dsp::kSharedReplyNote;
    // Two questions written together, answered one after the other.
    ASSERT_EQ(tsl_write_packet(&p.ep, tsl::make_request<image_return>()), 1);
    ASSERT_EQ(tsl_write_packet(&p.ep, tsl::make_request<image_return>()), 1);
    p.d->pump();
    EXPECT_EQ(p.returns(TSL_RQ_image_return), 2);
    EXPECT_EQ(p.d->counters().replies, 2);
    EXPECT_EQ(p.d->counters().round_trips, 1);
    // A third, written once those answers were read: a round trip again.
    p.send(tsl::make_request<image_return>());
    EXPECT_EQ(p.returns(TSL_RQ_image_return), 1);
    EXPECT_EQ(p.d->counters().round_trips, 2);
    const auto& t = p.d->transcript();
    std::vector<std::string> replies;
    for (size_t i = 0; i < t.size(); ++i)
        if (t[i].rfind("> RETURN", 0) == 0) replies.push_back(i > 0 && t[i - 1] == note ? "shared" : "waited");
    EXPECT_EQ(replies, (std::vector<std::string>{"waited", "shared", "waited"}));
}

TEST(DisplayReplies, ModalLoopIsAnsweredWhenItsWindowCloses) {
    Peer p;
    p.window(5);
    p.send(tsl::make_request<xvt_win_process_modal>(5u));
    EXPECT_EQ(p.returns(TSL_RQ_xvt_win_process_modal), 0);
    p.send(tsl::make_request<xvt_vobj_destroy>(5u));
    auto r = p.received();
    // The window's E_DESTROY first; then the replies in the order their
    // requests came: the loop's, then the destroy's.
    auto at = [&](int type, int code) { return std::find(r.begin(), r.end(), std::pair<int, int>(type, code)); };
    ASSERT_NE(at(EVENT_PACKET, E_DESTROY), r.end());
    ASSERT_NE(at(RETURN_PACKET, TSL_RQ_xvt_win_process_modal), r.end());
    ASSERT_NE(at(RETURN_PACKET, TSL_RQ_xvt_vobj_destroy), r.end());
    EXPECT_LT(at(EVENT_PACKET, E_DESTROY), at(RETURN_PACKET, TSL_RQ_xvt_vobj_destroy));
    EXPECT_LT(at(RETURN_PACKET, TSL_RQ_xvt_win_process_modal), at(RETURN_PACKET, TSL_RQ_xvt_vobj_destroy));
    // The transcript says the same.
    const auto& t = p.d->transcript();
    auto line = [&](const std::string& l) { return std::find(t.begin(), t.end(), l); };
    ASSERT_NE(line("> RETURN xvt_win_process_modal"), t.end());
    EXPECT_LT(line("> RETURN xvt_win_process_modal"), line("> RETURN xvt_vobj_destroy"));
}

// The application handles a window's E_DESTROY inside its wait for the
// destroy, where its handler may ask the display things: the destroy's reply
// must come after those answers, or it would lie on the application's
// Return stack under them. The modal loop's reply, for a request that came
// before the destroy, leaves as soon as its window is gone.
TEST(DisplayReplies, DestroyIsAnsweredOnlyOnceTheApplicationHasHandledItsEvent) {
    Peer p;
    p.window(5);
    p.window(6);
    p.send(tsl::make_request<xvt_win_process_modal>(5u));
    p.received();
    // What the application sends while its handler runs, written before the
    // display reads on: a question, then the handler's end.
    ASSERT_EQ(tsl_write_packet(&p.ep, tsl::make_request<xvt_vobj_destroy>(5u)), 1);
    ASSERT_EQ(tsl_write_packet(&p.ep, tsl::make_request<xvt_vobj_is_valid>(6u)), 1);
    TSL_PACKET* handled = tsl_packet_new(RETURN_PACKET, E_DESTROY);
    tsl_packet_put_long(handled, 5);
    tsl_packet_put_long(handled, 0);
    ASSERT_EQ(tsl_write_packet(&p.ep, handled), 1);
    p.d->pump();
    const std::vector<std::pair<int, int>> expected{{EVENT_PACKET, E_DESTROY},
                                                    {RETURN_PACKET, TSL_RQ_xvt_win_process_modal},
                                                    {RETURN_PACKET, TSL_RQ_xvt_vobj_is_valid},
                                                    {RETURN_PACKET, TSL_RQ_xvt_vobj_destroy}};
    std::vector<std::pair<int, int>> got;
    for (const auto& r : p.received())
        if (r.first != EVENT_PACKET || r.second == E_DESTROY) got.push_back(r);
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(p.violations().empty());
}

// A font map is waited for by an old display's application, or while the
// application has a font mapper (attribute 800, set on the display too);
// otherwise nobody takes its answer.
TEST(DisplayReplies, FontMapIsAnsweredOnlyWhenTheApplicationWaits) {
    struct Case {
        const char* what;
        uint8_t major, minor;
        uint32_t mapper;  // the value of attribute 800 set before the map; 0 for none
        int replies;
    };
    const Case cases[] = {
        {"version 2, no mapper", 2, 1, 0, 0},
        {"version 1.2, no mapper", 1, 2, 0, 0},
        {"version 2, a mapper", 2, 1, 0x1234, 1},
        {"version 1.1, no mapper", 1, 1, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dsp::Options o;
        o.major = c.major;
        o.minor = c.minor;
        Peer p(o);
        p.window(5);
        p.send(tsl::make_request<xvt_font_create>(40u, uint16_t(1)));
        if (c.mapper)
            p.send(tsl::make_request<xvt_vobj_set_attr>(0u, tsl::wire::AttrValueValue{800, c.mapper, std::nullopt}));
        p.send(tsl::make_request<xvt_font_map>(40u, 5u));
        EXPECT_EQ(p.returns(TSL_RQ_xvt_font_map), c.replies);
        EXPECT_TRUE(p.violations().empty());
    }
}

TEST(DisplayReplies, DestroyIsNotAnsweredForAnOldDisplayVersion) {
    dsp::Options o;
    o.major = 1;
    o.minor = 1;
    Peer p(o);
    p.window(5);
    p.send(tsl::make_request<xvt_vobj_destroy>(5u));
    EXPECT_EQ(p.returns(TSL_RQ_xvt_vobj_destroy), 0);
}

// The application's INIT reply names the frame cipher it chose. The display
// takes only one both ends offered: whatever the wire made of the exchange
// (a cipher the display did not offer, one the application's own offer
// lacks, none, several, an unknown one) it stops before any sealed frame.
TEST(DisplayChecks, ACipherNotOfferedByBothEndsIsRefused) {
    struct Case {
        const char* what;
        uint8_t display_ciphers, chosen, app_offer;
        bool refused;
    } cases[] = {
        {"AES to a display offering the fallback only", TSL_CIPHER_XCHACHA20_POLY1305, TSL_CIPHER_AES256_GCM,
         TSL_CIPHERS_KNOWN, true},
        {"AES the application did not offer", TSL_CIPHERS_KNOWN, TSL_CIPHER_AES256_GCM, TSL_CIPHER_XCHACHA20_POLY1305,
         true},
        {"no cipher", TSL_CIPHERS_KNOWN, 0, TSL_CIPHERS_KNOWN, true},
        {"both at once", TSL_CIPHERS_KNOWN, TSL_CIPHERS_KNOWN, TSL_CIPHERS_KNOWN, true},
        {"an unknown cipher", TSL_CIPHERS_KNOWN, 0x80, 0xFF, true},
        {"the fallback", TSL_CIPHERS_KNOWN, TSL_CIPHER_XCHACHA20_POLY1305, TSL_CIPHERS_KNOWN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int fds[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
        TSL_ENDPOINT app;
        tsl_endpoint_init(&app);
        app.socket = fds[1];
        TSL_INIT_INFO ours{2, 1, 0, 1, 0, 300, 300, 1};  // logon mode 1
        TSL_PACKET* r = tsl_packet_new(INIT_PACKET, 2);
        tsl_packet_put_init(r, &ours);
        const uint8_t random[TSL_HANDSHAKE_RANDOM_BYTES] = {7};
        tsl_packet_append(r, random, sizeof random);
        const uint8_t said[TSL_CIPHER_REPLY_BYTES] = {c.chosen, c.app_offer};
        tsl_packet_append(r, said, sizeof said);
        ASSERT_EQ(tsl_write_packet(&app, r), 1);
        dsp::Options o;
        o.send_startup = false;
        o.ciphers = c.display_ciphers;
        o.crypt_key = "k";
        dsp::Display d(o);
        d.adopt(fds[0]);
        EXPECT_FALSE(d.start()) << "no libTavrin.so: no logon either way";
        const std::string refusal = "the application chose a frame cipher that was not offered";
        EXPECT_EQ(d.error() == refusal, c.refused) << d.error();
        EXPECT_EQ(d.violations().size(), c.refused ? 1u : 0u);
        EXPECT_EQ(d.cipher(), c.refused ? 0 : c.chosen);
        d.disconnect();
        close(app.socket);
        tsl_endpoint_release(&app);
    }
}

TEST(DisplayChecks, RuleBreaksAreCountedOncePerBreak) {
    struct Case {
        const char* name;
        std::function<void(Peer&)> act;
        const char* expect;
    };
    const Case cases[] = {
        {"never issued", [](Peer& p) { p.send(tsl::make_request<xvt_vobj_set_title>(99u, "x")); }, "never issued"},
        {"issued twice", [](Peer& p) { p.window(5), p.window(5); }, "issued a second time"},
        {"gone", [](Peer& p) {
             p.window(5);
             p.send(tsl::make_request<xvt_vobj_destroy>(5u));
             p.send(tsl::make_request<xvt_dwin_draw_rect>(5u, static_cast<const RCT*>(nullptr)));
         },
         "gone"},
        {"unawaited return",
         [](Peer& p) {
             TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, E_UPDATE);
             tsl_packet_put_long(r, 1);
             p.send(r);
         },
         "no event of this display awaits"},
        {"frame over the batch size",
         [](Peer& p) {
             TSL_PACKET* big = tsl_packet_new(USER_PACKET, 2);
             std::vector<uint8_t> block(40000, 7);
             tsl_packet_append(big, block.data(), uint16_t(block.size()));
             p.send(big);
         },
         "exceeds the batch size"},
        {"malformed request",
         [](Peer& p) {
             TSL_PACKET* bad = tsl_packet_new(EXECUTE_PACKET, TSL_RQ_xvt_vobj_set_title);
             tsl_packet_put_long(bad, 5);
             tsl_packet_put_long(bad, 5000);  // a string length past the payload
             p.send(bad);
         },
         "malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Peer p;
        c.act(p);
        p.d->pump();
        auto v = p.violations();
        ASSERT_EQ(v.size(), 1u) << (v.empty() ? "" : v[0]);
        EXPECT_NE(v[0].find(c.expect), std::string::npos) << v[0];
    }
}

TEST(DisplayChecks, AMalformedRequestThatWaitsIsStillAnswered) {
    Peer p;
    TSL_PACKET* bad = tsl_packet_new(EXECUTE_PACKET, TSL_RQ_xvt_dm_post_ask);
    tsl_packet_put_long(bad, 99);  // first string runs past the payload
    p.send(bad);
    EXPECT_EQ(p.returns(TSL_RQ_xvt_dm_post_ask), 1);
}

TEST(DisplayMalformed, BadMagicIsSentAsItStands) {
    Peer p;
    ASSERT_TRUE(malformed::bad_magic(*p.d));
    uint8_t got[20] = {};
    ASSERT_EQ(recv(p.ep.socket, got, sizeof got, 0), ssize_t(sizeof got));
    const uint8_t want[] = {0xDE, 0xAD, 0xBE, 0xEF, 0, 1, 0, 6, 0, 4};
    EXPECT_EQ(std::memcmp(got, want, sizeof want), 0);
}

TEST(DisplayMalformed, FloodsCarryWhatTheyClaim) {
    Peer p;
    p.window(5);
    p.received();
    ASSERT_TRUE(malformed::flood_returns(*p.d, 3));
    ASSERT_TRUE(malformed::flood_unknown_controls(*p.d, p.d->window_of(5), 2));
    auto r = p.received();
    EXPECT_EQ(std::count_if(r.begin(), r.end(), [](auto x) { return x.first == RETURN_PACKET; }), 3);
    EXPECT_EQ(std::count(r.begin(), r.end(), std::pair<int, int>(EVENT_PACKET, E_CONTROL)), 2);
}

// ------------------------------------------------------------- images

// A picture of w x h: left half red, right half blue.
XVT_LIMAGE halves(int16_t w, int16_t h) {
    XVT_LIMAGE img = xvt_limage_create(XVT_IMAGE_RGB, w, h);
    for (int16_t y = 0; y < h; ++y)
        for (int16_t x = 0; x < w; ++x) xvt_limage_set_pixel(img, x, y, x < w / 2 ? 0xFF0000 : 0x0000FF);
    return img;
}

// The IMAGE packets an upload of img into window makes (checksum 0: no offer).
std::vector<TSL_PACKET*> upload_packets(uint32_t window, XVT_LIMAGE img, uint32_t checksum = 0) {
    struct Sink {
        uint32_t window;
        std::vector<TSL_PACKET*> out;
    } sink{window, {}};
    TSL_PACKET* begin = tsl_packet_new(IMAGE_PACKET, TSL_IMAGE_BEGIN);
    tsl_packet_put_long(begin, int32_t(window));
    tsl_packet_put_ushort(begin, 1);
    tsl_packet_put_long(begin, int32_t(checksum));
    sink.out.push_back(begin);
    TSL_JPEG_SINK js{[](void* c, const uint8_t* data, size_t n, int last) {
                         auto* s = static_cast<Sink*>(c);
                         TSL_PACKET* p = tsl_packet_new(IMAGE_PACKET, last ? TSL_IMAGE_END : TSL_IMAGE_DATA);
                         tsl_packet_put_long(p, int32_t(s->window));
                         tsl_packet_put_bytes(p, data, int16_t(n));
                         s->out.push_back(p);
                         return 1;
                     },
                     &sink, 700};
    EXPECT_EQ(tsl_jpeg_compress(img, 90, 0, &js, nullptr, 0), 1);
    return sink.out;
}

TEST(DisplayImages, AnUploadLandsOnTheDrawThatAwaitedIt) {
    Peer p;
    p.window(5);
    XVT_LIMAGE img = halves(40, 20);
    RCT dest{30, 20, 50, 60};
    p.d->draw_image(5, 900, dest, std::nullopt, true);
    std::vector<TSL_PACKET*> packets = upload_packets(5, img);
    ASSERT_GT(packets.size(), 2u);  // the stream spans several data packets
    for (TSL_PACKET* x : packets) p.send(x);
    EXPECT_EQ(p.d->counters().images, 1);
    ASSERT_NE(p.d->image(900), nullptr);
    WINDOW w = p.d->window_of(5);
    const hs::Window* x = p.d->screen().find(w);
    ASSERT_TRUE(x && x->canvas);
    // JPEG is lossy: colours near red on the left, near blue on the right.
    uint32_t left = x->canvas->pixel(25, 30), right = x->canvas->pixel(55, 30);
    EXPECT_GT(left >> 16, 0xC0u);
    EXPECT_LT(left & 0xFF, 0x40u);
    EXPECT_GT(right & 0xFF, 0xC0u);
    EXPECT_LT(right >> 16, 0x40u);
    // Drawn again without pixels: the held picture, elsewhere.
    RCT again{0, 0, 20, 40};
    p.d->draw_image(5, 900, again, std::nullopt, false);
    EXPECT_GT(x->canvas->pixel(5, 5) >> 16, 0xC0u);
    EXPECT_TRUE(p.violations().empty());
    xvt_limage_destroy(img);
}

TEST(DisplayImages, OffersAreDeclinedOnlyForPicturesInTheCache) {
    namespace fs = std::filesystem;
    TempDir dir("display_cache");
    const fs::path& cache = dir.path;
    XVT_LIMAGE held = halves(100, 80);
    uint32_t sum = tsl_image_checksum(held);
    char name[32];
    std::snprintf(name, sizeof name, "%08X.RGB", sum);  // upper case: found all the same
    ASSERT_TRUE(xvt_limage_write_bmp(held, (cache / name).c_str()));
    // A file named for another checksum whose pixels do not give it is not used.
    std::snprintf(name, sizeof name, "%08x.RGB", sum + 1);
    ASSERT_TRUE(xvt_limage_write_bmp(held, (cache / name).c_str()));

    dsp::Options o;
    o.cache_dir = cache.string();
    Peer p(o);
    p.window(5);
    p.received();
    // The held picture: declined with 0 and drawn from the cache.
    p.d->draw_image(5, 901, std::nullopt, std::nullopt, true);
    std::vector<TSL_PACKET*> packets = upload_packets(5, held, sum);
    p.send(packets[0]);
    TSL_PACKET* r = tsl_read_packet(&p.ep);
    ASSERT_TRUE(r && r->type == RETURN_PACKET && r->code == 0);
    EXPECT_EQ(tsl_packet_get_short(r), 0);
    tsl_packet_free(r);
    for (size_t i = 1; i < packets.size(); ++i) tsl_packet_free(packets[i]);
    EXPECT_EQ(p.d->counters().images_cached, 1);
    ASSERT_NE(p.d->image(901), nullptr);
    EXPECT_EQ(p.d->screen().find(p.d->window_of(5))->canvas->pixel(10, 10), 0xFF0000u);

    // A checksum with a file of wrong pixels: asked for (1), then sent.
    p.d->draw_image(5, 902, std::nullopt, std::nullopt, true);
    packets = upload_packets(5, held, sum + 1);
    for (TSL_PACKET* x : packets) p.send(x);
    r = tsl_read_packet(&p.ep);
    ASSERT_TRUE(r && r->type == RETURN_PACKET && r->code == 0);
    EXPECT_EQ(tsl_packet_get_short(r), 1);
    tsl_packet_free(r);
    EXPECT_EQ(p.d->counters().images, 2);
    EXPECT_EQ(p.d->counters().images_cached, 1);
    EXPECT_TRUE(p.violations().empty());
    xvt_limage_destroy(held);
}

TEST(DisplayImages, TheDefaultCacheIsTheOnlineCacheOfTheGamesFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"/games/league", "/games/league/online/cache"},
        {"/games/league/online", "/games/league/online/cache"},
        {"/games/league/Online/Cache", "/games/league/online/cache"},
        {"/games/league/data", "/games/league/data/online/cache"},  // not the game's folder
        {"/online", "/online/cache"},
    };
    for (const auto& [current, cache] : cases) EXPECT_EQ(dsp::default_cache_dir(current).string(), cache) << current;
}

// Without a setting, a display running in the game's folder finds what the
// hook library filed in online/cache.
TEST(DisplayImages, WithoutASettingOffersAreAnsweredFromTheGamesCache) {
    namespace fs = std::filesystem;
    TempDir dir("display_game");
    const fs::path& base = dir.path;
    struct BackHome {
        fs::path here = fs::current_path();
        ~BackHome() { fs::current_path(here); }
    } back_home;
    fs::create_directories(base / "online" / "cache");
    XVT_LIMAGE held = halves(100, 80);
    uint32_t sum = tsl_image_checksum(held);
    char name[32];
    std::snprintf(name, sizeof name, "%08x.RGB", sum);
    ASSERT_TRUE(xvt_limage_write_bmp(held, (base / "online" / "cache" / name).c_str()));
    fs::current_path(base);

    Peer p;
    p.window(5);
    p.received();
    p.d->draw_image(5, 901, std::nullopt, std::nullopt, true);
    std::vector<TSL_PACKET*> packets = upload_packets(5, held, sum);
    p.send(packets[0]);
    TSL_PACKET* r = tsl_read_packet(&p.ep);
    ASSERT_TRUE(r && r->type == RETURN_PACKET && r->code == 0);
    EXPECT_EQ(tsl_packet_get_short(r), 0) << "declined: the display holds it";
    tsl_packet_free(r);
    for (size_t i = 1; i < packets.size(); ++i) tsl_packet_free(packets[i]);
    EXPECT_EQ(p.d->counters().images_cached, 1);
    xvt_limage_destroy(held);
}

TEST(DisplayImages, BrokenOrUnawaitedUploadsAreViolationsAndLandNowhere) {
    Peer p;
    p.window(5);
    XVT_LIMAGE img = halves(16, 16);
    // Nobody drew: the upload is not kept.
    for (TSL_PACKET* x : upload_packets(5, img)) p.send(x);
    EXPECT_EQ(p.d->counters().images, 0);
    // Data without a begin, and a stream that is not JPEG.
    p.d->draw_image(5, 903, std::nullopt, std::nullopt, true);
    TSL_PACKET* data = tsl_packet_new(IMAGE_PACKET, TSL_IMAGE_DATA);
    tsl_packet_put_long(data, 5);
    tsl_packet_put_bytes(data, "xx", 2);
    p.send(data);
    std::vector<TSL_PACKET*> packets = upload_packets(5, img);
    TSL_PACKET* junk = tsl_packet_new(IMAGE_PACKET, TSL_IMAGE_END);
    tsl_packet_put_long(junk, 5);
    tsl_packet_put_bytes(junk, "not a jpeg", 10);
    p.send(packets[0]);
    p.send(junk);
    for (size_t i = 1; i < packets.size(); ++i) tsl_packet_free(packets[i]);
    EXPECT_EQ(p.d->image(903), nullptr);
    EXPECT_EQ(p.violations().size(), 3u);
    xvt_limage_destroy(img);
}

// ------------------------------------------- packets the display starts

TEST(DisplaySends, OptionsErrorAndCallbackCarryTheirFieldsAndOweTheirAnswers) {
    Peer p;
    p.received();
    ASSERT_TRUE(p.d->send_options(65539));
    ASSERT_TRUE(p.d->send_error(7, 5, -2, 0x00030004, "xvt_win_create", "win.c", 42));
    TSL_PACKET* cb = tsl_packet_new(CALLBACK_PACKET, 26);
    tsl_packet_put_long(cb, 11);
    tsl_packet_put_long(cb, 12);
    ASSERT_TRUE(p.d->send_callback(cb));

    TSL_PACKET* o = tsl_read_packet(&p.ep);
    ASSERT_TRUE(o && o->type == OPTIONS_PACKET && o->code == 1);
    EXPECT_EQ(tsl_packet_get_long(o), 65539);
    tsl_packet_free(o);
    TSL_PACKET* e = tsl_read_packet(&p.ep);
    ASSERT_TRUE(e && e->type == ERROR_PACKET && e->code == 7);
    EXPECT_EQ(tsl_packet_get_long(e), 5);
    EXPECT_EQ(tsl_packet_get_short(e), -2);
    EXPECT_EQ(tsl_packet_get_long(e), 3);
    EXPECT_EQ(tsl_packet_get_short(e), 4);
    EXPECT_STREQ(tsl_packet_get_string_in_place(e), "xvt_win_create");
    EXPECT_STREQ(tsl_packet_get_string_in_place(e), "win.c");
    EXPECT_EQ(tsl_packet_get_long(e), 42);
    EXPECT_FALSE(tsl_packet_is_bad(e));
    tsl_packet_free(e);
    tsl_packet_free(tsl_read_packet(&p.ep));

    // Their answers are owed once each; a second is a violation.
    for (uint16_t code : {24, 26, 26}) {
        TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, code);
        tsl_packet_put_long(r, 1);
        tsl_packet_put_short(r, 1);
        p.send(r);
    }
    EXPECT_EQ(p.violations().size(), 1u);
}

TEST(DisplaySends, FilesGoInChunksOnceTheApplicationGaveAHandle) {
    namespace fs = std::filesystem;
    TempDir temp("display_send");
    const fs::path& dir = temp.path;
    std::string body(2500, 'x');
    for (size_t i = 0; i < body.size(); ++i) body[i] = char('a' + i % 26);
    std::ofstream(dir / "lineup.txt") << body;

    for (int32_t handle : {77, 0}) {
        Peer p;
        p.received();
        // The application's answer waits on the socket before the open leaves.
        TSL_PACKET* r = tsl_packet_new(RETURN_PACKET, 412);
        tsl_packet_put_long(r, 1);
        tsl_packet_put_long(r, handle);
        tsl_write_packet(&p.ep, r);
        EXPECT_EQ(p.d->send_file((dir / "lineup.txt").string(), true), handle != 0);

        TSL_PACKET* open = tsl_read_packet(&p.ep);
        ASSERT_TRUE(open && open->type == FILE_PACKET && open->code == 0);
        EXPECT_EQ(tsl_packet_get_long(open), 2500);
        EXPECT_STREQ(tsl_packet_get_string_in_place(open), "lineup.txt");  // base name only
        EXPECT_EQ(tsl_packet_get_short(open), 1);
        EXPECT_EQ(tsl_packet_get_short(open), 1);
        EXPECT_EQ(tsl_packet_get_short(open), 1);
        tsl_packet_free(open);
        std::string got;
        std::vector<size_t> sizes;
        int closes = 0;
        while (TSL_PACKET* x = tsl_read_packet(&p.ep)) {
            EXPECT_EQ(x->type, FILE_PACKET);
            EXPECT_EQ(tsl_packet_get_long(x), handle);
            if (x->code == 1) {
                const char* s = tsl_packet_get_string_in_place(x);
                sizes.push_back(std::strlen(s));
                got += s;
            } else {
                closes += x->code == 2;
            }
            tsl_packet_free(x);
        }
        if (handle) {
            EXPECT_EQ(sizes, (std::vector<size_t>{1023, 1023, 454}));
            EXPECT_EQ(got, body);
            EXPECT_EQ(closes, 1);
        } else {
            EXPECT_TRUE(sizes.empty());  // refused: nothing more is sent
            EXPECT_EQ(closes, 0);
        }
        EXPECT_TRUE(p.violations().empty());
    }
}

// What the benchmarks read: the frame bytes each way, counted and written
// on each packet's transcript line, equal the bytes on the socket.
TEST(DisplayTraffic, FrameBytesEachWayAreCountedAndWrittenOnTheTranscript) {
    dsp::Options o;
    o.transcript_sizes = true;
    Peer p(o);
    const dsp::Counters before = p.d->counters();
    const size_t first_line = p.d->transcript().size();
    RCT frame{10, 10, 110, 210};
    uint64_t written = 0;
    // A creation and a destruction, both answered, and a request that is not.
    for (TSL_PACKET* r : {tsl::make_request<xvt_win_create>(W_DOC, &frame, "W", 0u, 0u, uint32_t(EM_ALL), 77u, 0u, 5u,
                                                            static_cast<const MENU_ITEM*>(nullptr), uint16_t(0)),
                          tsl::make_request<xvt_vobj_set_title>(5u, "Renamed"),
                          tsl::make_request<xvt_vobj_destroy>(5u)}) {
        written += tsl_frame_size(&p.ep, r);
        p.send(r);
    }
    uint64_t read = 0;
    char buf[4096];
    for (ssize_t n; (n = recv(p.fds[1], buf, sizeof buf, MSG_DONTWAIT)) > 0;) read += uint64_t(n);
    ASSERT_GT(read, 0u);
    const dsp::Counters& after = p.d->counters();
    EXPECT_EQ(after.bytes_received - before.bytes_received, written);
    EXPECT_EQ(after.bytes_sent - before.bytes_sent, read);
    uint64_t in = 0, out = 0;
    for (size_t i = first_line; i < p.d->transcript().size(); ++i) {
        const std::string& l = p.d->transcript()[i];
        if (l.rfind("< ", 0) != 0 && l.rfind("> ", 0) != 0) continue;
        const size_t open = l.rfind(" [");
        ASSERT_NE(open, std::string::npos) << l;
        (l[0] == '<' ? in : out) += std::stoull(l.substr(open + 2));
    }
    EXPECT_EQ(in, written);
    EXPECT_EQ(out, read);
}

// Requests the application sealed together in one encrypted frame: the
// display carries out each, and its counters and transcript sizes still add
// up to the bytes on the socket, the frame counted once.
TEST(DisplayTraffic, RequestsSharingAnEncryptedFrameCountItsBytesOnce) {
    tsl_set_crypt_hooks(nullptr);  // framed as encrypted, no cipher applied
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    TSL_ENDPOINT app;
    tsl_endpoint_init(&app);
    app.socket = fds[1];
    TSL_INIT_INFO ours{2, 1, 0, 1, 0, 300, 300, 0};  // encrypted framing, no logon
    TSL_PACKET* reply = tsl_packet_new(INIT_PACKET, 2);
    tsl_packet_put_init(reply, &ours);
    ASSERT_EQ(tsl_write_packet(&app, reply), 1);
    dsp::Options o;
    o.send_startup = false;
    o.transcript_sizes = true;
    o.settle_timeout_ms = 300;
    dsp::Display d(o);
    d.adopt(fds[0]);
    ASSERT_TRUE(d.start());
    tsl_packet_free(tsl_read_packet(&app));  // the display's INIT
    app.encryption = 1;
    app.batch_frames = 1;

    const dsp::Counters before = d.counters();
    const size_t first_line = d.transcript().size();
    TSL_QUEUE* queue = tsl_queue_new("Send", 10);
    RCT frame{10, 10, 110, 210};
    for (TSL_PACKET* r : {tsl::make_request<xvt_win_create>(W_DOC, &frame, "W", 0u, 0u, uint32_t(EM_ALL), 77u, 0u, 5u,
                                                            static_cast<const MENU_ITEM*>(nullptr), uint16_t(1)),
                          tsl::make_request<xvt_vobj_set_title>(5u, "Renamed"),
                          tsl::make_request<xvt_vobj_destroy>(5u)})
        ASSERT_EQ(tsl_queue_put(queue, r), 1);
    const uint64_t out = app.bytes_written;
    ASSERT_EQ(tsl_write_queued_packets(&app, queue), 1);
    const uint64_t written = app.bytes_written - out;
    d.pump();
    const dsp::Counters& after = d.counters();
    EXPECT_EQ(after.executes - before.executes, 3);
    EXPECT_EQ(after.bytes_received - before.bytes_received, written);
    uint64_t in = 0;
    for (size_t i = first_line; i < d.transcript().size(); ++i) {
        const std::string& l = d.transcript()[i];
        if (l.rfind("< ", 0) != 0) continue;
        const size_t open = l.rfind(" [");
        ASSERT_NE(open, std::string::npos) << l;
        in += std::stoull(l.substr(open + 2));
    }
    EXPECT_EQ(in, written);
    EXPECT_TRUE(d.violations().empty());
    tsl_queue_free(queue);
    d.disconnect();
    close(app.socket);
    tsl_endpoint_release(&app);
}

TEST(DisplayScript, WordsKeepQuotedBlanksAndDropComments) {
    EXPECT_EQ(dsp::Script::words("click \"Box score\" OK  # press"),
              (std::vector<std::string>{"click", "Box score", "OK"}));
    EXPECT_EQ(dsp::Script::words("type \"\""), (std::vector<std::string>{"type", ""}));
}

TEST(DisplayScript, CommandsWithoutAConnectionStopTheScript) {
    dsp::Script s;
    EXPECT_FALSE(s.run_text("click Main OK\n"));
    EXPECT_TRUE(s.stopped());
}

// settle() on a barrier the test answers for the application: each ask
// runs its act (what the application does before it answers), then the
// answer comes, or never.
struct ScriptedBarrier : dsp::Barrier {
    std::vector<std::function<void()>> acts;  // by ask, from the first
    int asks = 0;
    bool answers = true;
    bool ask() override {
        if (size_t(asks) < acts.size() && acts[size_t(asks)]) acts[size_t(asks)]();
        ++asks;
        return true;
    }
    bool answered() override { return answers; }
    std::string pending() override { return "3 host screen events"; }
};

// The waits of these tests pass on a fake clock.
struct FakeTime {
    TslFakeClock clock{5000};
    TslClock* previous = tsl_set_clock(&clock);
    ~FakeTime() { tsl_set_clock(previous); }
};

// A wait for packets also ends the moment a descriptor its caller reads
// is readable (a test's socket to the host, whose line it waits for),
// instead of at the poll's end; the fake clock shows how long it lasted.
TEST(DisplayWait, TheCallersDescriptorEndsTheWaitForPackets) {
    FakeTime time;
    Peer p;
    int other[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, other), 0);
    int64_t before = time.clock.now_ms();
    EXPECT_EQ(p.d->pump(1, other[0]), 0);
    EXPECT_EQ(time.clock.now_ms() - before, 25);  // nothing came: the poll was waited out
    ASSERT_EQ(send(other[1], "x", 1, MSG_NOSIGNAL), 1);
    before = time.clock.now_ms();
    EXPECT_EQ(p.d->pump(1, other[0]), 0);
    EXPECT_EQ(time.clock.now_ms() - before, 0);
    before = time.clock.now_ms();
    EXPECT_EQ(p.d->pump(1), 0);  // a wait that does not read it is not ended by it
    EXPECT_EQ(time.clock.now_ms() - before, 25);
    close(other[0]);
    close(other[1]);
}

TEST(DisplaySettle, ARoundInWhichTheDisplayAnsweredSomethingIsFollowedByAnother) {
    FakeTime time;
    Peer p;
    ScriptedBarrier b;
    // Before its first answer the application asks for a window and waits
    // for the reply: the display answers it after the barrier's answer, so
    // the application has work again and is asked once more.
    RCT r{10, 10, 110, 210};
    b.acts.push_back([&] {
        tsl_write_packet(&p.ep, tsl::make_request<xvt_win_create>(W_DOC, &r, "W", 0u, 0u, uint32_t(EM_ALL), 77u, 0u,
                                                                  5u, static_cast<const MENU_ITEM*>(nullptr),
                                                                  uint16_t(0)));
    });
    p.d->set_barrier(&b);
    const dsp::Settled settled = p.d->settle();
    EXPECT_TRUE(settled) << settled.pending;
    EXPECT_EQ(b.asks, 2);
    EXPECT_EQ(p.returns(TSL_RQ_xvt_win_create), 1);
    EXPECT_NE(p.d->window_of(5), NULL_WIN);

    // Nothing more to do: one ask settles.
    b.asks = 0;
    b.acts.clear();
    EXPECT_TRUE(p.d->settle());
    EXPECT_EQ(b.asks, 1);
}

// A display whose application never answers its barrier (until told).
struct UnansweredBarrier {
    FakeTime time;
    Peer p;
    ScriptedBarrier b;
    UnansweredBarrier() {
        b.answers = false;
        p.d->set_barrier(&b);
    }
};

TEST(DisplaySettle, WithoutAnAnswerItTimesOutSayingWhatWasPending) {
    UnansweredBarrier u;
    FakeTime& time = u.time;
    Peer& p = u.p;
    // An event of the screen goes out first and is never answered.
    p.window(5);
    EVENT ev{};
    ev.type = E_CHAR;
    ev.v.chr.ch = 'a';
    p.d->screen().post(p.d->window_of(5), ev);
    const int64_t start = time.clock.now_ms();
    const dsp::Settled settled = p.d->settle();
    EXPECT_FALSE(settled);
    EXPECT_GE(time.clock.now_ms() - start, 300) << "the settle time-out";
    EXPECT_NE(settled.pending.find("no answer from the application's barrier"), std::string::npos) << settled.pending;
    // The window's own events (creation, focus, update) and the key.
    EXPECT_NE(settled.pending.find("4 events without \"Done Processing\""), std::string::npos) << settled.pending;
    EXPECT_NE(settled.pending.find("application: 3 host screen events"), std::string::npos) << settled.pending;
}

// A person's input in the display's window is answered only once both
// programs are at rest: a settle that runs out (a loaded machine) leaves the
// answer owed, and it is given on a later turn once the application answers
// at rest, never before.
TEST(DisplaySettle, AnInputIsAnsweredOnlyOnceTheApplicationIsAtRest) {
    UnansweredBarrier u;
    dsp::InputAnswers answers(*u.p.d);
    EXPECT_FALSE(answers.due()) << "nothing was owed";
    answers.owe();
    EXPECT_FALSE(answers.due()) << "answered while the application was still at work";
    EXPECT_TRUE(answers.owed());
    EXPECT_FALSE(answers.due());
    u.b.answers = true;
    EXPECT_TRUE(answers.due());
    EXPECT_FALSE(answers.owed());
    EXPECT_FALSE(answers.due()) << "one input answered twice";
}

// The script's wait for an enabled control reads the control as the
// application leaves it: one that is made enabled and disabled by the next
// request (as a window's controls are built) has not passed the wait.
TEST(DisplayScript, AWaitForAnEnabledControlPassesOnlyOnTheStateTheApplicationLeaves) {
    FakeTime time;
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    TSL_ENDPOINT app{};
    tsl_endpoint_init(&app);
    app.socket = fds[1];
    // The display's INIT reply waits before it starts.
    kvtest::write_init_answer(&app);
    dsp::Options o;
    o.send_startup = false;
    o.settle_timeout_ms = 300;
    dsp::Script s(o);
    ASSERT_TRUE(s.run_line("socket " + std::to_string(fds[0]))) << ::testing::PrintToString(s.messages());
    ScriptedBarrier b;
    s.display()->set_barrier(&b);
    // The window, its Done button made enabled, then disabled.
    RCT r{10, 10, 210, 310}, button{20, 20, 60, 120};
    tsl_write_packet(&app, tsl::make_request<xvt_win_create>(int16_t(W_DOC), &r, "Run", 0u, 0u, uint32_t(EM_ALL), 77u,
                                                             0u, 5u, static_cast<const MENU_ITEM*>(nullptr), uint16_t(1)));
    tsl_write_packet(&app, tsl::make_request<xvt_ctl_create>(int16_t(WC_PUSHBUTTON), &button, "Done", 5u, 0u, 0u,
                                                             int16_t(1)));
    tsl_write_packet(&app, tsl::make_request<xvt_win_get_ctl>(5u, uint16_t(1), 6u, uint16_t(1)));
    tsl_write_packet(&app, tsl::make_request<xvt_vobj_set_enabled>(6u, uint16_t(0)));
    EXPECT_FALSE(s.run_line("wait-enabled Run Done 1000")) << "passed on a control the application disabled";
    ASSERT_FALSE(s.stopped()) << ::testing::PrintToString(s.messages());
    // A wait that passed said nothing: its last word is read only if there is one.
    const std::string said = s.messages().empty() ? std::string() : s.messages().back();
    EXPECT_NE(said.find("\"Done\" of \"Run\" was not enabled"), std::string::npos) << said;
    // Once enabled to stay, the wait passes.
    tsl_write_packet(&app, tsl::make_request<xvt_vobj_set_enabled>(6u, uint16_t(1)));
    EXPECT_TRUE(s.run_line("wait-enabled Run Done 1000")) << ::testing::PrintToString(s.messages());
    s.run_line("disconnect");
    close(fds[1]);
    tsl_endpoint_release(&app);
}

}  // namespace

}  // namespace display_test
