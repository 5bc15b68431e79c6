// The font loader on arbitrary font files: the check refuses what the atlas cannot read safely,
// and a file that passes bakes, or falls back, with every advance the GUI measures with a
// finite, positive number.
#include "AtlasFontPass.h"
#include "FuzzFolder.h"
#include "FuzzInput.h"

#include "platform/gui/FontBank.h"
#include "platform/gui/FontFile.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    atlas::fuzz::quietLog();
    using platform::FontBank;
    // The bake is slow: only files that pass the check go on to it.
    if (!platform::checkFontFile(atlas::fuzz::bytesOf(data, size), FontBank::kCodeRanges, FontBank::kSizes))
        return 0;
    atlas::fuzz::bakeLikeTheAtlas(atlas::fuzz::bytesOf(data, size), FontBank::kCodeRanges,
                                  FontBank::kSizes.back());
    const auto path = atlas::fuzz::writeFuzzFile("font.ttf", atlas::fuzz::bytesOf(data, size));
    const FontBank bank(path, path);
    for (char32_t c : {U'A', U'a', U' ', U'\u00f1', U'\u20ac', U'\u4e00'})
        for (bool bold : {false, true}) {
            const float advance = bank.advance(c, bold);
            if (!std::isfinite(advance) || advance < 0) __builtin_trap();
        }
    if (!bank.rasterFont(false, 14.0f)) __builtin_trap();
    return 0;
}
