// The kit's wire frame and toolbar button on the host copy's framework.
#include <gtest/gtest.h>

#include "platform/pwr/menubar.h"
#include "platform/pwr/mouse.h"
#include "platform/pwr/native.h"
#include "tests/ui/kit/picture_fixture.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/wire_frame.h"

namespace wire_frame_test {

namespace {

using namespace kittest;

// The tests press and release the mouse on a box, by way of the window, its mouse manager and the
// wire frame, then check the box's frame, the commands the window got, or what was drawn. The
// group starts at the window's (0, 0), so mouse points and frames can be compared without
// conversion. The wire frame belongs to the fixture, while the manager gets a plain pointer to it.
class WireFrameTest : public PictureHost {
protected:
    void SetUp() override {
        PictureHost::SetUp();
        w = new CommandWindow(&doc, PWR_CRect(10, 10, 400, 300), "Layout", WSF_NONE, W_DOC, 0);
        group = new PWR_CSubview(w, PWR_CRect(0, 0, 300, 250));
        box = new PWR_CRectangle(group, PWR_CRect(100, 100, 200, 160));
        frame = std::make_unique<UWireFrame>(box, nullptr);
        w->SetMouseManager(new PWR_CMouseManager(w));
        w->GetMouseManager()->RegisterMouseHandler(frame.get());
    }
    void TearDown() override {
        // The wire frame works on the box, so it goes first, while the box and its window still
        // stand.
        frame.reset();
        PictureHost::TearDown();
    }
    CommandWindow* w = nullptr;
    PWR_CSubview* group = nullptr;
    PWR_CRectangle* box = nullptr;
    std::unique_ptr<UWireFrame> frame;
};

TEST_F(WireFrameTest, PressesNearTheEdgesSizeThoseEdges) {
    struct Case {
        float x, y;
        int result;
    } cases[] = {
        {102, 130, 1},  // left band
        {150, 130, 0},  // the middle: a drag
        {101, 101, 1},  // corner: top and left
        {199, 159, 1},  // corner: bottom and right
        {150, 155, 1},  // bottom band
        {90, 130, 0},   // outside the box
    };
    // The result tells only whether an edge is hit, not which one: a corner gives 1, the same as a
    // single edge.
    for (const Case& c : cases) EXPECT_EQ(frame->DoSizingCheck(PWR_CPoint(c.x, c.y)), c.result) << c.x << "," << c.y;
    // Which edges: seen through a press and a move of 10 pixels.
    struct Press {
        float x, y;
        PWR_CRect after;
    } presses[] = {
        {102, 130, PWR_CRect(110, 100, 200, 160)},  // left
        {101, 101, PWR_CRect(110, 110, 200, 160)},  // top and left (1 + 4)
        {198, 158, PWR_CRect(100, 100, 210, 170)},  // bottom and right
        {150, 130, PWR_CRect(110, 110, 210, 170)},  // the middle drags
    };
    for (const Press& p : presses) {
        // Each press leaves the box changed. Without this, the left edge would stay at 110 after
        // the first press and the second, at 101, would miss the box.
        box->Size(PWR_CRect(100, 100, 200, 160));
        // Cleared after Size, so that only what the press itself sends is counted.
        w->got.clear();
        down(w, int(p.x), int(p.y));
        up(w, int(p.x) + 10, int(p.y) + 10);
        EXPECT_EQ(box->GetFrame(), p.after) << p.x << "," << p.y;
        // A drag reports the same single command as a sizing, though the box keeps its size.
        EXPECT_EQ(w->got, std::vector<long>{PWR_CMD_VIEW_SIZED});
    }
}

// A box whose list answers presses: a press on the list is the list's, a
// press on the rest of the box still moves the box.
TEST_F(WireFrameTest, APressOnAPartWithACommandOfItsOwnIsThatPartsNotADrag) {
    struct Box : PWR_CRectangle {
        using PWR_CRectangle::PWR_CRectangle;
        // A part is the target only if it has a command other than 0; a label, the bare box or no
        // hit at all gives the box itself.
        PWR_CView* FindEventTarget(const PWR_CPoint& p) override {
            PWR_CView* t = PWR_CSubview::FindEventTarget(p);
            return t && t != this && t->GetCommand() ? t : this;
        }
    };
    frame.reset();
    // The wire frame was dropped first because it refers to this box. From here on the test uses
    // panel, which takes the same place in the group.
    delete box;
    auto* panel = new Box(group, PWR_CRect(100, 100, 200, 160));
    auto* rows = new PWR_CRectangle(panel, PWR_CRect(105, 105, 195, 140));
    rows->SetCommand(6002);
    new PWR_CRectangle(panel, PWR_CRect(105, 145, 195, 155));  // a label: no command
    frame = std::make_unique<UWireFrame>(panel, nullptr);
    w->GetMouseManager()->RegisterMouseHandler(frame.get());
    EXPECT_FALSE(frame->DoDraggingCheck(PWR_CPoint(150, 120))) << "the rows";
    EXPECT_TRUE(frame->DoDraggingCheck(PWR_CPoint(150, 150))) << "the label";
    // Both parts begin at x 105, so a press at 102 meets neither.
    EXPECT_TRUE(frame->DoDraggingCheck(PWR_CPoint(102, 142))) << "the box itself";
    down(w, 150, 120);
    up(w, 160, 130);
    EXPECT_EQ(panel->GetFrame(), PWR_CRect(100, 100, 200, 160)) << "a press on the rows moves nothing";
    down(w, 150, 150);
    up(w, 160, 160);
    EXPECT_EQ(panel->GetFrame(), PWR_CRect(110, 110, 210, 170));
}

TEST_F(WireFrameTest, AnEdgeOutsideTheVisibleAreaIsLeftToTheDragCheck) {
    // The group ends at x 150: the box's right edge is not visible.
    group->Size(PWR_CRect(0, 0, 150, 250));
    // Only 3 pixels from the right edge at 200, which would size if that edge could be seen.
    EXPECT_EQ(frame->DoSizingCheck(PWR_CPoint(197, 130)), 0);
    down(w, 197, 130);
    up(w, 207, 130);
    EXPECT_EQ(box->GetFrame(), PWR_CRect(110, 100, 210, 160)) << "dragged, not sized";
}

TEST_F(WireFrameTest, HandlesAreDrawnOncePerStateAndNotForAFixedSize) {
    // A running total of calls, so the checks compare differences from the count taken at the
    // start.
    auto rects = [] { return dvv::binding_calls("xvt_dwin_draw_rect"); };
    int before = rects();
    frame->DrawGrabbers(1);
    EXPECT_EQ(rects() - before, 8) << "eight handles";
    frame->DrawGrabbers(1);
    EXPECT_EQ(rects() - before, 8) << "the same state again draws nothing";
    frame->DrawGrabbers(2);
    frame->DrawGrabbers(2);
    // Two calls of eight handles each, added to the first eight: 8 + 16 = 24.
    EXPECT_EQ(rects() - before, 24) << "state 2 always draws";
    frame->SetSizing(false);
    frame->DrawGrabbers(0);
    // With sizing off, even a change from state 2 to 0 draws nothing.
    EXPECT_EQ(rects() - before, 24);
    // The check itself ignores the sizing switch; the switch takes effect when the press is
    // handled.
    EXPECT_EQ(frame->DoSizingCheck(PWR_CPoint(102, 130)), 1);
    down(w, 102, 130);
    up(w, 112, 130);
    EXPECT_EQ(box->GetFrame(), PWR_CRect(110, 100, 210, 160)) << "without sizing an edge press drags";
}

TEST_F(WireFrameTest, TheBandShowsEightHandlesWhilePressed) {
    // Painting still pending would alter the pixels between the two readings.
    settle();
    // Corners and middles of the box (100, 100)-(200, 160): handles of 6
    // pixels at x 100, 147, 194 and y 100, 127, 154.
    const std::pair<int, int> handles[] = {{103, 103}, {103, 130}, {103, 157}, {150, 157},
                                           {197, 157}, {197, 130}, {197, 103}, {150, 103}};
    std::vector<uint32_t> before;
    for (auto [x, y] : handles) before.push_back(pixel(w, x, y));
    down(w, 150, 130);
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(pixel(w, handles[i].first, handles[i].second), before[i] ^ 0xFFFFFF) << "handle " << i << " inverted";
    up(w, 150, 130);
    // Released where it was pressed, the box has not moved, so every pixel must be back to its
    // first value.
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(pixel(w, handles[i].first, handles[i].second), before[i]) << i;
}

// Records the menu commands it gets.
class MenuWindow : public UTabWindow {
public:
    using UTabWindow::UTabWindow;
    // Keeps the tag alone and does not call the base class, so nothing else comes of the command.
    void DoMenuCommand(MENU_TAG command, bool, bool) override { got.push_back(command); }
    std::vector<MENU_TAG> got;
};

TEST_F(WireFrameTest, AToolbarButtonLeavesTheKeyFocusWhereItWas) {
    auto* m = new MenuWindow(&doc, PWR_CRect(10, 10, 400, 300), "Manager", WSF_NONE, W_DOC, 0);
    auto* bar = new PWR_CToolBar(m);
    auto* button = new UMenuButton(bar, 351, nullptr);
    auto* edit = new PWR_NEditControl(m, PWR_CRect(10, 100, 200, 120), "Smith");
    m->SetKeyFocus(edit);
    settle();
    PWR_CRect f = button->GetFrame();
    EXPECT_TRUE(click(m, int(f.Left()) + 3, int(f.Top()) + 3));
    // Shows that the click did reach the button; otherwise an unchanged focus would prove nothing.
    EXPECT_EQ(m->got, std::vector<MENU_TAG>{351});
    EXPECT_EQ(m->GetKeyFocus(), edit);
    EXPECT_FALSE(button->ClassCanGetKeyFocus());
}

}  // namespace

}  // namespace wire_frame_test
