#pragma once
// Scene-authored references to shaders and a texture, kept alive for the whole run; no behaviour.
#include "platform/gfx/Shader.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Component.h"

#include <memory>

class ShaderLibrary : public platform::Component {
  public:
    using ShaderRef = std::shared_ptr<const platform::Shader>;
    ShaderRef FlatColor, FlatTXT;
    ShaderRef MS_Fragment_Cullback, MS_Fragment_CortePlano, MS_Fragment_CorteEsferico;
    ShaderRef MS_Surf_Cullback, MS_Surf_CortePlano, MS_Surf_CorteEsferico;
    ShaderRef MS_Surf_Trans_Cullback, MS_Surf_Trans_CortePlano, MS_Surf_Trans_CorteEsferico;
    std::shared_ptr<platform::Texture> MS_Surf_Trans_Texture;
};
