// The host copy's sound hook: the game screen and the autoplay ask it for
// the game's sounds. The host user's machine plays them through its sound
// server with the display's own player (the wave files of the data root's
// sound folder, one sound at a time over a looping crowd); while a remote
// user is linked the same request goes on to his display through the
// remote copy's sound export.
#include <cstdio>
#include <memory>
#include <string>

#include "host/globals.h"
#include "host/hooks.h"
#include "programs/dovovavo/host_program.h"
#include "tavrin/sound_backends.h"
#include "ui/kit/bapp.h"

namespace dvv {

namespace {

// The game's sounds by the names of their wave files: the effects' table
// order (effects 12 to 15 are crowd2 to crowd5), then the bat and the
// three anthems.
enum Sound { CROWD2, CROWD3, CROWD4, CROWD5, HR1, PEANUTS, SPLIT, TELE, YEARBOOK, HOTDOGS, DICE, ROLL, BAT, USA, CANADA,
             BALLGAME, SOUND_COUNT };
constexpr const char* kWaves[SOUND_COUNT] = {"crowd2", "crowd3", "crowd4",   "crowd5",  "hr1",  "peanuts",
                                             "split",  "tele",   "yearbook", "hotdogs", "dice", "roll",
                                             "bat",    "usa",    "canada",   "ballgame"};

struct Player {
    std::unique_ptr<TavrinSoundBackend> backend;
    bool tried = false;
    uint32_t devices[SOUND_COUNT] = {};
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
            for (int i = 0; i < SOUND_COUNT; ++i) {
                std::string why;
                if (!player.devices[i]) player.devices[i] = b->open(wave_path(std::string(kWaves[i]) + ".wav"), &why);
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
        case 2:
            switch (argument) {
                case 1: play(b, player.devices[HR1]); break;
                case 2: play(b, player.devices[PEANUTS]); break;
                case 3: play(b, player.devices[HOTDOGS]); break;
                case 4: play(b, player.devices[DICE]); break;
                case 5: play(b, player.devices[SPLIT]); break;
                case 6: stop_all(b), loop(b, "shake.wav"); break;
                case 7: player.loop.clear(), play(b, player.devices[ROLL]); break;
                case 8: play(b, player.devices[TELE]); break;
                case 9: play(b, player.devices[YEARBOOK]); break;
                case 11: loop(b, "crowd1.wav"); break;
                case 12: case 13: case 14: case 15: play(b, player.devices[CROWD2 + (argument - 12)]); break;
                case 16: loop(b, "crowd6.wav"); break;
                default: break;
            }
            break;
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
