/*
 * Loads byte translation tables from a map file and applies them to text. The maps belong to
 * whatever the installed provider returns, so loading does nothing until a provider is set and has
 * a connection. Loading reads the file once per direction, then frees the old pair and stores the
 * new one, which the connection's maps own.
 */
#include "tessel/core/codeset.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {
TSL_CODESET_PROVIDER g_provider = nullptr;
std::string g_directory;

constexpr char kMagic[4] = {'T', 'B', 'C', 'T'};
}  // namespace

void tsl_set_codeset_provider(TSL_CODESET_PROVIDER provider) { g_provider = provider; }

TSL_CODESET_MAPS* tsl_current_codeset_maps() { return g_provider ? g_provider() : nullptr; }

void tsl_set_codeset_directory(const char* dir) { g_directory = dir ? dir : ""; }

TSL_CODESET_MAP* tsl_codeset_map_read(const char* path, int direction) {
    if (!path) return nullptr;
    std::filesystem::path p(path);
    if (p.is_relative() && !g_directory.empty()) p = std::filesystem::path(g_directory) / p;
    FILE* f = std::fopen(p.c_str(), "rb");
    if (!f) return nullptr;
    unsigned char head[4];
    unsigned char tables[512];
    size_t got = 0;
    bool ok = std::fread(head, 1, 4, f) == 4 && std::memcmp(head, kMagic, 4) == 0;
    if (ok) got = std::fread(tables, 1, sizeof tables, f);
    std::fclose(f);
    // Only a whole table or two will do: a 260-byte file gives 256 here, a 516-byte file 512,
    // while a 300-byte one is refused.
    if (!ok || (got != 256 && got != 512)) return nullptr;

    auto* map = new TSL_CODESET_MAP;
    if (direction == 0) {
        std::memcpy(map->table, tables, 256);
    } else if (got == 512) {
        std::memcpy(map->table, tables + 256, 256);
    } else {
        // Starting from identity covers bytes without a preimage. If 65 and 200 both map to 193,
        // entry 193 is set to 200 first, then to 65.
        for (int i = 0; i < 256; ++i) map->table[i] = uint8_t(i);
        // Walk backwards so that the lowest preimage wins for a byte that
        // several map to.
        for (int i = 255; i >= 0; --i) map->table[tables[i]] = uint8_t(i);
    }
    return map;
}

void tsl_codeset_map_free(TSL_CODESET_MAP* map) { delete map; }

void tsl_codeset_translate(const TSL_CODESET_MAP* map, const char* src, char* dst, size_t n) {
    // The cast keeps bytes above 127 from becoming negative indexes where char is signed.
    for (size_t i = 0; i < n; ++i) dst[i] = char(map->table[uint8_t(src[i])]);
}

int tsl_load_codeset_maps(const char* path) {
    TSL_CODESET_MAPS* maps = tsl_current_codeset_maps();
    if (!maps) return 0;
    if (!path) {
        tsl_codeset_map_free(maps->outgoing);
        tsl_codeset_map_free(maps->incoming);
        maps->outgoing = maps->incoming = nullptr;
        return 1;
    }
    TSL_CODESET_MAP* out = tsl_codeset_map_read(path, 0);
    // The old maps are still in place here, so an unreadable file leaves them working.
    if (!out) return 0;
    TSL_CODESET_MAP* in = tsl_codeset_map_read(path, 1);
    tsl_codeset_map_free(maps->outgoing);
    tsl_codeset_map_free(maps->incoming);
    maps->outgoing = out;
    maps->incoming = in;
    return in ? 1 : 0;
}
