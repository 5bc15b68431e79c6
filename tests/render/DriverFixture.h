/*
 * Gives tests a started scene in which the render driver advances only when they ask it to. SetUp
 * attaches the components, starts the scene and then writes the camera's state into the stage, so
 * the stage and the camera agree before the first frame. Tests then add structures, change flags
 * on the stage and call step(), reading the outcome from the objects or from the driver's
 * counters. The stage is shared global state reached through KES::GV, not a member of the fixture,
 * so code under test and the test see the same one.
 */
#pragma once
// A scene with the main camera and its render components, the main light, the light rig and the
// launcher, and box-shaped structures in play. Frames are stepped by hand: the frame clock moves
// on, the driver runs its per-frame step and the interaction state rolls over, with no GL.
#include "SceneObjectFixture.h"

#include "core/AtlasStage.h"
#include "core/LOADER_Script.h"
#include "interaction/AA_lib.h"
#include "platform/base/FrameClock.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/gfx/Mesh.h"
#include "render/AccionActual.h"
#include "render/BackCulling.h"
#include "render/Illumination_Script.h"
#include "render/ShadowCulling.h"
#include "render/ViewMODE_Script.h"

#include <string>

namespace atlas::test {

class DriverFixture : public SceneObjectFixture {
  protected:
    void SetUp() override {
        SceneObjectFixture::SetUp();
        auto& scene = platform::Scene::current();
        loader = scene.createObject("LOADER")->addComponent<LOADER_Script>().get();
        luz = scene.createObject("LUZ")->addComponent<platform::Light>().get();
        auto rig = scene.createObject("Global Illumination");
        illumination = rig->addComponent<Illumination_Script>().get();
        // Makes each light a child of the rig object, so the rig has to exist before the first
        // call.
        auto light = [&](const char* name) {
            return platform::Ref<platform::Light>(
                scene.createObject(name, rig.get())->addComponent<platform::Light>());
        };
        illumination->MainLight = light("MainLight");
        illumination->LightF = light("LightF");
        illumination->LightR = light("LightR");
        illumination->LightL = light("LightL");
        illumination->LightT = light("LightT");
        illumination->LightB = light("LightB");
        illumination->ConstantLight = light("ConstantLight");
        auto cameraObject = scene.createObject("Main Camera");
        cameraObject->transform.position = {0.0f, 0.0f, -50.0f};
        camera = cameraObject->addComponent<platform::Camera>().get();
        camera->isMain = true;
        camera->orthographic = true;
        camera->orthographicSize = 10.0f;
        accion = cameraObject->addComponent<AccionActual>().get();
        backCulling = cameraObject->addComponent<KES::BackCulling>().get();
        shadows = cameraObject->addComponent<ShadowCulling>().get();
        viewMode = cameraObject->addComponent<ViewMODE_Script>().get();
        // Starting comes after the wiring, so start-up code finds the lights and the camera's
        // components in place.
        scene.start();
        // Written after the start, so these values replace whatever the components put there while
        // starting. The size of 10 repeats the camera's orthographicSize and must be changed
        // together with it.
        auto& cam = stage().CAMARA;
        cam.WorldSpaceCameraPos = cameraObject->transform.position;
        cam.CurrentOrthoSize = 10.0f;
        const glm::ivec4 px = camera->pixelRect();
        cam.ScreenFrustrum = {static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.z),
                              static_cast<float>(px.w)};
        stage().StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
    }

    static KES::ATLAS_Stage& stage() { return KES::GV::get().STAGEs.main; }
    static KES::AA_lib::Actions& AA() { return stage().ACT.AA; }

    // A mesh of `vertices` points spread over the box of this size centred at the origin.
    static std::shared_ptr<platform::Mesh> boxMesh(glm::vec3 size, int vertices = 8) {
        auto mesh = std::make_shared<platform::Mesh>();
        for (int i = 0; i < vertices; ++i) {
            // The three low bits of c choose the sign of x, y and z: 5 is binary 101, so corner 5
            // is (+, -, +).
            const int c = i % 8;
            // Points after the first eight are pulled toward the centre by i / vertices; with 16
            // vertices, point 8 sits at 0.5 of its corner. The first eight stay at full size, so
            // the bounds do not depend on the vertex count.
            const float t = vertices > 8 ? static_cast<float>(i) / static_cast<float>(vertices) : 1.0f;
            const glm::vec3 corner{c & 1 ? 0.5f : -0.5f, c & 2 ? 0.5f : -0.5f, c & 4 ? 0.5f : -0.5f};
            mesh->positions.push_back(corner * size * (i < 8 ? 1.0f : t));
        }
        // Consecutive triples become triangles and a remainder is left out: 8 vertices give (0, 1,
        // 2) and (3, 4, 5).
        for (int i = 0; i + 2 < vertices; i += 3)
            mesh->indices.insert(mesh->indices.end(), {static_cast<uint32_t>(i), static_cast<uint32_t>(i + 1),
                                                       static_cast<uint32_t>(i + 2)});
        return mesh;
    }

    // A structure in play, its mesh arrived and its point sets built, at `centre`.
    std::shared_ptr<KES::ObjDat> structure(const std::string& id, glm::vec3 centre = glm::vec3(0.0f),
                                           glm::vec3 size = glm::vec3(2.0f), int vertices = 8,
                                           KES::SceneObjectType type = KES::SceneObjectType::model3D) {
        auto od = makeObject(type);
        od->informacion->SetID(id);
        od->gameObject->transform.position = centre;
        auto filter = od->gameObject->addComponent<platform::MeshFilter>();
        filter->mesh = boxMesh(size, vertices);
        od->meshFilter = filter;
        // Needs the mesh filter set above, since the bounds are computed from its points.
        od->AdVSB.Calcular_Vertex_Spherical_Bounds();
        // No loader runs here, so the completion flags are set by hand; without LOAD_COMPLETED the
        // driver leaves the structure unevaluated.
        od->AdVSB.listo_para_calcular_P_mas_cercano = true;
        od->AdVSB.LOAD_COMPLETED = true;
        inPlay().Add(od);
        return od;
    }

    // One frame: the driver's step, then the roll-over of the interaction state.
    void step() {
        // The clock moves first so that the driver sees the new frame number. The roll-over comes
        // last so that a flag changed between two steps still differs from its previous state
        // while the driver runs, which is how it notices an edge.
        platform::FrameClock::beginFrame(platform::FrameClock::fixedStep());
        accion->update();
        KES::AA_lib::actualizar_LAST();
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i)
            step();
    }
    static int64_t frame() { return platform::FrameClock::frameCount(); }

    // Non-owning pointers to components created in SetUp; they must not be used after the scene
    // has let go of its objects.
    LOADER_Script* loader = nullptr;
    platform::Light* luz = nullptr;
    Illumination_Script* illumination = nullptr;
    platform::Camera* camera = nullptr;
    AccionActual* accion = nullptr;
    KES::BackCulling* backCulling = nullptr;
    ShadowCulling* shadows = nullptr;
    ViewMODE_Script* viewMode = nullptr;
};

} // namespace atlas::test
