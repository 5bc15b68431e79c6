// One frame of the cut slider on a scene the size of the sample brain (116 plane-cut structures,
// each with its own material): the slide request and the cut plane's push, which adds the step
// to every structure's offset and pushes the effective plane to its material, against a raw loop
// that works out the same plane once and sets the same cut properties on materials of its own.
// Then the whole frame: the same push and the scene drawn with the cut, against the raw loop and
// a minimal raw GL loop that discards what the same plane removes. Before any figure counts, both
// sides' materials must hold the same values, and both drawings cover the same pixels.
// Counters: `ours_us`, `ref_us` (per frame), `ratio` (goal: at most 3).
#include "BenchSetup.h"
#include "RawGlDraw.h"
#include "SameRun.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "interaction/OrientarPlano.h"
#include "interaction/PosicionDelPlano.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GraphicsReset.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Primitives.h"
#include "platform/gfx/ReadBack.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Shader.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStructures = 116;
constexpr int kColumns = 12;
constexpr float kStep = 0.001f;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

float Round5(float v) {
    return std::rint(v * 1e5f) / 1e5f;
}

struct CutScene {
    PosicionDelPlano* plane = nullptr;
    OrientarPlano* tool = nullptr;
    std::vector<std::shared_ptr<platform::Material>> materials, rawMaterials;
    std::vector<glm::mat4> models;
    platform::Camera* camera = nullptr;

    CutScene() {
        KES::GV::Rebuild();
        platform::Scene::reset();
        auto& scene = platform::Scene::current();
        auto eye = scene.createObject("Main Camera");
        eye->transform.position = {0.0f, 0.0f, -20.0f};
        auto cam = eye->addComponent<platform::Camera>();
        cam->isMain = true;
        camera = cam.get();
        scene.createObject("Light")->addComponent<platform::Light>();
        plane = scene.createObject("PLANO1")->addComponent<PosicionDelPlano>().get();
        tool = scene.createObject("BG")->addComponent<OrientarPlano>().get();
        auto& inPlay = KES::GV::get().STAGEs.main.GOs.InPlay;
        const auto shader = platform::Shader::find("MS/MS_Surf_CortePlano");
        const auto mesh = platform::Primitives::cube();
        for (int i = 0; i < kStructures; ++i) {
            auto od = std::make_shared<KES::ObjDat>();
            od->SOType = KES::SceneObjectType::model3D;
            auto object = scene.createObject("E_" + std::to_string(i));
            object->transform.position = {static_cast<float>(i % kColumns) - kColumns / 2.0f,
                                          static_cast<float>(i / kColumns) - 5.0f, 0.0f};
            object->transform.scale = glm::vec3(0.8f);
            object->addComponent<platform::MeshFilter>()->mesh = mesh;
            auto renderer = object->addComponent<platform::Renderer>();
            renderer->setSharedMaterial(std::make_shared<platform::Material>(shader));
            od->gameObject = object;
            od->renderer = std::static_pointer_cast<platform::Component>(renderer);
            od->Initialize(od.get());
            inPlay.Add(od);
            materials.push_back(renderer->material());
            rawMaterials.push_back(std::make_shared<platform::Material>(shader));
            models.push_back(object->localToWorld());
        }
        scene.start();
        plane->Origin = {0.0f, 0.5f, 0.0f};
        plane->Vright = {1.0f, 0.0f, 0.0f};
        plane->Vforward = {0.0f, 0.0f, 1.0f};
        plane->actualizar_plano_en_los_objetos = true;
        plane->enabled = true;
        plane->update();
        raw(0.0f);
    }
    ~CutScene() { platform::Scene::reset(); }

    // The slider's frame: the request, then the cut plane's update pass.
    void slide() {
        tool->Desplazar(kStep);
        plane->update();
    }

    // The same plane worked out once (offset, rounding, guide point) and set on every material.
    void raw(float step = kStep) {
        rawOffset += step;
        const glm::vec4 base = plane->FormulaDelPlano_SinOFFSET;
        glm::vec4 f{Round5(base.x), Round5(base.y), Round5(base.z),
                    Round5(base.w + (plane->Positividad ? -rawOffset : rawOffset))};
        if (f.w == 0.0f) f.w = 0.01f;
        const float q = std::fabs(f.y) > 0.01f ? -f.w / f.y : f.w;
        const glm::vec4 guide{f.x, f.y + q, f.z, plane->Positividad ? 1.0f : -1.0f};
        for (const auto& m : rawMaterials) {
            m->setFloat("_PlanoActivo", 1.0f);
            m->setVector("_Plano", f);
            m->setVector("_puntoguia", guide);
        }
        rawPlane = f;
    }

