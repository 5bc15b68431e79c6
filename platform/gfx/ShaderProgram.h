#pragma once
// One compiled GL program for a shader variant, with the locations of what it reads.
#include "platform/gfx/Shader.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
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

// What the vertex stage hands on besides position and normal. A draw that reads less gets a
// program without the rest: on a software renderer every output costs work per vertex and per
// triangle on the calling thread.
struct SurfaceInputs {
    bool uv = true;      // off only for a mesh without uv
    bool tangent = true; // off where no bump map is applied
    bool shadow = true;  // off where no light's shadow falls
    // Off where the material has no such texture: the default texture bound in its place is one
    // texel, which the program then takes as a constant.
    bool mainTexture = true;
    bool overlayTexture = true;
    bool matCapTexture = true;
    // Off where the material's values leave the term unchanged (see surface.frag).
    bool specular = true;
    bool reflections = true;
    bool fresnel = true;
    bool grading = true;
    bool fade = true;
    bool operator==(const SurfaceInputs&) const = default;
};

class ShaderProgram {
  public:
    // A program that failed to build logs its GL message once and reports !valid().
    ShaderProgram(const ShaderVariant& variant, bool shadowPass, SurfaceInputs inputs = {});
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

    // Set the uniform at `location` of this program, which must be in use, unless it holds that
    // value already (compared bit for bit): uniforms keep their values per program, and
    // materials drawn one after another share most of theirs.
    void setFloat(int location, float value) const;
    void setInt(int location, int value) const;
    void setVector(int location, const glm::vec4& value) const;

  private:
    unsigned program_ = 0;
    int builtins_[static_cast<int>(Builtin::Count)] = {};
    std::vector<int> propertyLocations_;
    std::vector<int> scaleLocations_;
    struct Held {
        bool known = false;
        std::array<uint32_t, 4> bits{};
    };
    bool holds(int location, const void* value, std::size_t size) const;
    mutable std::vector<Held> held_; // by location
};

} // namespace platform
