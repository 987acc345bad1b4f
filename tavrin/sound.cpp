/*
 * Decides what the game is heard playing: one device sound at a time, and a loop that stops while
 * a device sounds and comes back when it ends. Requests come in through sound(), where operation 1
 * opens the devices and installs the hooks; the others do nothing until that is done. Finished
 * notices are taken from the backend directly by pumpsoundnotify(), or between messages by
 * sound_idle() through soundmessagehook(), and both ways end in device_finished(). The state
 * shared by all this is g, and g_backend is where the sound goes.
 */
#include "tavrin/sound.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

#include "tavrin/display_interface.h"
#include "tavrin/folders.h"
#include "tavrin/player/sound_cues.h"
#include "tavrin/sound_backends.h"
#include "tavrin/gfx.h"
#include "platform/xvt/util/clock.h"
#include "tessel/core/export.h"

extern "C" int16_t displayon;
// 0 lets operation 1 load the sounds and 1 means they are loaded. With another value load() stops
// early and sound() ignores the remaining operations, so the sounds stay off.
extern "C" int32_t soundblaster;

namespace fs = std::filesystem;

namespace {

// Plays nothing, but queues a device as finished as soon as it is played, so code that waits for a
// sound's end moves on at once.
class SilentBackend final : public TavrinSoundBackend {
public:
    // Nothing is read: where nothing is heard, only a missing file is
    // worth saying.
    uint32_t open(const std::string& path, std::string* error) override {
        std::error_code ec;
        if (!fs::is_regular_file(path, ec)) {
            *error = "file not found";
            return 0;
        }
        // Counts from 1, as 0 is the answer for failure.
        return ++last_;
    }
    void close(uint32_t) override {}
    void play(uint32_t device) override { finished_.push_back(device); }
    void stop(uint32_t) override {}
    void pause(uint32_t) override {}
    void resume(uint32_t) override {}
    bool loop_start(const std::string& path) override {
        std::error_code ec;
        return fs::is_regular_file(path, ec);
    }
    void loop_stop() override {}
    uint32_t take_finished() override {
        if (finished_.empty()) return 0;
        uint32_t d = finished_.front();
        finished_.pop_front();
        return d;
    }

private:
    uint32_t last_ = 0;
    std::deque<uint32_t> finished_;
};

SilentBackend g_silent;
// The backend in use: one a test installed, else the one chosen when the
// sounds were first loaded (as the display asked, once), else silence.
TavrinSoundBackend* g_backend = &g_silent;
// Borrowed from the caller, while g_chosen owns the backend it points to.
TavrinSoundBackend* g_installed = nullptr;
std::unique_ptr<TavrinSoundBackend> g_chosen;
bool g_choice_made = false;

void log_line(const std::string& text) {
    const TavrinDisplayInterface* d = tavrin_display();
    if (d && d->log) d->log(text.c_str());
}

void sound_idle();

// Which output the display asked for, and whether it answers. Said once in
// the display's log.
void choose_backend() {
    if (g_installed || g_choice_made) return;
    // Set before the attempt, so an output that fails is not tried again at the next request.
    g_choice_made = true;
    const TavrinDisplayInterface* d = tavrin_display();
    const char* asked = d && d->sound_output ? d->sound_output() : nullptr;
    std::string want = asked ? asked : "";
    if (want == "auto") {
        std::string description, error;
        g_chosen = tavrin_open_server_backend(&description, &error);
        if (g_chosen)
            log_line("sound: playing through " + description);
        else
            log_line("sound: no sound server answers (" + error + "); the game is silent");
    } else if (want.rfind("file:", 0) == 0) {
        std::string path = want.substr(5);
        auto file = std::make_unique<TavrinFileSoundBackend>(path);
        if (file->is_open()) {
            log_line("sound: what would be heard is written to " + path);
            g_chosen = std::move(file);
        } else {
            log_line("sound: cannot write " + path + " (" + file->error() + "); the game is silent");
        }
    } else if (d && d->log) {
        log_line("sound: off; the game is silent");
    }
    if (g_chosen) g_backend = g_chosen.get();
}

constexpr int32_t kTimerId = 1000, kTimerPeriod = 1000;
constexpr int64_t kBusyStretchMs = 771;

// current is the device being heard, 0 for none. loop_wave is the loop that is wanted, while
// looping says that the backend is playing it; under a device sound or a pause the name stays and
// looping is false.
struct SoundState {
    uint32_t devices[TAVRIN_SOUND_COUNT] = {};
    uint32_t current = 0;
    std::string loop_wave;  // empty: none
    bool looping = false;
    bool paused = false;
    int16_t anthem = 0;
    uintptr_t game_window = 0;
    int64_t busy_since = -1;
};
SoundState g;

std::string wave_path(const std::string& file) {
    const fs::path& data = tavrin_folders().data;
    if (auto found = tavrin_find_file(data, file)) return found->string();
    // A file that was not found still gets a full path, so the error can name where it was
    // expected.
    return (data / file).string();
}

// A failure is logged and shown but answers 0, so load() goes on with the other sounds and
// playdevice() skips this one.
uint32_t opensound(const std::string& name) {
    std::string path = wave_path(name);
    std::string error;
    uint32_t device = g_backend->open(path, &error);
    if (device == 0) {
        char text[512];
        std::snprintf(text, sizeof text, "Error (%.100s) opening sound '%s'", error.c_str(), path.c_str());
        log_line(std::string("sound: ") + text);
        if (const TavrinDisplayInterface* d = tavrin_display()) d->post_error(text);
    }
    return device;
}

void closesound(uint32_t device) {
    if (device) g_backend->close(device);
}

// Leaves loop_wave in place, so the loop can come back; callers that want it gone clear the name
// themselves.
void stop_loop() {
    if (g.looping) {
        g_backend->loop_stop();
        g.looping = false;
    }
}

void stopsounds() {
    if (g.current) {
        g_backend->stop(g.current);
        g.current = 0;
        g.anthem = 0;
    }
    stop_loop();
}

void loopwave(const std::string& name) {
    // Asking for the loop already playing must not start it over from its beginning.
    if (g.looping && g.loop_wave == name) return;
    g.loop_wave = name;
    // Under a device sound or a pause the loop is only remembered; device_finished() or
    // resumesounds() starts it later.
    if (g.current == 0 && !g.paused) g.looping = g_backend->loop_start(wave_path(name));
}

// The device has finished: the loop underneath comes back.
void device_finished(uint32_t device) {
    // A notice may arrive after another device has taken over; acting on it would mark the new
    // sound as ended.
    if (device == 0 || device != g.current) return;
    g.current = 0;
    g.anthem = 0;
    if (!g.loop_wave.empty()) loopwave(g.loop_wave);
}

void playdevice(uint32_t device) {
    // A sound whose file could not be opened is not heard, and does not
    // silence what is heard either (the crowd would otherwise fall silent
    // until the next sound, for a file that is missing).
    if (device == 0) return;
    // During a pause the old sound is still stopped, but the new one is dropped, not kept for
    // later.
    stopsounds();
    if (!g.paused) {
        // Must be set before the pump. With the silent backend, play() queues the device at once,
        // and device_finished() accepts the notice only if it matches current; the loop then
        // returns within this call.
        g.current = device;
        g_backend->play(device);
        pumpsoundnotify();
    }
}

// A device is paused where it is and goes on from there; the loop is stopped, and loop_start()
// begins it again on resume.
void pausesounds() {
    g.paused = true;
    if (g.current) g_backend->pause(g.current);
    stop_loop();
}

void resumesounds() {
    // Cleared first, because loopwave() does not start anything while paused is set.
    g.paused = false;
    if (g.current)
        g_backend->resume(g.current);
    else if (!g.loop_wave.empty())
        loopwave(g.loop_wave);
}

void load() {
    std::error_code ec;
    tavrin_settle_folders(fs::current_path(ec));
    // A repeated load still settles the folders but opens no devices again.
    if (soundblaster != 0) return;
    choose_backend();
    for (int i = 0; i < TAVRIN_SOUND_COUNT; ++i) g.devices[i] = opensound(std::string(kTavrinSoundWaves[i]) + ".wav");
    g.game_window = findgamewindow();
    if (const TavrinDisplayInterface* d = tavrin_display()) {
        d->set_message_hook(soundmessagehook);
        if (d->set_idle_hook) d->set_idle_hook(sound_idle);
        if (g.game_window) d->timer_start(g.game_window, kTimerId, kTimerPeriod);
    }
    soundblaster = 1;
}

void unload() {
    for (uint32_t& device : g.devices) {
        closesound(device);
        // With the slot at 0, playdevice() ignores this sound until the next load.
        device = 0;
    }
    g.current = 0;  // a closed device cannot finish any more
    if (const TavrinDisplayInterface* d = tavrin_display(); d && g.game_window) d->timer_stop(g.game_window, kTimerId);
    soundblaster = 0;
}

// The anthem is heard to its end, or until the user presses a key or a
// button: the game's sounds that would stop it (a bat, the dice, a crowd)
// are not played meanwhile. A loop is only remembered, as under any sound.
bool anthem_playing() { return g.anthem && g.current != 0; }

void effect(int32_t n) {
    // Effects 11 and 16 are let through because they only set the loop, which loopwave() just
    // remembers while the anthem plays.
    if (anthem_playing() && n != 11 && n != 16) return;
    const TavrinEffectCue cue = tavrin_effect_cue(n);
    switch (cue.kind) {
        case TavrinEffectCue::kPlay: playdevice(g.devices[cue.sound]); break;
        case TavrinEffectCue::kLoop: loopwave(cue.loop); break;
        case TavrinEffectCue::kStopAndLoop:
            stopsounds();
            loopwave(cue.loop);
            break;
        case TavrinEffectCue::kEndLoopPlay:
            // The name goes first, or the end of the sound would bring the old loop back.
            // stopsounds() is called here as well because playdevice() returns before its own stop
            // when the device is 0.
            g.loop_wave.clear();
            stopsounds();
            playdevice(g.devices[cue.sound]);
            break;
        case TavrinEffectCue::kNothing: break;
    }
}

// Between the display's messages: a server that went away is said once,
// and the notices of sounds that ended reach the hook as the window system
// would deliver them.
void sound_idle() {
    std::string trouble = tavrin_server_backend_trouble(g_backend);
    if (!trouble.empty()) log_line("sound: the sound server went away (" + trouble + "); the game goes on silent");
    while (uint32_t device = g_backend->take_finished())
        soundmessagehook(g.game_window, TAVRIN_MSG_SOUND_DONE, 1, intptr_t(device));
}

}  // namespace

