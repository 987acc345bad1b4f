// The about box made from the program's own dialog resource.
#include "tessel/about_box.h"

#include "platform/xvt/api/app.h"
#include "platform/xvt/api/dm.h"
#include "platform/xvt/api/vobj.h"
#include "platform/xvt/api/win.h"
#include "tessel/inbound.h"
#include "tessel/stub_link.h"

namespace {
// One about box runs at a time (it is modal).
bool g_help_wanted = false;
}  // namespace

// Closing and asking for help are two steps: the button press only records the choice and destroys
// the dialog, and the help event goes out from E_DESTROY.
long tsl_about_box_handler(WINDOW win, EVENT* ev) {
    if (!ev) return 0;
    switch (ev->type) {
        case E_CONTROL:
            if (ev->v.ctl.id == TSL_ABOUT_HELP_BUTTON || ev->v.ctl.id == TSL_ABOUT_CLOSE_BUTTON) {
                // Stored before the destroy call, because the E_DESTROY branch reads it.
                g_help_wanted = ev->v.ctl.id == TSL_ABOUT_HELP_BUTTON;
                xvt_vobj_destroy(win);
            }
            break;
        case E_DESTROY:
            if (g_help_wanted) {
                // Cleared before the dispatch, so an about box opened while help is handled does
                // not inherit the request.
                g_help_wanted = false;
                TSL_STUB_LINK* link = tsl_stub_link();
                if (link && link->task_window) {
                    EVENT help{};
                    help.type = E_HELP;
                    help.v.help.obj = win;
                    help.v.help.tid = 0;
                    xvt_win_dispatch_event(tsl_win_of(link->task_window), &help);
                }
            }
            break;
        default: break;
    }
    return 0;
}

bool tsl_about_box_run_local(void) {
    TSL_STUB_LINK* link = tsl_stub_link();
    if (!link || !link->config || link->config->about_box_ID == 0) return false;
    // Starts clear, so a dialog closed without the help button sends no E_HELP.
    g_help_wanted = false;
    xvt_dlg_create_res(WD_MODAL, link->config->about_box_ID, EM_ALL, tsl_about_box_handler, 0);
    return true;
}

// The connection's inbound about-box callback also comes through here, passing TSL_ABOUT_COMMAND
// itself.
void tsl_menu_command_hook(MENU_TAG tag) {
    if (tag == TSL_ABOUT_COMMAND) xvt_dm_post_about_box();
}
