// The report box and the card text box on the host copy's framework over a
// screen of the test's own: lines and their cap, the print-file and HTML
// forms, the files written (and where), sending them on, the blog plug-in,
// printed pages, and the card text's colour rules.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/functions.h"
#include "host/hooks.h"
#include "platform/pwr/document.h"
#include "platform/pwr/print.h"
#include "programs/dovovavo/binding/binding.h"
#include "ui/kit/bapp.h"
#include "ui/kit/card_text_box.h"
#include "ui/kit/report_box.h"
#include "ui/kit/tab_window.h"

namespace fs = std::filesystem;

// ---- this test's bodies of the copy's hooks

namespace {

// One call of sendprintfile. The content and the modes are taken during the call, because the
// report box removes the file and its folder once the call answers 1.
struct Sent {
    std::string path, name, content;
    bool file_private = false;  // mode 0600 in a folder of mode 0700
};

// What the hooks below answer and what they have recorded. SetUp puts a fresh copy here, so a test
// changes just the fields it needs and nothing carries over to the next one.
struct CopyHooks {
    bool sends = true;
    int answer = 1;
    std::vector<Sent> sent;
    std::string plugin;
} hooks;

// A file that can't be opened gives an empty string, so a comparison with "" holds for a missing
// file as well as for an empty one.
std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream o;
    o << in.rdbuf();
    return o.str();
}

}  // namespace

bool sendsprintfiles() { return hooks.sends; }
int sendprintfile(const char* path, const char* name) {
    Sent s{path, name, slurp(path)};
    struct stat file {}, folder {};
    // lstat looks at the name itself, so a symbolic link fails the S_ISREG test even if it leads
    // to a regular file. The folder is read with stat. Both modes must match exactly: 0640 on the
    // file, for instance, leaves the flag false.
    s.file_private = ::lstat(path, &file) == 0 && S_ISREG(file.st_mode) && (file.st_mode & 0777) == 0600 &&
                     ::stat(fs::path(path).parent_path().c_str(), &folder) == 0 && (folder.st_mode & 0777) == 0700;
    hooks.sent.push_back(s);
    // 1 tells the report box that the file went and may be removed; with 0 the box keeps it.
    return hooks.answer;
}
// An empty plugin path stands for a copy that offers no plug-in and is passed on as null. The
// pointer belongs to hooks.plugin, so it holds until that string is next changed.
const char* blogpluginpath() { return hooks.plugin.empty() ? nullptr : hooks.plugin.c_str(); }

namespace {

// Each error message in the order it was raised, filled through the message hooks that SetUp
// installs. Tests compare the whole list, so an unexpected extra message fails them too.
std::vector<std::string> errors;

void record_error(void*, const char* text) { errors.push_back(text ? text : ""); }

// Gives each test a window holding one report box, over a screen and a data folder of its own. It
// also saves the global state that the report code reads (options and message hooks) and puts it
// back afterwards.
class ReportBoxTest : public ::testing::Test {
public:
    struct Attached {
        // The screen member is built before this body runs, although it is declared below it, so
        // the binding gets a finished screen.
        Attached() { dvv::binding_attach(&screen); }
        hs::Screen screen{true};
    };

    void SetUp() override {
        char dir[] = "/tmp/kv_report_XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        root = dir;
        // The root has to be set before InitializeDirectories, which works out the directories the
        // tests then read from DataDirectory, HTMLDirectory and CurrentPrintDirectory.
        ASSERT_EQ(host_set_data_root((root + "/data").c_str()), 1);
        InitializeDirectories();
        // With the structure zeroed, every option starts off. A test turns on the ones it is about
        // and needn't turn them off again, since TearDown restores the saved copy.
        saved_option = option;
        std::memset(&option, 0, sizeof option);
        hooks = CopyHooks{};
        errors.clear();
        // The hooks are registered by address, so the structure is a member of the fixture and
        // lives until TearDown has put the previous hooks back.
        message_hooks.error = record_error;
        previous_hooks = host_set_message_hooks(0, &message_hooks);
        window = new UTabWindow(&doc, PWR_CRect(10, 10, 400, 300), "Report", WSF_NONE, W_DOC, 0);
        box = new UReportBox(window, PWR_CRect(10, 10, 380, 280));
        // The last argument makes the rows selectable; it is 0 here, so a press on this box
        // selects nothing.
        box->IReportBox(nullptr, 1, 1, 1, 20003, 20003, 1, 0, 0);
        // Differs on purpose from the window's title: files saved without a name come out as
        // Report.prt and Report.htm, after the window and not after the box.
        box->SetTitle("Standings");
    }
    // The windows go first, while the screen is still attached and the hooks are in place.
    // Deleting a window takes it out of the document's list, which is what ends the loop. The
    // screen is detached before the fixture's members are destroyed.
    void TearDown() override {
        while (!doc.GetWindows().empty()) delete doc.GetWindows().back();
        host_set_message_hooks(0, previous_hooks);
        option = saved_option;
        PWR_CObjectRWC::GetG()->Reset();
        dvv::binding_attach(nullptr);
        ::unsetenv("TEMP");
        fs::remove_all(root);
    }

