// The depth chart of one preset lineup of a club's computer manager: for
// each of the eight fielding positions the ordered players who can take it,
// and which of the lineup's nine players must not be rested. OK writes both
// into the club's computer-manager record and saves the roster.
//
// Opened from a lineup window that has a partner in the other user's copy,
// the window has a partner too: the acting window hands its chart to the
// partner after every command, and OK or Cancel closes both; the partner
// only watches.
#pragma once

#include <cstdint>
#include <string>

#include "ui/kit/depth_chart_hooks.h"
#include "ui/kit/drag_window.h"

class PWR_CDragSource;
class UCardTextBox;
class UListBox;
class UListDragSink;
class URadioGroup;

class UDepthChartWindow : public UDragTabModalWindow, public UDepthChartPeer {
public:
    enum : long {
        kOk = 1,
        kCancel = 2,
        kPosition = 2004,
        kDepthDrag = 6004,
        kDepthChosen = 6008,
        kLineupChosen = 6009,
        kLineupDouble = 6010,
        kDepthDrop = 6020,
    };
    static constexpr int kLists = 8, kListSize = 15;

    // The preset's name, its nine lineup keys and position codes (copied),
    // the side. The preset is the host's presetlineup[side].
    UDepthChartWindow(PWR_CDocument* document, const PWR_CStringRW& title, const char* name, const uint8_t* keys,
                      const int8_t* positions, int side);
    ~UDepthChartWindow() override;

    virtual int16_t Run();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void UpdateMenus() override {}

    // Whether the side's batter of that key can play position list p.
    bool Qualifies(int key, int p) const;

    void SetPartner(UDepthChartPeer* other) override;
    void Unlink(UDepthChartPeer* other) override;
    void TakeChart(const UDepthChartState& state) override;
    void Watch() override;
    PWR_CWindow* PeerWindow() override { return this; }

    UDepthChartPeer* partner = nullptr;
    int watching = 0;

    int side;
    int preset = 0;
    uint8_t keys[9] = {};
    int8_t positions[9] = {};
    std::string name;
    uint8_t chart[kLists][kListSize] = {};
    bool noRest[9] = {};
    int current = -1;
    // The player whose card the card box shows (0 none).
    int described = 0;

private:
    void Clean();
    void FillLineup();
    void FillDepth();
    void Describe(int key);
    void Move(const void* data);
    bool IsMinor(int key) const;
    // Hands the chart to the partner (when there is one).
    void SendChart();
    // Passes OK or Cancel to the partner, which closes without storing.
    void ForwardClose(long command);
    bool closing = false;

    URadioGroup* positionGroup = nullptr;
    UListBox* depthList = nullptr;
    UListBox* lineupList = nullptr;
    UCardTextBox* card = nullptr;
    PWR_CDragSource* source = nullptr;
    UListDragSink* sink = nullptr;
};
