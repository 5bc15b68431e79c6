// A writer killed at random points never leaves a record over bytes that were not written:
// every later hit returns exactly the payload its record was written for, or it is a miss.
#include "core/GV.h"
#include "net/CacheLib.h"
#include "platform/base/Log.h"
#include "platform/base/LogCapture.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/PackWriter.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {
namespace C = KES::CACHE_lib;
using atlas::test::Bytes;
using KES::ENLACER_lib::ATLAS_Instruction;
using KES::ENLACER_lib::ResourceInf;

constexpr int kTrials = 240;
constexpr int kItems = 12;
constexpr std::uintmax_t kEmptyAbove = 32u << 20;

// The payload written for an item under a data hash; its size and bytes follow from both.
Bytes payloadFor(const std::string& item, const std::string& hash) {
    std::uint32_t h = 2166136261u;
    for (char c : item + "/" + hash)
        h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    Bytes out(h % (256u << 10) + 1);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<std::uint8_t>(h + i * 31);
    return out;
}

std::string itemName(std::uint32_t n) {
    return "item" + std::to_string(n % kItems);
}

class Silent final : public platform::LogSink {
  public:
    void write(platform::LogLevel, std::string_view) override {}
};

// cache.dat holds bytes past the end of every payload that a record names: a payload whose
// record was never written (the writer was killed between the two, or inside the append).
bool endsInUnreferencedBytes(const std::string& infPath, const std::string& datPath) {
    namespace fs = std::filesystem;
    if (!fs::exists(infPath) || !fs::exists(datPath)) return false;
    const Bytes inf = atlas::test::readFile(infPath);
    std::int64_t end = 16;
    for (std::size_t at = 336; at + 336 <= inf.size(); at += 336) {
        const C::dat_header h =
            C::DecodeRecord(std::span(inf).subspan(at, 336), static_cast<std::int64_t>(at));
        end = std::max(end, h.dat_START + h.dat_LONGITUD);
    }
    return static_cast<std::int64_t>(fs::file_size(datPath)) > end;
}

// Writes until killed; tells `ready` once the first write is done, so that the random delay
// before the kill counts from real work rather than from the start of the process.
[[noreturn]] void writeUntilKilled(int trial, int ready) {
    Silent silent;
    platform::Log::setSink(&silent);
    std::mt19937 rng(static_cast<std::uint32_t>(trial));
    for (int n = 0; n < 100000; ++n) {
        const std::string item = itemName(rng());
        const std::string hash = std::to_string(trial) + "." + std::to_string(n);
        if (rng() % 8 == 0)
            C::DeleteResource(ResourceInf(item));
        else
            C::WriteDataCache(ResourceInf(item, hash, false, {}), ATLAS_Instruction::DownloadMESH,
                              payloadFor(item, hash));
        if (n == 0 && ::write(ready, "r", 1) != 1) ::_exit(1);
    }
    ::_exit(0);
}

class CacheCrashTest : public atlas::test::FreshGlobals {
  protected:
    atlas::test::TempDataFolder folder;
};

TEST_F(CacheCrashTest, AKilledWriterLeavesHitsOrMissesNeverOtherBytes) {
    std::mt19937 rng(20240301);
    std::uniform_int_distribution<int> delayMicros(0, 8000);
    int verified = 0, partialTails = 0, unreferencedTails = 0;
    for (int trial = 0; trial < kTrials; ++trial) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) writeUntilKilled(trial, ready[1]);
        char signal = 0;
        ::close(ready[1]);
        (void)::read(ready[0], &signal, 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);

        platform::LogCapture quiet;
        C::ResetStatics();
        C::VolatilCache_Prepare();
        ASSERT_TRUE(C::VolatilCache_IsReady);
        for (std::uint32_t i = 0; i < kItems; ++i) {
            const ResourceInf ri(itemName(i));
            const std::string hash = C::ExtractVolatileState(ri).CurrentFileDataHash;
            if (const auto bytes = C::ReadDataCache(ri)) {
                ASSERT_EQ(*bytes, payloadFor(ri.ITEM_ID, hash)) << "trial " << trial << " " << ri.ITEM_ID;
                ++verified;
            }
        }
        const auto inf = folder.file("cache.inf");
        const auto dat = folder.file("cache.dat");
        if (std::filesystem::exists(inf) && std::filesystem::file_size(inf) % 336 != 0) ++partialTails;
        if (endsInUnreferencedBytes(inf, dat)) ++unreferencedTails;
        if (std::filesystem::exists(dat) && std::filesystem::file_size(dat) > kEmptyAbove) C::EmptyCache();
    }
    RecordProperty("verified_hits", verified);
    RecordProperty("partial_index_tails", partialTails);
    RecordProperty("unreferenced_data_tails", unreferencedTails);
    EXPECT_GT(verified, kTrials) << "most trials left hits to check";
    EXPECT_GT(unreferencedTails, 0) << "some kills fell between a payload and its record";
}

} // namespace
