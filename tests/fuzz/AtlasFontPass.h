#pragma once
// The GUI atlas's use of its TrueType reader, replayed on a font file with the reader compiled
// here, under the sanitizers (the copy inside the GUI library is not instrumented): the font is
// opened, every code point of `ranges` looked up, and its glyphs measured and baked at
// `pixelSize`, oversampled as the atlas does.
#include <cstdint>
#include <span>

namespace atlas::fuzz {

void bakeLikeTheAtlas(std::span<const unsigned char> font, std::span<const std::uint16_t> ranges,
                      float pixelSize);

} // namespace atlas::fuzz
