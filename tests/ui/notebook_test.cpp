// The notebook base through both copies: a notebook open on each screen is
// a pair; the display's click on a tab turns the host user's notebook too,
// and a click on the cover closes both.
#include <gtest/gtest.h>

#include "tests/ui/picture_snapshots.h"
#include "tests/ui/two_copies.h"

class NotebookTwoCopies : public TwoCopiesTest {
protected:
    NotebookTwoCopies() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
};

TEST_F(NotebookTwoCopies, ADisplayClickOnATabTurnsBothNotebooksAndTheCoverClosesBoth) {
    EXPECT_EQ(t.scene(0, "notebook", "6").reply, "ok notebook partner=0");
    EXPECT_EQ(t.scene(1, "notebook", "6").reply, "ok notebook partner=1");
    hs::Screen& remote = t.display().screen();
    WINDOW book = t.display().wait_window("Notebook", 20000);
    ASSERT_NE(book, NULL_WIN);
    ASSERT_TRUE(t.settle());
    // Six pages, three tabs: down the left edge up to the current one.
    const std::string start = "tab 0 pages 6 tabs 11,13 602,166 602,319 partner 1";
    EXPECT_EQ(t.scene(1, "notebook_state").reply, start);
    EXPECT_EQ(t.scene(0, "notebook_state").reply, start);
    EXPECT_TRUE(remote.snapshot(book, picture_snapshot("notebook_remote_tab0")));

    // Tab 2 stands on the right edge at (602, 319).
    ASSERT_TRUE(remote.click_at(book, PNT{330, 610}));
    ASSERT_TRUE(t.settle());
    const std::string turned = "tab 2 pages 6 tabs 11,13 11,166 11,319 partner 1";
    EXPECT_EQ(t.scene(1, "notebook_state").reply, turned);
    EXPECT_EQ(t.scene(0, "notebook_state").reply, turned) << "the host user's notebook turned too";
    EXPECT_TRUE(remote.snapshot(book, picture_snapshot("notebook_remote_tab2")));
    EXPECT_EQ(t.host("snapshot Notebook " + picture_snapshot("notebook_host_tab2")), "ok snapshot");

    // The host user turns back to tab 1 with the label of that tab.
    EXPECT_EQ(t.host("drag Notebook 14 170 14 170"), "ok drag");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.scene(1, "notebook_state").reply.substr(0, 5), "tab 1");

    // The cover (the background picture) closes both.
    ASSERT_TRUE(remote.click_at(book, PNT{5, 5}));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.scene(1, "notebook_state").reply, "none");
    EXPECT_EQ(t.scene(0, "notebook_state").reply, "none");
    EXPECT_EQ(remote.find_window("Notebook"), NULL_WIN);
    EXPECT_EQ(t.state()["foreign"], "0");
    EXPECT_EQ(t.tessel_foreign_handles(), 0);
    EXPECT_TRUE(t.display().violations().empty());
}

TEST_F(NotebookTwoCopies, ANotebookOpenedAloneMirrorsNothing) {
    EXPECT_EQ(t.scene(1, "notebook", "2").reply, "ok notebook partner=0");
    WINDOW book = t.display().wait_window("Notebook", 20000);
    ASSERT_NE(book, NULL_WIN);
    EXPECT_EQ(t.scene(1, "notebook_state").reply, "tab 0 pages 2 tabs 11,13 partner 0") << "one tab: no spread";
    ASSERT_TRUE(t.settle());
    ASSERT_TRUE(t.display().screen().click_at(book, PNT{5, 5}));
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.scene(1, "notebook_state").reply, "none");
    EXPECT_EQ(t.scene(0, "notebook_state").reply, "none");
}
