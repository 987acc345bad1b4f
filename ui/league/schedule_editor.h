// The "Schedule" dialog: the days and games of the current league's
// schedule, edited in the editor's own copy and written only on a save;
// from it the generator, the text export and import, playoff series, the
// report of a score and the automatic play of days are started.
#pragma once

#include <cstdint>
#include <string>

#include "host/lists.h"
#include "ui/kit/tab_window.h"
#include "ui/league/schedule_copy.h"

class PWR_CText;
class PWR_NButton;
class PWR_NListBox;
class UEdit;
class UListButton;
class UDocumentBase;

// The editor's commands (its controls').
namespace schedule_cmd {
inline constexpr long kOk = 1, kCancel = 2, kDate = 2005;
inline constexpr long kDayList = 6000, kGameList = 6001, kStatus = 6002, kVisitors = 6003, kHome = 6004,
                      kDayNight = 6005, kClear = 6006, kAdd = 6007, kPlayDay = 6008, kPlayToDay = 6009,
                      kPlayAll = 6010, kGenerate = 6011, kExport = 6012, kImport = 6013, kAddSeries = 6014;
// The game document's command that opens the autoplay window.
inline constexpr long kAutoplay = 11;
}  // namespace schedule_cmd

class UScheduleEditor : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // parent: the game document; league: the current league's key; mode 0
    // maintenance, 1 playing.
    UScheduleEditor(UDocumentBase* parent, const char* league, int16_t mode);
    ~UScheduleEditor() override;

    // 1 when the schedule file and the league record were written while
    // the dialog was open; 0 (without showing it) when loading fails.
    int16_t Run();
    void DoCommand(long command, void* data = nullptr) override;

    void FillDayList();
    void FillGameList();
    void ShowGame();
    void Generate();
    void AddSeries(int format, int startDay, int visitorRow, int homeRow, int round);
    void AddSeriesGame(int day, int visitorRow, int homeRow, int round);

    // The row text of day d (0..249) from the start date.
    std::string DayText(int d) const;
    // The row text of slot g (0..29) of day d.
    std::string GameText(int d, int g) const;

    // What the editor holds (tests read it through the scenes).
    ScheduleCopy itsCopy;
    UDocumentBase* itsParent = nullptr;
    char itsLeague[7] = {};
    int16_t itsMode = 0;
    int itsMonth = 4, itsDay = 1, itsYear = 2000, itsWeekday = 0;
    int itsCurrentDay = -1;
    int itsSelectedGame = -1;
    int16_t itsResult = 0;
    bool itsPlayoff = false;
    bool itsStarted = false;
    UTeamList itsTeams;

private:
    ScheduleSlot* Selected();
    // The rows of the current day's game list (its games up to the first
    // empty slot).
    int GameCount() const;
    // The schedule saved (command 1); false when the file was not written.
    bool Save();
    void Play(int lastDay, int allDays);
    void DateChanged();
    void StatusChosen();
    void Import();
    int TeamRow(int club) const;

    UListButton* itsStatus = nullptr;
    UListButton* itsVisitors = nullptr;
    UListButton* itsHome = nullptr;
    UListButton* itsDayNight = nullptr;
    UListButton* itsRound = nullptr;
    UEdit* itsDate[3] = {};
    PWR_NButton* itsAddButton = nullptr;
    PWR_NButton* itsClearButton = nullptr;
    PWR_NListBox* itsDayList = nullptr;
    PWR_NListBox* itsGameList = nullptr;
};
