// What one copy's game screen may ask of the other copy's. The two screens
// reach each other only through this interface, whose members are all
// virtual: a call on the other user's screen always runs the other copy's
// code and draws on the other user's display.
#pragma once

#include <cstdint>

#include "platform/pwr/geometry.h"
#include "platform/xvt/xvt.h"

class PWR_CMenuBar;
class PWR_CWindow;
struct EngineFlight;

class UGameScreenPeer {
public:
    virtual void DoCommand(long command, void* data = nullptr) = 0;
    virtual void Close() = 0;
    // The screen as a window (the target of a forwarded command record)
    // and its menu bar.
    virtual PWR_CWindow* ScreenWindow() = 0;
    virtual PWR_CMenuBar* ScreenMenuBar() = 0;

    virtual void RefreshMenus(PWR_CMenuBar* menubar, int16_t fromPeer) = 0;
    virtual void AddPlayByPlay(char* line, int flag) = 0;
    virtual void AnimatePlay(const EngineFlight* flight) = 0;
    virtual void ShowDie(int which, int value) = 0;
    virtual void ShowSplit(int value) = 0;
    virtual short OpenBoxScore(short flag) = 0;
    virtual void CloseBoxScore() = 0;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    virtual int16_t IsReady() = 0;
    virtual void Rebuild(int mode) = 0;
    virtual void CreateTextBoxes() = 0;
    virtual PWR_CPoint ScalePoint(int32_t x, int32_t y) = 0;
    virtual PWR_CRect PlaceInfoBox(int index, PWR_CPoint origin, PWR_CPoint size) = 0;
    virtual void EnableCommand(PWR_CMenuBar* menubar, MENU_TAG id, int button, int16_t enable) = 0;
    virtual int16_t AfterPlay() = 0;
    virtual void UpdateScoreboard() = 0;
    virtual void DrawField(int flag) = 0;
    virtual void DrawMatchup(int flag) = 0;
    virtual void LoadParkLayout() = 0;
    virtual void LayoutChanged() = 0;
    virtual void ShowCards() = 0;
    virtual void DoListCommand(long command, int16_t fromPeer) = 0;
    virtual void ShowPlayByPlay(const char* line, int flag) = 0;
    virtual void MarkNewPlay() = 0;
    // The play-by-play lines the screen shows, oldest first (null past the
    // last).
    virtual const char* PlayByPlayLine(int index) = 0;

protected:
    ~UGameScreenPeer() = default;
};
