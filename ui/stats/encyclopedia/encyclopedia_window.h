// The encyclopedia browser ("Encyclopedia"): a category (batters, pitchers,
// clubs), a search by the beginning of a last name or club abbreviation,
// and for the chosen entry its statistics, its key editor, the leader
// lists, or every listed player printed into a print file.
#pragma once

#include <memory>
#include <string>

#include "platform/rw/rwsorted.h"
#include "ui/kit/tab_window.h"
#include "ui/stats/encyclopedia/encyclopedia_reader.h"

class PWR_NButton;
class UEdit;
class UListBox;
class UReportBox;
class URadioGroup;

class UEncyclopediaWindow : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // Commands of the window's controls.
    static constexpr long kCategoryChanged = 2004, kSearch = 4001, kReport = 4003, kKeys = 4004, kLeaders = 4005,
                          kReportAll = 4006, kDone = 2;
    static constexpr int kHelpTopic = 484;

    // fileName: the encyclopedia's base name ("%s.enc") in the statistics
    // folder.
    UEncyclopediaWindow(PWR_CDocument* opener, const char* fileName);
    ~UEncyclopediaWindow() override;

    short Run();
    void DoCommand(long command, void* data) override;
    void UpdateButtons();

    // What the key walk is given: the search text, where the names go (null
    // while a season table is filled), the command being run.
    struct MatchContext {
        std::string search;
        RWSortedVector* names = nullptr;
        long command = 0;
        UEncyclopediaSeasons* seasons = nullptr;
    };

    UEncyclopediaSeasons seasons{};
    MatchContext match;
    PWR_CDocument* opener = nullptr;
    UEdit* searchEdit = nullptr;
    URadioGroup* category = nullptr;
    UListBox* results = nullptr;
    std::string fileName;
    std::unique_ptr<UEncyclopediaFile> file;
    PWR_NButton *searchButton = nullptr, *reportButton = nullptr, *keysButton = nullptr, *leadersButton = nullptr,
                *doneButton = nullptr, *reportAllButton = nullptr;
    // Report All writes through this box, which is never shown.
    UReportBox* hiddenBox = nullptr;

private:
    int Category() const;
    void Search();
    // The seasons of the row's entry into the table, sorted.
    void FillSeasons(int row, long command);
    // A player's seasons into playerstats[0], his career into workstatt.
    void LoadPlayer(int row);
    void RunRow(int row, long command);
    void RunKeys(int row);
    void ReportAll();
};

// The key walk: in search mode collects the names of the category's keys
// that begin with the search text; in fill mode enters the entry's seasons
// in the table.
void encyclopediamatchkey(const char* key, RWstoredValue value, void* context);
