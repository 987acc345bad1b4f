// Text edits of the headless screen.
#include "platform/xvt/screen/screen.h"

#include <algorithm>

#include "platform/xvt/api/tx.h"
#include "platform/xvt/screen/screen_detail.h"

namespace hs {

using namespace detail;

// ============================================================= text edits

TXEDIT Screen::tx_create(WINDOW win, const RCT& rect, uint16_t attrs, const FontSpec& font, int margin, int limit,
                         int16_t ctl_id) {
    if (!valid(win)) return NULL_TXEDIT;
    auto t = std::make_unique<TextEdit>();
    // The handle is a number from a counter, not the address of the edit, so it has to be looked
    // up through tx().
    next_handle_ += 0x10;
    t->handle = reinterpret_cast<TXEDIT>(next_handle_);
    t->win = win;
    t->rect = rect;
    t->attrs = attrs;
    t->font = font;
    t->margin = margin;
    // Zero stands for no limit, and negative limits are turned into it.
    t->limit = std::max(0, limit);
    t->ctl_id = ctl_id;
    // There must be at least one paragraph: the caret, the clamping and the append code index into
    // the list without checking for an empty one.
    t->pars.emplace_back();
    // Copied now, because the next line moves the edit into the map and leaves t empty.
    TXEDIT h = t->handle;
    txs_[h] = std::move(t);
    invalidate(win, &rect);
    return h;
}

void Screen::tx_destroy(TXEDIT t) {
    auto it = txs_.find(t);
    if (it == txs_.end()) return;
    // Has to precede the erase, since the window and the rectangle are stored in the edit.
    invalidate(it->second->win, &it->second->rect);
    if (active_tx_ == t) active_tx_ = NULL_TXEDIT;
    txs_.erase(it);
}

// The map owns the edit through a pointer, so the result stays valid when other edits are added or
// removed, until this one is destroyed.
TextEdit* Screen::tx(TXEDIT t) {
    auto it = txs_.find(t);
    return it == txs_.end() ? nullptr : it->second.get();
}

const TextEdit* Screen::tx(TXEDIT t) const {
    auto it = txs_.find(t);
    return it == txs_.end() ? nullptr : it->second.get();
}

TXEDIT Screen::tx_of(WINDOW win, int16_t ctl_id) const {
    for (const auto& [h, t] : txs_)
        if (t->win == win && t->ctl_id == ctl_id) return h;
    return NULL_TXEDIT;
}

int Screen::tx_num_chars(const TextEdit& t) const {
    size_t n = 0;
    // Breaks between paragraphs are not counted, so they use up none of the character limit.
    for (const auto& p : t.pars) n += p.size();
    return static_cast<int>(n);
}

namespace {
// How much of text fits under the text edit's character limit.
std::string_view fit(const TextEdit& t, int used, std::string_view text) {
    if (t.limit <= 0) return text;
    // The limit can be set below the text already there; without the floor of 0, the negative room
    // would turn into a huge unsigned length. With limit 10 and 7 used, "hello" is cut to "hel".
    int room = std::max(0, t.limit - used);
    return text.substr(0, std::min<size_t>(text.size(), room));
}
}  // namespace

bool Screen::tx_add_par(TXEDIT h, int par, std::string_view text) {
    TextEdit* t = tx(h);
    if (!t) return false;
    std::string_view s = fit(*t, tx_num_chars(*t), text);
    // All or nothing: callers get false and an unchanged edit instead of shortened text.
    if (s.size() < text.size()) return false;
    // The new paragraph goes before number par; a negative or too large number puts it at the end.
    size_t at = par < 0 || par > static_cast<int>(t->pars.size()) ? t->pars.size() : static_cast<size_t>(par);
    // A text edit holds one empty paragraph when it is empty.
    if (t->placeholder)
        t->pars[0] = s;
    else
        t->pars.insert(t->pars.begin() + static_cast<long>(at), std::string(s));
    // From here on the first paragraph counts as real, even if the added text was empty, so the
    // next call inserts beside it.
    t->placeholder = false;
    invalidate(t->win, &t->rect);
    return true;
}

bool Screen::tx_append(TXEDIT h, int par, std::string_view text) {
    TextEdit* t = tx(h);
    if (!t) return false;
    std::string_view s = fit(*t, tx_num_chars(*t), text);
    if (s.size() < text.size()) return false;
    // An unknown paragraph number means the last one here, while tx_set_par and tx_rem_par refuse
    // it.
    if (par < 0 || par >= static_cast<int>(t->pars.size())) par = static_cast<int>(t->pars.size()) - 1;
    t->pars[par] += s;
    t->placeholder = false;
    invalidate(t->win, &t->rect);
    return true;
}

bool Screen::tx_set_par(TXEDIT h, int par, std::string_view text) {
    TextEdit* t = tx(h);
    if (!t || par < 0 || par >= static_cast<int>(t->pars.size())) return false;
    // The paragraph being replaced gives its characters back first. With limit 10, 9 in use and 4
    // of them here, up to 5 new ones fit.
    int used = tx_num_chars(*t) - static_cast<int>(t->pars[par].size());
    if (fit(*t, used, text).size() < text.size()) return false;
    t->pars[par] = text;
    t->placeholder = false;
    invalidate(t->win, &t->rect);
    return true;
}

bool Screen::tx_rem_par(TXEDIT h, int par) {
    TextEdit* t = tx(h);
    if (!t || par < 0 || par >= static_cast<int>(t->pars.size())) return false;
    t->pars.erase(t->pars.begin() + par);
    // Removing the last paragraph puts back the single empty one that the other methods count on.
    if (t->pars.empty()) {
        t->pars.emplace_back();
        t->placeholder = true;
    }
    // A paragraph takes up at least one line, so a top no greater than the last paragraph's index
    // still names an existing line.
    t->top = std::min(t->top, static_cast<int>(t->pars.size()) - 1);
    invalidate(t->win, &t->rect);
    return true;
}

bool Screen::tx_clear(TXEDIT h) {
    TextEdit* t = tx(h);
    if (!t) return false;
    t->pars.assign(1, std::string());
    t->placeholder = true;
    t->top = 0;
    t->sel_par0 = t->sel_ch0 = t->sel_par1 = t->sel_ch1 = 0;
    invalidate(t->win, &t->rect);
    return true;
}

// Breaks the paragraphs into display lines, given as ranges and not as copies of the text. They
// are worked out anew on each call, so a line index holds just until the text, font or width
// changes.
std::vector<Screen::TextLine> Screen::tx_lines(const TextEdit& t) {
    std::vector<TextLine> lines;
    const FontFace& f = fonts_.face(t.font);
    // The 4 is the 2 pixel inset on both sides.
    const int width = t.rect.right - t.rect.left - 4 - t.margin;
    for (size_t p = 0; p < t.pars.size(); ++p) {
        const std::string& par = t.pars[p];
        if (!(t.attrs & TX_WRAP) || par.empty()) {
            lines.push_back({static_cast<int>(p), 0, par.size()});
            continue;
        }
        size_t start = 0;
        while (start < par.size()) {
            // As many characters as fit, at least one.
            size_t end = start;
            int used = 0;
            while (end < par.size()) {
                const int w = f.text_width(std::string_view(par).substr(end, 1));
                // The first character is taken even if it is too wide, as otherwise the outer loop
                // would not advance.
                if (end > start && used + w > width) break;
                used += w;
                ++end;
            }
            size_t next = end;
            if (end < par.size()) {
                // Broken at the last blank that fits (or the one just past
                // the line), which no line shows; a word longer than the
                // width is broken where the width ends.
                const size_t blank = par.rfind(' ', end);
                if (blank != std::string::npos && blank > start) end = blank, next = blank + 1;
            }
            lines.push_back({static_cast<int>(p), start, end - start});
            start = next;
        }
    }
    return lines;
}

int Screen::tx_rows(const TextEdit& t) const {
    const FontFace& f = fonts_.face(t.font);
    int line_h = std::max(1, f.metrics().ascent + f.metrics().descent + f.metrics().leading);
    // Counts whole rows, but at least one, so that scrolling works in a very low edit.
    return std::max(1, (t.rect.bottom - t.rect.top - 4) / line_h);
}

void Screen::tx_show_caret(TextEdit& t) {
    if (!(t.attrs & TX_AUTOVSCROLL)) return;
    const std::vector<TextLine> lines = tx_lines(t);
    int caret = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const TextLine& l = lines[i];
        if (l.par != t.sel_par0) continue;
        caret = static_cast<int>(i);
        // Stops at the first line that ends past the caret. At the end of the paragraph no line
        // does, and the last one is kept.
        if (static_cast<size_t>(t.sel_ch0) < l.start + l.length) break;
    }
    const int rows = tx_rows(t);
    if (caret < t.top) t.top = caret;
    else if (caret >= t.top + rows) t.top = caret - rows + 1;
}

