/*
 * Connects an object's mesh, material and transform for drawing, and registers the component in
 * its scene's ordered list of renderers. The ownsMaterial_ flag decides whether material() hands
 * out the current material or first replaces it with a private copy.
 */
#include "platform/gfx/Renderer.h"

#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/SceneOrderRegistry.h"
#include "platform/scene/SceneObject.h"

namespace platform {

void Renderer::setSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Clearing the flag makes the next material() call copy again, even if an earlier copy was
    // owned.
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
    const auto* filter = sceneObject().getComponentPtr<MeshFilter>();
    return filter ? filter->mesh : nullptr;
}

// The mesh without taking a share of it: the evaluations ask for bounds of every object.
const Mesh* Renderer::meshPtr() const {
    const auto* filter = sceneObject().getComponentPtr<MeshFilter>();
    return filter ? filter->mesh.get() : nullptr;
}

Bounds Renderer::bounds() const {
    return placedBounds(meshPtr(), sceneObject().localToWorld());
}

Bounds Renderer::placedBounds(const Mesh* mesh, const glm::mat4& model) {
    // Column 3 of the model matrix is its translation, so an absent or empty mesh still has a
    // position.
    if (!mesh || mesh->vertexCount() == 0) return Bounds{glm::vec3(model[3]), glm::vec3(0.0f)};
    return mesh->bounds().transformed(model);
}

std::shared_ptr<Mesh> Renderer::drawableMesh() const {
    if (!enabled || !sceneObject().activeInHierarchy() || sceneObject().destroyRequested() || !material_ ||
        !material_->shader())
        return nullptr;
    return mesh();
}

void Renderer::onAttach() {
    // shared_from_this() needs the component to be held by a shared_ptr already when it is
    // attached.
    SceneOrderRegistry<Renderer>::of(sceneObject().scene())
        .add(std::static_pointer_cast<Renderer>(shared_from_this()));
}

} // namespace platform
