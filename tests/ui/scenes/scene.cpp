#include "tests/ui/scenes/scene.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

std::map<std::string, KvSceneFunction>& scenes() {
    static std::map<std::string, KvSceneFunction> all;
    return all;
}

}  // namespace

// Two scenes of one name would leave one of them unreachable (the other
// answering its tests): the test program stops at once, naming it.
KvSceneRegistrar::KvSceneRegistrar(const char* name, KvSceneFunction function) {
    if (!scenes().emplace(name, function).second) {
        std::fprintf(stderr, "two scenes are named %s\n", name);
        std::abort();
    }
}

std::string kv_run_scene(BApp* app, const std::vector<std::string>& args_with_name) {
    if (args_with_name.empty()) return "error scene: no name";
    auto it = scenes().find(args_with_name[0]);
    if (it == scenes().end()) return "error scene: " + args_with_name[0];
    std::vector<std::string> args(args_with_name.begin() + 1, args_with_name.end());
    return it->second(app, args);
}
