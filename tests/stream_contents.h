// A stream's whole contents in one read. Tests compare many files byte for
// byte; reading them through istreambuf_iterator costs a call per byte,
// which the sanitized build makes seconds per file.
#pragma once

#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>
#include <string>

namespace kvtest {

inline std::string stream_contents(std::istream& in) {
    std::ostringstream out;
    if (in) out << in.rdbuf();
    return std::move(out).str();
}

// The same as a container of bytes (std::vector<uint8_t>, std::vector<char>).
template <class Container>
Container stream_contents_as(std::istream& in) {
    static_assert(sizeof(typename Container::value_type) == 1, "a container of bytes");
    const std::string bytes = stream_contents(in);
    Container out(bytes.size());
    if (!bytes.empty()) std::memcpy(out.data(), bytes.data(), bytes.size());
    return out;
}

// A file's whole contents (empty when it cannot be read).
inline std::string file_contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return stream_contents(in);
}

}  // namespace kvtest
