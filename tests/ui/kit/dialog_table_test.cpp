// The dialog-table builder on the host copy's framework: controls made
// from rows and filled from their record bytes through each row's codec,
// and a store that writes every byte or none.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/pwr/drawn.h"
#include "platform/pwr/native.h"
#include "platform/pwr/select_list.h"
#include "tests/ui/kit/kit_host.h"
#include "ui/kit/dialog_table.h"
#include "ui/kit/layout.h"

namespace {

// Dialogs are described as arrays of rows, built into the fixture's window, changed by hand and
// stored back into one of two global byte arrays. A row reaches its array through a function
// returning address and size, plus an offset, and its codec turns bytes into a control's state and
// back. builddialog already shows the current bytes, so a test sets the array before building;
// filldialog shows later changes. View i belongs to row i. The arrays outlive each test, so no
// test may count on their earlier contents.
std::array<uint8_t, 4> record;
DialogRecord therecord() { return {record.data(), record.size()}; }
// Judges the byte about to be stored, not the state of the box: a box coded 7 for on and 0 for off
// is refused when selected.
bool notseven(uint8_t v) { return v != 7; }

class DialogTableTest : public KitWidgetHost {
protected:
    // Only the width of the place is set; the other defaults leave it to builddialog to stack the
    // boxes. The offset is not checked here, so a row can be made on purpose for a byte the record
    // does not have.
    static DialogRow box(const char* label, size_t offset, DialogCodec codec = kFlagCodec,
                         bool (*check)(uint8_t) = nullptr) {
        DialogRow r;
        r.label = label;
        r.place.width = 100;
        r.binding = {therecord, offset, codec, check};
        return r;
    }
    // Null for a view that is not a check box, and the callers use the result unchecked, so ask
    // only for rows made by box. An index past the views throws.
    PWR_NCheckBox* at(const DialogViews& v, size_t i) { return dynamic_cast<PWR_NCheckBox*>(v.views.at(i)); }
};

TEST_F(DialogTableTest, BoxesFollowTheirBytesThroughTheirCodecsBothWays) {
    record = {0, 3, 2, 9};
    // Flags read any byte but 0 as on, hence 9 shows as selected. The two middle rows share one
    // codec, where 3 is on and 2 is off; 2 must show as clear although it is not zero.
    const DialogRow rows[] = {
        box("Flag off", 0),
        box("Three on", 1, equalscodec(3, 2)),
        box("Three off", 2, equalscodec(3, 2)),
        box("Flag on", 3),
    };
    DialogViews v = builddialog(window, rows, 0);
    ASSERT_EQ(v.views.size(), 4u);
    EXPECT_FALSE(at(v, 0)->IsSelected());
    EXPECT_TRUE(at(v, 1)->IsSelected());
    EXPECT_FALSE(at(v, 2)->IsSelected());
    EXPECT_TRUE(at(v, 3)->IsSelected());
    // Rows go down the window, one below the other.
    EXPECT_LT(v.views[0]->GetFrame().Bottom(), v.views[1]->GetFrame().Top());
    EXPECT_GT(v.nextRow, v.views[3]->GetFrame().Bottom());

    at(v, 0)->Select();
    at(v, 1)->Deselect();
    at(v, 2)->Select();
    ASSERT_TRUE(storedialog(rows, v));
    // Flags store 1 and 0; the equals codec stores its on and off values
    // (an untouched flag byte of 9 comes back as 1).
    EXPECT_EQ(record, (std::array<uint8_t, 4>{1, 2, 3, 1}));

    // After the store the boxes stand on, off, on, on. These bytes ask for off, on, on, off, so
    // three of the four must change, and they do so only through filldialog.
    record = {0, 3, 3, 0};
    filldialog(rows, v);
    EXPECT_FALSE(at(v, 0)->IsSelected());
    EXPECT_TRUE(at(v, 1)->IsSelected());
    EXPECT_TRUE(at(v, 2)->IsSelected());
    EXPECT_FALSE(at(v, 3)->IsSelected());
}

// The failing row comes last on purpose: a store that wrote row by row would already have left a 1
// in bytes 0 and 1 before meeting it.
TEST_F(DialogTableTest, AStoreWritesNothingWhenOneRowFailsItsCheck) {
    struct Case {
        const char* what;
        DialogRow last;
    };
    // The first case yields 7 when selected, which notseven refuses. The second points at offset 4
    // of a four byte record, whose last offset is 3; building such a row must work, and only the
    // store reports it.
    const Case cases[] = {
        {"a value its check refuses", box("Seven", 3, equalscodec(7, 0), notseven)},
        {"a byte past its record", box("Outside", 4)},
    };
    for (const Case& c : cases) {
        record = {0, 0, 0, 0};
        const DialogRow rows[] = {box("A", 0), box("B", 1), c.last};
        DialogViews v = builddialog(window, rows, 0);
        // Selected boxes would store something other than 0, so the zeros expected below prove
        // that no byte was written.
        for (PWR_CView* view : v.views) dynamic_cast<PWR_NCheckBox*>(view)->Select();
        EXPECT_FALSE(storedialog(rows, v)) << c.what;
        EXPECT_EQ(record, (std::array<uint8_t, 4>{0, 0, 0, 0})) << c.what;
    }
}

TEST_F(DialogTableTest, ButtonsAndLabelsCarryTheirCommandsAndStayUnbound) {
    // A 5 counts as on for the flag but is stored as 1, which tells the one bound byte from the
    // three that must stay 5.
    record = {5, 5, 5, 5};
    DialogRow ok;
    ok.control = DialogControl::Button;
    ok.label = "OK";
    ok.command = 1;
    ok.place = {7, 40, 40, 14};
    DialogRow caption;
    caption.control = DialogControl::Label;
    caption.label = "Switches";
    const DialogRow rows[] = {caption, box("Flag", 0), ok};
    DialogViews v = builddialog(window, rows, 0);
    ASSERT_NE(dynamic_cast<PWR_NButton*>(v.views[2]), nullptr);
    EXPECT_EQ(v.views[2]->GetCommand(), 1);
    ASSERT_TRUE(storedialog(rows, v));
    EXPECT_EQ(record, (std::array<uint8_t, 4>{1, 5, 5, 5}));
}

// Rows that share a byte add up: a choice in the units with a switch as
// 10, and bit values; a radio group holds its selection, an edit its
// number, and every state comes back through a fill and a store.
std::array<uint8_t, 32> wide;
// Large enough for a 16 byte text at offset 8, bytes 8 to 23, with bytes left behind it to show an
// overrun.
DialogRecord widerecord() { return {wide.data(), wide.size()}; }

// Rows made here bind to wide, while the inherited box still binds to record.
class DialogTableRowsTest : public DialogTableTest {
protected:
    // No check function is given, so a refused number in these tests is due to the width of its
    // field alone. Five characters are enough for the longest number typed, such as 65535.
    static DialogRow bound(DialogControl kind, size_t offset, DialogCodec codec, DialogWidth width = DialogWidth::U8) {
        DialogRow r;
        r.control = kind;
        r.label = "row";
        r.place = {7, -1, 100, kind == DialogControl::Radio ? 44.f : 10.f};
        r.binding = {widerecord, offset, codec, nullptr, width};
        r.maxLength = 5;
        return r;
    }
    // Four names give buttons 0 to 3; a stored choice above 3 has no button to select.
    static constexpr const char* kChoices[] = {"None", "One", "Two", "Three"};
    static DialogRow radio(size_t offset, DialogCodec codec = choicecodec()) {
        DialogRow r = bound(DialogControl::Radio, offset, codec);
        r.choices = kChoices;
        return r;
    }
};

// Runs through 8 x 4 x 6 = 192 states. Byte 2 as 11 means the box for 1 is on and the last box is
// clear, since that one adds its 10 when it is not selected; 1 means both are on.
TEST_F(DialogTableRowsTest, FoldedAndSummedBytesComeBackInEveryState) {
    const DialogRow rows[] = {
        radio(0, choicecodec(10)), bound(DialogControl::CheckBox, 0, kTensCodec),  // choice + 10
        bound(DialogControl::CheckBox, 1, bitcodec(1)), bound(DialogControl::CheckBox, 1, bitcodec(2)),
        bound(DialogControl::CheckBox, 2, unitscodec(1)), bound(DialogControl::CheckBox, 2, unitscodec(2)),
        bound(DialogControl::CheckBox, 2, kTensOffCodec),  // 0, 1, 2 plus 10 when clear
    };
    wide.fill(0);
    DialogViews v = builddialog(window, rows, 0);
    for (int folded : {0, 1, 2, 3, 10, 11, 12, 13})
        for (int bits : {0, 1, 2, 3})
            for (int code : {0, 1, 2, 10, 11, 12}) {
                wide.fill(0);
                wide[0] = uint8_t(folded), wide[1] = uint8_t(bits), wide[2] = uint8_t(code);
                filldialog(rows, v, {});
                // Overwriting the bytes between fill and store means the result can come from the
                // controls alone. It also shows that shared bytes are summed from zero: adding to
                // the old 0xEE would give other values.
                wide.fill(0xEE);
                ASSERT_TRUE(storedialog(rows, v, {}));
                EXPECT_EQ(wide[0], folded);
                EXPECT_EQ(wide[1], bits);
                EXPECT_EQ(wide[2], code);
            }
    // What the controls show for 12: choice 2 and the switch.
    wide[0] = 12;
    filldialog(rows, v, {});
    EXPECT_EQ(dynamic_cast<PWR_CRadioGroup*>(v.views[0])->GetSelectedButton(), 2);
    EXPECT_TRUE(dynamic_cast<PWR_NCheckBox*>(v.views[1])->IsSelected());
}

TEST_F(DialogTableRowsTest, NumbersAreStoredInTheirWidthOrRefusedWhenTheyDoNotFit) {
    struct Case {
        DialogWidth width;
        const char* text;
        bool fits;
        std::vector<uint8_t> bytes;
    };
    // The float bytes are the IEEE single 0x4640E400, which is 12345, lowest byte first, so the
    // expected bytes hold for a little-endian machine. An empty text counts as zero in integer and
    // float fields alike.
    const Case cases[] = {
        {DialogWidth::U8, "255", true, {255}},
        {DialogWidth::U8, "300", false, {}},  // not cut to 44
        {DialogWidth::U8, "", true, {0}},
        {DialogWidth::I8, "99", true, {99}},
        {DialogWidth::U16, "65535", true, {0xFF, 0xFF}},
        {DialogWidth::U16, "65536", false, {}},
        {DialogWidth::F32, "12345", true, {0x00, 0xE4, 0x40, 0x46}},
        {DialogWidth::F32, "", true, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        wide.fill(0x77);
        const DialogRow rows[] = {bound(DialogControl::Edit, 4, kNumberCodec, c.width)};
        DialogViews v = builddialog(window, rows, 0);
        dynamic_cast<PWR_NEditControl*>(v.views[0])->SetText(c.text);
        // Starts at -1 so that the 0 expected after a refusal, the index of the only row, must
        // have been set by the store.
        int refused = -1;
        EXPECT_EQ(storedialog(rows, v, {}, &refused), c.fits);
        if (!c.fits) {
            EXPECT_EQ(refused, 0);
            EXPECT_EQ(wide[4], 0x77) << "nothing written";
            continue;
        }
        // Compares as many bytes as the case lists: one for the 8 bit widths, two for U16, four
        // for F32.
        EXPECT_TRUE(std::equal(c.bytes.begin(), c.bytes.end(), wide.begin() + 4));
        // Shown again as the field holds it ("%.0f" for a float).
        filldialog(rows, v, {});
        EXPECT_EQ(std::string(dynamic_cast<PWR_NEditControl*>(v.views[0])->GetText().data()),
                  *c.text ? c.text : "0");
    }
}

// Fifteen boxes share one 16 byte text, which leaves room for the closing zero even with all of
// them selected. The letters may stand in any order when read; the store puts them in the order of
// the rows, so OHA becomes AHO.
TEST_F(DialogTableRowsTest, LettersMakeATextInRowOrder) {
    std::vector<DialogRow> rows;
    for (char c : std::string("ABCDEFGHIJKLMNO"))
        rows.push_back(bound(DialogControl::CheckBox, 8, lettercodec(c), DialogWidth::Text16));
    wide.fill(0x55);
    // Four bytes, to bring the closing zero along; without it the 0x55 filling would carry the
    // text on.
    std::memcpy(wide.data() + 8, "OHA", 4);
    DialogViews v = builddialog(window, rows, 0);
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(dynamic_cast<PWR_NCheckBox*>(v.views[i])->IsSelected(), i == 0 || i == 7 || i == 14) << i;
    ASSERT_TRUE(storedialog(rows, v, {}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(wide.data() + 8)), "AHO");
    EXPECT_EQ(wide[8 + 15], 0) << "the rest of the text is cleared";
    EXPECT_EQ(wide[8 + 16], 0x55) << "and nothing past it";
}

TEST_F(DialogTableRowsTest, StagesReadAndWriteACopyAndLeaveTheRecord) {
    const DialogRow rows[] = {radio(0), bound(DialogControl::CheckBox, 1, kFlagCodec)};
    wide.fill(0);
    std::array<uint8_t, 32> copy{};
    copy[0] = 3, copy[1] = 1;
    // A stage pairs the record's address with the copy's. The rows keep their offsets, so the copy
    // has the record's size and layout.
    const DialogStage stage[] = {{wide.data(), copy.data()}};
    DialogViews v = builddialog(window, rows, 0);
    // The record holds zeros and the copy a 3, so a selected button 3 proves which of them was
    // read.
    filldialog(rows, v, stage);
    EXPECT_EQ(dynamic_cast<PWR_CRadioGroup*>(v.views[0])->GetSelectedButton(), 3);
    dynamic_cast<PWR_CRadioGroup*>(v.views[0])->SetSelectedButton(1);
    ASSERT_TRUE(storedialog(rows, v, stage));
    EXPECT_EQ(copy[0], 1);
    EXPECT_EQ(copy[1], 1);
    EXPECT_EQ(wide[0], 0) << "the record itself is untouched";
    // A choice past the group's buttons selects none.
    wide[0] = 9;
    // With no stage given, the same rows read the record itself again.
    filldialog(rows, v, {});
    EXPECT_EQ(dynamic_cast<PWR_CRadioGroup*>(v.views[0])->GetSelectedButton(), -1);
}

std::vector<std::string> innings() { return {"First", "Second", "Third"}; }

// A list, a framed text and a scrolling text go where their rows place them
// (dialog units), a list with its items and none chosen, and the store
// passes over them.
TEST_F(DialogTableTest, ListsTextsAndScrollingTextsStandWhereTheirRowsSay) {
    record = {5, 5, 5, 5};
    DialogRow list;
    list.control = DialogControl::List;
    list.command = 3012;
    list.place = {41, 36, 55, 12};
    list.items = innings;
    DialogRow empty = list;
    // Without a function for its items a list is still made, just empty.
    empty.items = nullptr;
    empty.place.y = 52;
    DialogRow text;
    text.control = DialogControl::Text;
    text.label = "Month";
    text.place = {11, 38, 28, 10};
    DialogRow scroll;
    scroll.control = DialogControl::ScrollText;
    scroll.place = {11, 100, 62, 40};
    const DialogRow rows[] = {text, list, empty, scroll, box("Flag", 0)};
    DialogViews v = builddialog(window, rows, 0);
    ASSERT_EQ(v.views.size(), 5u);

    auto* made = dynamic_cast<PWR_NListButton*>(v.views[1]);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetCommand(), 3012);
    ASSERT_EQ(made->GetCount(), 3);
    EXPECT_EQ(std::string(made->GetItem(2).data()), "Third");
    EXPECT_EQ(made->GetSelectPosition(), -1);
    EXPECT_EQ(dynamic_cast<PWR_NListButton*>(v.views[2])->GetCount(), 0);
    ASSERT_NE(dynamic_cast<PWR_CText*>(v.views[0]), nullptr);
    ASSERT_NE(dynamic_cast<PWR_NScrollText*>(v.views[3]), nullptr);
    // The frames are the rows' places in dialog units.
    const struct {
        size_t view;
        DialogPlace place;
    } frames[] = {{0, text.place}, {1, list.place}, {3, scroll.place}};
    // The place gives a corner and a size, so the list's right edge is at 41 + 55 = 96 units and
    // its bottom at 36 + 12 = 48, each scaled by the unit of its own direction.
    for (const auto& f : frames) {
        const PWR_CRect r = v.views[f.view]->GetFrame();
        EXPECT_EQ(r.Left(), f.place.x * hdialogunit) << f.view;
        EXPECT_EQ(r.Top(), f.place.y * vdialogunit) << f.view;
        EXPECT_EQ(r.Right(), (f.place.x + f.place.width) * hdialogunit) << f.view;
        EXPECT_EQ(r.Bottom(), (f.place.y + f.place.height) * vdialogunit) << f.view;
    }
    ASSERT_TRUE(storedialog(rows, v));
    EXPECT_EQ(record, (std::array<uint8_t, 4>{1, 5, 5, 5}));
}

}  // namespace
