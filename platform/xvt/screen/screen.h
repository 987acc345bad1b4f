// The headless screen: a window system without a monitor. Windows, dialogs
// and controls with their state, menus, focus, pointer trap, cursors, text
// edits, fonts, pixmaps, palettes and timers; drawing into one RGB canvas
// per window; events generated as a window system generates them; and a
// script interface through which a test works the screen as a person would.
//
// Both the host user's XVT runtime and the display stand-in carry their XVT
// calls out here. WINDOW and TXEDIT values handed out by the screen are its
// own handles; a handle the screen does not know is ignored (false, 0 or an
// empty answer), never trusted.
//
// Event rules:
// - E_CREATE is sent during creation and E_DESTROY during destruction (a
//   window first, then its child windows); every other event is queued and
//   delivered by dispatch(), in order.
// - An event reaches a window's handler only when the window's event mask
//   has the event type's bit.
// - Showing a window or invalidating part of it queues one E_UPDATE; while
//   it waits, further invalidations of that window merge into it.
// - Input (mouse, keys, control use, menu choices) aimed at a window that is
//   hidden or disabled, or whose top-level window is, is dropped. While a
//   window traps the pointer, mouse input goes to that window alone and
//   control use elsewhere is dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/xvt/screen/canvas.h"
#include "platform/xvt/screen/fonts.h"
#include "platform/xvt/xvt.h"

