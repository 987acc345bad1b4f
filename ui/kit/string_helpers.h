// In-place editing of the plain character strings that report lines, card
// texts, names and file names are kept in.
//
// The helpers that make a string longer (insertstring, replacesubstring,
// padstring) take the room of the buffer (its size, terminator included)
// and never write past it: a result that would not fit is cut at the
// buffer's end. For arrays the room is taken from the array's type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Replaces every character equal to from by to; the number replaced.
int replacechar(char* string, int from, char to);
// The first place of needle in haystack without regard to case, or null
// (an empty needle or haystack finds nothing).
char* findnocase(const char* needle, char* haystack);
// The first exact place of needle in haystack, or null; an empty needle is
// found at the start, an empty haystack finds nothing.
char* findstring(const char* needle, char* haystack);
// Removes the first occurrence of needle (any case): the haystack, or null
// when there is none.
char* removesubstring(const char* needle, char* haystack);
// Inserts at position (at most the string's length).
char* insertstring(const char* insert, char* string, int position, size_t room);
// Replaces the first occurrence of old (any case) by replacement: the
// string, or null when old does not occur.
char* replacesubstring(char* string, const char* old, const char* replacement, size_t room);
// Moves trailing white space to the front as blanks.
char* rightalign(char* string);
// Cuts or pads with blanks to exactly width characters (within the room).
char* padstring(char* string, int width, size_t room);
// n times: characters one place left, a blank into the last place.
void shiftleft(char* string, int n);
// n times: characters one place right (the last is lost), a blank first.
char* shiftright(char* string, int n);
// Removes trailing blanks (not other white space).
char* trimright(char* string);
// The text cut or padded with blanks to exactly width characters.
std::string fittedtext(const std::string& text, size_t width);
// Capitalises a name: McDonald, O'Neil-Smith Jr., Van Der Berg.
char* propercase(char* string);
// The character for string[position] in a proper-cased name, given that
// the characters before it have been done already.
char propercasechar(const char* start, int position, char character);

template <size_t N>
char* insertstring(const char* insert, char (&string)[N], int position) {
    return insertstring(insert, string, position, N);
}
template <size_t N>
char* replacesubstring(char (&string)[N], const char* old, const char* replacement) {
    return replacesubstring(string, old, replacement, N);
}
template <size_t N>
char* padstring(char (&string)[N], int width) {
    return padstring(string, width, N);
}

// Appends the text to the host's message buffer (msg), cut at its end.
void appendtomsg(const char* text);
