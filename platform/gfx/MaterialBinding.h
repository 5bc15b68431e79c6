#pragma once
// Sets a program's material properties: the material's value, else the shader global of that
// name, else the program default; textures on their units with scale and offset.
namespace platform {

class Material;
class RenderResources;
class ShaderProgram;

// The texture unit the shadow map is bound to, after the material's textures.
constexpr int kShadowMapUnit = 7;

// True when the material holds a normal map (the program then uses the tangents).
bool bindMaterial(const ShaderProgram& program, const Material& material, RenderResources& resources);

} // namespace platform
