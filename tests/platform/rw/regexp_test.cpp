// The input-mask expressions: the masks the edit fields set, filtered as the
// edit field's cases say; leftmost greedy matching checked against a
// backtracking matcher; bad patterns; a long text stays linear.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/rw/rwmask.h"
#include "platform/rw/rwregexp.h"
#include "tests/platform/rw/regexp_reference.h"

namespace {

TEST(RWCRegexp, IndexTable) {
    struct Case {
        const char* pattern;
        const char* text;
        size_t start;
        size_t at;
        size_t length;
    };
    const Case cases[] = {
        {"[0-9]*", "12a3", 0, 0, 2},
        {"[0-9]*", "12a3", 2, 2, 0},  // an empty match where nothing fits
        {"[0-9]*", "12a3", 3, 3, 1},
        {"[0-9]*", "12a3", 4, 4, 0},  // at the very end: empty
        {"[0-9]*", "12a3", 5, RW_NPOS, 0},
        {"[1-5]", "73", 0, 1, 1},
        {"[1-5]", "789", 0, RW_NPOS, 0},
        {"[0-9\\.]*", "3.5x", 0, 0, 3},
        {"[0-9\\+\\-]*", "-1+2,", 0, 0, 4},
        {"[0-9\\+\\-]*", "a-b", 1, 1, 1},
        {"[0-z]*", "a:Z[_`{", 0, 0, 6},  // '{' lies above 'z'
        {"[0-z]*", " x", 0, 0, 0},
        {"[a-c]*c", "abcabcx", 0, 0, 6},  // greedy, backing off to the last c
        {"ab", "xxaab", 0, 3, 2},
        {"a\\*", "a*", 0, 0, 2},
        {"[\\]]", "x]", 0, 1, 1},
        {"[a-]*", "-a-b", 0, 0, 3},  // a '-' last is literal
        {"", "abc", 1, 1, 0},
    };
    for (const auto& c : cases) {
        RWCRegexp re(c.pattern);
        ASSERT_EQ(re.status(), RWCRegexp::OK) << c.pattern;
        size_t len = 99;
        EXPECT_EQ(re.index(c.text, &len, c.start), c.at) << c.pattern << " in " << c.text << " from " << c.start;
        EXPECT_EQ(len, c.length) << c.pattern << " in " << c.text << " from " << c.start;
    }
}

TEST(RWCRegexp, BadPatternsMatchNothing) {
    struct Case {
        const char* pattern;
        RWCRegexp::statVal status;
    };
    const Case cases[] = {
        {"[0-9", RWCRegexp::UNCLOSED_BRACKET}, {"[]", RWCRegexp::EMPTY_BRACKET},
        {"[9-0]", RWCRegexp::BAD_RANGE},       {"*a", RWCRegexp::NOTHING_TO_REPEAT},
        {"a**", RWCRegexp::NOTHING_TO_REPEAT}, {"ab\\", RWCRegexp::TRAILING_BACKSLASH},
        {"[a\\", RWCRegexp::TRAILING_BACKSLASH},
    };
    for (const auto& c : cases) {
        RWCRegexp re(c.pattern);
        EXPECT_EQ(re.status(), c.status) << c.pattern;
        size_t len = 5;
        EXPECT_EQ(re.index("anything", &len, 0), RW_NPOS) << c.pattern;
        EXPECT_EQ(len, 0u);
    }
    // A mask replaced by a good one works again (the edit field assigns masks).
    RWCRegexp re("[");
    re = "[0-9]*";
    EXPECT_EQ(re.status(), RWCRegexp::OK);
}

// The mask table of the edit field and its filtering cases.
TEST(RWMaskFilter, EditFieldCases) {
    struct Case {
        const char* name;
        const char* mask;  // null: no mask
        const char* text;
        size_t caret;
        size_t max;
        const char* out;
        size_t out_caret;
        bool set;
    };
    const Case cases[] = {
        {"digits drop a letter", "[0-9]*", "12a3", 4, 100, "123", 3, true},
        {"one digit per match", "[1-5]", "73", 2, 100, "3", 1, true},
        {"nothing fits", "[0-9]*", "abc", 3, 100, "", 0, true},
        {"full field takes back the typed char", "[0-9]*", "1293", 3, 3, "123", 2, true},
        {"caret at start, too long", nullptr, "abcdef", 0, 4, "cdef", 0, true},
        {"empty text untouched", "[0-9]*", "", 0, 5, "", 0, false},
        {"no mask within length untouched", nullptr, "a1", 2, 5, "a1", 2, false},
        {"clean text untouched", "[0-9]*", "42", 1, 5, "42", 1, false},
        {"decimal point kept", "[0-9\\.]*", "3.5kg", 5, 100, "3.5", 3, true},
        {"sums and differences", "[0-9\\+\\-]*", "+12-3=9", 7, 100, "+12-39", 6, true},
        {"0 to z keeps signs between", "[0-z]*", "a b:c?", 6, 100, "ab:c?", 5, true},
        {"0 to z drops blanks and braces", "[0-z]*", "{x} y", 2, 100, "xy", 1, true},
        {"one to five", "[1-5]", "1a6 5", 5, 100, "15", 2, true},
        {"caret before the removed run", "[0-9]*", "1xx2", 1, 100, "12", 1, true},
        {"caret inside the removed run", "[0-9]*", "1xx2", 2, 100, "12", 1, true},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        size_t caret = c.caret;
        RWCRegexp mask(c.mask ? c.mask : "");
        bool set = rwFilterMaskedText(c.mask ? &mask : nullptr, text, caret, c.max);
        EXPECT_EQ(text, c.out) << c.name;
        EXPECT_EQ(caret, c.out_caret) << c.name;
        EXPECT_EQ(set, c.set) << c.name;
        // Setting the text makes the field report a change again: nothing more goes.
        std::string again = text;
        size_t caret2 = caret;
        EXPECT_FALSE(rwFilterMaskedText(c.mask ? &mask : nullptr, again, caret2, c.max)) << c.name;
    }
}

// Leftmost greedy, as a backtracking matcher finds it, on many small inputs.
TEST(RWCRegexp, AgreesWithBacktracking) {
    const char* alphabet = "ab-]\\[*0z";
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    int checked = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string pattern, text;
        size_t plen = next(8), tlen = next(12);
        for (size_t i = 0; i < plen; ++i) pattern += alphabet[next(9)];
        for (size_t i = 0; i < tlen; ++i) text += "ab-]0z"[next(6)];
        size_t start = next(static_cast<uint32_t>(tlen + 2));
        RWCRegexp re(pattern.c_str());
        size_t len = 0, ref_len = 0;
        size_t at = re.index(text, &len, start);
        size_t ref = rwref::index(pattern, text, &ref_len, start);
        ASSERT_EQ(at, ref) << "'" << pattern << "' in '" << text << "' from " << start;
        ASSERT_EQ(len, ref_len) << "'" << pattern << "' in '" << text << "' from " << start;
        checked += re.status() == RWCRegexp::OK ? 1 : 0;
    }
    EXPECT_GT(checked, 2000);  // the random patterns are not all bad
}

// A pattern that makes a backtracking matcher take exponential time runs in
// one pass over a long text.
TEST(RWCRegexp, LongTextIsOnePass) {
    std::string text(1 << 17, 'a');
    RWCRegexp re("a*a*a*a*a*a*a*a*b");
    size_t len = 0;
    EXPECT_EQ(re.index(text, &len, 0), RW_NPOS);
    text += 'b';
    EXPECT_EQ(re.index(text, &len, 0), 0u);
    EXPECT_EQ(len, text.size());
}

}  // namespace
