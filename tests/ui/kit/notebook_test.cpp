// The notebook base on the host copy's framework: where the tabs and
// pages go, the texts of a page, and the mirroring between the two
// notebooks of a pair (two documents linked as the two copies' are).
#include <gtest/gtest.h>

#include "platform/rw/rwcollect.h"
#include "tests/ui/kit/picture_fixture.h"
#include "ui/game/game_document.h"
#include "ui/kit/command_record.h"
#include "ui/kit/labels.h"
#include "ui/kit/notebook_window.h"
#include "ui/kit/string_helpers.h"

namespace notebook_test {

namespace {

using namespace kittest;

class NotebookTest : public PictureHost {
protected:
    void TearDown() override {
        for (UGameDocument* d : {&mine, &theirs})
            while (!d->GetWindows().empty()) delete d->GetWindows().back();
        PictureHost::TearDown();
    }
    UNotebookWindow* open(UGameDocument* d, int pages, const char* title = "Notebook") {
        auto* n = new UNotebookWindow(d, PWR_CRect(0, 0, 640, 442), title);
        for (int p = 0; p < pages; ++p) n->AddPageFrame(p % 2 ? "" : (std::string("PAGE") + char('A' + p / 2)).c_str());
        n->ShowTabs();
        settle();
        return n;
    }
    static const char* titleof(UNotebookWindow* n, size_t page) {
        return static_cast<RWCollectableString*>(n->pageTitles.at(page))->data();
    }
    // The documents of the two copies, linked both ways.
    UGameDocument mine{nullptr, 1}, theirs{nullptr, 2};
    bool linked = [this] {
        mine.peerDocument = &theirs;
        theirs.peerDocument = &mine;
        return true;
    }();
};

TEST_F(NotebookTest, SixPagesMakeThreeTabsDownBothEdges) {
    UNotebookWindow* n = open(&mine, 6);
    EXPECT_EQ(mine.notebookWindow, n);
    ASSERT_EQ(n->tabPictures.size(), 3u);
    n->DoCommand(UNotebookWindow::kFirstTab + 1);
    settle();
    struct Tab {
        float x, y;
        uint32_t colour;
    } want[] = {{11, 13, kTabLeft}, {11, 166, kTabActive}, {602, 319, kTabRight}};
    for (size_t t = 0; t < 3; ++t) {
        EXPECT_EQ(n->tabPictures[t]->GetFrame().TopLeft(), PWR_CPoint(want[t].x, want[t].y)) << t;
        EXPECT_EQ(pixel(n, int(want[t].x) + 20, int(want[t].y) + 30), want[t].colour) << t;
    }
    for (size_t p = 0; p < 6; ++p) EXPECT_EQ(n->pageFrames[p]->IsShown(), p / 2 == 1) << p;
    EXPECT_EQ(n->pageFrames[2]->GetFrame(), PWR_CRect(33, 12, 286, 420));
    EXPECT_EQ(n->pageFrames[3]->GetFrame(), PWR_CRect(346, 12, 599, 420));
    EXPECT_STREQ(titleof(n, 2), "PAGEB");
    // Left tabs in order, the current tab over them; the right tab under.
    const auto& views = n->GetSubviews();
    auto at = [&](PWR_CView* v) { return std::find(views.begin(), views.end(), v) - views.begin(); };
    EXPECT_LT(at(n->tabPictures[0]), at(n->tabPictures[1]));
    EXPECT_LT(at(n->tabPictures[2]), at(n->tabPictures[1]));
    // A click on a tab's label reaches the tab.
    EXPECT_TRUE(click(n, 606, 330));
    EXPECT_EQ(n->currentTab, 2);
    EXPECT_EQ(n->tabPictures[2]->GetFrame().Left(), 11);
}

// Six tabs as tall as the shipped ones (64 pixels) lie 61 pixels apart:
// each label must stand whole in the part of its tab that the tabs beside
// it leave showing (the top 61 pixels on the left edge, the bottom 61 on
// the right), in one font for all, its capitals clear of each other.
TEST_F(NotebookTest, SixTabsShowEveryLabelWhole) {
    for (auto [name, c] : {std::pair{"tableft.bmp", kTabLeft}, {"tabright.bmp", kTabRight}, {"TabLact.bmp", kTabActive}})
        write_bmp(folder + "/" + name, 23, 64, [colour = c](int, int) { return colour; });
    auto* n = new UNotebookWindow(&mine, PWR_CRect(0, 0, 640, 442), "Six");
    const std::string titles[] = {"CARD", "PITCHING", "RATINGS", "NOTES", "STATS", "CAREER"};
    for (const std::string& title : titles) {
        n->AddPageFrame(title.c_str());
        n->AddPageFrame("");
    }
    n->ShowTabs();
    n->DoCommand(UNotebookWindow::kFirstTab + 2);
    settle();
    ASSERT_EQ(n->tabPictures.size(), 6u);
    const WINDOW w = n->GetXVTWindow();
    long size = 0;
    for (int t = 0; t < 6; ++t) {
        UTabPicture* tab = n->tabPictures[size_t(t)];
        ASSERT_EQ(tab->GetSubviews().size(), 1u);
        auto* label = dynamic_cast<UVerticalLabel*>(tab->GetSubviews().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(std::string(label->GetText()), titles[t]);
        const PWR_CFont& font = label->GetEnvironment().GetFont();
        if (t == 0) size = font.GetSize();
        EXPECT_EQ(font.GetSize(), size) << "one font for every tab";
        EXPECT_GE(UVerticalLabel::RowPitch(font), 6) << titles[t];
        const float top = tab->GetFrame().Top(), labelTop = label->GetFrame().Top();
        EXPECT_GE(labelTop, top + 3) << titles[t];
        EXPECT_LE(labelTop + float(UVerticalLabel::TextHeight(font, w, titles[t].size())), top + 61) << titles[t];
    }
}

TEST_F(NotebookTest, OneTabAndAnUnfinishedPairOfPages) {
    UNotebookWindow* n = open(&mine, 2);
    ASSERT_EQ(n->tabPictures.size(), 1u);
    EXPECT_EQ(n->tabPictures[0]->GetFrame().TopLeft(), PWR_CPoint(11, 13));
    n->AddPageFrame("SEVEN");
    n->ShowTabs();
    EXPECT_EQ(n->tabPictures.size(), 1u) << "a left page alone makes no tab yet";
    EXPECT_FALSE(n->pageFrames[2]->IsShown());
}

TEST_F(NotebookTest, TextFieldsAndLinesGoInRows) {
    UNotebookWindow* n = open(&mine, 2);
    PWR_CSubview* page = n->pageFrames[0];
    n->AddTextField(page, "Average", 0.3f, 3, COLOR_BLUE, COLOR_RED);
    n->AddTextField(page, "", "skipped", COLOR_BLUE, COLOR_RED);
    n->AddTextField(page, "Slugging", 1.25f, 2, COLOR_BLUE, COLOR_RED);
    n->AddTextField(page, "Walks", 0.4f, 0, COLOR_BLUE, COLOR_RED);
    n->lineNumber = 2;
    n->AddTextLine(page, "replay", COLOR_BLACK);
    n->AddTextLine(page, "", COLOR_BLACK);
    std::vector<PWR_CText*> t;
    for (PWR_CView* v : page->GetSubviews()) t.push_back(dynamic_cast<PWR_CText*>(v));
    ASSERT_EQ(t.size(), 7u);
    const char* texts[] = {"Average", ".300", "Slugging", "1.25", "Walks", "0", "replay"};
    PWR_CPoint places[] = {{10, 25}, {150, 25}, {10, 45}, {150, 45}, {10, 65}, {150, 65}, {200, 45}};
    for (size_t i = 0; i < 7; ++i) {
        ASSERT_NE(t[i], nullptr);
        EXPECT_EQ(std::string(t[i]->GetText()), texts[i]);
        EXPECT_EQ(t[i]->GetFrame().TopLeft(), places[i] + PWR_CPoint(33, 12)) << texts[i];
    }
    EXPECT_EQ(n->lineNumber, 2);
}

TEST_F(NotebookTest, OnlyThePairMirrorsTabsAndClosing) {
    UNotebookWindow* a = open(&mine, 6, "A");
    UNotebookWindow* b = open(&theirs, 6, "B");
    EXPECT_EQ(a->GetPartner(), b);
    EXPECT_EQ(b->GetPartner(), a);
    // A third notebook in the other copy is the one its document holds
    // last, but not A's partner.
    UNotebookWindow* c = open(&theirs, 6, "C");
    EXPECT_EQ(theirs.notebookWindow, c);
    EXPECT_EQ(c->GetPartner(), nullptr);
    a->DoCommand(UNotebookWindow::kFirstTab + 2);
    EXPECT_EQ(b->currentTab, 2);
    EXPECT_EQ(c->currentTab, 0);
    c->DoCommand(UNotebookWindow::kFirstTab + 1);
    EXPECT_EQ(a->currentTab, 2) << "C has no partner";
    b->DoCommand(UNotebookWindow::kFirstTab + 1);
    EXPECT_EQ(a->currentTab, 1);
    // A record that does not come from the partner changes nothing.
    UCommandRecord stray(c, a, 0, 6000, nullptr);
    a->DoCommand(UCMD_FORWARDED, &stray);
    EXPECT_EQ(a->currentTab, 1);
    // Closing C leaves the document's notebook as B's closing will find it.
    WINDOW bw = b->GetXVTWindow();
    c->DoCommand(1);
    settle();
    EXPECT_EQ(theirs.notebookWindow, nullptr) << "C was the one the document held";
    EXPECT_TRUE(b->IsClosed() == false);
    a->DoCommand(1);
    settle();
    EXPECT_EQ(screen.find(dvv::binding_screen_window(bw)), nullptr) << "closing A closes B";
    EXPECT_EQ(mine.notebookWindow, nullptr);
    EXPECT_TRUE(mine.GetWindows().empty());
    EXPECT_TRUE(theirs.GetWindows().empty());
}

}  // namespace

}  // namespace notebook_test
