// The display-side handler of user packets and its helpers.
#pragma once

#include <cstdint>

struct TSL_PACKET;

enum TSL_USER_PACKET_KIND {
    USER_PACKET_PLAY = 1,
    USER_PACKET_SOUND = 2,
    USER_PACKET_BALLPARK_IMAGE = 3,
    USER_PACKET_CHAT_ALERT = 4,
    USER_PACKET_LEVEL_CHECK = 5,
};

inline constexpr int32_t TAVRIN_LEVEL = 1202;

void receiveplaypacket(TSL_PACKET* packet);
void receivesoundpacket(TSL_PACKET* packet);
void receivechatalert(TSL_PACKET* packet);
void receivelevelcheck(TSL_PACKET* packet);

// A random integer from 1 to n (1 for n below 2), drawn from a 15-bit source.
int randomint(int n);
// The 15-bit source: 0 .. 32767. Tests install their own (null restores the
// built-in generator).
using TavrinRand15 = int (*)();
void tavrin_set_rand15(TavrinRand15 source);
