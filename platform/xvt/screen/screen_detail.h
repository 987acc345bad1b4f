// Helpers the parts of the headless screen share (screen*.cpp); not part
// of its interface.
#pragma once

#include <algorithm>

#include "platform/xvt/screen/screen.h"

namespace hs::detail {

constexpr int kTitleBar = 20;      // title bar of decorated windows in snapshots
constexpr int kMenuBar = 20;       // a window's menu bar, beneath its title bar (the menu height)
constexpr int kMenuRow = 18;       // one item of a drop-down menu
constexpr int kMenuSeparator = 8;  // a separator line of a drop-down menu
constexpr Rgb kFace = 0xD4D0C8;    // dialog and button face
constexpr Rgb kShadow = 0x808080;
constexpr Rgb kSelect = 0x000080;  // selected list rows, title bars

inline bool is_top_parent(const Screen& s, WINDOW parent) {
    return parent == NULL_WIN || parent == s.screen_window() || parent == s.task_window();
}

// A top-level window the window system frames with a title bar (and a
// close box).
inline bool is_titled(const Screen& s, const Window& w) {
    return is_top_parent(s, w.parent) && w.type != W_PLAIN && w.type != W_NO_BORDER && w.type != W_PIXMAP &&
           w.type != W_SCREEN && w.type != W_TASK;
}

// A titled window that is not a dialog shows its own menu bar beneath
// its title.
inline bool has_menu_bar(const Screen& s, const Window& w) {
    return is_titled(s, w) && !XVT_IS_DIALOG_TYPE(w.type) && !w.menu.empty() && !(w.flags & WSF_NO_MENUBAR);
}

// The frame's height above the client area.
inline int frame_top(const Screen& s, const Window& w) {
    return (is_titled(s, w) ? kTitleBar : 0) + (has_menu_bar(s, w) ? kMenuBar : 0);
}

// A control title with its short-cut marker: "~" stands before the letter
// the user types for it. What the title shows is the text without the
// marker; at is where the marked letter stands in it (npos: none).
struct MarkedTitle {
    std::string shown;
    size_t at = std::string::npos;
};
inline MarkedTitle marked_title(std::string_view title) {
    MarkedTitle m{std::string(title)};
    size_t tilde = m.shown.find('~');
    if (tilde == std::string::npos) return m;
    m.shown.erase(tilde, 1);
    if (tilde < m.shown.size()) m.at = tilde;
    return m;
}

// Where a menu bar's titles and a drop-down's items stand (shared by the
// drawing and a person's presses).
const FontSpec& menu_font();
std::vector<Box> bar_titles(Fonts& fonts, const std::vector<MenuEntry>& bar, int left, int top);
struct DropRow {
    Box box;
    const MenuEntry* entry = nullptr;
};
std::vector<DropRow> drop_rows(Fonts& fonts, const std::vector<MenuEntry>& items, int left, int top);
// One open level of a drop-down menu: its items, where their rows stand
// and the highlighted one (-1: none).
struct MenuLevel {
    const std::vector<MenuEntry>* items = nullptr;
    std::vector<DropRow> rows;
    int item = -1;
    Box frame() const {
        return {rows.front().box.left - 2, rows.front().box.top - 2, rows.front().box.right + 2, rows.back().box.bottom + 2};
    }
};
// The accelerator an item shows ("Ctrl+Z"), or none.
std::string accelerator_text(const MenuEntry& e);

inline bool is_list(int16_t t) { return t == WC_LBOX || t == WC_LISTBUTTON || t == WC_LISTEDIT; }
inline bool is_edit(int16_t t) { return t == WC_EDIT || t == WC_LISTEDIT; }

inline Pattern to_pattern(int16_t p) {
    switch (p) {
        case PAT_NONE: return Pattern::None;
        case PAT_HOLLOW: return Pattern::Hollow;
        case PAT_HORZ: return Pattern::Horizontal;
        case PAT_VERT: return Pattern::Vertical;
        case PAT_FDIAG: return Pattern::ForwardDiagonal;
        case PAT_BDIAG: return Pattern::BackwardDiagonal;
        case PAT_CROSS: return Pattern::Cross;
        case PAT_DIAGCROSS: return Pattern::DiagonalCross;
        case PAT_RUBBER: return Pattern::Rubber;
        default: return Pattern::Solid;
    }
}

inline Mode to_mode(int16_t m) {
    switch (m) {
        case M_OR: return Mode::Or;
        case M_XOR: return Mode::Xor;
        case M_CLEAR: return Mode::Clear;
        case M_NOT_COPY: return Mode::NotCopy;
        case M_NOT_OR: return Mode::NotOr;
        case M_NOT_XOR: return Mode::NotXor;
        case M_NOT_CLEAR: return Mode::NotClear;
        default: return Mode::Copy;
    }
}

inline RCT rct(int left, int top, int right, int bottom) {
    RCT r;
    r.left = static_cast<int16_t>(left);
    r.top = static_cast<int16_t>(top);
    r.right = static_cast<int16_t>(right);
    r.bottom = static_cast<int16_t>(bottom);
    return r;
}

inline RCT rct_union(const RCT& a, const RCT& b) { return to_rct(unite(to_box(a), to_box(b))); }

inline DRAW_CTOOLS default_tools() {
    DRAW_CTOOLS t{};
    t.pen = {1, PAT_SOLID, P_SOLID, COLOR_BLACK};
    t.brush = {PAT_SOLID, COLOR_WHITE};
    t.mode = M_COPY;
    t.fore_color = COLOR_BLACK;
    t.back_color = COLOR_WHITE;
    t.opaque_text = FALSE;
    return t;
}

inline const char* kind_name(int16_t t) {
    switch (t) {
        case WC_PUSHBUTTON: return "button";
        case WC_RADIOBUTTON: return "radio";
        case WC_CHECKBOX: return "check";
        case WC_HSCROLL: return "hscroll";
        case WC_VSCROLL: return "vscroll";
        case WC_EDIT: return "edit";
        case WC_TEXT: return "text";
        case WC_LBOX: return "list";
        case WC_LISTBUTTON: return "listbutton";
        case WC_LISTEDIT: return "listedit";
        case WC_GROUPBOX: return "group";
        case WC_ICON: return "icon";
        default: return "window";
    }
}

}  // namespace hs::detail
