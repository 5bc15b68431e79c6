#include "platform/gfx/Light.h"

#include "platform/scene/Scene.h"

namespace platform {

namespace {
const Color kDefaultAmbient{0.2f, 0.2f, 0.2f, 1.0f};
Color g_ambient = kDefaultAmbient;
} // namespace

glm::vec3 Light::direction() const {
    return glm::normalize(glm::mat3(sceneObject().localToWorld()) * glm::vec3(0.0f, 0.0f, 1.0f));
}

std::vector<Light*> Light::activeLights() {
    std::vector<Light*> out;
    for (const auto& object : Scene::current().objects()) {
        if (object->destroyRequested() || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components())
            if (auto* light = dynamic_cast<Light*>(component.get());
                light && light->enabled && !light->destroyRequested())
                out.push_back(light);
    }
    return out;
}

Light* Light::shadowLight() {
    for (Light* light : activeLights())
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