    void write_data(const char* name, const std::string& content) {
        std::ofstream(std::string(DataDirectory.path) + "/" + name, std::ios::binary) << content;
    }
    std::string html_path(const char* name) { return std::string(HTMLDirectory.path) + "/" + name; }
    // The code is the line's style: 0 is plain, a positive number a colour, -1 and -2 headings of
    // the first and second level. An empty text with code 2 breaks the page when printed.
    void lines(std::initializer_list<std::pair<const char*, int>> l) {
        for (auto& [text, code] : l) box->AddLine(text, code);
    }
    // What each printed page shows, one text per line, "|" between pages.
    std::string pages() {
        // Works on printed pieces, so a line with a colour mark inside gives two: "Owls [1]3"
        // comes out as "Owls ,3". The first page gets no bar before it because page is still 0,
        // which relies on page numbers starting above 0. Numbers run on from one job to the next,
        // so several jobs are parted by bars as well.
        std::string out;
        int page = 0;
        for (const hs::PrintedText& t : screen.printed()) {
            if (t.page != page) {
                if (page) out += "|";
                page = t.page;
            } else {
                out += ",";
            }
            out += t.text;
        }
        return out;
    }

    // Must stay the first member: members are built in the order they are declared, so the binding
    // has its screen before doc is made, and doc is destroyed before the screen.
    Attached attached;
    hs::Screen& screen = attached.screen;
    PWR_CDocument doc{nullptr};
    UTabWindow* window = nullptr;
    UReportBox* box = nullptr;
    std::string root;
    opt saved_option{};
    HostMessageHooks message_hooks{};
    const HostMessageHooks* previous_hooks = nullptr;
};

// ---------------------------------------------------------------- lines

TEST_F(ReportBoxTest, LinesStopAtTheCapWithTheNoticeAndLaterLinesAreDropped) {
    // The rows at 0 to 29999 keep their text. The notice and an empty row follow, which makes
    // 30002 rows, the same as the number of calls here, though the last two texts are gone.
    for (int i = 0; i < 30002; ++i) box->AddLine(("line " + std::to_string(i)).c_str(), i % 3);
    ASSERT_EQ(box->GetRowCount(), 30002u);
    EXPECT_EQ(box->GetRowText(29999), "line 29999");
    EXPECT_EQ(box->GetRowText(30000), "Too many lines, scrolling cancelled");
    EXPECT_EQ(box->GetLineCode(30000), 1);
    EXPECT_EQ(box->GetRowText(30001), "");
    EXPECT_EQ(box->GetLineCode(30001), 0);
    box->AddLine("more", 1);
    EXPECT_EQ(box->GetRowCount(), 30002u);
    box->ClearRows();
    EXPECT_EQ(box->GetRowCount(), 0u);
    box->AddRow("plain");
    EXPECT_EQ(box->GetLineCode(0), 0);
    // Leaves code 1 on row 1, so that the checks after SetRows would show a code left over from
    // the old rows.
    box->AddLine("red", 1);
    RWOrdered rows;
    rows.append(new PWR_CStringRWC("x"));
    rows.append(new PWR_CStringRWC("y"));
    box->SetRows(&rows);
    // The row objects stay the caller's: SetRows has taken what it needs by now, and the test
    // destroys them itself.
    rows.clearAndDestroy();
    ASSERT_EQ(box->GetRowCount(), 2u);
    EXPECT_EQ(box->GetLineCode(0), 0);
    EXPECT_EQ(box->GetLineCode(1), 0);
}

TEST_F(ReportBoxTest, ALineShownAtOnceIsPaintedWithNothingLeftForALaterUpdate) {
    // A box of five rows with a vertical bar only, as a running task's
    // list of results, so that the lines soon scroll; lines of several
    // colours, some with a colour mark inside.
    box->Hide();
    // Five rows plus 4 for the border, so the lines at 0 to 4 fit and the one at 5 is the first
    // that has to scroll.
    box = new UReportBox(window, PWR_CRect(10, 10, 300, 10 + 4 + 5 * float(box->itsRowHeight)));
    box->IReportBox(nullptr, 0, 1, 1, 20003, 20003, 1, 0, 0);
    screen.dispatch();
    const WINDOW win = dvv::binding_screen_window(window->GetXVTWindow());
    // The two rectangles serve different checks. No update may be pending in the clipped inside of
    // the box, while the pixel comparison takes in the border and the bar too.
    const PWR_CRect inner = box->GetClippedFrame(), whole = box->GetFrame();
    const RCT innerRect = inner.ToRCT();
    // The whole box: its lines, its border and its bar, as painted so far
    // (no update is dispatched here).
    auto pixels = [&] {
        std::vector<uint32_t> out;
        const hs::Window* w = screen.find(win);
        for (int y = int(whole.Top()); y < int(whole.Bottom()); ++y)
            for (int x = int(whole.Left()); x < int(whole.Right()); ++x) out.push_back(w->canvas->pixel(x, y));
        return out;
    };
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("line " + std::to_string(i));
        // Some lines longer than the box is wide.
        const std::string text = "line " + std::to_string(i) + (i % 3 == 0 ? " [4]in blue" : "") +
                                 (i % 2 ? std::string(" (a line that runs on past the bar)") : "");
        box->AddLine(text.c_str(), i % 4 == 1 ? 1 : 0);
        // The extent is brought up to date after a row is added and before it is shown. The
        // replacement below leaves the number of rows as it was and goes without this call.
        box->UpdateExtent(0);
        box->ShowRowNow(int(box->GetRowCount()) - 1);
        EXPECT_FALSE(screen.update_pending(win, &innerRect));
        // Taken before the text is replaced. Without this comparison the test would pass even if
        // ShowRowNow painted nothing, since there would be no pending update either way.
        const std::vector<uint32_t> shown = pixels();
        // The line replaced, as a finished game's score replaces its line.
        box->SetRowText(int(box->GetRowCount()) - 1, ("score " + std::to_string(i) + " [1]final").c_str());
        box->ShowRowNow(int(box->GetRowCount()) - 1);
        EXPECT_FALSE(screen.update_pending(win, &innerRect));
        EXPECT_NE(pixels(), shown) << "the new text is on the screen";
    }
    // Nine rows in a box of five leave row 4 at the top and row 8 at the bottom.
    EXPECT_EQ(box->GetFirstVisibleRow(), 9 - 5) << "scrolled to the last line";
}

