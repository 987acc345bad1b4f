// The fixture's own scenes: a plain window with a button, on either copy.
#include "platform/pwr/native.h"
#include "platform/pwr/window.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/kit/bapp.h"

KV_SCENE(side) { return "side " + std::to_string(app ? app->GetSide() : -1); }

KV_SCENE(plain_window) {
    std::string title = args.empty() ? "Scene" : args[0];
    auto* w = new PWR_CWindow(app->itsDocument, PWR_CRect(20, 20, 260, 140),
                              PWR_CStringRW(title.c_str()), WSF_CLOSE, W_DOC);
    new PWR_NButton(w, PWR_CRect(20, 20, 100, 44), "Press");
    return "ok " + title;
}