// The caller keeps ownership, and the backend must outlive its use here. Null goes back to silence
// and lets the output be chosen afresh. The state is reset because its device numbers belong to
// the previous backend.
void tavrin_set_sound_backend(TavrinSoundBackend* backend) {
    g_installed = backend;
    g_chosen.reset();
    g_choice_made = false;
    g_backend = backend ? backend : &g_silent;
    g = SoundState{};
    soundblaster = 0;
}

// Takes one notice per call; 0, for none waiting, is ignored by device_finished().
void pumpsoundnotify() { device_finished(g_backend->take_finished()); }

void tavrin_note_sound_request(int32_t operation, int32_t argument) {
    // Chosen first, so that a request noted before the sounds are loaded reaches the backend that
    // will play them.
    choose_backend();
    g_backend->note_request(operation, argument);
}

void sound(int32_t operation, int32_t argument) {
    // Operations 0 and 1 pass even with displayon at 0, so loading and unloading still work then.
    if (displayon == 0 && operation > 1) return;
    if (operation == 1) {
        load();
        return;
    }
    if (soundblaster != 1) return;
    switch (operation) {
        case 0: unload(); break;
        case 2: effect(argument); break;
        case 3:
            if (argument == 0) playdevice(g.devices[USA]);
            if (argument == 1) playdevice(g.devices[CANADA]);
            if (argument == 2) playdevice(g.devices[BALLGAME]);
            // Set after the play, since the stopsounds() inside playdevice() clears the flag when
            // it stops a device.
            g.anthem = 1;
            break;
        case 4:
            if (anthem_playing()) break;
            playdevice(g.devices[BAT]);
            pumpsoundnotify();
            break;
        case 5:
            g.loop_wave.clear();
            stopsounds();
            break;
        default: break;
    }
}

