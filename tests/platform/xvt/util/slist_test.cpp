// String lists and string helpers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/xvt/xvt.h"

namespace slist_test {

namespace {

// Exercises string lists through their handles, then the string helpers for comparing, finding
// line ends and matching wildcards. texts() walks a list from its first element until the next one
// is null and copies the strings out, so a test can compare content and order in one step, even
// after the list changes.
std::vector<std::string> texts(SLIST l) {
    std::vector<std::string> out;
    for (SLIST_ELT e = xvt_slist_get_first(l); e; e = xvt_slist_get_next(l, e)) out.push_back(xvt_slist_get(l, e, nullptr));
    return out;
}
using V = std::vector<std::string>;

TEST(Slist, AddAtPositionAndElementKeepsOrderAndData) {
    SLIST l = xvt_slist_create();
    ASSERT_TRUE(xvt_slist_is_valid(l));
    EXPECT_TRUE(xvt_slist_add_at_pos(l, 0, "b", 2));
    EXPECT_TRUE(xvt_slist_add_at_pos(l, -1, "d", 4));   // end
    EXPECT_TRUE(xvt_slist_add_at_pos(l, 99, "e", 5));   // beyond the end: end
    EXPECT_TRUE(xvt_slist_add_at_pos(l, 0, "a", 1));    // front
    EXPECT_TRUE(xvt_slist_add_at_pos(l, 2, "c", 3));    // before "d"
    EXPECT_EQ(texts(l), (V{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(xvt_slist_count(l), 5);

    long data = 0;
    // Positions count from 0, so 2 is "c", and the element's data comes back through the last
    // argument.
    SLIST_ELT c = xvt_slist_get_elt(l, 2, &data);
    EXPECT_EQ(data, 3);
    EXPECT_STREQ(xvt_slist_get(l, c, &data), "c");
    *xvt_slist_get_data(c) = 33;
    // Reads the value again through the list: the pointer from xvt_slist_get_data must reach the
    // stored data, not a copy.
    xvt_slist_get(l, c, &data);
    EXPECT_EQ(data, 33);

    // Adding at an element inserts after it, whereas adding at a position inserts before what
    // stands there.
    EXPECT_TRUE(xvt_slist_add_at_elt(l, c, "c2", 0));      // after c
    EXPECT_TRUE(xvt_slist_add_at_elt(l, nullptr, "0", 0));  // front
    EXPECT_EQ(texts(l), (V{"0", "a", "b", "c", "c2", "d", "e"}));

    // With seven elements the last position is 6. Here -1 finds nothing, although it means the end
    // when adding.
    EXPECT_EQ(xvt_slist_get_elt(l, 7, nullptr), nullptr);
    EXPECT_EQ(xvt_slist_get_elt(l, -1, nullptr), nullptr);
    EXPECT_FALSE(xvt_slist_add_at_pos(l, 0, nullptr, 0));

    // Removing keeps other handles valid.
    SLIST_ELT e = xvt_slist_get_elt(l, 6, nullptr);
    EXPECT_TRUE(xvt_slist_rem(l, c));
    // Two removals ahead of "e" shift it from position 6 to 4, yet its handle must still work.
    EXPECT_TRUE(xvt_slist_rem(l, xvt_slist_get_first(l)));
    EXPECT_STREQ(xvt_slist_get(l, e, nullptr), "e");
    EXPECT_EQ(texts(l), (V{"a", "b", "c2", "d", "e"}));
    EXPECT_TRUE(xvt_slist_rem(l, e));
    EXPECT_EQ(texts(l), (V{"a", "b", "c2", "d"}));
    EXPECT_EQ(xvt_slist_count(l), 4);
    xvt_slist_destroy(l);
}

TEST(Slist, AddSortedTable) {
    // With case kept, capitals sort before small letters. With case ignored, equal strings stay in
    // the order they were added, so "b", "B", "a", "A" gives "a", "A", "b", "B".
    struct Case {
        const char* name;
        bool unique, case_sensitive;
        V input, expected;
    } cases[] = {
        {"plain", false, true, {"pear", "apple", "fig", "apple"}, {"apple", "apple", "fig", "pear"}},
        {"unique", true, true, {"pear", "apple", "fig", "apple"}, {"apple", "fig", "pear"}},
        {"case kept", false, true, {"b", "B", "a", "A"}, {"A", "B", "a", "b"}},
        {"case ignored", false, false, {"b", "B", "a", "A"}, {"a", "A", "b", "B"}},
        {"unique without case", true, false, {"Team", "TEAM", "team"}, {"Team"}},
    };
    for (const auto& c : cases) {
        SLIST l = xvt_slist_create();
        // The result is non-null even when unique drops a duplicate, so it does not tell whether
        // the list grew.
        for (const auto& s : c.input) EXPECT_NE(xvt_slist_add_sorted(l, s.c_str(), 0, c.unique, c.case_sensitive), nullptr);
        EXPECT_EQ(texts(l), c.expected) << c.name;
        xvt_slist_destroy(l);
    }
}

TEST(Slist, UnusableHandlesAreRefused) {
    EXPECT_FALSE(xvt_slist_is_valid(nullptr));
    EXPECT_EQ(xvt_slist_count(nullptr), 0);
    EXPECT_EQ(xvt_slist_get_first(nullptr), nullptr);
    EXPECT_FALSE(xvt_slist_add_at_pos(nullptr, 0, "x", 0));
    SLIST a = xvt_slist_create(), b = xvt_slist_create();
    xvt_slist_add_at_pos(a, 0, "x", 0);
    // An element of another list is not removed from this one.
    EXPECT_FALSE(xvt_slist_rem(b, xvt_slist_get_first(a)));
    // The element is valid, but in list a; b must refuse it as a place to insert, and a must keep
    // its single entry.
    EXPECT_FALSE(xvt_slist_add_at_elt(b, xvt_slist_get_first(a), "y", 0));
    EXPECT_EQ(xvt_slist_count(a), 1);
    xvt_slist_destroy(a);
    xvt_slist_destroy(b);
    xvt_slist_destroy(nullptr);
}

TEST(Str, CompareIgnoringCase) {
    struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {{"Tessel", "tESSEL", 0}, {"abc", "ABD", -1}, {"b", "A", 1}, {"ab", "AB c", -1}, {"", "", 0}, {nullptr, "", 0}};
    for (const auto& c : cases) {
        int r = xvt_str_compare_ignoring_case(c.a, c.b);
        // Only the sign of the result is fixed, so any positive value is reduced to 1 and any
        // negative one to -1. A prefix sorts first, and null compares equal to the empty string.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << (c.a ? c.a : "null") << " / " << c.b;
    }
}

TEST(Str, FindEol) {
    const char* s = "first\r\nsecond\nthird";
    // The result points at the first character of the line end, here the \r at 5, so the next line
    // starts two further on, at 7.
    EXPECT_EQ(xvt_str_find_eol(s, -1), s + 5);
    EXPECT_EQ(xvt_str_find_eol(s + 7, -1), s + 13);
    EXPECT_EQ(xvt_str_find_eol(s + 14, -1), s + 19);  // the end
    // No line end lies within the first 3 characters, so the result is the limit itself and not
    // null.
    EXPECT_EQ(xvt_str_find_eol(s, 3), s + 3);         // bounded
    EXPECT_EQ(xvt_str_find_eol(nullptr, -1), nullptr);
}

TEST(Str, WildcardMatch) {
    // The pattern must cover the whole text, ignoring case: "a.prt.bak" fails "*.prt" because of
    // its tail. A * may stand for nothing, while a ? needs exactly one character, so "ac" fails
    // "a?c".
    struct {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"LEAGUE.PRT", "*.prt", true}, {"league.prt", "*.PRT", true}, {"a.prt.bak", "*.prt", false},
        {"AL01.X3", "al01.x*", true},  {"AL1.X3", "al01.x*", false},  {"abc", "a?c", true},
        {"ac", "a?c", false},          {"anything", "*", true},       {"", "*", true},
        {"abc", "", false},            {"aXbXc", "a*b*c", true},      {"aXbXd", "a*b*c", false},
    };
    for (const auto& c : cases) EXPECT_EQ(bool(xvt_str_match(c.text, c.pattern)), c.match) << c.text << " ~ " << c.pattern;
}

}  // namespace

}  // namespace slist_test
