// The league update dialog: the league record and its extension as seven
// pages of labelled fields, one page at a time, for a new league (its
// record, schedule and empty free-agent file written on OK) or the current
// one. Each page is a table of rows (leagueupdatepage) that one builder
// turns into the form's fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/kit/tab_window.h"

class PWR_NButton;
class UEditForm;
class UListButton;

// One row of a page: a label alone, or a field bound to a byte of the
// league record (more: of its extension record).
struct LeaguePageRow {
    enum Kind : uint8_t { Label, U8, U16, Text };
    Kind kind = Label;
    std::string label;
    bool more = false;
    size_t offset = 0;
    int width = 0;    // the most characters typed
    int check = 0;    // 1: required as the form's rule 1 checks
    int minimum = 0;  // 0: 10 to the power width-1 when checked
    int maximum = 0;  // 0: none
    int column = 0, row = 0;  // 0, 0: the next row
    int labelMode = 0;        // 1: no visible label (a table cell)
    bool letters = false;     // the edit takes letters only
};

inline constexpr int kLeaguePages = 7;
extern const char* const kLeaguePageNames[kLeaguePages];
// The rows of page (0-6) for the current league record (the team pages
// list the slots in use); create: the key fields of page 0 too.
std::vector<LeaguePageRow> leagueupdatepage(int page, bool create);

class ULeagueUpdateDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // mode 0 create, 1 update.
    ULeagueUpdateDialog(PWR_CDocument* document, const char* title, int mode);
    ~ULeagueUpdateDialog() override;

    // Runs the dialog; 1 when the league was written.
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;
    void DoMenuCommand(MENU_TAG command, bool shift, bool control) override;
    void UpdateMenus() override {}
    // Fills the form with the current page's rows.
    void BuildPage();
    // Stores the form's fields into the records; false at an invalid one.
    bool ApplyPage();

    PWR_NButton* itsOk = nullptr;
    PWR_NButton* itsCancel = nullptr;
    UListButton* itsPages = nullptr;
    UEditForm* itsForm = nullptr;
    int itsMode = 0;
    int itsPage = 0;
    // The year's field, aligned for the form; put into the record when the
    // page is applied.
    uint16_t itsYear = 0;
    std::shared_ptr<int> itsResult = std::make_shared<int>(0);

private:
    void Accept();
    // The check of the team table on OK: an empty text, or the message.
    std::string TeamTableProblem() const;
};