int16_t soundmessagehook(uintptr_t window, uint32_t message, uintptr_t wparam, intptr_t lparam) {
    // A notice for another device falls through and changes nothing.
    if (message == TAVRIN_MSG_SOUND_DONE && lparam != 0 && uint32_t(lparam) == g.current) {
        device_finished(g.current);
        return 1;
    }
    if (message == TAVRIN_MSG_ACTIVATEAPP) {
        if (wparam == 0)
            pausesounds();
        else
            resumesounds();
        return 1;
    }
    // The test for 0 matters when no game window was found: a message without a window would
    // otherwise match and unload the sounds.
    if (message == TAVRIN_MSG_DESTROY && window != 0 && window == g.game_window) sound(0, 0);
    bool key = message >= TAVRIN_MSG_KEY_FIRST && message <= TAVRIN_MSG_KEY_LAST;
    bool button = message >= TAVRIN_MSG_BUTTON_FIRST && message <= TAVRIN_MSG_BUTTON_LAST;
    if (g.anthem && (key || button)) {
        stopsounds();
        // stopsounds() has already cleared current, so device_finished() would ignore a late
        // notice; the loop has to be restarted here.
        if (!g.loop_wave.empty()) loopwave(g.loop_wave);
    }
    return 1;
}

// Answers 1 for at most 771 ms at a stretch, so a long sound or a loop cannot hold up a waiting
// caller for good. If the first call is at 1000 ms, calls up to 1770 answer 1 and one at 1771
// answers 0; the next call starts a new stretch if something still plays.
int soundbusy() {
    int64_t now = tavrin_clock().now_ms();
    bool active = g.current != 0 || g.looping;
    if (active) {
        if (g.busy_since < 0) g.busy_since = now;
        if (now - g.busy_since < kBusyStretchMs) return 1;
    }
    g.busy_since = -1;
    return 0;
}

