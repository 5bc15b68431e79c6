#include "platform/gfx/Renderer.h"

#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/SceneOrderRegistry.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (material_ && !ownsMaterial_) {
        material_ = std::make_shared<Material>(*material_);
        ownsMaterial_ = true;
    }
    return material_;
}

void Renderer::setMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = material_ != nullptr;
}

std::shared_ptr<Mesh> Renderer::mesh() const {
    MeshFilter* filter = filter_.get();
    if (!filter || filter->destroyRequested()) {
        const auto found = sceneObject().getComponent<MeshFilter>();
        filter_ = found ? Ref<MeshFilter>(found) : Ref<MeshFilter>();
        filter = found.get();
    }
    return filter ? filter->mesh : nullptr;
}

Bounds Renderer::bounds() const {
    auto m = mesh();
    if (!m || m->vertexCount() == 0) return Bounds{sceneObject().worldPosition(), glm::vec3(0.0f)};
    return m->bounds().transformed(sceneObject().localToWorld());
}

bool Renderer::drawable() const {
    return enabled && sceneObject().activeInHierarchy() && !sceneObject().destroyRequested() && material_ &&
           material_->shader() && mesh() != nullptr;
}

std::shared_ptr<Mesh> Renderer::drawableMesh() const {
    if (!enabled || !sceneObject().activeInHierarchy() || sceneObject().destroyRequested() || !material_ ||
        !material_->shader())
        return nullptr;
    return mesh();
}

void Renderer::onAttach() {
    SceneOrderRegistry<Renderer>::of(sceneObject().scene())
        .add(std::static_pointer_cast<Renderer>(shared_from_this()));
}

} // namespace platform
