// The Windows calls' Linux meanings: constants and tables as the layout and
// colour helpers read them, the clock's ticks across a wrap, the machine's
// addresses, directory entries, private temporary files, flushing without
// closing, and the focus rectangle's XVT requests.
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/win/win.h"
#include "platform/xvt/util/clock.h"
#include "tests/scoped_path.h"

namespace {

TEST(Win, DialogBaseUnitsGiveTheKitsUnits) {
    int32_t units = GetDialogBaseUnits();
    // The layout helpers: u_h = low 16 bits (signed) x 0.25, u_v = high 16 bits x 0.125.
    float uh = static_cast<int16_t>(units & 0xFFFF) * 0.25f;
    // The shift binds tighter than the mask, so this takes the high word first and then trims any
    // sign bits the shift brought down.
    float uv = static_cast<int16_t>(units >> 16 & 0xFFFF) * 0.125f;
    EXPECT_EQ(uh, 2.0f);
    EXPECT_EQ(uv, 2.0f);
}

TEST(Win, SystemColoursAsXvtColours) {
    struct Case {
        int index;
        COLOR xvt;
    };
    // White, black and grey read the same in either byte order; navy and teal do not, so those
    // rows catch a missing swap of red and blue. The indexes -1 and 99 have no colour and must
    // come back as 0.
    const Case cases[] = {
        {WIN_COLOR_WINDOW, 0xFFFFFF},        {WIN_COLOR_BTNFACE, 0xC0C0C0},
        {WIN_COLOR_BTNTEXT, 0x000000},       {WIN_COLOR_BTNHIGHLIGHT, 0xFFFFFF},
        {WIN_COLOR_HIGHLIGHTTEXT, 0xFFFFFF}, {WIN_COLOR_HIGHLIGHT, 0x000080},  // navy
        {1, 0x008080},                       // teal desktop
        {-1, 0},                             {99, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(win_colorref_to_xvt(GetSysColor(c.index)), c.xvt) << c.index;
    // A Windows colour value 0x0000FF is red.
    EXPECT_EQ(win_colorref_to_xvt(0x0000FF), 0xFF0000u);
    // Three different bytes pin the whole swap: 0x56 moves from the low byte to the top, 0x34
    // stays, and 0x12 goes to the bottom.
    EXPECT_EQ(win_colorref_to_xvt(0x123456), 0x563412u);
}

TEST(Win, CaseBlindComparisonInTheCLocale) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    // A null string compares as an empty one. The '[' row also fixes the direction of folding: '['
    // is 0x5B, below 'a' (0x61) but above 'A' (0x41), so folding to upper case would turn the sign
    // round.
    const Case cases[] = {
        {"SMITH", "smith", 0}, {"McDonald", "MCDONALD", 0}, {"abc", "abd", -1}, {"b", "A", 1},
        {"ab", "abc", -1},     {"", "", 0},                 {nullptr, "", 0},   {nullptr, "a", -1},
        {"[", "a", -1},  // '[' lies between the cases: no folding of signs
        {"\xC9", "\xE9", -1},  // bytes above 127 do not fold, compare unsigned
        {"\xE9", "z", 1},
    };
    // Reduces a result to -1, 0 or 1, so the table depends on the sign of a comparison and not on
    // its size.
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    for (const auto& c : cases) {
        EXPECT_EQ(sign(lstrcmpiA(c.a, c.b)), c.sign) << (c.a ? c.a : "(null)") << " / " << c.b;
        // Swapping the arguments must flip the sign, which also puts the null strings on the
        // right-hand side.
        EXPECT_EQ(sign(lstrcmpiA(c.b, c.a)), -c.sign) << (c.a ? c.a : "(null)") << " / " << c.b;
    }
    EXPECT_EQ(win_strncmpi("SMITHSON", "smith", 5), 0);
    // The sixth character is 'S' against the end of the shorter string, so the longer one is
    // greater; a count of 0 compares nothing and gives equal.
    EXPECT_GT(win_strncmpi("SMITHSON", "smith", 6), 0);
    EXPECT_EQ(win_strncmpi("abc", "xyz", 0), 0);
}

TEST(Win, TicksComeFromTheInjectableClockAndWrapSafely) {
    TslFakeClock clock(0xFFFFFFFFLL - 9);  // 10 ms before the 32-bit wrap
    // The fake clock lives on this stack frame, so the previous one must be put back before the
    // test returns. The checks in between are EXPECT, which carry on after a failure, so the
    // restore is still reached.
    TslClock* previous = tsl_set_clock(&clock);
    uint32_t t0 = GetTickCount();
    EXPECT_EQ(t0, 0xFFFFFFF6u);
    clock.advance(25);
    uint32_t t1 = GetTickCount();
    EXPECT_EQ(t1, 15u);  // wrapped
    EXPECT_TRUE(win_tick_after(t1, t0));
    EXPECT_FALSE(win_tick_after(t0, t1));
    EXPECT_FALSE(win_tick_after(t0, t0));
    // Modulo 2^32, 15 - 0xFFFFFFF6 is 25, the true time passed although the later count is the
    // smaller number.
    EXPECT_EQ(win_ticks_between(t0, t1), 25u);
    tsl_set_clock(previous);
}

// Copying the bytes in written order gives the network order sin_addr needs, whatever the host's
// byte order.
sockaddr_in v4(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    sockaddr_in s{};
    s.sin_family = AF_INET;
    const uint8_t bytes[4] = {a, b, c, d};
    std::memcpy(&s.sin_addr.s_addr, bytes, 4);
    return s;
}

TEST(Win, AddressesOfInterfacesThatAreUpLeavingOutLoopback) {
    sockaddr_in lo = v4(127, 0, 0, 1), eth0 = v4(192, 168, 1, 5), eth1 = v4(10, 0, 0, 9), wlan = v4(172, 16, 3, 4);
    sockaddr six{};
    six.sa_family = AF_INET6;
    ifaddrs entries[6] = {};
    // One row for each reason to leave an entry out: loopback, down, not IPv4, no address. The
    // kept entries sit among them, so a walk that stopped at the first unsuitable entry would miss
    // wlan.
    const struct {
        sockaddr* addr;
        unsigned flags;
    } table[6] = {
        {reinterpret_cast<sockaddr*>(&lo), IFF_UP | IFF_LOOPBACK},
        {reinterpret_cast<sockaddr*>(&eth0), IFF_UP},
        {reinterpret_cast<sockaddr*>(&eth1), 0},  // down
        {&six, IFF_UP},
        {nullptr, IFF_UP},  // no address
        {reinterpret_cast<sockaddr*>(&wlan), IFF_UP},
    };
    for (int i = 0; i < 6; ++i) {
        entries[i].ifa_addr = table[i].addr;
        entries[i].ifa_flags = table[i].flags;
        entries[i].ifa_next = i < 5 ? &entries[i + 1] : nullptr;
    }
    auto got = win_ipv4_of(entries);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], (std::array<uint8_t, 4>{192, 168, 1, 5}));
    EXPECT_EQ(got[1], (std::array<uint8_t, 4>{172, 16, 3, 4}));
    EXPECT_TRUE(win_ipv4_of(nullptr).empty());

