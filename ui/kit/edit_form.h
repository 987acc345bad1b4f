// A scrolling form of labelled entry fields bound to variables, laid out
// in a grid in dialog units: the editors of leagues, teams, players, parks
// and statistics build their pages from it. Each add operation shows the
// variable's value and remembers where it lives; Apply checks every field,
// reports the first failure and writes the values back.
#pragma once

#include <cstdint>

#include "platform/pwr/scroller.h"

class PWR_CText;
class UEdit;

// Type codes of the fields.
enum UEditFieldType : int32_t {
    UEDIT_BYTE = 0,     // unsigned 8-bit
    UEDIT_SHORT = 1,    // signed 16-bit
    UEDIT_CHAR = 2,     // signed 8-bit
    UEDIT_USHORT = 3,   // unsigned 16-bit
    UEDIT_FLOAT = 7,
    UEDIT_STRING = 10,  // character buffer
    UEDIT_LABEL = 20,   // a label alone
};

struct UEditFormField {
    void* value = nullptr;
    int32_t type = 0;
    PWR_CText* label = nullptr;
    UEdit* edit = nullptr;
    int32_t maxLength = 0;
    int32_t option = 0;
    float minimum = 0;
    float maximum = 0;
};

class UEditForm : public PWR_CScroller {
    PWR_DECLARE_TYPE();
    static constexpr int kMaxFields = 135;

    UEditForm(PWR_CSubview* enclosure, const PWR_CPoint& origin, int blankZeros, int labelChars, int fieldChars,
              int columns, int visibleRows, int scrollBar);
    ~UEditForm() override;

    // Integer fields. option 0: a sum of whole numbers; 1: exactly width
    // digits; other: digits within minimum and maximum (0: none given).
    void AddByteField(const char* label, uint8_t* value, int width, int option, int minimum, int maximum, int column,
                      int row, int labelMode);
    void AddShortField(const char* label, int16_t* value, int width, int option, int minimum, int maximum, int column,
                       int row, int labelMode);
    void AddCharField(const char* label, int8_t* value, int width, int option, int minimum, int maximum, int column,
                      int row, int labelMode);
    void AddUShortField(const char* label, uint16_t* value, int width, int option, int minimum, int maximum,
                        int column, int row, int labelMode);
    // format: 2 "%5.3f", 3 "%5.2f", 4 "%3.2f", 5 "%1.0f", other "%f".
    void AddFloatField(const char* label, float* value, int width, int format, float minimum, float maximum,
                       int column, int row, int labelMode);
    // The buffer holds width characters and the terminating zero; option
    // 1: upper case, exactly width characters.
    void AddStringField(const char* label, char* buffer, int width, int option, int column, int row, int labelMode);
    void AddLabel(const char* label, int column, int row);
    // The common body of the add operations.
    void AddField(const char* label, void* value, float current, int type, int width, int option, float minimum,
                  float maximum, int column, int row, int labelMode);

    // Checks and stores every field; 0 at the first invalid one (its
    // message shown, the fields before it stored).
    int Apply();
    void ClearFields();
    void FitToRows();
    void FocusFirstField();

    void Deactivate() override;
    void Draw(const PWR_CRect* clip) override;
    void DoKey(const PWR_CKey& key) override;
    void SetKeyFocus(PWR_CView* view) override;
    // The scroll bar moves by rows and by pages of rows.
    void ScrollBarUsed(PWR_NScrollBar* bar, int what, int pos) override;
    // The fields' controls are the display's own and no scroller clips
    // them: those out of the view area are hidden.
    void ScrollViews(float dx, float dy) override;

    int GetFieldCount() const { return itsFieldCount; }
    const UEditFormField& GetField(int i) const { return itsFields[i]; }

    int32_t itsFieldCount = 0;
    int32_t itsBlankZeros = 0;
    int32_t itsLabelChars = 0;
    int32_t itsFieldChars = 0;
    float itsRowHeight = 0;
    int32_t itsColumns = 0;
    int32_t itsRow = -1;
    int32_t itsColumn = 0;
    UEditFormField itsFields[kMaxFields];
    int16_t itsBuilding = 0;

private:
    int32_t itsVisibleRows = 0;
    void ScrollIntoSight(PWR_CView* view);
    void ShowFieldsInView();
    bool Check(const UEditFormField& f, const char* text);
};

class UTabModalWindow;

// Runs a form dialog whose rows are all added: the form fitted to them, the
// arrow cursor, the dialog in front with the first field focused, then its
// modal loop.
void runformmodal(UTabModalWindow* window, UEditForm* form);
