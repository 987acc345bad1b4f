// The source tree keeps its floors: a folder includes only from its own
// floor or the floors above it. A layer that reaches upward (the XVT layer
// into Tessel, the packet core into the application side) ties a library to
// code it must not know, and the build only notices once the link order
// changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Top floor first; the longest matching prefix decides a path's floor. A
// sealed room shares its floor with its siblings but never includes them:
// the four families of windows meet only through the kit below them.
struct Floor {
    const char* prefix;
    int level;
    bool sealed = false;
};
constexpr Floor kFloors[] = {
    {"platform/xvt/", 0},
    {"platform/rw/", 1},       {"platform/win/", 1},
    {"tessel/core/", 2},
    {"tessel/", 3},            {"tavrin/", 3},
    {"platform/pwr/", 4},
    {"host/", 5},
    {"ui/kit/", 6},            {"ui/resources/", 6},
    {"ui/game/", 7, true},     {"ui/league/", 7, true},  {"ui/season/", 7, true},  {"ui/stats/", 7, true},
    {"programs/dovovavo/", 8},
    {"programs/", 9},
    {"tests/", 10},            {"bench/", 10},           {"fuzz/", 10},
};

const Floor* room_of(std::string_view path) {
    const Floor* found = nullptr;
    for (const Floor& f : kFloors) {
        std::string_view prefix = f.prefix;
        if (path.substr(0, prefix.size()) == prefix && (!found || prefix.size() > std::string_view(found->prefix).size()))
            found = &f;
    }
    return found;
}

std::optional<int> floor_of(std::string_view path) {
    const Floor* f = room_of(path);
    return f ? std::optional<int>(f->level) : std::nullopt;
}

// The path an include names, from the root: a bare name sits beside the
// file that includes it.
std::string include_target(const std::string& file, const std::string& inc) {
    return inc.find('/') == std::string::npos ? fs::path(file).parent_path().generic_string() + "/" + inc : inc;
}

// What is wrong with file including inc (empty: nothing).
std::string include_fault(const std::string& file, const std::string& inc) {
    const Floor* own = room_of(file);
    if (!own) return {};
    const std::string target = include_target(file, inc);
    const Floor* theirs = room_of(target);
    if (!theirs) return file + " includes \"" + inc + "\", outside every floor";
    if (theirs->level > own->level) return file + " includes \"" + inc + "\" from a lower floor";
    if (theirs->level == own->level && theirs != own && (own->sealed || theirs->sealed))
        return file + " includes \"" + inc + "\" from a sibling room";
    return {};
}

// A cycle among the files of graph (file -> the files it includes), as
// the files in order; empty when there is none.
std::vector<std::string> find_cycle(const std::map<std::string, std::set<std::string>>& graph) {
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    auto visit = [&](auto&& self, const std::string& node) -> bool {
        state[node] = 1;
        path.push_back(node);
        auto it = graph.find(node);
        if (it != graph.end())
            for (const std::string& next : it->second) {
                if (state[next] == 1) {
                    auto from = std::find(path.begin(), path.end(), next);
                    cycle.assign(from, path.end());
                    cycle.push_back(next);
                    return true;
                }
                if (state[next] == 0 && self(self, next)) return true;
            }
        path.pop_back();
        state[node] = 2;
        return false;
    };
    for (const auto& [node, edges] : graph)
        if (state[node] == 0 && visit(visit, node)) return cycle;
    return {};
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
    EXPECT_LT(floor_of("ui/kit/bapp.h"), floor_of("ui/game/game_screen.h"));
    EXPECT_EQ(floor_of("ui/resources/menus.h"), floor_of("ui/kit/bapp.h"));
    EXPECT_EQ(floor_of("ui/game/remote/input_probe.cpp"), floor_of("ui/league/manager_window.h"));
    EXPECT_LT(floor_of("ui/stats/leaders_fields_dialog.h"), floor_of("programs/dovovavo/main.cpp"));
    EXPECT_LT(floor_of("programs/dovovavo/main.cpp"), floor_of("programs/display/display.h"));
    EXPECT_FALSE(floor_of("cmake/remote.map").has_value());
}

// The rule itself, on planted includes: the kit reaching into a family,
// one family into another, and the allowed directions.
TEST(Floors, PlantedIncludesAreJudged) {
    struct Case {
        const char* file;
        const char* inc;
        bool fault;
    };
    const Case cases[] = {
        {"ui/kit/bapp.cpp", "ui/game/game_document.h", true},
        {"ui/kit/remote/entry.cpp", "ui/game/game_packets.h", true},
        {"ui/resources/menus.cpp", "ui/league/manager_window.h", true},
        {"ui/league/manager_window.cpp", "ui/game/game_document.h", true},
        {"ui/stats/leaders_fields_dialog.h", "ui/league/option_dialogs.h", true},
        {"ui/game/game_document.cpp", "ui/season/autoplay_window.h", true},
        {"host/engine.cpp", "ui/kit/bapp.h", true},
        {"ui/game/game_document.cpp", "ui/kit/document_base.h", false},
        {"ui/league/option_dialogs.cpp", "ui/resources/menus.h", false},
        {"ui/game/remote/input_probe.cpp", "ui/game/input_notes.h", false},
        {"ui/game/game_screen.h", "park_layout.h", false},
        {"programs/dovovavo/routing.cpp", "ui/game/game_screen.h", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(!include_fault(c.file, c.inc).empty(), c.fault) << c.file << " -> " << c.inc;
}

TEST(Floors, PlantedCycleIsFound) {
    std::map<std::string, std::set<std::string>> graph = {
        {"ui/game/a.h", {"ui/game/b.h"}},
        {"ui/game/b.h", {"ui/kit/c.h"}},
        {"ui/kit/c.h", {}},
    };
    EXPECT_TRUE(find_cycle(graph).empty());
    graph["ui/kit/c.h"].insert("ui/game/a.h");
    EXPECT_EQ(find_cycle(graph), (std::vector<std::string>{"ui/game/a.h", "ui/game/b.h", "ui/kit/c.h", "ui/game/a.h"}));
}

TEST(Floors, NoIncludeRunsUpward) {
    const fs::path root = KV_SOURCE_DIR;
    int files = 0;
    std::map<std::string, std::set<std::string>> ui_graph;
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
        if (!floor_of(rel)) continue;
        ++files;
        const bool in_ui = rel.starts_with("ui/");
        if (in_ui) ui_graph[rel];
        for (const std::string& inc : quoted_includes(path)) {
            std::string fault = include_fault(rel, inc);
            EXPECT_TRUE(fault.empty()) << fault;
            std::string target = include_target(rel, inc);
            if (in_ui && target.starts_with("ui/")) ui_graph[rel].insert(target);
        }
    }
    EXPECT_GT(files, 100) << "the walk found almost no sources under " << root;
    std::vector<std::string> cycle = find_cycle(ui_graph);
    std::string shown;
    for (const std::string& f : cycle) shown.append(shown.empty() ? "" : " -> ").append(f);
    EXPECT_TRUE(cycle.empty()) << "include cycle: " << shown;
}

}  // namespace
