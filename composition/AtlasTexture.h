#pragma once
// A texture record; the image itself is a platform texture, none for a placeholder.
#include "core/AtlasObject.h"

#include <memory>

namespace platform {
class Texture;
}

namespace KES::TEXTURES_lib {

enum class TextureTipe { Surface = 0, MatCap = 1, Bumpmap = 2, Alpha = 3 };

class ATLAS_Texture : public ATLAS_OBJECT {
  public:
    explicit ATLAS_Texture(const std::string& id) { SetID(id); }
    std::shared_ptr<platform::Texture> texture;
    TextureTipe textureTipe = TextureTipe::Surface;
    int serializeQuality = 100;
};

} // namespace KES::TEXTURES_lib
