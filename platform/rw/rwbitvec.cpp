/*
 * Packs the bits into 64-bit words, bit i being bit i % 64 of word i / 64. The unused high bits of
 * the last word stay clear, which count, lastTrue and equality rely on, so resize and setAll call
 * trim after touching whole words.
 */
#include "platform/rw/rwbitvec.h"

#include <bit>

void RWBitVec::resize(size_t n, bool initial) {
    size_t old = n_;
    n_ = n;
    w_.resize((n + 63) / 64, 0);
    trim();
    if (initial) {
        for (size_t i = old; i < n; ++i) setBit(i);
    }
}

void RWBitVec::trim() {
    // For 70 bits the mask is (1 << 6) - 1, keeping six bits of word 1. Multiples of 64, zero
    // included, skip this, so back() never meets an empty vector.
    if (n_ % 64 != 0) w_.back() &= (uint64_t{1} << (n_ % 64)) - 1;
}

void RWBitVec::setBit(size_t i) {
    if (i < n_) w_[i / 64] |= uint64_t{1} << (i % 64);
}

void RWBitVec::clearBit(size_t i) {
    if (i < n_) w_[i / 64] &= ~(uint64_t{1} << (i % 64));
}

void RWBitVec::setAll() {
    for (auto& w : w_) w = ~uint64_t{0};
    trim();
}

void RWBitVec::clearAll() {
    for (auto& w : w_) w = 0;
}

size_t RWBitVec::count() const {
    size_t n = 0;
    for (uint64_t w : w_) n += static_cast<size_t>(std::popcount(w));
    return n;
}

size_t RWBitVec::firstTrue() const {
    for (size_t k = 0; k < w_.size(); ++k) {
        if (w_[k]) return k * 64 + static_cast<size_t>(std::countr_zero(w_[k]));
    }
    return RW_NPOS;
}

size_t RWBitVec::lastTrue() const {
    for (size_t k = w_.size(); k-- > 0;) {
        // Word 1 with only bit 5 set has 58 leading zeros: 64 + 63 - 58 = 69.
        if (w_[k]) return k * 64 + 63 - static_cast<size_t>(std::countl_zero(w_[k]));
    }
    return RW_NPOS;
}
