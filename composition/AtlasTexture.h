#pragma once
// A texture record: one image with its kind. Arrives as a small XML document whose AssetBundle
// is Base64 of a PNG or JPEG file, read through SR when a receiver first needs it.
#include "core/AtlasObject.h"
#include "core/EncBytes.h"
#include "platform/base/Result.h"

#include <memory>
#include <string>
#include <string_view>

namespace platform {
class Texture;
}

namespace KES::TEXTURES_lib {

enum class TextureTipe { Surface = 0, MatCap = 1, Bumpmap = 2, Alpha = 3 };

// Member n is a square image of 2^n pixels a side; the name is part of exported texture ids.
enum class TextureSize { s1, s2, s4, s8, s16, s32, s64, s128, s256, s512, s1024, s2048 };

// The member name ("s256"); "" outside the enumeration.
std::string_view TextureSizeName(TextureSize size);

// Larger pictures are refused before decoding: four times the largest TextureSize.
inline constexpr int kMaxImageSide = 8192;

class ATLAS_Texture : public ATLAS_OBJECT {
  public:
    // An empty id gives a generated one.
    explicit ATLAS_Texture(const std::string& id) { SetID(id); }

    std::shared_ptr<platform::Texture> texture;
    TextureTipe textureTipe = TextureTipe::Surface;
    bool protegida = false;
    bool FromUploadedIMG = false;
    int SerializeQuality = 100;
    ENC_lib::Bytes b64data;

    // `doc` becomes TEXTURE / Datos (Tipo, ID) / TEXTURE (AssetBundle, tipo). The image text is
    // `OverrideTextureString` when not empty, else Serializar_Textura().
    void RefreshDoc(const std::string& OverrideTextureString = {});
    // Base64 of `texture` as a baseline JPEG at SerializeQuality; "" without a texture.
    std::string Serializar_Textura() const;
    // Reads the rest of SR (once) and builds `texture`: an RGBA texture with mipmaps and
    // bilinear filtering; `compress` changes nothing on this platform. Fails with its reason,
    // leaving the record undecoded, for a missing AssetBundle or tipo, bad Base64, bytes that
    // are no PNG or JPEG, or a picture beyond kMaxImageSide a side.
    platform::Result<bool> Deserializar_Textura_SUBFUNCTION_SR(bool compress);
};

// A new texture from Base64 PNG or JPEG text (a composition's preview picture); fails as the
// record reader does.
platform::Result<std::shared_ptr<platform::Texture>> Deserializar_Textura(std::string_view texture_STRING);

} // namespace KES::TEXTURES_lib
