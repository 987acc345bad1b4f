// Windows, controls, view objects, menus, lists and scroll bars.
#include <algorithm>
#include <cstring>

#include "platform/xvt/axvt.h"
#include "platform/xvt/xvt_api.h"
#include "programs/dovovavo/binding/table.h"

using namespace dvv;

namespace {

constexpr int16_t STANDARD_MENUBAR = 28000;

// The screen's parent of a window: the screen window for none.
bool parent_of(hs::Screen& s, WINDOW parent, const char* function, WINDOW* out) {
    // Only a null parent stands for the screen window. A handle that is given but unknown or gone
    // makes the call fail, so a stale parent never turns a child into a top-level window.
    if (!parent) {
        *out = s.screen_window();
        return true;
    }
    *out = screen_win(parent, function);
    return *out != NULL_WIN;
}

}  // namespace

// ------------------------------------------------------------------ windows

WINDOW xvt_win_create(int16_t type, const RCT* rect, const char* title, int16_t menu_rid, WINDOW parent, long flags,
                      EVENT_MASK mask, EVENT_HANDLER handler, long app_data) {
    hs::Screen* s = enter("xvt_win_create");
    WINDOW p = NULL_WIN;
    // The screen is tested first because parent_of() takes it by reference. Nothing has been
    // allocated yet, so this return has nothing to undo.
    if (!s || !XVT_IS_WINDOW_TYPE(type) || !parent_of(*s, parent, "xvt_win_create", &p)) return NULL_WIN;
    // Top-level windows carry the menu bar of their resource, else the
    // program's standard bar (resource 28000), as the remote copy's do.
    bool top = p == s->screen_window() || p == s->task_window();
    MENU_ITEM* menu = nullptr;
    // Windows inside other windows get no bar. For a top-level one, menu_rid 0 goes straight to
    // resource 28000, and so does a menu_rid whose resource is not found.
    if (top && !(flags & WSF_NO_MENUBAR)) {
        menu = menu_rid ? xvt_res_get_menu(menu_rid) : nullptr;
        if (!menu) menu = xvt_res_get_menu(STANDARD_MENUBAR);
    }
    // The handle has to exist before the window does: the wrapped handler carries its number, and
    // E_CREATE can reach that handler while create_window() is still running.
    uintptr_t h = add(Entry(Kind::window));
    RCT r = rect ? *rect : RCT{0, 0, 200, 300};
    // E_DESTROY is added to the caller's mask because the wrapped handler drops the table entry on
    // that event; without it the handle would outlive its window.
    WINDOW w = s->create_window(type, r, title ? title : "", p, flags, mask | XVT_EVENT_BIT(E_DESTROY),
                                wrap_handler(h, handler), app_data, menu);
    // The tree belongs to this function, so it is freed before the result is looked at, on failure
    // as well as on success.
    xvt_res_free_menu_tree(menu);
    // The handle was made ahead of the window and must go again, or the table would keep an entry
    // with no window behind it.
    if (!w) {
        drop(h);
        return NULL_WIN;
    }
    // Bound already when the handler took E_CREATE.
    state().entries.at(h).win = w;
    // Both maps are written here for a window whose creation sent no E_CREATE; after one that did,
    // this stores the same pair again.
    state().by_screen_window[w] = h;
    return reinterpret_cast<WINDOW>(h);
}

