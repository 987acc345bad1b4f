// The lineup window a copy's game document holds, for the lineup scenes.
#pragma once

#include "ui/game/game_document.h"
#include "ui/game/lineup_window.h"
#include "ui/kit/bapp.h"

inline ULineupWindow* lineupwindowof(BApp* app) {
    if (!app || !app->itsDocument) return nullptr;
    for (PWR_CWindow* w : app->itsDocument->GetWindows())
        if (auto* l = dynamic_cast<ULineupWindow*>(w)) return l;
    return nullptr;
}
