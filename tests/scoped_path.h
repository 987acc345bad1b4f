// A file or folder a test creates, removed however the test ends: a failed
// ASSERT returns from the test body early, and the destructor still runs.
#pragma once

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
