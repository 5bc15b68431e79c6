#pragma once
// Preset ids: "HIST#" + a tissue member name + "#" + a decimal number. The id becomes a server
// file name and a cache key, so nothing else is accepted for saving.
#include <string_view>

namespace KES::HISTOLOGYS_lib {

bool IsPresetId(std::string_view id);

} // namespace KES::HISTOLOGYS_lib
