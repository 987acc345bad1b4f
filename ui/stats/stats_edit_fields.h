// The statistics record's fields as the statistics editors show them: the
// batter page's 50 and the pitcher page's 52 fields of the editing mode and
// the 16 and 20 of the adding mode, each a label, the record field and its
// type; the binding of one record's fields to an edit form; and the
// controls the two editors share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct playerst;
class PWR_CStringCollection;
class PWR_NButton;
class UEditForm;
class UListButton;
class UTabModalWindow;
class UText;

struct UStatField {
    const char* label;
    size_t at;    // the field's offset in the statistics record
    int32_t type; // UEDIT_BYTE, UEDIT_SHORT or UEDIT_CHAR
};

inline constexpr int kBatterStatFields = 50;
inline constexpr int kPitcherStatFields = 52;
extern const UStatField kBatterStatFieldList[kBatterStatFields];
extern const UStatField kPitcherStatFieldList[kPitcherStatFields];
// The adding mode's fields: the unsplit totals go to the fields against
// right-handers.
inline constexpr int kBatterAddFields = 16;
inline constexpr int kPitcherAddFields = 20;
extern const UStatField kBatterAddFieldList[kBatterAddFields];
extern const UStatField kPitcherAddFieldList[kPitcherAddFields];

// A record's fields on a form. The form edits a copy of the record's
// bytes (the 16-bit fields, at odd offsets in the packed statistics record,
// through aligned copies); the record changes only when the whole form is
// taken.
class UStatFieldBinding {
public:
    // Adds the fields of the list to the form, bound to the record's bytes.
    void Bind(UEditForm* form, uint8_t* record, size_t size, const UStatField* fields, int count);
    void Bind(UEditForm* form, playerst* rec, const UStatField* fields, int count);
    // Applies the form (which refuses a value its field cannot hold, and
    // then stores nothing here); 1 when every field was taken.
    int Store();

private:
    UEditForm* itsForm = nullptr;
    uint8_t* itsRecord = nullptr;
    std::vector<uint8_t> itsBytes;
    std::vector<int16_t> itsShorts;
    std::vector<size_t> itsShortAt;
};

// The controls both statistics editors share, placed as they place them:
// the list of records or pages at the top left, the red note beside it,
// the form below (three columns, labels 14 and fields 6 characters, 12
// rows with a scroll bar) and "Cancel" and "Save" under its right edge.
struct UStatEditorControls {
    UListButton* list = nullptr;
    UText* note = nullptr;
    UEditForm* form = nullptr;
    PWR_NButton* save = nullptr;
};
UStatEditorControls buildstateditor(UTabModalWindow* window, const PWR_CStringCollection& entries, long listCommand,
                                    int blankZeros);
// The window sized to reach past the form (or the note, where it is wider)
// and below "Save", centred.
void fitstateditor(UTabModalWindow* window, const UStatEditorControls& controls);