namespace hs {

namespace detail {
struct MenuLevel;
}

using Handler = std::function<long(WINDOW, EVENT*)>;

struct MenuEntry {
    MENU_TAG tag = 0;
    std::string title;
    int16_t mkey = 0;
    bool enabled = true;
    bool checked = false;
    bool checkable = false;
    bool separator = false;
    std::vector<MenuEntry> children;
};
std::vector<MenuEntry> menu_from_items(const MENU_ITEM* items);

// One row of a list control.
struct ListRow {
    std::string text;
    bool selected = false;
};

struct ScrollState {
    int min = 0, max = 100, pos = 0, proportion = 1;
};

struct Window {
    WINDOW handle = NULL_WIN;
    int16_t type = W_NONE;
    RCT rect{};  // client area in the parent's client coordinates
    std::string title;
    WINDOW parent = NULL_WIN;
    long flags = 0;
    long mask = EM_ALL;
    Handler handler;
    long app_data = 0;
    bool visible = true;
    bool enabled = true;
    int16_t ctl_id = 0;
    std::vector<WINDOW> children;  // controls and child windows, in creation order
    std::vector<MenuEntry> menu;
    int16_t cursor = CURSOR_ARROW;
    // Controls.
    bool checked = false;
    std::vector<ListRow> rows;  // list box, list button, list edit
    int top_row = 0;            // list box: the first row it shows
    int text_first = 0, text_last = 0;  // edit selection
    ScrollState scroll;  // scroll-bar control
    ScrollState hscroll, vscroll;  // a window's own scroll bars
    std::vector<XVT_COLOR_COMPONENT> colors;
    FontSpec ctl_font{"system", 8};
    // Drawing.
    std::unique_ptr<Canvas> canvas;
    DRAW_CTOOLS tools{};
    FontSpec font;
    std::optional<RCT> clip;
    PNT pen_pos{0, 0};
    XVT_PALETTE palette = NULL_PALETTE;
    std::map<long, long> attrs;
    bool closing = false;
    // The text caret, in client coordinates.
    PNT caret_pos{0, 0};
    int caret_width = 0, caret_height = 0;
    bool caret_visible = false;
    // The document's title, which the window system shows beside the
    // window's own.
    std::string doc_title;
    bool minimized = false;  // shown as an icon: takes no input
    // A top-level window: the control of it that last had the focus, which
    // has it again when the window comes up again.
    WINDOW focused_control = NULL_WIN;
};

struct TextEdit {
    TXEDIT handle = NULL_TXEDIT;
    WINDOW win = NULL_WIN;
    RCT rect{};
    int16_t ctl_id = 0;
    uint16_t attrs = 0;
    int margin = 0;
    int limit = 0;  // characters; 0 means none
    FontSpec font;
    std::vector<std::string> pars;
    // The one empty paragraph an empty text edit holds, which the first
    // paragraph added takes the place of (an empty paragraph added is kept).
    bool placeholder = true;
    int top = 0;  // the first line shown (the text scrolled up by this many lines)
    // Selection as (paragraph, character) from and to; equal: the caret.
    int sel_par0 = 0, sel_ch0 = 0, sel_par1 = 0, sel_ch1 = 0;
    int tabstop = 8;  // characters between tab stops
    bool active = false;
    bool suspended = false;
    COLOR fore = COLOR_BLACK, back = COLOR_WHITE, frame = COLOR_BLACK;
};

struct Palette {
    int16_t type = 0;
    std::vector<COLOR> colors;
    int tolerance = 0;
};

// The window system's own message numbers, as a native message hook sees
// them (the display program's, beneath the XVT events).
enum NativeMessage : uint32_t {
    NM_DESTROY = 2,
    NM_ACTIVATEAPP = 28,  // wparam 0: to the background; 1: to the front
    NM_KEYDOWN = 256,
    NM_KEYUP = 257,
    NM_CHAR = 258,
    NM_TIMER = 275,  // wparam: the native timer's id
    NM_LBUTTONDOWN = 513,
    NM_LBUTTONUP = 514,
    NM_RBUTTONDOWN = 516,
    NM_RBUTTONUP = 517,
};
// Sees every native message of the screen's windows before the window's
// own handling (window, message, wparam, lparam).
using NativeHook = std::function<void(WINDOW, uint32_t, uintptr_t, intptr_t)>;

// A message box or question the application posted, as the script saw it.
struct Posted {
    std::string kind;  // "ask", "error", "fatal", "message", "note", "warning", "prompt"
    std::string text;
    std::vector<std::string> buttons;
    int answer = 0;
    std::string answer_text;
};

// A text drawn on a print window: the printer's record of a job's pages
// (pages count from 1, each opened with print_page_opened).
struct PrintedText {
    int page = 0;
    int x = 0, y = 0;
    std::string text;
    COLOR fore = 0;
    bool bold = false;
};

class Screen {
public:
    explicit Screen(bool fixed_metrics = false, int width = 1024, int height = 768);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // ------------------------------------------------------------ windows
    int width() const { return width_; }
    int height() const { return height_; }
    // The window system's measures that XVT answers as attributes of no
    // window (screen size, title and frame sizes, icon size, the default
    // background); none for any other attribute.
    std::optional<long> system_attribute(long attr) const;
    WINDOW screen_window() const { return screen_; }
    WINDOW task_window() const { return task_; }
    // The task window's handler and menu (it exists from the start).
    void set_task(Handler handler, long mask, const MENU_ITEM* menu, std::string_view title);

    // Top-level windows (parent null, the screen or the task window) and
    // child windows. Flags WSF_INVISIBLE and WSF_DISABLED start the window
    // hidden or disabled. The handler gets E_CREATE before this returns.
    WINDOW create_window(int16_t type, const RCT& rect, std::string_view title, WINDOW parent, long flags,
                         long mask, Handler handler, long app_data = 0, const MENU_ITEM* menu = nullptr);
    // A dialog and its controls from a definition array (first entry the
    // dialog, then controls and text edits, ended by W_NONE).
    WINDOW create_dialog(const WIN_DEF* defs, long mask, Handler handler, long app_data = 0);
    WINDOW create_control(int16_t type, const RCT& rect, std::string_view title, WINDOW parent, long flags,
                          long app_data, int16_t ctl_id);
    // Destroys a window, its controls and child windows (E_DESTROY to each
    // window with a handler, the window first).
    void destroy(WINDOW win);
    bool valid(WINDOW win) const { return find(win) != nullptr; }
    // How many windows have gone so far: a holder of window handles need
    // only look for dead ones when this has moved.
    uint64_t windows_gone() const { return windows_gone_; }
    Window* find(WINDOW win);
    const Window* find(WINDOW win) const;
    // The control of the given id among win's children, or null.
    WINDOW control(WINDOW win, int16_t ctl_id) const;
    std::vector<WINDOW> top_windows() const;

