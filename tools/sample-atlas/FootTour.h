#pragma once
// The foot's guided tour: a third card whose composition shows the whole foot and carries a
// timeline of three keys, captions in both languages, an arrow on the first key, the phalanges
// hidden on the second and shown again on the third.
#include "SampleComposition.h"

#include "platform/base/Result.h"

namespace sample {

inline constexpr const char* kTourItemId = "1004";

// The composition's records; its card picture is made as the other cards' are. Fails when the
// foot has no phalanx (the source's names changed).
platform::Result<SampleComposition> FootTour(const SampleSource& foot, const CompositionStyle& footStyle);

} // namespace sample
