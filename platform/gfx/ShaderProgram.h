#pragma once
// One compiled GL program for a shader variant, with the locations of what it reads.
#include "platform/gfx/Shader.h"

#include <string>
#include <vector>

namespace platform {

// The uniforms the renderer sets itself, as opposed to material properties.
enum class Builtin {
    Model,
    NormalMatrix,
    ViewProjection,
    ShadowMatrix,
    View,
    CameraPos,
    CameraForward,
    Orthographic,
    HasTangents,
    HasBumpMap,
    LightCount,
    LightDir,
    LightColor,
    Ambient,
    ShadowLight,
    ShadowSoft,
    ShadowStrength,
    ShadowBias,
    ShadowMap,
    Count
};

class ShaderProgram {
  public:
    // A program that failed to build logs its GL message once and reports !valid().
    ShaderProgram(const ShaderVariant& variant, bool shadowPass);
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    bool valid() const { return program_ != 0; }
    void use() const;
    // -1 when the program does not read it.
    int location(Builtin uniform) const { return builtins_[static_cast<int>(uniform)]; }
    // Per entry of shaderProperties(): the value's location, and for textures their _ST location.
    const std::vector<int>& propertyLocations() const { return propertyLocations_; }
    const std::vector<int>& scaleLocations() const { return scaleLocations_; }

  private:
    unsigned program_ = 0;
    int builtins_[static_cast<int>(Builtin::Count)] = {};
    std::vector<int> propertyLocations_;
    std::vector<int> scaleLocations_;
};

} // namespace platform
