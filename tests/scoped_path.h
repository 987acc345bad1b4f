// A file or folder a test creates, removed however the test ends: a failed
// ASSERT returns from the test body early, and the destructor still runs.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

struct ScopedPath {
    explicit ScopedPath(std::filesystem::path p) : path(std::move(p)) {}
    ~ScopedPath() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

    std::filesystem::path path;
};

// A new private folder in the temporary directory ("<stem>XXXXXX"), removed
// however the test ends; path is empty when it could not be made.
struct ScopedTempDir : ScopedPath {
    explicit ScopedTempDir(const std::string& stem) : ScopedPath(make(stem)) {}

private:
    static std::filesystem::path make(const std::string& stem) {
        std::string pattern = (std::filesystem::temp_directory_path() / (stem + "XXXXXX")).string();
        return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
    }
};
