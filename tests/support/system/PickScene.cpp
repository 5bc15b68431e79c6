/*
 * Builds a scene whose geometry is known in numbers, so that tests can work out which pixel lies
 * over which structure. The constructor must run first: it defines the layer, the screen and the
 * camera, and starts the scene. Each structure is then assembled as a scene object and an ObjDat
 * that point at each other, and is entered in the global in-play list. The cut helpers change a
 * structure's ObjDat afterwards.
 */
#include "support/system/PickScene.h"

#include "composition/AsignadorDeInformacion.h"
#include "core/AtlasObjDataKeeper.h"
#include "core/GV.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Primitives.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Shader.h"
#include "platform/physics/Layers.h"
#include "platform/physics/MeshCollider.h"
#include "platform/scene/Scene.h"
#include "platform/system/SystemInfo.h"

#include <cmath>

namespace atlas::test {

PickScene::PickScene(int width, int height) {
    auto& scene = platform::Scene::current();
    platform::Layers::of(scene).define(kLayer, "BODY_ESTRUCTURES");
    platform::SystemInfo::setScreen(width, height, 96.0f);
    auto object = scene.createObject("Main Camera");
    // At the default sizes the camera stands at z = -20, and the 10 units of view height fill 200
    // pixels, so one world unit spans 20 pixels.
    object->transform.position = kTarget - glm::vec3(0.0f, 0.0f, kCameraDistance);
    auto camera = object->addComponent<platform::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = kOrthoSize;
    camera->isMain = true;
    camera_ = camera.get();
    auto& packs = KES::GV::get().STAGEs.main.CAMARA;
    // The global packs repeat the camera's place, target and size; change them together, or code
    // that reads the packs will disagree with the camera.
    packs.WorldSpaceCameraPos = object->transform.position;
    packs.CameraTargetRealPos = packs.CameraTargetCurrentPos = kTarget;
    packs.CurrentOrthoSize = kOrthoSize;
    // The current scene may have been started by the caller, and is then left running.
    if (!scene.started()) scene.start();
}

// The conversion to vec2 drops the depth.
glm::vec2 PickScene::screenOf(const glm::vec3& world) const {
    return glm::vec2(camera_->worldToScreenPoint(world));
}

std::shared_ptr<KES::ObjDat> PickScene::addStructure(const std::string& name,
                                                     std::shared_ptr<platform::Mesh> mesh, glm::vec3 position,
                                                     float scale, KES::HISTOLOGYS_lib::HISTOLOGY tissue,
                                                     std::shared_ptr<platform::Material> material) {
    auto& scene = platform::Scene::current();
    auto object = scene.createObject(name);
    object->layer = kLayer;
    object->transform.position = position;
    object->transform.scale = glm::vec3(scale);
    auto filter = object->addComponent<platform::MeshFilter>();
    filter->mesh = mesh;
    auto renderer = object->addComponent<platform::Renderer>();
    // Each structure without a material gets one of its own, so changing it on one leaves the
    // others as they were.
    if (!material)
        material = std::make_shared<platform::Material>(platform::Shader::find("MS/MS_Surf_Cullback"));
    renderer->setSharedMaterial(std::move(material));
    auto collider = object->addComponent<platform::MeshCollider>();
    // Drawing and picking share one mesh, so a ray meets the same triangles that are seen.
    collider->mesh = mesh;

    auto keeper = object->addComponent<KES::ATLAS_ObjDataKeeper>();
    object->addComponent<AsignadorDeInformacion>();
    // The ObjDat belongs to the keeper component and is filled in here, not created; the returned
    // pointer is that same object.
    auto od = keeper->ObjDat;
    od->SOType = KES::SceneObjectType::model3D;
    od->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>(name);
    od->informacion->histology = tissue;
    od->gameObject = object;
    od->renderer = std::static_pointer_cast<platform::Component>(renderer);
    od->meshFilter = filter;
    od->collider = std::static_pointer_cast<platform::Component>(collider);
    // Comes after the object, renderer, mesh filter and collider are set, so that the ObjDat is
    // initialised with them in place.
    od->Initialize(od.get());
    od->AdH.Tejido = tissue;
    KES::GV::get().STAGEs.main.GOs.InPlay.Add(od);
    return od;
}

// The mesh has radius one, so the scale is the radius itself.
std::shared_ptr<KES::ObjDat> PickScene::addSphere(const std::string& name, glm::vec3 centre, float radius) {
    return addStructure(name, uvSphere(), centre, radius);
}

std::shared_ptr<KES::ObjDat> PickScene::addBox(const std::string& name, glm::vec3 centre, float side) {
    return addStructure(name, platform::Primitives::cube(), centre, side);
}

// Rows run from the +y pole down, and each row repeats its first point at the end so that u can be
// 0 on one side of the seam and 1 on the other. With 24 stacks that is 25 x 49 = 1225 vertices.
std::shared_ptr<platform::Mesh> PickScene::uvSphere(int stacks) {
    auto mesh = std::make_shared<platform::Mesh>();
    const int slices = 2 * stacks;
    const float pi = 3.14159265358979f;
    for (int i = 0; i <= stacks; ++i)
        for (int j = 0; j <= slices; ++j) {
            const float theta = pi * static_cast<float>(i) / static_cast<float>(stacks);
            const float phi = 2.0f * pi * static_cast<float>(j) / static_cast<float>(slices);
            const glm::vec3 p(std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            mesh->positions.push_back(p);
            // On a unit sphere about the origin the position is also the outward normal.
            mesh->normals.push_back(p);
            mesh->uv.emplace_back(static_cast<float>(j) / static_cast<float>(slices),
                                  1.0f - static_cast<float>(i) / static_cast<float>(stacks));
        }
    // A row holds slices + 1 vertices because of the repeated seam point.
    const auto at = [&](int i, int j) { return static_cast<uint32_t>(i * (slices + 1) + j); };
    const auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 &pa = mesh->positions[a], &pb = mesh->positions[b], &pc = mesh->positions[c];
        // The sphere is centred on the origin, so the sum of a triangle's corners points outwards
        // and its sign against this normal tells the winding.
        const glm::vec3 n = glm::cross(pb - pa, pc - pa);
        // Compared with a small limit, not zero, because the sine of a rounded pi is not exactly
        // 0.
        if (glm::dot(n, n) < 1e-12f) return; // the poles' collapsed corners
        // The front side, cross(b - a, c - a), faces out.
        if (glm::dot(n, pa + pb + pc) < 0.0f) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    };
    // Two triangles per cell, of which one collapses in the first and last row: 24 stacks give
    // 2304 - 96 = 2208 triangles.
    for (int i = 0; i < stacks; ++i)
        for (int j = 0; j < slices; ++j) {
            add(at(i, j), at(i + 1, j), at(i + 1, j + 1));
            add(at(i, j), at(i + 1, j + 1), at(i, j + 1));
        }
    mesh->recalculateBounds();
    return mesh;
}

void PickScene::cutByPlane(KES::ObjDat& od, glm::vec4 plane) {
    od.AdP.Set_PlanoActivo(true);
    // The plane is stored as given, without scaling its normal to length one.
    od.AdP.FormulaDelPlano = plane;
}

void PickScene::cutBySphere(KES::ObjDat& od, glm::vec3 centre, float radius) {
    od.AdE.Set_BisturiActivo(true);
    od.AdE.E1 = centre;
    od.AdE.Er = radius;
    // Repeats the centre and radius in one vector, so it must change with them: centre (1, 2, 3)
    // and radius 0.5 give (1, 2, 3, 0.5).
    od.AdE.E_Compuesto = glm::vec4(centre, radius);
}

} // namespace atlas::test
