// Opening the sample atlas's brain composition from its offline pack (once the pack is unpacked
// into the cache files, as the offline edition does at start: the composition read from the cache
// and loaded in the program's scene until all 116 regions are built, and one frame drawn) against
// the sum of its raw stages on the same bytes: every record the open reads (the composition, its
// structures, meshes, name translations and tissue presets) read once from the cache with its
// decryption, the mesh records decoded (Base64, LZF, reader) and uploaded. Both run on the main thread
// alone; the fastest of several runs of each is compared in the main thread's processor time (on a
// software renderer its rasterising threads stand for the graphics card and are left out; what the
// renderer does on the calling thread, such as vertex processing, is counted). Needs the sample's
// sources (scripts/bootstrap).
// Counters: `ratio` (goal: at most 1.5), `ratio_load` (the same without the frame drawn),
// `ratio_both_drawn` (the raw stages followed by one draw of the same meshes from the same view by
// a minimal GL loop, `draw_raw_ms`), `open_ms`,
// `raw_ms`, `unpack_ms` (the pack's unpacking, apart), `draw_ms` (the frame drawn, part of `open_ms`),
// `triangles`, `built`, `frames`, `gpu`.
#include "BenchSetup.h"
#include "CatalogPages.h"
#include "RawGlDraw.h"
#include "SameRun.h"
#include "SampleCatalogue.h"
#include "SamplePack.h"
#include "SampleSourceFolder.h"
#include "SampleSources.h"
#include "app/AuthoredScene.h"
#include "composition/AtlasMesh.h"
#include "composition/COMPS_Script.h"
#include "core/AtlasStage.h"
#include "core/CommunicationTypes.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "net/CacheIndex.h"
#include "net/CacheLib.h"
#include "net/CacheReader.h"
#include "net/GV_packs_OFFMODE.h"
#include "net/ReplyDispatch.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GpuMesh.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/ReadBack.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/DataFolder.h"
#include "render/HistologyNames.h"
#include "render/HistologyTable.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <epoxy/gl.h>
#include <filesystem>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kRepetitions = 9;
constexpr std::size_t kTrianglesPerRegion = 1500;
const char* const kComposition = "ITEM#1002_xml";

double CpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct SamplePack {
    sample::Bytes bytes;
    std::vector<std::string> structures, meshes;
    std::vector<std::string> others; // the composition, name translations and tissue presets
};

[[noreturn]] void Stop(const std::string& why) {
    std::fprintf(stderr, "bench_sample: %s\n", why.c_str());
    std::exit(1);
}

// The brain composition alone, packed as the content tool packs it.
SamplePack MakePack() {
    const std::string dir = sample::SampleSourceFolder() + "/";
    auto brain = sample::ReadBrainAtlas(dir + "aal.nii.gz", dir + "aal.nii.txt", dir + "aal.nii.lut",
                                        kTrianglesPerRegion);
    if (!brain) Stop(brain.error);
    auto composition = sample::BuildComposition(brain.value, sample::BrainStyle(brain.value));
    if (!composition) Stop(composition.error);
    SamplePack pack;
    for (const auto& r : composition.value.records) {
        if (r.instruction == KES::ENLACER_lib::ATLAS_Instruction::DownloadESTRUCTURE)
            pack.structures.push_back(r.id);
        else if (r.instruction == KES::ENLACER_lib::ATLAS_Instruction::DownloadMESH)
            pack.meshes.push_back(r.id);
        else
            pack.others.push_back(r.id);
    }
    auto bytes = sample::PackContent(composition.value.records, sample::CatalogPages({composition.value}));
    if (!bytes) Stop(bytes.error);
    pack.bytes = std::move(bytes.value);
    return pack;
}

// The raw stages on the bytes the pack installed: records read, meshes decoded and uploaded. The
// meshes are kept until the pass ends, as the opened composition keeps them.
double RawStages(const SamplePack& pack, long& triangles, double& wall) {
    std::vector<std::unique_ptr<KES::MESHES_lib::ATLAS_Mesh>> made;
    made.reserve(pack.meshes.size());
    const double wallStart = WallSeconds();
    const double start = CpuSeconds();
    triangles = 0;
    for (const auto& id : pack.others)
        if (!KES::CACHE_lib::ReadDataCache(KES::ENLACER_lib::ResourceInf(id)))
            Stop("record " + id + " of the pack is not in the cache");
    for (std::size_t i = 0; i < pack.meshes.size(); ++i) {
        const auto structure =
            KES::CACHE_lib::ReadDataCache(KES::ENLACER_lib::ResourceInf(pack.structures[i]));
        const auto bytes = KES::CACHE_lib::ReadDataCache(KES::ENLACER_lib::ResourceInf(pack.meshes[i]));
        if (!structure || !bytes) Stop("a record of the pack is not in the cache");
        auto& record = *made.emplace_back(std::make_unique<KES::MESHES_lib::ATLAS_Mesh>(pack.meshes[i]));
        record.Str.assign(bytes->begin(), bytes->end());
        if (!record.Deserializar_MESH_SUBFUNCTION_Str(false)) Stop("a mesh record of the pack does not read");
        platform::GpuMesh::of(*record.mesh);
        triangles += record.triCount / 3;
    }
    wall = WallSeconds() - wallStart;
    return CpuSeconds() - start;
}

