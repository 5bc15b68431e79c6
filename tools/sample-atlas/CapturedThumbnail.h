#pragma once
// The card picture from the atlas's own capture of the opened composition (the scene alone): the
// smallest square around what the scene drew, with the card's margin, scaled to the card's side.
#include "ContentRecords.h"

#include "platform/base/Result.h"

#include <memory>
#include <string>

namespace platform {
class Texture;
}

namespace sample {

// The window's own dark tones (its side bar and its border, the view's frame line: 59 at most)
// stay at or below this in every channel; the scene's lit surfaces rise above it.
inline constexpr int kDrawnAbove = 72;

// The square picture of side kThumbnailSide; everything outside the drawn pixels' bounds becomes
// the ground beside them, so the window's lines do not reach the card. Fails when nothing in the
// capture was drawn (a capture taken before the composition opened).
platform::Result<std::shared_ptr<platform::Texture>> FitCapture(const platform::Texture& capture);

// The texture record `id` from the JPEG or PNG at `path`; fails naming the file and why (missing, not a
// picture, nothing drawn).
platform::Result<ContentRecord> CapturedThumbnailRecord(const std::string& id, const std::string& path);

} // namespace sample