    void set_title(WINDOW win, std::string_view title);
    std::string title(WINDOW win) const;
    void set_visible(WINDOW win, bool visible);
    void set_enabled(WINDOW win, bool enabled);
    // Moves or resizes; E_SIZE is queued when the client size changes.
    void move(WINDOW win, const RCT& rect);
    RCT client_rect(WINDOW win) const;
    RCT outer_rect(WINDOW win) const;
    void raise(WINDOW win);
    // A person's click brings the window up, but not over a disabled box or
    // dialog standing above it (the other user's question or mirrored
    // dialog, shown here while that user answers): that stays on top.
    void raise_by_person(WINDOW win);
    void set_event_mask(WINDOW win, long mask);
    void set_handler(WINDOW win, Handler handler);
    void set_cursor(WINDOW win, int16_t cursor);
    // Translates points from one window's client coordinates to another's.
    void translate_points(WINDOW from, WINDOW to, PNT* points, int count) const;

    // Menus: a window's own bar, or its top-level window's, or the task window's.
    void set_menu(WINDOW win, const MENU_ITEM* menu);
    const std::vector<MenuEntry>* menu(WINDOW win) const;
    bool set_menu_enabled(WINDOW win, MENU_TAG tag, bool enabled);
    bool set_menu_checked(WINDOW win, MENU_TAG tag, bool checked);
    bool set_menu_title(WINDOW win, MENU_TAG tag, std::string_view title);
    const MenuEntry* menu_item(WINDOW win, MENU_TAG tag) const;

    // Focus and pointer trap.
    void set_focus(WINDOW win);
    WINDOW focus() const { return focus_; }
    WINDOW focus_top() const;
    void trap_pointer(WINDOW win);
    void release_pointer() { trap_ = NULL_WIN; }
    WINDOW trapped_by() const { return trap_; }

    // ---------------------------------------------------------- controls
    void set_checked(WINDOW ctl, bool checked);
    bool checked(WINDOW ctl) const;
    // Checks one radio button of a group, unchecking the others.
    void check_radio(WINDOW ctl, const std::vector<WINDOW>& group);
    void set_text_sel(WINDOW ctl, int first, int last);
    std::pair<int, int> text_sel(WINDOW ctl) const;
    void set_ctl_colors(WINDOW ctl, const XVT_COLOR_COMPONENT* colors);
    void set_ctl_font(WINDOW ctl, const FontSpec& font);
    // Lists (list box, list button, list edit).
    bool list_add(WINDOW ctl, int index, std::string_view text);  // index < 0: the end
    bool list_remove(WINDOW ctl, int index);
    void list_clear(WINDOW ctl);
    int list_count(WINDOW ctl) const;
    int list_count_selected(WINDOW ctl) const;
    std::optional<std::string> list_row(WINDOW ctl, int index) const;
    // A row selected in a list box is scrolled into view, as the native
    // control does.
    bool list_set_selected(WINDOW ctl, int index, bool selected);
    bool list_selected(WINDOW ctl, int index) const;
    int list_first_selected(WINDOW ctl) const;  // -1 for none
    // A list box's first row shown, and how many rows it shows whole.
    int list_top(WINDOW ctl) const;
    int list_rows_shown(WINDOW ctl);
    // Scroll bars: a scroll-bar control (type ignored) or a window's own.
    void sbar_set(WINDOW win, int16_t sbar_type, std::optional<int> min, std::optional<int> max,
                  std::optional<int> pos, std::optional<int> proportion);
    ScrollState sbar(WINDOW win, int16_t sbar_type) const;

