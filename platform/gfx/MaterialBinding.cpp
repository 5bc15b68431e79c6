/*
 * Uploads a material by walking the shaderProperties() table, whose positions also index the
 * program's location arrays. Textures take units in table order and fall back to a default
 * texture; floats and vectors are resolved through the material, the globals and the table.
 */
#include "platform/gfx/MaterialBinding.h"

#include "platform/gfx/GpuTexture.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/RenderResources.h"
#include "platform/gfx/ShaderGlobals.h"
#include "platform/gfx/ShaderProgram.h"
#include "platform/gfx/ShaderProperties.h"

namespace platform {

namespace {
float boundFloat(const Material& material, const ShaderProperty& p) {
    // A float's default sits in the x of the table's vector value.
    return material.findFloat(p.name).value_or(ShaderGlobals::findFloat(p.name).value_or(p.value.x));
}
} // namespace

float boundFloat(const Material& material, std::string_view name) {
    for (const ShaderProperty& p : shaderProperties())
        if (p.kind == PropertyKind::Float && name == p.name) return boundFloat(material, p);
    return 0.0f;
}

bool bindMaterial(const ShaderProgram& program, const Material& material, RenderResources& resources) {
    const auto properties = shaderProperties();
    const auto& locations = program.propertyLocations();
    const auto& scales = program.scaleLocations();
    int unit = 0;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const ShaderProperty& p = properties[i];
        const int location = locations[i];
        if (p.kind == PropertyKind::Texture) {
            // Counted before the location check, so a texture has the same unit in every program:
            // when the second of three is unused, the third still gets unit 2.
            const int thisUnit = unit++;
            if (location < 0) continue;
            // Shader globals are not asked for textures; a missing one, or one that fails to bind,
            // gets the default.
            auto texture = material.getTexture(p.name);
            if (!texture || !GpuTexture::bind(*texture, thisUnit))
                GpuTexture::bind(resources.defaultTexture(p.texture), thisUnit);
            program.setInt(location, thisUnit);
            if (scales[i] >= 0) {
                const glm::vec2 s = material.getTextureScale(p.name), o = material.getTextureOffset(p.name);
                // Scale and offset travel as one vector: scale (2, 3) with offset (0.5, 0) becomes
                // (2, 3, 0.5, 0).
                program.setVector(scales[i], glm::vec4(s.x, s.y, o.x, o.y));
            }
            continue;
        }
        if (location < 0) continue;
        if (p.kind == PropertyKind::Float) {
            program.setFloat(location, boundFloat(material, p));
        } else {
            const glm::vec4 value =
                material.findVector(p.name).value_or(ShaderGlobals::findVector(p.name).value_or(p.value));
            program.setVector(location, value);
        }
    }
    return material.getTexture("_BumpMap") != nullptr;
}

} // namespace platform
