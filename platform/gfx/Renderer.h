#pragma once
// Draws the mesh of the same object's MeshFilter with a material. Off while the component is
// disabled or its object inactive.
#include "platform/gfx/Bounds.h"
#include "platform/gfx/Material.h"
#include "platform/scene/Component.h"

#include <glm/mat4x4.hpp>

#include <memory>

namespace platform {

class Mesh;

class Renderer final : public Component {
  public:
    bool castShadows = true;
    bool receiveShadows = true;

    // The material as given, possibly shared with other renderers.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void setSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own material: the shared one is copied the first time it is asked for, so
    // that changes stay with this renderer. nullptr when there is no material.
    std::shared_ptr<Material> material();
    // Makes `material` this renderer's own, without a copy.
    void setMaterial(std::shared_ptr<Material> material);

    // The mesh of the MeshFilter on the same object, or nullptr.
    std::shared_ptr<Mesh> mesh() const;
    // The world box of the mesh; a zero box at the object's position when there is no mesh.
    Bounds bounds() const;
    // The same for `mesh` (may be nullptr) placed by `model`.
    static Bounds placedBounds(const Mesh* mesh, const glm::mat4& model);
    // The mesh when there is one to draw (enabled, object active in its hierarchy, with a
    // material and a shader), else nullptr.
    std::shared_ptr<Mesh> drawableMesh() const;

    void onAttach() override;

  private:
    const Mesh* meshPtr() const;

    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

} // namespace platform
