// The load of a composition whose 300 structures (2 M triangles, few large meshes and many small
// ones) are all in the disk cache, in the program's scene with frames stepped back to back,
// against the sum of its raw stages on the same bytes (cache read, mesh record decode).
// Counters: `ratio` (load time / raw stages), `max_frame_ms`, `frames`, `triangles`.
#include "app/AuthoredScene.h"
#include "composition/AtlasMesh.h"
#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/CommunicationTypes.h"
#include "core/GV.h"
#include "core/SharedSecrets.h"
#include "net/CacheIndex.h"
#include "net/CacheLib.h"
#include "net/CacheReader.h"
#include "net/CacheWriter.h"
#include "net/ReplyDispatch.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"
#include "platform/gfx/Mesh.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/storage/DataFolder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using I = KES::ENLACER_lib::ATLAS_Instruction;
constexpr int kStructures = 300;

class Silent final : public platform::LogSink {
  public:
    void write(platform::LogLevel, std::string_view) override {}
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

CachedComposition MakeCache() {
    CachedComposition c;
    std::string pattern = (std::filesystem::temp_directory_path() / "atlas-bench-load-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    c.folder = pattern;
    platform::DataFolder::setPath(c.folder);
    using KES::SharedSecrets;
    platform::RunConfig::set(SharedSecrets::kFieldKey, "BenchFieldKey0123456789abcdefGHI");
    platform::RunConfig::set(SharedSecrets::kDefaultKey, "Bench key 16 byt");
    platform::RunConfig::set(SharedSecrets::kDefaultIV, "Bench IV 16 byte");
    platform::RunConfig::set(SharedSecrets::kCacheableKey, "BENCHCACHEKEY001");
    SharedSecrets::Reload();
    std::string entries;
    // Sizes fall as 1/rank: seven near the 64 000 limit, most of them small.
    for (int i = 0; i < kStructures; ++i) {
        const std::string id = "E_" + std::to_string(i), mesh = "M_" + std::to_string(i);
        const int triangles = std::max(60, 64000 / (i / 7 + 1));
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
double RawStagesSeconds(long& triangles) {
    const auto start = Clock::now();
    triangles = 0;
    for (int i = 0; i < kStructures; ++i) {
        const std::string mesh = "M_" + std::to_string(i);
        const auto structure =
            KES::CACHE_lib::ReadDataCache(KES::ENLACER_lib::ResourceInf("E_" + std::to_string(i)));
        const auto bytes = KES::CACHE_lib::ReadDataCache(KES::ENLACER_lib::ResourceInf(mesh));
        if (!structure || !bytes) std::abort();
        KES::MESHES_lib::ATLAS_Mesh record(mesh);
        record.Str.assign(bytes->begin(), bytes->end());
        if (!record.Deserializar_MESH_SUBFUNCTION_Str(false)) std::abort();
        triangles += record.triCount / 3;
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_LoadAgainstRawStages(benchmark::State& state) {
    Silent silent;
    platform::Log::setSink(&silent);
    const auto cached = MakeCache();
    for (auto _ : state) {
        state.PauseTiming();
        KES::GV::Rebuild();
        KES::CACHE_lib::ResetStatics();
        KES::CACHE_lib::VolatilCache_Prepare();
        platform::Scene::reset();
        KES::GV::get().ENLACER.CTs = KES::ENLACER_lib::CreateComunicationTypes();
        atlas::BuildAuthoredScene();
        auto& scene = platform::Scene::current();
        scene.start();
        platform::FrameLoop loop;
        loop.runFrame(platform::FrameClock::fixedStep());
        KES::ENLACER_lib::InstallReplyProcessing();
        auto comps = scene.findComponent<COMPS_Script>();
        auto doc = std::make_shared<pugi::xml_document>();
        doc->load_string(cached.document.c_str());
        state.ResumeTiming();

        const auto start = Clock::now();
        auto h = comps->startRoutine(comps->Cargar_Environment(
            doc, KES::ENVIRONMENT_lib::LoadMode::ACTUALIZAR, "", KES::ENVIRONMENT_lib::AfterLoad::undefined));
        double maxFrame = 0;
        int frames = 0;
        auto& gos = KES::GV::get().STAGEs.main.GOs;
        while (!(h.done() && !gos.InLoading.Get_objs()[0]) && frames < 100000) {
            const auto f = Clock::now();
            loop.runFrame(platform::FrameClock::fixedStep());
            maxFrame =
                std::max(maxFrame, std::chrono::duration<double, std::milli>(Clock::now() - f).count());
            ++frames;
        }
        const double load = std::chrono::duration<double>(Clock::now() - start).count();

        state.PauseTiming();
        long triangles = 0;
        const double raw = RawStagesSeconds(triangles);
        state.counters["ratio"] = load / raw;
        state.counters["max_frame_ms"] = maxFrame;
        state.counters["frames"] = frames;
        state.counters["triangles"] = static_cast<double>(triangles);
        state.counters["built"] = 0;
        for (const auto& OD : gos.InPlay.Get_objs()) {
            if (!OD) break;
            state.counters["built"] += 1;
        }
        platform::Scene::reset();
        state.ResumeTiming();
    }
    platform::Log::setSink(nullptr);
    std::filesystem::remove_all(cached.folder);
}

BENCHMARK(BM_LoadAgainstRawStages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