    // Whether every structure's material holds what the raw loop set on its own.
    bool sameValues() const {
        for (std::size_t i = 0; i < materials.size(); ++i) {
            const auto &a = *materials[i], &b = *rawMaterials[i];
            if (a.getFloat("_PlanoActivo") != b.getFloat("_PlanoActivo") ||
                a.getVector("_Plano") != b.getVector("_Plano") ||
                a.getVector("_puntoguia") != b.getVector("_puntoguia"))
                return false;
        }
        return true;
    }

    float rawOffset = 0;
    glm::vec4 rawPlane{0.0f};
};

long CoveredDiffering(const platform::Image& a, const platform::Image& b, long& covered) {
    long differ = 0;
    covered = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        const bool x = a.rgba[i] || a.rgba[i + 1] || a.rgba[i + 2];
        const bool y = b.rgba[i] || b.rgba[i + 1] || b.rgba[i + 2];
        covered += x;
        differ += x != y;
    }
    return differ;
}

void BM_SlideFrameAgainstRawMaterialLoop(benchmark::State& state) {
    bench::SilentLog silent;
    platform::Log::setSink(&silent);
    CutScene scene;
    scene.slide();
    scene.raw();
    if (!scene.sameValues()) {
        state.SkipWithError("the materials hold other cut values than the raw loop's");
        platform::Log::setSink(nullptr);
        return;
    }
    bench::compare(
        state, [&] { scene.slide(); }, [&] { scene.raw(); }, 200);
    if (!scene.sameValues()) state.SkipWithError("the materials parted from the raw loop's while timed");
    platform::Log::setSink(nullptr);
}

// The slider's whole frame: the push, then the structures drawn with the cut.
void BM_CutFrameAgainstRawGl(benchmark::State& state) {
    bench::SilentLog silent;
    platform::Log::setSink(&silent);
    platform::resetGraphics();
    auto context = platform::GlContext::createHeadless(kWidth, kHeight);
    if (!context) {
        state.SkipWithError("no headless GL context");
        platform::Log::setSink(nullptr);
        return;
    }
    {
        CutScene scene;
        // The camera knows the picture's size once a frame was drawn.
        platform::SceneRenderer::drawFrame();
        const glm::mat4 viewProjection =
            scene.camera->projectionMatrix() * scene.camera->worldToCameraMatrix();
        // Only the covered pixels are compared: the colour of the raw draws is plain white.
        const std::vector<glm::vec4> colors(kStructures, glm::vec4(1.0f));
        const auto cube = platform::Primitives::cube();
        bench::RawGlDraw draw(std::vector<const platform::Mesh*>(kStructures, cube.get()), scene.models,
                              colors, viewProjection, true);
        const unsigned screen = context->screenFramebuffer();
        const auto ours = [&] {
            scene.slide();
            platform::SceneRenderer::drawFrame();
            glFinish();
        };
        const auto reference = [&] {
            scene.raw();
            draw.setPlane(scene.rawPlane);
            draw.frame(screen, kWidth, kHeight);
        };
        ours();
        const auto a = platform::ReadBack::readImage();
        reference();
        const auto b = platform::ReadBack::readImage();
        long covered = 0;
        const long differ = CoveredDiffering(a, b, covered);
        state.counters["covered"] = static_cast<double>(covered);
        state.counters["covered_differ"] = static_cast<double>(differ);
        // Rasterising rules may put a pixel on either side of a shared edge; a few in a thousand.
        if (!scene.sameValues() || covered == 0 ||
            static_cast<double>(differ) > 0.002 * static_cast<double>(covered)) {
            state.SkipWithError("the two sides do not draw the same cut");
        } else {
            bench::compare(state, ours, reference);
            bench::Headlines::add("cut slider frame with drawing, 116 structures / raw loop and GL",
                                  state.counters["ratio"].value);
        }
    }
    context.reset();
    platform::resetGraphics();
    platform::Log::setSink(nullptr);
}

} // namespace

BENCHMARK(BM_SlideFrameAgainstRawMaterialLoop)->Iterations(30);
BENCHMARK(BM_CutFrameAgainstRawGl)->Unit(benchmark::kMillisecond)->Iterations(30);
