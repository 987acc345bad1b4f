// What the person at the display hears: the application sends sound user
// packets, the display stand-in hands them to libTavrin.so, which mixes the
// wave files into a wave file on fake time. Each test wave holds one
// constant value, so that every stretch of the rendered file says which
// device and which loop were sounding.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>

#include "programs/display/display.h"
#include "programs/display/tavrin_interface.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/framing.h"
#include "tessel/core/requests.h"
#include "tests/tavrin/play_packet.h"
#include "tests/stream_contents.h"
#include "tests/display_app_end.h"

namespace sound_test {

using namespace tsl::rq;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = 22050;

// The devices in the effect table's order, then the three loops.
const char* const kDevices[] = {"crowd2", "crowd3", "crowd4", "crowd5", "hr1",  "peanuts", "split",  "tele",
                                "yearbook", "hotdogs", "dice", "roll", "bat", "usa", "canada", "ballgame"};
const char* const kLoops[] = {"crowd1", "crowd6", "shake"};
// Device i sounds as 64 * (i + 1), loop j as j + 1: a mix of one of each is
// read back as device * 64 + loop.
constexpr int kDeviceMs = 500, kBatMs = 100, kLoopMs = 200;

std::vector<uint8_t> wave_bytes(int16_t value, int ms) {
    size_t n = size_t(kRate) * size_t(ms) / 1000;
    std::vector<uint8_t> b(44 + 2 * n);
    auto put = [&](size_t at, uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
    };
    std::memcpy(&b[0], "RIFF", 4);
    put(4, uint32_t(b.size() - 8), 4);
    std::memcpy(&b[8], "WAVEfmt ", 8);
    put(16, 16, 4), put(20, 1, 2), put(22, 1, 2), put(24, kRate, 4), put(28, kRate * 2, 4), put(32, 2, 2), put(34, 16, 2);
    std::memcpy(&b[36], "data", 4);
    put(40, uint32_t(2 * n), 4);
    for (size_t i = 0; i < n; ++i) put(44 + 2 * i, uint16_t(value), 2);
    return b;
}

void write_file(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Samples of a 16-bit mono wave file, after checking its header.
std::vector<int16_t> read_heard(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::vector<uint8_t> b = kvtest::stream_contents_as<std::vector<uint8_t>>(in);
    auto get = [&](size_t at, int bytes) {
        uint32_t v = 0;
        for (int i = 0; i < bytes; ++i) v |= uint32_t(b[at + size_t(i)]) << (8 * i);
        return v;
    };
    EXPECT_GE(b.size(), 44u);
    if (b.size() < 44) return {};
    EXPECT_EQ(std::memcmp(&b[0], "RIFF", 4), 0);
    EXPECT_EQ(get(4, 4), b.size() - 8);
    EXPECT_EQ(get(22, 2), 1u);
    EXPECT_EQ(get(24, 4), uint32_t(kRate));
    EXPECT_EQ(get(34, 2), 16u);
    EXPECT_EQ(get(40, 4), b.size() - 44);
    std::vector<int16_t> s((b.size() - 44) / 2);
    for (size_t i = 0; i < s.size(); ++i) s[i] = int16_t(get(44 + 2 * i, 2));
    return s;
}

// The rendered file as stretches: "crowd1 300|peanuts+crowd1 ..." with each
// stretch's length in ms rounded to 10 ms; silence is "-".
std::string stretches(const std::vector<int16_t>& s) {
    std::string out;
    size_t i = 0;
    while (i < s.size()) {
        size_t j = i;
        while (j < s.size() && s[j] == s[i]) ++j;
        int v = s[i], device = v / 64, loop = v % 64;
        std::string name;
        if (device >= 1 && device <= 16) name = kDevices[device - 1];
        if (loop >= 1 && loop <= 3) name.append(name.empty() ? "" : "+").append(std::string(kLoops[loop - 1]));
        if (v == 0) name = "-";
        if (name.empty()) name = "?" + std::to_string(v);
        long ms = std::lround(double(j - i) * 1000 / kRate / 10) * 10;
        out += (out.empty() ? "" : "|") + name + " " + std::to_string(ms);
        i = j;
    }
    return out;
}

class HeardAtTheDisplay : public ::testing::Test {
protected:
    fs::path base, heard;
    fs::path previous_dir;
    TslFakeClock clock{5000};
    int fds[2] = {-1, -1};
    TSL_ENDPOINT ep{};
    std::unique_ptr<dsp::Display> d;
    WINDOW game = NULL_WIN;

    void SetUp() override {
        base = fs::temp_directory_path() / ("display_sound_" + std::to_string(getpid()));
        fs::remove_all(base);
        fs::create_directories(base / "data");
        heard = base / "heard.wav";
        for (int i = 0; i < 16; ++i)
            write_file(base / "data" / (std::string(kDevices[i]) + ".wav"),
                       wave_bytes(int16_t(64 * (i + 1)), std::string(kDevices[i]) == "bat" ? kBatMs : kDeviceMs));
        for (int j = 0; j < 3; ++j) write_file(base / "data" / (std::string(kLoops[j]) + ".wav"), wave_bytes(int16_t(j + 1), kLoopMs));
        // The display runs in the game's folder: its data folder holds the waves.
        previous_dir = fs::current_path();
        fs::current_path(base);
        dsp::tavrin_set_clock(&clock);
    }
    void TearDown() override {
        d.reset();
        if (ep.socket >= 0) close(ep.socket);
        tsl_endpoint_release(&ep);
        dsp::tavrin_set_clock(nullptr);
        fs::current_path(previous_dir);
        std::error_code ec;
        fs::remove_all(base, ec);
    }

    // The display, with the game window open (its title names two clubs).
    void start(const std::string& output) {
        dsp::Options o;
        o.tavrin_path = KV_LIBTAVRIN;
        o.sound_output = output;
        o.send_startup = false;
        o.settle_timeout_ms = 300;
        socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        tsl_endpoint_init(&ep);
        ep.socket = fds[1];
        d = std::make_unique<dsp::Display>(o);
        d->adopt(fds[0]);
        kvtest::write_init_answer(&ep);
        ASSERT_TRUE(d->start());
        TSL_PACKET* init = tsl_read_packet(&ep);
        tsl_packet_free(init);
        RCT rect{10, 10, 300, 400};
        send(tsl::make_request<xvt_win_create>(int16_t(W_DOC), &rect, "Visitors at Home", 0u, 0u, uint32_t(EM_ALL), 77u,
                                               0u, 5u, static_cast<const MENU_ITEM*>(nullptr), uint16_t(1)));
        game = d->window_of(5);
        ASSERT_NE(game, NULL_WIN);
    }
    void send(TSL_PACKET* p) {
        ASSERT_EQ(tsl_write_packet(&ep, p), 1);
        d->pump();
    }
    void sound(int operation, int argument) {
        TSL_PACKET* p = tsl_packet_new(USER_PACKET, USER_PACKET_SOUND);
        tsl_packet_put_long(p, operation);
        tsl_packet_put_long(p, argument);
        send(p);
    }
    // Time passes at the display, which looks for input every 10 ms.
    void wait(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.advance(10);
            dsp::tavrin_idle();
        }
    }
    // The record beside the wave of the requests the application sent.
    std::vector<std::string> requests() const {
        std::ifstream record(base / "heard.txt");
        std::vector<std::string> out;
        for (std::string l; std::getline(record, l);) out.push_back(l);
        return out;
    }
    std::vector<std::string> notes() const {
        std::vector<std::string> n;
        for (const std::string& l : d->transcript())
            if (l.rfind("# sound:", 0) == 0) n.push_back(l.substr(2));
        return n;
    }
};

TEST_F(HeardAtTheDisplay, EffectsLoopsAndTheLoopComingBackAfterADevice) {
    start("file:" + heard.string());
    sound(1, 0);
    EXPECT_EQ(notes(), (std::vector<std::string>{"sound: what would be heard is written to " + heard.string()}));
    sound(2, 11);  // the crowd murmurs
    wait(300);
    sound(2, 2);  // the vendor's call stops it; it comes back after him
    wait(700);
    sound(2, 11);  // a loop asked for while a device plays waits for it
    sound(2, 1);
    sound(2, 16);
    wait(600);
    sound(2, 8);
    wait(200);
    sound(2, 6);  // the dice cup: the device stops and the shake starts at once
    wait(300);
    sound(2, 7);  // the roll forgets the loop: silence after it
    wait(600);
    sound(2, 10);  // no such effect
    wait(100);
    EXPECT_EQ(stretches(read_heard(heard)),
              "crowd1 300|peanuts 500|crowd1 200|hr1 500|crowd6 100|tele 200|shake 300|roll 500|- 200");
    // Beside the wave, the requests in the order they came: the one the
    // rules pass over as well.
    EXPECT_EQ(requests(), (std::vector<std::string>{"1 0", "2 11", "2 2", "2 11", "2 1", "2 16", "2 8", "2 6", "2 7", "2 10"}));
}

TEST_F(HeardAtTheDisplay, TheBackgroundPausesTheDeviceAndSilencesTheLoop) {
    start("file:" + heard.string());
    sound(1, 0);
    sound(2, 16);
    wait(100);
    sound(2, 3);
    wait(200);
    d->screen().activate_app(false);
    wait(300);
    sound(2, 4);  // nothing starts while the display is in the background
    wait(100);
    d->screen().activate_app(true);  // the loop comes back; the dice never played
    wait(300);
    sound(2, 3);
    wait(100);
    d->screen().activate_app(false);
    wait(100);
    d->screen().activate_app(true);  // the hot dogs go on where they stopped
    wait(500);
    EXPECT_EQ(stretches(read_heard(heard)), "crowd6 100|hotdogs 200|- 400|crowd6 300|hotdogs 100|- 100|hotdogs 400|crowd6 100");
}

TEST_F(HeardAtTheDisplay, AKeyOrAClickStopsTheAnthemAndTheCrowdComesBack) {
    start("file:" + heard.string());
    sound(1, 0);
    sound(2, 11);
    wait(100);
    sound(3, 1);
    wait(200);
    d->screen().set_focus(game);
    ASSERT_TRUE(d->screen().key('x'));
    wait(100);
    sound(3, 0);
    wait(100);
    ASSERT_TRUE(d->screen().click_at(game, PNT{50, 50}));
    wait(100);
    sound(3, 2);  // heard to its end, then the crowd again
    wait(600);
    sound(5, 0);  // stop: the crowd is forgotten too
    wait(100);
    EXPECT_EQ(stretches(read_heard(heard)),
              "crowd1 100|canada 200|crowd1 100|usa 100|crowd1 100|ballgame 500|crowd1 100|- 100");
}

TEST_F(HeardAtTheDisplay, TheBatOfThePlayAnimationIsHeardToo) {
    start("file:" + heard.string());
    sound(1, 0);
    sound(2, 11);
    wait(100);
    sound(4, 0);  // the operation from the wire is ignored
    wait(100);
    // A play whose swing reaches the ball: the animation asks for the bat.
    PlayValues play;
    play.p[1] = 2;  // chooses its swing sound by itself
    play.p[4] = 1;  // the swing sound may play
    play.p[5] = 1;  // sounds are played
    int64_t before = clock.now_ms();
    send(make_play_packet(play));
    ASSERT_GT(clock.now_ms() - before, 300);  // the animation took its time
    wait(100);
    // The crowd until the swing, the bat (the crowd stopped for it), a
    // silence while the animation's short waits take no notices, and the
    // crowd again once the display looks for input.
    std::string got = stretches(read_heard(heard));
    std::smatch m;
    ASSERT_TRUE(std::regex_match(got, m, std::regex(R"(crowd1 (\d+)\|bat 100\|(- \d+\|)?crowd1 \d+)"))) << got;
    EXPECT_GT(std::stoi(m[1]), 200);
    // The record holds what the application asked for, the ignored bat
    // among it; the animation's own bat is no request.
    EXPECT_EQ(requests(), (std::vector<std::string>{"1 0", "2 11", "4 0"}));
}

TEST_F(HeardAtTheDisplay, BadWaveFilesAreSilentAndSaidInTheLog) {
    {
        auto b = wave_bytes(7, kDeviceMs);
        b.resize(1000);  // the data chunk says more than there is
        write_file(base / "data" / "split.wav", b);
    }
    write_file(base / "data" / "hr1.wav", std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 'w', 'a', 'v', 'e', '\n'});
    fs::remove(base / "data" / "tele.wav");
    {
        auto b = wave_bytes(7, kDeviceMs);
        b[20] = 3;  // floating-point samples
        write_file(base / "data" / "dice.wav", b);
    }
    {
        // A wave file of 64 MB is not read at all (sparse: no disk is used).
        std::ofstream(base / "data" / "roll.wav", std::ios::binary).write("RIFF", 4);
        fs::resize_file(base / "data" / "roll.wav", 64u << 20);
    }
    start("file:" + heard.string());
    sound(1, 0);
    struct Case {
        const char* stem;
        const char* why;
    } cases[] = {{"split", "truncated"}, {"hr1", "not a wave file"}, {"tele", "file not found"}, {"dice", "not PCM"},
                 {"roll", "too large"}};
    std::vector<std::string> logged = notes();
    for (const Case& c : cases) {
        std::string line = std::string("sound: Error (") + c.why + ") opening sound '" +
                           (base / "data" / (std::string(c.stem) + ".wav")).string() + "'";
        EXPECT_EQ(std::count(logged.begin(), logged.end(), line), 1) << line;
    }
    EXPECT_EQ(logged.size(), 1u + std::size(cases));  // and the output chosen
    EXPECT_EQ(d->screen().posted().size(), std::size(cases));
    sound(2, 11);
    wait(100);
    for (int effect : {5, 1, 8, 4, 7}) {  // each of the bad devices
        sound(2, effect);
        wait(100);
    }
    // A sound that cannot be played neither plays nor stops what plays;
    // the roll's own rule still forgets the crowd.
    EXPECT_EQ(stretches(read_heard(heard)), "crowd1 500|- 100");
}

TEST_F(HeardAtTheDisplay, TheOutputIsChosenOnceAndSaidOnce) {
    fs::path nowhere = base / "no such folder" / "heard.wav";
    start("file:" + nowhere.string());
    sound(1, 0);
    sound(0, 0);
    sound(1, 0);
    sound(2, 2);
    EXPECT_EQ(notes(), (std::vector<std::string>{"sound: cannot write " + nowhere.string() +
                                                 " (No such file or directory); the game is silent"}));
    EXPECT_FALSE(fs::exists(nowhere));
}

}  // namespace

}  // namespace sound_test
