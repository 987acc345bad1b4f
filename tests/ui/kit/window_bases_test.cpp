// The window bases on the host copy's framework over a screen of the
// test's own: the modal state of the other windows, the walk of the key
// focus, and undo actions whose view has gone.
#include <gtest/gtest.h>

#include "platform/pwr/document.h"
#include "platform/pwr/drawn.h"
#include "platform/pwr/native.h"
#include "programs/dovovavo/binding/binding.h"
#include "ui/kit/drag_window.h"
#include "ui/kit/tab_window.h"
#include "ui/kit/undo_manager.h"

namespace {

// The tests build kit windows on one document, drive them by direct calls and read the result back
// from the fixture's own screen, to which the binding is attached. The screen is attached before
// the document exists and detached only once the document's windows are gone. Windows are made
// with plain new and stay on the document's list, so a test deletes or closes just those whose
// going it checks.
class KitHost : public ::testing::Test {
protected:
    struct Attached {
        // The constructor body runs after the members are made, so the binding gets a finished
        // screen.
        Attached() { dvv::binding_attach(&screen); }
        hs::Screen screen{true};
    };
    void TearDown() override {
        while (!doc.GetWindows().empty()) delete doc.GetWindows().back();
        // Counted after the windows are gone and before the binding is detached, so a handle left
        // here is a leak.
        EXPECT_EQ(dvv::binding_foreign_handles(), 0);
        PWR_CObjectRWC::GetG()->Reset();
        dvv::binding_attach(nullptr);
    }
    // False also for a window the screen does not know, so a false answer alone does not prove
    // that the window still stands.
    bool screen_enabled(PWR_CWindow* w) {
        const hs::Window* s = screen.find(dvv::binding_screen_window(w->GetXVTWindow()));
        return s && s->enabled;
    }
    bool task_enabled() {
        const hs::Window* s = screen.find(screen.task_window());
        return s && s->enabled;
    }

