// One frame of the cut slider on a scene the size of the sample brain (116 plane-cut structures,
// each with its own material): the slide request and the cut plane's push, which adds the step
// to every structure's offset and pushes the effective plane to its material, against a raw loop
// that sets the same cut properties on the same materials.
// Counters: `ours_us`, `ref_us` (per frame), `ratio` (goal: at most 3).
#include "BenchSetup.h"
#include "SameRun.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "interaction/OrientarPlano.h"
#include "interaction/PosicionDelPlano.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Primitives.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Shader.h"
#include "platform/scene/Scene.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kStructures = 116;
constexpr float kStep = 0.001f;

struct CutScene {
    PosicionDelPlano* plane = nullptr;
    OrientarPlano* tool = nullptr;
    std::vector<std::shared_ptr<platform::Material>> materials;

    CutScene() {
        KES::GV::Rebuild();
        platform::Scene::reset();
        auto& scene = platform::Scene::current();
        auto camera = scene.createObject("Main Camera")->addComponent<platform::Camera>();
        camera->isMain = true;
        plane = scene.createObject("PLANO1")->addComponent<PosicionDelPlano>().get();
        tool = scene.createObject("BG")->addComponent<OrientarPlano>().get();
        auto& inPlay = KES::GV::get().STAGEs.main.GOs.InPlay;
        const auto shader = platform::Shader::find("MS/MS_Surf_CortePlano");
        const auto mesh = platform::Primitives::plane();
        for (int i = 0; i < kStructures; ++i) {
            auto od = std::make_shared<KES::ObjDat>();
            od->SOType = KES::SceneObjectType::model3D;
            auto object = scene.createObject("E_" + std::to_string(i));
            object->addComponent<platform::MeshFilter>()->mesh = mesh;
            auto renderer = object->addComponent<platform::Renderer>();
            renderer->setSharedMaterial(std::make_shared<platform::Material>(shader));
            od->gameObject = object;
            od->renderer = std::static_pointer_cast<platform::Component>(renderer);
            od->Initialize(od.get());
            inPlay.Add(od);
            materials.push_back(renderer->material());
        }
        scene.start();
        plane->Origin = {0.0f, 0.5f, 0.0f};
        plane->Vright = {1.0f, 0.0f, 0.0f};
        plane->Vforward = {0.0f, 0.0f, 1.0f};
        plane->actualizar_plano_en_los_objetos = true;
        plane->enabled = true;
        plane->update();
    }
    ~CutScene() { platform::Scene::reset(); }

    // The slider's frame: the request, then the cut plane's update pass.
    void slide() {
        tool->Desplazar(kStep);
        plane->update();
    }

    // The same properties on the same materials, with nothing around them.
    void raw() {
        rawOffset += kStep;
        const glm::vec4 f = plane->FormulaDelPlano_SinOFFSET + glm::vec4(0, 0, 0, rawOffset);
        const glm::vec4 guide{f.x, f.y - f.w / f.y, f.z, -1.0f};
        for (const auto& m : materials) {
            m->setFloat("_PlanoActivo", 1.0f);
            m->setVector("_Plano", f);
            m->setVector("_puntoguia", guide);
        }
    }
    float rawOffset = 0;
};

void BM_SlideFrameAgainstRawMaterialLoop(benchmark::State& state) {
    bench::SilentLog silent;
    platform::Log::setSink(&silent);
    CutScene scene;
    bench::compare(
        state, [&] { scene.slide(); }, [&] { scene.raw(); }, 200);
    platform::Log::setSink(nullptr);
}

} // namespace

BENCHMARK(BM_SlideFrameAgainstRawMaterialLoop)->Iterations(30);
