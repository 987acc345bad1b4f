// Dialogs as tables: a dialog is a list of rows (control kind, label,
// command, place in dialog units, binding to a record byte with its codec)
// that one builder makes, one fill sets from the records and one store
// writes back. The store commits only when every row's check passes: a
// dialog never leaves a record half written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class PWR_CSubview;
class PWR_CView;

enum class DialogControl : uint8_t {
    CheckBox,
    Button,
    // A push button that is the window's default (Return presses it).
    DefaultButton,
    Label,
    // A captioned group of radio buttons, one per choice; the record holds
    // the selected button's number.
    Radio,
    // A captioned frame that check boxes stand in (no value of its own).
    Group,
    // A one-line number field (digits only, at most maxLength of them).
    Edit,
    Text,        // a text in the row's frame (Label: at its top left)
    List,        // a list button of the row's items, none chosen
    ScrollText,  // a read-only scrolling text
};

// How a control's state and a record byte map onto each other.
struct DialogCodec {
    enum Kind : uint8_t {
        NonZero,  // checked when the byte is not 0
        Equals,   // checked when the byte is `on`
        // Rows that share one byte add up what each stores: a byte that
        // holds a choice and a switch (12: choice 2, switch on), or a sum
        // of bit values.
        Bit,           // checked when the byte has bit value `on`
        Tens,          // checked when the byte is 10 or more
        BelowTen,      // checked when the byte is below 10 (stores 0, else 10)
        UnitsAtLeast,  // checked when the byte's units are `arg` or more
        Choice,        // a radio group: the units (modulo arg, 0: the byte)
        Number,        // an edit field: the number its text holds
        Letter,        // checked when the text holds the letter `on`;
                       // checked letters make the text, in row order
    };
    Kind kind = NonZero;
    uint8_t on = 1;   // stored when checked
    uint8_t off = 0;  // stored when not
    uint8_t arg = 0;

    bool Checked(long byte) const {
        switch (kind) {
            case NonZero: return byte != 0;
            case Equals: return byte == on;
            case Bit: return (byte & on) != 0;
            case Tens: return byte >= 10;
            case BelowTen: return byte < 10;
            case UnitsAtLeast: return byte >= 0 && byte % 10 >= arg;
            default: return false;
        }
    }
    uint8_t Store(bool checked) const { return checked ? on : off; }
    // The button a Choice row selects for a byte.
    long Selection(long byte) const { return arg ? byte % arg : byte; }
};
// Checked when the byte is not 0; stores 1 or 0.
inline constexpr DialogCodec kFlagCodec{DialogCodec::NonZero, 1, 0};
// Checked when the byte is on; stores on or off ("checked when the byte is
// 3, store 3 or 2").
constexpr DialogCodec equalscodec(uint8_t on, uint8_t off) { return DialogCodec{DialogCodec::Equals, on, off}; }
// Checked for bit value `bit`, which it adds to the byte.
constexpr DialogCodec bitcodec(uint8_t bit) { return DialogCodec{DialogCodec::Bit, bit, 0}; }
// Checked when the byte is 10 or more; adds 10 to the byte's choice.
inline constexpr DialogCodec kTensCodec{DialogCodec::Tens, 10, 0};
// Checked when the byte is below 10; adds 10 when clear.
inline constexpr DialogCodec kTensOffCodec{DialogCodec::BelowTen, 0, 10};
// Checked when the byte's units are at least n; adds 1.
constexpr DialogCodec unitscodec(uint8_t n) { return DialogCodec{DialogCodec::UnitsAtLeast, 1, 0, n}; }
// A radio group's selection; modulo 10 when the tens carry a switch.
constexpr DialogCodec choicecodec(uint8_t modulo = 0) { return DialogCodec{DialogCodec::Choice, 0, 0, modulo}; }
inline constexpr DialogCodec kNumberCodec{DialogCodec::Number, 0, 0};
// One letter of a text of letters ("AHO").
constexpr DialogCodec lettercodec(char letter) { return DialogCodec{DialogCodec::Letter, uint8_t(letter), 0}; }