void Screen::tx_scroll_vert(TXEDIT h, int delta) {
    TextEdit* t = tx(h);
    if (!t) return;
    // The furthest top still fills the edit: 12 lines in 5 rows stop at 7. Text that fits whole
    // cannot scroll.
    int last_top = std::max(0, static_cast<int>(tx_lines(*t).size()) - tx_rows(*t));
    int top = std::clamp(t->top + delta, 0, last_top);
    if (top == t->top) return;
    t->top = top;
    invalidate(t->win, &t->rect);
}

void Screen::tx_set_sel(TXEDIT h, int par0, int ch0, int par1, int ch1) {
    TextEdit* t = tx(h);
    if (!t) return;
    int last = static_cast<int>(t->pars.size()) - 1;
    auto clamp_pos = [&](int& p, int& c) {
        // The paragraph is clamped first, because its length limits the character.
        p = std::clamp(p, 0, last);
        c = std::clamp(c, 0, static_cast<int>(t->pars[p].size()));
    };
    clamp_pos(par0, ch0);
    clamp_pos(par1, ch1);
    // Compares paragraphs first and then characters, so a selection given backwards is stored
    // start first, the order tx_key relies on.
    if (std::pair{par1, ch1} < std::pair{par0, ch0}) std::swap(par0, par1), std::swap(ch0, ch1);
    t->sel_par0 = par0;
    t->sel_ch0 = ch0;
    t->sel_par1 = par1;
    t->sel_ch1 = ch1;
}

