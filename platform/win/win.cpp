/*
 * Answers a handful of Windows-style calls from POSIX, the standard library and XVT. Where calls
 * share work, one feeds the other: lstrcmpiA() is win_strncmpi() without a practical limit, and
 * win_host_addresses() hands the interface list to win_ipv4_of(). The two window placement calls
 * share one table of callbacks, which starts empty, so both fail until win_set_native_windows()
 * has filled it.
 */
#include "platform/win/win.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/xvt/xvt_api.h"
#include "platform/xvt/util/clock.h"

int32_t GetDialogBaseUnits() {
    // With 16 high and 8 wide this gives 0x00100008. The cast to 16 bits keeps the width out of
    // the height's half.
    return static_cast<int32_t>(static_cast<uint32_t>(WIN_DIALOG_BASE_Y) << 16 |
                                static_cast<uint16_t>(WIN_DIALOG_BASE_X));
}

namespace {

// The classic Windows scheme, indexes 0 to 24, as 0x00BBGGRR.
constexpr WIN_COLORREF kSysColors[] = {
    0xC0C0C0,  // 0 scroll bar
    0x808000,  // 1 desktop (teal)
    0x800000,  // 2 active caption (navy)
    0x808080,  // 3 inactive caption
    0xC0C0C0,  // 4 menu
    0xFFFFFF,  // 5 window
    0x000000,  // 6 window frame
    0x000000,  // 7 menu text
    0x000000,  // 8 window text
    0xFFFFFF,  // 9 caption text
    0xC0C0C0,  // 10 active border
    0xC0C0C0,  // 11 inactive border
    0x808080,  // 12 application workspace
    0x800000,  // 13 highlight (navy)
    0xFFFFFF,  // 14 highlight text
    0xC0C0C0,  // 15 button face
    0x808080,  // 16 button shadow
    0x808080,  // 17 grey text
    0x000000,  // 18 button text
    0xC0C0C0,  // 19 inactive caption text
    0xFFFFFF,  // 20 button highlight
    0x000000,  // 21 3-D dark shadow
    0xDFDFDF,  // 22 3-D light
    0x000000,  // 23 tooltip text
    0xE1FFFF,  // 24 tooltip background (pale yellow)
};

unsigned char fold(unsigned char c) { return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : c; }

}  // namespace

WIN_COLORREF GetSysColor(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kSysColors))) return 0;
    return kSysColors[index];
}

COLOR win_colorref_to_xvt(WIN_COLORREF c) {
    // Swaps the red and blue bytes, leaves green in place and drops the top byte: navy, 0x800000,
    // becomes 0x000080.
    return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
}

int win_strncmpi(const char* a, const char* b, size_t n) {
    const auto* x = reinterpret_cast<const unsigned char*>(a ? a : "");
    const auto* y = reinterpret_cast<const unsigned char*>(b ? b : "");
    for (size_t i = 0; i < n; ++i) {
        unsigned char p = fold(x[i]), q = fold(y[i]);
        if (p != q) return p < q ? -1 : 1;
        // The two bytes are equal here, so a zero means both strings end together. This is what
        // stops the loop when n is SIZE_MAX.
        if (p == 0) return 0;
    }
    return 0;
}

int lstrcmpiA(const char* a, const char* b) { return win_strncmpi(a, b, SIZE_MAX); }

uint32_t GetTickCount() { return static_cast<uint32_t>(tsl_clock().now_ms()); }

std::vector<std::array<uint8_t, 4>> win_ipv4_of(const ifaddrs* list) {
    std::vector<std::array<uint8_t, 4>> out;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        // An interface may have no address at all, so the pointer is tested before the family is
        // read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
        if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
        const auto* sin = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        std::array<uint8_t, 4> a;
        std::memcpy(a.data(), &sin->sin_addr.s_addr, 4);  // network order: first byte first
        out.push_back(a);
    }
    return out;
}

