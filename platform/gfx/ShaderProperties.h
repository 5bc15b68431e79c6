#pragma once
// The named properties our programs read, with the value each takes when neither the material
// nor the shader globals hold it. Textures take units in table order.
#include <glm/glm.hpp>

#include <span>

namespace platform {

enum class PropertyKind { Float, Vector, Texture };
enum class DefaultTexture { None, White, Black, Clear, FlatNormal };

struct ShaderProperty {
    const char* name;
    PropertyKind kind;
    glm::vec4 value;        // x for floats
    DefaultTexture texture; // for textures
};

std::span<const ShaderProperty> shaderProperties();

} // namespace platform
