// The sample league's sounds, made by our code: crowds, the bat, dice and
// cards, the vendors, the telephone, the yearbook and three tunes for before
// the game (the openings of two anthems and of the ballpark song, all old
// enough to be everybody's). Each is a short 16-bit mono wave file at
// 22050 Hz; the loops (crowd1, crowd6, shake) end where they begin.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <functional>

#include "host/sample_art.h"

namespace host {

namespace {

constexpr int kRate = 22050;
constexpr double kTau = 6.283185307179586;

using Samples = std::vector<double>;  // -1 .. 1

size_t frames(double seconds) { return size_t(seconds * kRate); }

// The same noise every time the sample is made.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed ? seed : 1) {}
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483648.0 - 1.0;
    }
};

// A two-pole resonator: noise through it is a band around f.
struct Band {
    double a1, a2, gain, y1 = 0, y2 = 0;
    Band(double f, double q) {
        double r = std::exp(-kTau * f / q / kRate);
        a1 = 2 * r * std::cos(kTau * f / kRate);
        a2 = -r * r;
        gain = 1 - r;
    }
    double operator()(double x) {
        double y = gain * x + a1 * y1 + a2 * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Adds a tone with a few harmonics (weights) and a short attack and release.
void tone(Samples& s, double at, double seconds, double freq, double level, std::initializer_list<double> weights) {
    size_t start = frames(at), n = frames(seconds);
    double attack = 0.01 * kRate, release = std::min(0.08 * kRate, n / 3.0);
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
        double env = std::min({1.0, i / attack, (n - i) / release});
        double v = 0;
        int h = 1;
        for (double w : weights) v += w * std::sin(kTau * freq * h++ * double(i) / kRate);
        s[start + i] += level * env * v;
    }
}

// Band noise shaped by an envelope of time (0 .. 1 through the stretch).
void noise(Samples& s, double at, double seconds, double f, double q, double level, uint32_t seed,
           const std::function<double(double)>& envelope) {
    Noise rnd(seed);
    Band band(f, q);
    size_t start = frames(at), n = frames(seconds);
    for (size_t i = 0; i < n && start + i < s.size(); ++i)
        s[start + i] += level * envelope(double(i) / double(n)) * band(rnd.next()) * 6;
}

// A knock: a burst of bright noise that dies within a few milliseconds.
void click(Samples& s, double at, double level, double decay_ms, double f, uint32_t seed) {
    Noise rnd(seed);
    Band band(f, 4);
    size_t start = frames(at), n = frames(decay_ms * 5 / 1000);
    for (size_t i = 0; i < n && start + i < s.size(); ++i)
        s[start + i] += level * std::exp(-double(i) / (decay_ms * kRate / 1000)) * band(rnd.next()) * 4;
}

// A loop ends where it begins: its last stretch is blended into its start.
Samples looped(Samples s, double blend_seconds) {
    size_t b = frames(blend_seconds);
    if (s.size() <= 2 * b) return s;
    size_t n = s.size() - b;
    for (size_t i = 0; i < b; ++i) {
        double t = double(i) / double(b);
        s[i] = s[i] * t + s[n + i] * (1 - t);
    }
    s.resize(n);
    return s;
}

// A crowd: many voices as bands of noise, their level drifting.
Samples crowd(double seconds, double f, double level, uint32_t seed, const std::function<double(double)>& shape) {
    Samples s(frames(seconds), 0.0);
    noise(s, 0, seconds, f, 1.5, level, seed, shape);
    noise(s, 0, seconds, f * 2.3, 2.5, level * 0.5, seed * 7 + 1, shape);
    noise(s, 0, seconds, f * 0.5, 1.2, level * 0.6, seed * 13 + 5, shape);
    return s;
}

// A sung syllable: a buzz through two vowel bands, gliding in pitch.
void syllable(Samples& s, double at, double seconds, double f0, double f1, double formant1, double formant2,
              double level) {
    Band a(formant1, 6), b(formant2, 8);
    size_t start = frames(at), n = frames(seconds);
    double phase = 0;
    for (size_t i = 0; i < n && start + i < s.size(); ++i) {
        double t = double(i) / double(n);
        phase += (f0 + (f1 - f0) * t) / kRate;
        double buzz = 2 * (phase - std::floor(phase)) - 1;
        double env = std::min({1.0, t * 12, (1 - t) * 5});
        s[start + i] += level * env * (a(buzz) + 0.6 * b(buzz)) * 3;
    }
}

// A tune: notes as (semitones from A4, beats); a rest is a note below -90.
Samples tune(const std::vector<std::pair<int, double>>& notes, double beat, std::initializer_list<double> voice) {
    double total = 0;
    for (auto& n : notes) total += n.second * beat;
    Samples s(frames(total + 0.3), 0.0);
    double at = 0;
    for (auto& [semi, beats] : notes) {
        if (semi > -90) tone(s, at, beats * beat * 0.95, 440.0 * std::pow(2.0, semi / 12.0), 0.3, voice);
        at += beats * beat;
    }
    return s;
}

Samples make(const std::string& name) {
    if (name == "crowd1") return looped(crowd(2.3, 420, 0.25, 11, [](double t) { return 0.8 + 0.2 * std::sin(kTau * 2 * t); }), 0.3);
    if (name == "crowd6") return looped(crowd(2.3, 650, 0.45, 61, [](double t) { return 0.7 + 0.3 * std::sin(kTau * 3 * t); }), 0.3);
    if (name == "crowd2")  // "ooh": up and away
        return crowd(1.2, 380, 0.6, 21, [](double t) { return std::sin(M_PI * t); });
    if (name == "crowd3") {  // applause
        Samples s(frames(1.4), 0.0);
        Noise r(31);
        for (int k = 0; k < 160; ++k) {
            double at = (r.next() + 1) / 2 * 1.3;
            click(s, at, 0.5 * (1 - at / 1.6), 3, 1500 + 700 * r.next(), uint32_t(k + 300));
        }
        return s;
    }
    if (name == "crowd4")  // a cheer that swells
        return crowd(1.5, 800, 0.6, 41, [](double t) { return std::min(1.0, t * 3) * (1 - 0.5 * t); });
    if (name == "crowd5")  // a groan, falling
        return crowd(1.3, 220, 0.8, 51, [](double t) { return std::sin(M_PI * std::min(1.0, t * 1.4)); });
    if (name == "shake") {  // dice rattling in a cup, for as long as it loops
        Samples s(frames(0.6), 0.0);
        for (int k = 0; k < 14; ++k) click(s, 0.02 + k * 0.041 + (k % 3) * 0.006, 0.7, 2, 2600 + 300 * (k % 4), uint32_t(k + 70));
        return s;
    }
    if (name == "hr1") {  // the crowd roars and the organ plays the charge
        Samples s = crowd(2.6, 700, 0.5, 81, [](double t) { return std::min(1.0, t * 6) * (1 - 0.4 * t); });
        const std::pair<int, double> charge[] = {{-2, 0.15}, {3, 0.15}, {7, 0.15}, {10, 0.3}, {7, 0.12}, {10, 0.5}};
        double at = 0.2;
        for (auto& [semi, len] : charge) {
            tone(s, at, len, 440.0 * std::pow(2.0, semi / 12.0), 0.25, {1, 0.5, 0.3, 0.2});
            at += len;
        }
        return s;
    }
    if (name == "peanuts" || name == "hotdogs") {  // a vendor's call
        Samples s(frames(1.3), 0.0);
        if (name == "peanuts") {
            syllable(s, 0.05, 0.35, 330, 350, 700, 1100, 0.5);   // "pea"
            syllable(s, 0.45, 0.55, 262, 220, 600, 1000, 0.5);   // "nuts"
        } else {
            syllable(s, 0.05, 0.3, 200, 210, 750, 1150, 0.5);    // "hot"
            syllable(s, 0.4, 0.35, 300, 300, 500, 900, 0.5);     // "dogs"
            syllable(s, 0.85, 0.4, 250, 190, 400, 2000, 0.45);   // "here"
        }
        return s;
    }
    if (name == "split") {  // a card flicked over
        Samples s(frames(0.35), 0.0);
        noise(s, 0.0, 0.09, 3500, 2, 0.5, 91, [](double t) { return 1 - t; });
        click(s, 0.12, 0.8, 4, 1800, 92);
        return s;
    }
    if (name == "tele") {  // two rings of a telephone
        Samples s(frames(1.6), 0.0);
        for (double at : {0.0, 0.8})
            for (int k = 0; k < 12; ++k) {
                tone(s, at + k * 0.05, 0.025, 440, 0.3, {1});
                tone(s, at + k * 0.05, 0.025, 480, 0.3, {1});
            }
        return s;
    }
    if (name == "yearbook") {  // a page turned
        Samples s(frames(0.8), 0.0);
        noise(s, 0.05, 0.6, 2200, 1.2, 0.4, 101, [](double t) { return std::sin(M_PI * t) * (0.6 + 0.4 * t); });
        click(s, 0.62, 0.4, 5, 900, 102);
        return s;
    }
    if (name == "dice") {  // the dice land and settle
        Samples s(frames(0.5), 0.0);
        const double hits[] = {0.0, 0.07, 0.12, 0.2, 0.26, 0.31};
        for (int k = 0; k < 6; ++k) click(s, hits[k], 0.9 - 0.12 * k, 3, 2100 + 400 * (k % 2), uint32_t(k + 110));
        return s;
    }
    if (name == "roll") {  // a drum roll that ends on a beat
        Samples s(frames(1.3), 0.0);
        for (int k = 0; k < 28; ++k) click(s, k * 0.036, 0.25 + 0.5 * k / 28.0, 6, 250, uint32_t(k + 120));
        click(s, 1.05, 1.0, 25, 120, 150);
        return s;
    }
    if (name == "bat") {  // the crack of the bat
        Samples s(frames(0.25), 0.0);
        click(s, 0.0, 1.2, 2, 4000, 160);
        for (size_t i = 0; i < s.size(); ++i) {
            double t = double(i) / kRate;
            s[i] += 0.5 * std::exp(-t * 30) * (std::sin(kTau * 1800 * t) + 0.6 * std::sin(kTau * 3100 * t));
        }
        return s;
    }
    // The tunes: semitones from A4.
    constexpr int C4 = -9, D4 = -7, E4 = -5, F4 = -4, Fs4 = -3, G4 = -2, A4 = 0, C5 = 3, D5 = 5, E5 = 7, G5 = 10,
                  A5 = 12, C6 = 15;
    if (name == "usa")  // brass
        return tune({{G4, 0.75}, {E4, 0.25}, {C4, 1}, {E4, 1}, {G4, 1}, {C5, 2}, {E5, 0.75}, {D5, 0.25}, {C5, 1},
                     {E4, 1}, {Fs4, 1}, {G4, 2}},
                    0.42, {1, 0.6, 0.4, 0.25});
    if (name == "canada")  // a softer reed
        return tune({{E4, 1}, {G4, 0.75}, {G4, 0.25}, {C4, 2.5}, {D4, 0.5}, {E4, 0.5}, {F4, 0.5}, {G4, 0.5}, {A4, 0.5},
                     {D4, 2}},
                    0.5, {1, 0.2, 0.5, 0.1});
    if (name == "ballgame")  // the ballpark organ
        return tune({{C5, 1}, {C6, 1}, {A5, 1}, {G5, 1}, {E5, 1}, {G5, 1.5}, {D5, 1.5}}, 0.33, {1, 0.8, 0.6, 0.4, 0.3});
    return {};
}

void art_put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void art_put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    art_put16(b, at, v & 0xFFFF);
    art_put16(b, at + 2, v >> 16);
}

}  // namespace

