/*
 * Implements the string's editing, comparison, searching and hashing on top of a std::string.
 * Positions are checked or clamped before they reach it, so one past the end gives an empty
 * result, no change or an append instead of an exception. Case-insensitive work goes through one
 * ASCII fold, which keeps comparison, search and hash in agreement.
 */
#include "platform/rw/rwcstring.h"

#include <algorithm>

namespace {

// Case folding in the C locale: only the ASCII letters change, whatever
// locale the process runs in.
unsigned char fold(char c) {
    auto u = static_cast<unsigned char>(c);
    return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + ('a' - 'A')) : u;
}

// The caller must ensure that at + p.size() does not exceed s.size(); nothing is checked here.
bool same_at(const std::string& s, size_t at, const std::string& p, RWCString::caseCompare c) {
    for (size_t i = 0; i < p.size(); ++i) {
        if (c == RWCString::exact ? s[at + i] != p[i] : fold(s[at + i]) != fold(p[i])) return false;
    }
    return true;
}

}  // namespace

RWCString RWCString::operator()(size_t start, size_t n) const {
    if (start >= s_.size()) return RWCString();
    return RWCString(s_.substr(start, n));
}

RWCString& RWCString::insert(size_t pos, const RWCString& o) {
    // A position past the end is clamped, so the text is appended.
    s_.insert(std::min(pos, s_.size()), o.s_);
    return *this;
}

RWCString& RWCString::remove(size_t pos) {
    if (pos < s_.size()) s_.erase(pos);
    return *this;
}

RWCString& RWCString::remove(size_t pos, size_t n) {
    if (pos < s_.size()) s_.erase(pos, n);
    return *this;
}

RWCString& RWCString::replace(size_t pos, size_t n, const RWCString& o) {
    // A position equal to the length is allowed and appends; anything beyond leaves the string
    // unchanged.
    if (pos <= s_.size()) s_.replace(pos, n, o.s_);
    return *this;
}

int RWCString::compareTo(const RWCString& o, caseCompare c) const {
    size_t n = std::min(s_.size(), o.s_.size());
    for (size_t i = 0; i < n; ++i) {
        // Bytes are compared unsigned, so 0xE9 sorts after 'z' even where char is signed.
        unsigned char a = c == exact ? static_cast<unsigned char>(s_[i]) : fold(s_[i]);
        unsigned char b = c == exact ? static_cast<unsigned char>(o.s_[i]) : fold(o.s_[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    if (s_.size() == o.s_.size()) return 0;
    // With a common prefix the shorter string comes first: "ab" before "abc".
    return s_.size() < o.s_.size() ? -1 : 1;
}

size_t RWCString::index(const RWCString& pattern, size_t start, caseCompare c) const {
    const std::string& p = pattern.s_;
    // Testing start first keeps the unsigned subtraction from wrapping. An empty pattern passes
    // and matches at start, even when start equals the length.
    if (start > s_.size() || p.size() > s_.size() - start) return RW_NPOS;
    for (size_t at = start; at + p.size() <= s_.size(); ++at) {
        if (same_at(s_, at, p, c)) return at;
    }
    return RW_NPOS;
}

size_t RWCString::first(char c) const {
    size_t at = s_.find(c);
    return at == std::string::npos ? RW_NPOS : at;
}

size_t RWCString::last(char c) const {
    size_t at = s_.rfind(c);
    return at == std::string::npos ? RW_NPOS : at;
}

void RWCString::toLower() {
    for (char& c : s_) c = static_cast<char>(fold(c));
}

void RWCString::toUpper() {
    for (char& c : s_) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - ('a' - 'A'));
    }
}

// Strings equal under c hash alike only when hashed with the same c: "Ab" and "aB" agree when
// folded, but their exact hashes are computed from different bytes.
unsigned RWCString::hash(caseCompare c) const {
    // FNV-1a over the (folded) bytes.
    unsigned h = 2166136261u;
    for (char ch : s_) {
        h ^= c == exact ? static_cast<unsigned char>(ch) : fold(ch);
        h *= 16777619u;
    }
    return h;
}

RWCString toLower(const RWCString& s) {
    RWCString r(s);
    r.toLower();
    return r;
}

RWCString toUpper(const RWCString& s) {
    RWCString r(s);
    r.toUpper();
    return r;
}
