#include "tests/ui/scenes/scene.h"

#include <map>

namespace {

std::map<std::string, KvSceneFunction>& scenes() {
    static std::map<std::string, KvSceneFunction> all;
    return all;
}

}  // namespace

KvSceneRegistrar::KvSceneRegistrar(const char* name, KvSceneFunction function) { scenes()[name] = function; }

std::string kv_run_scene(BApp* app, const std::vector<std::string>& args_with_name) {
    if (args_with_name.empty()) return "error scene: no name";
    auto it = scenes().find(args_with_name[0]);
    if (it == scenes().end()) return "error scene: " + args_with_name[0];
    std::vector<std::string> args(args_with_name.begin() + 1, args_with_name.end());
    return it->second(app, args);
}
