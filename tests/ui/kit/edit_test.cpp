// The masked edit field on the host copy: the filter over the control's
// change events, the commands it passes on, and its frames.
#include "ui/kit/edit.h"

#include <gtest/gtest.h>

#include "tests/ui/kit/kit_host.h"
#include "ui/kit/layout.h"

namespace edit_test {

namespace {

// An enclosure that keeps the commands it gets, with the field's text at
// that moment.
class Catcher : public PWR_CSubview {
public:
    using PWR_CSubview::PWR_CSubview;
    void DoCommand(long command, void* data) override {
        commands.push_back(command);
        // The data is taken as a view, and the text is kept only when that view is a UEdit, so
        // texts can hold fewer entries than commands.
        if (auto* e = dynamic_cast<UEdit*>(static_cast<PWR_CView*>(data))) texts.push_back(e->GetText().str());
    }
    std::vector<long> commands;
    std::vector<std::string> texts;
};

// Counts the times the field sets its text.
class CountingEdit : public UEdit {
public:
    using UEdit::UEdit;
    // Counts, then passes the title on, so the control still gets it. A field that writes back
    // text it need not have touched shows up as a count of 1 where set_again asks for 0.
    void SetTitle(const PWR_CStringRW& t) override {
        ++sets;
        UEdit::SetTitle(t);
    }
    int sets = 0;
};

using EditField = KitWidgetHost;

struct FilterCase {
    const char* mask;  // null: none
    int max_length;
    const char* text;
    int caret;
    const char* want;
    int want_caret;
    // False where the filter leaves the text as it came: the control already holds it, and the
    // field must not write it again.
    bool set_again;
};

TEST_F(EditField, FilterHoldsOverTheControlsChangeEvents) {
    // The caret says what gives way. In "12a3" the dropped letter lies before caret 4, which
    // becomes 3. In "1293" with room for 3, the 9 just before caret 3 goes and the caret steps
    // back to 2. In "91234" nothing lies before caret 0, so the front is cut.
    const FilterCase cases[] = {
        {"[0-9]*", 10, "12a3", 4, "123", 3, true},
        {"[1-5]", 10, "73", 2, "3", 1, true},
        {"[0-9]*", 10, "abc", 3, "", 0, true},
        {"[0-9]*", 3, "1293", 3, "123", 2, true},
        {"[0-9]*", 3, "91234", 0, "234", 0, true},
        {"[0-9\\.]*", 10, "1.5x", 4, "1.5", 3, true},
        {"[0-9\\+\\-]*", 10, "10+5-3", 6, "10+5-3", 6, false},
        {"[0-z]*", 10, "a b{", 4, "ab", 2, true},
        {"[0-9]*", 10, "", 0, "", 0, false},
        {nullptr, 4, "abcd", 4, "abcd", 4, false},
        {nullptr, 4, "abcde", 5, "abcd", 4, true},
    };
    auto* catcher = new Catcher(window, PWR_CRect(0, 0, 600, 400));
    for (const FilterCase& c : cases) {
        SCOPED_TRACE(std::string(c.mask ? c.mask : "(none)") + " " + c.text);
        auto* e = new CountingEdit(catcher, PWR_CPoint(10, 10), c.max_length, 20, short(0));
        if (c.mask) e->SetMask(RWCRegexp(c.mask));
        // Starts the count after the mask is set, so that titles set while preparing the field are
        // left out.
        e->sets = 0;
        catcher->texts.clear();
        edit_changed(e, c.text, c.caret);
        EXPECT_EQ(control(e)->title, c.want);
        EXPECT_EQ(control(e)->text_first, c.want_caret);
        EXPECT_EQ(e->sets, c.set_again ? 1 : 0);
        // The enclosure sees the cleaned text.
        ASSERT_EQ(catcher->texts.size(), 1u);
        EXPECT_EQ(catcher->texts[0], c.want);
        delete e;
    }
}

TEST_F(EditField, TypedKeysAreFilteredAsTheyComeAndOtherCommandsPassUntouched) {
    auto* catcher = new Catcher(window, PWR_CRect(0, 0, 600, 400));
    auto* e = new UEdit(catcher, PWR_CPoint(10, 10), 4, short(0));
    e->SetMask(RWCRegexp("[0-9]*"));
    ASSERT_TRUE(screen.click(screen_ctl(e)));
    // The letters are refused, 1, 2, 3 and 4 fill the field, and the 5 is one more than its limit.
    screen.type("1x2y345");
    EXPECT_EQ(control(e)->title, "1234");
    EXPECT_EQ(e->GetText(), "1234");

    catcher->commands.clear();
    // Written straight into the screen's record, so no change event runs the filter beforehand.
    control(e)->title = "abc";
    e->DoCommand(2100, e);
    EXPECT_EQ(control(e)->title, "abc") << "only the text command runs the filter";
    EXPECT_EQ(catcher->commands, std::vector<long>{2100});
}

TEST_F(EditField, FramesFromCharacterCounts) {
    ASSERT_EQ(hdialogunit, 2.0f);
    ASSERT_EQ(vdialogunit, 2.0f);
    const PWR_CPoint o(100, 50);
    PWR_CRect left = UEdit::FrameFor(o, -3, 0);
    EXPECT_EQ(left, PWR_CRect(100 - 16 * 2, 50, 100, 50 + 22));
    // The widths fit 4 units a character plus 4: 3 give 16 and 5 give 24. Two would give 12, but
    // with a last argument of 1 the frame is 18 wide.
    EXPECT_EQ(UEdit::FrameFor(o, 2, 1).Width(), 18 * 2);
    EXPECT_EQ(UEdit::FrameFor(o, 5, 1).Width(), 24 * 2);
    EXPECT_EQ(UEdit::FrameFor(o, 5, 0).Width(), 24 * 2);

    auto* wide = new UEdit(window, o, 10, -3, short(0));
    EXPECT_EQ(wide->GetFrame(), left);
    EXPECT_EQ(wide->GetMaxLength(), 10u) << "a field may hold more than its width shows";
    // The float and the unsigned literal pick the constructor that takes a width in pixels, here
    // 100 to 180.
    auto* pixels = new UEdit(window, o, 80.0f, 7u);
    EXPECT_EQ(pixels->GetFrame(), PWR_CRect(100, 50, 180, 72));
    EXPECT_EQ(pixels->GetMaxLength(), 7u);
    EXPECT_TRUE(pixels->IsA(PWR_NEditControl::TypeInfo()));
    EXPECT_TRUE(pixels->IsA(UEdit::TypeInfo()));
    EXPECT_EQ(pixels->GetTextCommand(), 2005);
}

TEST_F(EditField, SelectAllAndAnInactiveFieldIgnoringDeactivate) {
    auto* e = new UEdit(window, PWR_CPoint(10, 10), 8, short(0));
    e->SetTitle("abcdef");
    e->SelectAll();
    int first = -1, last = -1;
    e->GetTextSelection(&first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 6);
    EXPECT_FALSE(e->IsActive());
    e->Deactivate();
    EXPECT_FALSE(e->IsActive());
    // A second mask replaces the first.
    e->SetMask(RWCRegexp("[0-9]*"));
    // Under the first mask the letters would go; under the second the 1 does.
    e->SetMask(RWCRegexp("[a-z]*"));
    edit_changed(e, "ab1c", 4);
    EXPECT_EQ(control(e)->title, "abc");
}

}  // namespace

}  // namespace edit_test
