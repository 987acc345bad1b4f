// Scenes of the depth chart the lineup window's "Super Tobrik" opens in both
// users' copies: the preset lineups of a club opened in a lineup window on
// each copy and linked, and what each copy's depth chart shows.
//
//   presets_open KEY SLOT TEAM [PEER]  club SLOT of league KEY loaded on side
//                                      TEAM, its presets in a lineup window of
//                                      this copy; with PEER (the other copy's
//                                      window, as its call answered) linked
//   depth_state                        this copy's depth chart: input, partner,
//                                      position shown, rows of both lists
//   depth_command COMMAND [ROW]        a command as the depth chart's controls
//                                      send it (ROW chosen in the lineup list)
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/functions.h"
#include "host/globals.h"
#include "tests/ui/scenes/scene.h"
#include "ui/game/game_document.h"
#include "ui/game/lineup_window.h"
#include "ui/kit/bapp.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/drag_sinks.h"
#include "ui/kit/list_box.h"
#include "ui/season/depth_chart_window.h"

namespace depth_chart_pair_scenes {

namespace {

UDepthChartWindow* depthchartof(BApp* app) {
    if (!app || !app->itsDocument) return nullptr;
    for (PWR_CWindow* w : app->itsDocument->GetWindows())
        if (auto* d = dynamic_cast<UDepthChartWindow*>(w)) return d;
    return nullptr;
}

std::string rows(UListBox* list) {
    std::string out;
    for (unsigned i = 0; i < list->GetRowCount(); ++i) {
        std::string r(list->GetRowText(i));
        for (char& c : r)
            if (c == ' ') c = '_';
        out.append(i ? "|" : "").append(r);
    }
    return out;
}

}  // namespace

KV_SCENE(presets_open) {
    auto* document = app ? dynamic_cast<UGameDocument*>(app->itsDocument) : nullptr;
    if (!document || args.size() < 3) return "error args";
    std::snprintf(currentleague, sizeof currentleague, "%s", args[0].c_str());
    const int team = std::atoi(args[2].c_str()) == 1 ? 1 : 0;
    if (!readleague(1) || !readoptions()) return "error read";
    currentteam[team] = uint8_t(std::atoi(args[1].c_str()));
    if (!readroster(team)) return "error roster";
    auto* w = new ULineupWindow(document, team, 0, nullptr, -1);
    w->Run(1);
    if (args.size() > 3) {
        auto* other = reinterpret_cast<ULineupPeer*>(std::strtoull(args[3].c_str(), nullptr, 16));
        w->SetPartner(other);
        other->SetPartner(w);
        w->UpdateButtons();
    }
    char peer[32];
    std::snprintf(peer, sizeof peer, "%llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(static_cast<ULineupPeer*>(w))));
    return std::string("ok peer=") + peer;
}

KV_SCENE(depth_state) {
    UDepthChartWindow* w = depthchartof(app);
    if (!w) return "none";
    std::ostringstream o;
    o << "ok enabled=" << w->IsEnabled() << " watching=" << w->watching << " partner=" << (w->partner != nullptr)
      << " preset=" << w->preset << " current=" << w->current;
    for (PWR_CView* v : w->GetSubviews())
        if (auto* list = dynamic_cast<UListBox*>(v)) {
            const char* which = dynamic_cast<UCardTextBox*>(v)                           ? " card="
                                : list->GetCommand() == UDepthChartWindow::kLineupChosen ? " lineup="
                                                                                         : " depth=";
            o << which << rows(list);
        }
    return o.str();
}

KV_SCENE(depth_command) {
    UDepthChartWindow* w = depthchartof(app);
    if (!w || args.empty()) return "error no window";
    if (args.size() > 1)
        for (PWR_CView* v : w->GetSubviews())
            if (auto* list = dynamic_cast<UListBox*>(v); list && list->GetCommand() == UDepthChartWindow::kLineupChosen) {
                list->ClearSelection();
                list->SelectRow(std::atoi(args[1].c_str()), 1);
            }
    w->DoCommand(std::atol(args[0].c_str()));
    return "ok";
}

// depth_drop ROW GAP: the depth list's row ROW dragged to the gap GAP, as
// the list's drop target reports the drop; replies with the keys of the
// position list shown, in depth order.
KV_SCENE(depth_drop) {
    UDepthChartWindow* w = depthchartof(app);
    if (!w || args.size() < 2 || w->current < 0) return "error no window";
    for (PWR_CView* v : w->GetSubviews())
        if (auto* list = dynamic_cast<UListBox*>(v); list && list->GetCommand() == UDepthChartWindow::kDepthChosen) {
            list->ClearSelection();
            list->SelectRow(std::atoi(args[0].c_str()), 1);
        }
    UListDropData drop{int16_t(std::atoi(args[1].c_str())), int32_t(UDepthChartWindow::kDepthDrag)};
    w->DoCommand(UDepthChartWindow::kDepthDrop, &drop);
    std::string keys;
    for (int i = 0; i < UDepthChartWindow::kListSize && w->chart[w->current][i]; ++i)
        keys.append(i ? "," : "").append(std::to_string(w->chart[w->current][i]));
    return "ok keys=" + keys;
}

}  // namespace depth_chart_pair_scenes
