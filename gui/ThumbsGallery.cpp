/*
 * Looks up pictures by name and thumbnails by slot number. A caller's number goes through
 * SlotIndex or NextIndex, which treat anything out of range as slot 0, so the fixed array is not
 * indexed outside its bounds. The texture lookups then turn a slot without a picture name into
 * nullptr.
 */
#include "gui/ThumbsGallery.h"

#include <charconv>

namespace KES::GUI_lib {
namespace {

const GuiIconRef* TextureOf(const ATLAS_Thumb& slot) {
    return slot.texture.name.empty() ? nullptr : &slot.texture;
}

int SlotIndex(int index, std::size_t count) {
    return index >= 0 && static_cast<std::size_t>(index) < count ? index : 0;
}

int NextIndex(int index, std::size_t count) {
    const int next = SlotIndex(index, count) + 1;
    return static_cast<std::size_t>(next) < count ? next : 0;
}

} // namespace

const GuiIconRef* ThumbsGallery::GetPIMGTexture(const std::string& name) const {
    for (const auto& picture : pimg)
        if (!picture.name.empty() && picture.name == name) return &picture;
    return nullptr;
}

std::shared_ptr<platform::Texture> ThumbsGallery::SharedPIMG(const std::string& name) const {
    const auto* picture = GetPIMGTexture(name);
    const auto* texture = picture ? picture->get() : nullptr;
    if (!texture) return nullptr;
    // An empty owner gives a handle with a pointer but no reference count, so dropping the last
    // copy does not delete the texture.
    return std::shared_ptr<platform::Texture>(std::shared_ptr<void>(),
                                              const_cast<platform::Texture*>(texture));
}

const ATLAS_Thumb& ThumbsGallery::GetThumb(int index) const {
    return thumbs[static_cast<std::size_t>(SlotIndex(index, thumbs.size()))];
}

const ATLAS_Thumb& ThumbsGallery::GetThumb(const std::string& index_s) const {
    int index = 0;
    const auto [end, error] = std::from_chars(index_s.data(), index_s.data() + index_s.size(), index);
    // The whole text must be a number: "7" gives slot 7, while "7a", " 7" and an empty text give
    // 0.
    if (error != std::errc() || end != index_s.data() + index_s.size()) index = 0;
    return GetThumb(index);
}

const GuiIconRef* ThumbsGallery::GetThumbTexture(int index) const {
    return TextureOf(GetThumb(index));
}

const GuiIconRef* ThumbsGallery::GetThumbTexture(const std::string& index_s) const {
    return TextureOf(GetThumb(index_s));
}

// Moves at least once, and from 9 on to 0. Twelve moves pass all ten slots, so the limit is
// reached only when every slot is flagged; from 0 that ends at slot 2.
const ATLAS_Thumb& ThumbsGallery::NextThumb(int index) const {
    int at = index;
    for (int moves = 0; moves < 12; ++moves) {
        at = NextIndex(at, thumbs.size());
        if (!thumbs[static_cast<std::size_t>(at)].ignore_prevnext) break;
    }
    return thumbs[static_cast<std::size_t>(at)];
}

const GuiIconRef* ThumbsGallery::NextTexture(int index) const {
    return TextureOf(NextThumb(index));
}

int ThumbsGallery::TextureToIndex(const std::string& name) const {
    for (std::size_t i = 0; i < thumbs.size(); ++i)
        if (!thumbs[i].texture.name.empty() && thumbs[i].texture.name == name) return static_cast<int>(i);
    return 0;
}

} // namespace KES::GUI_lib
