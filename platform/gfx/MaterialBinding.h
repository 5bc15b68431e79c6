#pragma once
// Sets a program's material properties: the material's value, else the shader global of that
// name, else the program default; textures on their units with scale and offset.
#include <string_view>

namespace platform {

class Material;
class RenderResources;
class ShaderProgram;

// The texture unit the shadow map is bound to, after the material's textures.
constexpr int kShadowMapUnit = 7;

// The float a program reads under `name`: the material's, else the shader global, else the
// program default (0 for a name no program reads).
float boundFloat(const Material& material, std::string_view name);

// True when the material holds a normal map (the program then uses the tangents).
bool bindMaterial(const ShaderProgram& program, const Material& material, RenderResources& resources);

} // namespace platform