TEST_F(ReportBoxTest, PressesOnAnUnselectableBoxDoNothing) {
    auto* selectable = new UReportBox(window, PWR_CRect(10, 10, 380, 280));
    // Set up as the fixture's box is, apart from the last argument. The same press then selects a
    // row here and none there.
    selectable->IReportBox(nullptr, 1, 1, 1, 20003, 20003, 1, 0, 1);
    for (UReportBox* b : {box, selectable}) {
        b->AddLine("a", 0);
        b->AddLine("b", 0);
        b->UpdateExtent(0);
        // The boxes start at y = 10, so a point one row height below 13 falls in the second row,
        // index 1.
        b->DoMouseDown(PWR_CPoint(40, 13 + float(b->itsRowHeight)), 0, false, false);
    }
    EXPECT_EQ(box->GetFirstSelected(), -1);
    EXPECT_EQ(selectable->GetFirstSelected(), 1);
}

// Metrics of a connection that is gone come back as 0.
TEST_F(ReportBoxTest, ZeroMetricsGiveRowsOneUnitHigh) {
    // With no enclosure of its own, this view has no window behind it to measure a font in.
    PWR_CSubview detached(nullptr, PWR_CRect(0, 0, 100, 100));
    auto* lost = new UReportBox(&detached, PWR_CRect(0, 0, 100, 100));
    lost->AddLine("a", 0);
    lost->UpdateExtent(0);
    // A height of 0 is raised to 1. The box then has a single row one unit high, and y = 50 lies
    // below it, so RowAt answers -1.
    EXPECT_EQ(lost->itsRowHeight, 1);
    lost->Draw(nullptr);
    EXPECT_EQ(lost->RowAt(PWR_CPoint(5, 50)), -1);
}

