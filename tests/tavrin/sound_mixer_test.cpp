// The file backend on its own: time on the library's clock becomes samples,
// a device that ends is noticed once, and the file stops at its bound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "tavrin/sound_backends.h"
#include "platform/xvt/util/clock.h"

namespace {

namespace fs = std::filesystem;

// Runs the file backend on a fake clock that moves only when a test advances it, then reads the
// written file back and checks its samples. The fixture installs the clock before a backend is
// made and restores the old one at the end. Input waves hold a single repeated value, so a sample
// in the output shows which sources were sounding at that moment. The process id in the folder
// name keeps parallel runs apart.
struct FileBackend : ::testing::Test {
    TslFakeClock clock{1000};
    TslClock* previous = nullptr;
    fs::path dir = fs::temp_directory_path() / ("tavrin_mixer_" + std::to_string(getpid()));

    void SetUp() override {
        previous = tsl_set_clock(&clock);
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        tsl_set_clock(previous);
        fs::remove_all(dir);
    }
    // A wave of n samples, all of one value.
    std::string wave(const std::string& name, int16_t value, size_t n) {
        TavrinWaveWriter w;
        std::string error;
        fs::path p = dir / name;
        EXPECT_TRUE(w.open(p.string(), kTavrinSoundRate, &error));
        std::vector<int16_t> s(n, value);
        w.append(s.data(), n);
        return p.string();
    }
    // The tests call this while the backend still exists, so the file has to be a readable wave
    // before it is closed.
    std::vector<int16_t> heard(const fs::path& p) {
        TavrinWave w;
        std::string error;
        EXPECT_TRUE(tavrin_read_wave(p.string(), &w, &error)) << error;
        return w.samples;
    }
};

TEST_F(FileBackend, DevicesEndOnTimeAndAreNoticedOnceOverTheLoop) {
    fs::path out = dir / "out.wav";
    TavrinFileSoundBackend b(out.string());
    ASSERT_TRUE(b.is_open()) << b.error();
    std::string error;
    uint32_t dev = b.open(wave("a.wav", 100, kTavrinSoundRate / 10), &error);  // 100 ms
    ASSERT_NE(dev, 0u) << error;
    EXPECT_FALSE(b.loop_start((dir / "none.wav").string()));
    EXPECT_FALSE(b.loop_start(wave("empty.wav", 0, 0)));  // would never move on
    // The loop's samples are 1 and the device's are 100, so 101 means both are heard and 1 means
    // the loop alone.
    ASSERT_TRUE(b.loop_start(wave("loop.wav", 1, 3)));
    b.play(dev);
    clock.advance(50);
    EXPECT_EQ(b.take_finished(), 0u);
    // This brings the time to 150 ms, past the device's end at 100 ms. The end is reported by the
    // next call and not by the one after it.
    clock.advance(100);
    EXPECT_EQ(b.take_finished(), dev);
    EXPECT_EQ(b.take_finished(), 0u);
    b.loop_stop();
    clock.advance(10);
    b.close(dev);

    std::vector<int16_t> s = heard(out);
    // The clock moved 50 + 100 + 10 = 160 ms, and the file holds exactly that much sound, with
    // silence in the last 10 ms.
    ASSERT_EQ(s.size(), size_t(kTavrinSoundRate) * 160 / 1000);
    const size_t end = kTavrinSoundRate / 10;
    EXPECT_EQ(s[0], 101);
    EXPECT_EQ(s[end - 1], 101);
    EXPECT_EQ(s[end], 1);       // the loop alone
    EXPECT_EQ(s.back(), 0);     // and then nothing
}

TEST_F(FileBackend, ALoopThatCannotBePlayedEndsTheLoopBeforeIt) {
    fs::path out = dir / "out.wav";
    TavrinFileSoundBackend b(out.string());
    ASSERT_TRUE(b.loop_start(wave("loop.wav", 3, 5)));
    clock.advance(10);
    // The failed start still ends the running loop: the first 10 ms hold 3 and the next 10 ms hold
    // 0.
    EXPECT_FALSE(b.loop_start((dir / "missing.wav").string()));
    clock.advance(10);
    ASSERT_EQ(b.frames_now(), uint64_t(kTavrinSoundRate) * 20 / 1000);
    std::vector<int16_t> s = heard(out);
    EXPECT_EQ(s.front(), 3);
    EXPECT_EQ(s.back(), 0);
}

TEST_F(FileBackend, TheFileStopsGrowingAtItsBoundWhileTimeGoesOn) {
    fs::path out = dir / "out.wav";
    // The second argument limits the file to one second of sound.
    TavrinFileSoundBackend b(out.string(), 1);
    std::string error;
    uint32_t dev = b.open(wave("long.wav", 5, kTavrinSoundRate * 3), &error);
    b.play(dev);
    clock.advance(2000);
    EXPECT_EQ(b.frames_now(), uint64_t(kTavrinSoundRate));
    // The wave lasts three seconds, so after two it is not finished although the file is already
    // full.
    EXPECT_EQ(b.take_finished(), 0u);
    clock.advance(1000);
    EXPECT_EQ(b.take_finished(), dev);  // still ended on time, unheard
    EXPECT_EQ(heard(out).size(), size_t(kTavrinSoundRate));
}

TEST_F(FileBackend, AFileThatCannotBeMadeIsSaid) {
    // The folder in between does not exist and is not created, so opening fails with the system's
    // own message.
    TavrinFileSoundBackend b((dir / "no" / "out.wav").string());
    EXPECT_FALSE(b.is_open());
    EXPECT_EQ(b.error(), "No such file or directory");
}

}  // namespace
