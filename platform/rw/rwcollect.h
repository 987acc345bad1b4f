// RWCollectable: the polymorphic base of everything the collections hold.
// Equality defaults to identity; a class with a value (a string, a number)
// overrides isEqual, compareTo and hash together.
#pragma once

#include "platform/rw/rwcstring.h"
#include "platform/rw/rwdefs.h"

class RWCollectable {
public:
    virtual ~RWCollectable() = default;

    virtual RWClassID isA() const { return 0; }
    // True when the other object stands for the same value; by default only
    // the object itself does.
    virtual bool isEqual(const RWCollectable* other) const { return other == this; }
    // Negative, 0 or positive; by default by address, so an order exists.
    virtual int compareTo(const RWCollectable* other) const;
    virtual unsigned hash() const;
};

// A collectable string: equal to another collectable string of the same bytes.
class RWCollectableString : public RWCollectable, public RWCString {
public:
    using RWCString::RWCString;
    RWCollectableString() = default;
    RWCollectableString(const RWCString& s) : RWCString(s) {}  // NOLINT

    static constexpr RWClassID classID = 0xC032;
    RWClassID isA() const override { return classID; }
    bool isEqual(const RWCollectable* other) const override;
    int compareTo(const RWCollectable* other) const override;
    unsigned hash() const override { return RWCString::hash(); }
};

// A collectable integer.
class RWCollectableInt : public RWCollectable {
public:
    explicit RWCollectableInt(int v = 0) : value_(v) {}
    int value() const { return value_; }
    void value(int v) { value_ = v; }

    static constexpr RWClassID classID = 0xC018;
    RWClassID isA() const override { return classID; }
    bool isEqual(const RWCollectable* other) const override;
    int compareTo(const RWCollectable* other) const override;
    unsigned hash() const override { return static_cast<unsigned>(value_); }

private:
    int value_;
};