const std::vector<std::string>& sample_sound_names() {
    static const std::vector<std::string> names = {
        "crowd1", "crowd2", "crowd3",   "crowd4",  "crowd5", "crowd6", "shake", "hr1", "peanuts", "split",
        "tele",   "yearbook", "hotdogs", "dice",  "roll",   "bat",    "usa",   "canada", "ballgame"};
    return names;
}

std::vector<uint8_t> sample_sound(const std::string& name) {
    Samples s = make(name);
    if (s.empty()) return {};
    // Loud but never clipped.
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::fabs(v));
    double gain = peak > 0 ? 0.8 / peak : 0;
    std::vector<uint8_t> b(44 + s.size() * 2);
    std::memcpy(b.data(), "RIFF", 4);
    art_put32(b, 4, uint32_t(b.size() - 8));
    std::memcpy(b.data() + 8, "WAVEfmt ", 8);
    art_put32(b, 16, 16);
    art_put16(b, 20, 1);  // PCM
    art_put16(b, 22, 1);  // mono
    art_put32(b, 24, kRate);
    art_put32(b, 28, kRate * 2);
    art_put16(b, 32, 2);
    art_put16(b, 34, 16);
    std::memcpy(b.data() + 36, "data", 4);
    art_put32(b, 40, uint32_t(s.size() * 2));
    for (size_t i = 0; i < s.size(); ++i) art_put16(b, 44 + 2 * i, uint16_t(int16_t(std::lround(s[i] * gain * 32767))));
    return b;
}

}  // namespace host
