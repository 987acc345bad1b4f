// The host user's copy runs its scenes through the host program's script.
#include "programs/dovovavo/script.h"
#include "tests/ui/scenes/scene.h"

namespace {

const bool registered = (dvv::set_scene_runner(kv_run_scene), true);

}  // namespace
