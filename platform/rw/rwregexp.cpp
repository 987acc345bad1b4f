#include "platform/rw/rwregexp.h"

#include <cstdint>

void RWCRegexp::compile(std::string_view p) {
    pattern_.assign(p);
    atoms_.clear();
    status_ = OK;
    auto fail = [this](statVal why) {
        atoms_.clear();
        status_ = why;
    };
    auto byte = [](char c) { return static_cast<unsigned char>(c); };
    size_t i = 0;
    while (i < p.size()) {
        char c = p[i];
        if (c == '*') {
            if (atoms_.empty() || atoms_.back().star) return fail(NOTHING_TO_REPEAT);
            atoms_.back().star = true;
            ++i;
            continue;
        }
        Atom atom;
        if (c == '\\') {
            if (i + 1 >= p.size()) return fail(TRAILING_BACKSLASH);
            atom.set.set(byte(p[i + 1]));
            i += 2;
        } else if (c == '[') {
            ++i;
            bool any = false;
            bool closed = false;
            while (i < p.size()) {
                if (p[i] == ']') {
                    closed = true;
                    ++i;
                    break;
                }
                // One member: a character (escaped or not), maybe a range.
                auto member = [&](size_t& at, unsigned char& out) {
                    if (p[at] == '\\') {
                        if (at + 1 >= p.size()) return false;
                        ++at;
                    }
                    out = byte(p[at++]);
                    return true;
                };
                unsigned char lo = 0;
                if (!member(i, lo)) return fail(TRAILING_BACKSLASH);
                unsigned char hi = lo;
                if (i + 1 < p.size() && p[i] == '-' && p[i + 1] != ']') {
                    ++i;
                    if (!member(i, hi)) return fail(TRAILING_BACKSLASH);
                    if (hi < lo) return fail(BAD_RANGE);
                }
                for (unsigned v = lo; v <= hi; ++v) atom.set.set(v);
                any = true;
            }
            if (!closed) return fail(UNCLOSED_BRACKET);
            if (!any) return fail(EMPTY_BRACKET);
        } else {
            atom.set.set(byte(c));
            ++i;
        }
        atoms_.push_back(atom);
    }
}

// A Pike machine over the atoms: every state is at most once on a list, so
// the work is the text's length times the pattern's. Threads are kept in
// priority order (the order a backtracking matcher would try them: for a
// starred atom, taking one more character before going on; an earlier
// start before a later one), so the match found is the backtracking one.
size_t RWCRegexp::index(std::string_view text, size_t* length, size_t start) const {
    if (length) *length = 0;
    if (status_ != OK || start > text.size()) return RW_NPOS;

    const size_t accept = atoms_.size();
    struct Thread {
        size_t state;
        size_t start;
    };
    std::vector<Thread> now, next;
    now.reserve(accept + 1);
    next.reserve(accept + 1);
    // The position at which each state was last put on a list.
    std::vector<size_t> mark(accept + 1, RW_NPOS);

    // Adds a state and what it reaches without reading, in priority order.
    auto add = [&](std::vector<Thread>& list, size_t state, size_t from, size_t stamp) {
        for (;;) {
            if (mark[state] == stamp) return;
            mark[state] = stamp;
            list.push_back({state, from});
            if (state == accept || !atoms_[state].star) return;
            ++state;  // skipping the starred atom: lower priority than taking it
        }
    };

    size_t found = RW_NPOS, found_end = 0;
    for (size_t pos = start;; ++pos) {
        // Stamps: list for position pos uses pos; the one being built uses pos + 1.
        if (found == RW_NPOS) add(now, 0, pos, pos);
        if (now.empty()) break;
        for (const Thread& t : now) {
            if (t.state == accept) {
                found = t.start;
                found_end = pos;
                break;  // everything behind this thread has lower priority
            }
            if (pos < text.size() && atoms_[t.state].set.test(static_cast<unsigned char>(text[pos]))) {
                add(next, atoms_[t.state].star ? t.state : t.state + 1, t.start, pos + 1);
            }
        }
        if (pos >= text.size()) break;
        now.swap(next);
        next.clear();
    }
    if (found != RW_NPOS && length) *length = found_end - found;
    return found;
}
