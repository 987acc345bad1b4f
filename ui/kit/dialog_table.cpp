/*
 * Builds a dialog from a table of rows and moves values between its controls and the record fields
 * the rows are bound to. builddialog makes the views in row order, so the fills and stores pair
 * row i with view i. A binding gives an address, and its codec turns the raw value into a checked
 * state or a selection, or back. Both stores gather and check first and write last, so a refused
 * dialog leaves the records as they were. The overloads taking stages handle every field width and
 * may work on copies; the others handle check boxes on single bytes.
 */
#include "ui/kit/dialog_table.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "host/le.h"
#include "platform/pwr/native.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/select_list.h"
#include "platform/pwr/view.h"
#include "ui/kit/edit.h"
#include "ui/kit/layout.h"
#include "ui/kit/radio_group.h"

namespace {

// The row's byte, or null when the row is unbound or the byte lies outside
// its record.
uint8_t* boundbyte(const DialogRow& row) {
    if (!row.binding.record) return nullptr;
    DialogRecord r = row.binding.record();
    // Only one byte is checked against the record's size, which is enough because the callers of
    // this function read and write single bytes.
    if (!r.bytes || row.binding.offset >= r.size) return nullptr;
    return r.bytes + row.binding.offset;
}


// The space a field takes up, for the range check in stagedbyte. The default covers U8 and I8.
size_t widthbytes(DialogWidth w) {
    switch (w) {
        case DialogWidth::U16: return 2;
        case DialogWidth::F32: return 4;
        case DialogWidth::Text16: return 16;
        default: return 1;
    }
}

// The bytes a row reads and writes: its stage's copy when one stands for
// its record. Null when the row is unbound or its field (of its width) lies
// outside its record.
uint8_t* stagedbyte(const DialogRow& row, std::span<const DialogStage> stages) {
    if (!row.binding.record) return nullptr;
    DialogRecord r = row.binding.record();
    // The offset is compared first so that the subtraction cannot wrap below zero. With a size of
    // 10 and an offset of 9, a U16 needs 2 bytes where 1 is left, so the row gets null.
    if (!r.bytes || row.binding.offset >= r.size || widthbytes(row.binding.width) > r.size - row.binding.offset)
        return nullptr;
    uint8_t* base = r.bytes;
    // The range was checked against the live record's size, so a copy must be at least that long.
    // If several stages name the same record, the last one with a copy is used.
    for (const DialogStage& s : stages)
        if (s.live == r.bytes && s.copy) base = s.copy;
    return base + row.binding.offset;
}

// Each numeric width converts to double exactly, so one type serves fills and sums. Text16 has no
// number and reads as 0; its letters go through textholds.
double readfield(const uint8_t* at, DialogWidth w) {
    switch (w) {
        case DialogWidth::I8: return double(int8_t(*at));
        case DialogWidth::U16: return double(le::u16(at, 0));
        case DialogWidth::F32: {
            // The bits are assembled as an integer and copied into the float, since reading them
            // through a cast pointer would break the language's aliasing rules.
            uint32_t bits = le::u32(at, 0);
            float f;
            std::memcpy(&f, &bits, sizeof f);
            return double(f);
        }
        case DialogWidth::Text16: return 0;
        default: return double(*at);
    }
}

// Whether v fits the field as it is, without being cut.
bool fits(double v, DialogWidth w) {
    // NaN and infinity are turned away first, as they have no integer value that writefield could
    // convert.
    if (!std::isfinite(v)) return false;
    switch (w) {
        case DialogWidth::I8: return v >= -128 && v <= 127;
        case DialogWidth::U16: return v >= 0 && v <= 65535;
        case DialogWidth::F32: return std::fabs(v) <= 1e9;
        case DialogWidth::Text16: return true;
        default: return v >= 0 && v <= 255;
    }
}

// Expects a value that fits has accepted, because the narrowing casts would otherwise change it.
// An I8 of -1 is stored as 0xFF, and readfield gives -1 back. Text16 writes nothing here; the
// staged store copies the letters itself.
void writefield(uint8_t* at, DialogWidth w, double v) {
    switch (w) {
        case DialogWidth::I8: *at = uint8_t(int8_t(long(v))); break;
        case DialogWidth::U16: le::put16(at, 0, uint16_t(long(v))); break;
        case DialogWidth::F32: {
            float f = float(v);
            uint32_t bits;
            std::memcpy(&bits, &f, sizeof bits);
            le::put32(at, 0, bits);
            break;
        }
        case DialogWidth::Text16: break;
        default: *at = uint8_t(long(v)); break;
    }
}

// The text of a field: "%.0f" for floats, "%d" for the others.
std::string fieldtext(double v, DialogWidth w) {
    char buf[32];
    if (w == DialogWidth::F32) std::snprintf(buf, sizeof buf, "%.0f", v);
    else std::snprintf(buf, sizeof buf, "%ld", long(v));
    return buf;
}

// Stops at the NUL or after 16 bytes, so a field filled to its end without a terminator is still
// read within its bounds.
bool textholds(const uint8_t* text, char letter) {
    for (size_t i = 0; i < 16 && text[i]; ++i)
        if (char(text[i]) == letter) return true;
    return false;
}

// The view's actual class, not row.control, decides how the value is shown. A view that matches
// none of the casts stays untouched, as does a row without a usable field.
void fillrow(const DialogRow& row, PWR_CView* view, std::span<const DialogStage> stages) {
    const uint8_t* b = stagedbyte(row, stages);
    if (!b || !view) return;
    const DialogBinding& bind = row.binding;
    // Letter rows search the text directly, because Checked answers false for that kind.
    if (auto* box = dynamic_cast<PWR_NCheckBox*>(view)) {
        const bool want = bind.codec.kind == DialogCodec::Letter ? textholds(b, char(bind.codec.on))
                                                                  : bind.codec.Checked(long(readfield(b, bind.width)));
        if (want != box->IsSelected()) {
            if (want) box->Select();
            else box->Deselect();
        }
    } else if (auto* group = dynamic_cast<PWR_CRadioGroup*>(view)) {
        // choicecodec(10) turns a byte of 12 into button 2, leaving the tens to a switch row that
        // shares the byte. A number outside the group, such as 5 with three buttons, clears the
        // selection with -1.
        long sel = bind.codec.Selection(long(readfield(b, bind.width)));
        group->SetSelectedButton(sel >= 0 && sel < group->GetButtonCount() ? int(sel) : -1);
    } else if (auto* edit = dynamic_cast<PWR_NEditControl*>(view)) {
        edit->SetText(PWR_CStringRW(RWCString(fieldtext(readfield(b, bind.width), bind.width).c_str())));
    }
}

// What a row adds to its field; false when its view is not the row's kind.
bool rowvalue(const DialogRow& row, PWR_CView* view, double* value, bool* letter) {
    *letter = false;
    // A letter box reports through letter and adds 0. Other boxes add their on or off value, so a
    // kTensCodec box contributes 10 or 0.
    if (auto* box = dynamic_cast<PWR_NCheckBox*>(view)) {
        if (row.binding.codec.kind == DialogCodec::Letter) {
            *letter = box->IsSelected();
            *value = 0;
        } else {
            *value = row.binding.codec.Store(box->IsSelected());
        }
        return true;
    }
    if (auto* group = dynamic_cast<PWR_CRadioGroup*>(view)) {
        // No selected button counts as 0, the same value as the first button.
        int sel = group->GetSelectedButton();
        *value = sel < 0 ? 0 : sel;
        return true;
    }
    if (auto* edit = dynamic_cast<PWR_NEditControl*>(view)) {
        // atof gives 0 for an empty text, and trunc drops a fraction, so 3.7 becomes 3.
        PWR_CStringRW text = edit->GetText();
        *value = std::trunc(std::atof(text.data()));
        return true;
    }
    return false;
}

}  // namespace

