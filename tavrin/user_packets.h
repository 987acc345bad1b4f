// The display-side handler of user packets and its helpers.
#pragma once

#include <cstdint>

#include "tessel/core/user_packet.h"  // TSL_USER_PACKET_KIND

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
