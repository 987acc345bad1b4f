// The report writer: the user's own report, its fields from the batting,
// pitching or fielding table with their bounds and sort marks, saved as
// "name.rep" in the report directory; and the criteria dialog of one field.
#pragma once

#include <string>

#include "ui/kit/tab_window.h"

class PWR_NButton;
class PWR_NCheckBox;
class UEdit;
class UListBox;
class UReportBox;

class UReportWriterDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    // Modes: 0 batting, 1 pitching, -1 fielding (new reports), 2 the
    // definition already in reportw, saved again under name.
    UReportWriterDialog(PWR_CDocument* parent, const char* title, int mode, const char* name);
    // 1 when the report was saved.
    short Run();
    void DoCommand(long command, void* data) override;
    void RefreshLists();

    int mode = 0;
    std::string name;
    UEdit* nameField = nullptr;
    UListBox* allFields = nullptr;
    UListBox* selectedFields = nullptr;
    UReportBox* criteria = nullptr;
    PWR_NButton *saveButton = nullptr, *addButton = nullptr, *editButton = nullptr, *removeButton = nullptr;

private:
    void Save();
    int Kind() const;
    // The field of the n-th listed row, or of the n-th selected field.
    int ListedField(int row) const;
    int SelectedField(int row) const;
    bool EditField(int field);
};

class UReportCriteriaDialog : public UTabModalWindow {
    PWR_DECLARE_TYPE();

    UReportCriteriaDialog(PWR_CDocument* parent, int kind, int field);
    short Run(short a, const char* b);
    void DoCommand(long command, void* data) override;

    int kind = 0, field = 0;
    UEdit *minField = nullptr, *maxField = nullptr;
    PWR_NCheckBox *primary = nullptr, *secondary = nullptr;
};

// The criterion line of a field into tempmsg: 1, or 0 when both bounds
// are open.
int criteriontext(const char* name, float low, float high);
// A bound as text: at most 9999, trailing zeros and point dropped.
void formatbound(float value, char* out, size_t size);
