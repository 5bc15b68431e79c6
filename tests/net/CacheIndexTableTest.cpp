// The index table on its own: keys that collide on their slot, taken out in any order, never
// hide one another.
#include "net/CacheIndexTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {
using KES::CACHE_lib::CacheIndexTable;

// Keys whose first eight bytes are equal share a home slot; the last byte tells them apart.
CacheIndexTable::Key keyOf(std::uint8_t home, std::uint8_t id) {
    CacheIndexTable::Key k{};
    k[0] = home;
    k[15] = id;
    return k;
}

TEST(CacheIndexTable, CollidingKeysSurviveEveryErasureOrder) {
    std::mt19937 rng(5);
    for (int round = 0; round < 50; ++round) {
        CacheIndexTable table;
        std::vector<CacheIndexTable::Key> keys;
        for (std::uint8_t i = 0; i < 40; ++i)
            keys.push_back(keyOf(static_cast<std::uint8_t>(i % 3 == 0 ? 7 : (i % 5) + 6), i));
        for (std::size_t i = 0; i < keys.size(); ++i)
            ASSERT_TRUE(table.insert(keys[i], static_cast<std::int64_t>(i) * 336));
        EXPECT_FALSE(table.insert(keys[3], 0)) << "the first record of a key wins";
        std::shuffle(keys.begin(), keys.end(), rng);
        for (std::size_t gone = 0; gone < keys.size(); ++gone) {
            ASSERT_EQ(table.erase(keys[gone]), 1u);
            EXPECT_EQ(table.erase(keys[gone]), 0u);
            for (std::size_t i = 0; i < keys.size(); ++i)
                ASSERT_EQ(table.contains(keys[i]), i > gone) << "round " << round << " key " << i;
        }
        EXPECT_EQ(table.size(), 0u);
    }
}

TEST(CacheIndexTable, TextKeysMustBeSixteenBytesOfBase64) {
    CacheIndexTable table;
    CacheIndexTable::Key k{};
    table.insert(k, 0);
    EXPECT_TRUE(table.contains(std::string_view("AAAAAAAAAAAAAAAAAAAAAA==")));
    EXPECT_FALSE(table.contains(std::string_view("AAAA")));
    EXPECT_FALSE(table.contains(std::string_view("not base64!")));
    EXPECT_EQ(table.erase(std::string_view("AAAA")), 0u);
    EXPECT_EQ(table.erase(std::string_view("AAAAAAAAAAAAAAAAAAAAAA==")), 1u);
}

} // namespace
