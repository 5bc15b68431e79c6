#pragma once
// The information text of a record: how it is written, split and read back.
#include "net/CacheTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace KES::CACHE_lib {

// "cd:" + creation + ",cwv:" + version + ",dh:" + data hash + ",x:" + expiry. Never fails.
std::string ResourceInfoText(std::int64_t creationTicks, std::string_view version, std::string_view dataHash,
                             std::int64_t expiresTicks);
// The widths text of record 0: "sh:16,si:256,sds:32,sdl:32". Never fails.
std::string WidthsInfoText();
// The field bytes read as UTF-8 (padding kept) and split at every comma. Never fails.
std::vector<std::string> SplitInfo(std::span<const std::uint8_t> field);
// Fills the creation, version and data-hash texts of `state` from its header's elements, and
// the creation date when the creation text is a plain decimal number. Never fails.
void ReadElements(State& state);
// The version and data-hash texts that ReadElements would give for the information field,
// read in place when the field is plain ASCII (a hit needs no more of the record). Never fails.
void ReadVersionAndHash(std::span<const std::uint8_t> field, std::string& version, std::string& dataHash);
// The length of the field without its trailing zero bytes (its padding). Never fails.
std::size_t InfoTextLength(std::span<const std::uint8_t> field);
// The version text ReadVersionAndHash gives, as a view into the field, and whether its data
// hash is non-empty; false (nothing read) unless the field is plain ASCII with no prefix met
// again inside its element. `textLength` is InfoTextLength(field): only that much is walked.
// Never fails.
bool ReadVersionInPlace(std::span<const std::uint8_t> field, std::size_t textLength,
                        std::string_view& version, bool& hasDataHash);

} // namespace KES::CACHE_lib
