/*
 * Turns RIFF/WAVE files into mono 16-bit samples at the mixer's rate, and writes such samples out
 * as a wave file. Reading loads the whole file under a size limit, then walks its chunks until the
 * data chunk, which must come after the format chunk, and resamples that. Failures answer false
 * with a short reason. The writer brings the sizes in its header up to date after each successful
 * append, so closing has nothing left to fill in.
 */
#include "tavrin/wave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Built byte by byte, so neither the host's byte order nor the alignment of p matters.
uint32_t le32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
void put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = uint8_t(v >> (8 * i));
}
void put16(uint8_t* p, uint16_t v) {
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

bool fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// block is the size in bytes of one frame, that is, one sample for each channel.
struct Format {
    int channels = 0, rate = 0, bits = 0, block = 0;
};

// The fmt chunk: plain PCM, or the extensible form whose sub-format is PCM.
bool read_format(const uint8_t* p, uint32_t size, Format* f, std::string* error) {
    if (size < 16) return fail(error, "not a wave file");
    uint16_t tag = le16(p);
    // The extensible form keeps its sub-format tag at offset 24, so 26 bytes are needed to read
    // it. A shorter chunk gets tag 0 and is refused below as not PCM.
    if (tag == 0xFFFE) tag = size >= 26 ? le16(p + 24) : 0;
    f->channels = le16(p + 2);
    f->rate = int(le32(p + 4));
    f->block = le16(p + 12);
    f->bits = le16(p + 14);
    if (tag != 1) return fail(error, "not PCM");
    if (f->channels < 1 || f->channels > 2) return fail(error, "unsupported channels");
    if (f->bits != 8 && f->bits != 16) return fail(error, "unsupported sample size");
    if (f->rate < 4000 || f->rate > 96000) return fail(error, "unsupported rate");
    // Stereo 16-bit must give 4. The parser divides by block and steps through the data with it,
    // so it has to be nonzero and agree with the other fields.
    if (f->block != f->channels * f->bits / 8) return fail(error, "not a wave file");
    return true;
}

}  // namespace

// The wave is changed only on success: its samples are assigned after the last check that can
// fail.
bool tavrin_parse_wave(const uint8_t* data, size_t size, TavrinWave* wave, std::string* error) {
    if (size > size_t(kTavrinWaveMaxBytes)) return fail(error, "too large");
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return fail(error, "not a wave file");
    Format f;
    bool have_format = false;
    size_t at = 12;
    for (;;) {
        // at never passes size, so this subtraction cannot wrap. Each round moves on by at least
        // the 8 header bytes, so the walk ends.
        if (size - at < 8) return fail(error, have_format ? "truncated" : "not a wave file");
        const uint8_t* chunk = data + at;
        uint32_t chunk_size = le32(chunk + 4);
        at += 8;
        if (chunk_size > size - at) return fail(error, "truncated");
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (!read_format(data + at, chunk_size, &f, error)) return false;
            have_format = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!have_format) return fail(error, "not a wave file");
            const uint8_t* pcm = data + at;
            // A partial frame at the end is dropped: 10 bytes with a block of 4 give 2 frames.
            const size_t in_frames = chunk_size / size_t(f.block);
            // Linear resampling to the mixer's rate, channels averaged.
            const int64_t out_frames = int64_t(in_frames) * kTavrinSoundRate / f.rate;
            if (out_frames > kTavrinWaveMaxFrames) return fail(error, "too large");
            auto sample = [&](size_t frame) {
                // Interpolation asks for frame k + 1, which lies past the end at the last frame;
                // that frame is repeated instead. With no input frames there are no output frames
                // either, so this is not reached.
                if (frame >= in_frames) frame = in_frames - 1;
                int sum = 0;
                for (int c = 0; c < f.channels; ++c) {
                    const uint8_t* s = pcm + frame * size_t(f.block) + size_t(c * f.bits / 8);
                    // 8-bit samples are unsigned around 128: 255 becomes 127 * 256 = 32512, and 0
                    // becomes -32768.
                    sum += f.bits == 8 ? (int(s[0]) - 128) << 8 : int(int16_t(le16(s)));
                }
                return double(sum) / f.channels;
            };
            wave->samples.assign(size_t(out_frames), 0);
            for (int64_t i = 0; i < out_frames; ++i) {
                // x is the position in the input. For a file at half the mixer's rate, i = 3 gives
                // x = 1.5, so k = 1, t = 0.5 and the result is the mean of frames 1 and 2.
                double x = double(i) * f.rate / kTavrinSoundRate;
                size_t k = size_t(x);
                double t = x - double(k);
                double v = sample(k) * (1 - t) + sample(k + 1) * t;
                wave->samples[size_t(i)] = int16_t(v < -32768 ? -32768 : v > 32767 ? 32767 : v);
            }
            return true;
        }
        at += chunk_size;
        // The second test covers a file that ends without the padding byte; stepping past size
        // would make size - at wrap.
        if (chunk_size % 2 && at < size) ++at;  // chunks are word-aligned
    }
}

