#pragma once
// Names the 26 bones of a foot skeleton from where each lies in the foot.
#include "SampleMesh.h"
#include "platform/base/Result.h"

#include <string>
#include <vector>

namespace sample {

// `bones` are the skeleton's connected pieces; `source` names the file in the failure message.
// On success the bones come back named (English and Spanish) in the order tarsals, metatarsals
// (first to fifth), phalanges (toe by toe, proximal to distal).
platform::Result<std::vector<SampleMesh>> NameFootBones(std::vector<SampleMesh> bones,
                                                        const std::string& source);

} // namespace sample