    // -------------------------------------------------------- text edits
    TXEDIT tx_create(WINDOW win, const RCT& rect, uint16_t attrs, const FontSpec& font, int margin, int limit,
                     int16_t ctl_id = 0);
    void tx_destroy(TXEDIT tx);
    TextEdit* tx(TXEDIT tx);
    const TextEdit* tx(TXEDIT tx) const;
    TXEDIT tx_of(WINDOW win, int16_t ctl_id) const;
    bool tx_add_par(TXEDIT tx, int par, std::string_view text);  // par beyond the end: appended
    bool tx_append(TXEDIT tx, int par, std::string_view text);   // to the end of paragraph par
    bool tx_set_par(TXEDIT tx, int par, std::string_view text);
    bool tx_rem_par(TXEDIT tx, int par);
    bool tx_clear(TXEDIT tx);
    void tx_set_sel(TXEDIT tx, int par0, int ch0, int par1, int ch1);
    void tx_set_limit(TXEDIT tx, int limit);
    // Scrolls by delta paragraphs; the last paragraph never rises above the
    // bottom of the view.
    void tx_scroll_vert(TXEDIT tx, int delta);
    void tx_set_active(TXEDIT tx);
    TXEDIT tx_active() const { return active_tx_; }
    // Applies a key event (E_CHAR) to the active text edit of win, as the
    // text editor does when the application hands it the event; false when
    // win has no active text edit or the key changed nothing.
    bool tx_process_event(WINDOW win, const EVENT& ev);
    int tx_num_chars(const TextEdit& t) const;
    // The lines a text edit shows, in order: a paragraph is one line, or
    // with TX_WRAP as many as fit the edit's width.
    struct TextLine {
        int par = 0;
        size_t start = 0, length = 0;
    };
    std::vector<TextLine> tx_lines(const TextEdit& t);
    // How many lines the edit's height shows (at least 1).
    int tx_rows(const TextEdit& t) const;

    // ------------------------------------------------------------ drawing
    // Drawing goes to the window's canvas (pixmaps have one too), limited
    // to its clip.
    void set_draw_ctools(WINDOW win, const DRAW_CTOOLS& tools);
    DRAW_CTOOLS draw_ctools(WINDOW win) const;
    void set_cpen(WINDOW win, const CPEN& pen);
    void set_cbrush(WINDOW win, const CBRUSH& brush);
    void set_draw_mode(WINDOW win, int16_t mode);
    void set_fore_color(WINDOW win, COLOR color);
    void set_back_color(WINDOW win, COLOR color);
    void set_clip(WINDOW win, const RCT* clip);
    std::optional<RCT> clip(WINDOW win) const;
    void set_font(WINDOW win, const FontSpec& font);
    FontSpec font(WINDOW win) const;
    void clear(WINDOW win, COLOR color);
    void draw_rect(WINDOW win, const RCT& r);
    void draw_round_rect(WINDOW win, const RCT& r, int oval_width, int oval_height);
    void draw_oval(WINDOW win, const RCT& r);
    void draw_arc(WINDOW win, const RCT& r, PNT start, PNT stop);
    void draw_pie(WINDOW win, const RCT& r, PNT start, PNT stop);
    void draw_set_pos(WINDOW win, PNT p);
    void draw_line(WINDOW win, PNT to);  // from the current position, which moves
    void draw_polyline(WINDOW win, const PNT* points, int count);
    void draw_polygon(WINDOW win, const PNT* points, int count);
    void draw_text(WINDOW win, int x, int y, std::string_view text);
    // Pixels 0x00RRGGBB, row-major; null rectangles mean the whole image.
    void draw_pixels(WINDOW win, const uint32_t* pixels, int width, int height, const RCT* dest, const RCT* source);
    void draw_pixmap(WINDOW win, WINDOW pixmap, const RCT& dest, const RCT& source);
    void draw_icon(WINDOW win, int x, int y, int16_t icon_id);
    // Moves the rectangle's pixels by dh, dv. The strips the move uncovers
    // are queued for an update unless the caller paints them itself
    // (`uncovered` false: a remote application's stub queues its own).
    void scroll_rect(WINDOW win, const RCT& r, int dh, int dv, bool uncovered = true);
    // Queues an E_UPDATE of r (null: the whole client area), merging with a
    // waiting one of the same window.
    void invalidate(WINDOW win, const RCT* r);
    // Delivers the window's waiting E_UPDATE at once, if there is one.
    void update(WINDOW win);
    bool update_pending(WINDOW win, const RCT* r) const;
    // A pixmap: a window of type W_PIXMAP with a canvas of the size, white.
    WINDOW pixmap_create(WINDOW parent, int width, int height);