extern "C" {

TSL_EXPORT void playdelay(unsigned n) { delay_(0, n); }

// Up to 99, n counts 10 ms units; from 100 on, n - 100 counts 20 ms units. So 50 waits 500 ms and
// 150 waits 1000. A count of 0 waits half a unit: 5 ms for n = 0, 10 ms for n = 100.
TSL_EXPORT void delay_(int32_t mode, unsigned n) {
    int64_t unit = 10, count = n;
    if (n > 99) {
        unit = 20;
        count = int64_t(n) - 100;
    }
    if (count == 0) {
        count = 1;
        unit /= 2;
    }
    // Comes after the halving and overrides it: in mode 1, n = 0 waits 30 ms.
    if (mode == 1) unit = 30;
    const int64_t total = unit * count;
    TslClock& clock = tavrin_clock();
    // The time left is worked out from this start at each step, so sleeps that overrun do not add
    // up.
    const int64_t start = clock.now_ms();
    // Waits in small steps so that sound notices keep flowing during long waits.
    for (int64_t left = total; left > 0; left = total - (clock.now_ms() - start)) {
        // A wait of 100 ms or less leaves the notices for a later pump.
        if (total > 100) pumpsoundnotify();
        clock.sleep_ms(left < 5 ? left : 5);
    }
}

}  // extern "C"
