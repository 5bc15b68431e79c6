#pragma once
// The drawing parts of a scene object as the render-state records reach them. Every push goes
// to the object's own material, so that no value reaches another object.
#include <memory>

namespace platform {
class Material;
class Renderer;
} // namespace platform

namespace KES {
class ObjDat;
}

namespace KES::ASIGNADORES_lib {

// The object's renderer, or nullptr without owner or renderer.
platform::Renderer* RendererOf(const ObjDat* owner);
// The renderer's own material (a shared one is copied for it first), or nullptr.
std::shared_ptr<platform::Material> OwnMaterialOf(const ObjDat* owner);

} // namespace KES::ASIGNADORES_lib