void Screen::tx_set_limit(TXEDIT h, int limit) {
    // Text already over a lowered limit is kept; the limit just stops further input.
    if (TextEdit* t = tx(h)) t->limit = std::max(0, limit);
}

void Screen::tx_set_active(TXEDIT h) {
    // The old edit is switched off before the new one is switched on, so setting the same edit
    // again leaves it active. An unknown handle leaves no edit active.
    if (active_tx_ != NULL_TXEDIT)
        if (TextEdit* old = tx(active_tx_)) old->active = false;
    TextEdit* t = tx(h);
    active_tx_ = t ? h : NULL_TXEDIT;
    if (t) t->active = true;
}

bool Screen::tx_process_event(WINDOW win, const EVENT& ev) {
    TextEdit* t = tx(active_tx_);
    // False tells the caller the key was not used. Virtual keys and control combinations are left
    // to it.
    if (!t || t->win != win || t->suspended || ev.type != E_CHAR || ev.v.chr.virtual_key || ev.v.chr.control)
        return false;
    return tx_key(*t, ev.v.chr.ch);
}

bool Screen::tx_key(TextEdit& t, int16_t ch) {
    // Replace the selection, then insert at the caret.
    auto& pars = t.pars;
    if (std::pair{t.sel_par0, t.sel_ch0} != std::pair{t.sel_par1, t.sel_ch1}) {
        // Joins what stands before the selection to what stands after it. In "abc", "def", "ghi",
        // selecting from (0, 1) to (2, 2) keeps "a" and "i", drops the last two paragraphs and
        // leaves "ai". Both pieces are copied before the erase, which moves the paragraphs.
        std::string head = pars[t.sel_par0].substr(0, t.sel_ch0);
        std::string tail = pars[t.sel_par1].substr(t.sel_ch1);
        pars.erase(pars.begin() + t.sel_par0 + 1, pars.begin() + t.sel_par1 + 1);
        pars[t.sel_par0] = head + tail;
        t.sel_par1 = t.sel_par0;
        t.sel_ch1 = t.sel_ch0;
        // For a backspace, removing the selection is the whole job; going on would delete one more
        // character.
        if (ch == '\b') {
            invalidate(t.win, &t.rect);
            return true;
        }
    }
    // References, so the steps below move the start of the selection itself.
    int& p = t.sel_par0;
    int& c = t.sel_ch0;
    if (ch == '\b') {
        if (c > 0) {
            pars[p].erase(static_cast<size_t>(c - 1), 1);
            --c;
        } else if (p > 0) {
            // The caret goes to the join, so the length is taken before the text is added: "ab"
            // and "cd" become "abcd" with the caret at 2.
            c = static_cast<int>(pars[p - 1].size());
            pars[p - 1] += pars[p];
            pars.erase(pars.begin() + p);
            --p;
        } else {
            return false;
        }
    } else {
        // Tested after the selection is gone, so typing over selected text works in a full edit.
        // At the limit a line break is refused too.
        if (t.limit > 0 && tx_num_chars(t) >= t.limit) return false;
        if (ch == '\r' || ch == '\n') {
            // The rest of the paragraph is copied before the cut and becomes the next one: "abcd"
            // split at 2 gives "ab" and "cd", with the caret before "cd".
            std::string tail = pars[p].substr(static_cast<size_t>(c));
            pars[p].resize(static_cast<size_t>(c));
            pars.insert(pars.begin() + p + 1, tail);
            ++p;
            c = 0;
        } else {
            pars[p].insert(static_cast<size_t>(c), 1, static_cast<char>(ch));
            ++c;
        }
    }
    // The end of the selection catches up with the caret, which leaves the selection empty.
    t.sel_par1 = p;
    t.sel_ch1 = c;
    t.placeholder = false;
    // Comes after the text and the caret are final, because it lays out the lines again to find
    // the caret's row.
    tx_show_caret(t);
    invalidate(t.win, &t.rect);
    return true;
}

}  // namespace hs