bool win_host_addresses(WinHostAddresses& out) {
    out = WinHostAddresses{};
    // Zeroed, and one byte longer than the size passed on, so the name is terminated even if it
    // was cut to fit.
    char name[257] = {};
    if (gethostname(name, sizeof name - 1) != 0) return false;
    out.host = name;
    ifaddrs* list = nullptr;
    // Failure here only leaves the address list empty; the host name alone decides the result.
    if (getifaddrs(&list) == 0) {
        out.ipv4 = win_ipv4_of(list);
        freeifaddrs(list);
    }
    return true;
}

std::vector<WinDirEntry> win_list_directory(const std::filesystem::path& dir) {
    std::vector<WinDirEntry> out;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // is_directory() follows a symbolic link, so a link to a folder has to be ruled out
        // separately.
        bool folder = it->is_directory(ec) && !it->is_symlink(ec);
        out.push_back({it->path().filename().string(), folder ? WIN_ATTR_SUBDIR : WIN_ATTR_ARCHIVE});
    }
    // Directory iteration has no set order. Names compare by byte, so "B" comes before "a".
    std::sort(out.begin(), out.end(), [](const WinDirEntry& a, const WinDirEntry& b) { return a.name < b.name; });
    return out;
}

std::filesystem::path win_temp_beside(const std::filesystem::path& file) {
    if (!file.has_filename()) return {};
    std::filesystem::path dir = file.parent_path();
    // Appended, not "~" + name: gcc 12 takes a literal put before a
    // temporary string for an overlapping copy (-Wrestrict).
    std::string name = "~";
    name += file.filename().string();
    name += ".XXXXXX";
    std::string pattern = (dir / name).string();
    // mkstemp() replaces the six X's in place, so pattern holds the real path afterwards. For
    // dir/save.dat it starts as dir/~save.dat.XXXXXX.
    int fd = mkstemp(pattern.data());
    if (fd < 0) return {};
    // Closing leaves the empty file on disk, which keeps the name taken until the caller uses it.
    close(fd);
    return pattern;
}

int win_flushall() { return fflush(nullptr) == 0 ? 0 : -1; }

void win_draw_focus_rect(WINDOW win, const RCT& rct) {
    DRAW_CTOOLS saved{};
    // When the tools can't be read, t starts from the zeroed saved value and nothing is put back
    // at the end.
    bool have_saved = xvt_dwin_get_draw_ctools(win, &saved) != nullptr;
    DRAW_CTOOLS t = saved;
    t.pen.width = 1;
    t.pen.pat = PAT_SOLID;
    t.pen.style = P_DOT;
    t.pen.color = COLOR_WHITE;  // all ones: exclusive-or inverts
    t.brush.pat = PAT_HOLLOW;
    t.mode = M_XOR;
    xvt_dwin_set_draw_ctools(win, &t);
    xvt_dwin_draw_rect(win, &rct);
    if (have_saved) xvt_dwin_set_draw_ctools(win, &saved);
}

namespace {

WinNativeWindows& nativewindows() {
    // Built on first use, so it can also be reached while other static objects are being
    // initialised.
    static WinNativeWindows windows;
    return windows;
}

}  // namespace

// Replaces both callbacks at once; a default WinNativeWindows takes them away again.
void win_set_native_windows(const WinNativeWindows& windows) { nativewindows() = windows; }

bool GetWindowPlacement(WIN_HWND window, WinWindowPlacement* placement) {
    const WinNativeWindows& w = nativewindows();
    if (!placement || !window || !w.show_state) return false;
    // Held in a local until it is known to be non-zero, so a failed call leaves the caller's
    // placement alone.
    const int state = w.show_state(window);
    if (state == 0) return false;
    placement->showCmd = state;
    return true;
}

bool SetWindowPlacement(WIN_HWND window, const WinWindowPlacement* placement) {
    const WinNativeWindows& w = nativewindows();
    if (!placement || !window || !w.set_show_state) return false;
    // showCmd is passed on unchecked: the callback decides whether it knows the state, and its
    // answer is the result.
    return w.set_show_state(window, placement->showCmd);
}
