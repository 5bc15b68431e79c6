// The per-frame render upkeep of a scene of 300 in-play structures (2 M triangles, the load
// benchmark's meshes: few large grids and many small ones) with the real driver and its
// components on the main camera (per-frame step, shadow culling, view-mode and shader-global
// upkeep), frames stepped back to back without drawing. CPU time per frame at rest and while
// the camera turns every frame, against a budget of 1.6 ms (0.1 of a 60 fps frame), and the
// forced evaluation of all 300 in one frame (the worst frame).
// Counters: `mean_ms`, `max_ms`, `budget_ms`, `mean_share_of_60fps`, `evaluated_per_frame`.
#include "BenchSetup.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "interaction/AA_lib.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/FrameClock.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Shader.h"
#include "platform/scene/Scene.h"
#include "render/AccionActual.h"
#include "render/BackCulling.h"
#include "render/ShadowCulling.h"
#include "render/ViewMODE_Script.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>

namespace {

// Process CPU time, so that other programs on the machine do not count.
double CpuMs() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}
constexpr int kStructures = 300;
constexpr int kFrames = 600;
constexpr double kBudgetMs = 1.6;
constexpr double kFrameAt60Ms = 1000.0 / 60.0;

// A flat grid of about `triangles` triangles, as the load benchmark builds them.
std::shared_ptr<platform::Mesh> Grid(int triangles) {
    int side = 2;
    while (2 * side * side < triangles && side < 178)
        ++side;
    auto mesh = std::make_shared<platform::Mesh>();
    for (int y = 0; y <= side; ++y)
        for (int x = 0; x <= side; ++x)
            mesh->positions.push_back({static_cast<float>(x) * 0.01f, static_cast<float>(y) * 0.01f, 0.0f});
    const auto at = [side](int x, int y) { return static_cast<uint32_t>(y * (side + 1) + x); };
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            mesh->indices.insert(mesh->indices.end(), {at(x, y), at(x + 1, y), at(x, y + 1), at(x + 1, y),
                                                       at(x + 1, y + 1), at(x, y + 1)});
    return mesh;
}

struct FrameScene {
    AccionActual* accion = nullptr;
    MouseOrbit* orbit = nullptr;
    long triangles = 0;

    FrameScene() {
        KES::GV::Rebuild();
        platform::Scene::reset();
        auto& scene = platform::Scene::current();
        scene.createObject("LOADER");
        scene.createObject("LUZ")->addComponent<platform::Light>();
        scene.createObject("CAMARATARGET");
        auto cameraObject = scene.createObject("Main Camera");
        cameraObject->transform.position = {0.0f, 0.0f, -50.0f};
        auto camera = cameraObject->addComponent<platform::Camera>();
        camera->isMain = true;
        camera->orthographic = true;
        camera->orthographicSize = 10.0f;
        accion = cameraObject->addComponent<AccionActual>().get();
        cameraObject->addComponent<KES::BackCulling>();
        cameraObject->addComponent<KES::Batching>();
        orbit = cameraObject->addComponent<MouseOrbit>().get();
        cameraObject->addComponent<ShadowCulling>();
        cameraObject->addComponent<ViewMODE_Script>();
        auto& stage = KES::GV::get().STAGEs.main;
        stage.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
        const auto shader = platform::Shader::find("MS/MS_Surf_Cullback");
        for (int i = 0; i < kStructures; ++i) {
            auto od = std::make_shared<KES::ObjDat>();
            od->SOType = KES::SceneObjectType::model3D;
            od->informacion->SetID("E_" + std::to_string(i));
            auto object = scene.createObject("E_" + std::to_string(i));
            // A block of 20 x 15 structures around the camera target.
            object->transform.position = {static_cast<float>(i % 20) - 10.0f,
                                          static_cast<float>(i / 20) - 7.5f, 0.0f};
            auto filter = object->addComponent<platform::MeshFilter>();
            filter->mesh = Grid(std::max(60, 64000 / (i / 7 + 1)));
            triangles += filter->mesh->triangleCount();
            auto renderer = object->addComponent<platform::Renderer>();
            renderer->setSharedMaterial(std::make_shared<platform::Material>(shader));
            od->gameObject = object;
            od->renderer = std::static_pointer_cast<platform::Component>(renderer);
            od->meshFilter = filter;
            od->AdVSB.Calcular_Vertex_Spherical_Bounds();
            od->AdVSB.listo_para_calcular_P_mas_cercano = true;
            od->AdVSB.LOAD_COMPLETED = true;
            stage.GOs.InPlay.Add(od);
        }
        scene.start();
        const glm::ivec4 px = camera->pixelRect();
        stage.CAMARA.ScreenFrustrum = {0, 0, static_cast<float>(px.z), static_cast<float>(px.w)};
        stage.CAMARA.WorldSpaceCameraPos = cameraObject->transform.position;
        stage.CAMARA.CurrentOrthoSize = 10.0f;
        accion->Check_SCOPES(true); // as the finalisation of a load leaves the scene
    }
    ~FrameScene() { platform::Scene::reset(); }