    // -------------------------------------------------------------- fonts
    Fonts& fonts() { return fonts_; }
    const FontFace& face(const FontSpec& spec) { return fonts_.face(spec); }
    int text_width(WINDOW win, std::string_view text);

    // ----------------------------------------------------------- palettes
    XVT_PALETTE palette_create(int16_t type);
    void palette_destroy(XVT_PALETTE p);
    Palette* palette(XVT_PALETTE p);

    // ------------------------------------------------------------- timers
    // Timers run on the injectable clock; run_timers() queues E_TIMER for
    // each timer whose interval has passed (once per call, however late).
    long timer_create(WINDOW win, long interval_ms);
    // The same timer with its first tick due at once: the next run_timers()
    // queues it, whatever the clock reads; later ticks every interval_ms.
    long timer_create_at_once(WINDOW win, long interval_ms);
    void timer_destroy(long id);
    void run_timers();
    // Whether a timer made at once still has its first tick to come (the
    // next run_timers() queues it): a program that runs the timers on a
    // beat of its own runs them now.
    bool first_tick_due() const;
    // Native timers: the display program's own, named by (window, id) and
    // never seen by the application. Each tick is an NM_TIMER message to the
    // native hook, on the same clock as the timers above. They end with
    // their window.
    bool native_timer_start(WINDOW win, uint32_t id, long interval_ms);
    void native_timer_stop(WINDOW win, uint32_t id);
    bool native_timer_running(WINDOW win, uint32_t id) const;

    // ---------------------------------------------------- native messages
    void set_native_hook(NativeHook hook) { native_hook_ = std::move(hook); }
    // The display program comes to the front (true) or goes to the
    // background: NM_ACTIVATEAPP to each top-level window.
    void activate_app(bool active);
    // A minimised window keeps its state but takes no input; restoring it
    // shows it again as it was.
    void set_minimized(WINDOW win, bool minimized);
    bool minimized(WINDOW win) const;

    // ---------------------------------------------------------- clipboard
    // One value per format name ("text", "picture", or a named format);
    // putting a value replaces every value held before.
    void clipboard_put(const std::string& format, std::vector<uint8_t> data);
    const std::vector<uint8_t>* clipboard(const std::string& format) const;

    // ------------------------------------------------------------- events
    // Queues an event for a window (dropped when the window is unknown).
    void post(WINDOW win, const EVENT& ev);
    // Delivers queued events in order, including those queued meanwhile;
    // returns how many reached a handler.
    int dispatch();
    size_t queued() const { return queue_.size(); }
    // Calls the window's handler now, honouring its event mask; false when
    // the event was not delivered.
    bool deliver(WINDOW win, EVENT& ev);
    // Called with every event that reached a handler (window, event).
    void set_observer(std::function<void(WINDOW, const EVENT&)> observer) { observer_ = std::move(observer); }

    // --------------------------------------------------- message boxes
    // The application's side: the answer comes from the script's queue
    // (else the first button, or the default text for a prompt).
    int ask(std::string_view b1, std::string_view b2, std::string_view b3, std::string_view message);
    void post_message(std::string_view kind, std::string_view message);
    std::optional<std::string> prompt(std::string_view message, std::string_view default_text);
    // A pop-up menu: the chosen tag comes from the script's answer queue
    // (0, dismissed, when it is empty or names no enabled item).
    MENU_TAG popup_menu(WINDOW win, const MENU_ITEM* menu);
    // The font dialog over a font: true (chosen) unless the script's
    // next answer is 0 (cancelled); the font is kept as it is unless the
    // script chose a family and size for it (answer_next_font).
    bool font_dialog(FontSpec& font);
    const std::vector<Posted>& posted() const { return posted_; }
    // Texts printed so far, in the order drawn.
    const std::vector<PrintedText>& printed() const { return printed_; }
    void print_page_opened() { ++print_page_; }
    int beeps() const { return beeps_; }
    void beep() { ++beeps_; }

