#pragma once
// Reading a whole file given by path, as the readers of pictures, fonts, style sheets and icon
// manifests need it: only a regular file is read (a folder or a device such as /dev/zero is
// refused), only up to a size cap, and a read error is a value, never an exception.
#include "platform/base/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// The file's bytes; a failure with the reason for a missing or unreadable path, anything but a
// regular file, or a file larger than `maxBytes`. Logs nothing.
Result<std::vector<std::uint8_t>> readRegularFile(const std::string& path, std::size_t maxBytes);

} // namespace platform
