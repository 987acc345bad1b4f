// The edit form on the host copy: what Apply stores and refuses, how fields
// are shown and placed, the field limit and the keys.
#include "ui/kit/edit_form.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/globals.h"
#include "platform/pwr/drawn.h"
#include "tests/ui/kit/kit_host.h"
#include "ui/kit/edit.h"
#include "ui/kit/layout.h"

namespace {

using EditForm = KitWidgetHost;

// Each test ties form fields to plain variables, puts text into the edits and calls Apply, which
// reads, checks and stores the fields in order through the pointers given when they were added. A
// refusal makes Apply return 0 and leaves its message in the fixture's errors. The later tests
// turn to layout, the field limit, scrolling and key focus; there FitToRows is called once the
// fields are in. This helper fixes the corner, labels 10 and fields 6 characters wide, and zeros
// shown as digits. The variables must stay alive as long as the form may use them.
UEditForm* make_form(PWR_CSubview* in, int scroll_bar = 0, int columns = 1, int rows = 5) {
    return new UEditForm(in, PWR_CPoint(20, 20), 0, 10, 6, columns, rows, scroll_bar);
}

// The field added last, so call it right after adding one. It needs at least one field, and gives
// null if the last entry is a bare label.
UEdit* last_edit(UEditForm* f) { return f->GetField(f->GetFieldCount() - 1).edit; }

TEST_F(EditForm, IntegerFieldsStoreSumsAndKeepTheirTypesRange) {
    struct Case {
        int type;
        const char* text;
        bool ok;
        long stored;
        const char* error;
    };
    // The range applies to the sum, not to its terms: 250+10 is refused as 260 though both parts
    // fit a byte, and 3-5 as -2. Blanks are dropped, so "1 0" is 10. The long row of nines exceeds
    // 64 bits and must be reported as too great instead of wrapping into range.
    const Case cases[] = {
        {UEDIT_BYTE, "10+5-3", true, 12, ""},
        {UEDIT_BYTE, "+5", true, 5, ""},
        {UEDIT_BYTE, "", true, 0, ""},
        {UEDIT_BYTE, "1 0", true, 10, ""},
        {UEDIT_BYTE, "300", false, 7, "Runs cannot be greater than 255!"},
        {UEDIT_BYTE, "250+10", false, 7, "Runs cannot be greater than 255!"},
        {UEDIT_BYTE, "3-5", false, 7, "Runs must be at least 0!"},
        {UEDIT_CHAR, "-128", true, -128, ""},
        {UEDIT_CHAR, "-129", false, 7, "Runs must be at least -128!"},
        {UEDIT_SHORT, "40000", false, 7, "Runs cannot be greater than 32767!"},
        {UEDIT_SHORT, "-32768", true, -32768, ""},
        {UEDIT_USHORT, "65535", true, 65535, ""},
        {UEDIT_USHORT, "99999999999999999999", false, 7, "Runs cannot be greater than 65535!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        errors.clear();
        UEditForm* form = make_form(window);
        // No accepted case stores 7, so a 7 afterwards shows that the variable was left alone.
        uint8_t u8 = 7;
        int8_t s8 = 7;
        int16_t s16 = 7;
        uint16_t u16 = 7;
        switch (c.type) {
            // With option 0 the zero bounds set no limits, or 12 would be refused; the type's own
            // range applies. The length of 20 leaves room for the longest text.
            case UEDIT_BYTE: form->AddByteField("Runs", &u8, 20, 0, 0, 0, 0, 0, 0); break;
            case UEDIT_CHAR: form->AddCharField("Runs", &s8, 20, 0, 0, 0, 0, 0, 0); break;
            case UEDIT_SHORT: form->AddShortField("Runs", &s16, 20, 0, 0, 0, 0, 0, 0); break;
            default: form->AddUShortField("Runs", &u16, 20, 0, 0, 0, 0, 0, 0); break;
        }
        EXPECT_EQ(last_edit(form)->GetText(), "7");
        last_edit(form)->SetTitle(c.text);
        EXPECT_EQ(form->Apply(), c.ok ? 1 : 0);
        // A long holds the values of all four types with their sign, so one comparison serves
        // every case.
        long stored = c.type == UEDIT_BYTE ? u8 : c.type == UEDIT_CHAR ? s8 : c.type == UEDIT_SHORT ? s16 : u16;
        EXPECT_EQ(stored, c.stored);
        if (c.ok)
            EXPECT_TRUE(errors.empty());
        else
            EXPECT_EQ(errors, std::vector<std::string>{c.error});
        // The form points at variables that end with this pass of the loop, so it goes first.
        delete form;
    }
}

TEST_F(EditForm, RulesOfTheOptions) {
    struct Case {
        const char* text;
        const char* error;  // "": stored
    };
    // Option 1, four digits, no minimum: the minimum is 1000.
    for (const Case& c : {Case{"123", "Year must be 4 characters long!"}, Case{"0999", "Year must be at least 1000!"},
                          Case{"1000", ""}}) {
        SCOPED_TRACE(c.text);
        errors.clear();
        UEditForm* form = make_form(window);
        uint16_t year = 1990;
        // The length is tested before the value: 123 is reported as too short, not as too small,
        // while 0999 has its four characters and then fails as 999.
        form->AddUShortField("Year", &year, 4, 1, 0, 0, 0, 0, 0);
        last_edit(form)->SetTitle(c.text);
        EXPECT_EQ(form->Apply(), *c.error ? 0 : 1);
        EXPECT_EQ(year, *c.error ? 1990 : 1000);
        if (*c.error) { EXPECT_EQ(errors, std::vector<std::string>{c.error}); }
        delete form;
    }
    // Other options: the given bounds.
    errors.clear();
    UEditForm* form = make_form(window);
    uint8_t speed = 5;
    // Both bounds belong to the range: 20 is stored, 21 and 0 are not.
    form->AddByteField("Speed", &speed, 2, 2, 1, 20, 0, 0, 0);
    last_edit(form)->SetTitle("21");
    EXPECT_EQ(form->Apply(), 0);
    last_edit(form)->SetTitle("0");
    EXPECT_EQ(form->Apply(), 0);
    last_edit(form)->SetTitle("20");
    EXPECT_EQ(form->Apply(), 1);
    EXPECT_EQ(speed, 20);
    EXPECT_EQ(errors, (std::vector<std::string>{"Speed cannot be greater than 20!", "Speed must be at least 1!"}));
}

TEST_F(EditForm, FloatAndTextFields) {
    UEditForm* form = make_form(window, 0, 2, 6);
    float avg = 0.25f, era = 4.5f, games = 12.0f, factor = 1.0f;
    char code[3] = "xy";
    // The option selects the format as well: 2 gives three decimals without a leading zero, 3
    // gives two decimals padded to the width of 5, and 5 a whole number.
    form->AddFloatField("Average", &avg, 5, 2, 0, 0, 0, 0, 0);
    EXPECT_EQ(last_edit(form)->GetText(), ".250");
    form->AddFloatField("ERA", &era, 5, 3, 0, 0, 0, 0, 0);
    EXPECT_EQ(last_edit(form)->GetText(), " 4.50");
    form->AddFloatField("Games", &games, 5, 5, 0, 0, 0, 0, 0);
    EXPECT_EQ(last_edit(form)->GetText(), "12");
    // The minimum is truncated to a whole number: 0.5 lets 0.2 through.
    form->AddFloatField("Factor", &factor, 5, 3, 0.5f, 2.0f, 0, 0, 0);
    last_edit(form)->SetTitle("0.2");
    form->AddStringField("Code", code, 2, 1, 0, 0, 0);
    EXPECT_EQ(last_edit(form)->GetText(), "xy");
    last_edit(form)->SetTitle("ab");
    // Apply also reads the untouched fields back from their own text, so ".250" and " 4.50" with
    // its leading blank must parse. The code is stored in capitals.
    EXPECT_EQ(form->Apply(), 1);
    EXPECT_FLOAT_EQ(factor, 0.2f);
    EXPECT_STREQ(code, "AB");
    last_edit(form)->SetTitle("a");
    EXPECT_EQ(form->Apply(), 0);
    EXPECT_STREQ(code, "AB");
    EXPECT_EQ(errors, std::vector<std::string>{"Code must be 2 characters long!"});
}

// Apply is not all or nothing: it stops at the first refusal. A is already 11 by then, B keeps 2
// because 999 does not fit a byte, and C is not reached although 33 would be valid.
TEST_F(EditForm, FieldsBeforeAFailureAreStoredTheOthersKeepTheirValues) {
    UEditForm* form = make_form(window);
    uint8_t a = 1, b = 2, c = 3;
    form->AddByteField("A", &a, 3, 0, 0, 0, 0, 0, 0);
    last_edit(form)->SetTitle("11");
    form->AddByteField("B", &b, 3, 0, 0, 0, 0, 0, 0);
    last_edit(form)->SetTitle("999");
    form->AddByteField("C", &c, 3, 0, 0, 0, 0, 0, 0);
    last_edit(form)->SetTitle("33");
    EXPECT_EQ(form->Apply(), 0);
    EXPECT_EQ(a, 11);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(form->GetField(1).edit->GetText(), "999") << "the user's text stays";
}

TEST_F(EditForm, PlacementBlankZerosAndLabels) {
    const float u = 2;  // both dialog units
    auto* form = new UEditForm(window, PWR_CPoint(20, 20), 1, 10, 6, 2, 5, 0);
    // In numbers: (160 - 8) x 2 + 4 = 308 pixels wide and 75 x 2 + 4 = 154 high, so the frame ends
    // at (328, 174). A row takes 15 units, 30 pixels.
    EXPECT_EQ(form->GetFrame(), PWR_CRect(20, 20, 20 + (4 * 2 * 20 - 8) * u + 4, 20 + 15 * 5 * u + 4));
    uint8_t zero = 0, one = 1, two = 2;
    form->AddByteField("Zero", &zero, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(last_edit(form)->GetText(), "") << "blank zeros";
    // A character counts four units, so the label takes 40 and the edit starts at 20 + 42 x 2 =
    // 104. The next column lies 19 characters, 76 units, further on, which puts its edit at 256.
    EXPECT_EQ(last_edit(form)->GetFrame().Left(), 20 + (2 + 4 * 10) * u);
    // A length of 0 falls back on the form's field width.
    EXPECT_EQ(last_edit(form)->GetMaxLength(), 6u);
    form->AddByteField("One", &one, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(last_edit(form)->GetFrame().Left(), 20 + (4 * 19 + 2 + 4 * 10) * u) << "the second column";
    EXPECT_EQ(last_edit(form)->GetFrame().Top(), 20 + 2 * u);
    // Row -1: the current row, at a column counted in characters, with the
    // label hidden and the field in its place.
    form->AddByteField("Two", &two, 9, 0, 0, 0, 50, -1, 1);
    EXPECT_EQ(last_edit(form)->GetFrame().Left(), 20 + (4 * 50 + 2) * u);
    EXPECT_EQ(last_edit(form)->GetFrame().Top(), 20 + 2 * u);
    EXPECT_FALSE(form->GetField(2).label->IsShown());
    EXPECT_EQ(last_edit(form)->GetMaxLength(), 9u) << "accepts 9, shows 6";
    EXPECT_EQ(last_edit(form)->GetFrame().Width(), (4 * 6 + 4) * u);
    // The next automatic field starts the next row.
    form->AddLabel("Heading", 0, 0);
    EXPECT_EQ(form->GetField(3).edit, nullptr);
    EXPECT_EQ(form->GetField(3).label->GetFrame().Top(), 20 + 15 * u + 2 * u);
    EXPECT_EQ(form->GetField(3).label->GetText(), "Heading");
    EXPECT_EQ(form->itsRow, 1);
    // Clearing also takes the row back to -1, the state before any row is begun.
    form->ClearFields();
    EXPECT_EQ(form->GetFieldCount(), 0);
    EXPECT_TRUE(form->GetSubviews().empty());
    EXPECT_EQ(form->itsRow, -1);
}

TEST_F(EditForm, The136thFieldShowsTheErrorBoxAndIsNotAdded) {
    UEditForm* form = make_form(window, 1);
    // Static because the form is not deleted here and keeps pointers to these bytes after the test
    // body ends.
    static uint8_t values[136];
    for (int i = 0; i < 135; ++i) form->AddByteField("F", &values[i], 3, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(screen.posted().empty());
    form->AddByteField("F", &values[135], 3, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(form->GetFieldCount(), 135);
    ASSERT_EQ(screen.posted().size(), 1u);
    EXPECT_EQ(screen.posted()[0].kind, "error");
    EXPECT_EQ(screen.posted()[0].text, "Error: Maximum Edit Box fields exceeded!");
    // 135 labels and 135 edits: the refused field left no view behind.
    EXPECT_EQ(form->GetSubviews().size(), 270u);
}

TEST_F(EditForm, HomeAndEndScrollOnlyAFormWithAScrollBar) {
    static uint8_t values[20];
    UEditForm* plain = make_form(window, 0, 1, 3);
    // Set to the right of the first form so that both stand in one window, with the same fields
    // and three rows in sight; only the scroll bar differs.
    UEditForm* scrolled = new UEditForm(window, PWR_CPoint(300, 20), 0, 10, 6, 1, 3, 1);
    for (UEditForm* f : {plain, scrolled}) {
        for (uint8_t& v : values) f->AddByteField("V", &v, 3, 0, 0, 0, 0, 0, 0);
        f->FitToRows();
    }
    const PWR_CKey end(310, false, false, true), home(309, false, false, true);
    plain->DoKey(end);
    EXPECT_EQ(plain->GetOrigin().y, 0);
    // Fields out of the view area are hidden: nothing clips the display's controls.
    EXPECT_TRUE(scrolled->GetField(2).edit->IsShown());
    EXPECT_FALSE(scrolled->GetField(3).edit->IsShown());
    EXPECT_FALSE(control(scrolled->GetField(19).edit)->visible);
    scrolled->DoKey(end);
    EXPECT_FALSE(scrolled->GetField(0).edit->IsShown());
    EXPECT_TRUE(control(scrolled->GetField(19).edit)->visible);
    // Twenty rows of 30 pixels plus 4 make 604, the view shows 94, so the furthest origin is 510.
    const float bottom = 20 * 30 + 4 - (15 * 3 * 2 + 4);
    EXPECT_EQ(scrolled->GetOrigin().y, bottom);
    EXPECT_EQ(scrolled->GetVScrollBar()->GetPosition(), int(bottom));
    scrolled->DoKey(home);
    EXPECT_EQ(scrolled->GetOrigin().y, 0);
    // Focus on a field out of sight scrolls its row in.
    scrolled->FocusFirstField();
    // Scrolling goes just far enough: row 10 comes in as the last of the three visible rows, so
    // row 8 is on top and the origin is 240. Going back up to row 1 puts that row on top, at 30.
    scrolled->SetKeyFocus(scrolled->GetField(10).edit);
    EXPECT_EQ(scrolled->GetOrigin().y, (10 - 2) * 30);
    EXPECT_EQ(window->GetKeyFocus(), scrolled->GetField(10).edit);
    scrolled->SetKeyFocus(scrolled->GetField(1).edit);
    EXPECT_EQ(scrolled->GetOrigin().y, 30);
}

}  // namespace

namespace {

TEST_F(EditForm, TabWalksTheFieldsOfAForm) {
    UEditForm* form = make_form(window, 1, 1, 2);
    static uint8_t v[4];
    for (uint8_t& x : v) form->AddByteField("V", &x, 3, 0, 0, 0, 0, 0, 0);
    form->FitToRows();
    // Made after the form, so it follows the form's fields in the tab order.
    auto* ok = new PWR_NButton(window, PWR_CRect(400, 20, 480, 44), "OK");
    form->FocusFirstField();
    const PWR_CKey tab(9, false, false, false);
    std::vector<PWR_CView*> seen;
    for (int i = 0; i < 5; ++i) {
        // The key goes to whatever holds the focus at that moment, since the fourth step leaves
        // the form for the button and the fifth must come back from there.
        window->GetKeyFocus()->DoKey(tab);
        seen.push_back(window->GetKeyFocus());
    }
    EXPECT_EQ(seen, (std::vector<PWR_CView*>{form->GetField(1).edit, form->GetField(2).edit, form->GetField(3).edit, ok,
                                             form->GetField(0).edit}));
    EXPECT_EQ(form->GetOrigin().y, 0) << "the first row scrolled back into sight";
}

}  // namespace
