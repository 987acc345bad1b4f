// The main window "Manager" made anew on a copy, as the miscellaneous
// options dialog does when its toolbar switch changes.
#include <cstdlib>
#include <string>

#include "host/globals.h"
#include "host/league_records.h"
#include "tests/ui/scenes/scene.h"
#include "ui/kit/bapp.h"
#include "ui/kit/document_base.h"

// args: the toolbar option (0 or 1).
KV_SCENE(manager_toolbar) {
    option.b[opts::kToolbar] = static_cast<uint8_t>(args.empty() ? 1 : std::atoi(args[0].c_str()));
    if (!app || !app->itsDocument) return "error manager_toolbar: no document";
    app->itsDocument->ReopenMainWindow();
    return "ok manager_toolbar";
}
