#pragma once
// Where scripts/bootstrap unpacks the sample's sources: $ATLAS_SAMPLE_SOURCES, else
// ~/.cache/atlas-sample. The data never enters the tree.
#include <string>

namespace sample {

std::string SampleSourceFolder();

} // namespace sample
