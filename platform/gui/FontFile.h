#pragma once
// The check of a font file before Dear ImGui's TrueType reader gets it. That reader trusts every
// offset, count and length in the file, asserts on what it does not know and follows composite
// glyphs without a depth limit, so a damaged file ends the process or reads past its buffer.
#include "platform/base/Result.h"

#include <cstdint>
#include <span>

namespace platform {

// Passes a TrueType font (glyph outlines, not a collection) whose tables lie inside the file
// and agree with each other, whose character map gives existing glyphs for the code points of
// `ranges` (inclusive pairs), whose outlines read within their own bytes, and whose glyphs for
// those code points bake into an atlas of bounded size at the pixel `sizes`. Fails with the
// reason otherwise.
Result<bool> checkFontFile(std::span<const unsigned char> bytes, std::span<const std::uint16_t> ranges,
                           std::span<const float> sizes);

} // namespace platform
