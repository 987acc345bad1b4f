// The kit's in-place string helpers, as tables of cases.
#include "ui/kit/string_helpers.h"

#include <gtest/gtest.h>

#include "host/globals.h"
#include "host/text_forms.h"

#include <cstring>
#include <functional>
#include <string>

namespace {

// Runs the in-place text helpers on small buffers and compares the exact text they leave. The edit
// cases sit in a table: a row's lambda is applied to a fresh copy of its input, and the result is
// checked under the row's name. Separate tests cover the two searches, the helpers called on
// arrays without a size, the string-returning forms, and appending to the host's shared message
// buffer. The size limits they exercise count the terminator, so a room of 6 holds five
// characters.
struct Case {
    const char* name;
    const char* in;
    // Gets the buffer and its full size. Rows for helpers that take no size ignore the second
    // argument, and the "stays in the room" rows pass a smaller literal instead, to force a cut
    // inside the 64-byte buffer.
    std::function<void(char*, size_t)> edit;
    const char* out;
};

TEST(StringHelpers, EditInPlace) {
    const Case cases[] = {
        {"pad longer", "abc", [](char* s, size_t n) { padstring(s, 5, n); }, "abc  "},
        {"pad cuts", "abc", [](char* s, size_t n) { padstring(s, 2, n); }, "ab"},
        {"pad same", "abc", [](char* s, size_t n) { padstring(s, 3, n); }, "abc"},
        {"pad stays in the room", "abc", [](char* s, size_t) { padstring(s, 40, 6); }, "abc  "},
        {"rightalign", "ab  ", [](char* s, size_t) { rightalign(s); }, "  ab"},
        {"rightalign no trailing", "ab", [](char* s, size_t) { rightalign(s); }, "ab"},
        {"rightalign all blank", " \t ", [](char* s, size_t) { rightalign(s); }, "   "},
        {"shiftleft", "abc", [](char* s, size_t) { shiftleft(s, 1); }, "bc "},
        {"shiftleft past the length", "abc", [](char* s, size_t) { shiftleft(s, 9); }, "   "},
        {"shiftleft none", "abc", [](char* s, size_t) { shiftleft(s, 0); }, "abc"},
        {"shiftright", "abc", [](char* s, size_t) { shiftright(s, 1); }, " ab"},
        {"shiftright twice", "abc", [](char* s, size_t) { shiftright(s, 2); }, "  a"},
        {"trimright blanks only", "ab \t  ", [](char* s, size_t) { trimright(s); }, "ab \t"},
        {"propercase Mc", "MCDONALD", [](char* s, size_t) { propercase(s); }, "McDonald"},
        {"propercase marks", "o'neil-smith jr.", [](char* s, size_t) { propercase(s); }, "O'Neil-Smith Jr."},
        {"propercase words", "VAN DER BERG", [](char* s, size_t) { propercase(s); }, "Van Der Berg"},
        {"propercase slash underscore", "a/b_c", [](char* s, size_t) { propercase(s); }, "A/B_C"},
        {"replace word", "Pitcher Smith",
         [](char* s, size_t n) { ASSERT_NE(replacesubstring(s, "pitcher", "P", n), nullptr); }, "P Smith"},
        {"replace missing", "Smith",
         [](char* s, size_t n) { EXPECT_EQ(replacesubstring(s, "Jones", "P", n), nullptr); }, "Smith"},
        {"replace stays in the room", "ab",
         [](char* s, size_t) { replacesubstring(s, "b", "bcdefgh", 5); }, "abcd"},
        {"insert middle", "abef", [](char* s, size_t n) { insertstring("cd", s, 2, n); }, "abcdef"},
        {"insert end", "ab", [](char* s, size_t n) { insertstring("cd", s, 2, n); }, "abcd"},
        {"insert stays in the room", "abcd", [](char* s, size_t) { insertstring("XY", s, 1, 5); }, "aXYb"},
        {"remove any case", "John SMITH jr", [](char* s, size_t) { removesubstring("smith ", s); }, "John jr"},
        {"replacechar", "a.b.c", [](char* s, size_t) { EXPECT_EQ(replacechar(s, '.', '/'), 2); }, "a/b/c"},
        {"replacechar empty", "", [](char* s, size_t) { EXPECT_EQ(replacechar(s, '.', '/'), 0); }, ""},
    };
    for (const Case& c : cases) {
        // A new zeroed buffer for each row, so nothing carries over from the row before. Its 64
        // bytes must stay larger than any input, since strcpy checks no length.
        char buf[64] = {};
        std::strcpy(buf, c.in);
        // An ASSERT inside a row's lambda returns from the lambda alone, so the comparison below
        // still runs for that row.
        c.edit(buf, sizeof buf);
        EXPECT_STREQ(buf, c.out) << c.name;
    }
}

TEST(StringHelpers, FindWithAndWithoutCase) {
    char hay[] = "john smith";
    // "smith" starts after the five characters of "john ", hence hay + 5. The result points into
    // the caller's own text.
    EXPECT_EQ(findnocase("SMITH", hay), hay + 5);
    // The needle matches at offset 5 for five characters and then meets the end of the text, which
    // must count as a miss.
    EXPECT_EQ(findnocase("smith and more", hay), nullptr) << "longer than what remains";
    EXPECT_EQ(findnocase("", hay), nullptr);
    char empty[] = "";
    EXPECT_EQ(findnocase("a", empty), nullptr);
    EXPECT_EQ(findstring("smith", hay), hay + 5);
    EXPECT_EQ(findstring("SMITH", hay), nullptr) << "exact";
    EXPECT_EQ(findstring("", hay), hay) << "an empty needle is found at the start";
    EXPECT_EQ(findstring("", empty), nullptr);
}

TEST(StringHelpers, ArraysKnowTheirRoom) {
    char name[8] = "Jo";
    // No size is passed: the room comes from the array. Of the 20 columns asked for, name[8] takes
    // seven and the terminator.
    padstring(name, 20);
    EXPECT_EQ(std::strlen(name), 7u);
    char line[6] = "abcde";
    // The array is already full. The whole result would be "123abcde", and five characters of it
    // fit beside the terminator, so the old tail is dropped, not the inserted text.
    insertstring("123", line, 0);
    EXPECT_STREQ(line, "123ab");
}

// The string forms both copies of the interface and the host share.
TEST(StringHelpers, TextForms) {
    const struct {
        std::string got, want;
    } cases[] = {
        {trimmedright("Harbor City   "), "Harbor City"},
        {trimmedright("   "), ""},
        {trimmedright(""), ""},
        {trimmedright("tab\t "), "tab\t"},
        {trimmedright(" lead"), " lead"},
        {lowercased("McDonald O'Neil"), "mcdonald o'neil"},
        {lowercased("\xC9t\xE9"), "\xC9t\xE9"},
        {fittedtext("Pine Valley", 4), "Pine"},
        {fittedtext("Ace", 6), "Ace   "},
        {fittedtext("", 2), "  "},
        {fittedtext("Ace", 0), ""},
    };
    // Trimming takes blanks but leaves a tab, and lowercasing leaves bytes above 127 as they are.
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// The host's message buffer takes what fits and stays terminated.
TEST(StringHelpers, AppendToMsgStaysInTheBuffer) {
    msg[0] = 0;
    appendtomsg("Bases ");
    appendtomsg("loaded");
    EXPECT_STREQ(msg, "Bases loaded");
    // Fills the buffer to three bytes short of its end. With the terminator there, two more
    // characters fit, so "abcdef" must be cut to "ab".
    std::memset(msg, 'x', sizeof msg - 3);
    msg[sizeof msg - 3] = 0;
    appendtomsg("abcdef");
    EXPECT_EQ(std::strlen(msg), sizeof msg - 1);
    EXPECT_EQ(std::string(msg + sizeof msg - 3), "ab");
    // The buffer is shared by the whole program, so it is emptied again for whatever runs next.
    msg[0] = 0;
}

}  // namespace