    // This machine: a name, and no loopback address among its addresses.
    WinHostAddresses here;
    ASSERT_TRUE(win_host_addresses(here));
    EXPECT_FALSE(here.host.empty());
    // A machine with no network has an empty list and still passes; only the host name is
    // required.
    for (const auto& a : here.ipv4) EXPECT_NE(a[0], 127);
}

class WinFiles : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test works with an empty folder
    // path.
    void SetUp() override { ASSERT_FALSE(dir_.path.empty()); }
    std::filesystem::path at(const char* name) const { return dir_.path / name; }
    ScopedTempDir dir_{"kv_win_"};
};

TEST_F(WinFiles, DirectoryEntriesInNameOrderWithAttributes) {
    std::ofstream(at("b.dat")) << "x";
    std::ofstream(at("A.TXT")) << "y";
    std::filesystem::create_directory(at("sub"));
    std::filesystem::create_directory_symlink(at("sub"), at("link"));
    auto entries = win_list_directory(dir_.path);
    ASSERT_EQ(entries.size(), 4u);
    const char* names[] = {"A.TXT", "b.dat", "link", "sub"};
    // The link points to a directory yet is expected to carry the plain file attribute, so code
    // that descends on WIN_ATTR_SUBDIR does not follow links. The count of 4 also shows that "."
    // and ".." are left out.
    const unsigned attribs[] = {WIN_ATTR_ARCHIVE, WIN_ATTR_ARCHIVE, WIN_ATTR_ARCHIVE, WIN_ATTR_SUBDIR};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].name, names[i]);
        EXPECT_EQ(entries[i].attrib, attribs[i]) << names[i];
    }
    EXPECT_TRUE(win_list_directory(at("missing")).empty());
}

TEST_F(WinFiles, PrivateTemporaryFilesBesideTheFile) {
    std::filesystem::path league = at("LEAGUE.DAT");
    std::ofstream(league) << "rosters";
    std::filesystem::path a = win_temp_beside(league), b = win_temp_beside(league);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_NE(a, b);
    EXPECT_EQ(a.parent_path(), league.parent_path());  // one file system: renames work
    // Searching backwards from position 0 can match only there, which makes this a test for a
    // prefix.
    EXPECT_EQ(a.filename().string().rfind("~LEAGUE.DAT.", 0), 0u);
    struct stat st{};
    ASSERT_EQ(stat(a.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 0);
    // Setting the file aside and back, as undo does.
    std::filesystem::rename(league, a);
    // The rename replaced the empty temporary file already at that name, which POSIX allows in one
    // step.
    EXPECT_FALSE(std::filesystem::exists(league));
    std::filesystem::rename(a, league);
    std::ifstream in(league);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "rosters");
    EXPECT_TRUE(win_temp_beside(at("missing/LEAGUE.DAT")).empty());
}

