/*
 * Lights join a registry of their scene when attached, and activeLights() filters that registry
 * into an ordered list from which shadowLight() picks. The ambient colour is a single value for
 * the whole process, not one per scene.
 */
#include "platform/gfx/Light.h"

#include "platform/gfx/SceneOrderRegistry.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <memory>

namespace platform {

namespace {
const Color kDefaultAmbient{0.2f, 0.2f, 0.2f, 1.0f};
Color g_ambient = kDefaultAmbient;
} // namespace

glm::vec3 Light::direction() const {
    // The 3x3 part leaves out the object's position, and normalising takes out its scale.
    return glm::normalize(glm::mat3(sceneObject().localToWorld()) * glm::vec3(0.0f, 0.0f, 1.0f));
}

void Light::onAttach() {
    SceneOrderRegistry<Light>::of(sceneObject().scene())
        .add(std::static_pointer_cast<Light>(shared_from_this()));
}

std::vector<Light*> Light::activeLights() {
    std::vector<Light*> out;
    Scene& scene = Scene::current();
    for (const auto& ref : SceneOrderRegistry<Light>::of(scene).inSceneOrder(scene)) {
        Light* light = ref.get();
        // A registered light may be gone, disabled or waiting for destruction, so these tests run
        // again on every call.
        if (!light || !light->enabled || light->destroyRequested()) continue;
        const SceneObject& object = light->sceneObject();
        if (!object.destroyRequested() && object.activeInHierarchy()) out.push_back(light);
    }
    return out;
}

Light* Light::shadowLight(const std::vector<Light*>& lights) {
    for (Light* light : lights)
        if (light->shadows != LightShadows::None) return light;
    return nullptr;
}

Color Light::ambient() {
    return g_ambient;
}
void Light::setAmbient(const Color& color) {
    g_ambient = color;
}
void Light::resetAmbient() {
    g_ambient = kDefaultAmbient;
}

} // namespace platform
