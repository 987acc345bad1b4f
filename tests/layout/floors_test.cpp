// The source tree keeps its floors: a folder includes only from its own
// floor or the floors above it. A layer that reaches upward (the XVT layer
// into Tessel, the packet core into the application side) ties a library to
// code it must not know, and the build only notices once the link order
// changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Top floor first; the longest matching prefix decides a path's floor.
struct Floor {
    const char* prefix;
    int level;
};
constexpr Floor kFloors[] = {
    {"platform/xvt/", 0},
    {"platform/rw/", 1},       {"platform/win/", 1},
    {"tessel/core/", 2},
    {"tessel/", 3},            {"tavrin/", 3},
    {"platform/pwr/", 4},
    {"host/", 5},
    {"ui/", 6},
    {"programs/dovovavo/", 7},
    {"programs/", 8},
    {"tests/", 9},             {"bench/", 9},            {"fuzz/", 9},
};

std::optional<int> floor_of(std::string_view path) {
    std::optional<int> level;
    size_t best = 0;
    for (const Floor& f : kFloors) {
        std::string_view prefix = f.prefix;
        if (path.substr(0, prefix.size()) == prefix && prefix.size() > best) {
            best = prefix.size();
            level = f.level;
        }
    }
    return level;
}

// The quoted includes of a file, as written.
std::vector<std::string> quoted_includes(const fs::path& file) {
    std::vector<std::string> out;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line.compare(start, 8, "#include") != 0) continue;
        size_t open = line.find('"', start);
        size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close != std::string::npos) out.push_back(line.substr(open + 1, close - open - 1));
    }
    return out;
}

TEST(Floors, FloorTableOrdersPaths) {
    EXPECT_EQ(floor_of("platform/xvt/util/clock.h"), 0);
    EXPECT_EQ(floor_of("tessel/core/packet.h"), 2);
    EXPECT_EQ(floor_of("tessel/image/receiver.h"), 3);
    EXPECT_EQ(floor_of("programs/display/display.h"), 8);
    EXPECT_EQ(floor_of("programs/dovovavo/main.cpp"), 7);
    EXPECT_FALSE(floor_of("cmake/remote.map").has_value());
}

TEST(Floors, NoIncludeRunsUpward) {
    const fs::path root = KV_SOURCE_DIR;
    int files = 0;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path& path = it->path();
        std::string rel = fs::relative(path, root).generic_string();
        if (it->is_directory() && (rel == "build" || rel.starts_with(".") || rel == "fuzz/corpus")) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file()) continue;
        std::string ext = path.extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::optional<int> own = floor_of(rel);
        if (!own) continue;
        ++files;
        for (const std::string& inc : quoted_includes(path)) {
            // A bare name sits beside the file that includes it.
            std::string target =
                inc.find('/') == std::string::npos ? fs::path(rel).parent_path().generic_string() + "/" + inc : inc;
            std::optional<int> theirs = floor_of(target);
            EXPECT_TRUE(theirs.has_value()) << rel << " includes \"" << inc << "\", outside every floor";
            if (theirs) EXPECT_LE(*theirs, *own) << rel << " includes \"" << inc << "\" from a lower floor";
        }
    }
    EXPECT_GT(files, 100) << "the walk found almost no sources under " << root;
}

}  // namespace
