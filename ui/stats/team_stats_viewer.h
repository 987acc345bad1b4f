// The statistics viewer "Stats": a game file's or a statistics subset's
// club statistics as the host's printed team reports, one tab at a time,
// the tab and the file chosen from two drop-down lists.
#pragma once

#include <string>

#include "platform/xvt/xvt.h"
#include "ui/kit/tab_window.h"

class UListButton;
class UReportBox;

class UTeamStatsViewer : public UTabModalWindow {
    PWR_DECLARE_TYPE();
    UTeamStatsViewer(PWR_CDocument* parent, const FILE_SPEC& file);
    ~UTeamStatsViewer() override;

    // Shows the first report and runs the modal loop; 1 in every case.
    short Run();
    void DoCommand(long command, void* data = nullptr) override;
    // Writes the chosen tab's report of the chosen file.
    void PrintTab();

    FILE_SPEC spec{};
    int tabIndex = 0;
    UListButton* tabList = nullptr;
    UListButton* fileList = nullptr;
    UReportBox* reportBox = nullptr;
};

// The report title the viewer gives a file (upper-cased name): "%d %s" of
// the year and the subset's abbreviation for ".X", of the year and the
// club code for ".SS"; the host's game-file heading for ".H" and ".V";
// otherwise teamname[0] unchanged.
void statsviewertitle(const std::string& upperName);
