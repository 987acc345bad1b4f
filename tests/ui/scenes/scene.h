// Scenes: small windows built from kit pieces, for the tests only. The kit's
// widgets have no window of their own in the product; a scene opens one on
// either copy so that the two-copy tests can drive it from the host's
// script and from the display stand-in.
//
//   KV_SCENE(list_three) {            // BApp* app, const std::vector<std::string>& args
//       ...open a window on app's copy...
//       return "ok";
//   }
//
// The host script line "scene SIDE NAME ARG..." runs NAME on the host
// user's copy (SIDE 0) or on the remote copy (SIDE 1) and replies with what
// the scene returns. Scenes are compiled into both copies of the test-only
// variants dovovavo_scenes and libremote_scenes.so; each copy has its own
// statics, so a scene may keep what it made in file statics for a later
// scene call to report.
#pragma once

#include <string>
#include <vector>

class BApp;

using KvSceneFunction = std::string (*)(BApp* app, const std::vector<std::string>& args);

struct KvSceneRegistrar {
    KvSceneRegistrar(const char* name, KvSceneFunction function);
};

// Runs the named scene on this copy; "error scene: NAME" when none has it.
std::string kv_run_scene(BApp* app, const std::vector<std::string>& args_with_name);
// The clock of the host's play delays in the host user's copy of the
// scenes (delays pass at once); null in the remote copy.
class TslClock;
TslClock* kv_scene_host_delays();

#define KV_SCENE(name)                                                                   \
    static std::string kv_scene_##name(BApp* app, const std::vector<std::string>& args); \
    static const KvSceneRegistrar kv_scene_registrar_##name(#name, kv_scene_##name);     \
    static std::string kv_scene_##name([[maybe_unused]] BApp* app,                       \
                                       [[maybe_unused]] const std::vector<std::string>& args)
