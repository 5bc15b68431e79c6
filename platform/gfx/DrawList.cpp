/*
 * Gathers what is to be drawn: opaque and transparent items for a camera, or the shadow casters
 * for a layer mask. Both paths walk the registered renderers of the current scene, filter by layer
 * and build items through makeItem(). An item shares ownership of its mesh but points plainly at
 * its renderer and shader, so use a list before those can be destroyed.
 */
#include "platform/gfx/DrawList.h"

#include "platform/gfx/Camera.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/SceneOrderRegistry.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace platform {

namespace {
uint32_t layerBit(int layer) {
    // Shifting by 32 or more is undefined, so the layer wraps: 33 shares the bit of layer 1.
    return 1u << (static_cast<unsigned>(layer) & 31u);
}

// The drawable renderers of the current scene in scene order, each with its mesh.
template <class Visit> void forEachDrawable(Visit visit) {
    Scene& scene = Scene::current();
    for (const auto& ref : SceneOrderRegistry<Renderer>::of(scene).inSceneOrder(scene)) {
        Renderer* r = ref.get();
        if (!r || r->destroyRequested()) continue;
        if (auto mesh = r->drawableMesh()) visit(*r, r->sceneObject(), std::move(mesh));
    }
}

DrawItem makeItem(Renderer& r, const SceneObject& object, std::shared_ptr<Mesh> mesh) {
    DrawItem item;
    item.renderer = &r;
    item.mesh = std::move(mesh);
    item.material = r.sharedMaterial();
    // Needs a renderer whose material is set and has a shader; a mesh from drawableMesh() is the
    // only check made before this.
    item.shader = item.material->shader().get();
    item.model = object.localToWorld();
    item.layer = object.layer;
    return item;
}
} // namespace

DrawList DrawList::forCamera(const Camera& camera) {
    DrawList list;
    const glm::vec3 eye = camera.position(), forward = camera.forward();
    forEachDrawable([&](Renderer& r, const SceneObject& object, std::shared_ptr<Mesh> mesh) {
        // Tested before makeItem(), so a hidden layer costs no matrix or bounds work.
        if (!(camera.cullingMask & layerBit(object.layer))) return;
        DrawItem item = makeItem(r, object, std::move(mesh));
        // Measured along the view direction to the centre of the placed bounds, not in a straight
        // line from the eye.
        item.distance = glm::dot(Renderer::placedBounds(item.mesh.get(), item.model).center - eye, forward);
        (item.shader->transparent() ? list.transparent : list.opaque).push_back(std::move(item));
    });
    // Farthest first, so that nearer surfaces blend over those behind them. Equal distances keep
    // scene order, as the opaque list does throughout.
    std::stable_sort(list.transparent.begin(), list.transparent.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
    return list;
}

// No camera is involved: an object outside the view can still throw a shadow into it.
std::vector<DrawItem> DrawList::shadowCasters(uint32_t mask) {
    std::vector<DrawItem> out;
    forEachDrawable([&](Renderer& r, const SceneObject& object, std::shared_ptr<Mesh> mesh) {
        if (!r.castShadows || !(mask & layerBit(object.layer))) return;
        DrawItem item = makeItem(r, object, std::move(mesh));
        if (!item.shader->transparent() && !item.shader->variant().flat) out.push_back(std::move(item));
    });
    return out;
}

} // namespace platform
