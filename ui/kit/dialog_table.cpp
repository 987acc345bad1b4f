#include "ui/kit/dialog_table.h"

#include "platform/pwr/native.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/select_list.h"
#include "platform/pwr/view.h"
#include "ui/kit/layout.h"

namespace {

// The row's byte, or null when the row is unbound or the byte lies outside
// its record.
uint8_t* boundbyte(const DialogRow& row) {
    if (!row.binding.record) return nullptr;
    DialogRecord r = row.binding.record();
    if (!r.bytes || row.binding.offset >= r.size) return nullptr;
    return r.bytes + row.binding.offset;
}

}  // namespace

DialogViews builddialog(PWR_CSubview* window, std::span<const DialogRow> rows, float nextRow, float gap) {
    const float uh = hdialogunit, uv = vdialogunit;
    DialogViews built;
    float y = nextRow;
    for (const DialogRow& row : rows) {
        const DialogPlace& p = row.place;
        float top = p.y < 0 ? y : p.y * uv;
        PWR_CRect r(p.x * uh, top, (p.x + p.width) * uh, top + p.height * uv);
        PWR_CView* view = nullptr;
        switch (row.control) {
            case DialogControl::CheckBox: {
                const uint8_t* b = boundbyte(row);
                auto* box = new PWR_NCheckBox(window, r, row.label, b && row.binding.codec.Checked(*b));
                if (row.command) box->SetCommand(row.command);
                view = box;
                break;
            }
            case DialogControl::Button:
                view = new PWR_NButton(window, r, row.label, row.command);
                break;
            case DialogControl::Label:
                view = new PWR_CText(window, PWR_CPoint(r.Left(), r.Top()), row.label);
                break;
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
        built.views.push_back(view);
        y = r.Bottom() + gap * uv;
    }
    built.nextRow = y;
    return built;
}

void filldialog(std::span<const DialogRow> rows, const DialogViews& built) {
    for (size_t i = 0; i < rows.size() && i < built.views.size(); ++i) {
        const uint8_t* b = boundbyte(rows[i]);
        auto* box = dynamic_cast<PWR_NCheckBox*>(built.views[i]);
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
    std::vector<Write> writes;
    for (size_t i = 0; i < rows.size(); ++i) {
        const DialogRow& row = rows[i];
        if (!row.binding.record) continue;
        uint8_t* b = boundbyte(row);
        auto* box = i < built.views.size() ? dynamic_cast<PWR_NCheckBox*>(built.views[i]) : nullptr;
        if (!b || !box) return false;
        const uint8_t value = row.binding.codec.Store(box->IsSelected());
        if (row.binding.check && !row.binding.check(value)) return false;
        writes.push_back({b, value});
    }
    for (const Write& w : writes) *w.at = w.value;
    return true;
}
