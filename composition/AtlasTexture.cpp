/*
 * Reads and writes texture records and turns encoded picture bytes into textures. A record's text
 * is cut at its two elements, decoded from Base64, checked for size, decoded as PNG or JPEG and
 * only then stored. The free function for a lone Base64 picture shares the same size check and
 * decoding. In the other direction the texture is encoded as JPEG and placed in a fresh document.
 * The kind is written as a number, which the reader accepts alongside the names.
 */
#include "composition/AtlasTexture.h"

#include "composition/ImageSize.h"
#include "core/EncBase64.h"
#include "core/NumberText.h"
#include "platform/base/Result.h"
#include "platform/gfx/JpegCodec.h"
#include "platform/gfx/PngCodec.h"
#include "platform/gfx/Texture.h"

#include <pugixml.hpp>

#include <array>
#include <optional>

namespace KES::TEXTURES_lib {
namespace {

using TextureResult = platform::Result<std::shared_ptr<platform::Texture>>;

// The text between the first "<tag>" and the first "</tag>" after it; none when either is missing.
std::optional<std::string_view> between(std::string_view text, std::string_view tag) {
    // Only the bare form of a tag matches; one with attributes or inner spaces is not found. The
    // result is a view into `text`, which must outlive it.
    const std::string open = "<" + std::string(tag) + ">";
    const std::string close = "</" + std::string(tag) + ">";
    std::size_t start = text.find(open);
    if (start == std::string_view::npos) return std::nullopt;
    start += open.size();
    // Searching from behind the opening tag keeps the length from going negative: in
    // "<tipo>2</tipo>" the start is 6 and the end 7, giving "2".
    std::size_t end = text.find(close, start);
    if (end == std::string_view::npos) return std::nullopt;
    return text.substr(start, end - start);
}

std::optional<TextureTipe> kindFromText(std::string_view text) {
    // The index is cast to TextureTipe, so the order must follow that enumeration. Both "Bumpmap"
    // and "2" give Bumpmap, while "4", "02" or "bumpmap" give none.
    static constexpr std::array<std::string_view, 4> kNames = {"Surface", "MatCap", "Bumpmap", "Alpha"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (text == kNames[i] || (text.size() == 1 && text[0] == static_cast<char>('0' + i)))
            return static_cast<TextureTipe>(i);
    return std::nullopt;
}

TextureResult textureFromBytes(std::span<const uint8_t> bytes) {
    auto size = DeclaredImageSize(bytes);
    if (!size) return TextureResult::failure("image bytes are neither PNG nor JPEG");
    // Checked on the declared size, so an oversized picture is refused before any decoder runs. A
    // side of 8192 passes and 8193 does not.
    if (size->width > kMaxImageSide || size->height > kMaxImageSide)
        return TextureResult::failure("image of " + std::to_string(size->width) + " x " +
                                      std::to_string(size->height) + " exceeds " +
                                      std::to_string(kMaxImageSide) + " pixels a side");
    // Bytes of neither format have already been turned away, so whatever is not PNG goes to the
    // JPEG decoder.
    const platform::Result<platform::Image> image = platform::PngCodec::isPng(bytes)
                                                        ? platform::PngCodec::decode(bytes)
                                                        : platform::JpegCodec::decode(bytes);
    if (!image || image.value.empty())
        return TextureResult::failure("image does not decode: " +
                                      (image.error.empty() ? "empty picture" : image.error));
    auto texture = std::make_shared<platform::Texture>(image.value.width, image.value.height, true);
    texture->setImage(image.value);
    texture->filterMode = platform::FilterMode::Bilinear;
    return TextureResult::success(std::move(texture));
}

} // namespace

std::string_view TextureSizeName(TextureSize size) {
    static constexpr std::array<std::string_view, 12> kNames = {
        "s1", "s2", "s4", "s8", "s16", "s32", "s64", "s128", "s256", "s512", "s1024", "s2048"};
    // The cast turns a negative value into a very large one, so a single comparison covers both
    // ends. TextureSize::s256 is index 8, and 2^8 is 256.
    auto i = static_cast<std::size_t>(size);
    return i < kNames.size() ? kNames[i] : std::string_view();
}

void ATLAS_Texture::RefreshDoc(const std::string& OverrideTextureString) {
    // Without an override the picture is encoded again; if there is no texture either, AssetBundle
    // is written empty.
    const std::string image = OverrideTextureString.empty() ? Serializar_Textura() : OverrideTextureString;
    // Built apart from `doc` and swapped in at the end, so the old tree stays whole until the new
    // one is complete.
    auto fresh = std::make_shared<pugi::xml_document>();
    pugi::xml_node root = fresh->append_child("TEXTURE");
    pugi::xml_node datos = root.append_child("Datos");
    datos.append_child("Tipo").text().set("TEXTURE");
    datos.append_child("ID").text().set(ID().c_str());
    pugi::xml_node body = root.append_child("TEXTURE");
    body.append_child("AssetBundle").text().set(image.c_str());
    body.append_child("tipo").text().set(NumberText::Integer(static_cast<int>(textureTipe)).c_str());
    doc = std::move(fresh);
}

std::string ATLAS_Texture::Serializar_Textura() const {
    if (!texture || texture->width() <= 0) return {};
    // JPEG stores no alpha channel, so transparency in the texture is not carried into this text.
    return ENC_lib::Base64Encode(platform::JpegCodec::encode(texture->toImage(), SerializeQuality));
}

platform::Result<bool> ATLAS_Texture::Deserializar_Textura_SUBFUNCTION_SR(bool /*compress*/) {
    using Result = platform::Result<bool>;
    if (!SR) return Result::failure("texture " + ID() + " has no text to read");
    std::string text = SR->position < SR->text.size() ? SR->text.substr(SR->position) : std::string();
    // The text counts as read even if a check below fails; a second call then fails for want of an
    // AssetBundle.
    SR->position = SR->text.size();
    auto payload = between(text, "AssetBundle");
    if (!payload) return Result::failure("texture " + ID() + " has no AssetBundle");
    auto kindText = between(text, "tipo");
    if (!kindText) return Result::failure("texture " + ID() + " has no tipo");
    auto bytes = ENC_lib::Base64Decode(*payload);
    if (!bytes) return Result::failure("texture " + ID() + " has bad Base64: " + bytes.error);
    auto made = textureFromBytes(bytes.value);
    if (!made) return Result::failure("texture " + ID() + ": " + made.error);
    // Despite the name, this keeps the decoded bytes of the picture file, not Base64. They are
    // moved only after the texture has been built from them.
    b64data = std::move(bytes.value);
    texture = std::move(made.value);
    // A missing kind fails the read, but an unrecognised one does not: the record keeps the kind
    // it had.
    if (auto kind = kindFromText(*kindText)) textureTipe = *kind;
    deserialized = true;
    return Result::success(true);
}

platform::Result<std::shared_ptr<platform::Texture>> Deserializar_Textura(std::string_view texture_STRING) {
    auto bytes = ENC_lib::Base64Decode(texture_STRING);
    if (!bytes) return TextureResult::failure("bad Base64: " + bytes.error);
    return textureFromBytes(bytes.value);
}

} // namespace KES::TEXTURES_lib
