// The text label on the host copy: its metrics cache, sizes, redraws, the
// press of a button label and the point-to-character mapping.
#include "ui/kit/text.h"

#include <gtest/gtest.h>

#include "platform/pwr/window.h"
#include "tests/ui/kit/kit_host.h"

namespace text_test {

namespace {

// Keeps the commands it gets.
class Catcher : public PWR_CSubview {
public:
    using PWR_CSubview::PWR_CSubview;
    void DoCommand(long command, void* data) override { got.emplace_back(command, data); }
    std::vector<std::pair<long, void*>> got;
};

using TextLabel = KitWidgetHost;

// In fixed metrics the 10-point system font is 13 pixels: ascent 10,
// descent 3, leading 1, every character 8 wide.
constexpr int kLine = 14, kChar = 8;

TEST_F(TextLabel, MetricsCacheKeepsThreeFontsAndReplacesTheThird) {
    const PWR_CFont a("helvetica", XVT_FS_NONE, 9), b("helvetica", XVT_FS_NONE, 10), c("times", XVT_FS_NONE, 11),
        d("courier", XVT_FS_NONE, 12);
    resettextmetrics();
    const int before = dvv::binding_calls("xvt_dwin_get_font_metrics");
    new UText(window, PWR_CPoint(0, 0), "A", &a);
    new UText(window, PWR_CPoint(0, 20), "B", &b);
    new UText(window, PWR_CPoint(0, 40), "C", &c);
    EXPECT_TRUE(textmetricscached(a) && textmetricscached(b) && textmetricscached(c));
    new UText(window, PWR_CPoint(0, 60), "A again", &a);
    EXPECT_EQ(dvv::binding_calls("xvt_dwin_get_font_metrics") - before, 3) << "the cache answered the fourth";
    new UText(window, PWR_CPoint(0, 80), "D", &d);
    EXPECT_TRUE(textmetricscached(d));
    EXPECT_FALSE(textmetricscached(c)) << "D replaced C";
    EXPECT_TRUE(textmetricscached(a) && textmetricscached(b));
    const int now = dvv::binding_calls("xvt_dwin_get_font_metrics");
    auto* again = new UText(window, PWR_CPoint(0, 100), "C", &c);
    EXPECT_EQ(dvv::binding_calls("xvt_dwin_get_font_metrics"), now + 1) << "C measured again";
    EXPECT_GT(again->GetFrame().Height(), 0);
    // A new kit window starts with an empty cache.
    new UTabWindow(&doc, PWR_CRect(0, 0, 100, 100), "Other", WSF_NONE, W_DOC, 0);
    EXPECT_FALSE(textmetricscached(a));
}

TEST_F(TextLabel, SizesOfThePlacements) {
    auto* plain = new UText(window, PWR_CPoint(10, 10), "Two\nlines!");
    EXPECT_EQ(plain->GetFrame(), PWR_CRect(10, 10, 10 + 6 * kChar, 10 + 2 * kLine));
    auto* vertical = new UText(window, PWR_CPoint(100, 10), "");
    vertical->SetLayout(UTEXT_VERTICAL);
    vertical->SetText("abc");
    EXPECT_EQ(vertical->GetFrame(), PWR_CRect(100, 10, 100 + kChar, 10 + 22 + kLine));
    auto* empty = new UText(window, PWR_CPoint(200, 10), "");
    EXPECT_EQ(empty->GetFrame().Height(), 0);
    // A caption for a control: right-aligned up to 2 units before it.
    auto* ctl = new PWR_NButton(window, PWR_CRect(300, 50, 380, 72), "OK");
    auto* caption = new UText(window, 200.0f, ctl, "Name");
    EXPECT_EQ(caption->GetFrame(), PWR_CRect(200, 50, 296, 72));
    EXPECT_EQ(caption->GetLayout(), UTEXT_RIGHT);
}

TEST_F(TextLabel, TheSameTextDrawsNothingAndAnUncoveredOpaqueLabelDrawsAtOnce) {
    auto* label = new UText(window, PWR_CRect(10, 10, 200, 30), "Score");
    // Placement 0 fitted the frame to the text; a centred label keeps one.
    EXPECT_EQ(label->GetFrame().Width(), 5 * kChar);
    label->SetLayout(UTEXT_CENTER);
    label->Size(PWR_CRect(10, 10, 200, 30));
    label->SetOpaque(true);
    screen.dispatch();
    int texts = dvv::binding_calls("xvt_dwin_draw_text");
    int invalidates = dvv::binding_calls("xvt_dwin_invalidate_rect");
    label->SetText("Score");
    EXPECT_EQ(dvv::binding_calls("xvt_dwin_draw_text"), texts);
    EXPECT_EQ(dvv::binding_calls("xvt_dwin_invalidate_rect"), invalidates);
    label->SetText("Final");
    EXPECT_EQ(dvv::binding_calls("xvt_dwin_draw_text"), texts + 1) << "drawn in place";
    EXPECT_EQ(dvv::binding_calls("xvt_dwin_invalidate_rect"), invalidates);
    // Something above it: its area is redrawn instead.
    new PWR_NButton(window, PWR_CRect(150, 15, 250, 40), "Over");
    invalidates = dvv::binding_calls("xvt_dwin_invalidate_rect");
    texts = dvv::binding_calls("xvt_dwin_draw_text");
    label->SetText("Later");
    EXPECT_EQ(dvv::binding_calls("xvt_dwin_draw_text"), texts);
    EXPECT_GT(dvv::binding_calls("xvt_dwin_invalidate_rect"), invalidates);
}

TEST_F(TextLabel, AButtonLabelSendsItsCommandOnlyWhenReleasedOnIt) {
    auto* catcher = new Catcher(window, PWR_CRect(0, 0, 600, 400));
    auto* label = new UText(catcher, PWR_CRect(10, 10, 110, 30), "Press");
    label->SetCommand(4100);
    WINDOW w = dvv::binding_screen_window(window->GetXVTWindow());
    auto press = [&](int16_t h, int16_t v, int16_t type) {
        EVENT ev{};
        ev.type = type;
        ev.v.mouse.where = PNT{v, h};
        screen.post(w, ev);
        screen.dispatch();
    };
    // Down, out, up outside: nothing.
    // (Kit windows take no mouse moves from the screen: the moves go to
    // the label itself.)
    press(20, 20, E_MOUSE_DOWN);
    EXPECT_TRUE(label->itsPressed);
    EXPECT_EQ(window->GetMouseCapture(), label);
    label->DoMouseMove(PWR_CPoint(300, 300), 0, false, false);
    EXPECT_FALSE(label->itsPressed);
    press(300, 300, E_MOUSE_UP);
    EXPECT_TRUE(catcher->got.empty());
    EXPECT_EQ(window->GetMouseCapture(), nullptr);
    // Down, out, back in, up: the command with the label.
    press(20, 20, E_MOUSE_DOWN);
    label->DoMouseMove(PWR_CPoint(300, 300), 0, false, false);
    label->DoMouseMove(PWR_CPoint(30, 20), 0, false, false);
    EXPECT_TRUE(label->itsPressed);
    press(30, 20, E_MOUSE_UP);
    ASSERT_EQ(catcher->got.size(), 1u);
    EXPECT_EQ(catcher->got[0], (std::pair<long, void*>(4100, label)));
    // Without moves the release point alone decides.
    catcher->got.clear();
    press(20, 20, E_MOUSE_DOWN);
    press(300, 300, E_MOUSE_UP);
    EXPECT_TRUE(catcher->got.empty());
    // Without the highlight: no pressed drawing, the command all the same.
    label->itsPressHighlight = 0;
    const int updates = dvv::binding_calls("xvt_dwin_update");
    press(20, 20, E_MOUSE_DOWN);
    press(20, 20, E_MOUSE_UP);
    EXPECT_EQ(catcher->got.size(), 1u);
    EXPECT_EQ(dvv::binding_calls("xvt_dwin_update"), updates);
    // A label without a command is no button.
    auto* still = new UText(catcher, PWR_CRect(10, 40, 110, 60), "Still");
    catcher->got.clear();
    press(20, 50, E_MOUSE_DOWN);
    press(20, 50, E_MOUSE_UP);
    EXPECT_TRUE(catcher->got.empty());
    still->SetCommand(UCMD_NULL);
    press(20, 50, E_MOUSE_DOWN);
    press(20, 50, E_MOUSE_UP);
    EXPECT_TRUE(catcher->got.empty());
}

TEST_F(TextLabel, FitToWidthFindsLineAndCharacter) {
    auto* label = new UText(window, PWR_CPoint(0, 0), "abc\ndefgh\nij");
    int line = 0, column = 0;
    label->FitToWidth(PWR_CPoint(200, 3 * kLine + 1), &line, &column);
    EXPECT_EQ(line, 4);
    EXPECT_EQ(column, 1);
    label->FitToWidth(PWR_CPoint(3 * kChar + 5, kLine + 2), &line, &column);
    EXPECT_EQ(line, 2);
    EXPECT_EQ(column, 4);
    label->FitToWidth(PWR_CPoint(500, 2), &line, &column);
    EXPECT_EQ(column, 3) << "held to the line's length";
    label->SetLayout(UTEXT_VERTICAL);
    label->FitToWidth(PWR_CPoint(0, 2 * kLine + 1), &line, &column);
    EXPECT_EQ(line, 3);
}

// A click anywhere on a label away from the window's corner: the kept
// press point, handed to FitToWidth as it is, finds the character under
// the pointer (the grid dialogs read their cells so).
TEST_F(TextLabel, ThePressPointIsTheLabelsOwnAsFitToWidthTakesIt) {
    constexpr int kLeft = 40, kTop = 60;
    auto* catcher = new Catcher(window, PWR_CRect(0, 0, 600, 400));
    auto* label = new UText(catcher, PWR_CPoint(kLeft, kTop), "abc\ndefgh\nij");
    label->SetCommand(4100);
    WINDOW w = dvv::binding_screen_window(window->GetXVTWindow());
    auto press = [&](int h, int v, int16_t type) {
        EVENT ev{};
        ev.type = type;
        ev.v.mouse.where = PNT{int16_t(v), int16_t(h)};
        screen.post(w, ev);
        screen.dispatch();
    };
    struct Case {
        int h, v;  // relative to the label
        int line, column;
    };
    const Case cases[] = {
        {1, 1, 1, 1},
        {2 * kChar + 3, 2, 1, 3},
        {3 * kChar + 5, kLine + 2, 2, 4},
        {4 * kChar + 2, kLine + 12, 2, 5},
        {kChar + 1, 2 * kLine + 3, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.h) + "," + std::to_string(c.v));
        catcher->got.clear();
        press(kLeft + c.h, kTop + c.v, E_MOUSE_DOWN);
        press(kLeft + c.h, kTop + c.v, E_MOUSE_UP);
        ASSERT_EQ(catcher->got.size(), 1u);
        EXPECT_EQ(label->itsPressPoint, PWR_CPoint(float(c.h), float(c.v)));
        int line = 0, column = 0;
        label->FitToWidth(label->itsPressPoint, &line, &column);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(column, c.column);
    }
}

TEST_F(TextLabel, TextMetricsOfZeroDivideByNothing) {
    // A label no window measures gets metrics of 0.
    UText label(nullptr, PWR_CRect(0, 0, 50, 20), "one\ntwo");
    EXPECT_EQ(label.GetLineHeight(), 0);
    int line = -1, column = -1;
    label.FitToWidth(PWR_CPoint(10, 10), &line, &column);
    EXPECT_GE(line, 1);
    EXPECT_GE(column, 1);
    label.SetLayout(UTEXT_VERTICAL);
    label.FitToWidth(PWR_CPoint(10, 10), &line, &column);
    EXPECT_GE(line, 1);
    EXPECT_EQ(label.GetHeight(), 11 * 6) << "seven characters, rows of 0";
}

}  // namespace

}  // namespace text_test
