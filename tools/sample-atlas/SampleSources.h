#pragma once
// The sample atlas's two sources, read into named surfaces with their credits.
#include "SampleMesh.h"
#include "platform/base/Result.h"

#include <cstddef>
#include <string>

namespace sample {

// The foot skeleton (bones.off): its 26 bones, named, in millimetres.
platform::Result<SampleSource> ReadFootSkeleton(const std::string& offPath);

// About 200k triangles for the 116 regions of the AAL atlas.
inline constexpr std::size_t kBrainTrianglesPerRegion = 1800;
// Unlabelled seams up to about twice this many voxels wide between regions are closed.
inline constexpr int kBrainGapRadius = 2;

// The AAL brain atlas: one surface per labelled region, each simplified to about
// `trianglesPerRegion` triangles, in the volume's millimetres.
platform::Result<SampleSource> ReadBrainAtlas(const std::string& niiPath, const std::string& namesPath,
                                              const std::string& lutPath, std::size_t trianglesPerRegion);

} // namespace sample