// Runs a loop of its own and returns when the window is gone, when another screen has been
// attached, or when nothing is queued and the idle function is missing or returns false. In that
// last case the window may still be open.
void xvt_win_process_modal(WINDOW win) {
    hs::Screen* s = enter("xvt_win_process_modal");
    WINDOW w = screen_win(win, "xvt_win_process_modal");
    if (!s || !w) return;
    // Keeps modal_depth and modal_windows in step however the loop is left. Loops nest: a second
    // modal window opened from a handler of the first gives depth 2 with its window last, and
    // leaving it brings back depth 1 with the first window last again.
    struct Depth {
        explicit Depth(WINDOW w) {
            ++state().modal_depth;
            state().modal_windows.push_back(w);
        }
        ~Depth() {
            --state().modal_depth;
            state().modal_windows.pop_back();
        }
    } depth(w);
    // The screen is compared before s is used: once binding_attach() has put another in its place,
    // s must not be asked anything more.
    while (state().screen == s && s->valid(w)) {
        s->run_timers();
        // One round of dispatch, then back to the loop's test, since any event may have destroyed
        // the window or changed the screen. The idle function is reached only when the queue is
        // empty.
        if (s->queued()) {
            s->dispatch();
            continue;
        }
        // A copy is called, so that a call of binding_set_idle() from inside the idle function
        // does not destroy the function while it runs.
        std::function<bool()> idle = state().idle;
        if (!idle || !idle()) break;
    }
}

// An update is painted together with whatever of the window waits for its
// update, in one delivery; any other event goes to the window's handler.
long xvt_win_dispatch_event(WINDOW win, EVENT* ev) {
    hs::Screen* s = enter("xvt_win_dispatch_event");
    WINDOW w = screen_win(win, "xvt_win_dispatch_event");
    if (!s || !w || !ev) return 0;
    if (ev->type == E_UPDATE) {
        // The event's rectangle is first added to what already waits for painting, then update()
        // paints the lot at once. Delivering the event directly would leave the waiting part for a
        // second pass.
        s->invalidate(w, &ev->v.update.rct);
        s->update(w);
    } else {
        // The handler's own result is not passed on; the caller gets 0 in every case.
        s->deliver(w, *ev);
    }
    return 0;
}

void xvt_win_trap_pointer(WINDOW win) {
    hs::Screen* s = enter("xvt_win_trap_pointer");
    if (WINDOW w = screen_win(win, "xvt_win_trap_pointer"); s && w) s->trap_pointer(w);
}

void xvt_win_release_pointer(void) {
    if (hs::Screen* s = enter("xvt_win_release_pointer")) s->release_pointer();
}

void xvt_win_set_cursor(WINDOW win, int16_t cursor) {
    hs::Screen* s = enter("xvt_win_set_cursor");
    if (WINDOW w = screen_win(win, "xvt_win_set_cursor"); s && w) s->set_cursor(w, cursor);
}

// ------------------------------------------------------------- view objects

void xvt_vobj_destroy(WINDOW win) {
    hs::Screen* s = enter("xvt_vobj_destroy");
    Entry* e = lookup(win, Kind::window, "xvt_vobj_destroy");
    if (!s || !e) return;
    // Copied out before destroy(): the E_DESTROY delivered there can make the wrapped handler drop
    // this entry, after which e points at nothing.
    WINDOW w = e->win;
    // A window that has already gone from the screen skips this step but still has its leftover
    // entry swept out below.
    if (s->valid(w)) s->destroy(w);
    // Windows with a handler left the table at their E_DESTROY; the
    // controls and text edits that went with them leave it now.
    std::vector<uintptr_t> gone;
    // Handles are collected first and dropped afterwards, because drop() erases from the map this
    // loop walks. Fonts, images, print entries and palettes do not depend on a window and are
    // passed over.
    for (const auto& [h, x] : state().entries)
        if ((x.kind == Kind::window && !s->valid(x.win)) || (x.kind == Kind::text_edit && !s->tx(x.tx)))
            gone.push_back(h);
    for (uintptr_t h : gone) drop(h);
}

