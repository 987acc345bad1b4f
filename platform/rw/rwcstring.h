// RWCString: a value string of bytes (embedded NULs allowed) over
// std::string, with the operations the user interface and its keyed files use.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/rw/rwdefs.h"

class RWFile;

class RWCString {
public:
    enum caseCompare { exact, ignoreCase };

    RWCString() = default;
    RWCString(const char* s) : s_(s ? s : "") {}  // NOLINT: implicit, as callers pass C strings
    RWCString(const char* s, size_t n) : s_(s ? std::string(s, n) : std::string()) {}
    RWCString(const std::string& s) : s_(s) {}  // NOLINT
    RWCString(std::string_view s) : s_(s) {}    // NOLINT
    RWCString(char c, size_t n) : s_(n, c) {}

    const char* data() const { return s_.c_str(); }
    operator const char*() const { return s_.c_str(); }  // NOLINT: the C-string view callers print
    const std::string& str() const { return s_; }
    size_t length() const { return s_.size(); }
    bool isNull() const { return s_.empty(); }

    char operator[](size_t i) const { return i < s_.size() ? s_[i] : '\0'; }
    char& operator()(size_t i) { return s_.at(i); }
    // The substring of n bytes from start, clipped to the string.
    RWCString operator()(size_t start, size_t n) const;

    RWCString& operator=(const char* s) {
        s_ = s ? s : "";
        return *this;
    }
    RWCString& operator+=(const RWCString& o) { return append(o); }
    RWCString& operator+=(const char* s) { return append(s); }
    RWCString& append(const RWCString& o) {
        s_ += o.s_;
        return *this;
    }
    RWCString& append(const char* s, size_t n) {
        s_.append(s, n);
        return *this;
    }
    RWCString& append(char c, size_t n = 1) {
        s_.append(n, c);
        return *this;
    }
    RWCString& prepend(const RWCString& o) {
        s_.insert(0, o.s_);
        return *this;
    }
    RWCString& insert(size_t pos, const RWCString& o);
    RWCString& remove(size_t pos);
    RWCString& remove(size_t pos, size_t n);
    RWCString& replace(size_t pos, size_t n, const RWCString& o);
    // Bytes up to n are kept; the string is cut or padded with blanks.
    void resize(size_t n) { s_.resize(n, ' '); }

    // Compares as unsigned bytes: negative, 0 or positive.
    int compareTo(const RWCString& o, caseCompare c = exact) const;
    // Position of the first occurrence of pattern at or after start.
    size_t index(const RWCString& pattern, size_t start = 0, caseCompare c = exact) const;
    bool contains(const RWCString& pattern, caseCompare c = exact) const {
        return index(pattern, 0, c) != RW_NPOS;
    }
    size_t first(char c) const;
    size_t last(char c) const;

    void toLower();
    void toUpper();
    unsigned hash(caseCompare c = exact) const;

    // A string value at the file's current position: a 32-bit length and
    // the bytes, so its block needs length + 4 bytes.
    bool saveOn(RWFile& file) const;
    // Reads a value written by saveOn; false (and the string unchanged) when
    // the file holds no whole value there.
    bool restoreFrom(RWFile& file);

    friend bool operator==(const RWCString& a, const RWCString& b) { return a.s_ == b.s_; }
    friend bool operator==(const RWCString& a, const char* b) { return a.s_ == (b ? b : ""); }
    friend bool operator<(const RWCString& a, const RWCString& b) { return a.compareTo(b) < 0; }
    friend RWCString operator+(const RWCString& a, const RWCString& b) { return RWCString(a.s_ + b.s_); }
    friend RWCString operator+(const RWCString& a, const char* b) { return RWCString(a.s_ + (b ? b : "")); }
    friend RWCString operator+(const char* a, const RWCString& b) { return RWCString((a ? a : "") + b.s_); }

private:
    std::string s_;
};

RWCString toLower(const RWCString& s);
RWCString toUpper(const RWCString& s);
