// A plain backtracking matcher over the same language as RWCRegexp, used
// only to check it on small inputs: it tries the starred atom's longest run
// first and backs off, which defines the match RWCRegexp must find.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/rw/rwregexp.h"

namespace rwref {

struct Atom {
    bool set[256] = {};
    bool star = false;
};

// Parses the pattern; false when RWCRegexp would give it a bad status.
inline bool parse(std::string_view p, std::vector<Atom>& out) {
    out.clear();
    auto u = [](char c) { return static_cast<unsigned char>(c); };
    for (size_t i = 0; i < p.size();) {
        if (p[i] == '*') {
            if (out.empty() || out.back().star) return false;
            out.back().star = true;
            ++i;
            continue;
        }
        Atom a;
        if (p[i] == '\\') {
            if (i + 1 >= p.size()) return false;
            a.set[u(p[i + 1])] = true;
            i += 2;
        } else if (p[i] == '[') {
            size_t j = i + 1;
            bool any = false, closed = false;
            while (j < p.size()) {
                if (p[j] == ']') {
                    closed = true;
                    ++j;
                    break;
                }
                if (p[j] == '\\' && j + 1 >= p.size()) return false;
                unsigned char lo = p[j] == '\\' ? u(p[j + 1]) : u(p[j]);
                j += p[j] == '\\' ? 2 : 1;
                unsigned char hi = lo;
                if (j + 1 < p.size() && p[j] == '-' && p[j + 1] != ']') {
                    ++j;
                    if (p[j] == '\\' && j + 1 >= p.size()) return false;
                    hi = p[j] == '\\' ? u(p[j + 1]) : u(p[j]);
                    j += p[j] == '\\' ? 2 : 1;
                    if (hi < lo) return false;
                }
                for (unsigned v = lo; v <= hi; ++v) a.set[v] = true;
                any = true;
            }
            if (!closed || !any) return false;
            i = j;
        } else {
            a.set[u(p[i])] = true;
            ++i;
        }
        out.push_back(a);
    }
    return true;
}

// End of the first match of atoms[k..] at pos, or npos.
inline size_t match_here(const std::vector<Atom>& atoms, size_t k, std::string_view t, size_t pos) {
    if (k == atoms.size()) return pos;
    const Atom& a = atoms[k];
    if (!a.star) {
        if (pos < t.size() && a.set[static_cast<unsigned char>(t[pos])]) return match_here(atoms, k + 1, t, pos + 1);
        return RW_NPOS;
    }
    size_t run = pos;
    while (run < t.size() && a.set[static_cast<unsigned char>(t[run])]) ++run;
    for (size_t end = run + 1; end-- > pos;) {
        size_t r = match_here(atoms, k + 1, t, end);
        if (r != RW_NPOS) return r;
    }
    return RW_NPOS;
}

inline size_t index(std::string_view pattern, std::string_view t, size_t* len, size_t start) {
    std::vector<Atom> atoms;
    *len = 0;
    if (!parse(pattern, atoms) || start > t.size()) return RW_NPOS;
    for (size_t s = start; s <= t.size(); ++s) {
        size_t e = match_here(atoms, 0, t, s);
        if (e != RW_NPOS) {
            *len = e - s;
            return s;
        }
    }
    return RW_NPOS;
}

}  // namespace rwref
