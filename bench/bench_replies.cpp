// Decoding and dispatching one package reply of N mesh items of 20 KB each: the package text is
// scanned once, every item is Base64-decoded, typed, registered and listed for its receiver.
// Target: the cost is linear in the package size; compare the time per item at 500 and 2,500
// items (the reported complexity should be O(N)). Wall time also grows with cache misses once
// the package outgrows the cache; instruction counts (callgrind with --toggle-collect on
// Add_Procesamientos_Pendiente) show the algorithm alone.
#include "core/EncBase64.h"
#include "core/GV.h"
#include "net/DownloadQueue.h"
#include "net/ReplyDispatch.h"
#include "net/ReplyState.h"
#include "platform/base/Log.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {
using namespace KES::ENLACER_lib;

constexpr std::size_t kItemBytes = 20 * 1024;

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
    ->Arg(500)
    ->Arg(2500)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
