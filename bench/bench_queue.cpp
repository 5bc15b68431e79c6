// Queuing resource requests as the resource lookup does (duplicate check, then the queue) and
// batching them into packages with their listings. Target: the cost per request stays flat,
// within 1.15x, from 1,000 to 20,000 requests (`ratio`).
#include "SameRun.h"
#include "core/CommunicationTypes.h"
#include "core/GV.h"
#include "net/ComunicateWithSever.h"
#include "net/DuplicateCheck.h"
#include "net/PackageBuilder.h"
#include "platform/base/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {
using namespace KES::ENLACER_lib;

constexpr int kSmall = 1000;
constexpr int kLarge = 20000;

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

// Every request queued in fresh packs, then each package's listing made; seconds, and the
// package count.
struct Pass {
    double seconds = 0;
    std::size_t packages = 0;
};

Pass QueueAll(const std::vector<Request>& wanted) {
    freshQueue();
    const auto start = std::chrono::steady_clock::now();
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
    Pass pass;
    pass.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    pass.packages = pending.size();
    return pass;
}

void QueueAndBatch(benchmark::State& state) {
    platform::Log::setConsoleLevel(platform::LogLevel::Error);
    const auto wanted = requests(static_cast<int>(state.range(0)));
    std::size_t packages = 0;
    for (auto _ : state) {
        const Pass pass = QueueAll(wanted);
        state.SetIterationTime(pass.seconds);
        packages = pass.packages;
    }
    state.counters["packages"] = static_cast<double>(packages);
    state.counters["per_request"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(QueueAndBatch)->Arg(1000)->Arg(5000)->Arg(20000)->UseManualTime()->Unit(benchmark::kMillisecond);

// The cost per request at 20,000 requests over the cost per request at 1,000, the two sizes
// alternating in rounds (flat = linear; goal at most 1.15). Every package must be made: 2,500
// requests a package at most.
void BM_PerRequestGrowth_1k_to_20k(benchmark::State& state) {
    platform::Log::setConsoleLevel(platform::LogLevel::Error);
    const auto small = requests(kSmall), large = requests(kLarge);
    std::vector<double> smallTimes, largeTimes, ratios;
    for (auto _ : state) {
        const bool smallFirst = ratios.size() % 2 == 0;
        Pass a, b;
        if (smallFirst) {
            a = QueueAll(small);
            b = QueueAll(large);
        } else {
            b = QueueAll(large);
            a = QueueAll(small);
        }
        if (a.packages < kSmall / 2500 || b.packages < kLarge / 2500) {
            state.SkipWithError("too few packages made");
            break;
        }
        smallTimes.push_back(a.seconds / kSmall);
        largeTimes.push_back(b.seconds / kLarge);
        ratios.push_back(largeTimes.back() / smallTimes.back());
    }
    state.counters["per_request_1k_us"] = bench::median(smallTimes) * 1e6;
    state.counters["per_request_20k_us"] = bench::median(largeTimes) * 1e6;
    state.counters["ratio"] = bench::median(ratios);
    bench::Headlines::add("download queue + batching per request, 20k / 1k", state.counters["ratio"].value);
}
BENCHMARK(BM_PerRequestGrowth_1k_to_20k)->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
