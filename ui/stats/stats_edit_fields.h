// The statistics record's fields as the statistics editors show them: the
// batter page's 50 and the pitcher page's 52 fields of the editing mode,
// each a label, the record field and its type, and the binding of one
// record's fields to an edit form.
#pragma once

#include <cstddef>
#include <cstdint>

struct playerst;
class UEditForm;

struct UStatField {
    const char* label;
    size_t at;    // the field's offset in the statistics record
    int32_t type; // UEDIT_BYTE, UEDIT_SHORT or UEDIT_CHAR
};

inline constexpr int kBatterStatFields = 50;
inline constexpr int kPitcherStatFields = 52;
extern const UStatField kBatterStatFieldList[kBatterStatFields];
extern const UStatField kPitcherStatFieldList[kPitcherStatFields];

// A record's fields on a form. Byte fields edit the record in place; the
// 16-bit fields (at odd offsets in the packed record) edit aligned copies
// that Store puts back.
class UStatFieldBinding {
public:
    // Adds the fields of the list to the form, bound to rec.
    void Bind(UEditForm* form, playerst* rec, const UStatField* fields, int count);
    // Applies the form (which refuses a value its field cannot hold, and
    // then stores nothing here); 1 when every field was taken.
    int Store();

private:
    UEditForm* itsForm = nullptr;
    playerst* itsRecord = nullptr;
    int16_t itsShorts[kPitcherStatFields] = {};
    size_t itsShortAt[kPitcherStatFields] = {};
    int itsShortCount = 0;
    uint8_t itsBytes[96] = {};
};
