#pragma once
// The pure parts of the settings panel's hidden console: the texture size chains, the
// structure ids of the loading commands, and the sizes the capture commands accept.
#include <string>
#include <string_view>
#include <vector>

namespace KES::DIALOGS_lib {

// Every "_s<size>" of `id` one step up (to 4096 at most) or down (to 32 at least).
std::string StepTextureSize(std::string id, bool up);
// "LER": `prefix` followed by 0000, 0001, ... for `count` ids; a count that is no number gives
// none, and at most 10000 are made. Numbers from 1000 on are written as they are.
std::vector<std::string> NumberedIds(const std::string& prefix, std::string_view count);
// "LEP": the structure ids ("e_...") of a pasted text, whatever separates them.
std::vector<std::string> PastedIds(std::string_view text);
// "SET_COMPOSITION_SIZE": a whole number of 1 or more, else 256.
int CompositionSizeOf(std::string_view text);
// "SCREENSHOTSIZE": a whole number clamped to 0..5; 0 for no number.
int ScreenshotSizeOf(std::string_view text);

} // namespace KES::DIALOGS_lib
