// The file backend: the mix written on the library's clock (the display's
// when it offers one).
#include <algorithm>
#include <filesystem>
#include <vector>

#include "tavrin/display_interface.h"
#include "tavrin/sound_backends.h"
#include "platform/xvt/util/clock.h"

// ------------------------------------------------------------------ file

TavrinFileSoundBackend::TavrinFileSoundBackend(const std::string& path, int64_t max_seconds) {
    start_ms_ = tavrin_clock().now_ms();
    max_frames_ = uint64_t(std::max<int64_t>(max_seconds, 0)) * kTavrinSoundRate;
    writer_.open(path, kTavrinSoundRate, &error_);
    if (writer_.is_open()) requests_.open(request_record_path(path), std::ios::out | std::ios::trunc);
}

std::string TavrinFileSoundBackend::request_record_path(const std::string& wave_path) {
    std::filesystem::path record(wave_path);
    record.replace_extension(".txt");
    // A wave named *.txt keeps its own name; its record gets another.
    if (record == std::filesystem::path(wave_path)) record += ".requests";
    return record.string();
}

void TavrinFileSoundBackend::note_request(int32_t operation, int32_t argument) {
    if (!requests_.is_open() || requests_written_ >= kMaxRequests) return;
    requests_ << operation << ' ' << argument << '\n';
    requests_.flush();
    ++requests_written_;
}

void TavrinFileSoundBackend::advance() {
    int64_t elapsed = tavrin_clock().now_ms() - start_ms_;
    uint64_t due = elapsed > 0 ? uint64_t(elapsed) * kTavrinSoundRate / 1000 : 0;
    std::lock_guard lock(mutex_);
    std::vector<int16_t> chunk;
    while (rendered_ < due) {
        size_t n = size_t(std::min<uint64_t>(due - rendered_, kTavrinSoundRate));
        chunk.resize(n);
        mix(chunk.data(), n);
        // Past the file's bound the sounds still run their course, unheard.
        if (rendered_ < max_frames_ && writer_.is_open())
            writer_.append(chunk.data(), size_t(std::min<uint64_t>(n, max_frames_ - rendered_)));
        rendered_ += n;
    }
}

uint64_t TavrinFileSoundBackend::frames_now() {
    advance();
    return writer_.frames();
}
