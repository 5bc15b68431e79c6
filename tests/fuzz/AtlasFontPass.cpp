/*
 * Takes one font through the reader and keeps no result, so a failure shows only as a trap or a
 * sanitizer report. The font is opened once, then each code point goes through lookup, metrics,
 * box and bake. The caller must have checked the font, because one that does not open traps.
 */
#include "AtlasFontPass.h"

#include <vector>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <imstb_truetype.h>

namespace atlas::fuzz {

void bakeLikeTheAtlas(std::span<const unsigned char> font, std::span<const std::uint16_t> ranges,
                      float pixelSize) {
    // A heap copy of the exact size lets the address sanitizer catch a read past the font's end.
    std::vector<unsigned char> bytes(font.begin(), font.end());
    const int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    stbtt_fontinfo info;
    if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) __builtin_trap(); // the check passed it
    const float scale = stbtt_ScaleForPixelHeight(&info, pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Ranges are inclusive pairs, and a single value left at the end, such as a closing 0, is not
    // read as a pair.
    for (std::size_t r = 0; r + 1 < ranges.size(); r += 2) {
        // The counter is an int, so a range that ends at 65535 stops instead of wrapping to 0.
        for (int c = ranges[r]; c <= ranges[r + 1]; ++c) {
            const int glyph = stbtt_FindGlyphIndex(&info, c);
            if (glyph == 0) continue;
            int advance = 0, bearing = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale * 2, scale, 0, 0, &x0, &y0, &x1, &y1);
            // The extra pixel keeps the buffer from being empty: a glyph with no outline, such as
            // a space, gets 1 x 1.
            const int w = x1 - x0 + 1, h = y1 - y0 + 1;
            std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            stbtt_MakeGlyphBitmapSubpixel(&info, pixels.data(), w, h, w, scale * 2, scale, 0, 0, glyph);
        }
    }
}

} // namespace atlas::fuzz
