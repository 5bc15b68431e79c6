#include "platform/gfx/Renderer.h"

#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshFilter.h"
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
    auto filter = sceneObject().getComponent<MeshFilter>();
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

} // namespace platform
