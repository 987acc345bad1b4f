// A league file's bytes as the tests compare them, and writing them back.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>
#include "tests/stream_contents.h"

namespace testfiles {

using Bytes = std::vector<char>;

// A file's bytes (none when it is not there).
inline Bytes bytes_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return kvtest::stream_contents_as<Bytes>(in);
}

// The file replaced by these bytes.
inline void write_bytes(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(b.data(), std::streamsize(b.size()));
}

// The files of the rosters and statistics folders of a data root, by
// "folder/name" (the undo manager's own copies are hidden files, left out).
inline std::map<std::string, Bytes> league_files(const std::filesystem::path& data) {
    std::map<std::string, Bytes> out;
    for (const char* dir : {"rosters", "stats"})
        for (const auto& e : std::filesystem::directory_iterator(data / dir))
            if (e.is_regular_file() && e.path().filename().string()[0] != '.')
                out[std::string(dir) + "/" + e.path().filename().string()] = bytes_of(e.path());
    return out;
}

}  // namespace testfiles