    // ------------------------------------------------ script interface
    // Finds a top-level window or dialog by its exact title (the last made
    // first), or null.
    WINDOW find_window(std::string_view title) const;
    // Finds a control of win by title (exact) or id.
    WINDOW find_control(WINDOW win, std::string_view title) const;
    WINDOW find_control(WINDOW win, int16_t ctl_id) const { return control(win, ctl_id); }
    // A person's actions. Each returns false when the input was dropped
    // (unknown target, hidden, disabled, trapped, or nothing to do), and
    // delivers what it queued.
    bool click(WINDOW ctl);                            // a button, check box, radio button, edit or icon
    bool click_at(WINDOW win, PNT where, int16_t button = 0, bool dbl = false);
    bool select_row(WINDOW ctl, int index, bool dbl = false);
    bool select_row(WINDOW ctl, std::string_view text, bool dbl = false);
    bool choose_menu(WINDOW win, MENU_TAG tag);
    // Keys go to the focus: an edit or active text edit takes the text, any
    // other window gets E_CHAR per character ('\b' erases in edits).
    bool type(std::string_view text);
    bool key(int16_t ch, bool virtual_key = false, bool shift = false, bool control = false);
    bool scroll(WINDOW ctl_or_win, int16_t sbar_type, int16_t what, int16_t pos);
    bool close(WINDOW win);  // the close box: E_CLOSE
    void answer_next(int button);
    void answer_next_text(std::optional<std::string> text);
    // The next font dialog's choice: family and size put over its font.
    void answer_next_font(std::string family, int size);
    // What a window shows, one line per control in creation order:
    // "<kind> <id> \"title\"" plus state ([x] checked, (disabled), rows).
    std::vector<std::string> describe(WINDOW win) const;
    // The window's client area with its controls drawn (top-level windows
    // and dialogs with a title bar), written as PNG.
    bool snapshot(WINDOW win, const std::string& path);
    std::vector<uint8_t> snapshot_png(WINDOW win);

