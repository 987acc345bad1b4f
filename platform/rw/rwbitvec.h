// RWBitVec: a vector of bits of a given length. Bits outside the length
// read as clear, and setting or clearing them does nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rw/rwdefs.h"

class RWBitVec {
public:
    RWBitVec() = default;
    explicit RWBitVec(size_t n, bool initial = false) { resize(n, initial); }

    size_t length() const { return n_; }
    // New bits are clear (or initial); bits past the new length are dropped.
    void resize(size_t n, bool initial = false);

    void setBit(size_t i);
    void clearBit(size_t i);
    void setBit(size_t i, bool on) { on ? setBit(i) : clearBit(i); }
    bool testBit(size_t i) const { return i < n_ && (w_[i / 64] >> (i % 64) & 1u); }
    bool operator[](size_t i) const { return testBit(i); }
    bool operator()(size_t i) const { return testBit(i); }

    void setAll();
    void clearAll();

    size_t count() const;
    // Index of the first or last set bit, RW_NPOS when none is set.
    size_t firstTrue() const;
    size_t lastTrue() const;

    bool operator==(const RWBitVec& o) const { return n_ == o.n_ && w_ == o.w_; }
    bool operator!=(const RWBitVec& o) const { return !(*this == o); }

private:
    void trim();

    size_t n_ = 0;
    std::vector<uint64_t> w_;  // bits past n_ are always clear
};

inline size_t sum(const RWBitVec& v) { return v.count(); }
inline size_t firstTrue(const RWBitVec& v) { return v.firstTrue(); }
inline size_t lastTrue(const RWBitVec& v) { return v.lastTrue(); }
