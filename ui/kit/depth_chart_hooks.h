// The lineup window of the game family opens the depth chart of a preset
// lineup, a window of the season family, through this hook: the season
// family registers the opener, and the two users' depth charts reach each
// other through UDepthChartPeer alone.
#pragma once

#include <cstdint>

class PWR_CDocument;
class PWR_CWindow;

// What the acting copy's depth chart hands its partner after each command:
// the preset shown, the eight position lists, the no-rest flags and the
// rows chosen, so that the watching user sees the same window.
struct UDepthChartState {
    uint8_t keys[9] = {};
    int8_t positions[9] = {};
    uint8_t chart[8][15] = {};
    bool noRest[9] = {};
    int current = -1;     // the position list shown
    int depthRow = -1;    // the row chosen in it
    int lineupRow = -1;   // the lineup row chosen
    int cardKey = 0;      // the player whose card is shown (0 none)
};

// One copy's depth chart window as the other copy's sees it.
class UDepthChartPeer {
public:
    // A command forwarded by the partner (the command record's form).
    virtual void DoCommand(long command, void* data = nullptr) = 0;
    // Takes other as the partner; forgets other when it is the partner.
    virtual void SetPartner(UDepthChartPeer* other) = 0;
    virtual void Unlink(UDepthChartPeer* other) = 0;
    // Shows the acting window's chart.
    virtual void TakeChart(const UDepthChartState& state) = 0;
    // Shows the window to a user who only watches: no input, wait cursor.
    virtual void Watch() = 0;
    virtual PWR_CWindow* PeerWindow() = 0;

protected:
    ~UDepthChartPeer() = default;
};

// Makes and shows (without waiting) the depth chart of the preset whose
// number the host's presetlineup[team] holds: title, the preset's name,
// its nine lineup keys and position codes, the team.
using DepthChartOpener = UDepthChartPeer* (*)(PWR_CDocument* document, const char* title, const char* name,
                                              const uint8_t* keys, const int8_t* positions, int team);

inline DepthChartOpener& depthchartopener() {
    static DepthChartOpener opener = nullptr;
    return opener;
}
inline bool registerdepthchartopener(DepthChartOpener opener) {
    depthchartopener() = opener;
    return true;
}
// Null when no family registered the window.
inline UDepthChartPeer* opendepthchart(PWR_CDocument* document, const char* title, const char* name,
                                       const uint8_t* keys, const int8_t* positions, int team) {
    DepthChartOpener open = depthchartopener();
    return open ? open(document, title, name, keys, positions, team) : nullptr;
}