DialogViews builddialog(PWR_CSubview* window, std::span<const DialogRow> rows, float nextRow, float gap) {
    const float uh = hdialogunit, uv = vdialogunit;
    DialogViews built;
    float y = nextRow;
    for (const DialogRow& row : rows) {
        const DialogPlace& p = row.place;
        // A negative place.y takes the running position y. A fixed one is scaled as it stands,
        // without nextRow added.
        float top = p.y < 0 ? y : p.y * uv;
        PWR_CRect r(p.x * uh, top, (p.x + p.width) * uh, top + p.height * uv);
        PWR_CView* view = nullptr;
        switch (row.control) {
            case DialogControl::CheckBox: {
                // This starting state is final for the NonZero and Equals kinds. Later kinds are
                // set again by fillrow after the switch, a test that relies on the order of
                // DialogCodec::Kind.
                const uint8_t* b = boundbyte(row);
                auto* box = new PWR_NCheckBox(window, r, row.label, b && row.binding.codec.Checked(*b));
                if (row.command) box->SetCommand(row.command);
                view = box;
                break;
            }
            case DialogControl::Button:
            case DialogControl::DefaultButton:
                view = new PWR_NButton(window, r, row.label, row.command,
                                       row.control == DialogControl::DefaultButton);
                break;
            case DialogControl::Label:
                view = new PWR_CText(window, PWR_CPoint(r.Left(), r.Top()), row.label);
                break;
            case DialogControl::Radio:
            // A Group is built as a radio group too; with no choices in its row it gets no buttons
            // and serves as a frame.
            case DialogControl::Group: {
                auto* group = new URadioGroup(window, r, 0, row.label);
                for (const char* choice : row.choices) group->AddButton(choice);
                if (row.command) group->SetCommand(row.command);
                view = group;
                break;
            }
            case DialogControl::Edit: {
                auto* edit = new UEdit(window, PWR_CPoint(r.Left(), r.Top()), r.Width(), uint32_t(row.maxLength));
                if (row.mask) edit->SetMask(RWCRegexp(row.mask));
                if (row.command) edit->SetTextCommand(row.command);
                view = edit;
                break;
            }
            case DialogControl::Text: view = new PWR_CText(window, r, row.label); break;
            case DialogControl::List: {
                PWR_CStringCollection items;
                if (row.items)
                    for (const std::string& item : row.items()) items.Add(item.c_str());
                auto* list = new PWR_NListButton(window, r, items, -1);
                if (row.command) list->SetCommand(row.command);
                list->DeselectAll();
                view = list;
                break;
            }
            case DialogControl::ScrollText: view = new PWR_NScrollText(window, r); break;
        }
        // Groups, fields and the codecs beyond a flag are set as a fill
        // sets them.
        if (row.control != DialogControl::CheckBox || row.binding.codec.kind > DialogCodec::Equals)
            fillrow(row, view, {});
        // Each row adds one entry, whatever its kind. Leaving one out would pair the later rows
        // with the wrong controls.
        built.views.push_back(view);
        // Fixed rows move the running position too. A row at y 20 with height 10 and a gap of 2
        // sends a following flowing row to 32 units.
        y = r.Bottom() + gap * uv;
    }
    built.nextRow = y;
    return built;
}

