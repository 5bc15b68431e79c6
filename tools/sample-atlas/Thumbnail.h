#pragma once
// The card picture of a composition, stored as a texture record. The drawn one (the parts'
// triangles projected from the front in their colours on the panel's dark tone) stands in when
// the atlas's own capture of the opened composition is missing.
#include "ContentRecords.h"

namespace platform {
class Texture;
}

namespace sample {

inline constexpr int kThumbnailSide = 256;
// The model fills the card but for this share on each side.
inline constexpr float kThumbnailMargin = 0.08f;

ContentRecord ThumbnailRecord(const std::string& id, const SampleSource& source, bool zUp);

// Any picture as the texture record `id`, stored as PNG.
ContentRecord PictureRecord(const std::string& id, const platform::Texture& picture);

} // namespace sample
