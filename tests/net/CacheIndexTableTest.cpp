// The index table on its own: keys that collide on their slot, taken out in any order, never
// hide one another.
#include "net/CacheIndexTable.h"
#include "net/CacheInfoText.h"
#include "net/CacheLayout.h"
#include "net/CacheRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {
using KES::CACHE_lib::CacheIndexTable;

// Keys whose first eight bytes are equal share a home slot; the last byte tells them apart.
CacheIndexTable::Key keyOf(std::uint8_t home, std::uint8_t id) {
    // The braces zero every byte before two are set, so keys made with the same home agree in
    // their first eight bytes. keyOf(7, 3) is 07, fourteen zero bytes, then 03.
    CacheIndexTable::Key k{};
    k[0] = home;
    k[15] = id;
    return k;
}

TEST(CacheIndexTable, CollidingKeysSurviveEveryErasureOrder) {
    // One generator with a fixed seed serves all the rounds: the orders differ from round to
    // round, yet a failure repeats on the next run.
    std::mt19937 rng(5);
    for (int round = 0; round < 50; ++round) {
        CacheIndexTable table;
        std::vector<CacheIndexTable::Key> keys;
        // Multiples of 3 get home 7 and the others i % 5 + 6, so the homes run from 6 to 10 and 19
        // of the 40 keys land on 7. The id is i itself, which keeps the keys distinct: i = 3 gives
        // (7, 3) and i = 4 gives (10, 4).
        for (std::uint8_t i = 0; i < 40; ++i)
            keys.push_back(keyOf(static_cast<std::uint8_t>(i % 3 == 0 ? 7 : (i % 5) + 6), i));
        for (std::size_t i = 0; i < keys.size(); ++i)
            ASSERT_TRUE(table.insert(keys[i], static_cast<std::int64_t>(i) * 336));
        // Must come before the shuffle, though any key already inserted would do. A refused insert
        // reports false and adds no second entry, which the single successful erase below depends
        // on.
        EXPECT_FALSE(table.insert(keys[3], 0)) << "the first record of a key wins";
        std::shuffle(keys.begin(), keys.end(), rng);
        for (std::size_t gone = 0; gone < keys.size(); ++gone) {
            ASSERT_EQ(table.erase(keys[gone]), 1u);
            // A second erase finds nothing and returns 0, so a key can't linger as a duplicate
            // further along.
            EXPECT_EQ(table.erase(keys[gone]), 0u);
            // After keys[gone] is erased, exactly the keys behind it in the shuffled order must
            // still be found. Checking all 40 after each erase catches an erase that cuts off a
            // key stored past its home slot.
            for (std::size_t i = 0; i < keys.size(); ++i)
                ASSERT_EQ(table.contains(keys[i]), i > gone) << "round " << round << " key " << i;
        }
        EXPECT_EQ(table.size(), 0u);
    }
}

TEST(CacheIndexTable, TextKeysMustBeSixteenBytesOfBase64) {
    CacheIndexTable table;
    // Sixteen zero bytes are written in base64 as 22 letters A and two padding signs, the text
    // looked up below.
    CacheIndexTable::Key k{};
    table.insert(k, 0);
    EXPECT_TRUE(table.contains(std::string_view("AAAAAAAAAAAAAAAAAAAAAA==")));
    // This is valid base64 but decodes to three zero bytes, so it must not match the stored key
    // merely because its bytes agree with the start of it.
    EXPECT_FALSE(table.contains(std::string_view("AAAA")));
    EXPECT_FALSE(table.contains(std::string_view("not base64!")));
    // Text of the wrong length erases nothing. The next line proves that the entry was still
    // there.
    EXPECT_EQ(table.erase(std::string_view("AAAA")), 0u);
    EXPECT_EQ(table.erase(std::string_view("AAAAAAAAAAAAAAAAAAAAAA==")), 1u);
}

// A hit answered from the entry alone gives what reading the record gives: the same range,
// version and data hash, for plain records, records with a data hash, text that is not ASCII,
// a start past 32 bits and more versions than the entries number.
TEST(CacheIndexTable, HitsFromTheEntryMatchTheRecord) {
    namespace C = KES::CACHE_lib;
    struct Row {
        std::string info;
        std::int64_t start, length;
    };
    // Several texts repeat the cwv: and dh: markers, nest them inside values or leave fields out,
    // so both ways of reading must agree on which marker counts. The \xFF literal is split because
    // the digit after it would otherwise be read as part of the escape.
    std::vector<Row> rows = {
        {C::ResourceInfoText(5, "1.2.0", "", 2), 16, 40},
        {C::ResourceInfoText(5, "1.2.0", "Zm9vYmFy", 2), 56, 7},
        {"cd:1,cwv:1.\xC3\xA9,dh:,x:2", 63, 1},
        {"cd:1,cwv:\xFF"
         "1.2.0,dh:h,x:2",
         64, 1},
        {"cwv:a,cwv:b,cwv:cwv:c", 70, 0},
        {"cwv:a,dh:dh:,cd:cwv:z", 71, 2},
        {"dh:x,cwv:cwcwv:v:w,dh:", 72, 3},
        {C::ResourceInfoText(5, "1.2.0", "", 2), std::int64_t(1) << 33, 9},
        {C::ResourceInfoText(5, "1.2.0", "", 2), -4, -1},
        {"", 0, 0},
    };
    // Seventy distinct versions follow, with a data hash on the odd ones. Start and length change
    // with v too, so an answer taken from a neighbouring row would differ.
    for (int v = 0; v < 70; ++v)
        rows.push_back({C::ResourceInfoText(v, "v" + std::to_string(v), v % 2 ? "h" : "", 1), 100 + v, v});
    KES::ENC_lib::Bytes records;
    CacheIndexTable entries, plain;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The second argument wraps past 255: row 79 gives 553, stored as 41. The keys stay
        // distinct because the first byte is the row number, and there are 80 rows.
        const CacheIndexTable::Key key =
            keyOf(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7));
        const auto record = C::EncodeRecord(key, rows[i].info, rows[i].start, rows[i].length);
        // Taken before the record is appended, so it is the offset at which this record will
        // begin.
        const auto position = static_cast<std::int64_t>(records.size());
        // Given the record, this table can keep its fields in the entry. The other table gets the
        // position alone and has to go back to the bytes, which makes it the reference.
        ASSERT_TRUE(entries.insert(key, position, record));
        ASSERT_TRUE(plain.insert(key, position));
        records.insert(records.end(), record.begin(), record.end());
    }
    // The buffer is handed over after the last append, so the stored positions refer to its final
    // contents.
    entries.setRecords(records, 0);
    plain.setRecords(records, 0);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CacheIndexTable::Key key =
            keyOf(static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7));
        CacheIndexTable::Hit fromEntry, fromRecord, noHash;
        ASSERT_TRUE(entries.hit(key, fromEntry));
        ASSERT_TRUE(plain.hit(key, fromRecord));
        // With false the caller gives up the data hash. The result may then leave it empty or fill
        // it in correctly, but range and version must be right either way.
        ASSERT_TRUE(entries.hit(key, noHash, false));
        EXPECT_EQ(fromEntry.range, fromRecord.range) << i;
        EXPECT_EQ(fromEntry.version, fromRecord.version) << i;
        EXPECT_EQ(fromEntry.dataHash, fromRecord.dataHash) << i;
        EXPECT_EQ(noHash.range, fromRecord.range) << i;
        EXPECT_EQ(noHash.version, fromRecord.version) << i;
        EXPECT_TRUE(noHash.dataHash.empty() || noHash.dataHash == fromRecord.dataHash) << i;
    }
}

} // namespace
