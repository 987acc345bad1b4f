// The mixer under both sound backends that make sound.
#include "tavrin/sound_backends.h"

#include <algorithm>
#include <filesystem>
#include <vector>

// The wave is read before the mutex is taken, so a slow disk does not hold up a thread that is
// mixing. A failed read answers 0 and uses up no device number.
uint32_t TavrinMixingBackend::open(const std::string& path, std::string* error) {
    auto wave = std::make_shared<TavrinWave>();
    if (!tavrin_read_wave(path, wave.get(), error)) return 0;
    std::lock_guard lock(mutex_);
    devices_[++last_device_] = std::move(wave);
    return last_device_;
}

void TavrinMixingBackend::close(uint32_t device) {
    advance();
    std::lock_guard lock(mutex_);
    if (device_.device == device) device_ = Voice{};
    devices_.erase(device);
}

// Replaces the one device voice and starts at its first sample; the sound it cuts off gets no
// finished notice. An unknown device leaves the current voice alone. advance() runs before the
// lock because an override may take the mutex itself, through finish_now().
void TavrinMixingBackend::play(uint32_t device) {
    advance();
    std::lock_guard lock(mutex_);
    auto it = devices_.find(device);
    if (it == devices_.end()) return;
    device_ = Voice{device, it->second, 0, false};
}

void TavrinMixingBackend::stop(uint32_t device) {
    advance();
    std::lock_guard lock(mutex_);
    if (device_.device == device) device_ = Voice{};
}

void TavrinMixingBackend::pause(uint32_t device) {
    advance();
    std::lock_guard lock(mutex_);
    if (device_.device == device) device_.paused = true;
}

void TavrinMixingBackend::resume(uint32_t device) {
    advance();
    std::lock_guard lock(mutex_);
    if (device_.device == device) device_.paused = false;
}

bool TavrinMixingBackend::loop_start(const std::string& path) {
    advance();
    std::shared_ptr<const TavrinWave> wave;
    {
        std::lock_guard lock(mutex_);
        auto it = loops_.find(path);
        if (it != loops_.end()) wave = it->second;
    }
    if (!wave) {
        auto read = std::make_shared<TavrinWave>();
        std::string error;
        // An empty loop would never move on: it is as good as none. Either
        // way the loop that played before ends, as a new loop replaces it.
        if (!tavrin_read_wave(path, read.get(), &error) || read->samples.empty()) {
            std::lock_guard lock(mutex_);
            loop_ = Voice{};
            return false;
        }
        wave = read;
    }
    std::lock_guard lock(mutex_);
    // The decoded wave is kept under its path, so starting the same loop again does not go back to
    // the disk.
    loops_[path] = wave;
    loop_ = Voice{0, wave, 0, false};
    return true;
}

void TavrinMixingBackend::loop_stop() {
    advance();
    std::lock_guard lock(mutex_);
    loop_ = Voice{};
}

uint32_t TavrinMixingBackend::take_finished() {
    advance();
    std::lock_guard lock(mutex_);
    if (finished_.empty()) return 0;
    uint32_t d = finished_.front();
    finished_.pop_front();
    return d;
}

// Must not call advance(): the server backend's advance() calls this, and the two would recurse.
// Clearing the voice keeps a second call from queuing the same notice twice.
void TavrinMixingBackend::finish_now() {
    std::lock_guard lock(mutex_);
    if (device_.wave) finished_.push_back(device_.device);
    device_ = Voice{};
}

// Called with the mutex held.
void TavrinMixingBackend::mix(int16_t* out, size_t n) {
    std::vector<int32_t> sum(n, 0);
    if (device_.wave && !device_.paused) {
        const auto& s = device_.wave->samples;
        // The inner min keeps the subtraction from wrapping. With 1000 samples, position 800 and n
        // = 400, take is 200 and the device adds nothing to the other 200.
        size_t take = std::min(n, s.size() - std::min(device_.position, s.size()));
        for (size_t i = 0; i < take; ++i) sum[i] += s[device_.position + i];
        device_.position += take;
        if (device_.position >= s.size()) {
            finished_.push_back(device_.device);
            device_ = Voice{};
        }
    }
    if (loop_.wave) {
        const auto& s = loop_.wave->samples;
        for (size_t i = 0; i < n; ++i) {
            // Relies on loop_start() refusing a wave without samples, for which even index 0 would
            // be out of range.
            sum[i] += s[loop_.position];
            if (++loop_.position == s.size()) loop_.position = 0;
        }
    }
    // Summed in 32 bits and clipped here: 30000 + 10000 gives 32767, where a 16-bit sum would wrap
    // to a negative value.
    for (size_t i = 0; i < n; ++i) out[i] = int16_t(std::clamp(sum[i], -32768, 32767));
}
