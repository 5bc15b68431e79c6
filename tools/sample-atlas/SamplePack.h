#pragma once
// The offline pack of the sample: the records go through the cache writer into a data folder of
// their own, and the pack writer puts the two cache files and the pages together.
#include "ContentRecords.h"

#include "platform/base/Result.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sample {

using Bytes = std::vector<std::uint8_t>;

// The pack's bytes; fails naming the record or the file that could not be written or read.
platform::Result<Bytes> PackContent(const std::vector<ContentRecord>& records,
                                    const std::map<std::string, std::string>& pages);

// Writes `bytes` to a temporary file beside `path` and renames it over `path`: an interrupted
// run leaves the earlier pack as it was.
platform::Result<bool> WriteWhole(const std::string& path, const Bytes& bytes);

// Whether the file reads as an offline pack (header, lengths and page list), as the atlas reads it
// at start-up; nothing is unpacked.
platform::Result<bool> CheckPack(const std::string& path);

} // namespace sample
