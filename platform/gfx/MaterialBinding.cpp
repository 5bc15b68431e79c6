#include "platform/gfx/MaterialBinding.h"

#include "platform/gfx/GpuTexture.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/RenderResources.h"
#include "platform/gfx/ShaderGlobals.h"
#include "platform/gfx/ShaderProgram.h"

namespace platform {

bool bindMaterial(const ShaderProgram& program, const Material& material, RenderResources& resources) {
    const auto properties = shaderProperties();
    const auto& locations = program.propertyLocations();
    const auto& scales = program.scaleLocations();
    int unit = 0;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const ShaderProperty& p = properties[i];
        const int location = locations[i];
        if (p.kind == PropertyKind::Texture) {
            const int thisUnit = unit++;
            if (location < 0) continue;
            auto texture = material.getTexture(p.name);
            if (!texture || !GpuTexture::bind(*texture, thisUnit))
                GpuTexture::bind(resources.defaultTexture(p.texture), thisUnit);
            program.setInt(location, thisUnit);
            if (scales[i] >= 0) {
                const glm::vec2 s = material.getTextureScale(p.name), o = material.getTextureOffset(p.name);
                program.setVector(scales[i], glm::vec4(s.x, s.y, o.x, o.y));
            }
            continue;
        }
        if (location < 0) continue;
        if (p.kind == PropertyKind::Float) {
            const float value =
                material.findFloat(p.name).value_or(ShaderGlobals::findFloat(p.name).value_or(p.value.x));
            program.setFloat(location, value);
        } else {
            const glm::vec4 value =
                material.findVector(p.name).value_or(ShaderGlobals::findVector(p.name).value_or(p.value));
            program.setVector(location, value);
        }
    }
    return material.getTexture("_BumpMap") != nullptr;
}

} // namespace platform
