// The machine's sound server through PulseAudio's simple API. PulseAudio
// (or PipeWire's PulseAudio service, on most desktops today) is the server a
// Linux desktop runs; its simple API is one blocking write of samples, which
// a thread of this backend feeds from the mixer in short slices. The client
// library is loaded when the display asks for the server, so neither the
// application side (which links this library) nor a display without sound
// carries it.
#include <dlfcn.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>
#include <thread>
#include <vector>

#include "tavrin/sound_backends.h"

namespace {

struct PulseApi {
    void* library = nullptr;
    decltype(&pa_simple_new) simple_new = nullptr;
    decltype(&pa_simple_write) simple_write = nullptr;
    decltype(&pa_simple_free) simple_free = nullptr;
    decltype(&pa_strerror) strerror = nullptr;

    bool load(std::string* error) {
        if (library) return true;
        void* lib = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib) {
            *error = "the PulseAudio client library is not installed";
            return false;
        }
        simple_new = reinterpret_cast<decltype(simple_new)>(dlsym(lib, "pa_simple_new"));
        simple_write = reinterpret_cast<decltype(simple_write)>(dlsym(lib, "pa_simple_write"));
        simple_free = reinterpret_cast<decltype(simple_free)>(dlsym(lib, "pa_simple_free"));
        strerror = reinterpret_cast<decltype(strerror)>(dlsym(lib, "pa_strerror"));
        if (!simple_new || !simple_write || !simple_free || !strerror) {
            dlclose(lib);
            *error = "the PulseAudio client library lacks the simple API";
            return false;
        }
        library = lib;  // kept for the life of the process
        return true;
    }
};
PulseApi g_pulse;

// 20 ms slices; the server holds about 100 ms ahead, so a stop or a pause
// is heard within a tenth of a second.
constexpr size_t kSlice = kTavrinSoundRate / 50;
constexpr uint32_t kAheadBytes = kTavrinSoundRate / 10 * 2;

class ServerBackend final : public TavrinMixingBackend {
public:
    explicit ServerBackend(pa_simple* stream) : stream_(stream) { thread_ = std::thread([this] { run(); }); }
    ~ServerBackend() override {
        quit_ = true;
        thread_.join();
        g_pulse.simple_free(stream_);
    }
    // Why the server went silent, once.
    std::string trouble() {
        if (!gone_ || reported_) return {};
        reported_ = true;
        return trouble_;
    }

protected:
    // A server that has gone away ends every sound at once: the game goes on
    // as it would with a sound that had finished.
    void advance() override {
        if (gone_) finish_now();
    }

private:
    void run() {
        std::vector<int16_t> slice(kSlice);
        while (!quit_) {
            {
                std::lock_guard lock(mutex_);
                mix(slice.data(), slice.size());
            }
            int error = 0;
            if (g_pulse.simple_write(stream_, slice.data(), slice.size() * 2, &error) < 0) {
                trouble_ = g_pulse.strerror(error);
                gone_ = true;
                return;
            }
        }
    }

    pa_simple* stream_;
    std::thread thread_;
    std::atomic<bool> quit_{false}, gone_{false};
    std::string trouble_;  // written by the thread before gone_ is set
    bool reported_ = false;
};

}  // namespace

std::unique_ptr<TavrinSoundBackend> tavrin_open_server_backend(std::string* description, std::string* error) {
    if (!g_pulse.load(error)) return nullptr;
    pa_sample_spec spec{};
    spec.format = PA_SAMPLE_S16LE;
    spec.rate = kTavrinSoundRate;
    spec.channels = 1;
    pa_buffer_attr attr{};
    attr.maxlength = uint32_t(-1);
    attr.tlength = kAheadBytes;
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    int code = 0;
    pa_simple* stream = g_pulse.simple_new(nullptr, "Kelvane display", PA_STREAM_PLAYBACK, nullptr, "Game sounds",
                                           &spec, nullptr, &attr, &code);
    if (!stream) {
        *error = g_pulse.strerror(code);
        return nullptr;
    }
    *description = "the PulseAudio sound server";
    return std::make_unique<ServerBackend>(stream);
}

std::string tavrin_server_backend_trouble(TavrinSoundBackend* backend) {
    auto* server = dynamic_cast<ServerBackend*>(backend);
    return server ? server->trouble() : std::string();
}
