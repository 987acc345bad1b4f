// Lists of text rows in one XVT control: list boxes, list buttons (drop-
// down lists) and list edits. Picking a row sends the command; a double
// click in a list box sends the double command.
#pragma once

#include "platform/pwr/native.h"

class PWR_CNativeSelectList : public PWR_CNativeView {
    PWR_DECLARE_TYPE();
    PWR_CNativeSelectList(PWR_CSubview* enclosure, const PWR_CRect& frame, int16_t control_type,
                          long control_flags = 0);

    // Selects the row (the others stay as they are in a list of several
    // choices); sends nothing. 1 when the row exists.
    virtual short SelectItem(int position);
    void DeselectAll();
    // The first selected row, -1 for none.
    int GetSelectPosition() const;
    int GetNumItems() const;
    // The row's text, cut to max_length bytes; empty when there is no such row.
    PWR_CStringRW GetItem(int position, int max_length = 1024) const;
    PWR_CStringRW GetFirstSelectedItem(int max_length = 1024) const;
    void Clear();
    // Inserts the texts before position (-1: at the end).
    void Insert(const PWR_CStringCollection& texts, int position = -1);
    // The user picked a row.
    virtual void DoHit(bool double_click);
    void DoControl(const CONTROL_INFO& info) override;
};

class PWR_NListBox : public PWR_CNativeSelectList {
    PWR_DECLARE_TYPE();
    PWR_NListBox(PWR_CSubview* enclosure, const PWR_CRect& frame, bool multiple = false);
};

class PWR_NListEdit : public PWR_CNativeSelectList {
    PWR_DECLARE_TYPE();
    PWR_NListEdit(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& text = "");
};

// A drop-down list.
class PWR_NListButton : public PWR_CNativeSelectList {
    PWR_DECLARE_TYPE();
    PWR_NListButton(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringCollection& items = {},
                    int selected = 0);

    // Replaces the rows and selects one (-1: none); 1 when the control stands.
    virtual short IListButton(const PWR_CStringCollection& items, int selected);
    // A drop-down list has one choice: selecting a row leaves the others.
    short SelectItem(int position) override;
    void InsertItems(const PWR_CStringCollection& items) { Insert(items, -1); }
    void ClearAll() { Clear(); }
    int GetCount() const { return GetNumItems(); }
};

// An icon control.
class PWR_NIcon : public PWR_CNativeView {
    PWR_DECLARE_TYPE();
    PWR_NIcon(PWR_CSubview* enclosure, const PWR_CRect& frame, const PWR_CStringRW& title = "");
};