struct OpenRun {
    double unpack = 0; // the pack into the two cache files and their index
    double cpu = 0;    // the composition read, loaded until every region is built, one frame drawn
    double draw = 0;   // of which the frame drawn
    double wall = 0, drawWall = 0; // the same two in wall time
    int frames = 0;
    int built = 0;
    // What was drawn, for the reference draw of the same meshes from the same view.
    std::vector<std::shared_ptr<platform::Mesh>> meshes;
    std::vector<glm::mat4> models;
    glm::mat4 viewProjection{1.0f};
    // Frames of the opened scene through the frame loop, drawn and presented as the atlas does
    // (fastest of kFrames): wall and main-thread processor seconds.
    double frameWall = 0, frameCpu = 0;
    platform::DrawStats stats;
};

constexpr int kFrames = 9;

// The fastest of kFrames calls of `frame`, in wall and main-thread processor seconds.
template <class Frame> std::pair<double, double> FastestFrame(Frame frame) {
    double wall = 0, cpu = 0;
    for (int i = 0; i < kFrames; ++i) {
        const double w = WallSeconds(), c = CpuSeconds();
        frame();
        const double dw = WallSeconds() - w, dc = CpuSeconds() - c;
        wall = i == 0 ? dw : std::min(wall, dw);
        cpu = i == 0 ? dc : std::min(cpu, dc);
    }
    return {wall, cpu};
}

// A fresh program scene, started, with reply processing installed (not timed: the atlas has it
// before any composition opens).
COMPS_Script* FreshScene(platform::FrameLoop& loop) {
    KES::GV::Rebuild();
    KES::CACHE_lib::ResetStatics();
    platform::Scene::reset();
    KES::GV::get().ENLACER.CTs = KES::ENLACER_lib::CreateComunicationTypes();
    // What the sign-in would have made: the histology table.
    KES::HISTOLOGYS_lib::Create_GAME_HISTOLOGYS(KES::HISTOLOGYS_lib::kHistologyCount);
    atlas::BuildAuthoredScene();
    auto& scene = platform::Scene::current();
    scene.start();
    loop.runFrame(platform::FrameClock::fixedStep());
    KES::ENLACER_lib::InstallReplyProcessing();
    return scene.findComponent<COMPS_Script>().get();
}

OpenRun OpenOnce(const SamplePack& pack, bool gpu) {
    platform::FrameLoop loop;
    auto* comps = FreshScene(loop);
    OpenRun run;
    double start = CpuSeconds();
    auto& off = KES::GV::get().OFFMODE;
    if (!off.Deserialize(pack.bytes, true)) Stop("the pack does not unpack");
    off.offline = true;
    KES::CACHE_lib::VolatilCache_Prepare();
    run.unpack = CpuSeconds() - start;
    start = CpuSeconds();
    const double wallStart = WallSeconds();
    const auto text = KES::CACHE_lib::ReadDataCache(KES::ENLACER_lib::ResourceInf(kComposition));
    if (!text) Stop("the composition is not in the cache");
    auto doc = std::make_shared<pugi::xml_document>();
    doc->load_buffer(text->data(), text->size());
    auto h = comps->startRoutine(comps->Cargar_Environment(doc, KES::ENVIRONMENT_lib::LoadMode::ACTUALIZAR,
                                                           "", KES::ENVIRONMENT_lib::AfterLoad::undefined));
    auto& gos = KES::GV::get().STAGEs.main.GOs;
    while (!(h.done() && !gos.InLoading.Get_objs()[0]) && run.frames < 100000) {
        loop.runFrame(platform::FrameClock::fixedStep());
        ++run.frames;
    }
    const double drawStart = CpuSeconds(), drawWallStart = WallSeconds();
    if (gpu) {
        platform::SceneRenderer::drawFrame();
        (void)platform::ReadBack::readImage(); // waits for the drawing
    }
    run.draw = CpuSeconds() - drawStart;
    run.cpu = CpuSeconds() - start;
    run.drawWall = WallSeconds() - drawWallStart;
    run.wall = WallSeconds() - wallStart;
    for (const auto& OD : gos.InPlay.Get_objs()) {
        if (!OD) break;
        ++run.built;
        const auto filter = OD->meshFilter.lock();
        const auto object = OD->gameObject.lock();
        if (!filter || !filter->mesh || !object) continue;
        run.meshes.push_back(filter->mesh);
        run.models.push_back(object->localToWorld());
    }
    if (const auto* camera = platform::Camera::main()) run.viewProjection = camera->viewProjectionMatrix();
    if (gpu) {
        loop.onDraw = [] { platform::SceneRenderer::drawFrame(); };
        loop.onPresent = [] { platform::GlContext::current()->present(); };
        const auto [wall, cpu] = FastestFrame([&] { loop.runFrame(platform::FrameClock::fixedStep()); });
        run.frameWall = wall;
        run.frameCpu = cpu;
        run.stats = platform::SceneRenderer::stats();
        // The last frame's picture is read, as a screenshot would, so that nothing is left queued.
        (void)platform::ReadBack::readImage();
    }
    platform::Scene::reset();
    return run;
}

