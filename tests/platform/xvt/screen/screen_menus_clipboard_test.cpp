// Pop-up menus, the font dialog and the clipboard, answered by the script.
#include <gtest/gtest.h>

#include "platform/xvt/screen/screen.h"

namespace {

// The rectangle reads top, left, bottom, right, so the window is 100 high and 200 wide; its
// handler ignores every event.
WINDOW doc(hs::Screen& s) {
    RCT r{10, 10, 110, 210};
    return s.create_window(W_DOC, r, "Doc", NULL_WIN, 0, EM_ALL, [](WINDOW, EVENT*) { return 0L; });
}

TEST(ScreenPopup, ChoosesOnlyAnEnabledItemTheScriptNames) {
    char a[] = "Cut", b[] = "Copy", c[] = "Deep";
    // An empty entry ends each item list.
    MENU_ITEM sub[] = {{7, c, 0, TRUE, FALSE, FALSE, FALSE, nullptr}, {}};
    MENU_ITEM menu[] = {{1, a, 0, TRUE, FALSE, FALSE, FALSE, nullptr},
                        {2, b, 0, FALSE, FALSE, FALSE, FALSE, sub},
                        {}};
    struct Case {
        std::optional<int> answer;
        MENU_TAG want;
    };
    // Tag 7 is chosen although the item above it, "Copy", is disabled; 2 is disabled itself, 9
    // names no item, and without an answer the result is 0 too.
    const Case cases[] = {{1, 1}, {7, 7}, {2, 0}, {9, 0}, {std::nullopt, 0}};
    for (const Case& k : cases) {
        // A new screen for each case keeps the count of posted records at one.
        hs::Screen s(true);
        WINDOW w = doc(s);
        if (k.answer) s.answer_next(*k.answer);
        EXPECT_EQ(s.popup_menu(w, menu), k.want) << k.answer.value_or(-1);
        ASSERT_EQ(s.posted().size(), 1u);
        EXPECT_EQ(s.posted()[0].kind, "popup");
        // The record lists the top level alone: the disabled "Copy" is in it, "Deep" is not.
        EXPECT_EQ(s.posted()[0].buttons, (std::vector<std::string>{"Cut", "Copy"}));
    }
}

TEST(ScreenFontDialog, IsCancelledOnlyByAZeroAnswer) {
    hs::Screen s(true);
    hs::FontSpec font{"times", 14};
    // With no answer queued the dialog counts as accepted and the font stays.
    EXPECT_TRUE(s.font_dialog(font));
    s.answer_next(0);
    EXPECT_FALSE(s.font_dialog(font));
    ASSERT_EQ(s.posted().size(), 2u);
    EXPECT_EQ(s.posted()[0].kind, "font");
    EXPECT_EQ(s.posted()[0].text, "times 14");
    EXPECT_EQ(font, (hs::FontSpec{"times", 14})) << "kept as it was";
}

TEST(ScreenFontDialog, TakesTheScriptsChoiceUnlessCancelled) {
    hs::Screen s(true);
    hs::FontSpec font{"times", 14};
    s.answer_next_font("courier", 20);
    // The cancel uses up this 0 but not the font queued before it, which the second dialog then
    // takes.
    s.answer_next(0);
    EXPECT_FALSE(s.font_dialog(font));
    EXPECT_EQ(font, (hs::FontSpec{"times", 14})) << "a cancelled dialog changes nothing";
    EXPECT_TRUE(s.font_dialog(font));
    EXPECT_EQ(font, (hs::FontSpec{"courier", 20}));
    s.answer_next_font("fixed", 5000);
    EXPECT_TRUE(s.font_dialog(font));
    EXPECT_EQ(font.size, 144) << "a size out of bounds is held to the largest";
}

TEST(ScreenClipboard, HoldsTheLastValuePut) {
    hs::Screen s(true);
    EXPECT_EQ(s.clipboard("text"), nullptr);
    s.clipboard_put("text", {'h', 'i'});
    ASSERT_NE(s.clipboard("text"), nullptr);
    EXPECT_EQ(*s.clipboard("text"), (std::vector<uint8_t>{'h', 'i'}));
    // One value is held whatever its format, so putting a picture drops the text.
    s.clipboard_put("picture", {1});
    EXPECT_EQ(s.clipboard("text"), nullptr);
    EXPECT_NE(s.clipboard("picture"), nullptr);
}

}  // namespace
