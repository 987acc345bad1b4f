#include "platform/rw/rwmask.h"

bool rwFilterMaskedText(const RWCRegexp* mask, std::string& text, size_t& caret, size_t maxLength) {
    bool changed = false;
    if (mask && !text.empty()) {
        size_t p = 0;
        while (p < text.size()) {
            size_t n = 0;
            size_t s = mask->index(text, &n, p);
            if (s == RW_NPOS) {
                // Nothing from p on fits: drop the rest.
                text.erase(p);
                if (caret > p) caret = p;
                changed = true;
                break;
            }
            if (n == 0) {
                // Only an empty match: the character at p does not fit.
                text.erase(p, 1);
                if (caret > p) --caret;
                changed = true;
                continue;
            }
            if (s > p) {
                text.erase(p, s - p);
                changed = true;
                if (caret > p) caret = caret < s ? p : caret - (s - p);
            }
            p += n;
        }
    }
    // Too long: take back what was just typed, before the caret.
    bool cut = false;
    while (text.size() > maxLength) {
        if (caret > 0) --caret;
        text.erase(caret < text.size() ? caret : text.size() - 1, 1);
        cut = true;
    }
    return changed || cut;
}
