// The ballpark editor: a club's park (name, code, singles and home run
// effects, the weather table by month and time of day, the effects by
// weather condition, doubles and triples factors, whether weather is used,
// the anthem). The form's grid is a table of rows over a copy of the park;
// OK checks every field and the weather columns, then hands the copy to the
// host, which writes the club's park.
#pragma once

#include <memory>

#include "host/league_records.h"
#include "ui/kit/tab_window.h"

class PWR_NButton;
class UEditForm;
class URadioGroup;

class UBallparkUpdateDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // Edits the host's ballpark, the park of club currentballpark.
    UBallparkUpdateDialog(PWR_CDocument* owner, const char* title);
    ~UBallparkUpdateDialog() override;

    // Fills and shows the dialog and runs the modal loop; 1 when OK stored
    // the park.
    virtual int Run();
    void DoCommand(long command, void* data = nullptr) override;

    // One entry of the form's grid: a caption, or a field over a byte of
    // the park (limits lo..hi), at a column and row in characters.
    struct Row {
        enum Kind { Caption, Name, Code, Labelled, Cell } kind;
        const char* text;
        int column, row;
        size_t at;
        int width, lo, hi;
    };
    static const Row kRows[];

    bpark itsPark{};
    int16_t itsCode = 0;
    int itsClub = -1;
    UEditForm* itsForm = nullptr;
    URadioGroup* itsWeather = nullptr;
    URadioGroup* itsAnthem = nullptr;
    PWR_NButton* itsOk = nullptr;
    PWR_NButton* itsCancel = nullptr;
    std::shared_ptr<int> itsStored;

private:
    void Save();
};
