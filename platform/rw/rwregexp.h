// RWCRegexp: the small regular-expression language of the edit fields'
// input masks, matched in time linear in the text.
//
// A pattern is a sequence of atoms, each optionally followed by '*' (zero
// or more, greedy). An atom is
//   - a bracket expression "[...]": single characters and ranges "a-z"
//     (byte order); a backslash makes the next character literal, so "\-",
//     "\]" and "\\" stand for themselves; a '-' first or last is literal;
//   - a backslash and any character: that character;
//   - any other character: itself.
// Nothing else is special. A pattern that breaks these rules (an unclosed
// bracket, an empty bracket, a reversed range, a '*' with nothing before
// it, a trailing backslash) has a bad status and matches nothing.
#pragma once

#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rw/rwcstring.h"
#include "platform/rw/rwdefs.h"

class RWCRegexp {
public:
    enum statVal { OK = 0, UNCLOSED_BRACKET, EMPTY_BRACKET, BAD_RANGE, NOTHING_TO_REPEAT, TRAILING_BACKSLASH };

    RWCRegexp(const char* pattern = "") { compile(pattern ? pattern : ""); }  // NOLINT
    RWCRegexp(const RWCString& pattern) { compile(pattern.str()); }          // NOLINT
    RWCRegexp& operator=(const char* pattern) {
        compile(pattern ? pattern : "");
        return *this;
    }

    statVal status() const { return status_; }
    const std::string& pattern() const { return pattern_; }

    // The leftmost match that starts at or after start, with greedy
    // repetition (the match a backtracking matcher finds first): its start,
    // and its length in *length when length is given. RW_NPOS (length 0)
    // when there is none, when start is past the end or the pattern is bad.
    size_t index(std::string_view text, size_t* length = nullptr, size_t start = 0) const;
    size_t index(const RWCString& text, size_t* length = nullptr, size_t start = 0) const {
        return index(std::string_view(text.data(), text.length()), length, start);
    }
    size_t index(const std::string& text, size_t* length = nullptr, size_t start = 0) const {
        return index(std::string_view(text), length, start);
    }
    size_t index(const char* text, size_t* length = nullptr, size_t start = 0) const {
        return index(std::string_view(text ? text : ""), length, start);
    }

private:
    struct Atom {
        std::bitset<256> set;
        bool star = false;
    };

    void compile(std::string_view pattern);

    std::string pattern_;
    std::vector<Atom> atoms_;
    statVal status_ = OK;
};