// How wide a row's field is in its record.
enum class DialogWidth : uint8_t {
    U8,
    I8,
    U16,     // little-endian
    F32,     // IEEE single, little-endian
    Text16,  // a NUL-terminated text of 16 bytes (Letter rows)
};

// A record the rows bind to: its bytes and their number.
struct DialogRecord {
    uint8_t* bytes = nullptr;
    size_t size = 0;
};

// Where a row's byte lies. record null: the row is not bound.
struct DialogBinding {
    DialogRecord (*record)() = nullptr;
    size_t offset = 0;
    DialogCodec codec = kFlagCodec;
    // The value the row would store, checked before anything is written
    // (null: any value the codec stores).
    bool (*check)(uint8_t value) = nullptr;
    DialogWidth width = DialogWidth::U8;
};

// A place in dialog units. y < 0: the row below the one before it.
struct DialogPlace {
    float x = 7, y = -1, width = 0, height = 10;
};

struct DialogRow {
    DialogControl control = DialogControl::CheckBox;
    const char* label = "";
    long command = 0;
    DialogPlace place{};
    DialogBinding binding{};
    // Radio: the buttons' captions, numbered from 0.
    std::span<const char* const> choices{};
    // Edit: at most this many characters, each matching mask.
    int maxLength = 0;
    const char* mask = "[0-9]*";
    // A list's items (null: none yet; the dialog fills it later).
    std::vector<std::string> (*items)() = nullptr;
};

// A place for a captioned group of rows lines of chars characters: 4 x
// (chars + 4) units wide and 8 x rows + 12 high.
constexpr DialogPlace groupplace(float x, float y, int chars, int rows) {
    return DialogPlace{x, y, float(4 * (chars + 4)), float(8 * rows + 12)};
}
// Row n of such a group, for a box chars characters wide.
constexpr DialogPlace groupcell(const DialogPlace& group, int n, int chars) {
    return DialogPlace{group.x + 4, group.y + 8 * float(n) + 8, float(4 * (chars + 1)), 8};
}

// The rows' views as one build made them, row by row.
struct DialogViews {
    std::vector<PWR_CView*> views;
    // The window row below the last control, in window coordinates.
    float nextRow = 0;
};

// Builds the rows into the window from nextRow (window coordinates) on,
// each bound control filled from its record. Rows placed below the one
// before leave gap dialog units between them.
DialogViews builddialog(PWR_CSubview* window, std::span<const DialogRow> rows, float nextRow, float gap = 2);
// Sets every bound check box from its record (the staged form below sets
// every kind of control).
void filldialog(std::span<const DialogRow> rows, const DialogViews& built);
// Writes every bound control's state to its record when every row's value
// passes its check and its byte lies in its record; else changes nothing.
// True when written. (Check boxes; the staged form below stores every kind
// of control.)
bool storedialog(std::span<const DialogRow> rows, const DialogViews& built);

// A copy of a record that a store writes (or a fill reads) in place of the
// record itself: a dialog stages its choices in copies, checks them, and
// puts the copies in place only when it accepts them.
struct DialogStage {
    const uint8_t* live = nullptr;
    uint8_t* copy = nullptr;
};
// As above for every kind of control, into the stages' copies for their
// records (the others in place; no stages: the records themselves). Rows
// that share a field add up what they store. A value past what its field holds (a count of 999 in a byte) is
// refused, not cut; refused, when given, gets the first row refused.
bool storedialog(std::span<const DialogRow> rows, const DialogViews& built, std::span<const DialogStage> stages,
                 int* refused = nullptr);
// Sets every bound control from the stages' copies (Default: the copies
// hold the default values).
void filldialog(std::span<const DialogRow> rows, const DialogViews& built, std::span<const DialogStage> stages);
// The value a row's field holds in its record (or its stage's copy).
double dialogvalue(const DialogRow& row, std::span<const DialogStage> stages = {});
