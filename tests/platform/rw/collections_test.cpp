// Strings, ordered collections, bit vectors and ordered vectors, as the
// list boxes, report boxes, chart views and the undo manager use them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/rw/rwbitvec.h"
#include "platform/rw/rwcollect.h"
#include "platform/rw/rwcstring.h"
#include "platform/rw/rwgvector.h"
#include "platform/rw/rwordered.h"

namespace collections_test {

namespace {

// Counts destructions, to prove ownership rules.
struct Tracked : RWCollectable {
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    ~Tracked() override { ++*deaths_; }
    int* deaths_;
};

TEST(RWCString, ValueOperations) {
    RWCString s("Pitcher Smith");
    EXPECT_EQ(s.length(), 13u);
    EXPECT_EQ(s.index("smith"), RW_NPOS);
    EXPECT_EQ(s.index("smith", 0, RWCString::ignoreCase), 8u);
    EXPECT_EQ(s.index("Smith", 9), RW_NPOS);
    EXPECT_EQ(s.index("Smith", 99), RW_NPOS);
    EXPECT_EQ(s(8, 100), "Smith");
    EXPECT_EQ(s(99, 1), "");
    EXPECT_EQ(s.first('t'), 2u);
    EXPECT_EQ(s.last('t'), 11u);
    EXPECT_LT(RWCString("abc").compareTo("abd"), 0);
    EXPECT_LT(RWCString("ab").compareTo("abc"), 0);
    EXPECT_EQ(RWCString("ABC").compareTo("abc", RWCString::ignoreCase), 0);
    // Bytes above 127 order after ASCII (unsigned), and do not fold.
    EXPECT_GT(RWCString("\xE9").compareTo("z"), 0);
    EXPECT_NE(RWCString("\xC9").compareTo("\xE9", RWCString::ignoreCase), 0);
    EXPECT_EQ(toUpper("o'neil-1"), "O'NEIL-1");
    RWCString t;
    EXPECT_TRUE(t.isNull());
    t += "Undo ";
    t += RWCString("Trade");
    EXPECT_EQ(t, "Undo Trade");
    EXPECT_EQ(RWCString(nullptr), "");
    // Embedded NULs are part of the value.
    EXPECT_EQ(RWCString("a\0b", 3).length(), 3u);
    EXPECT_NE(RWCString("a\0b", 3), RWCString("a"));
}

TEST(RWCollectable, IdentityAndValueEquality) {
    int deaths = 0;
    Tracked a(&deaths), b(&deaths);
    EXPECT_TRUE(a.isEqual(&a));
    EXPECT_FALSE(a.isEqual(&b));
    RWCollectableString s1("abc"), s2("abc"), s3("ABC");
    RWCollectableInt i1(5), i2(5);
    EXPECT_TRUE(s1.isEqual(&s2));
    EXPECT_FALSE(s1.isEqual(&s3));
    EXPECT_FALSE(s1.isEqual(&a));
    EXPECT_FALSE(s1.isEqual(nullptr));
    EXPECT_TRUE(i1.isEqual(&i2));
    EXPECT_FALSE(i1.isEqual(&s1));
    EXPECT_GT(s1.compareTo(&s3), 0);
    EXPECT_EQ(s1.hash(), s2.hash());
}

TEST(RWOrdered, InsertIndexFindRemove) {
    RWCollectableString a("a"), b("b"), c("c"), b2("b");
    RWOrdered list;
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.insert(&a), &a);
    list.insert(&c);
    EXPECT_EQ(list.insertAt(1, &b), &b);
    EXPECT_EQ(list.insertAt(9, &b), nullptr);  // past the end: refused
    EXPECT_EQ(list.insert(nullptr), nullptr);
    ASSERT_EQ(list.entries(), 3u);
    EXPECT_EQ(list[0], &a);
    EXPECT_EQ(list(1), &b);
    EXPECT_EQ(list.at(3), nullptr);
    EXPECT_EQ(list.last(), &c);
    // Found by value: an equal string that is not in the list finds the member.
    EXPECT_EQ(list.find(&b2), &b);
    EXPECT_EQ(list.index(&b2), 1u);
    RWCollectableString z("z");
    EXPECT_EQ(list.find(&z), nullptr);
    EXPECT_EQ(list.index(&z), RW_NPOS);
    list.append(&b2);
    EXPECT_EQ(list.occurrencesOf(&b), 2u);
    EXPECT_EQ(list.remove(&b2), &b);  // the first equal one goes
    EXPECT_EQ(list.index(&b2), 2u);
    EXPECT_EQ(list.removeAt(7), nullptr);
    std::string order;
    for (RWCollectable* item : list) order += static_cast<RWCollectableString*>(item)->data();
    EXPECT_EQ(order, "acb");
}

TEST(RWOrdered, ClearAndDestroyOwnsEachItemOnce) {
    int deaths = 0;
    RWOrdered list;
    auto* shared = new Tracked(&deaths);
    list.insert(shared);
    list.insert(new Tracked(&deaths));
    list.insert(shared);  // held twice: destroyed once
    list.clearAndDestroy();
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(list.isEmpty());

    // clear() leaves the items alone; a window list does not own its windows.
    Tracked kept(&deaths);
    list.insert(&kept);
    list.clear();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(list.entries(), 0u);
    list.insert(new Tracked(&deaths));
    RWCollectable* first = list.first();
    list.removeAndDestroy(first);
    EXPECT_EQ(deaths, 3);
}

TEST(RWOrdered, ElementWiseEquality) {
    // The chart view skips the second caption list when it equals the first.
    RWCollectableString a1("1"), a2("2"), b1("1"), b2("2"), other("3");
    RWOrdered x, y;
    EXPECT_TRUE(x == y);
    x.insert(&a1);
    x.insert(&a2);
    y.insert(&b1);
    EXPECT_FALSE(x == y);  // different lengths
    y.insert(&b2);
    EXPECT_TRUE(x == y);  // distinct objects, equal values
    y.removeAt(1);
    y.insert(&other);
    EXPECT_TRUE(x != y);
    RWOrdered reversed;
    reversed.insert(&b2);
    reversed.insert(&b1);
    EXPECT_FALSE(x == reversed);  // order counts
}

TEST(RWBitVec, TableOfCases) {
    // What the list box asks of its selection and mark vectors.
    struct Case {
        const char* name;
        size_t length;
        std::vector<size_t> set;
        std::vector<size_t> cleared;
        size_t count, first, last;
    };
    const Case cases[] = {
        {"empty", 0, {}, {}, 0, RW_NPOS, RW_NPOS},
        {"none set", 10, {}, {}, 0, RW_NPOS, RW_NPOS},
        {"one", 10, {4}, {}, 1, 4, 4},
        {"ends", 130, {0, 129}, {}, 2, 0, 129},
        {"word edges", 200, {63, 64, 127, 128}, {}, 4, 63, 128},
        {"set then cleared", 70, {3, 65, 66}, {65}, 2, 3, 66},
        {"out of range ignored", 8, {8, 100, 2}, {200}, 1, 2, 2},
    };
    for (const auto& c : cases) {
        RWBitVec v(c.length);
        for (size_t i : c.set) v.setBit(i);
        for (size_t i : c.cleared) v.clearBit(i);
        EXPECT_EQ(v.length(), c.length) << c.name;
        EXPECT_EQ(v.count(), c.count) << c.name;
        EXPECT_EQ(sum(v), c.count) << c.name;
        EXPECT_EQ(firstTrue(v), c.first) << c.name;
        EXPECT_EQ(lastTrue(v), c.last) << c.name;
        EXPECT_FALSE(v.testBit(c.length)) << c.name;
    }
}

TEST(RWBitVec, ResizeKeepsBitsAndClearsNewOnes) {
    RWBitVec v(5);
    v.setBit(1);
    v.setBit(4);
    v.resize(6);  // AddRow: one more clear bit
    EXPECT_TRUE(v[1]);
    EXPECT_TRUE(v[4]);
    EXPECT_FALSE(v[5]);
    v.resize(3);  // bits past the length are dropped for good
    EXPECT_EQ(v.count(), 1u);
    v.resize(100);
    EXPECT_FALSE(v.testBit(4));
    EXPECT_EQ(v.lastTrue(), 1u);
    v.setAll();  // SelectAll
    EXPECT_EQ(v.count(), 100u);
    v.resize(0);  // ClearRows
    EXPECT_EQ(v.count(), 0u);
    EXPECT_EQ(v.firstTrue(), RW_NPOS);
    // Copies are bit for bit (SetBlueRows keeps its own copy).
    RWBitVec a(70), b(70);
    a.setBit(69);
    EXPECT_NE(a, b);
    b = a;
    EXPECT_EQ(a, b);
    EXPECT_NE(a, RWBitVec(71));
}

TEST(RWGOrderedVector, SelectedRowsInOrder) {
    intRWGOrderedVector rows;
    EXPECT_TRUE(rows.isEmpty());
    for (int r : {2, 5, 9}) rows.insert(r);
    EXPECT_EQ(rows.entries(), 3u);
    EXPECT_EQ(rows[1], 5);
    EXPECT_EQ(rows.index(9), 2u);
    EXPECT_EQ(rows.index(4), RW_NPOS);
    EXPECT_TRUE(rows.insertAt(0, 1));
    EXPECT_FALSE(rows.insertAt(9, 1));
    EXPECT_TRUE(rows.removeAt(3));
    EXPECT_FALSE(rows.removeAt(3));
    rows(0) = 7;
    EXPECT_EQ((std::vector<int>(rows.begin(), rows.end())), (std::vector<int>{7, 2, 5}));
    EXPECT_THROW(rows[3], std::out_of_range);
    rows.clear();
    EXPECT_EQ(rows.entries(), 0u);
}

}  // namespace

}  // namespace collections_test
