// Decoding and dispatching one package reply of N mesh items of 20 KB each: the package text is
// scanned once, every item is Base64-decoded, typed, registered and listed for its receiver.
// Target: the cost is linear in the package size; `ratio` is the time per item at 2,500 items
// over the time per item at 250. Wall time also grows with cache misses once
// the package outgrows the cache; instruction counts (callgrind with --toggle-collect on
// Add_Procesamientos_Pendiente) show the algorithm alone.
#include "SameRun.h"
#include "core/EncBase64.h"
#include "core/GV.h"
#include "net/DownloadQueue.h"
#include "net/ReplyDispatch.h"
#include "net/ReplyState.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {
using namespace KES::ENLACER_lib;

constexpr std::size_t kItemBytes = 20 * 1024;
constexpr int kSmall = 250;
constexpr int kLarge = 2500;

std::string ItemId(int i) {
    return "mesh-" + std::to_string(i);
}

// A mesh record of about kItemBytes, as the server writes it.
std::string MeshRecord(const std::string& id) {
    std::string record = "<MESH>\n  <Datos>\n    <Tipo>MESH</Tipo>\n    <ID>" + id +
                         "</ID>\n  </Datos>\n  <MESH>\n    <MeshString>";
    const std::size_t tail = std::string_view("</MeshString>\n  </MESH>\n</MESH>\n").size();
    record.append(kItemBytes - record.size() - tail, 'A');
    record += "</MeshString>\n  </MESH>\n</MESH>\n";
    return record;
}

std::string PackageText(int items) {
    std::string text = "<KEDATA>\n  <Tipo>PAQUETE</Tipo>\n";
    for (int i = 0; i < items; ++i) {
        const std::string id = ItemId(i);
        text += "  <O><fileID>" + KES::ENC_lib::UTF8ToBase64(id) + "</fileID><bytes>" +
                KES::ENC_lib::UTF8ToBase64(MeshRecord(id)) + "</bytes></O>\n";
    }
    return text + "</KEDATA>\n";
}

std::shared_ptr<DESCARGA_EN_CURSO> PackageRecord(int items, const std::string& text) {
    auto DP = std::make_shared<DESCARGA_PENDIENTE>();
    DP->Instruction = ATLAS_Instruction::MultiPACK;
    DP->MultiPACK = true;
    DP->RI = std::make_shared<ResourceInf>("PAQUETE#bench");
    DP->SubPaquetes = std::make_shared<SubPaquetesTable>();
    for (int i = 0; i < items; ++i) {
        const std::string id = ItemId(i);
        DP->SubPaquetes->Add(id, std::make_shared<SubPaquete>(std::make_shared<ResourceInf>(id),
                                                              ATLAS_Instruction::DownloadMESH, Recipiente(),
                                                              nullptr));
    }
    auto DeC = std::make_shared<DESCARGA_EN_CURSO>(DP);
    // As if read from the cache: nothing is written to the disk cache while measuring.
    DeC->DataOrigin = DeC_DatOrigin::cache;
    DeC->bytes = std::vector<uint8_t>(text.begin(), text.end());
    return DeC;
}

class QuietLog final : public platform::LogSink {
  public:
    void write(platform::LogLevel, std::string_view) override {}
};

// One package of `items` decoded and dispatched in a fresh reply state; seconds, and whether
// every item was registered.
struct Pass {
    double seconds = 0;
    bool registered = false;
};

Pass DecodeAndDispatch(int items, const std::string& text) {
    KES::GV::Rebuild();
    ResetReplyState();
    InstallReplyProcessing();
    auto DeC = PackageRecord(items, text);
    const auto start = std::chrono::steady_clock::now();
    Add_Procesamientos_Pendiente(DeC);
    Pass pass;
    pass.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    pass.registered = KES::GV::get().RESOURCES.Resources_ARRAY.size() == static_cast<std::size_t>(items);
    DeC.reset();
    platform::Scene::reset();
    return pass;
}

void BM_DecodeAndDispatchPackage(benchmark::State& state) {
    const int items = static_cast<int>(state.range(0));
    const std::string text = PackageText(items);
    QuietLog quiet;
    platform::LogSink* previous = platform::Log::setSink(&quiet);
    for (auto _ : state) {
        state.PauseTiming();
        KES::GV::Rebuild();
        ResetReplyState();
        InstallReplyProcessing();
        auto DeC = PackageRecord(items, text);
        state.ResumeTiming();
        Add_Procesamientos_Pendiente(DeC);
        state.PauseTiming();
        if (KES::GV::get().RESOURCES.Resources_ARRAY.size() != static_cast<std::size_t>(items))
            state.SkipWithError("not every item was registered");
        platform::Scene::reset();
        state.ResumeTiming();
    }
    platform::Log::setSink(previous);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * items);
    state.SetComplexityN(items);
}
BENCHMARK(BM_DecodeAndDispatchPackage)
    ->Arg(250)
    ->Arg(2500)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The cost per item at 2,500 items over the cost per item at 250, the two sizes alternating in
// rounds (flat = linear; goal at most 1.2). Both must register every item.
void BM_PerItemGrowth_250_to_2500(benchmark::State& state) {
    const std::string small = PackageText(kSmall), large = PackageText(kLarge);
    QuietLog quiet;
    platform::LogSink* previous = platform::Log::setSink(&quiet);
    std::vector<double> smallTimes, largeTimes, ratios;
    for (auto _ : state) {
        const bool smallFirst = ratios.size() % 2 == 0;
        Pass a, b;
        if (smallFirst) {
            a = DecodeAndDispatch(kSmall, small);
            b = DecodeAndDispatch(kLarge, large);
        } else {
            b = DecodeAndDispatch(kLarge, large);
            a = DecodeAndDispatch(kSmall, small);
        }
        if (!a.registered || !b.registered) {
            state.SkipWithError("not every item was registered");
            break;
        }
        smallTimes.push_back(a.seconds / kSmall);
        largeTimes.push_back(b.seconds / kLarge);
        ratios.push_back(largeTimes.back() / smallTimes.back());
    }
    platform::Log::setSink(previous);
    state.counters["per_item_250_us"] = bench::median(smallTimes) * 1e6;
    state.counters["per_item_2500_us"] = bench::median(largeTimes) * 1e6;
    state.counters["ratio"] = bench::median(ratios);
    bench::Headlines::add("reply decode + dispatch per item, 2,500 / 250 items",
                          state.counters["ratio"].value);
}
BENCHMARK(BM_PerItemGrowth_250_to_2500)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
