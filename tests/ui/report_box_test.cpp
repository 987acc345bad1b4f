// The report box through both copies: print files reach the remote user's
// machine and leave nothing on the host, the host user's stay in the print
// folder; the HTML copy's bytes; printed pages with their headings; the
// blog plug-in is never offered to the remote user; the drawn box.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "programs/display/executor.h"
#include "tests/ui/two_copies.h"

namespace report_box_test {

namespace fs = std::filesystem;

namespace {

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

std::vector<std::string> names_in(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class ReportBoxCopies : public TwoCopiesTest {
protected:
    ReportBoxCopies() : TwoCopiesTest({.programs = TwoCopies::kScenes}) {}
    void SetUp() override { ASSERT_TRUE(t.started()); }

    // Opens the report window on a side and gives it lines (code, text).
    void open(int side, std::initializer_list<std::pair<int, const char*>> lines, int selectable = 0) {
        ASSERT_EQ(t.scene(side, "report_open", std::to_string(selectable)).reply, "ok report");
        for (auto& [code, text] : lines)
            ASSERT_EQ(t.scene(side, "report_line", std::to_string(code) + " \"" + text + "\"").reply.rfind("ok", 0), 0u);
        ASSERT_TRUE(t.settle());
    }
    fs::path data(const char* folder) { return fs::path(t.root()) / "data" / folder; }
    // The texts the display's printer printed: pages apart by "|".
    std::string remote_printed() {
        std::string all;
        int page = 0;
        for (const hs::PrintedText& p : t.display().screen().printed()) {
            if (page && p.page != page) all += "|";
            else if (page) all += ",";
            page = p.page;
            all += p.text;
        }
        return all;
    }
};

TEST_F(ReportBoxCopies, RemoteUsersPrintFileArrivesAtTheDisplayAndLeavesNothingOnTheHost) {
    // The sample league's own print files (its first day's play accounts)
    // are there before and stay.
    const std::vector<std::string> sample = names_in(data("print"));
    open(1, {{-1, "Standings"}, {0, "Hawks [1]12"}});
    EXPECT_EQ(t.scene(1, "report_save").reply, "ok saved");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(t.display().files_announced(), std::vector<std::string>{"Report.prt"}) << "its base name only";
    EXPECT_EQ(slurp(fs::path(t.downloads()) / "Report.prt"), "Standings\nHawks 12\n");
    EXPECT_EQ(names_in(data("print")), sample) << "neither the file nor its private folder stays";

    EXPECT_EQ(t.scene(1, "report_option", "145 1").reply, "ok option");
    EXPECT_EQ(t.scene(1, "report_save", "week1.prt").reply, "ok saved");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(slurp(fs::path(t.downloads()) / "week1.prt"), "[-1]Standings\nHawks [1]12\n");
    EXPECT_EQ(names_in(data("print")), sample);
}

// A report the remote user printed or saved as a print file is over when
// it ends: report output the host writes later for no box (the host user's)
// does not land in the remote user's box.
TEST_F(ReportBoxCopies, AnEndedPrintOrPrintFileReportTakesNoLaterOutput) {
    open(1, {});
    for (const char* dest : {"1", "2"}) {
        SCOPED_TRACE(dest);
        ASSERT_EQ(t.scene(1, "report_sent", std::string(dest) + " sent.prt").reply, "ok sent");
        ASSERT_TRUE(t.settle());
        const std::string rows = t.scene(1, "report_rows").reply;
        EXPECT_NE(rows.find("Hawks"), std::string::npos) << rows;
        ASSERT_EQ(t.scene(0, "report_stray").reply, "ok stray");
        ASSERT_TRUE(t.settle());
        EXPECT_EQ(t.scene(1, "report_rows").reply, rows) << "the host's later output is not the remote user's";
    }
    EXPECT_NE(slurp(fs::path(t.downloads()) / "sent.prt").find("Hawks\n"), std::string::npos);
}

TEST_F(ReportBoxCopies, HostUsersPrintFileStaysInThePrintFolder) {
    open(0, {{0, "Hawks [1]12"}});
    EXPECT_EQ(t.scene(0, "report_save").reply, "ok saved");
    ASSERT_TRUE(t.settle());
    EXPECT_TRUE(t.display().files_announced().empty());
    EXPECT_EQ(slurp(data("print") / "Report.prt"), "Hawks 12\n");
}

TEST_F(ReportBoxCopies, HtmlCopyMatchesWithAndWithoutFormattingAndTheBlogIsNotOfferedRemotely) {
    open(1, {{-1, "Standings"}, {1, "<Hawks> a[4]b"}, {0, "O'Neil & Sons"}});
    const std::string pre = slurp(data("data") / "htmlpre.txt"), post = slurp(data("data") / "htmlpost.txt");
    ASSERT_FALSE(pre.empty());
    ASSERT_FALSE(post.empty());
    hs::Screen& remote = t.display().screen();
    auto html_then_blog = [&] {
        ASSERT_TRUE(t.send_scene(1, "report_html"));
        // The blog step tells the remote user the plug-in cannot be had.
        ASSERT_TRUE(t.display().pump_until([&] { return remote.find_window("Error") != NULL_WIN; }, 20000));
        ASSERT_TRUE(t.settle());
        WINDOW box = remote.find_window("Error");
        EXPECT_TRUE(remote.snapshot(box, ::testing::TempDir() + "report_blog_error.png"));
        ASSERT_TRUE(remote.click(remote.find_control(box, "OK")));
        EXPECT_EQ(t.host_reply(), "ok html");
    };
    html_then_blog();
    EXPECT_EQ(slurp(data("html") / "Report.htm"),
              pre +
                  "<font color=\"#000000\">Standings</font>\n"
                  "<font color=\"#000000\">&lt;Hawks&gt; ab</font>\n"
                  "<font color=\"#000000\">O'Neil &amp; Sons</font>\n" +
                  post);
    EXPECT_EQ(t.scene(1, "report_option", "145 1").reply, "ok option");
    html_then_blog();
    EXPECT_EQ(slurp(data("html") / "Report.htm"),
              pre +
                  "<font color=\"#FF0000\">Standings</font>\n"
                  "<font color=\"#FF0000\">&lt;Hawks&gt; a</font><font color=\"#0000FF\">b</font>\n"
                  "<font color=\"#000000\">O'Neil &amp; Sons</font>\n" +
                  post);
}

TEST_F(ReportBoxCopies, PageBreaksPrintPagesWithRepeatedHeadingsOnEitherCopy) {
    const auto lines = {std::pair<int, const char*>{-1, "Standings"},
                        {-2, "East"},
                        {0, "Hawks"},
                        {2, ""},
                        {0, "Owls [1]3"},
                        {2, ""},
                        {0, "Cubs"}};
    const std::string expected = "Standings,East,Hawks|Standings,East,Owls ,3|Standings,East,Cubs";
    open(1, lines);
    EXPECT_EQ(t.scene(1, "report_print").reply, "ok print 1");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(remote_printed(), expected);
    EXPECT_EQ(t.display().executor().print_pages(), 3u);

    open(0, lines);
    EXPECT_EQ(t.scene(0, "report_print").reply, "ok print 1");
    EXPECT_EQ(t.host("printed"), "printed " + expected);
    EXPECT_TRUE(t.display().violations().empty());
}

TEST_F(ReportBoxCopies, PressesSelectOnlyInASelectableBox) {
    hs::Screen& remote = t.display().screen();
    for (int selectable : {0, 1}) {
        open(1, {{0, "Hawks"}, {0, "Owls"}}, selectable);
        WINDOW w = remote.find_window("Report");
        ASSERT_NE(w, NULL_WIN);
        ASSERT_TRUE(remote.click_at(w, PNT{14, 40}));  // on the first line
        ASSERT_TRUE(t.settle());
        EXPECT_EQ(t.scene(1, "report_selection").reply, selectable ? "selection 0" : "selection -1");
    }
}

TEST_F(ReportBoxCopies, LinesAndCardTextAreDrawnInTheirColours) {
    std::string card_replies[2];
    for (int side : {0, 1}) {
        open(side, {{-1, "Standings"},
                    {0, "Hawks   12  [1]3[0]  .800"},
                    {1, "Owls    10  5  .667"},
                    {4, "Cubs     8  [6]7[0]  .533"},
                    {2, ""},
                    {9, "Bears    2  13  .133"}});
        card_replies[side] = t.scene(side, "report_card", "[1]PITCHER W L\\n12 4 2.81\\nSpeed 15\\nBATTER avg\\n[10]x").reply;
        EXPECT_EQ(card_replies[side].rfind("ok card 5 ", 0), 0u) << card_replies[side];
    }
    EXPECT_EQ(card_replies[0], card_replies[1]) << "sized alike on both screens";
    ASSERT_TRUE(t.settle());
    const std::string dir = ::testing::TempDir();
    EXPECT_EQ(t.host("snapshot Report " + dir + "report_host.png"), "ok snapshot");
    hs::Screen& remote = t.display().screen();
    WINDOW w = remote.find_window("Report");
    ASSERT_NE(w, NULL_WIN);
    EXPECT_TRUE(remote.snapshot(w, dir + "report_remote.png"));
    EXPECT_EQ(slurp(dir + "report_host.png"), slurp(dir + "report_remote.png")) << "both copies draw the same";
    EXPECT_TRUE(t.display().violations().empty());
}

// The host's report sets its title lines after its start: the box shows
// them first, in the heading colours, so that every printed page repeats
// them; the next report's start empties them.
TEST_F(ReportBoxCopies, AReportsTitleLinesLeadItAndRepeatOnItsPrintedPages) {
    open(1, {});
    const std::string titled = t.scene(1, "report_written", "Demo Encyclopedia | Batters").reply;
    ASSERT_EQ(titled.rfind("ok rows=Demo Encyclopedia|Batters|", 0), 0u) << titled;
    const size_t heading = std::string("ok rows=Demo Encyclopedia|Batters|").size();
    EXPECT_NE(titled.find("|Hawks|Owls", heading), std::string::npos) << titled;
    EXPECT_EQ(t.scene(1, "report_print").reply, "ok print 1");
    ASSERT_TRUE(t.settle());
    EXPECT_EQ(remote_printed().rfind("Demo Encyclopedia,Batters,", 0), 0u) << remote_printed();

    const std::string plain = t.scene(1, "report_written").reply;
    EXPECT_EQ(plain.find("Encyclopedia"), std::string::npos) << plain;
    EXPECT_EQ(plain.find("Batters"), std::string::npos) << plain;
    EXPECT_NE(plain.find("|Hawks|Owls"), std::string::npos) << plain;
    // The host user's box takes them the same way.
    open(0, {});
    EXPECT_EQ(t.scene(0, "report_written", "Scores | ").reply.rfind("ok rows=Scores|", 0), 0u);
}

}  // namespace

}  // namespace report_box_test
