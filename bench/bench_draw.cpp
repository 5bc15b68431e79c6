// Draw submission: 3,000 cubes of 12 triangles, each its own mesh, under two programs and 40
// materials handed out in turn (so that neighbours in the scene never share a material), drawn by
// the scene renderer through one camera with one light. Beside it, on the same headless context
// and in the same run, the reference: a minimal raw GL loop over 3,000 vertex arrays of the same
// cubes with one small lit program, setting the model matrix and colour per draw. Both wait for
// the GPU at the end of each frame. The picture is 1280 x 720; before the figure is reported,
// both sides must cover the same pixels (a pixel is covered when it is not the black clear).
#include "RawGlDraw.h"
#include "SameRun.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GraphicsReset.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Primitives.h"
#include "platform/gfx/ReadBack.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

std::vector<bool> coveredPixels(const Image& image) {
    std::vector<bool> covered(image.rgba.size() / 4);
    for (std::size_t i = 0; i < covered.size(); ++i)
        covered[i] = image.rgba[i * 4] != 0 || image.rgba[i * 4 + 1] != 0 || image.rgba[i * 4 + 2] != 0;
    return covered;
}

double threadSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

long count(const std::vector<bool>& covered) {
    return static_cast<long>(std::count(covered.begin(), covered.end(), true));
}

long differing(const std::vector<bool>& a, const std::vector<bool>& b) {
    if (a.size() != b.size()) return static_cast<long>(std::max(a.size(), b.size()));
    long n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kDraws = 3000;
constexpr int kMaterials = 40;
constexpr int kColumns = 60;

void BM_Draws_vs_RawGl(benchmark::State& state) {
    resetGraphics();
    auto context = GlContext::createHeadless(kWidth, kHeight);
    if (!context) {
        state.SkipWithError("no headless GL context");
        return;
    }
    Scene& scene = Scene::current();
    auto cameraObject = scene.createObject("Camera");
    cameraObject->transform.position = {0.0f, 0.0f, -60.0f};
    auto camera = cameraObject->addComponent<Camera>();
    camera->isMain = true;
    scene.createObject("Light")->addComponent<Light>();

    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < kMaterials; ++i) {
        auto m =
            std::make_shared<Material>(Shader::find(i % 2 ? "SUPERSHADER_CullBack" : "MS/MS_Surf_Cullback"));
        m->setColor("_Color", {0.2f + 0.02f * static_cast<float>(i), 0.5f, 0.8f, 1.0f});
        materials.push_back(std::move(m));
    }
    std::vector<glm::mat4> models;
    std::vector<glm::vec4> colors;
    const auto cube = Primitives::cube();
    for (int i = 0; i < kDraws; ++i) {
        auto object = scene.createObject("Cube " + std::to_string(i));
        object->transform.position = {static_cast<float>(i % kColumns) - kColumns / 2.0f,
                                      static_cast<float>(i / kColumns) - kDraws / kColumns / 2.0f, 0.0f};
        object->transform.scale = glm::vec3(0.8f);
        object->addComponent<MeshFilter>()->mesh = std::make_shared<Mesh>(*cube);
        const auto& material = materials[static_cast<std::size_t>(i % kMaterials)];
        object->addComponent<Renderer>()->setSharedMaterial(material);
        models.push_back(object->localToWorld());
        colors.push_back(glm::vec4(material->getColor("_Color")));
    }
    scene.start();
    const glm::mat4 viewProjection = camera->projectionMatrix() * camera->worldToCameraMatrix();
    const bench::RawGlDraw raw(std::vector<const Mesh*>(kDraws, cube.get()), models, colors, viewProjection);
    const unsigned screen = context->screenFramebuffer();

    SceneRenderer::drawFrame();
    const auto ours = coveredPixels(ReadBack::readImage());
    raw.frame(screen, kWidth, kHeight);
    const auto reference = coveredPixels(ReadBack::readImage());
    const long differ = differing(ours, reference);
    state.counters["covered"] = static_cast<double>(count(ours));
    state.counters["covered_differ"] = static_cast<double>(differ);
    // Rasterising rules may put a pixel on either side of a shared edge; a few in a thousand.
    if (count(ours) == 0 || static_cast<double>(differ) > 0.002 * static_cast<double>(count(ours))) {
        state.SkipWithError("the two sides cover different pixels");
        return;
    }

    bench::compare(
        state,
        [&] {
            SceneRenderer::drawFrame();
            glFinish();
        },
        [&] { raw.frame(screen, kWidth, kHeight); }, 1, kDraws);
    bench::Headlines::add("per draw, 3,000 meshes at 1280 x 720 / minimal GL 3.3 loop",
                          state.counters["ratio"].value);
    state.counters["draws"] = SceneRenderer::stats().drawCalls;
    // Main-thread processor time a frame, apart: what a software renderer's raster threads do
    // is in the wall figures only.
    const auto cpuPerFrame = [](auto frame) {
        const double start = threadSeconds();
        for (int i = 0; i < 10; ++i)
            frame();
        return (threadSeconds() - start) / 10 * 1e3;
    };
    state.counters["ours_cpu_ms"] = cpuPerFrame([&] {
        SceneRenderer::drawFrame();
        glFinish();
    });
    state.counters["ref_cpu_ms"] = cpuPerFrame([&] { raw.frame(screen, kWidth, kHeight); });
    Scene::reset();
    context.reset();
    resetGraphics();
}

} // namespace

BENCHMARK(BM_Draws_vs_RawGl)->Unit(benchmark::kMillisecond)->Iterations(40);
