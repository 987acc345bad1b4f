// List boxes, menus and keyboard navigators.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "programs/display/executor_on.h"

namespace dsp {

using on_detail::cut;
using on_detail::text;
using S = on_detail::S;

namespace {

// A menu tree as the wire's reader makes one (freed with tsl_free_menu_tree).
MENU_ITEM* menu_items(const std::vector<hs::MenuEntry>& entries) {
    // Ends the recursion: an entry without children gets a null child pointer, not an empty array.
    if (entries.empty()) return nullptr;
    // One item more than the entries, zeroed, closes the array: three entries take four items.
    // calloc also clears whatever fields the loop does not set.
    auto* items = static_cast<MENU_ITEM*>(std::calloc(entries.size() + 1, sizeof(MENU_ITEM)));
    if (!items) return nullptr;
    for (size_t i = 0; i < entries.size(); ++i) {
        const hs::MenuEntry& e = entries[i];
        MENU_ITEM& m = items[i];
        m.tag = e.tag;
        // The text is duplicated because the tree is freed on its own and must not share storage
        // with the screen's entries.
        m.text = strdup(e.title.c_str());
        m.mkey = e.mkey;
        m.enabled = e.enabled;
        m.checked = e.checked;
        m.checkable = e.checkable;
        m.separator = e.separator;
        m.child = menu_items(e.children);
    }
    return items;
}

// Collects a list box's rows in screen order. A window the screen does not find gives no list,
// while a list box without matching rows gives an empty one, and the two stay distinct in the
// reply. Each item's data is sent as 0.
tsl::wire::SListValue rows(const hs::Screen& s, WINDOW w, bool selected_only) {
    const hs::Window* x = s.find(w);
    if (!x) return std::nullopt;
    std::vector<tsl::wire::SListItem> out;
    for (const hs::ListRow& r : x->rows)
        if (!selected_only || r.selected) out.push_back({r.text, 0});
    return out;
}

}  // namespace

void Executor::add_list() {
    using namespace tsl::rq;
    using std::tuple;

    // Finds a navigator or reports a violation and returns null; released_ only decides the
    // wording. The pointer leads into navs_, so it must not be used after that entry is erased.
    auto nav_of = [this](uint32_t id) -> Nav* {
        auto it = navs_.find(id);
        if (it != navs_.end()) return &it->second;
        d_.violation("navigator id " + std::to_string(id) +
                     (released_.count(id) ? " names a navigator that is gone" : " was never issued"));
        return nullptr;
    };

    // ---- list boxes
    on<xvt_list_add>([this](Reply&, uint32_t c, int16_t index, const tsl::wire::ListItemsValue& items, uint16_t) {
        WINDOW x = win(c);
        bool ok = x != NULL_WIN;
        if (ok && items.is_list) {
            // A non-negative index moves on with each item to keep the request's order: three
            // items at index 2 go to 2, 3 and 4. A negative index is passed unchanged for each
            // item.
            int at = index;
            for (const auto& item : items.list.value_or(std::vector<tsl::wire::SListItem>{})) {
                // The add stands left of the &&, so the remaining items are still tried after one
                // fails, while ok stays false for the reply.
                ok = s_.list_add(x, at, item.text) && ok;
                if (at >= 0) ++at;
            }
        } else if (ok) {
            ok = s_.list_add(x, index, text(items.text));
        }
        return tuple<uint16_t>(ok);
    });
    on<xvt_list_clear>([this](Reply&, uint32_t c) {
        if (WINDOW x = win(c)) s_.list_clear(x);
    });
    on<xvt_list_count_all>([this](Reply&, uint32_t c) { return tuple<int16_t>(int16_t(s_.list_count(win(c)))); });
    on<xvt_list_count_sel>(
        [this](Reply&, uint32_t c) { return tuple<int16_t>(int16_t(s_.list_count_selected(win(c)))); });
    on<xvt_list_get_all>([this](Reply&, uint32_t c) { return tuple(rows(s_, win(c), false)); });
    on<xvt_list_get_sel>([this](Reply&, uint32_t c) { return tuple(rows(s_, win(c), true)); });
    on<xvt_list_get_elt>([this](Reply&, uint32_t c, int16_t index, uint16_t size) {
        // The flag and the text answer separately: an existing empty row gives 1 with an empty
        // string, a missing row gives 0 with an empty string.
        std::optional<std::string> row = s_.list_row(win(c), index);
        return tuple<uint16_t, S>(row.has_value(), cut(row.value_or(""), size));
    });
    on<xvt_list_get_first_sel>([this](Reply&, uint32_t c, uint16_t size) {
        WINDOW x = win(c);
        int first = s_.list_first_selected(x);
        tsl::wire::FoundStrValue v;
        // A negative index means nothing is selected; v then keeps its default value. Otherwise
        // the 1 marks the text as found.
        if (first >= 0) v = {1, cut(s_.list_row(x, first).value_or(""), size)};
        return tuple(v);
    });
    on<xvt_list_get_sel_index>(
        [this](Reply&, uint32_t c) { return tuple<int16_t>(int16_t(s_.list_first_selected(win(c)))); });
    on<xvt_list_is_sel>([this](Reply&, uint32_t c, int16_t index) {
        return tuple<uint16_t>(s_.list_selected(win(c), index));
    });
    on<xvt_list_rem>([this](Reply&, uint32_t c, int16_t index) {
        WINDOW x = win(c);
        // An unknown window answers 0 without the screen being asked.
        return tuple<uint16_t>(x && s_.list_remove(x, index));
    });
    on<xvt_list_set_sel>([this](Reply&, uint32_t c, int16_t index, uint16_t select) {
        WINDOW x = win(c);
        return tuple<uint16_t>(x && s_.list_set_selected(x, index, select != 0));
    });
    // Suspending only holds back the redrawing, which a headless list
    // does not do anyway.
    on<xvt_list_suspend>([this](Reply&, uint32_t c) { win(c); });
    on<xvt_list_resume>([this](Reply&, uint32_t c) { win(c); });

    // ---- menus
    // The menus' font: the screen's menus are drawn in its system font.
    on<xvt_menu_get_font_sel>([this](Reply&, uint32_t w, uint32_t f, uint16_t) {
        // The font is bound only after the window is accepted, so a bad window leaves f unbound.
        // The reply repeats f on success and is 0 otherwise.
        bool ok = win(w) != NULL_WIN && bind_font(f, {});
        return tuple<uint32_t>(ok ? f : 0);
    });
    on<xvt_menu_set_font_sel>([this](Reply&, uint32_t w, uint32_t f) {
        // Looks up both ids and changes nothing, since the menus keep the system font.
        win(w);
        font(f);
    });
    on<xvt_menu_get_tree>([this](Reply&, uint32_t w) {
        const std::vector<hs::MenuEntry>* m = s_.menu(win(w));
        // Builds a new tree for this reply and passes it to own_menu_tree. A window without a menu
        // and a menu without entries both give a null tree.
        return tuple(tsl::wire::own_menu_tree(m ? menu_items(*m) : nullptr));
    });
    on<xvt_menu_popup>([this](Reply&, const tsl::wire::MenuTreePtr& menu, uint32_t w, const PNT&, int16_t, int16_t) {
        WINDOW x = win(w);
        // The position and the two numbers after it are ignored. An unknown window answers 0.
        return tuple<int16_t>(x ? int16_t(s_.popup_menu(x, menu.get())) : int16_t(0));
    });
    on<xvt_menu_set_item_checked>([this](Reply&, uint32_t w, int16_t tag, uint16_t on) {
        if (WINDOW x = win(w)) s_.set_menu_checked(x, tag, on != 0);
    });
    on<xvt_menu_set_item_enabled>([this](Reply&, uint32_t w, int16_t tag, uint16_t on) {
        if (WINDOW x = win(w)) s_.set_menu_enabled(x, tag, on != 0);
    });
    on<xvt_menu_set_item_title>([this](Reply&, uint32_t w, int16_t tag, const S& title) {
        if (WINDOW x = win(w)) s_.set_menu_title(x, tag, text(title));
    });
    on<xvt_menu_set_tree>([this](Reply&, uint32_t w, const tsl::wire::MenuTreePtr& menu) {
        // The pointer is only lent: the tree belongs to the request's arguments, which run_one
        // holds until the body has returned.
        if (WINDOW x = win(w)) s_.set_menu(x, menu.get());
    });
    // The screen shows a menu as it stands; there is nothing to redraw.
    on<xvt_menu_update>([this](Reply&, uint32_t w) { win(w); });

    // ---- keyboard navigators: the members are the application's windows
    on<xvt_nav_create>([this](Reply&, uint32_t w, const tsl::wire::SListValue& members, uint32_t nav, uint16_t) {
        // The window must be known and the navigator id must pass fresh(); otherwise the reply is
        // 0 and nothing is stored.
        if (!win(w) || !fresh(nav)) return tuple<uint32_t>(0);
        Nav n{w, {}};
        // Each item's data carries a window id and its text the title kept with it. Items whose
        // window is unknown are left out without failing the request: three members with one
        // unknown make a navigator of two.
        for (const auto& m : members.value_or(std::vector<tsl::wire::SListItem>{}))
            if (win(m.data)) n.members.emplace_back(m.text, m.data);
        navs_[nav] = std::move(n);
        return tuple<uint32_t>(nav);
    });
    on<xvt_nav_destroy>([this, nav_of](Reply&, uint32_t nav) {
        if (nav_of(nav)) {
            // Recording the id in released_ makes nav_of report later uses as a navigator that is
            // gone.
            navs_.erase(nav);
            released_.insert(nav);
        }
    });
    // Positions: 0 the front, 1 the end, 2 after the reference, 3 before it.
    on<xvt_nav_add_win>([this, nav_of](Reply&, uint32_t nav, uint32_t w, uint32_t ref, int16_t pos) {
        Nav* n = nav_of(nav);
        WINDOW x = win(w);
        if (!n || !x) return;
        auto& m = n->members;
        // The end is the starting choice, so it serves position 1 and also values outside 0 to 3.
        auto at = m.end();
        if (pos == 0) at = m.begin();
        if (pos == 2 || pos == 3) {
            // The reference is sought among this navigator's members; if it is absent, nothing is
            // added. insert places before the iterator, so position 3 uses the match itself and
            // position 2 steps past it: with members A and B and reference A, 2 gives A, new, B
            // and 3 gives new, A, B.
            at = std::find_if(m.begin(), m.end(), [&](const auto& e) { return e.second == ref; });
            if (at == m.end()) return;
            if (pos == 2) ++at;
        }
        // The title is read from the screen now and stored, whereas creation takes it from the
        // request. The stored copy does not follow later title changes.
        m.insert(at, {s_.title(x), w});
    });
    on<xvt_nav_rem_win>([nav_of](Reply&, uint32_t nav, uint32_t w) {
        // Removes every entry for w, so a window added twice goes completely. The id is not
        // checked through win(), which lets an entry be removed whatever has become of its window.
        if (Nav* n = nav_of(nav)) std::erase_if(n->members, [&](const auto& e) { return e.second == w; });
    });
    on<xvt_nav_list_wins>([nav_of](Reply&, uint32_t nav) {
        tsl::wire::WindowListing out;
        // The list is assigned only for a known navigator, even when it has no members; for an
        // unknown one out stays as constructed.
        if (Nav* n = nav_of(nav)) {
            std::vector<tsl::wire::SListItem> list;
            for (const auto& [t, w] : n->members) {
                // Both sequences are filled in the same pass, so position i in each names the same
                // window.
                list.push_back({t, w});
                out.entries.push_back({w, -1});
            }
            out.list = std::move(list);
        }
        return tuple(out);
    });
}

}  // namespace dsp
