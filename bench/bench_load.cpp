// The load of a composition whose 116 or 2,000 structures (in runs of 116: few large meshes, many small)
// are all in the disk cache, in the program's scene with frames stepped back to back,
// against the sum of its raw stages on the same bytes (cache read with decryption, mesh record
// decode: Base64, LZF, reader; and the GPU upload when a headless context can be made). Both
// run on the main thread alone. Each side runs several times in the one run and the fastest of
// each is compared, in processor time (`ratio`: what other programs on a shared machine take
// does not count) and in wall time (`ratio_wall`).
// Counters: `ratio`, `ratio_wall`, `load_ms` / `raw_ms` (processor time of the fastest),
// `max_frame_ms` (worst frame of the fastest load, wall time), `max_frame_ms_any` (worst frame of
// every load), `frames`, `triangles`, `built`, `gpu` (1 when the uploads were made), `us_per_structure`.
// Printed last: each size's ratio, and the exponent of the load's growth from 116 to 2,000
// structures (1 when each structure costs the same however many there are).
#include "BenchSetup.h"
#include "RatioLast.h"
#include "app/AuthoredScene.h"
#include "composition/AtlasMesh.h"
#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/CommunicationTypes.h"
#include "core/GV.h"
#include "net/CacheIndex.h"
#include "net/CacheLib.h"
#include "net/CacheReader.h"
#include "net/CacheWriter.h"
#include "net/ReplyDispatch.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GpuMesh.h"
#include "platform/gfx/Mesh.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/storage/DataFolder.h"
#include "render/HistologyNames.h"
#include "render/HistologyTable.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using I = KES::ENLACER_lib::ATLAS_Instruction;
constexpr int kRepetitions = 5;

// Processor time of the whole program, in seconds.
double CpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Timing {
    double cpu = 0;
    double wall = 0;
};

// Measures from construction to `stop()`.
class Stopwatch {
  public:
    Timing stop() const {
        return {CpuSeconds() - cpu_, std::chrono::duration<double>(Clock::now() - wall_).count()};
    }

  private:
    double cpu_ = CpuSeconds();
    Clock::time_point wall_ = Clock::now();
};

// A flat grid of about `triangles` triangles.
std::string GridRecord(const std::string& id, int triangles) {
    int side = 2;
    while (2 * side * side < triangles && side < 178)
        ++side;
    platform::Mesh mesh;
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x) {
            mesh.positions.push_back({x * 0.01f, y * 0.01f, 0.0f});
            mesh.normals.push_back({0, 0, -1});
            mesh.uv.push_back({x / float(side), y / float(side)});
        }
    const auto at = [side](int x, int y) { return uint32_t(y * (side + 1) + x); };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            mesh.indices.insert(mesh.indices.end(), {at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y),
                                                     at(x + 1, y + 1), at(x, y + 1)});
    return KES::MESHES_lib::ATLAS_Mesh::BuildRecordText(id, mesh, false);
}

void Cache(const std::string& id, I instruction, const std::string& text) {
    KES::CACHE_lib::WriteDataCache(KES::ENLACER_lib::ResourceInf(id), instruction,
                                   std::vector<uint8_t>(text.begin(), text.end()));
}

struct CachedComposition {
    std::string folder;
    std::string document;
    long triangles = 0;
};

