#pragma once
// The steps that make a label's surface a display mesh: smoothing, simplifying, millimetres.
#include "LabelVolume.h"
#include "SampleMesh.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace sample {

// The voxels a label occupies: first and one-past-last index on each axis.
struct VoxelBox {
    std::array<std::size_t, 3> lo{};
    std::array<std::size_t, 3> hi{};
};

// Taubin's smoothing: each pass moves every vertex towards its neighbours' mean by `lambda`,
// then away by `mu` (negative, slightly larger), which smooths the voxel steps without the
// shrinking of plain averaging.
void SmoothTaubin(SampleMesh& mesh, std::size_t passes, float lambda = 0.5F, float mu = -0.53F);

// Edge collapses down to about `targetTriangles` (never below what keeps the surface's topology),
// then drops the vertices no triangle uses.
void Simplify(SampleMesh& mesh, std::size_t targetTriangles);

// Applies the volume's voxel-to-millimetre affine; a mirroring affine gets its triangles turned
// over, so that they still face outward.
void ToMillimetres(SampleMesh& mesh, const LabelVolume& volume);

} // namespace sample
