#include "render/ObjectMaterial.h"

#include "core/ObjDat.h"
#include "platform/gfx/Renderer.h"

namespace KES::ASIGNADORES_lib {

platform::Renderer* RendererOf(const ObjDat* owner) {
    return owner ? dynamic_cast<platform::Renderer*>(owner->renderer.get()) : nullptr;
}

std::shared_ptr<platform::Material> OwnMaterialOf(const ObjDat* owner) {
    platform::Renderer* renderer = RendererOf(owner);
    return renderer ? renderer->material() : nullptr;
}

} // namespace KES::ASIGNADORES_lib