CachedComposition MakeCache(int structures) {
    CachedComposition c;
    std::string pattern = (std::filesystem::temp_directory_path() / "atlas-bench-load-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    c.folder = pattern;
    platform::DataFolder::setPath(c.folder);
    bench::UseBenchSecrets();
    std::string entries;
    // Sizes fall as 1/rank over each run of 116 (seven large, most of them small), so that every
    // size of composition holds the same mix and the cost per structure can be compared.
    for (int i = 0; i < structures; ++i) {
        const std::string id = "E_" + std::to_string(i), mesh = "M_" + std::to_string(i);
        const int triangles = std::max(60, 16000 / (i % 116 / 7 + 1));
        Cache(mesh, I::DownloadMESH, GridRecord(mesh, triangles));
        Cache(id, I::DownloadESTRUCTURE,
              "<ESTRUCTURE><Datos><Tipo>ESTRUCTURE</Tipo><ID>" + id +
                  "</ID></Datos><COMPONENTES_PREDEFINIDOS>" + "<ATLAS_Estructure_ID>" + id +
                  "</ATLAS_Estructure_ID><Tejido>HUESO</Tejido><mesh_ID>" + mesh +
                  "</mesh_ID></COMPONENTES_PREDEFINIDOS></ESTRUCTURE>");
        entries += "<E><AE_ID>" + id + "</AE_ID></E>";
    }
    c.document = "<KEDATA><Datos><ID>Comp#Bench</ID></Datos><ENVIRONMENT><LABELS/><ESTRUCTURES>" + entries +
                 "</ESTRUCTURES></ENVIRONMENT></KEDATA>";
    KES::CACHE_lib::VolatilCache_Prepare();
    return c;
}

// The raw stages on the same bytes: every record read from the cache, every mesh decoded.
// The meshes and their GPU copies are kept until the pass ends, as the load keeps them: both sides
// make the same 300 meshes, and neither frees them inside its timing.
Timing RawStages(int structures, long& triangles) {
    std::vector<std::unique_ptr<KES::MESHES_lib::ATLAS_Mesh>> made;
    made.reserve(static_cast<std::size_t>(structures));
    const Stopwatch watch;
    triangles = 0;
    for (int i = 0; i < structures; ++i) {
        const std::string mesh = "M_" + std::to_string(i);
        const auto structure =
            KES::CACHE_lib::ReadDataCache(KES::ENLACER_lib::ResourceInf("E_" + std::to_string(i)));
        const auto bytes = KES::CACHE_lib::ReadDataCache(KES::ENLACER_lib::ResourceInf(mesh));
        if (!structure || !bytes) std::abort();
        auto& record = *made.emplace_back(std::make_unique<KES::MESHES_lib::ATLAS_Mesh>(mesh));
        record.Str.assign(bytes->begin(), bytes->end());
        if (!record.Deserializar_MESH_SUBFUNCTION_Str(false)) std::abort();
        platform::GpuMesh::of(*record.mesh);
        triangles += record.triCount / 3;
    }
    return watch.stop();
}

struct LoadRun {
    Timing time;
    double maxFrameMs = 0;
    int frames = 0;
    int built = 0;
};

// One load in a fresh program scene, until the routine has ended and no object waits for its mesh.
LoadRun LoadOnce(const CachedComposition& cached) {
    KES::GV::Rebuild();
    KES::CACHE_lib::ResetStatics();
    KES::CACHE_lib::VolatilCache_Prepare();
    platform::Scene::reset();
    KES::GV::get().ENLACER.CTs = KES::ENLACER_lib::CreateComunicationTypes();
    // What the sign-in would have made: the histology table.
    KES::HISTOLOGYS_lib::Create_GAME_HISTOLOGYS(KES::HISTOLOGYS_lib::kHistologyCount);
    atlas::BuildAuthoredScene();
    auto& scene = platform::Scene::current();
    scene.start();
    platform::FrameLoop loop;
    loop.runFrame(platform::FrameClock::fixedStep());
    KES::ENLACER_lib::InstallReplyProcessing();
    auto comps = scene.findComponent<COMPS_Script>();
    auto doc = std::make_shared<pugi::xml_document>();
    doc->load_string(cached.document.c_str());

    LoadRun run;
    const Stopwatch watch;
    auto h = comps->startRoutine(comps->Cargar_Environment(doc, KES::ENVIRONMENT_lib::LoadMode::ACTUALIZAR,
                                                           "", KES::ENVIRONMENT_lib::AfterLoad::undefined));
    auto& gos = KES::GV::get().STAGEs.main.GOs;
    while (!(h.done() && !gos.InLoading.Get_objs()[0]) && run.frames < 100000) {
        const auto f = Clock::now();
        loop.runFrame(platform::FrameClock::fixedStep());
        run.maxFrameMs =
            std::max(run.maxFrameMs, std::chrono::duration<double, std::milli>(Clock::now() - f).count());
        ++run.frames;
    }
    run.time = watch.stop();
    for (const auto& OD : gos.InPlay.Get_objs()) {
        if (!OD) break;
        ++run.built;
    }
    platform::Scene::reset();
    return run;
}

// The growth is taken against the 116-structure run, whichever order the sizes run in and however
// often each repeats: each size keeps its fastest load and raw pass.
constexpr int kBaseStructures = 116;

struct Fastest {
    double load = 0;
    double raw = 0;
};

void NoteGrowth(int structures, double load, double raw, benchmark::State& state) {
    static std::map<int, Fastest> fastest;
    auto [at, fresh] = fastest.try_emplace(structures, Fastest{load, raw});
    if (!fresh) at->second = {std::min(at->second.load, load), std::min(at->second.raw, raw)};
    const auto base = fastest.find(kBaseStructures);
    if (base == fastest.end()) return;
    const auto exponent = [](double from, double to, int size) {
        return std::log(to / from) / std::log(static_cast<double>(size) / kBaseStructures);
    };
    for (const auto& [size, f] : fastest) {
        if (size == kBaseStructures) continue;
        if (size == structures)
            state.counters["raw_growth_exponent"] = exponent(base->second.raw, f.raw, size);
        bench::RatioLast::note("load_growth_exponent_" + std::to_string(kBaseStructures) + "_to_" +
                                   std::to_string(size),
                               exponent(base->second.load, f.load, size));
    }
}

void BM_LoadAgainstRawStages(benchmark::State& state) {
    bench::SilentLog silent;
    platform::Log::setSink(&silent);
    const auto gl = platform::GlContext::createHeadless(64, 64);
    const int structures = static_cast<int>(state.range(0));
    const auto cached = MakeCache(structures);
    for (auto _ : state) {
        LoadRun best;
        Timing raw;
        double bestWall = 0, worstFrame = 0;
        long triangles = 0;
        for (int i = 0; i < kRepetitions; ++i) {
            const auto run = LoadOnce(cached);
            if (i == 0 || run.time.cpu < best.time.cpu) best = run;
            bestWall = i == 0 ? run.time.wall : std::min(bestWall, run.time.wall);
            worstFrame = std::max(worstFrame, run.maxFrameMs);
            const auto r = RawStages(structures, triangles);
            raw.cpu = i == 0 ? r.cpu : std::min(raw.cpu, r.cpu);
            raw.wall = i == 0 ? r.wall : std::min(raw.wall, r.wall);
        }
        state.counters["ratio"] = best.time.cpu / raw.cpu;
        state.counters["ratio_wall"] = bestWall / raw.wall;
        state.counters["load_ms"] = best.time.cpu * 1000;
        state.counters["raw_ms"] = raw.cpu * 1000;
        state.counters["max_frame_ms"] = best.maxFrameMs;
        state.counters["max_frame_ms_any"] = worstFrame;
        state.counters["frames"] = best.frames;
        state.counters["triangles"] = static_cast<double>(triangles);
        state.counters["built"] = best.built;
        state.counters["gpu"] = gl ? 1 : 0;
        state.counters["us_per_structure"] = best.time.cpu * 1e6 / structures;
        bench::RatioLast::note("load_vs_raw_" + std::to_string(structures), best.time.cpu / raw.cpu);
        NoteGrowth(structures, best.time.cpu, raw.cpu, state);
    }
    platform::Log::setSink(nullptr);
    std::filesystem::remove_all(cached.folder);
}

BENCHMARK(BM_LoadAgainstRawStages)->Arg(116)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
