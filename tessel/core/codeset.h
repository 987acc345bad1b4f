// Codeset maps: byte-to-byte translation of strings between the
// application's character set and the display's.
//
// File format ("default.bct" and the like): the four bytes "TBCT", then 256
// bytes mapping application bytes to display bytes (outgoing), then
// optionally 256 bytes mapping display bytes to application bytes
// (incoming). When the incoming table is absent it is the inverse of the
// outgoing one (bytes with no preimage map to themselves).
#pragma once

#include <cstddef>
#include <cstdint>

struct TSL_CODESET_MAP {
    uint8_t table[256];
};

struct TSL_CODESET_MAPS {
    TSL_CODESET_MAP* outgoing;  // application text to display text
    TSL_CODESET_MAP* incoming;  // display text to application text
};

// Reads one direction of a map file; null when the file is malformed.
// direction 0 = outgoing, 1 = incoming.
TSL_CODESET_MAP* tsl_codeset_map_read(const char* path, int direction);
void tsl_codeset_map_free(TSL_CODESET_MAP* map);
// Translates n bytes of src into dst (which may not overlap src).
void tsl_codeset_translate(const TSL_CODESET_MAP* map, const char* src, char* dst, size_t n);

// The maps of the current connection. The connection layer installs a
// provider; without one (or with no connection) strings pass unchanged.
using TSL_CODESET_PROVIDER = TSL_CODESET_MAPS* (*)();
void tsl_set_codeset_provider(TSL_CODESET_PROVIDER provider);
TSL_CODESET_MAPS* tsl_current_codeset_maps();

// Directory against which relative map paths are opened (the startup
// directory). Empty means the current directory.
void tsl_set_codeset_directory(const char* dir);

// Loads (path) or drops (null) the two maps of the current connection.
// 1 on success, 0 on failure or with no connection.
int tsl_load_codeset_maps(const char* path);
