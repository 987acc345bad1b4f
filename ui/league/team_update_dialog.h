// The team editor: creates a club in the first free slot of the current
// league or edits the chosen club's particulars (year, city, nickname,
// abbreviation, actual record, fifteen staff names, attendance, e-mail and
// web site). The form is a table of rows over copies of the club's league
// entry and information record; OK checks the fields and the division's
// size, then puts the copies into the host's records and has the host
// write the roster, the league and, for a new club, its ballpark.
#pragma once

#include <memory>

#include "host/league_records.h"
#include "ui/kit/tab_window.h"

class PWR_NButton;
class UEditForm;

class UTeamUpdateDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // mode 0 creates a club, 1 edits side 0's current club.
    UTeamUpdateDialog(PWR_CDocument* document, const char* title, int mode);
    ~UTeamUpdateDialog() override;

    // Fills and shows the form and runs the modal loop; 1 when OK stored
    // the club, 0 after Cancel, a refusal or a failed write.
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;

    // One row of the form: its label, where its value lives and how it is
    // edited.
    struct Row {
        enum Kind { Year, EntryText, EntryByte, InfoText, Attendance } kind;
        const char* label;
        size_t at;   // within the league entry or the information record
        int width;
        int option;  // the form's: 1 all characters
    };
    static const Row kRows[];

    int itsMode = 0;
    int itsSlot = -1;
    int itsDivision = 0;
    TEAMINFO itsEntry{};
    newteammore itsInfo{};
    uint16_t itsYear = 0;
    float itsAttendance[2] = {};
    UEditForm* itsForm = nullptr;
    PWR_NButton* itsOk = nullptr;
    PWR_NButton* itsCancel = nullptr;
    std::shared_ptr<int> itsStored;

private:
    void Save();
    void fail();
};