long xvt_vobj_get_attr(WINDOW win, long attr) {
    hs::Screen* s = enter("xvt_vobj_get_attr");
    if (!s) return 0;
    switch (attr) {
        case ATTR_TASK_WINDOW: return reinterpret_cast<long>(handle_of(s->task_window()));
        // Null, and so 0, while the application is not running.
        case ATTR_CONFIG: return reinterpret_cast<long>(state().config);
        case ATTR_SCREEN_WINDOW: return reinterpret_cast<long>(handle_of(s->screen_window()));
        case ATTR_NATIVE_WINDOW: {
            // The window system is the screen of this process; a window's
            // native handle is the binding's own handle of it, so that the
            // screen's handles stay inside the binding.
            WINDOW w = win ? screen_win(win, "xvt_vobj_get_attr") : s->screen_window();
            // For a window the caller named, this is the handle that came in; for a null one, the
            // screen window's handle, made now if it had none.
            return w ? reinterpret_cast<long>(handle_of(w)) : 0;
        }
        default: break;
    }
    // The same window system as the display's: the same measures.
    if (std::optional<long> v = s->system_attribute(attr)) return *v;
    // Reached only for attributes the screen has no system value for. A null window reads those
    // kept on the screen window, the same place xvt_vobj_set_attr() puts them.
    WINDOW w = win ? screen_win(win, "xvt_vobj_get_attr") : s->screen_window();
    const hs::Window* x = s->find(w);
    if (!x) return 0;
    // Looked up with find() so that reading an attribute nobody set gives 0 without adding it to
    // the window.
    auto it = x->attrs.find(attr);
    return it == x->attrs.end() ? 0 : it->second;
}

// Kept on the window, read back by xvt_vobj_get_attr. The connection
// layer's own settings (28000 and up, such as waiting for the display) have
// nothing to do here: the host user's screen is drawn in this process.
void xvt_vobj_set_attr(WINDOW win, long attr, long value) {
    hs::Screen* s = enter("xvt_vobj_set_attr");
    // 28000 to 28999 are dropped without a trace, so reading one back does not give the value
    // passed here; 27999 and 29000 are stored like any other.
    if (!s || (attr >= 28000 && attr < 29000)) return;
    WINDOW w = win ? screen_win(win, "xvt_vobj_set_attr") : s->screen_window();
    if (hs::Window* x = s->find(w)) x->attrs[attr] = value;
}

RCT* xvt_vobj_get_client_rect(WINDOW win, RCT* rect) {
    hs::Screen* s = enter("xvt_vobj_get_client_rect");
    WINDOW w = screen_win(win, "xvt_vobj_get_client_rect");
    // On failure the result is null and the caller's rectangle is left as it was, so a caller has
    // to test the result before using it.
    if (!s || !w || !rect) return nullptr;
    *rect = s->client_rect(w);
    return rect;
}

RCT* xvt_vobj_get_outer_rect(WINDOW win, RCT* rect) {
    hs::Screen* s = enter("xvt_vobj_get_outer_rect");
    WINDOW w = screen_win(win, "xvt_vobj_get_outer_rect");
    if (!s || !w || !rect) return nullptr;
    *rect = s->outer_rect(w);
    return rect;
}

char* xvt_vobj_get_title(WINDOW win, char* buf, long size) {
    hs::Screen* s = enter("xvt_vobj_get_title");
    WINDOW w = screen_win(win, "xvt_vobj_get_title");
    if (!s || !w || !buf || size <= 0) return nullptr;
    std::string t = s->title(w);
    // One byte is kept for the end mark: with size 5 the title "Leagues" comes back as "Leag".
    // Size 1 gives an empty string, and sizes of 0 or less were refused above, so size - 1 cannot
    // go negative.
    size_t n = std::min(t.size(), size_t(size - 1));
    std::memcpy(buf, t.data(), n);
    buf[n] = '\0';
    return buf;
}

void xvt_vobj_set_title(WINDOW win, const char* title) {
    hs::Screen* s = enter("xvt_vobj_set_title");
    // A null title clears the text instead of being ignored.
    if (WINDOW w = screen_win(win, "xvt_vobj_set_title"); s && w) s->set_title(w, title ? title : "");
}

void xvt_vobj_move(WINDOW win, const RCT* rect) {
    hs::Screen* s = enter("xvt_vobj_move");
    if (WINDOW w = screen_win(win, "xvt_vobj_move"); s && w && rect) s->move(w, *rect);
}