void BM_OpenBrainFromPackAgainstRawStages(benchmark::State& state) {
    bench::SilentLog silent;
    platform::Log::setSink(&silent);
    const auto gl = platform::GlContext::createHeadless(320, 180);
    // A repetition starts from fresh packs: the one before left the offline edition on, in which
    // the cache writes nothing, so the pack could not be made again.
    KES::GV::Rebuild();
    KES::CACHE_lib::ResetStatics();
    bench::UseBenchSecrets();
    const auto pack = MakePack();
    std::string folder = (std::filesystem::temp_directory_path() / "atlas-bench-sample-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) Stop("no temporary data folder");
    platform::DataFolder::setPath(folder);
    for (auto _ : state) {
        OpenRun best;
        double raw = 0, rawWall = 0, bestWall = 0;
        long triangles = 0;
        for (int i = 0; i < kRepetitions; ++i) {
            const auto run = OpenOnce(pack, gl != nullptr);
            if (i == 0 || run.cpu < best.cpu) best = run;
            bestWall = i == 0 ? run.wall : std::min(bestWall, run.wall);
            double w = 0;
            const double r = RawStages(pack, triangles, w);
            raw = i == 0 ? r : std::min(raw, r);
            rawWall = i == 0 ? w : std::min(rawWall, w);
        }
        // The reference also draws once: the same meshes from the same view through a minimal
        // program, so that a software renderer's own cost is on both sides.
        double rawDraw = 0, rawDrawWall = 0, rawFrameWall = 0, rawFrameCpu = 0;
        if (gl) {
            std::vector<const platform::Mesh*> meshes;
            for (const auto& m : best.meshes)
                meshes.push_back(m.get());
            const bench::RawGlDraw draw(
                meshes, best.models, std::vector<glm::vec4>(meshes.size(), glm::vec4(0.9f, 0.8f, 0.7f, 1.0f)),
                best.viewProjection);
            for (int i = 0; i < kRepetitions; ++i) {
                const double start = CpuSeconds(), wallStart = WallSeconds();
                draw.frame(gl->screenFramebuffer(), gl->width(), gl->height());
                (void)platform::ReadBack::readImage();
                const double d = CpuSeconds() - start, dw = WallSeconds() - wallStart;
                rawDraw = i == 0 ? d : std::min(rawDraw, d);
                rawDrawWall = i == 0 ? dw : std::min(rawDrawWall, dw);
            }
            std::tie(rawFrameWall, rawFrameCpu) =
                FastestFrame([&] { draw.frame(gl->screenFramebuffer(), gl->width(), gl->height()); });
        }
        state.counters["ratio"] = best.cpu / raw;
        state.counters["ratio_both_drawn"] = best.cpu / (raw + rawDraw);
        state.counters["draw_raw_ms"] = rawDraw * 1000;
        state.counters["open_wall_ms"] = bestWall * 1000;
        state.counters["raw_wall_ms"] = (rawWall + rawDrawWall) * 1000;
        state.counters["ratio_both_drawn_wall"] = bestWall / (rawWall + rawDrawWall);
        state.counters["frame_cameras"] = best.stats.cameras;
        state.counters["frame_draws"] = best.stats.drawCalls;
        state.counters["frame_wall_ms"] = best.frameWall * 1000;
        state.counters["frame_cpu_ms"] = best.frameCpu * 1000;
        state.counters["frame_raw_wall_ms"] = rawFrameWall * 1000;
        state.counters["frame_raw_cpu_ms"] = rawFrameCpu * 1000;
        if (rawFrameWall > 0) state.counters["ratio_frame_wall"] = best.frameWall / rawFrameWall;
        if (rawFrameCpu > 0) state.counters["ratio_frame_cpu"] = best.frameCpu / rawFrameCpu;
        if (rawFrameWall > 0)
            bench::Headlines::add("brain frame, wall / raw GL frame",
                                  state.counters["ratio_frame_wall"].value);
        bench::Headlines::add("brain open, both drawn (ratio_both_drawn) / raw stages + raw draw",
                              state.counters["ratio_both_drawn"].value);
        state.counters["ratio_load"] = (best.cpu - best.draw) / raw;
        state.counters["open_ms"] = best.cpu * 1000;
        state.counters["unpack_ms"] = best.unpack * 1000;
        state.counters["draw_ms"] = best.draw * 1000;
        state.counters["raw_ms"] = raw * 1000;
        state.counters["triangles"] = static_cast<double>(triangles);
        state.counters["built"] = best.built;
        state.counters["frames"] = best.frames;
        state.counters["gpu"] = gl ? 1 : 0;
    }
    platform::Log::setSink(nullptr);
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_OpenBrainFromPackAgainstRawStages)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
