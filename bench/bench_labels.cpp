// Label placement: 1,000 labels anchored at fixed-seed points in front of a perspective camera,
// placed again as a pass places them (the camera's projection found once, each anchor projected
// once), against a plain loop projecting the same anchors with the same matrices. Every label's
// projected anchor must equal the loop's (1e-3 pixels) before the two are timed, interleaved in
// rounds; the ratio (per label) is printed last.
#include "RatioLast.h"
#include "SameRun.h"
#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"

#include <benchmark/benchmark.h>
#include <glm/glm.hpp>

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

using KES::LABELS_lib::ATLAS_Labels;
constexpr int kLabels = 1000;

struct Fixture {
    std::vector<std::shared_ptr<ATLAS_Labels>> labels;
    platform::Camera* camera = nullptr;
};

Fixture& fixture() {
    static Fixture f = [] {
        Fixture made;
        platform::SystemInfo::setScreen(1280, 720, 96.0f);
        auto& scene = platform::Scene::current();
        auto cameraObject = scene.createObject("Main Camera");
        cameraObject->transform.position = {0.0f, 0.0f, -12.0f};
        auto camera = cameraObject->addComponent<platform::Camera>();
        camera->isMain = true;
        made.camera = camera.get();
        scene.start();
        std::mt19937 random(23);
        std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
        for (int i = 0; i < kLabels; ++i) {
            auto label = std::make_shared<ATLAS_Labels>();
            label->NULL_ = false;
            label->dist = 0.5f + 0.5f * unit(random);
            label->WorldPosition = {4.0f * unit(random), 3.0f * unit(random), 2.0f * unit(random)};
            label->LAST_anclaje_visible = true;
            made.labels.push_back(std::move(label));
        }
        return made;
    }();
    return f;
}

// The plain loop: the camera's matrix and pixel rectangle once, then each label's anchor through
// them (read where the pass reads it).
void project(const glm::mat4& viewProjection, const glm::ivec4& rect,
             const std::vector<std::shared_ptr<ATLAS_Labels>>& labels, std::vector<glm::vec2>& out) {
    out.resize(labels.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const glm::vec4 clip = viewProjection * glm::vec4(labels[i]->WorldPosition, 1.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        out[i] = glm::vec2(rect.x, rect.y) + (ndc * 0.5f + 0.5f) * glm::vec2(rect.z, rect.w);
    }
}

void placeAll(Fixture& f) {
    const auto pass = KES::LABELS_lib::PlacementPass::Now();
    for (const auto& label : f.labels)
        label->Refresh_Label_Position(pass);
}

void BM_LabelPlacement_VsProjection(benchmark::State& state) {
    Fixture& f = fixture();
    std::vector<glm::vec2> plain;
    const auto reference = [&] {
        const auto p = f.camera->screenProjection();
        project(p.viewProjection, p.pixelRect, f.labels, plain);
        benchmark::DoNotOptimize(plain.data());
    };
    placeAll(f);
    reference();
    int mismatches = 0;
    for (std::size_t i = 0; i < f.labels.size(); ++i)
        if (glm::length(f.labels[i]->ScreenPoint_Origin - plain[i]) > 1e-3f) {
            if (mismatches++ < 5)
                std::fprintf(stderr, "label %zu: placed from (%.3f, %.3f), the loop (%.3f, %.3f)\n", i,
                             f.labels[i]->ScreenPoint_Origin.x, f.labels[i]->ScreenPoint_Origin.y, plain[i].x,
                             plain[i].y);
        }
    bench::compare(
        state, [&] { placeAll(f); }, reference, 20, static_cast<double>(f.labels.size()));
    state.counters["mismatches"] = mismatches;
    if (mismatches) state.SkipWithError("the plain loop projected other points");
    bench::RatioLast::note("label_placement_vs_projection", state.counters["ratio"]);
}
BENCHMARK(BM_LabelPlacement_VsProjection)->Iterations(31);

} // namespace