TEST_F(ReportBoxTest, PrintFileAndHtmlFormsOfALine) {
    struct Case {
        const char* text;
        int code;
        bool formatting;
        const char* prt;
        const char* html;
    };
    // With formatting on, the print file keeps the marks and puts the line's code in front unless
    // it is 0; HTML opens a new font at each mark. With it off, marks go and all is black. A mark
    // is one digit: [10] stays as text in both modes. After a heading code, formatted output
    // leaves [9] as text too, while plain output removes it. A mark at the very start leaves an
    // empty font element for the line's own colour, as [0] after code 4 shows.
    const Case cases[] = {
        {"a[4]b", 1, true, "[1]a[4]b\n",
         "<font color=\"#FF0000\">a</font><font color=\"#0000FF\">b</font>\n"},
        {"a[4]b", 1, false, "ab\n", "<font color=\"#000000\">ab</font>\n"},
        {"Team [10]x[9]y", -1, true, "[-1]Team [10]x[9]y\n", "<font color=\"#FF0000\">Team [10]x[9]y</font>\n"},
        {"Team [10]x[9]y", -1, false, "Team [10]xy\n", "<font color=\"#000000\">Team [10]xy</font>\n"},
        {"[0]p[2]q[1]r", 4, true, "[4][0]p[2]q[1]r\n",
         "<font color=\"#0000FF\"></font><font color=\"#000000\">p</font><font color=\"#000000\">q</font>"
         "<font color=\"#FF0000\">r</font>\n"},
        {"plain", 0, true, "plain\n", "<font color=\"#000000\">plain</font>\n"},
        {"O'Brien <b> & \"Smith\"", 0, true, "O'Brien <b> & \"Smith\"\n",
         "<font color=\"#000000\">O'Brien &lt;b&gt; &amp; &quot;Smith&quot;</font>\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UReportBox::PrintFileLine(c.text, c.code, c.formatting), c.prt) << c.text << " " << c.formatting;
        EXPECT_EQ(UReportBox::HtmlLine(c.text, c.code, c.formatting), c.html) << c.text << " " << c.formatting;
    }
}

// ---------------------------------------------------------------- print files

TEST_F(ReportBoxTest, UnnamedPrintFileIsWrittenPrivatelySentUnderItsBaseNameAndRemoved) {
    std::string temp = root + "/temp";
    fs::create_directories(temp);
    ::setenv("TEMP", temp.c_str(), 1);
    // A link planted where a fixed name would be written is never followed.
    fs::create_symlink(root + "/victim", temp + "/Report.prt");
    lines({{"Standings", -1}, {"Hawks [1]12", 0}});
    option.b[opts::kSaveFormatting] = 1;
    // A null name means that the file is named after the window and, as this copy sends its files,
    // written to a temporary folder instead of the print directory.
    box->SaveToFile(&CurrentPrintDirectory, nullptr);
    ASSERT_EQ(hooks.sent.size(), 1u);
    const Sent& s = hooks.sent[0];
    EXPECT_EQ(s.name, "Report.prt");
    EXPECT_EQ(fs::path(s.path).filename(), "Report.prt");
    EXPECT_EQ(fs::path(s.path).parent_path().parent_path(), fs::path(temp)) << "a folder of its own under TEMP";
    EXPECT_TRUE(s.file_private);
    // The option is on, so the heading's code and the colour mark are both in the file. The plain
    // line gets no code in front.
    EXPECT_EQ(s.content, "[-1]Standings\nHawks [1]12\n");
    EXPECT_FALSE(fs::exists(s.path)) << "removed once sent";
    EXPECT_FALSE(fs::exists(fs::path(s.path).parent_path()));
    // exists follows links, so this asks whether anything was written through the planted one.
    EXPECT_FALSE(fs::exists(root + "/victim"));
    EXPECT_TRUE(errors.empty());
}

TEST_F(ReportBoxTest, NamedPrintFileIsSentFromWhereItWasWrittenAndKeptWhenSendingFails) {
    lines({{"Hawks [1]12", 0}});
    box->SaveToFile(&CurrentPrintDirectory, "week1.prt");
    std::string path = std::string(CurrentPrintDirectory.path) + "/week1.prt";
    ASSERT_EQ(hooks.sent.size(), 1u);
    // Both sides are made canonical because the folder may be reached by differently spelled
    // paths; comparing the strings could fail for the same folder.
    EXPECT_EQ(fs::canonical(fs::path(hooks.sent[0].path).parent_path()), fs::canonical(CurrentPrintDirectory.path));
    EXPECT_EQ(hooks.sent[0].name, "week1.prt");
    EXPECT_EQ(hooks.sent[0].content, "Hawks 12\n");
    EXPECT_FALSE(fs::exists(path));

    // From here on sending reports failure, and the file must survive.
    hooks.answer = 0;
    box->SaveToFile(&CurrentPrintDirectory, "week2.prt");
    EXPECT_EQ(slurp(std::string(CurrentPrintDirectory.path) + "/week2.prt"), "Hawks 12\n")
        << "a file that did not go stays";
}

TEST_F(ReportBoxTest, HostUsersPrintFileStaysInThePrintDirectoryAndALinkThereIsRefused) {
    // This copy sends nothing, so the file is the end result and has to stay.
    hooks.sends = false;
    lines({{"Hawks", 0}});
    box->SaveToFile(&CurrentPrintDirectory, nullptr);
    EXPECT_TRUE(hooks.sent.empty());
    std::string path = std::string(CurrentPrintDirectory.path) + "/Report.prt";
    EXPECT_EQ(slurp(path), "Hawks\n");

    fs::remove(path);
    // The earlier file is removed to make room for the link. Saving must then fail with a message
    // and must not create the link's target.
    fs::create_symlink(root + "/victim", path);
    box->SaveToFile(&CurrentPrintDirectory, nullptr);
    EXPECT_FALSE(fs::exists(root + "/victim"));
    EXPECT_EQ(errors, std::vector<std::string>{"Can't open Report.prt file!"});
}

// ---------------------------------------------------------------- HTML

TEST_F(ReportBoxTest, HtmlCopyHasTheFragmentsAroundTheLines) {
    // The long run without a newline shows that the fragment is copied as it stands: the first
    // report line follows the last x directly.
    write_data("htmlpre.txt", "<html><body>\n" + std::string(100, 'x'));  // no newline at its end
    write_data("htmlpost.txt", "</body></html>\n");
    // Makes SaveToFile write the HTML copy as well as the print file. SaveHtml, called further
    // down, needs no such option.
    option.b[opts::kAlsoHtml] = 1;
    lines({{"Standings", -1}, {"<Hawks> a[4]b", 1}});
    // The extension is in capitals on purpose: it must be replaced and not added to, giving
    // Week1.htm.
    box->SaveToFile(&CurrentPrintDirectory, "Week1.PRT");
    const std::string pre = "<html><body>\n" + std::string(100, 'x');
    EXPECT_EQ(slurp(html_path("Week1.htm")),
              pre + "<font color=\"#000000\">Standings</font>\n<font color=\"#000000\">&lt;Hawks&gt; ab</font>\n"
                    "</body></html>\n");
    // The same two lines again with formatting: the heading turns red, and the second line starts
    // in the red of its code 1 and changes to blue at [4].
    option.b[opts::kSaveFormatting] = 1;
    box->SaveHtml();
    EXPECT_EQ(slurp(html_path("Report.htm")),
              pre + "<font color=\"#FF0000\">Standings</font>\n"
                    "<font color=\"#FF0000\">&lt;Hawks&gt; a</font><font color=\"#0000FF\">b</font>\n"
                    "</body></html>\n");
}

TEST_F(ReportBoxTest, MissingFragmentsStopTheHtmlWithTheirMessage) {
    lines({{"Hawks", 0}});
    box->SaveHtml();
    // Without the opening fragment no report line is written. The comparison holds whether the
    // file is empty or absent.
    EXPECT_EQ(slurp(html_path("Report.htm")), "");
    write_data("htmlpre.txt", "<html>\n");
    box->SaveHtml();
    // The opening fragment is there now but the closing one is not, so the file ends after the
    // report lines.
    EXPECT_EQ(slurp(html_path("Report.htm")), "<html>\n<font color=\"#000000\">Hawks</font>\n");
    // The fixture offers no plug-in, so a blog step would have added its own loading error to this
    // list. Two messages show that it was not reached.
    EXPECT_EQ(errors, (std::vector<std::string>{"Can't open htmlpre.txt file!", "Can't open htmlpost.txt file!"}))
        << "and no blog step after either";
}

// ---------------------------------------------------------------- blog

class BlogTest : public ReportBoxTest {
public:
    // Adds what a blog step needs: a log path in the environment, a plug-in folder that just its
    // owner can write to, and both HTML fragments. The fragments may be empty but must exist, or
    // SaveHtml stops before the blog step.
    void SetUp() override {
        ReportBoxTest::SetUp();
        log = root + "/blog.log";
        ::setenv("KV_BLOG_LOG", log.c_str(), 1);
        fs::create_directories(root + "/plugins");
        fs::permissions(root + "/plugins", fs::perms::owner_all);
        write_data("htmlpre.txt", "");
        write_data("htmlpost.txt", "");
    }
    // The base class goes last, as it removes the folder that holds the log and the plug-ins.
    void TearDown() override {
        ::unsetenv("KV_BLOG_LOG");
        ReportBoxTest::TearDown();
    }
    // Works on a copy, so a test can change the mode without touching the built library. The mode
    // is set after copying because copy_file brings the source's permissions along.
    void install(const char* built, fs::perms perms = fs::perms::owner_all) {
        hooks.plugin = root + "/plugins/Scribbit.so";
        fs::copy_file(built, hooks.plugin, fs::copy_options::overwrite_existing);
        fs::permissions(hooks.plugin, perms);
    }
    std::string log;
};

TEST_F(BlogTest, ThePluginGetsTheReportsPathOrNothing) {
    install(KV_BLOG_PLUGIN);
    lines({{"Hawks", 0}});
    box->SaveHtml();
    postblog();
    // Two calls in order: SaveHtml passes on the path of the report it has just written, and
    // postblog on its own passes none.
    EXPECT_EQ(slurp(log), html_path("Report.htm") + "\nnone\n");
    EXPECT_TRUE(errors.empty());
}

TEST_F(BlogTest, APluginWithoutItsEntryIsLoadedAndReleasedSilently) {
    install(KV_BLOG_PLUGIN_BARE);
    // Unlike a plug-in that is refused, one that loads but lacks the entry leaves no message.
    postblog();
    EXPECT_FALSE(fs::exists(log));
    EXPECT_TRUE(errors.empty());
}

TEST_F(BlogTest, APluginOthersCouldReplaceIsNeverLoaded) {
    struct Case {
        const char* name;
        // Changes one thing about an otherwise acceptable set-up. It runs after the folder has
        // been made anew and sets hooks.plugin, directly or through install.
        std::function<void(BlogTest&)> arrange;
    };
    const Case cases[] = {
        {"no plug-in offered (the remote copy)", [](BlogTest&) { hooks.plugin.clear(); }},
        {"missing", [](BlogTest& t) { hooks.plugin = t.root + "/plugins/none.so"; }},
        {"group-writable file", [](BlogTest& t) { t.install(KV_BLOG_PLUGIN, fs::perms::owner_all | fs::perms::group_write); }},
        {"world-writable folder",
         [](BlogTest& t) {
             // The file keeps its owner-only mode; the folder's mode alone must be enough for a
             // refusal, since whoever can write there can swap the file.
             t.install(KV_BLOG_PLUGIN);
             fs::permissions(t.root + "/plugins", fs::perms::all);
         }},
        {"a link to a good plug-in",
         [](BlogTest& t) {
             t.install(KV_BLOG_PLUGIN);
             // The link leads to a file that would be accepted under its own name, so it is the
             // link that is refused.
             fs::create_symlink(hooks.plugin, t.root + "/plugins/link.so");
             hooks.plugin = t.root + "/plugins/link.so";
         }},
    };
    for (const Case& c : cases) {
        // Cases change the modes of the folder and its contents, so each starts from a new one.
        // The log is not removed: a plug-in loaded in one case would make the later cases fail as
        // well.
        fs::remove_all(root + "/plugins");
        fs::create_directories(root + "/plugins");
        fs::permissions(root + "/plugins", fs::perms::owner_all);
        errors.clear();
        c.arrange(*this);
        postblog();
        EXPECT_FALSE(fs::exists(log)) << c.name;
        EXPECT_EQ(errors, std::vector<std::string>{"Error loading Scribbit.dll"}) << c.name;
    }
}

// ---------------------------------------------------------------- printing

TEST_F(ReportBoxTest, PageBreaksEndPagesAndEachPageRepeatsItsHeadings) {
    // The two rows with an empty text and code 2 make three pages. The second repeats both
    // headings, Standings and East. West is a new first-level heading, so the third page repeats
    // it alone and drops East, which belonged under Standings.
    lines({{"Standings", -1}, {"East", -2}, {"Hawks", 0}, {"", 2}, {"Owls [1]3", 0}, {"West", -1}, {"Bears", 1},
           {"", 2}, {"Cubs", 0}});
    // The 1 says that the job ran and is not a page count, which is 3 here and is asked for
    // separately.
    ASSERT_EQ(box->Print(PWR_CRect()), 1);
    EXPECT_EQ(pages(), "Standings,East,Hawks|Standings,East,Owls ,3,West,Bears|West,Cubs");
    EXPECT_EQ(dvv::binding_print_pages(), 3);
}

TEST_F(ReportBoxTest, LongReportsRunOnToFurtherPagesAndHeadingsKeepTheirStyle) {
    option.b[opts::kColorHeadings] = 1;
    option.b[opts::kBoldHeadings] = 1;
    box->AddLine("Leaders", -1);
    // No page breaks among the rows, so any further page comes from running out of room. Row 0
    // alone has code 1 and is checked for bold against the plain row 1.
    for (int i = 0; i < 150; ++i) box->AddLine(("row " + std::to_string(i)).c_str(), i == 0 ? 1 : 0);
    ASSERT_EQ(box->Print(PWR_CRect()), 1);
    const auto& printed = screen.printed();
    ASSERT_FALSE(printed.empty());
    // A count of pages, taken as a difference so that it doesn't depend on the number the first
    // page was given.
    int last_page = printed.back().page - printed.front().page + 1;
    EXPECT_GE(last_page, 2);
    int headings = 0;
    for (const hs::PrintedText& t : printed) {
        EXPECT_LE(t.y, 792) << t.text;
        if (t.text == "Leaders") {
            ++headings;
            EXPECT_EQ(t.y, printed.front().y) << "at the top of its page";
            EXPECT_TRUE(t.bold);
            EXPECT_EQ(t.fore, COLOR(0x01FF0000));
        }
        if (t.text == "row 1") { EXPECT_FALSE(t.bold); }
        if (t.text == "row 0") { EXPECT_TRUE(t.bold); }
    }
    // One heading was added, so finding as many as there are pages means it was repeated once on
    // each.
    EXPECT_EQ(headings, last_page);
    EXPECT_EQ(printed.back().text, "row 149");
}

TEST_F(ReportBoxTest, EachPrintJobStartsEachBoxAtItsFirstLine) {
    lines({{"one", 0}, {"more", 0}});
    UReportBox* other = new UReportBox(window, PWR_CRect(10, 10, 100, 100));
    other->AddLine("two", 0);
    ASSERT_EQ(box->Print(PWR_CRect()), 1);
    ASSERT_EQ(other->Print(PWR_CRect()), 1);
    // One job with pages of both boxes, the first printed before.
    PWR_CPrintMgr* manager = PWR_CObjectRWC::GetG()->GetPrintMgr();
    manager->AddPage(box);
    manager->AddPage(other);
    ASSERT_EQ(manager->Print("both"), 2);
    // The first two pages come from the separate jobs and the last two from the joint one. Had the
    // box kept its place from the first job, its second page would not start at "one" again.
    EXPECT_EQ(pages(), "one,more|two|one,more|two");
}

// A view whose page asks for another print job while one runs.
class NestedPrint : public PWR_CView {
public:
    NestedPrint(PWR_CSubview* enclosure, UReportBox* box) : PWR_CView(enclosure, PWR_CRect(0, 0, 10, 10)), box_(box) {}
    void PrintDraw(WINDOW, const PWR_CRect&) override { result = box_->Print(PWR_CRect()); }
    // Starts at a value that Print is not expected to give, so a 0 afterwards shows that PrintDraw
    // ran and its request was turned down.
    short result = -1;

private:
    UReportBox* box_;
};

TEST_F(ReportBoxTest, PrintAnswers0WhenItsJobCannotRun) {
    lines({{"one", 0}});
    auto* nested = new NestedPrint(window, box);
    PWR_CPrintMgr* manager = PWR_CObjectRWC::GetG()->GetPrintMgr();
    manager->AddPage(nested);
    // The outer job still prints its one page; the request made inside it fails without ending it.
    ASSERT_EQ(manager->Print("outer"), 1);
    EXPECT_EQ(nested->result, 0);
    EXPECT_EQ(pages(), "") << "nothing of the box went into the running job";
}

TEST_F(ReportBoxTest, LongLinesAreKeptWhole) {
    // Longer than any usual fixed line buffer, so a cut anywhere in the conversion or in the
    // card's rows would show.
    const std::string line(2000, 'x');
    EXPECT_EQ(UReportBox::PrintFileLine(line + "[1]y", 0, false), line + "y\n");
    EXPECT_EQ(UReportBox::HtmlLine(line, 0, false), "<font color=\"#000000\">" + line + "</font>\n");
    auto* card = new UCardTextBox(window, PWR_CRect(10, 10, 200, 120));
    card->SetText((line + "\n" + line).c_str());
    ASSERT_EQ(card->GetRowCount(), 2u);
    EXPECT_EQ(card->GetRowText(1), line.c_str());
}

// ---------------------------------------------------------------- card text

class CardTextTest : public ReportBoxTest {};

TEST_F(CardTextTest, LinesTakeTheirMarkOrTheFixedRules) {
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, int>> lines;
    };
    // A mark is taken off the front and its width added as blanks at the end: "[1]Top" gets three,
    // "[10]Speed" four. Without a mark, a line with BATTER in capitals gets 1, and the last line
    // of a text of three or more gets 4, so "the batter" has its 4 from its place. In shorter
    // texts the last line stays 0. A final newline adds an empty row, and a last line of blanks
    // becomes empty.
    const Case cases[] = {
        {"", {{"", 0}}},
        {"a\n", {{"a", 0}, {"", 0}}},
        {"[1]Top\nb\nc\nd", {{"Top   ", 1}, {"b", 0}, {"c", 0}, {"d", 4}}},
        {"a\nb\nthe batter", {{"a", 0}, {"b", 0}, {"the batter", 4}}},
        {"BATTER   AVG\n[10]Speed", {{"BATTER   AVG", 1}, {"Speed    ", 10}}},
        {"[2]Speed 15", {{"Speed 15   ", 2}}},
        {"a\nb  \n  ", {{"a", 0}, {"b  ", 0}, {"", 4}}},
    };
    auto* card = new UCardTextBox(window, PWR_CRect(10, 10, 200, 120));
    // Card text is for reading: the box is disabled as soon as it is made, with either
    // constructor.
    EXPECT_FALSE(card->IsEnabled());
    for (const Case& c : cases) {
        card->SetText(c.text);
        std::vector<std::pair<std::string, int>> got;
        for (unsigned i = 0; i < card->GetRowCount(); ++i)
            got.emplace_back(card->GetRowText(int(i)).str(), card->GetLineCode(int(i)));
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

TEST_F(CardTextTest, SizedForColumnsAndSixLines) {
    PWR_CFont font("courier", XVT_FS_NONE, 10);
    WINDOW task = PWR_CObjectRWC::GetG()->GetTaskWin()->GetXVTWindow();
    int leading = 0, ascent = 0, descent = 0;
    font.GetMetrics(task, &leading, &ascent, &descent);
    // The width of one "0" is the column unit. If it were 6, thirty columns would take 180 and the
    // frame would end at 5 + 180 + 4 = 189.
    int zero = font.GetTextWidth(task, "0");
    auto* card = new UCardTextBox(window, PWR_CPoint(5, 7), 30, &font);
    // The height is six full lines, leading included, and as with the width 4 is added for the
    // border.
    EXPECT_EQ(card->GetFrame(), PWR_CRect(5, 7, 5 + zero * 30 + 4, 7 + (leading + ascent + descent) * 6 + 4));
    EXPECT_FALSE(card->IsEnabled());
    EXPECT_EQ(card->GetEnvironment().GetFont(), font);
}

}  // namespace
