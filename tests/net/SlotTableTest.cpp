// The slot-ordered keyed tables: enumeration in slot order with the most recently freed slot
// reused first, one entry per key, and the package index of the pending table.
#include "net/SlotTable.h"
#include "net/MaxSlotTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using KES::ENLACER_lib::MaxSlotTree;
using KES::ENLACER_lib::SlotTable;

std::vector<std::string> keys(const SlotTable<int>& t) {
    std::vector<std::string> out;
    t.ForEach([&](const std::string& k, int) { out.push_back(k); });
    return out;
}

TEST(SlotTable, EnumeratesInSlotOrderReusingTheMostRecentlyFreedSlot) {
    SlotTable<int> t;
    for (const char* k : {"a", "b", "c", "d"})
        ASSERT_TRUE(t.Add(k, 1));
    EXPECT_EQ(keys(t), (std::vector<std::string>{"a", "b", "c", "d"}));
    t.Remove("b");
    t.Remove("d");
    ASSERT_TRUE(t.Add("e", 2)); // takes d's slot, freed last
    ASSERT_TRUE(t.Add("f", 3)); // then b's
    ASSERT_TRUE(t.Add("g", 4)); // then a new slot
    EXPECT_EQ(keys(t), (std::vector<std::string>{"a", "f", "c", "e", "g"}));
    EXPECT_EQ(t.size(), 5u);
}

TEST(SlotTable, HoldsOneEntryPerKey) {
    SlotTable<int> t;
    ASSERT_TRUE(t.Add("x", 1));
    EXPECT_FALSE(t.Add("x", 2));
    EXPECT_EQ(*t.Find("x"), 1);
    EXPECT_EQ(t.size(), 1u);
    EXPECT_FALSE(t.Remove("y"));
    EXPECT_TRUE(t.Remove("x"));
    EXPECT_EQ(t.Find("x"), nullptr);
}

TEST(SlotTable, SnapshotStaysValidWhileTheTableChanges) {
    SlotTable<int> t;
    for (int i = 0; i < 5; ++i)
        t.Add("k" + std::to_string(i), i);
    const auto snapshot = t.Snapshot();
    for (int i = 0; i < 5; ++i)
        t.Remove("k" + std::to_string(i));
    EXPECT_EQ(snapshot, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(t.empty());
}

TEST(MaxSlotTree, FindsTheLowestSlotAboveABound) {
    MaxSlotTree tree;
    EXPECT_FALSE(tree.FirstAbove(0));
    tree.Set(3, 10);
    tree.Set(40, 50); // grows past the first 16 leaves
    tree.Set(7, 20);
    EXPECT_EQ(tree.FirstAbove(5), 3u);
    EXPECT_EQ(tree.FirstAbove(10), 7u);
    EXPECT_EQ(tree.FirstAbove(20), 40u);
    EXPECT_FALSE(tree.FirstAbove(50));
    tree.Clear(7);
    EXPECT_EQ(tree.FirstAbove(10), 40u);
    EXPECT_EQ(tree.Get(3), 10);
}

} // namespace