    // ------------------------------------------------- a person's desktop
    // What a person sees: every shown top-level window, bottom to top, in
    // its frame (a title bar with the close box; beneath it the window's
    // menu bar), the open drop-down menu over them. A snapshot of a window
    // is the same pixels as its part of the desktop. The desktop is
    // kDesktopTop taller than the screen, so a window at the screen's top
    // keeps its frame in view: screen point (x, y) is desktop point
    // (x, y + kDesktopTop).
    static constexpr int kDesktopTop = 40;
    int desktop_width() const { return width_; }
    int desktop_height() const { return height_ + kDesktopTop; }
    void render_desktop(Canvas& out);
    std::vector<uint8_t> desktop_png();
    // The pointer shape at a desktop point: the trapping window's, else
    // the one of the window under it (CURSOR_*).
    int16_t cursor_at(int x, int y) const;
    // The drop-down menu a person has open: the window whose bar it drops
    // from (null: none), the index of its title in the bar and of the
    // highlighted item (-1: none).
    // Sub-menus opened from it: the highlighted row of each (-1: none),
    // the first opened from the highlighted item.
    struct OpenMenu {
        WINDOW win = NULL_WIN;
        int title = -1;
        int item = -1;
        std::vector<int> sub;
    };
    const OpenMenu& open_menu() const { return open_menu_; }
    // A list button's rows dropped down under it by a person's press: the
    // control (null: none), the highlighted row and the first row shown.
    struct OpenList {
        WINDOW ctl = NULL_WIN;
        int item = -1;
        int top = 0;
    };
    const OpenList& open_list() const { return open_list_; }
    void close_list() { open_list_ = OpenList{}; }
    // The rows a dropped-down list shows at most; more scroll.
    static constexpr int kListDropRows = 8;
    // Opens the drop-down of a window's menu bar (title index; false when
    // the window has no such title) or closes the one open.
    bool open_drop_down(WINDOW win, int title);
    void close_drop_down() { open_menu_ = OpenMenu{}; }
    // A person's mouse and keys at desktop points, fed into the same paths
    // click_at, click, select_row, choose_menu, close and key take: a press
    // on a window that does not take input (a modal dialog stands over it)
    // is refused with a beep and brings the dialog up; on a title bar it
    // activates and raises the window and drags it; on the close box it
    // closes it; on a menu bar it drops a menu down. Presses and releases
    // elsewhere reach the window under the pointer (or the one that traps
    // it) as mouse events, or work the control under it. Points outside
    // every window are ignored. Each returns whether anything was done.
    bool person_press(int x, int y, int16_t button, bool dbl, bool shift, bool control);
    bool person_motion(int x, int y, bool shift, bool control);
    bool person_release(int x, int y, int16_t button, bool shift, bool control);
    bool person_wheel(int x, int y, bool up);
    // A key: a character, or a virtual key (the Windows key codes:
    // VK_TAB 9, VK_RETURN 13, VK_ESCAPE 27, arrows 37-40, F1 112, ...).
    // Alt with a letter drops the menu of that mnemonic down; in an open
    // menu arrows move, Enter chooses, Esc closes. Ctrl with a letter
    // chooses the item whose key it is. Tab moves the focus to the next
    // control; in a list box that has the focus the arrows, Home, End and
    // the page keys move the selection as a click on the row reached does;
    // Enter presses the default button of any window that has one (the
    // focused button, when a button has the focus), Esc the Cancel button
    // of a dialog; F1 asks for help (E_HELP) over the highlighted menu item,
    // else over the window that has the focus.
    bool person_key(int16_t ch, bool virtual_key, bool shift, bool control, bool alt);
    // A person answers the questions and messages the application posts:
    // with a pump set (it takes the person's input, and answers false once
    // he can no longer answer), ask() and post_message() show a modal box
    // with the buttons and wait until one is pressed (Enter: the first;
    // Esc or the close box: the last). An answer a script queued still
    // answers first. The box moves no focus among the application's
    // windows.
    void set_person_pump(std::function<bool()> pump) { person_pump_ = std::move(pump); }

private:
    struct Timer {
        WINDOW win;
        long interval;
        int64_t next;
        bool at_once = false;  // made at once, its first tick still to come
    };
    struct Queued {
        WINDOW win;
        EVENT ev;
    };

    WINDOW new_handle();
    Window& make(int16_t type, const RCT& rect, std::string_view title, WINDOW parent);
    WINDOW top_of(WINDOW win) const;
    WINDOW returning_focus(WINDOW win) const;
    bool takes_input(WINDOW win) const;
    bool trapped_elsewhere(WINDOW win) const;
    void control_event(Window& ctl, bool dbl, bool focus_change, bool active);
    int list_line_height(const Window& ctl);
    int rows_shown(const Window& ctl);
    // A list box holding more rows than it shows has a scroll bar this wide
    // down its right side.
    static constexpr int kListBarWidth = 16;
    bool list_has_bar(const Window& ctl);
    void list_bar_click(Window& ctl, int v);
    // Keeps a list box's top row where the rows fill it (none past the end).
    void clamp_top(Window& ctl);
    void destroy_tree(WINDOW win);
    Tools tools_of(const Window& w) const;
    Canvas* canvas_of(WINDOW win);
    void prepare(Window& w, Canvas& c);
    void render(const Window& w, Canvas& c, int ox, int oy);
    void render_control(const Window& ctl, Canvas& c, int ox, int oy);
    void render_tx(const TextEdit& t, Canvas& c, int ox, int oy);
    bool edit_key(Window& ctl, int16_t ch);
    bool tx_key(TextEdit& t, int16_t ch);
    // With TX_AUTOVSCROLL: scrolls the least that shows the caret's line.
    void tx_show_caret(TextEdit& t);

