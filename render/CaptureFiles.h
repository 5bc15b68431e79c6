#pragma once
// Writing the developer captures: the path in the data folder with every "Assets/" removed (or
// replaced), its folder made when missing. A failed write is logged with the reason.
#include "platform/base/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace KES::CAPTURE_lib {

// Writes the bytes at `path`, making its folder first. The path, or why it was not written.
platform::Result<std::string> WriteCapture(const std::string& path, std::span<const std::uint8_t> bytes);

} // namespace KES::CAPTURE_lib
