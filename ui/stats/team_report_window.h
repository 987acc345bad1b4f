// The team report window ("Team Report"): a club's roster, draft, computer
// manager and depth chart reports, the position leader lists and the
// club's schedule, for one club or each club in turn.
#pragma once

#include "host/lists.h"
#include "ui/kit/tab_window.h"

class UListButton;
class UReportBox;

class UTeamReportWindow : public UTabWindow {
    PWR_DECLARE_TYPE();

    static constexpr int kReports = 18;
    static const char* const kReportNames[kReports];

    // team: a club slot of the current league; league: passed on.
    UTeamReportWindow(PWR_CDocument* parent, int team, int league);
    ~UTeamReportWindow() override;

    short Start();
    void WriteReport();
    // The current club's games from the league's schedule file.
    void schedulereport(int s);

    void DoCommand(long command, void* data) override;
    void DoMenuCommand(MENU_TAG tag, bool shift, bool control) override;
    void UpdateMenus() override;

    int reportIndex = 0;
    int scope = 0;
    int leagueIndex = 0;
    UTeamList teams;
    UListButton* reportList = nullptr;
    UListButton* teamButton = nullptr;
    UReportBox* reportBox = nullptr;

private:
    void RunOne(int s);
};