    // One frame without drawing; milliseconds of CPU.
    double frame(bool turning) {
        auto& act = KES::GV::get().STAGEs.main.ACT;
        const double start = CpuMs();
        platform::FrameClock::beginFrame(platform::FrameClock::fixedStep());
        act.AA.orbitando = turning;
        act.AA.parado = !turning;
        act.AA.permitir_Corout_2o_plano = !turning;
        if (turning) orbit->RealXY.x += 2.0f;
        auto& scene = platform::Scene::current();
        scene.runUpdatePass();
        scene.runLatePass();
        KES::AA_lib::actualizar_LAST();
        scene.runEndOfFrame();
        auto& stage = KES::GV::get().STAGEs.main;
        if (auto* camera = platform::Camera::main()) stage.CAMARA.WorldSpaceCameraPos = camera->position();
        return CpuMs() - start;
    }
};

void Report(benchmark::State& state, double sum, double longest, int frames, int64_t evaluated) {
    const double mean = sum / frames;
    state.counters["mean_ms"] = mean;
    state.counters["max_ms"] = longest;
    state.counters["budget_ms"] = kBudgetMs;
    state.counters["mean_share_of_60fps"] = mean / kFrameAt60Ms;
    state.counters["evaluated_per_frame"] = static_cast<double>(evaluated) / frames;
}

void Frames(benchmark::State& state, bool turning) {
    bench::SilentLog silent;
    platform::Log::setSink(&silent);
    for (auto _ : state) {
        state.PauseTiming();
        FrameScene scene;
        for (int i = 0; i < 60; ++i) // settle: the one-time shadow pass, the first slots
            scene.frame(false);
        state.ResumeTiming();
        double sum = 0, longest = 0;
        const int64_t before = scene.accion->evaluations;
        for (int i = 0; i < kFrames; ++i) {
            const double ms = scene.frame(turning);
            sum += ms;
            longest = std::max(longest, ms);
        }
        state.PauseTiming();
        Report(state, sum, longest, kFrames, scene.accion->evaluations - before);
        state.counters["triangles"] = static_cast<double>(scene.triangles);
        state.ResumeTiming();
    }
    platform::Log::setSink(nullptr);
}

void BM_FrameAtRest(benchmark::State& state) {
    Frames(state, false);
}

void BM_FrameOrbiting(benchmark::State& state) {
    Frames(state, true);
}

// Every in-play structure evaluated in one frame: the cursor's, the quiz reset's and the
// extension switch's forced scan, and the finalisation of a load.
void BM_ForcedFullEvaluation(benchmark::State& state) {
    bench::SilentLog silent;
    platform::Log::setSink(&silent);
    FrameScene scene;
    double longest = 0, sum = 0;
    int runs = 0;
    for (auto _ : state) {
        const double start = CpuMs();
        scene.accion->Check_SCOPES(true);
        const double ms = CpuMs() - start;
        sum += ms;
        longest = std::max(longest, ms);
        ++runs;
    }
    state.counters["mean_ms"] = sum / std::max(runs, 1);
    state.counters["max_ms"] = longest;
    state.counters["structures"] = kStructures;
    platform::Log::setSink(nullptr);
}

BENCHMARK(BM_FrameAtRest)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FrameOrbiting)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ForcedFullEvaluation)->Unit(benchmark::kMillisecond);

} // namespace
