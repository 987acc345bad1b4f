// The animated flight of the ball on the display's game window.
#pragma once

#include <cstdint>

// The play record of a USER_PACKET_PLAY, P1 to P37 in wire order. 16-bit
// values carry one byte. field points at the 232-byte field record inside
// the packet (field_length as received).
struct TavrinPlay {
    int32_t p1, p2;
    int16_t p3;
    int32_t p4;
    int16_t p5, p6, p7, p8, p9, p10;
    int32_t p11, p12, p13, p14;
    char p15[9];  // the count, e.g. "3-2"
    int32_t p16;
    int16_t p17;
    const uint8_t* field;
    int32_t field_length;
    int32_t p19, p20, p21, p22, p23, p24, p25;
    int16_t p26, p27, p28;
    int32_t p29, p30, p31;
    int16_t p32;
    int32_t p33, p34, p35, p36, p37;
};

inline constexpr int32_t TAVRIN_FIELD_RECORD_SIZE = 232;

// Animates the play; a record with an index, coordinate or value outside
// what the field allows draws nothing.
void animateplay(const TavrinPlay& play);
