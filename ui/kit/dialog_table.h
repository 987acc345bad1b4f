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
    Label,
    Text,        // a text in the row's frame (Label: at its top left)
    List,        // a list button of the row's items, none chosen
    ScrollText,  // a read-only scrolling text
};

// How a control's state and a record byte map onto each other.
struct DialogCodec {
    enum Kind : uint8_t {
        NonZero,  // checked when the byte is not 0
        Equals,   // checked when the byte is `on`
    };
    Kind kind = NonZero;
    uint8_t on = 1;   // stored when checked
    uint8_t off = 0;  // stored when not

    bool Checked(uint8_t byte) const { return kind == NonZero ? byte != 0 : byte == on; }
    uint8_t Store(bool checked) const { return checked ? on : off; }
};
// Checked when the byte is not 0; stores 1 or 0.
inline constexpr DialogCodec kFlagCodec{DialogCodec::NonZero, 1, 0};
// Checked when the byte is on; stores on or off ("checked when the byte is
// 3, store 3 or 2").
constexpr DialogCodec equalscodec(uint8_t on, uint8_t off) { return DialogCodec{DialogCodec::Equals, on, off}; }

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
    // A list's items (null: none yet; the dialog fills it later).
    std::vector<std::string> (*items)() = nullptr;
};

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
// Sets every bound control from its record.
void filldialog(std::span<const DialogRow> rows, const DialogViews& built);
// Writes every bound control's state to its record when every row's value
// passes its check and its byte lies in its record; else changes nothing.
// True when written.
bool storedialog(std::span<const DialogRow> rows, const DialogViews& built);
