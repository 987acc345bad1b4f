// The league report window: "League Overview" (the league's record,
// officials, status and clubs by division) or "Schedule Report" (every
// scheduled day with its games) of a league chosen in the window, written
// through the host's report output into the window's report box.
#pragma once

#include <memory>

#include "ui/kit/tab_window.h"

class ULeagueList;
class UListButton;
class UReportBox;

class ULeagueReportWindow : public UTabWindow {
    PWR_DECLARE_TYPE();

    // index: the league's row in the host's league list (negative: the
    // current league).
    ULeagueReportWindow(PWR_CDocument* document, int index);
    ~ULeagueReportWindow() override;

    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void UpdateMenus() override;
    // Writes the chosen report of the chosen league.
    void WriteReport();
    // Opens a statistics report window of this window's league.
    void OpenStatistics(MENU_TAG command);

    int itsReportType = 0;
    int itsLeagueIndex = -1;
    std::unique_ptr<ULeagueList> itsLeagues;
    UListButton* itsReports = nullptr;
    UListButton* itsLeagueButton = nullptr;
    UReportBox* itsReportBox = nullptr;
};

// The two reports, each line through printit.
void leagueoverviewreport();
void leagueschedulereport();