void xvt_vobj_set_enabled(WINDOW win, BOOLEAN enabled) {
    hs::Screen* s = enter("xvt_vobj_set_enabled");
    if (WINDOW w = screen_win(win, "xvt_vobj_set_enabled"); s && w) s->set_enabled(w, enabled != 0);
}

void xvt_vobj_set_visible(WINDOW win, BOOLEAN visible) {
    hs::Screen* s = enter("xvt_vobj_set_visible");
    if (WINDOW w = screen_win(win, "xvt_vobj_set_visible"); s && w) s->set_visible(w, visible != 0);
}

BOOLEAN xvt_vobj_is_valid(WINDOW win) {
    hs::Screen* s = enter("xvt_vobj_is_valid");
    // Asks the table first and the screen second, so a handle whose window has gone gives FALSE.
    // One the binding never made is also logged as foreign, even though this is only a question.
    return s && screen_win(win, "xvt_vobj_is_valid") ? TRUE : FALSE;
}

void xvt_vobj_translate_points(WINDOW from, WINDOW to, PNT* points, int count) {
    hs::Screen* s = enter("xvt_vobj_translate_points");
    if (!s || !points || count <= 0) return;
    WINDOW a = NULL_WIN, b = NULL_WIN;
    // A null window on either side means the screen window, which lets a caller turn window points
    // into screen points and back. If either handle is bad the points stay untouched.
    if (!parent_of(*s, from, "xvt_vobj_translate_points", &a) || !parent_of(*s, to, "xvt_vobj_translate_points", &b))
        return;
    s->translate_points(a, b, points, count);
}

// ---------------------------------------------------------------- controls

WINDOW xvt_ctl_create(int16_t type, const RCT* rct, const char* title, WINDOW parent, long flags, long app_data,
                      int id) {
    hs::Screen* s = enter("xvt_ctl_create");
    WINDOW p = screen_win(parent, "xvt_ctl_create");
    // The id arrives as an int but is passed to the screen as 16 bits. Without the range test
    // 40000 would wrap to -25536 and the control would answer to the wrong number.
    if (!s || !p || !rct || !XVT_IS_CONTROL_TYPE(type) || id < INT16_MIN || id > INT16_MAX) return NULL_WIN;
    WINDOW c = s->create_control(type, *rct, title ? title : "", p, flags, app_data, int16_t(id));
    // A control has no wrapped handler, so handle_of() makes its entry here, or returns the one
    // already made if an event named the control during its creation. The entry is swept out by
    // xvt_vobj_destroy().
    return c ? handle_of(c) : NULL_WIN;
}

void xvt_ctl_set_checked(WINDOW ctl, BOOLEAN checked) {
    hs::Screen* s = enter("xvt_ctl_set_checked");
    if (WINDOW c = screen_win(ctl, "xvt_ctl_set_checked"); s && c) s->set_checked(c, checked != 0);
}

BOOLEAN xvt_ctl_is_checked(WINDOW ctl) {
    hs::Screen* s = enter("xvt_ctl_is_checked");
    WINDOW c = screen_win(ctl, "xvt_ctl_is_checked");
    return s && c && s->checked(c) ? TRUE : FALSE;
}

void xvt_ctl_check_radio_button(WINDOW button, WINDOW* group, int count) {
    hs::Screen* s = enter("xvt_ctl_check_radio_button");
    WINDOW b = screen_win(button, "xvt_ctl_check_radio_button");
    if (!s || !b || !group || count < 0) return;
    std::vector<WINDOW> list;
    // Members that are unknown or gone are left out, so the list can be shorter than count. The
    // button itself is not added when the group does not name it.
    for (int i = 0; i < count; ++i)
        if (WINDOW g = screen_win(group[i], "xvt_ctl_check_radio_button")) list.push_back(g);
    s->check_radio(b, list);
}

void xvt_ctl_set_text_sel(WINDOW ctl, int first, int last) {
    hs::Screen* s = enter("xvt_ctl_set_text_sel");
    if (WINDOW c = screen_win(ctl, "xvt_ctl_set_text_sel"); s && c) s->set_text_sel(c, first, last);
}

