// Sounds and music on the display: sixteen wave files held open as devices,
// one playing at a time, one looping sound underneath, everything paused
// while the display is in the background. Delays for the animation.
#pragma once

#include <cstdint>
#include <string>

// Where the sounds are actually played: the machine's sound server, a wave
// file, or nowhere, as the display asks when the sounds are first loaded
// (sound_backends.h). Silence opens a device for every wave file that exists
// and reports each play as finished at once.
class TavrinSoundBackend {
public:
    virtual ~TavrinSoundBackend() = default;
    // A device for the wave file, or 0 with the reason in error.
    virtual uint32_t open(const std::string& path, std::string* error) = 0;
    virtual void close(uint32_t device) = 0;
    // Plays from the start; the end is reported by take_finished (or by a
    // TAVRIN_MSG_SOUND_DONE message to the hook).
    virtual void play(uint32_t device) = 0;
    virtual void stop(uint32_t device) = 0;
    virtual void pause(uint32_t device) = 0;
    virtual void resume(uint32_t device) = 0;
    // Loops the wave file until loop_stop; false when it cannot be played.
    virtual bool loop_start(const std::string& path) = 0;
    virtual void loop_stop() = 0;
    // One pending end-of-play notice: the device, or 0 for none.
    virtual uint32_t take_finished() = 0;
    // A sound request as it came from the application, before the sound
    // rules act on it (a backend that keeps a record of them).
    virtual void note_request(int32_t /*operation*/, int32_t /*argument*/) {}
};

// Tests only: installs a backend (null: the display's choice again, made
// afresh at the next load) and resets the sound state to unloaded.
void tavrin_set_sound_backend(TavrinSoundBackend* backend);

void sound(int32_t operation, int32_t argument);
// A request the application sent, noted where the output keeps a record of
// them (the animation's own bat sounds are not requests).
void tavrin_note_sound_request(int32_t operation, int32_t argument);
int16_t soundmessagehook(uintptr_t window, uint32_t message, uintptr_t wparam, intptr_t lparam);
void pumpsoundnotify();
int soundbusy();

extern "C" {
void playdelay(unsigned n);
void delay_(int32_t mode, unsigned n);
}
