// The cache's speed: building the index of 20,000 records, reading 100 MB of payloads from a
// warm file, and one hit test at growing record counts (its cost must not grow with them).
// The index build is measured next to an SQLite bulk load of the same records into a table
// with an index, in the same run, at 1k and 200k records; the growth of the per-record cost
// and of the spread-key hit from 1k to 200k is printed. Replacing the cache with a downloaded
// pair (8 MB and 64 MB) is measured next to its raw stages on the same bytes: two plain file
// writes, then the cache's own index build.
#include "BenchSetup.h"
#include "core/EncDigest.h"
#include "core/GV.h"
#include "net/CacheLib.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/Files.h"

#include "SameRun.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {
namespace C = KES::CACHE_lib;
using KES::ENLACER_lib::ResourceInf;
using Bytes = std::vector<std::uint8_t>;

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
    bench::SilentLog silent_;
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

// The same records into an SQLite table keyed on the 16 key bytes, in one transaction.
void SqliteBulkLoad(const std::vector<Bytes>& keys, const std::string& text) {
    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db,
                 "CREATE TABLE records(k BLOB, info TEXT, start INTEGER, length INTEGER);"
                 "CREATE UNIQUE INDEX records_k ON records(k);BEGIN;",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO records VALUES(?,?,?,?)", -1, &insert, nullptr);
    std::int64_t start = 16;
    for (const Bytes& key : keys) {
        sqlite3_bind_blob(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
        sqlite3_bind_int64(insert, 3, start++);
        sqlite3_bind_int64(insert, 4, 1);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Per record, ours and SQLite's, and the ratio; the growth figures come from comparing the
// 1k and 200k rows.
void BM_IndexBuild_vs_Sqlite(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    CacheOnDisk cache(records, 1);
    std::vector<Bytes> keys;
    for (int i = 0; i < records; ++i)
        keys.push_back(KES::ENC_lib::Md0Sum_Bytes(CacheOnDisk::Item(i)));
    const std::string text = C::ResourceInfoText(1, KES::GV::get().SOFTWARE.CurrentVersion, "", 2);
    bench::compare(
        state, [&] { C::VolatilCache_Prepare(); }, [&] { SqliteBulkLoad(keys, text); }, 1,
        static_cast<double>(records));
    state.counters["records"] = static_cast<double>(C::Get_VolatilCacheCount());
}
BENCHMARK(BM_IndexBuild_vs_Sqlite)->Arg(1000)->Arg(200000)->Iterations(9)->Unit(benchmark::kMillisecond);

// A spread-key hit per call at 1k and 200k records (the ids are made beforehand, so only the
// hit test is timed); "hit_ns" is the figure whose growth is the bar.
void BM_SpreadHit(benchmark::State& state) {
    const int records = static_cast<int>(state.range(0));
    CacheOnDisk cache(records, 1);
    constexpr int kAsks = 4096;
    std::vector<ResourceInf> asks;
    for (int k = 0, i = 0; k < kAsks; ++k, i = (i + 7919) % records)
        asks.emplace_back(CacheOnDisk::Item(i));
    int hits = 0;
    for (auto _ : state)
        for (const ResourceInf& ri : asks)
            hits += C::IsOnCache(ri).has_value();
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kAsks);
    state.counters["hit_ns"] = benchmark::Counter(static_cast<double>(state.iterations()) * kAsks * 1e-9,
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SpreadHit)->Arg(1000)->Arg(200000);

class Host : public platform::Component {};

// The downloaded pair of `payloadBytes` in one record, with the cache id of a fresh cache.
std::pair<Bytes, Bytes> DownloadedPair(std::size_t payloadBytes) {
    const Bytes id = C::NewCacheId(7);
    Bytes inf = C::Record0(id), dat = id;
    const std::string text = C::ResourceInfoText(1, KES::GV::get().SOFTWARE.CurrentVersion, "", 2);
    const Bytes record =
        C::EncodeRecord(KES::ENC_lib::Md0Sum_Bytes("big"), text, static_cast<std::int64_t>(dat.size()),
                        static_cast<std::int64_t>(payloadBytes));
    inf.insert(inf.end(), record.begin(), record.end());
    dat.resize(dat.size() + payloadBytes, 0x3C);
    return {inf, dat};
}

// 8 MB and 64 MB.
void BM_ReplaceCache_vs_RawStages(benchmark::State& state) {
    const auto bytes = static_cast<std::size_t>(state.range(0)) << 20;
    CacheOnDisk cache(1, 1);
    const auto [inf, dat] = DownloadedPair(bytes);
    auto host = platform::Scene::current().createObject("HOST")->addComponent<Host>();
    platform::FrameLoop loop;
    const auto ours = [&] {
        auto routine = host->startRoutine(C::SustituirCache_CORR(inf, dat));
        while (!routine.done())
            loop.runFrame(platform::FrameClock::fixedStep());
    };
    const auto raw = [&] {
        platform::Files::writeWhole("cache.inf", inf);
        platform::Files::writeWhole("cache.dat", dat);
        C::VolatilCache_Prepare();
    };
    // Both leave the same cache: the pair's id and its one item (the index counts its header too).
    ours();
    const std::string replaced = C::Get_CacheIDHash();
    raw();
    if (C::Get_VolatilCacheCount() != 2 || C::Get_CacheIDHash() != replaced) {
        state.SkipWithError("the replaced cache differs from the raw stages' cache");
        platform::Scene::reset();
        return;
    }
    bench::compare(state, ours, raw);
    bench::Headlines::add("cache replacement / raw stages, " + std::to_string(state.range(0)) + " MB",
                          state.counters["ratio"].value);
    platform::Scene::reset();
}
BENCHMARK(BM_ReplaceCache_vs_RawStages)->Arg(8)->Arg(64)->Iterations(7)->Unit(benchmark::kMillisecond);

} // namespace
