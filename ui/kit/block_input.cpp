// Blocking this copy's input: a one-pixel window that traps the pointer and
// takes no mouse or key events, with the wait cursor. Blocks do not nest:
// a block while blocked changes nothing, and one unblock ends the block.
#include <vector>

#include "host/hooks.h"
#include "host/shared_state.h"
#include "platform/xvt/xvt_api.h"
#include "ui/kit/bapp.h"

namespace {

WINDOW blockwindow = NULL_WIN;

constexpr long kBlockFlags = WSF_NO_MENUBAR;
// Creation to close and vertical scroll to user pass; mouse, keys and
// CXO events do not.
constexpr EVENT_MASK kBlockMask = 0xFF83F;
// The connection's batching setting: setting it (to what it is) sends
// whatever is queued. A local screen has nothing queued and ignores it.
constexpr long kBatching = 28019;

long block_handler(WINDOW, EVENT*) { return 0; }

}  // namespace

void blockuserinput() {
    if (blockwindow) return;
    RCT one{1, 1, 2, 2};
    WINDOW parent = reinterpret_cast<WINDOW>(xvt_vobj_get_attr(NULL_WIN, ATTR_SCREEN_WINDOW));
    blockwindow = xvt_win_create(W_DOC, &one, "", 0, parent, kBlockFlags, EVENT_MASK(-1), block_handler, 0);
    if (!blockwindow) return;
    xvt_app_process_pending_events();
    if (!blockwindow) return;
    xvt_win_trap_pointer(blockwindow);
    xvt_win_set_cursor(blockwindow, CURSOR_WAIT);
    xvt_win_set_event_mask(blockwindow, kBlockMask);
    // Sent now, not with the next batch: a block is usually set by the other
    // user's dialog, and while it stands nothing else sends what is queued
    // for this copy, so the display would go on taking input it cannot have.
    xvt_vobj_set_attr(NULL_WIN, kBatching, xvt_vobj_get_attr(NULL_WIN, kBatching));
}

void unblockuserinput() {
    WINDOW w = blockwindow;
    if (!w) return;
    blockwindow = NULL_WIN;
    xvt_win_release_pointer();
    if (xvt_vobj_is_valid(w)) xvt_vobj_destroy(w);
}

WINDOW blockwindow_of() { return blockwindow; }
int blockdepth() { return blockwindow ? 1 : 0; }

namespace {
int operationside(BApp* app) {
    const int side = app ? app->GetSide() : -1;
    return side == 0 || side == 1 ? side : host_acting_side();
}

// The operations begun here, innermost last: each end ends the last.
std::vector<int>& operations() {
    static std::vector<int> ids;
    return ids;
}
}  // namespace

short beginleagueoperation(BApp* app) {
    const int id = host_begin_league_operation(operationside(app));
    if (!id) return 0;
    operations().push_back(id);
    if (app && app->itsPeer) app->itsPeer->BlockInput(0);
    return 1;
}

void endleagueoperation(BApp* app) {
    if (app && app->itsPeer) app->itsPeer->UnblockInput(0);
    if (operations().empty()) return;
    host_end_league_operation(operations().back());
    operations().pop_back();
}
