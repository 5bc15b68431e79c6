#include "render/ObjectMaterial.h"

#include "core/ObjDat.h"
#include "platform/gfx/Renderer.h"

#include <typeinfo>

namespace KES::ASIGNADORES_lib {

platform::Renderer* RendererOf(const ObjDat* owner) {
    // The renderer type is final: its exact type answers without walking the class tree (the
    // cut slider asks this for every structure in each frame).
    platform::Component* c = owner ? owner->renderer.get() : nullptr;
    return c && typeid(*c) == typeid(platform::Renderer) ? static_cast<platform::Renderer*>(c) : nullptr;
}

std::shared_ptr<platform::Material> OwnMaterialOf(const ObjDat* owner) {
    platform::Renderer* renderer = RendererOf(owner);
    return renderer ? renderer->material() : nullptr;
}

} // namespace KES::ASIGNADORES_lib