void xvt_ctl_get_text_sel(WINDOW ctl, int* first, int* last) {
    hs::Screen* s = enter("xvt_ctl_get_text_sel");
    WINDOW c = screen_win(ctl, "xvt_ctl_get_text_sel");
    // A bad handle still sets both results, to 0 and 0, so the caller never reads unset numbers.
    // Either pointer may be null when only one end is wanted.
    std::pair<int, int> sel = s && c ? s->text_sel(c) : std::pair<int, int>(0, 0);
    if (first) *first = sel.first;
    if (last) *last = sel.second;
}

// The count is not used: the screen receives only the pointer, so the array itself has to mark
// where it ends.
void xvt_ctl_set_colors(WINDOW ctl, const XVT_COLOR_COMPONENT* colors, int) {
    hs::Screen* s = enter("xvt_ctl_set_colors");
    if (WINDOW c = screen_win(ctl, "xvt_ctl_set_colors"); s && c && colors) s->set_ctl_colors(c, colors);
}

// ------------------------------------------------------------------- lists

BOOLEAN xvt_list_add(WINDOW win, int index, const char* text) {
    hs::Screen* s = enter("xvt_list_add");
    WINDOW c = screen_win(win, "xvt_list_add");
    return s && c && text && s->list_add(c, index, text) ? TRUE : FALSE;
}

BOOLEAN xvt_list_clear(WINDOW win) {
    hs::Screen* s = enter("xvt_list_clear");
    WINDOW c = screen_win(win, "xvt_list_clear");
    if (!s || !c) return FALSE;
    s->list_clear(c);
    return TRUE;
}

int xvt_list_count_all(WINDOW win) {
    hs::Screen* s = enter("xvt_list_count_all");
    WINDOW c = screen_win(win, "xvt_list_count_all");
    return s && c ? s->list_count(c) : 0;
}

int xvt_list_get_sel_index(WINDOW win) {
    hs::Screen* s = enter("xvt_list_get_sel_index");
    WINDOW c = screen_win(win, "xvt_list_get_sel_index");
    // -1 stands for no usable list, since 0 is a real row.
    return s && c ? s->list_first_selected(c) : -1;
}

BOOLEAN xvt_list_is_sel(WINDOW win, int index) {
    hs::Screen* s = enter("xvt_list_is_sel");
    WINDOW c = screen_win(win, "xvt_list_is_sel");
    return s && c && s->list_selected(c, index) ? TRUE : FALSE;
}

BOOLEAN xvt_list_set_sel(WINDOW win, int index, BOOLEAN select) {
    hs::Screen* s = enter("xvt_list_set_sel");
    WINDOW c = screen_win(win, "xvt_list_set_sel");
    return s && c && s->list_set_selected(c, index, select != 0) ? TRUE : FALSE;
}

namespace {

// Copies text into buf (cut to size, always ended).
BOOLEAN copy_out(const std::optional<std::string>& text, char* buf, int size) {
    // On FALSE the buffer is not touched, not even ended, so it must not be read then.
    if (!text || !buf || size <= 0) return FALSE;
    // A text that is cut still returns TRUE: "Main Window" in a buffer of 5 gives "Main". Callers
    // that need to know about the cut must compare lengths themselves.
    size_t n = std::min(text->size(), size_t(size - 1));
    std::memcpy(buf, text->data(), n);
    buf[n] = '\0';
    return TRUE;
}

}  // namespace

BOOLEAN xvt_list_get_elt(WINDOW win, int index, char* buf, int size) {
    hs::Screen* s = enter("xvt_list_get_elt");
    WINDOW c = screen_win(win, "xvt_list_get_elt");
    return s && c ? copy_out(s->list_row(c, index), buf, size) : FALSE;
}

BOOLEAN xvt_list_get_first_sel(WINDOW win, char* buf, int size) {
    hs::Screen* s = enter("xvt_list_get_first_sel");
    WINDOW c = screen_win(win, "xvt_list_get_first_sel");
    if (!s || !c) return FALSE;
    int first = s->list_first_selected(c);
    // A negative index means nothing is selected, and it is turned into FALSE before it can be
    // used as a row number.
    return first < 0 ? FALSE : copy_out(s->list_row(c, first), buf, size);
}

