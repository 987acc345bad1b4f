// Wave files from outside: what is read, what is refused (and why), and the
// file the mix is written into.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "tavrin/wave.h"

namespace {

namespace fs = std::filesystem;

// A RIFF WAVE file: format fields as given, then the data chunk; extra
// chunks may come between.
struct WaveSpec {
    // The defaults describe 16-bit mono PCM at the player's own rate, the one form whose samples
    // come back unchanged; a test sets only the fields it is about.
    uint16_t tag = 1, channels = 1, bits = 16;
    uint32_t rate = kTavrinSoundRate;
    std::vector<uint8_t> pcm;
    // Inserted byte for byte between the format and the data chunk, so it must bring its own ids,
    // sizes and pad bytes.
    std::vector<uint8_t> before_data;  // whole chunks
};

// Appends the low n bytes of v, lowest first, as RIFF stores numbers: put(b, 0x1234, 2) adds 0x34,
// then 0x12. n may be at most 4, since a larger one would shift v by its full width.
void put(std::vector<uint8_t>& b, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
}

// Builds the bytes in file order and writes whatever the spec says without checking it, so that a
// test can describe a file the parser must refuse.
std::vector<uint8_t> wave(const WaveSpec& s) {
    std::vector<uint8_t> b = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    // The format chunk's size: 2 + 2 + 4 + 4 + 2 + 2 bytes, the six fields that follow.
    put(b, 16, 4);
    put(b, s.tag, 2);
    put(b, s.channels, 2);
    put(b, s.rate, 4);
    put(b, s.rate * s.channels * s.bits / 8, 4);
    put(b, uint32_t(s.channels * s.bits / 8), 2);
    put(b, s.bits, 2);
    b.insert(b.end(), s.before_data.begin(), s.before_data.end());
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(b, uint32_t(s.pcm.size()), 4);
    b.insert(b.end(), s.pcm.begin(), s.pcm.end());
    // The RIFF size leaves out the first 8 bytes and is known only once every chunk is in, so the
    // zeros at offset 4 are overwritten last.
    uint32_t riff = uint32_t(b.size() - 8);
    std::memcpy(&b[4], &riff, 4);
    return b;
}

std::vector<uint8_t> pcm16(std::initializer_list<int16_t> v) {
    std::vector<uint8_t> b;
    // The cast keeps the bit pattern of negative samples: -2 becomes 0xFFFE and is stored as FE
    // FF.
    for (int16_t x : v) put(b, uint16_t(x), 2);
    return b;
}

TEST(Wave, PlainPcmIsTakenAsItStands) {
    WaveSpec s;
    s.pcm = pcm16({0, 1000, -1000, 32767, -32768});
    // The chunk declares 3 bytes but takes up 4. A parser that skipped only the declared 3 would
    // look for the next chunk one byte early and miss the data.
    s.before_data = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd size: padded
    TavrinWave w;
    std::string error;
    // The two calls build equal files, and both temporaries live until the parser has returned.
    ASSERT_TRUE(tavrin_parse_wave(wave(s).data(), wave(s).size(), &w, &error)) << error;
    EXPECT_EQ(w.samples, (std::vector<int16_t>{0, 1000, -1000, 32767, -32768}));
}

TEST(Wave, OtherRatesAndStereoAndEightBitsAreConverted) {
    // 8-bit stereo at half the rate: channels averaged, each frame doubled
    // in time with the step between them interpolated.
    WaveSpec s;
    s.channels = 2;
    s.bits = 8;
    s.rate = kTavrinSoundRate / 2;
    s.pcm = {128, 128, 192, 192, 64, 192};  // 0, +64, 0 (left -64, right +64)
    TavrinWave w;
    std::string error;
    auto b = wave(s);
    ASSERT_TRUE(tavrin_parse_wave(b.data(), b.size(), &w, &error)) << error;
    // 8-bit samples are centred on 128 and one step is worth 256 here, so the frames are 0, 16384
    // and 0. Doubling puts the halfway value 8192 between neighbours; the last frame has no
    // successor and its second sample is 0 too.
    EXPECT_EQ(w.samples, (std::vector<int16_t>{0, 64 * 128, 64 * 256, 64 * 128, 0, 0}));
}

TEST(Wave, FilesThatCannotBePlayedAreRefusedWithTheirReason) {
    WaveSpec good;
    good.pcm = pcm16({1, 2, 3, 4});
    // Each call changes a fresh copy of the good spec, so no case inherits another's change.
    auto with = [&](auto change) {
        WaveSpec s = good;
        change(s);
        return wave(s);
    };
    // Shortens the bytes only: the sizes in the headers still claim the full length, which is what
    // makes the file truncated.
    auto cut = [](std::vector<uint8_t> b, size_t n) {
        b.resize(n);
        return b;
    };
    // At 13 bytes this is longer than the 12-byte RIFF/WAVE head, so it is not merely too short to
    // hold one.
    std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '\n'};
    // The cuts are chosen by offset: 36 is 12 bytes of head plus the 24-byte format chunk, so that
    // file ends exactly where the data chunk would begin. Cutting 3 bytes off leaves 5 of the 8
    // declared data bytes. The 24-bit case has 12 bytes, four whole samples, so only the sample
    // size is at odds.
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    } cases[] = {
        {"text", text, "not a wave file"},
        {"empty", {}, "not a wave file"},
        {"floating point", with([](WaveSpec& s) { s.tag = 3; }), "not PCM"},
        {"compressed", with([](WaveSpec& s) { s.tag = 2; }), "not PCM"},
        {"24 bits", with([](WaveSpec& s) { s.bits = 24; s.pcm.resize(12); }), "unsupported sample size"},
        {"six channels", with([](WaveSpec& s) { s.channels = 6; }), "unsupported channels"},
        {"no rate", with([](WaveSpec& s) { s.rate = 0; }), "unsupported rate"},
        {"data cut short", cut(wave(good), wave(good).size() - 3), "truncated"},
        {"no data chunk", cut(wave(good), 36), "truncated"},
        {"chunk past the end", with([](WaveSpec& s) { s.before_data = {'j', 'u', 'n', 'k', 0xFF, 0xFF, 0xFF, 0x7F}; }),
         "truncated"},
        // Eight seconds of 8-bit mono at 4000 Hz would be fine; a minute and
        // more would take too much memory once converted.
        {"converts too long", with([](WaveSpec& s) { s.bits = 8, s.rate = 4000, s.pcm.assign(4000 * 130, 128); }),
         "too large"},
    };
    for (const Case& c : cases) {
        TavrinWave w;
        // Fresh for each case, so a reason left by the previous one cannot pass for this one's.
        std::string error;
        EXPECT_FALSE(tavrin_parse_wave(c.bytes.data(), c.bytes.size(), &w, &error)) << c.name;
        EXPECT_EQ(error, c.why) << c.name;
    }
}

