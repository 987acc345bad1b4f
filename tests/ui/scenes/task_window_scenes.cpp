// The copy's task window as its application placed it.
#include <string>

#include "platform/xvt/xvt_api.h"
#include "tests/ui/scenes/scene.h"

// "frame LEFT TOP RIGHT BOTTOM": the task window's outer rectangle.
KV_SCENE(task_frame) {
    WINDOW task = WINDOW(xvt_vobj_get_attr(NULL_WIN, ATTR_TASK_WINDOW));
    RCT r{};
    if (!task || !xvt_vobj_get_outer_rect(task, &r)) return "error task_frame";
    return "frame " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
           std::to_string(r.bottom);
}
