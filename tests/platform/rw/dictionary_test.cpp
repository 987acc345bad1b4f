// The sorted vector the encyclopedia's name lists use and the hash
// dictionary the league rebuild keeps its player keys in.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/rw/rwcollect.h"
#include "platform/rw/rwhashdict.h"
#include "platform/rw/rwsorted.h"

namespace dictionary_test {

namespace {

// A name ordered by last name, then initial, as the encyclopedia's list
// strings are ("J.Smith" after "A.Smith", both after "B.Jones").
struct NameString : RWCollectableString {
    using RWCollectableString::RWCollectableString;
    int compareTo(const RWCollectable* other) const override {
        const auto* o = static_cast<const RWCollectableString*>(static_cast<const NameString*>(other));
        const char* a = data();
        const char* b = o->data();
        if (std::strlen(a) > 1 && a[1] == '.' && std::strlen(b) > 2) {
            int c = std::strcmp(a + 2, b + 2);
            if (c) return c < 0 ? -1 : 1;
        }
        int c = std::strcmp(a, b);
        return c < 0 ? -1 : c > 0 ? 1 : 0;
    }
};

struct Tracked : RWCollectableInt {
    Tracked(int v, int* deaths) : RWCollectableInt(v), deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }
    int* deaths_;
};

std::vector<std::string> texts(const RWSortedVector& v) {
    std::vector<std::string> out;
    for (RWCollectable* c : v) out.push_back(static_cast<NameString*>(c)->data());
    return out;
}

TEST(RWSortedVector, KeepsItemsInTheirOwnOrderAndFindsThem) {
    RWSortedVector v;
    for (const char* n : {"J.Smith", "B.Jones", "A.Smith", "C.Adams", "A.Smith"}) v.insert(new NameString(n));
    EXPECT_EQ(texts(v), (std::vector<std::string>{"C.Adams", "B.Jones", "A.Smith", "A.Smith", "J.Smith"}));
    NameString probe("A.Smith"), absent("Z.Zed");
    EXPECT_EQ(v.index(&probe), 2u);
    EXPECT_EQ(v.occurrencesOf(&probe), 2u);
    EXPECT_EQ(v.find(&absent), nullptr);
    EXPECT_EQ(v.index(&absent), RW_NPOS);
    // An equal item goes after those already held.
    auto* later = new NameString("A.Smith");
    v.insert(later);
    EXPECT_EQ(v.at(4), later);
    delete v.remove(&probe);
    EXPECT_EQ(v.entries(), 5u);
    EXPECT_EQ(v.insert(nullptr), nullptr);
    EXPECT_EQ(v.at(99), nullptr);
    v.clearAndDestroy();
    EXPECT_TRUE(v.isEmpty());
}

TEST(RWHashDictionary, MapsKeysByValueAndDestroysEachObjectOnce) {
    int deaths = 0;
    RWHashDictionary d;
    auto* key = new RWCollectableString("B1997NYYJJeter");
    EXPECT_EQ(d.insertKeyAndValue(key, new Tracked(1, &deaths)), key);
    d.insertKeyAndValue(new RWCollectableString("P1997BOSRClemens"), new Tracked(2, &deaths));
    // A second key of the same text keeps the first pair.
    RWCollectableString again("B1997NYYJJeter");
    auto* extra = new Tracked(9, &deaths);
    EXPECT_EQ(d.insertKeyAndValue(&again, extra), key);
    delete extra;
    EXPECT_EQ(d.entries(), 2u);
    ASSERT_NE(d.findValue(&again), nullptr);
    EXPECT_EQ(static_cast<RWCollectableInt*>(d.findValue(&again))->value(), 1);
    RWCollectableString missing("nobody");
    EXPECT_EQ(d.findValue(&missing), nullptr);
    EXPECT_FALSE(d.contains(&missing));

    // Replacing a value answers the old one.
    auto* two = new Tracked(7, &deaths);
    RWCollectable* old = d.findValue(&again, two);
    EXPECT_EQ(static_cast<RWCollectableInt*>(old)->value(), 1);
    delete old;
    RWCollectable* value = nullptr;
    EXPECT_EQ(d.findKeyAndValue(&again, value), key);
    EXPECT_EQ(value, two);

    // Integer keys hash and compare by value too.
    RWHashDictionary teams;
    RWCollectableInt k1(5), k2(5);
    RWCollectableInt v1(12);
    teams.insertKeyAndValue(&k1, &v1);
    EXPECT_EQ(teams.findValue(&k2), &v1);
    EXPECT_EQ(teams.remove(&k2), &k1);
    EXPECT_TRUE(teams.isEmpty());

    const int before = deaths;
    d.clearAndDestroy();
    EXPECT_EQ(deaths, before + 2) << "each value destroyed once";
    EXPECT_EQ(d.entries(), 0u);
}

}  // namespace

}  // namespace dictionary_test