bool tavrin_read_wave(const std::string& path, TavrinWave* wave, std::string* error) {
    // O_NONBLOCK keeps the open from waiting on a pipe without a writer; the regular-file test
    // then refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(error, errno == ENOENT ? "file not found" : "cannot open");
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(error, "not a file");
    }
    if (st.st_size > kTavrinWaveMaxBytes) {
        ::close(fd);
        return fail(error, "too large");
    }
    std::vector<uint8_t> bytes(size_t(st.st_size));
    size_t got = 0;
    // A read may return less than asked. If the file shrinks meanwhile, only the bytes received
    // are parsed.
    while (got < bytes.size()) {
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    return tavrin_parse_wave(bytes.data(), got, wave, error);
}

TavrinWaveWriter::~TavrinWaveWriter() { close(); }

bool TavrinWaveWriter::open(const std::string& path, int rate, std::string* error) {
    close();
    file_ = std::fopen(path.c_str(), "wb");
    if (!file_) return fail(error, std::strerror(errno));
    uint8_t h[44] = {};
    std::memcpy(h, "RIFF", 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, 1);
    put32(h + 24, uint32_t(rate));
    put32(h + 28, uint32_t(rate) * 2);
    put16(h + 32, 2);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    frames_ = 0;
    if (std::fwrite(h, 1, sizeof h, file_) != sizeof h || !patch_header()) {
        close();
        return fail(error, "cannot write");
    }
    return true;
}

// The sizes sit at offsets 4 and 40; the first also counts the 36 header bytes after it, so 100
// frames give 236 and 200. The last seek returns to the end, where the next append must write.
bool TavrinWaveWriter::patch_header() {
    uint8_t size[4];
    uint64_t data = frames_ * 2;
    put32(size, uint32_t(36 + data));
    if (std::fseek(file_, 4, SEEK_SET) != 0 || std::fwrite(size, 1, 4, file_) != 4) return false;
    put32(size, uint32_t(data));
    if (std::fseek(file_, 40, SEEK_SET) != 0 || std::fwrite(size, 1, 4, file_) != 4) return false;
    return std::fseek(file_, 0, SEEK_END) == 0 && std::fflush(file_) == 0;
}

// A failed write closes the file, so later appends answer false until open() is called again.
bool TavrinWaveWriter::append(const int16_t* samples, size_t n) {
    if (!file_) return false;
    std::vector<uint8_t> bytes(n * 2);
    for (size_t i = 0; i < n; ++i) put16(&bytes[2 * i], uint16_t(samples[i]));
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        close();
        return false;
    }
    frames_ += n;
    if (!patch_header()) {
        close();
        return false;
    }
    return true;
}

void TavrinWaveWriter::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}
