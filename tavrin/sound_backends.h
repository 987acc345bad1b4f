// The sound backends that make sound: both mix the one playing device and
// the loop underneath from wave files read into memory; one hands the mix
// to the machine's sound server, the other writes it into a wave file on the
// library's clock (what a person at the display would have heard, for tests
// and for make run).
#pragma once

#include <cstdint>
#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "tavrin/sound.h"
#include "tavrin/wave.h"

// Devices and the loop, mixed: the device's sound and the loop play
// together (the loop is stopped by the caller while a device plays, as the
// sound rules want, but a mixer does not depend on it). A device that
// reaches its end is noticed once through take_finished.
class TavrinMixingBackend : public TavrinSoundBackend {
public:
    uint32_t open(const std::string& path, std::string* error) override;
    void close(uint32_t device) override;
    void play(uint32_t device) override;
    void stop(uint32_t device) override;
    void pause(uint32_t device) override;
    void resume(uint32_t device) override;
    bool loop_start(const std::string& path) override;
    void loop_stop() override;
    uint32_t take_finished() override;

protected:
    // Brings the output up to the present before a change takes effect.
    virtual void advance() {}
    // Mixes the next n frames into out (n samples) and moves on.
    void mix(int16_t* out, size_t n);
    // Ends whatever the device voice plays as if it had finished (a backend
    // that can no longer be heard).
    void finish_now();
    std::mutex mutex_;

private:
    struct Voice {
        uint32_t device = 0;  // 0: the loop (or no voice)
        std::shared_ptr<const TavrinWave> wave;
        size_t position = 0;
        bool paused = false;
    };
    std::map<uint32_t, std::shared_ptr<const TavrinWave>> devices_;
    std::map<std::string, std::shared_ptr<const TavrinWave>> loops_;  // read once per name
    uint32_t last_device_ = 0;
    Voice device_, loop_;
    std::deque<uint32_t> finished_;
};

// Writes what would have been heard into a 16-bit mono wave file, one
// sample per 1/kTavrinSoundRate s of the library's clock since the backend
// was made; a file stops growing at max_seconds. Beside it, a text record
// of the requests in the order they came, one "OPERATION ARGUMENT" a line
// (the wave's name with ".txt" for its extension): what the wave holds
// was asked for by them.
class TavrinFileSoundBackend final : public TavrinMixingBackend {
public:
    static constexpr int64_t kDefaultMaxSeconds = 3600;
    // The record keeps no more lines than this.
    static constexpr int kMaxRequests = 100000;
    // Opens the file; is_open() tells whether it could.
    explicit TavrinFileSoundBackend(const std::string& path, int64_t max_seconds = kDefaultMaxSeconds);
    bool is_open() const { return writer_.is_open(); }
    const std::string& error() const { return error_; }
    // Tests: the frames written so far (after bringing the file up to now).
    uint64_t frames_now();
    void note_request(int32_t operation, int32_t argument) override;
    // Where the record of the requests is written.
    static std::string request_record_path(const std::string& wave_path);

protected:
    void advance() override;

private:
    std::ofstream requests_;
    int requests_written_ = 0;
    TavrinWaveWriter writer_;
    std::string error_;
    int64_t start_ms_ = 0;
    uint64_t max_frames_ = 0;
    uint64_t rendered_ = 0;
};

// The machine's sound server (PulseAudio's simple API, loaded when first
// asked for): null with the reason in error when no server answers.
std::unique_ptr<TavrinSoundBackend> tavrin_open_server_backend(std::string* description, std::string* error);
// A server backend's trouble since the last call: empty, or why it went
// silent (reported once).
std::string tavrin_server_backend_trouble(TavrinSoundBackend* backend);
