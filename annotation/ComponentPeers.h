#pragma once
// The peers the annotation components find when they are created: a component by type on a
// named scene object, or on the main camera's object; none when either is absent.
#include "platform/gfx/Camera.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <string_view>

namespace KES::LABELS_lib {

inline platform::Ref<platform::Component> PeerOn(std::string_view object, std::string_view type) {
    const auto found = platform::Scene::current().findShared(object);
    return found ? platform::Ref<platform::Component>(found->getComponent(type)) : nullptr;
}

inline platform::Ref<platform::Component> PeerOnMainCamera(std::string_view type) {
    auto* camera = platform::Camera::main();
    return camera ? platform::Ref<platform::Component>(camera->sceneObject().getComponent(type)) : nullptr;
}

} // namespace KES::LABELS_lib