int xvt_list_count_sel(WINDOW win) {
    hs::Screen* s = enter("xvt_list_count_sel");
    WINDOW c = screen_win(win, "xvt_list_count_sel");
    return s && c ? s->list_count_selected(c) : 0;
}

BOOLEAN xvt_list_rem(WINDOW win, int index) {
    hs::Screen* s = enter("xvt_list_rem");
    WINDOW c = screen_win(win, "xvt_list_rem");
    return s && c && s->list_remove(c, index) ? TRUE : FALSE;
}

// ------------------------------------------------------------- scroll bars

void xvt_sbar_set_range(WINDOW win, int16_t type, int minimum, int maximum) {
    hs::Screen* s = enter("xvt_sbar_set_range");
    // The three setters share sbar_set(), whose last four values are minimum, maximum, position
    // and proportion. Each setter fills in its own and passes the others empty, so a range call
    // names no new position.
    if (WINDOW w = screen_win(win, "xvt_sbar_set_range"); s && w) s->sbar_set(w, type, minimum, maximum, {}, {});
}

void xvt_sbar_set_pos(WINDOW win, int16_t type, int pos) {
    hs::Screen* s = enter("xvt_sbar_set_pos");
    if (WINDOW w = screen_win(win, "xvt_sbar_set_pos"); s && w) s->sbar_set(w, type, {}, {}, pos, {});
}

void xvt_sbar_set_proportion(WINDOW win, int16_t type, int proportion) {
    hs::Screen* s = enter("xvt_sbar_set_proportion");
    if (WINDOW w = screen_win(win, "xvt_sbar_set_proportion"); s && w) s->sbar_set(w, type, {}, {}, {}, proportion);
}

int xvt_sbar_get_pos(WINDOW win, int16_t type) {
    hs::Screen* s = enter("xvt_sbar_get_pos");
    WINDOW w = screen_win(win, "xvt_sbar_get_pos");
    return s && w ? s->sbar(w, type).pos : 0;
}

// ------------------------------------------------------------------- menus

void xvt_menu_set_item_enabled(WINDOW win, MENU_TAG tag, BOOLEAN enabled) {
    hs::Screen* s = enter("xvt_menu_set_item_enabled");
    if (WINDOW w = screen_win(win, "xvt_menu_set_item_enabled"); s && w) s->set_menu_enabled(w, tag, enabled != 0);
}

void xvt_menu_set_item_checked(WINDOW win, MENU_TAG tag, BOOLEAN checked) {
    hs::Screen* s = enter("xvt_menu_set_item_checked");
    if (WINDOW w = screen_win(win, "xvt_menu_set_item_checked"); s && w) s->set_menu_checked(w, tag, checked != 0);
}

void xvt_menu_set_item_title(WINDOW win, MENU_TAG tag, const char* title) {
    hs::Screen* s = enter("xvt_menu_set_item_title");
    if (WINDOW w = screen_win(win, "xvt_menu_set_item_title"); s && w) s->set_menu_title(w, tag, title ? title : "");
}

// Changes nothing on the screen. The call is still counted and its handle still checked, so a
// foreign one shows up in the log.
void xvt_menu_update(WINDOW win) {
    enter("xvt_menu_update");
    screen_win(win, "xvt_menu_update");
}

// The program's own menu resources, as the application machine's runtime
// holds them.
MENU_ITEM* xvt_res_get_menu(int16_t rid) {
    // Counts the calls xvt_win_create() makes as well as the interface's own, so the number can be
    // higher than the interface's calls alone.
    enter("xvt_res_get_menu");
    return axvt_res_get_menu(rid);
}

void xvt_res_free_menu_tree(MENU_ITEM* tree) {
    enter("xvt_res_free_menu_tree");
    axvt_res_free_menu(tree);
}
