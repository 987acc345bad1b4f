// The schedule editor's dialogs: the matchup grid the generator asks the
// user to accept ("Create Schedule"), a playoff series to insert ("Add
// Playoff Series"), and the score of a game played elsewhere ("Report
// Score"), which appends a line score record to "%s.LSC".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/schedule_generator.h"
#include "ui/kit/dialog_table.h"
#include "ui/kit/tab_window.h"

class PWR_NButton;
class PWR_NListButton;
class UText;

class UCreateScheduleDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // grid: the generator's (edited in place); teams: its positions.
    UCreateScheduleDialog(PWR_CDocument* parent, uint8_t (*grid)[schedgen::kPositions], const schedteams* teams);
    ~UCreateScheduleDialog() override;
    // 0 when the grid was accepted, 1 otherwise.
    int Run();
    void DoCommand(long command, void* data = nullptr) override;
    std::string GridText() const;
    // The count of (row, column) edited from a click at line L and
    // character P of the grid text (both from 1).
    void EditCell(int line, int position);

    uint8_t (*itsGrid)[schedgen::kPositions];
    const schedteams* itsTeams;
    int itsShown = 0;
    UText* itsText = nullptr;
    std::shared_ptr<int> itsResult = std::make_shared<int>(1);
};

// What "Create" hands the editor.
struct SeriesChoice {
    int format = 0;     // 0 best of 5 (2-3), 1 best of 5 (2-2-1), 2 best of 7 (2-3-2)
    int startDay = 0;   // 0..249
    int visitorRow = 0;
    int homeRow = 0;
    int round = 0;      // 0..6
};

class UAddPlayoffSeriesDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    UAddPlayoffSeriesDialog(PWR_CWindow* parent, const std::vector<std::string>& teams,
                            const std::vector<std::string>& days);
    ~UAddPlayoffSeriesDialog() override;
    // 1 after "Create" (the choice filled), 0 otherwise.
    int Run(SeriesChoice* choice);
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    // Dialogs keep their menus as they are.
    void UpdateMenus() override {}
    void UpdateCreateButton();

    PWR_NListButton* itsLists[5] = {};
    PWR_NButton* itsCreate = nullptr;
    SeriesChoice* itsChoice = nullptr;
    std::shared_ptr<int> itsResult = std::make_shared<int>(0);
};

class UReportScoreDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // Club slots of the game's visiting and home clubs.
    UReportScoreDialog(PWR_CDocument* owner, int visitors, int home);
    ~UReportScoreDialog() override;
    // The number of records in the line score file after this game's was
    // appended, -1 when none was.
    int Run();
    void DoCommand(long command, void* data = nullptr) override;

    int itsVisitors, itsHome;
    std::vector<DialogRow> itsRows;
    DialogViews itsViews;
    std::shared_ptr<int> itsResult = std::make_shared<int>(-1);

private:
    bool Append();
};
