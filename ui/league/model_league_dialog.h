// A new league made from a model league's structure (league record,
// clubs, rosters, ballparks, schedule, free agents) with the players of a
// data league put in by name: model players the data league lacks are
// marked and listed in "%smd.prt", data players no club of the model has
// become free agents.
#pragma once

#include <memory>
#include <string>

#include "ui/kit/tab_window.h"

class PWR_NButton;
class UEdit;
class ULeagueList;
class UListButton;
class UReportBox;
class UText;

class UModelLeagueDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    explicit UModelLeagueDialog(PWR_CDocument* document);
    ~UModelLeagueDialog() override;

    // 1 when the league was made.
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void UpdateMenus() override {}
    void UpdateCreateButton();
    // The creation; 1 on success, 0 on failure (its message shown).
    int CreateLeague();

    UListButton* itsModel = nullptr;
    UListButton* itsData = nullptr;
    UText* itsWait = nullptr;
    UEdit* itsName = nullptr;
    PWR_NButton* itsCreate = nullptr;
    UReportBox* itsReportBox = nullptr;
    std::unique_ptr<ULeagueList> itsLeagues;
    std::shared_ptr<int> itsResult = std::make_shared<int>(0);
};