void filldialog(std::span<const DialogRow> rows, const DialogViews& built) {
    for (size_t i = 0; i < rows.size() && i < built.views.size(); ++i) {
        const uint8_t* b = boundbyte(rows[i]);
        auto* box = dynamic_cast<PWR_NCheckBox*>(built.views[i]);
        // Bound rows with other controls are passed over here, whereas the store below refuses
        // them.
        if (!b || !box) continue;
        const bool want = rows[i].binding.codec.Checked(*b);
        if (want != box->IsSelected()) {
            if (want) box->Select();
            else box->Deselect();
        }
    }
}

bool storedialog(std::span<const DialogRow> rows, const DialogViews& built) {
    struct Write {
        uint8_t* at;
        uint8_t value;
    };
    // The first pass only collects, so a refusal returns before any byte has changed.
    std::vector<Write> writes;
    for (size_t i = 0; i < rows.size(); ++i) {
        const DialogRow& row = rows[i];
        if (!row.binding.record) continue;
        uint8_t* b = boundbyte(row);
        auto* box = i < built.views.size() ? dynamic_cast<PWR_NCheckBox*>(built.views[i]) : nullptr;
        // One bound row without a check box or a usable byte fails the whole store, so tables with
        // bound edit fields or radio groups need the staged form.
        if (!b || !box) return false;
        const uint8_t value = row.binding.codec.Store(box->IsSelected());
        if (row.binding.check && !row.binding.check(value)) return false;
        // Nothing is summed here: when two rows share a byte, the later row's value stays.
        writes.push_back({b, value});
    }
    for (const Write& w : writes) *w.at = w.value;
    return true;
}

