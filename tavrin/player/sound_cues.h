// The game's sounds as the sound requests name them: the wave files held
// open as devices, and what each effect number plays. The display's sound
// rules and the host program's player read the same table.
#pragma once

#include <cstdint>

// The devices in the effect table's order (effects 12 to 15 are crowd2 to
// crowd5), then the bat and the three anthems.
enum TavrinSound { CROWD2, CROWD3, CROWD4, CROWD5, HR1, PEANUTS, SPLIT, TELE, YEARBOOK, HOTDOGS, DICE, ROLL, BAT, USA,
                   CANADA, BALLGAME, TAVRIN_SOUND_COUNT };
// Each device's wave file, without its ".wav".
inline constexpr const char* kTavrinSoundWaves[TAVRIN_SOUND_COUNT] = {
    "crowd2", "crowd3",  "crowd4", "crowd5", "hr1", "peanuts", "split",  "tele",
    "yearbook", "hotdogs", "dice", "roll",   "bat", "usa",     "canada", "ballgame"};

// What an effect request (sound operation 2) does.
struct TavrinEffectCue {
    enum Kind {
        kNothing,
        kPlay,         // the device plays (over the loop, which comes back after it)
        kLoop,         // the loop becomes this wave
        kStopAndLoop,  // everything stops, then the loop becomes this wave
        kEndLoopPlay,  // the loop is forgotten, everything stops, then the device plays
    } kind;
    int sound = 0;             // kPlay, kEndLoopPlay
    const char* loop = nullptr;  // kLoop, kStopAndLoop: the wave file
};

constexpr TavrinEffectCue tavrin_effect_cue(int32_t effect) {
    using C = TavrinEffectCue;
    switch (effect) {
        case 1: return {C::kPlay, HR1};
        case 2: return {C::kPlay, PEANUTS};
        case 3: return {C::kPlay, HOTDOGS};
        case 4: return {C::kPlay, DICE};
        case 5: return {C::kPlay, SPLIT};
        case 6: return {C::kStopAndLoop, 0, "shake.wav"};
        case 7: return {C::kEndLoopPlay, ROLL};
        case 8: return {C::kPlay, TELE};
        case 9: return {C::kPlay, YEARBOOK};
        case 11: return {C::kLoop, 0, "crowd1.wav"};
        case 12:
        case 13:
        case 14:
        case 15: return {C::kPlay, CROWD2 + (effect - 12)};
        case 16: return {C::kLoop, 0, "crowd6.wav"};
        default: return {C::kNothing};
    }
}
