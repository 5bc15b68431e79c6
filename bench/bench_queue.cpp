// Queuing resource requests as the resource lookup does (duplicate check, then the queue) and
// batching them into packages with their listings. Target: the cost per request stays flat,
// within 1.5x, from 1,000 to 10,000 requests.
#include "core/CommunicationTypes.h"
#include "core/GV.h"
#include "net/ComunicateWithSever.h"
#include "net/DuplicateCheck.h"
#include "net/PackageBuilder.h"
#include "platform/base/Log.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {
using namespace KES::ENLACER_lib;

struct Request {
    ATLAS_Instruction instruction;
    std::string id;
    std::string hash;
};

std::vector<Request> requests(int count) {
    const ATLAS_Instruction kinds[] = {ATLAS_Instruction::DownloadMESH, ATLAS_Instruction::DownloadTEXTURE,
                                       ATLAS_Instruction::DownloadESTRUCTURE};
    std::vector<Request> out;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        out.push_back({kinds[i % 3], "ITEM" + std::string(6 - std::min<std::size_t>(6, n.size()), '0') + n,
                       std::string(32, static_cast<char>('a' + i % 26))});
    }
    return out;
}

// Fresh packs with the request-type table and the start-up batching limits.
void freshQueue() {
    KES::GV::Rebuild();
    auto& net = KES::GV::get().ENLACER;
    net.CTs = CreateComunicationTypes();
    net.DescargasPorPaquete = 2500;
    net.MaxListadoDePaqueteLength = 7000;
}

void QueueAndBatch(benchmark::State& state) {
    platform::Log::setConsoleLevel(platform::LogLevel::Error);
    const auto wanted = requests(static_cast<int>(state.range(0)));
    std::size_t packages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        freshQueue();
        state.ResumeTiming();
        for (const auto& r : wanted) {
            auto RI = std::make_shared<ResourceInf>(r.id);
            RI->DataHash = r.hash;
            auto TI = std::make_shared<KES::TASK_lib::TASK_ITEM>(r.id, r.id);
            if (Comprobar_Si_se_esta_descargando_actualmente(*RI, TI)) continue;
            ComunicateWithSever(TI, r.instruction, {}, RI, Recipiente(), false, nullptr, false);
        }
        const auto pending = KES::GV::get().ENLACER.DESCARGAS_PENDIENTES_ARRAY.Snapshot();
        for (const auto& DP : pending)
            benchmark::DoNotOptimize(GenerarListadoDeSubpaquetes(DP->SubPaquetes));
        packages = pending.size();
    }
    state.counters["packages"] = static_cast<double>(packages);
    state.counters["per_request"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(QueueAndBatch)->Arg(1000)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