    // The frame, menu bar and drop-down of a window whose client area
    // starts at (ox, oy) of out.
    void draw_frame(const Window& w, Canvas& out, int ox, int oy);
    // The open drop-down and sub-menus, moved by (dx, dy) from the desktop.
    void draw_drop_down(Canvas& out, int dx, int dy);
    // The top-level window at a desktop point (frame included), or null.
    WINDOW window_at(int x, int y) const;
    PNT desktop_to_client(WINDOW win, int x, int y) const;
    // A mouse event of a person's, delivered with what it queued.
    void post_mouse(WINDOW win, int16_t type, PNT at, int16_t button, bool shift, bool control);
    // The deepest shown child window of top at a desktop point, and the
    // point in its client coordinates.
    WINDOW child_at(WINDOW top, int x, int y, PNT* local) const;
    bool press_in_drop_down(int x, int y, bool release);
    // The open drop-down and its open sub-menus, in desktop points.
    std::vector<detail::MenuLevel> menu_levels();
    int& level_item(size_t level);
    // The dropped-down list of a list button: where it stands on the
    // desktop, its row height and how many rows it shows.
    bool open_list_at(WINDOW ctl);
    Box list_drop_box(const Window& ctl, int* row_h, int* shown);
    int list_row_at(int x, int y);
    bool press_in_list(int x, int y, bool release);
    bool list_key(int16_t ch, bool virtual_key);
    // An arrow, Home, End or page key in the list box ctl that has the focus.
    bool list_box_key(WINDOW ctl, int16_t ch);
    void draw_open_list(Canvas& out, int dx, int dy);
    OpenList open_list_;
    bool menu_key(int16_t ch, bool virtual_key);
    void help_request(WINDOW win, int16_t kind, uint32_t tid);
    OpenMenu open_menu_;
    // A modal box a person answers; with edit, a field that starts with
    // its text and gives back what he typed when he chose the first button.
    std::optional<int> person_box(std::string_view kind, std::string_view text, const std::vector<std::string>& buttons,
                                  std::string* edit = nullptr);
    std::function<bool()> person_pump_;
    // What a person's press started: a window dragged by its title bar,
    // mouse events going to one window until the release, or a control
    // worked on the release.
    struct Press {
        enum Kind { None, Drag, Mouse, Control, CloseBox } kind = None;
        WINDOW win = NULL_WIN;
        int x = 0, y = 0;  // where it began (desktop)
        RCT rect{};        // the dragged window's rectangle then
    } press_;

    // The faces measured so far (a cache: measuring changes no state).
    mutable Fonts fonts_;
    int width_, height_;
    uintptr_t next_handle_ = 0x1000;
    std::map<WINDOW, std::unique_ptr<Window>> windows_;
    uint64_t windows_gone_ = 0;
    std::vector<WINDOW> order_;  // top-level windows, bottom to top
    std::map<TXEDIT, std::unique_ptr<TextEdit>> txs_;
    std::map<XVT_PALETTE, Palette> palettes_;
    std::map<long, Timer> timers_;
    std::map<std::pair<WINDOW, uint32_t>, Timer> native_timers_;
    NativeHook native_hook_;
    void native(WINDOW win, uint32_t message, uintptr_t wparam, intptr_t lparam);
    long next_timer_ = 1;
    std::deque<Queued> queue_;
    WINDOW screen_ = NULL_WIN, task_ = NULL_WIN;
    WINDOW focus_ = NULL_WIN, trap_ = NULL_WIN;
    TXEDIT active_tx_ = NULL_TXEDIT;
    std::deque<int> answers_;
    std::deque<std::optional<std::string>> text_answers_;
    std::deque<std::pair<std::string, int>> font_answers_;
    std::vector<Posted> posted_;
    std::vector<PrintedText> printed_;
    int print_page_ = 0;
    std::map<std::string, std::vector<uint8_t>> clipboard_;
    int beeps_ = 0;
    std::function<void(WINDOW, const EVENT&)> observer_;
};

// Plain conversions between XVT values and the canvas's.
Box to_box(const RCT& r);
RCT to_rct(const Box& b);
Rgb to_rgb(COLOR c);
Tools to_tools(const DRAW_CTOOLS& t);
FontSpec font_spec(std::string_view family, long size, unsigned long style);

}  // namespace hs