TEST(Wave, EveryCutOfAGoodFileIsReadOrRefusedAndNeverReadPastItsEnd) {
    WaveSpec s;
    s.pcm = pcm16({5, 6, 7, 8, 9, 10});
    s.before_data = {'f', 'a', 'c', 't', 4, 0, 0, 0, 1, 2, 3, 4};
    auto b = wave(s);
    // The file is 12 + 24 + 12 + 8 + 12 = 68 bytes, and n runs from the empty prefix up to and
    // including the whole.
    for (size_t n = 0; n <= b.size(); ++n) {
        // Its own allocation, so that a read past n is caught.
        std::vector<uint8_t> prefix(b.begin(), b.begin() + long(n));
        TavrinWave w;
        std::string error;
        bool ok = tavrin_parse_wave(prefix.data(), prefix.size(), &w, &error);
        // Only the full length is accepted. At n = 66 five complete samples remain, yet the file
        // is refused because its data chunk declares six.
        EXPECT_EQ(ok, n == b.size()) << n << " " << error;
    }
}

// A directory for one test at a time: the name depends only on the process id, so two alive
// together in one process would share it, and the second would empty the first.
struct TempDir {
    fs::path path = fs::temp_directory_path() / ("tavrin_wave_" + std::to_string(getpid()));
    TempDir() {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() {
        // With an error code the removal reports failure without throwing, which would end the
        // process from inside a destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(Wave, FilesAreReadOnlyWhenSmallEnoughAndPlain) {
    TempDir dir;
    WaveSpec s;
    s.pcm = pcm16({1, 2});
    auto b = wave(s);
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before anything resizes or reads it.
    std::ofstream(dir.path / "ok.wav", std::ios::binary).write(reinterpret_cast<const char*>(b.data()), long(b.size()));
    std::ofstream(dir.path / "huge.wav", std::ios::binary).write(reinterpret_cast<const char*>(b.data()), long(b.size()));
    // One byte over the limit. The file still begins with a good wave, so its size is the only
    // ground for refusal.
    fs::resize_file(dir.path / "huge.wav", uint64_t(kTavrinWaveMaxBytes) + 1);  // sparse: nothing is written
    // The target is the file that reads well, so the refusal is about the link itself.
    fs::create_symlink(dir.path / "ok.wav", dir.path / "link.wav");
    fs::create_directory(dir.path / "folder.wav");
    struct Case {
        const char* name;
        bool ok;
        const char* why;
    } cases[] = {{"ok.wav", true, ""},
                 {"huge.wav", false, "too large"},
                 {"missing.wav", false, "file not found"},
                 {"link.wav", false, "cannot open"},
                 {"folder.wav", false, "not a file"}};
    for (const Case& c : cases) {
        TavrinWave w;
        std::string error;
        EXPECT_EQ(tavrin_read_wave((dir.path / c.name).string(), &w, &error), c.ok) << c.name;
        // Checked on success as well: ok.wav must leave the error empty.
        EXPECT_EQ(error, c.why) << c.name;
    }
}

TEST(Wave, TheWriterKeepsAWholeFileAsItGrows) {
    TempDir dir;
    fs::path p = dir.path / "mix.wav";
    TavrinWaveWriter writer;
    std::string error;
    ASSERT_TRUE(writer.open(p.string(), kTavrinSoundRate, &error)) << error;
    TavrinWave w;
    // Read back by path while the writer is still open, so the headers must already be in the file
    // and describe zero samples.
    ASSERT_TRUE(tavrin_read_wave(p.string(), &w, &error)) << error;
    EXPECT_TRUE(w.samples.empty());
    const int16_t a[] = {1, -2, 3};
    const int16_t c[] = {32767, -32768};
    ASSERT_TRUE(writer.append(a, 3));
    ASSERT_TRUE(tavrin_read_wave(p.string(), &w, &error)) << error;  // while still open
    EXPECT_EQ(w.samples, (std::vector<int16_t>{1, -2, 3}));
    ASSERT_TRUE(writer.append(c, 2));
    writer.close();
    ASSERT_TRUE(tavrin_read_wave(p.string(), &w, &error)) << error;
    // w still held three samples from the previous read; getting exactly five shows that a read
    // replaces them and does not append.
    EXPECT_EQ(w.samples, (std::vector<int16_t>{1, -2, 3, 32767, -32768}));
    // 44 bytes of headers (12 + 24 + 8) and five samples of 2 bytes.
    EXPECT_EQ(fs::file_size(p), 44u + 10u);

    // The folder "none" is never made, so opening fails with the system's own message. The same
    // writer is used again after its close.
    EXPECT_FALSE(writer.open((dir.path / "none" / "x.wav").string(), kTavrinSoundRate, &error));
    EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
