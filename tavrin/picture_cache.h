// The display's picture cache: a copy of every picture the application
// names, filed under its image checksum, so that an image the display holds
// need not travel.
#pragma once

#include <cstdint>
#include <string>

#include "platform/xvt/xvt.h"

struct TSL_PACKET;

void receiveballparkimage(TSL_PACKET* packet);
// The checksum the application offers for an image: for each row and each
// byte i of its scanline (width bytes for CL8, width x 3 for RGB, width / 8
// for MONO), add byte << (i mod 24); a height below 1 or a sum of 0 gives
// 0xFFFFFFFF.
uint32_t imagechecksum(XVT_LIMAGE image);
// "%08lx.%s": the checksum and the format's extension (NON, CL8, RGB, MNO).
std::string tavrin_cache_file_name(uint32_t checksum, int format);
