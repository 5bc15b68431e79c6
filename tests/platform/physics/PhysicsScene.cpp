/*
 * Builds the strip mesh and the started scene, places colliders in it and casts rays along +z;
 * layer names are turned into numbers and masks through the current scene's table, so SetUp must
 * define them before a collider is added.
 */
#include "PhysicsScene.h"

#include "platform/gfx/Primitives.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

namespace atlas::test {

using namespace platform;

std::shared_ptr<Mesh> triangleStrip() {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}};
    for (const glm::vec3& p : mesh->positions)
        mesh->uv.emplace_back(p.x / 2.0f, p.y);
    // Triangle 0 runs (0,0), (0,1), (1,0); the cross product of its edges points to -z, the side
    // it faces.
    mesh->indices = {0, 3, 1, 1, 3, 4, 1, 4, 2, 2, 4, 5};
    return mesh;
}

void PhysicsScene::SetUp() {
    FreshPlatform::SetUp();
    Layers::current().define(9, "BODY");
    Layers::current().define(10, "OTHER");
    Scene::current().start();
}

std::shared_ptr<SceneObject> PhysicsScene::addCollider(const std::string& name, glm::vec3 position,
                                                       const std::string& layer, std::shared_ptr<Mesh> mesh) {
    auto object = Scene::current().createObject(name);
    object->transform.position = position;
    object->layer = Layers::current().number(layer);
    object->addComponent<MeshCollider>()->mesh = mesh ? mesh : Primitives::cube();
    return object;
}

std::string PhysicsScene::hitAlongZ(glm::vec3 from, const std::string& layer) {
    // An undefined layer name gives mask 0, and the result is "".
    auto hit = PhysicsWorld::current().raycast({from, {0, 0, 1}}, 100.0f, Layers::current().mask(layer));
    return hit ? hit->object->name : "";
}

} // namespace atlas::test
