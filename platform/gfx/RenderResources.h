#pragma once
// What the drawing keeps per context: the compiled programs, the default textures and the
// shadow map. Destroyed while its context is still current.
#include "platform/gfx/Shader.h"
#include "platform/gfx/ShaderProgram.h"
#include "platform/gfx/ShaderProperties.h"
#include "platform/gfx/ShadowMap.h"
#include "platform/gfx/Texture.h"

#include <map>
#include <memory>

namespace platform {

class RenderResources {
  public:
    RenderResources();

    // The program of that variant, built on first use; nullptr when it does not build.
    const ShaderProgram* program(const ShaderVariant& variant, bool shadowPass, SurfaceInputs inputs = {});
    const Texture& defaultTexture(DefaultTexture kind) const;
    ShadowMap& shadowMap();

  private:
    std::map<int, std::unique_ptr<ShaderProgram>> programs_;
    std::unique_ptr<Texture> white_, black_, clear_, flatNormal_;
    std::unique_ptr<ShadowMap> shadowMap_;
};

} // namespace platform
