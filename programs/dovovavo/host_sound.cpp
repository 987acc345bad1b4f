// The host copy's sound hook: the game screen and the autoplay ask it for
// the game's sounds. The host user's machine plays them through its sound
// server with the display's own player and sound table (the wave files of
// the data root's sound folder, one sound at a time over a looping crowd);
// while a remote user is linked the same request goes on to his display
// through the remote copy's sound export.
#include <cstdio>
#include <memory>
#include <string>

#include "host/globals.h"
#include "host/hooks.h"
#include "programs/dovovavo/host_program.h"
#include "tavrin/player/sound_cues.h"
#include "tavrin/sound_backends.h"
#include "ui/kit/bapp.h"

namespace dvv {

namespace {

struct Player {
    std::unique_ptr<TavrinSoundBackend> backend;
    bool tried = false;
    uint32_t devices[TAVRIN_SOUND_COUNT] = {};
    uint32_t current = 0;
    std::string loop;  // the crowd under the sounds: empty, none
    bool looping = false;
};
Player player;

std::string wave_path(const std::string& file) {
    const char* root = host_data_root();
    return std::string(root ? root : ".") + "/data/" + file;
}

// The machine's sound server, looked for once when the game first loads
// its sounds; said in one line.
TavrinSoundBackend* backend() {
    if (!player.tried) {
        player.tried = true;
        std::string description, error;
        player.backend = tavrin_open_server_backend(&description, &error);
        if (player.backend)
            std::fprintf(stderr, "dovovavo: sound: the host user hears the game through %s\n", description.c_str());
        else
            std::fprintf(stderr, "dovovavo: sound: no sound server answers (%s); the host user's game is silent\n",
                         error.c_str());
    }
    return player.backend.get();
}

void stop_all(TavrinSoundBackend* b) {
    if (player.current) b->stop(player.current), player.current = 0;
    if (player.looping) b->loop_stop(), player.looping = false;
}

void loop(TavrinSoundBackend* b, const std::string& wave) {
    if (player.looping && player.loop == wave) return;
    player.loop = wave;
    if (player.looping) b->loop_stop();
    player.looping = player.current == 0 && b->loop_start(wave_path(wave));
}

void play(TavrinSoundBackend* b, uint32_t device) {
    if (!device) return;
    stop_all(b);
    player.current = device;
    b->play(device);
}

void request(TavrinSoundBackend* b, int operation, int argument) {
    switch (operation) {
        case 1:
            for (int i = 0; i < TAVRIN_SOUND_COUNT; ++i) {
                std::string why;
                if (!player.devices[i])
                    player.devices[i] = b->open(wave_path(std::string(kTavrinSoundWaves[i]) + ".wav"), &why);
            }
            break;
        case 0:
            stop_all(b);
            player.loop.clear();
            for (uint32_t& d : player.devices) {
                if (d) b->close(d);
                d = 0;
            }
            break;
        case 2: {
            const TavrinEffectCue cue = tavrin_effect_cue(argument);
            switch (cue.kind) {
                case TavrinEffectCue::kPlay: play(b, player.devices[cue.sound]); break;
                case TavrinEffectCue::kLoop: loop(b, cue.loop); break;
                case TavrinEffectCue::kStopAndLoop: stop_all(b), loop(b, cue.loop); break;
                case TavrinEffectCue::kEndLoopPlay: player.loop.clear(), play(b, player.devices[cue.sound]); break;
                case TavrinEffectCue::kNothing: break;
            }
            break;
        }
        case 3:
            if (argument >= 0 && argument <= 2) play(b, player.devices[USA + argument]);
            break;
        case 4: play(b, player.devices[BAT]); break;
        case 5:
            player.loop.clear();
            stop_all(b);
            break;
        default: break;
    }
}

}  // namespace

void host_sound(int operation, int argument) {
    HostProgram& h = host_program();
    // Kept in order for the script to report (the oldest forgotten past
    // the bound), whether or not anything is heard. Load and close open
    // and close the sound device as the display's do, which the game reads
    // back before it asks for the anthem.
    if (h.sounds_heard.size() >= HostProgram::kSoundsKept) h.sounds_heard.pop_front();
    h.sounds_heard.emplace_back(operation, argument);
    if (operation == 1) soundblaster = 1;
    if (operation == 0) soundblaster = 0;
    // Heard only where a person sits at the host user's screen.
    if (h.presenter && (operation == 1 || player.tried))
        if (TavrinSoundBackend* b = backend()) request(b, operation, argument);
    if (h.remote_running && h.application && h.application->itsPeer) remote_sound(operation, argument);
}

void host_sound_idle() {
    TavrinSoundBackend* b = player.backend.get();
    if (!b) return;
    // A sound that has ended brings the crowd back under the next one.
    while (uint32_t device = b->take_finished()) {
        if (device != player.current) continue;
        player.current = 0;
        if (!player.loop.empty()) {
            const std::string wave = player.loop;
            player.loop.clear();
            loop(b, wave);
        }
    }
}

std::string sounds_heard_text() {
    std::string out;
    for (const auto& [operation, argument] : host_program().sounds_heard) {
        char pair[32];
        std::snprintf(pair, sizeof pair, "%s%d:%d", out.empty() ? "" : " ", operation, argument);
        out += pair;
    }
    return out;
}

}  // namespace dvv
