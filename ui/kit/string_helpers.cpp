/*
 * Edits NUL-terminated strings inside the caller's buffer, mostly by moving overlapping stretches
 * with memmove, so nothing is allocated except by fittedtext. Replacing a substring is a chain:
 * findnocase locates it, removesubstring closes the gap and insertstring opens a new one within
 * the room. propercase works from left to right because each character's case depends on the ones
 * already converted. appendtomsg is the one function here that writes to shared state, the host's
 * msg buffer.
 */
#include "ui/kit/string_helpers.h"

#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "host/globals.h"

namespace {

// The cast matters: toupper and tolower are undefined for negative values, which a plain char
// above 127 can be.
char upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }
char lower(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

int replacechar(char* string, int from, char to) {
    int count = 0;
    for (char* p = string; p && *p; ++p)
        if (*p == char(from)) {
            *p = to;
            ++count;
        }
    return count;
}

char* findnocase(const char* needle, char* haystack) {
    if (!needle || !haystack || !*needle || !*haystack) return nullptr;
    size_t n = std::strlen(needle), left = std::strlen(haystack);
    char lo = lower(needle[0]), up = upper(needle[0]);
    // left is the length still ahead of p, so the scan stops once the needle can no longer fit.
    for (char* p = haystack; left >= n; ++p, --left)
        if ((*p == lo || *p == up) && ::strncasecmp(p, needle, n) == 0) return p;
    return nullptr;
}

char* findstring(const char* needle, char* haystack) {
    if (!needle || !haystack || !*haystack) return nullptr;
    size_t n = std::strlen(needle);
    for (char* p = haystack; *p; ++p)
        if (std::strncmp(p, needle, n) == 0) return p;
    return nullptr;
}

char* removesubstring(const char* needle, char* haystack) {
    char* at = findnocase(needle, haystack);
    if (!at) return nullptr;
    size_t n = std::strlen(needle);
    // The extra 1 carries the terminator along with the tail.
    std::memmove(at, at + n, std::strlen(at + n) + 1);
    return haystack;
}

char* insertstring(const char* insert, char* string, int position, size_t room) {
    if (!string || !insert || room == 0) return string;
    size_t len = std::strlen(string);
    size_t pos = std::min(size_t(std::max(position, 0)), len);
    size_t add = std::strlen(insert);
    size_t last = room - 1;  // the terminator's place at the most
    if (pos >= last) return string;
    add = std::min(add, last - pos);
    // The inserted text has priority over the old tail. Inserting "XYZ" at 2 in "abcdef" with room
    // 8 gives last 7, add 3 and tail 2, so the result is "abXYZcd".
    size_t tail = std::min(len - pos, last - pos - add);
    // The tail must move before the copy, which would otherwise overwrite it.
    std::memmove(string + pos + add, string + pos, tail);
    std::memcpy(string + pos, insert, add);
    string[pos + add + tail] = '\0';
    return string;
}

char* replacesubstring(char* string, const char* old, const char* replacement, size_t room) {
    char* at = findnocase(old, string);
    if (!at) return nullptr;
    int position = int(at - string);
    // Searching from at removes the very occurrence found above, and position stays valid since
    // nothing before it moves.
    removesubstring(old, at);
    return insertstring(replacement ? replacement : "", string, position, room) ? string : nullptr;
}

char* rightalign(char* string) {
    if (!string) return string;
    size_t len = std::strlen(string), text = len;
    while (text > 0 && std::isspace(static_cast<unsigned char>(string[text - 1]))) --text;
    if (text == len) return string;
    // "ab  " has len 4 and text 2, so it becomes "  ab"; a string of white space only turns into
    // blanks.
    std::memmove(string + (len - text), string, text);
    std::memset(string, ' ', len - text);
    return string;
}

char* padstring(char* string, int width, size_t room) {
    if (!string || room == 0) return string;
    size_t w = std::min(size_t(std::max(width, 0)), room - 1);
    size_t len = std::strlen(string);
    if (len < w) std::memset(string + len, ' ', w - len);
    // This both ends the padding and cuts a longer string; width 12 with room 10 gives 9
    // characters.
    string[w] = '\0';
    return string;
}

void shiftleft(char* string, int n) {
    size_t len = string ? std::strlen(string) : 0;
    if (len == 0 || n < 1) return;
    size_t k = std::min(size_t(n), len);
    std::memmove(string, string + k, len - k);
    std::memset(string + len - k, ' ', k);
}

char* shiftright(char* string, int n) {
    size_t len = string ? std::strlen(string) : 0;
    if (len == 0 || n < 1) return string;
    size_t k = std::min(size_t(n), len);
    std::memmove(string + k, string, len - k);
    std::memset(string, ' ', k);
    return string;
}

char* trimright(char* string) {
    if (!string) return string;
    size_t len = std::strlen(string);
    while (len > 0 && string[len - 1] == ' ') string[--len] = '\0';
    return string;
}

char propercasechar(const char* start, int position, char character) {
    if (position <= 0) return upper(character);
    char before = start[position - 1];
    // The test for NUL is needed because strchr would match the list's own terminator.
    if (before && std::strchr(" ',-./_", before)) return upper(character);
    // Relies on the earlier characters being done: "MCDONALD" has become "Mc" by position 2, so
    // the D stays a capital.
    if (position >= 2 && start[position - 2] == 'M' && before == 'c') return upper(character);
    return lower(character);
}

char* propercase(char* string) {
    for (int i = 0; string && string[i]; ++i) string[i] = propercasechar(string, i, string[i]);
    return string;
}

std::string fittedtext(const std::string& text, size_t width) {
    std::string out(text, 0, std::min(width, text.size()));
    out.resize(width, ' ');
    return out;
}

void appendtomsg(const char* text) {
    // Stopping one short of the size leaves snprintf at least one byte for the terminator.
    size_t used = strnlen(msg, sizeof msg - 1);
    std::snprintf(msg + used, sizeof msg - used, "%s", text);
}