TEST_F(WinFiles, FlushingWritesOutAndClosesNothing) {
    std::filesystem::path report = at("report.prt");
    FILE* f = fopen(report.c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Full buffering has to be set before the first write; with 4096 bytes of room, the 11 written
    // next stay in memory until something flushes them.
    ASSERT_EQ(setvbuf(f, nullptr, _IOFBF, 4096), 0);
    fputs("first line\n", f);
    EXPECT_EQ(std::filesystem::file_size(report), 0u);  // still buffered
    EXPECT_EQ(win_flushall(), 0);
    EXPECT_EQ(std::filesystem::file_size(report), 11u);
    // The stream is still open for its owner.
    EXPECT_GE(fputs("second line\n", f), 0);
    EXPECT_EQ(fclose(f), 0);
    // 11 bytes from the first line and 12 from the second: the flush neither lost nor repeated
    // anything.
    EXPECT_EQ(std::filesystem::file_size(report), 23u);
}

// --- The focus rectangle, through a recording XVT.

struct Call {
    // "get", "set" or "rect". The tools are those handed over or, for "rect", those in force at
    // the moment of drawing; rct is filled only for "rect".
    std::string what;
    DRAW_CTOOLS tools{};
    RCT rct{};
};
std::vector<Call> g_calls;
DRAW_CTOOLS g_window_tools{};

}  // namespace

// These three stand outside the unnamed namespace because they need external linkage for
// win_draw_focus_rect to reach them. They ignore the window, so the made-up handle in the test is
// never followed.
DRAW_CTOOLS* xvt_dwin_get_draw_ctools(WINDOW, DRAW_CTOOLS* ctools) {
    g_calls.push_back({"get", g_window_tools, {}});
    *ctools = g_window_tools;
    return ctools;
}
void xvt_dwin_set_draw_ctools(WINDOW, const DRAW_CTOOLS* ctools) {
    g_calls.push_back({"set", *ctools, {}});
    g_window_tools = *ctools;
}
void xvt_dwin_draw_rect(WINDOW, const RCT* rct) { g_calls.push_back({"rect", g_window_tools, *rct}); }

namespace {

TEST(Win, FocusRectangleIsAnInvertingDottedFrameAndRestoresTheTools) {
    // The recording is global and outlives a test, so it is emptied before the calls are counted.
    g_calls.clear();
    g_window_tools = DRAW_CTOOLS{};
    g_window_tools.pen = CPEN{2, PAT_SOLID, P_SOLID, COLOR_BLACK};
    g_window_tools.brush = CBRUSH{PAT_SOLID, 0x0AC0C0C0};
    g_window_tools.mode = M_COPY;
    g_window_tools.fore_color = COLOR_BLACK;
    // A copy, not a reference: the "set" calls overwrite g_window_tools while the rectangle is
    // drawn.
    const DRAW_CTOOLS before = g_window_tools;

    const RCT row{20, 2, 36, 198};
    win_draw_focus_rect(reinterpret_cast<WINDOW>(0x1234), row);
    // The order expected is get, set, rect, set; the count is fatal because the lines below index
    // up to 3.
    ASSERT_EQ(g_calls.size(), 4u);
    EXPECT_EQ(g_calls[0].what, "get");
    EXPECT_EQ(g_calls[2].what, "rect");
    const DRAW_CTOOLS& used = g_calls[2].tools;
    EXPECT_EQ(used.mode, M_XOR);
    EXPECT_EQ(used.pen.style, P_DOT);
    EXPECT_EQ(used.pen.width, 1);
    // The top byte is masked off, as a COLOR may carry a value there, like the 0x0A of the brush
    // above. With XOR, drawing the same frame a second time takes it away again.
    EXPECT_EQ(used.pen.color & 0xFFFFFF, 0xFFFFFFu);  // all ones: every pixel inverts
    EXPECT_EQ(used.brush.pat, PAT_HOLLOW);             // a frame, not a fill
    EXPECT_EQ(g_calls[2].rct.top, row.top);
    EXPECT_EQ(g_calls[2].rct.right, row.right);
    EXPECT_EQ(g_calls[3].what, "set");
    const DRAW_CTOOLS& after = g_window_tools;
    EXPECT_EQ(after.mode, before.mode);
    EXPECT_EQ(after.pen.width, before.pen.width);
    EXPECT_EQ(after.pen.style, before.pen.style);
    EXPECT_EQ(after.pen.color, before.pen.color);
    EXPECT_EQ(after.brush.pat, before.brush.pat);
    EXPECT_EQ(after.brush.color, before.brush.color);
}

}  // namespace
