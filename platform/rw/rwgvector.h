// An ordered vector of plain values (the selected rows of a list, the
// player references of a selection): append, index, insert and remove by
// position. intRWGOrderedVector is the vector of ints.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/rw/rwdefs.h"

template <class T>
class RWGOrderedVector {
public:
    explicit RWGOrderedVector(size_t capacity = 64) { v_.reserve(capacity); }

    size_t entries() const { return v_.size(); }
    size_t length() const { return v_.size(); }
    bool isEmpty() const { return v_.empty(); }

    void insert(const T& value) { v_.push_back(value); }
    void append(const T& value) { v_.push_back(value); }
    // Inserts before i; false when i is past the end.
    bool insertAt(size_t i, const T& value) {
        if (i > v_.size()) return false;
        v_.insert(v_.begin() + static_cast<std::ptrdiff_t>(i), value);
        return true;
    }
    bool removeAt(size_t i) {
        if (i >= v_.size()) return false;
        v_.erase(v_.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    void clear() { v_.clear(); }

    // Checked element access (an index past the end throws std::out_of_range).
    T& operator[](size_t i) { return v_.at(i); }
    const T& operator[](size_t i) const { return v_.at(i); }
    T& operator()(size_t i) { return v_.at(i); }
    const T& operator()(size_t i) const { return v_.at(i); }

    // Index of the first element equal to value, or RW_NPOS.
    size_t index(const T& value) const {
        for (size_t i = 0; i < v_.size(); ++i) {
            if (v_[i] == value) return i;
        }
        return RW_NPOS;
    }
    bool contains(const T& value) const { return index(value) != RW_NPOS; }

    const T* data() const { return v_.data(); }
    auto begin() const { return v_.begin(); }
    auto end() const { return v_.end(); }
    bool operator==(const RWGOrderedVector& o) const { return v_ == o.v_; }

private:
    std::vector<T> v_;
};

using intRWGOrderedVector = RWGOrderedVector<int>;
