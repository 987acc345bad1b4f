// The lineup window's "Super Tobrik": the depth chart of the preset shown,
// a window of the season family reached through the kit's hook, in both
// users' copies, linked.
#include <cstdio>

#include "host/globals.h"
#include "ui/game/lineup_window.h"
#include "ui/kit/command_record.h"
#include "ui/kit/depth_chart_hooks.h"

void ULineupWindow::DepthChart(bool forwarded, intptr_t extra) {
    if (mode != 0) return;
    // The acting copy stores the preset's chart where the depth chart reads
    // it and names the preset; the watching copy shows that same preset
    // (the host's records are one for both copies).
    if (!forwarded) {
        if (currentRow < 0) return;
        KeepDepthChart();
    }
    const int k = presetlineup[team];
    if (k < 0 || k > 4) return;
    char name[sizeof presetNames[0] + 1];
    std::snprintf(name, sizeof name, "%.*s", int(sizeof presetNames[0]), presetNames[k]);
    uint8_t keys[9];
    for (int s = 0; s < 9; ++s) keys[s] = uint8_t(lineup[k][s]);
    UDepthChartPeer* window =
        opendepthchart(GetDocument(), "Super Tobrik Lineup Depth Chart", name, keys, positions[k], team);
    if (!window) return;
    if (!forwarded) {
        if (partner) {
            // The depth chart as the other copy's window will reach it.
            UCommandRecord record(this, partner->PeerWindow(), reinterpret_cast<intptr_t>(window),
                                  LINEUP_DEPTH_CHART, nullptr);
            partner->DoCommand(UCMD_FORWARDED, &record);
        }
    } else if (auto* driver = reinterpret_cast<UDepthChartPeer*>(extra)) {
        window->Watch();
        window->SetPartner(driver);
        driver->SetPartner(window);
    }
}
