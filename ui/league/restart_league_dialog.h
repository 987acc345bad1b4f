// Restarting the current league (kind 0: all games to hold, autoplay or
// manual, or a mix by chosen clubs, eligibles optionally reset) or setting
// its unplayed games' status in one batch (kind 1); both end in one call
// of the host's restartleague, which does the work.
#pragma once

#include <memory>

#include "ui/kit/tab_window.h"

class PWR_NCheckBox;
class PWR_NListBox;
class URadioGroup;
class UText;
class UTeamList;

class URestartLeagueDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    URestartLeagueDialog(PWR_CDocument* document, int kind, const char* title);
    ~URestartLeagueDialog() override;

    // 1 when the host restarted (or changed) the league.
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void UpdateMenus() override {}

    // The restart type of a button position: position - 1 + 10 x kind.
    static int RestartType(int kind, int position) { return position - 1 + 10 * kind; }

    URadioGroup* itsTypes = nullptr;
    PWR_NCheckBox* itsReset = nullptr;
    PWR_NListBox* itsTeams = nullptr;
    std::unique_ptr<UTeamList> itsTeamList;
    UText* itsWait = nullptr;
    int itsKind = 0;
    std::shared_ptr<int> itsResult = std::make_shared<int>(0);

private:
    void FollowType();
    void Accept();
};
