#include "platform/gfx/DrawList.h"

#include "platform/gfx/Camera.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/Renderer.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace platform {

namespace {
uint32_t layerBit(int layer) {
    return 1u << (static_cast<unsigned>(layer) & 31u);
}

template <class Visit> void forEachDrawable(Visit visit) {
    for (const auto& object : Scene::current().objects())
        for (const auto& component : object->components())
            if (auto* r = dynamic_cast<Renderer*>(component.get());
                r && !r->destroyRequested() && r->drawable())
                visit(*r, *object);
}

DrawItem makeItem(Renderer& r, const SceneObject& object) {
    DrawItem item;
    item.renderer = &r;
    item.mesh = r.mesh();
    item.material = r.sharedMaterial();
    item.shader = item.material->shader().get();
    item.model = object.localToWorld();
    item.layer = object.layer;
    return item;
}
} // namespace

DrawList DrawList::forCamera(const Camera& camera) {
    DrawList list;
    const glm::vec3 eye = camera.position(), forward = camera.forward();
    forEachDrawable([&](Renderer& r, const SceneObject& object) {
        if (!(camera.cullingMask & layerBit(object.layer))) return;
        DrawItem item = makeItem(r, object);
        item.distance = glm::dot(r.bounds().center - eye, forward);
        (item.shader->transparent() ? list.transparent : list.opaque).push_back(std::move(item));
    });
    std::stable_sort(list.transparent.begin(), list.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    return list;
}

std::vector<DrawItem> DrawList::shadowCasters(uint32_t mask) {
    std::vector<DrawItem> out;
    forEachDrawable([&](Renderer& r, const SceneObject& object) {
        if (!r.castShadows || !(mask & layerBit(object.layer))) return;
        DrawItem item = makeItem(r, object);
        if (!item.shader->transparent() && !item.shader->variant().flat) out.push_back(std::move(item));
    });
    return out;
}

} // namespace platform
