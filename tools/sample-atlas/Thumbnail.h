#pragma once
// The card picture of a composition: a plain generated picture, the parts' vertices projected
// from the front in their colours over a light ground, stored as a texture record.
#include "ContentRecords.h"

namespace sample {

inline constexpr int kThumbnailSide = 256;

ContentRecord ThumbnailRecord(const std::string& id, const SampleSource& source, bool zUp);

} // namespace sample
