// A cache whose index holds more live copies of one item than a single pass of deletion used to
// reach: what a successful write stores is what the next run reads.
#include "net/CacheLib.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/PackWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
namespace C = KES::CACHE_lib;
namespace fs = std::filesystem;
using KES::ENLACER_lib::ATLAS_Instruction;
using KES::ENLACER_lib::ResourceInf;

class CacheDuplicates : public atlas::test::FreshGlobals {
  protected:
    void SetUp() override {
        FreshGlobals::SetUp();
        const fs::path from = fs::path(ATLAS_SOURCE_DIR) / "tests/net/fixtures/cache/seven-live-copies";
        for (const char* file : {"cache.inf", "cache.dat"})
            fs::copy_file(from / file, folder.file(file));
        C::VolatilCache_Prepare();
    }
    atlas::test::TempDataFolder folder;
};

TEST_F(CacheDuplicates, AWriteOverSevenLiveCopiesIsWhatTheNextRunReads) {
    ResourceInf replaced("a");
    replaced.DataHash = "bmV3"; // not the stored copies' hash: the bytes are written
    const auto fresh = atlas::test::bytesOf("the replacement of a");
    ASSERT_TRUE(C::WriteDataCache(replaced, ATLAS_Instruction::DownloadMESH, fresh));
    C::VolatilCache_Prepare();
    EXPECT_EQ(C::ReadDataCache(ResourceInf("a")), fresh);
    EXPECT_TRUE(C::ReadDataCache(ResourceInf("b"))) << "the other items stay";
}

TEST_F(CacheDuplicates, DeletingLeavesNoLiveCopy) {
    ASSERT_TRUE(C::DeleteResource(ResourceInf("a")));
    EXPECT_FALSE(C::ExtractFileState(ResourceInf("a")).found);
    C::VolatilCache_Prepare();
    EXPECT_FALSE(C::ReadDataCache(ResourceInf("a")));
}

} // namespace
