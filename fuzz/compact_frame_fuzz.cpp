// Peer bytes through the compact-frame reader.
#include "frame_reader_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz_frame_reader(data, size, 1, 0); }
