// The reports window: the team ("Team Stats"), league ("League Stats") and
// user-defined ("View Reports") reports of a league, chosen from drop-down
// lists across its top and run at once into its report box.
#pragma once

#include <memory>
#include <vector>

#include "host/lists.h"
#include "ui/kit/tab_window.h"

class UListButton;
class UReportBox;
struct miscst;

class UReportsWindow : public UTabWindow {
    PWR_DECLARE_TYPE();

    static constexpr int kMaxSubsets = 100;

    // Mode 0: third is a club slot of the current league and fourth the
    // league index passed on; modes 1 and 2: third is the league's row in
    // the league list.
    UReportsWindow(PWR_CDocument* parent, int mode, int third, int fourth);
    ~UReportsWindow() override;

    short Start();
    // The chosen report into the report box (the report dispatcher).
    void RunReport();
    std::vector<std::string> FillSubsetList();

    void DoCommand(long command, void* data) override;
    void DoMenuCommand(MENU_TAG tag, bool shift, bool control) override;
    void UpdateMenus() override;

    // The reports this family prints itself (team detail, traditional
    // fielding, record book, awards voting, league averages comparison).
    virtual void FieldingReport();
    virtual void TeamDetailReport();
    virtual void RecordBookReport(int subleague, int day);
    virtual void orvendellreport();

    // Row builders of the team detail and traditional fielding reports.
    // A fielding row of a position from a misc record: mode 0 the player
    // named in the record, 1 the position's name, 2 "TOTAL".
    void AddFieldingLine(int position, int mode, const miscst& misc);
    void AddTeamBattingLine();
    void AddBreakdownLine();

    int mode = 0;
    int reportIndex = 0;
    int scope = 0;
    int leagueIndex = 0;
    int subLeagueIndex = 0;
    ULeagueList leagues;
    UTeamList teams;
    UListButton* reportList = nullptr;
    UListButton* leagueButton = nullptr;
    UListButton* subLeagueButton = nullptr;
    UListButton* teamButton = nullptr;
    UListButton* subsetButton = nullptr;
    UReportBox* reportBox = nullptr;
    int subsetNumbers[kMaxSubsets] = {};
    int subsetCount = 0;

    // User mode: the report writer's new reports and the chosen one's
    // definition edited.
    void WriteUserReport(int writerMode);
    void RefillUserReports();

private:
    bool RunOneClub(int index, bool multi, int p);
    void OpenOther(MENU_TAG tag);
    // The window's league: the team reports' league, the league chosen in
    // the list.
    void LeagueKey(char (&key)[kLeagueNameSize]) const;
};

// The awards voting report of the league (ui/stats/awards_report.cpp).
void awardsvotingreport(int subleague);

// The report name a user report shows for a definition file's name:
// the first ".rep" (any case) taken out.
std::string reportdisplayname(const std::string& file);
