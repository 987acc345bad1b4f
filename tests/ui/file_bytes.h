// A league file's bytes as the tests compare them, and writing them back.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace testfiles {

using Bytes = std::vector<char>;

// A file's bytes (none when it is not there).
inline Bytes bytes_of(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The file replaced by these bytes.
inline void write_bytes(const std::filesystem::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(b.data(), std::streamsize(b.size()));
}

}  // namespace testfiles
