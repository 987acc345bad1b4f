// Input-mask expressions: any pattern and text. The matcher must agree with
// a backtracking matcher where that one is cheap, answer a range inside the
// text, and the mask filter must keep within the length and, for masks of
// the edit fields' shape, leave a chain of matches.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/rw/rwmask.h"
#include "platform/rw/rwregexp.h"
#include "tests/platform/rw/regexp_reference.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t plen = data[0] % 24;
    size_t start_byte = data[1];
    data += 2;
    size -= 2;
    if (plen > size) plen = size;
    std::string pattern(reinterpret_cast<const char*>(data), plen);
    std::string text(reinterpret_cast<const char*>(data + plen), size - plen);
    size_t start = text.empty() ? start_byte % 2 : start_byte % (text.size() + 2);

    RWCRegexp re(pattern.c_str());
    size_t len = 0;
    size_t at = re.index(text, &len, start);
    if (at != RW_NPOS && (at < start || at > text.size() || len > text.size() - at)) abort();
    if (at == RW_NPOS && len != 0) abort();

    size_t stars = 0;
    for (char c : pattern) stars += c == '*';
    if (stars <= 3 && text.size() <= 40 && pattern.find('\0') == std::string::npos) {
        size_t ref_len = 0;
        size_t ref = rwref::index(pattern, text, &ref_len, start);
        if (ref != at || ref_len != len) abort();
    }

    if (re.status() == RWCRegexp::OK && text.size() <= 4096) {
        std::string filtered = text;
        size_t caret = start_byte % (text.size() + 1);
        size_t max = start_byte;
        rwFilterMaskedText(&re, filtered, caret, max);
        if (filtered.size() > max || caret > filtered.size()) abort();
        // A mask of one bracket expression (the shape every edit field
        // uses) leaves a chain of its matches, which a second pass keeps.
        auto count = [&pattern](char c) { return std::count(pattern.begin(), pattern.end(), c); };
        bool one_bracket = pattern.size() >= 3 && pattern.front() == '[' && count('[') == 1 &&
                           count(']') == 1 && count('\\') == 0 &&
                           (pattern.back() == ']' || pattern.substr(pattern.size() - 2) == "]*");
        if (one_bracket) {
            filtered = text;
            caret = 0;
            rwFilterMaskedText(&re, filtered, caret, SIZE_MAX);
            for (size_t p = 0; p < filtered.size();) {
                size_t n = 0;
                if (re.index(filtered, &n, p) != p || n == 0) abort();
                p += n;
            }
            if (rwFilterMaskedText(&re, filtered, caret, SIZE_MAX)) abort();
        }
    }
    return 0;
}
