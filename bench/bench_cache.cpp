// The cache's speed: building the index of 20,000 records, reading 100 MB of payloads from a
// warm file, and one hit test at growing record counts (its cost must not grow with them).
#include "core/EncDigest.h"
#include "core/GV.h"
#include "net/CacheLib.h"
#include "platform/base/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
namespace C = KES::CACHE_lib;
using KES::ENLACER_lib::ResourceInf;
using Bytes = std::vector<std::uint8_t>;

class Silent final : public platform::LogSink {
  public:
    void write(platform::LogLevel, std::string_view) override {}
};

// A temporary data folder holding a cache of `records` items of `payloadBytes` each, written
// in one go (writing them one by one would reread the index at every write).
class CacheOnDisk {
  public:
    CacheOnDisk(int records, std::size_t payloadBytes) {
        platform::Log::setSink(&silent_);
        std::string pattern = (std::filesystem::temp_directory_path() / "atlas-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        folder_ = pattern;
        platform::DataFolder::setPath(folder_);
        const Bytes id = C::NewCacheId(1);
        Bytes inf = C::Record0(id), dat = id;
        const std::string text = C::ResourceInfoText(1, KES::GV::get().SOFTWARE.CurrentVersion, "", 2);
        const Bytes payload(payloadBytes, 0x5A);
        for (int i = 0; i < records; ++i) {
            const Bytes record = C::EncodeRecord(KES::ENC_lib::Md0Sum_Bytes(Item(i)), text,
                                                 static_cast<std::int64_t>(dat.size()),
                                                 static_cast<std::int64_t>(payloadBytes));
            inf.insert(inf.end(), record.begin(), record.end());
            dat.insert(dat.end(), payload.begin(), payload.end());
        }
        platform::Files::writeWhole("cache.inf", inf);
        platform::Files::writeWhole("cache.dat", dat);
        C::ResetStatics();
        C::VolatilCache_Prepare();
    }
    ~CacheOnDisk() {
        C::ResetStatics();
        std::filesystem::remove_all(folder_);
        platform::Log::setSink(nullptr);
    }
    static std::string Item(int i) { return "m_" + std::to_string(i); }

  private:
    Silent silent_;
    std::string folder_;
};

void BM_PrepareIndex20000Records(benchmark::State& state) {
    CacheOnDisk cache(20000, 16);
    for (auto _ : state) {
        C::VolatilCache_Prepare();
        benchmark::DoNotOptimize(C::Get_VolatilCacheCount());
    }
    state.counters["records"] = static_cast<double>(C::Get_VolatilCacheCount());
}
BENCHMARK(BM_PrepareIndex20000Records)->Unit(benchmark::kMillisecond);

void BM_Read100MBOfPayloads(benchmark::State& state) {
    constexpr int kPayloads = 100;
    constexpr std::size_t kPayloadBytes = 1 << 20;
    CacheOnDisk cache(kPayloads, kPayloadBytes);
    for (int i = 0; i < kPayloads; ++i)
        benchmark::DoNotOptimize(C::ReadDataCache(ResourceInf(CacheOnDisk::Item(i))));
    for (auto _ : state)
        for (int i = 0; i < kPayloads; ++i)
            benchmark::DoNotOptimize(C::ReadDataCache(ResourceInf(CacheOnDisk::Item(i))));
    state.SetBytesProcessed(state.iterations() * kPayloads * static_cast<std::int64_t>(kPayloadBytes));
}
BENCHMARK(BM_Read100MBOfPayloads)->Unit(benchmark::kMillisecond);

// One item asked again and again: the cost of the look-up itself, which a scan of the records
// would make grow with their number.
void BM_OneHitTestSameItem(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    CacheOnDisk cache(records, 1);
    const ResourceInf ri(CacheOnDisk::Item(records / 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(C::IsOnCache(ri));
}
BENCHMARK(BM_OneHitTestSameItem)->Arg(1000)->Arg(20000)->Arg(200000);

// A different item each time: the index no longer fits the processor caches as it grows, so
// what rises here is memory latency, a few accesses per hit whatever the count.
void BM_OneHitTest(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    CacheOnDisk cache(records, 1);
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(C::IsOnCache(ResourceInf(CacheOnDisk::Item(i))));
        i = (i + 7919) % records;
    }
}
BENCHMARK(BM_OneHitTest)->Arg(1000)->Arg(20000)->Arg(200000);

} // namespace
