// Wave files: reading the game's sounds into the one form the mixer plays,
// and writing what was mixed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Everything is mixed as 16-bit mono at this rate.
inline constexpr int kTavrinSoundRate = 22050;
// A wave file larger than this is not read at all (the game's sounds are a
// few seconds; a file of minutes is a mistake, not a sound to hold in memory).
inline constexpr int64_t kTavrinWaveMaxBytes = 16 << 20;
// Nor is one that would last longer than this once converted.
inline constexpr int64_t kTavrinWaveMaxFrames = int64_t(kTavrinSoundRate) * 120;

struct TavrinWave {
    std::vector<int16_t> samples;  // mono, kTavrinSoundRate
};

// Reads a RIFF WAVE file of 8- or 16-bit PCM, mono or stereo, at any rate
// from 4000 to 96000 Hz, converting it to the mixer's form. False with the
// reason in error for a file that is missing, not a wave file, of another
// encoding, truncated or too large. Reads at most kTavrinWaveMaxBytes.
bool tavrin_read_wave(const std::string& path, TavrinWave* wave, std::string* error);
// The same, over bytes already in memory.
bool tavrin_parse_wave(const uint8_t* data, size_t size, TavrinWave* wave, std::string* error);

// A 16-bit mono PCM wave file written as it grows: the header's sizes are
// brought up to date after every append, so the file is whole whenever the
// writer stops.
class TavrinWaveWriter {
public:
    TavrinWaveWriter() = default;
    ~TavrinWaveWriter();
    TavrinWaveWriter(const TavrinWaveWriter&) = delete;
    TavrinWaveWriter& operator=(const TavrinWaveWriter&) = delete;

    // Creates (or empties) the file; false with the reason in error.
    bool open(const std::string& path, int rate, std::string* error);
    bool is_open() const { return file_ != nullptr; }
    // Appends samples; false once writing has failed.
    bool append(const int16_t* samples, size_t n);
    uint64_t frames() const { return frames_; }
    void close();

private:
    bool patch_header();
    std::FILE* file_ = nullptr;
    uint64_t frames_ = 0;
};