    Attached attached;
    hs::Screen& screen = attached.screen;
    // Declared last, so it is made after the screen is attached and destroyed before it.
    PWR_CDocument doc{nullptr};
};

TEST_F(KitHost, ModalWindowDisablesTheOthersAndRestoresThoseStillThere) {
    auto* a = new UTabWindow(&doc, PWR_CRect(10, 10, 200, 100), "A", WSF_NONE, W_DOC, 0);
    auto* b = new UTabWindow(&doc, PWR_CRect(20, 20, 200, 100), "B", WSF_NONE, W_DOC, 0);
    auto* c = new UTabWindow(&doc, PWR_CRect(30, 30, 200, 100), "C", WSF_NONE, W_DOC, 0);
    // Disabled by hand first, so that closing the dialog must not simply enable every window.
    b->Disable();
    auto* dialog = new UTabModalWindow(&doc, PWR_CRect(40, 40, 300, 200), "Dialog", WSF_NONE, W_MODAL);
    EXPECT_FALSE(dialog->IsClosed());
    // RunModal returns with the dialog still up, so the checks that follow see the modal state.
    dialog->RunModal(1);
    EXPECT_FALSE(screen_enabled(a));
    EXPECT_FALSE(screen_enabled(c));
    EXPECT_TRUE(screen_enabled(dialog));
    EXPECT_FALSE(task_enabled());
    // A window closed while the dialog runs is skipped on restore.
    delete c;
    dialog->Close();
    EXPECT_TRUE(screen_enabled(a));
    EXPECT_FALSE(screen_enabled(b)) << "disabled before the dialog: disabled after";
    EXPECT_TRUE(task_enabled());
    EXPECT_EQ(screen.find_window("Dialog"), NULL_WIN);
    // Four windows were made; c was deleted and the dialog went with Close, which leaves a and b.
    EXPECT_EQ(doc.GetWindows().size(), 2u);
}

TEST_F(KitHost, NestedDialogsRestoreExactlyWhatEachFound) {
    auto* a = new UTabWindow(&doc, PWR_CRect(10, 10, 200, 100), "A", WSF_NONE, W_DOC, 0);
    auto* outer = new UTabModalWindow(&doc, PWR_CRect(40, 40, 300, 200), "Outer", WSF_NONE, W_DOC);
    outer->RunModal(1);
    auto* inner = new UTabModalWindow(&doc, PWR_CRect(50, 50, 300, 200), "Inner", WSF_NONE, W_DOC);
    // The inner dialog finds a and the task window already disabled, so its closing gives back
    // outer alone.
    inner->RunModal(1);
    EXPECT_FALSE(screen_enabled(outer));
    inner->Close();
    EXPECT_TRUE(screen_enabled(outer)) << "the outer dialog was enabled when the inner one began";
    EXPECT_FALSE(screen_enabled(a));
    EXPECT_FALSE(task_enabled());
    outer->Close();
    EXPECT_TRUE(screen_enabled(a));
    EXPECT_TRUE(task_enabled());
}

TEST_F(KitHost, TabWalksEnabledControlsDepthFirstAndWraps) {
    auto* w = new UTabModalWindow(&doc, PWR_CRect(10, 10, 400, 300), "Walk", WSF_NONE, W_DOC);
    new PWR_CText(w, PWR_CPoint(5, 5), "Name");
    auto* edit = new PWR_NEditControl(w, PWR_CRect(5, 20, 100, 40), "Smith");
    auto* off = new PWR_NButton(w, PWR_CRect(5, 50, 100, 70), "Off", 3001);
    off->Disable();
    auto* group = new PWR_CSubview(w, PWR_CRect(5, 80, 200, 160));
    auto* inside = new PWR_NCheckBox(group, PWR_CRect(10, 90, 100, 110), "Inside");
    auto* ok = new PWR_NButton(w, PWR_CRect(5, 170, 100, 190), "OK", 1);
    // The walk follows creation order: the label and the disabled button are passed over, the
    // group is entered for its check box, and the fourth step wraps to the edit field.
    const PWR_CView* forward[] = {edit, inside, ok, edit};
    for (const PWR_CView* v : forward) {
        EXPECT_EQ(focusnextcontrol(w, +1, 0), 1);
        EXPECT_EQ(w->GetKeyFocus(), v);
    }
    int first = -1, last = -1;
    edit->GetTextSelection(&first, &last);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(last, 5) << "the whole text selected";
    EXPECT_EQ(focusnextcontrol(w, -1, 0), 1);
    EXPECT_EQ(w->GetKeyFocus(), ok) << "back from the first wraps to the last";
    EXPECT_TRUE(iskeycontrol(ok));
    EXPECT_FALSE(iskeycontrol(off));
    EXPECT_FALSE(iskeycontrol(group));

    auto* empty = new UTabWindow(&doc, PWR_CRect(10, 10, 100, 100), "Empty", WSF_NONE, W_DOC, 0);
    EXPECT_EQ(focusnextcontrol(empty, +1, 0), 0) << "only the base label: no focus";
    EXPECT_EQ(empty->GetKeyFocus(), nullptr);
}

// Counts the commands it gets.
class Counter : public UTabWindow {
public:
    using UTabWindow::UTabWindow;
    void DoCommand(long command, void*) override { got.push_back(command); }
    std::vector<long> got;
};

TEST_F(KitHost, UndoCommandsReachTheirViewOnlyWhileItStands) {
    auto* w = new Counter(&doc, PWR_CRect(10, 10, 200, 100), "Counter", WSF_NONE, W_DOC, 0);
    UUndoManager m;
    m.AddCommand(w, 500);
    EXPECT_TRUE(w->got.empty()) << "not recording";
    m.Begin("League");
    m.AddCommand(w, 500);
    m.Undo();
    m.Undo();
    // Three calls since Begin, three commands: AddCommand and each Undo. The second Undo acts as a
    // redo.
    EXPECT_EQ(w->got, (std::vector<long>{500, 500, 500}));
    delete w;
    m.Undo();  // the view is gone: nothing is sent, nothing breaks
    // The state changes even with no view to tell: the third Undo undoes again, so a redo is on
    // offer.
    EXPECT_EQ(std::string(m.GetMenuText()), "Redo League");
}

TEST_F(KitHost, DragModalWindowOwnsItsMouseManagerAndIsModal) {
    auto* a = new UTabWindow(&doc, PWR_CRect(10, 10, 200, 100), "A", WSF_NONE, W_DOC, 0);
    auto* d = new UDragTabModalWindow(&doc, PWR_CRect(40, 40, 300, 200), "Lineup", WSF_NONE);
    EXPECT_EQ(d->GetMouseManager(), d->itsMouseManager);
    // Two null pointers would pass the comparison above; this rules them out.
    ASSERT_NE(d->itsMouseManager, nullptr);
    d->RunModal(1);
    EXPECT_FALSE(screen_enabled(a));
    d->Close();
    EXPECT_TRUE(screen_enabled(a));
}

}  // namespace
