// String helpers: comparison without regard to case, line ends, wildcards.
#include <cctype>

#include "platform/xvt/xvt.h"

// Text is scanned in place, byte by byte. Characters go through unsigned char before tolower,
// which is not defined for negative values other than EOF. Comparison and matching treat null as
// empty text, while the line end search returns null.
int xvt_str_compare_ignoring_case(const char* a, const char* b) {
    if (!a) a = "";
    if (!b) b = "";
    for (;; ++a, ++b) {
        int ca = std::tolower(static_cast<unsigned char>(*a));
        int cb = std::tolower(static_cast<unsigned char>(*b));
        if (ca != cb) return ca < cb ? -1 : 1;
        // Both strings ended together; had "ab" met "abc", the NUL would already have compared
        // lower, giving -1.
        if (ca == 0) return 0;
    }
}

const char* xvt_str_find_eol(const char* s, long max_len) {
    if (!s) return nullptr;
    const char* p = s;
    while (*p && *p != '\r' && *p != '\n' && (max_len < 0 || p - s < max_len)) ++p;
    return p;
}

BOOLEAN xvt_str_match(const char* text, const char* pattern) {
    if (!text) text = "";
    if (!pattern) pattern = "";
    // Iterative match with one backtrack point for the last '*'.
    const char* star = nullptr;
    const char* resume = nullptr;
    while (*text) {
        if (*pattern == '*') {
            star = pattern++;
            resume = text;
        } else if (*pattern == '?' ||
                   (*pattern && std::tolower(static_cast<unsigned char>(*pattern)) ==
                                    std::tolower(static_cast<unsigned char>(*text)))) {
            ++pattern;
            ++text;
        } else if (star) {
            // The last star takes one more character and matching restarts behind it: "*ab" on
            // "aab" fails at the second a, then succeeds from there.
            pattern = star + 1;
            text = ++resume;
        } else {
            return FALSE;
        }
    }
    while (*pattern == '*') ++pattern;
    return *pattern == 0 ? TRUE : FALSE;
}
