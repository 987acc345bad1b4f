// The host state the engine works on. The engine reads and writes the
// host's records as bytes at their fixed positions, so everything here goes
// through raw(): whatever type a record has, its bytes start at its address.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/host.h"

namespace eng {

template <class T>
inline uint8_t* raw(T& x) {
  return reinterpret_cast<uint8_t*>(&x);
}
inline unsigned rd16(const uint8_t* p) { return unsigned(p[0]) | (unsigned(p[1]) << 8); }
inline void wr16(uint8_t* p, unsigned v) {
  p[0] = uint8_t(v & 0xff);
  p[1] = uint8_t((v >> 8) & 0xff);
}

constexpr int kCardSize = 251;
constexpr int kBaseRec = 12;
constexpr int kEntry = 14;

inline uint8_t* batcard(int t, int i) { return raw(newbatter) + (size_t(t) * kBatters + i) * kCardSize; }
inline uint8_t* pitcard(int t, int i) { return raw(newpitcher) + (size_t(t) * kPitchers + i) * kCardSize; }
inline uint8_t& optb(int byte) { return raw(option)[byte]; }
inline unsigned optw(int byte) { return rd16(raw(option) + byte); }
inline uint8_t* base(int b) { return raw(bases) + b * kBaseRec; }
inline uint8_t& runner(int b) { return base(b)[baserec::at::runner]; }
inline uint8_t* endureof(int t) { return raw(endure) + t * 26; }
inline uint8_t* teamrec(int t) { return raw(battlers) + t * 41; }
inline const char* clubname(int t) { return reinterpret_cast<const char*>(teamrec(t & 1) + TEAMINFO::at::name); }
inline uint8_t* pitchesof(int t, int i) { return raw(pitches) + (size_t(t) * kPitchers + i) * 6; }
inline uint8_t* fielderof(int t, int pos) { return raw(fielder) + (size_t(t) * 10 + pos) * 5; }
inline uint8_t* ctrlrec(int t) { return raw(teamctrl) + size_t(t) * 251; }
inline char* lineupcode(int t) { return reinterpret_cast<char*>(raw(gamelineup)) + t * 9; }
inline char* lineuppos(int t) { return reinterpret_cast<char*>(raw(currentpositions)) + t * 9; }
inline char& batstat(int t, int i) { return reinterpret_cast<char*>(raw(batstatus))[t * kBatters + i]; }
inline char& pitstat(int t, int i) { return reinterpret_cast<char*>(raw(pitchstatus))[t * kPitchers + i]; }
inline uint8_t* stackentry(int k) { return raw(playstack) + size_t(k) * kEntry; }
constexpr int stackcapacity() { return int(sizeof(playstack) / kEntry); }

// Copies a text into a host buffer, cut to the buffer's size.
template <size_t N>
inline void settext(char (&buf)[N], const char* text) {
  size_t n = strnlen(text, N - 1);
  memmove(buf, text, n);
  buf[n] = 0;
}

}  // namespace eng
