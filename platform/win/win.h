// The few Windows calls the user interface makes, with their Linux
// meanings. Names and results follow the calls they stand for, so the
// callers read as they would on the original platform; what each does
// here is said beside it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/xvt/xvt.h"

// --- Dialog base units.
// Constants, so that windows laid out in dialog units are the same size on
// every machine: the classic system font's average character, 8 pixels
// wide and 16 high (a horizontal dialog unit of 2 pixels, a vertical one of 2).
inline constexpr int16_t WIN_DIALOG_BASE_X = 8;
inline constexpr int16_t WIN_DIALOG_BASE_Y = 16;
// The width in the low 16 bits, the height in the high 16 bits.
int32_t GetDialogBaseUnits();

// --- System colours.
// Windows colour values are 0x00BBGGRR.
using WIN_COLORREF = uint32_t;
enum : int {
    WIN_COLOR_WINDOW = 5,
    WIN_COLOR_HIGHLIGHT = 13,
    WIN_COLOR_HIGHLIGHTTEXT = 14,
    WIN_COLOR_BTNFACE = 15,
    WIN_COLOR_BTNTEXT = 18,
    WIN_COLOR_BTNHIGHLIGHT = 20,
};
// The colour of system element index from the fixed classic Windows scheme
// (grey buttons, white windows, navy highlight); 0 for an unknown index.
WIN_COLORREF GetSysColor(int index);
// A Windows colour value as an XVT colour without a palette index (0x00RRGGBB).
COLOR win_colorref_to_xvt(WIN_COLORREF c);

// --- Case-blind comparison, in the C locale whatever the process's locale:
// only the ASCII letters fold; bytes compare unsigned. A null string counts
// as empty. Negative, 0 or positive.
int lstrcmpiA(const char* a, const char* b);
// The same over at most n bytes of each.
int win_strncmpi(const char* a, const char* b, size_t n);

// --- Milliseconds from the process's injectable clock, in 32 bits: they
// wrap after 49.7 days, so compare them only through the helpers below.
uint32_t GetTickCount();
// True when tick a comes after tick b (across a wrap too).
inline bool win_tick_after(uint32_t a, uint32_t b) { return static_cast<int32_t>(a - b) > 0; }
// Milliseconds from tick since to tick now (across a wrap too).
inline uint32_t win_ticks_between(uint32_t since, uint32_t now) { return now - since; }

// --- The machine's name and IPv4 addresses (what the game lists while it
// waits for the remote user): every interface that is up, loopback left out.
struct WinHostAddresses {
    std::string host;
    std::vector<std::array<uint8_t, 4>> ipv4;
};
// False when the host name cannot be found; the addresses may be empty.
bool win_host_addresses(WinHostAddresses& out);
struct ifaddrs;
// The addresses of an interface list (getifaddrs), in its order.
std::vector<std::array<uint8_t, 4>> win_ipv4_of(const ifaddrs* list);

// --- A directory's entries, as the file finder gives them: names (not
// "." or ".."), in name order, with the attribute word: 0x10 for a folder,
// 0x20 for anything else (a symbolic link is not followed and counts as a
// file). Empty when the folder cannot be read.
inline constexpr unsigned WIN_ATTR_SUBDIR = 0x10;
inline constexpr unsigned WIN_ATTR_ARCHIVE = 0x20;
struct WinDirEntry {
    std::string name;
    unsigned attrib;
};
std::vector<WinDirEntry> win_list_directory(const std::filesystem::path& dir);

// --- A private temporary file beside the file it backs up, so that renames
// between the two stay on one file system: a new empty file (mode 0600,
// made with mkstemp, so no other user's file or link can be taken over)
// named "~" + the file's name + a unique suffix, in the file's folder.
// Empty when it cannot be made.
std::filesystem::path win_temp_beside(const std::filesystem::path& file);

// --- Flushes every open output stream of the C library. It closes none:
// other parts of the program keep theirs.
int win_flushall();

// --- The focus rectangle: an inverting dotted frame drawn through XVT on
// the window (exclusive-or mode, dotted pen, hollow brush), so it appears on
// the display of the copy that draws it and drawing it twice removes it.
// The window's drawing tools are put back afterwards.
void win_draw_focus_rect(WINDOW win, const RCT& rct);

// --- Window placement. A native window handle is what XVT attribute 602
// gives for a window: the handle of the window system the copy draws on.
// Only a copy that draws on a window system of this machine has one to act
// on: its program gives it here. A copy without one (the remote user's,
// whose windows are on the display's machine) finds no window behind any
// handle, so both calls fail and nothing is shown or hidden.
using WIN_HWND = long;
inline constexpr int WIN_SW_SHOWNORMAL = 1;
inline constexpr int WIN_SW_SHOWMINIMIZED = 2;
inline constexpr int WIN_SW_SHOWMAXIMIZED = 3;
// The placement a window has or is given: its show state.
struct WinWindowPlacement {
    int showCmd = WIN_SW_SHOWNORMAL;
};
// The window system's side of the two calls: the show state of the window
// behind a handle (0 when the handle names none), and that window given a
// show state (false when the handle names none or the state is unknown).
struct WinNativeWindows {
    int (*show_state)(WIN_HWND window) = nullptr;
    bool (*set_show_state)(WIN_HWND window, int state) = nullptr;
};
// Installed by the program whose copy draws on this machine (none: no
// native windows).
void win_set_native_windows(const WinNativeWindows& windows);
// False, with placement unchanged, when the handle names no window.
bool GetWindowPlacement(WIN_HWND window, WinWindowPlacement* placement);
bool SetWindowPlacement(WIN_HWND window, const WinWindowPlacement* placement);