void filldialog(std::span<const DialogRow> rows, const DialogViews& built, std::span<const DialogStage> stages) {
    for (size_t i = 0; i < rows.size() && i < built.views.size(); ++i) fillrow(rows[i], built.views[i], stages);
}

bool storedialog(std::span<const DialogRow> rows, const DialogViews& built, std::span<const DialogStage> stages,
                 int* refused) {
    // Every row's value first, summed per field (rows that share a field
    // add up), with the first row of each field to blame.
    struct Field {
        DialogWidth width;
        double sum = 0;
        std::string letters;
        int row = 0;
        bool (*check)(uint8_t) = nullptr;
    };
    // Keyed by the address to be written, so rows meet in one entry when they resolve to the same
    // byte, in a copy or in place.
    std::map<uint8_t*, Field> fields;
    // Keeps the fields in the order of their first rows. Walking the map would go by address, and
    // the row reported as refused would depend on memory layout.
    std::vector<uint8_t*> order;
    // Sets refused on failure only; a successful store leaves the caller's value alone.
    auto refuse = [&](int i) {
        if (refused) *refused = i;
        return false;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const DialogRow& row = rows[i];
        if (!row.binding.record) continue;
        uint8_t* b = stagedbyte(row, stages);
        PWR_CView* view = i < built.views.size() ? built.views[i] : nullptr;
        double value = 0;
        bool letter = false;
        if (!b || !view || !rowvalue(row, view, &value, &letter)) return refuse(int(i));
        // try_emplace leaves an existing entry as it is, so f.row stays the first row of the
        // field.
        auto [it, fresh] = fields.try_emplace(b, Field{row.binding.width, 0, {}, int(i), row.binding.check});
        if (fresh) order.push_back(b);
        Field& f = it->second;
        // One address with two widths has no single way to be summed and written.
        if (f.width != row.binding.width) return refuse(int(i));
        if (letter) f.letters += char(row.binding.codec.on);
        // A choice of 2 and a ticked kTensCodec box give 2 + 10 = 12.
        f.sum += value;
        // The first check found among the sharing rows is kept, and it sees the sum, not one row's
        // share.
        if (!f.check) f.check = row.binding.check;
    }
    for (uint8_t* at : order) {
        const Field& f = fields[at];
        // Fifteen letters leave room for the closing NUL. Numbers are judged after summing, so 250
        // and 10 in a U8 field make 260 and are refused, though each fits alone.
        if (f.width == DialogWidth::Text16 ? f.letters.size() > 15 : !fits(f.sum, f.width)) return refuse(f.row);
        // A check takes one byte, so it runs for U8 fields only, and after fits, since the cast
        // would cut a larger sum.
        if (f.check && f.width == DialogWidth::U8 && !f.check(uint8_t(long(f.sum)))) return refuse(f.row);
    }
    for (uint8_t* at : order) {
        const Field& f = fields[at];
        if (f.width == DialogWidth::Text16) {
            // Clearing all 16 bytes ends the text and removes what a longer old one left behind.
            std::memset(at, 0, 16);
            std::memcpy(at, f.letters.data(), f.letters.size());
        } else {
            writefield(at, f.width, f.sum);
        }
    }
    return true;
}

double dialogvalue(const DialogRow& row, std::span<const DialogStage> stages) {
    const uint8_t* b = stagedbyte(row, stages);
    // An unusable binding also gives 0, so the caller cannot tell it from a stored 0.
    return b ? readfield(b, row.binding.width) : 0;
}
