#pragma once
// The surface of one label of a label volume, and the steps that make it a display mesh.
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

// Every face between a voxel of `label` and a voxel that is not (or the volume's edge), as two
// triangles wound counter-clockwise seen from outside; corners shared on the voxel-corner grid are
// one vertex, so the surface is closed. Positions are in voxel indices (a voxel's centre is at
// its index, its corners half a voxel off). `box` limits the search; it must hold every voxel of
// the label.
SampleMesh ExtractLabelSurface(const LabelVolume& volume, std::uint32_t label, const VoxelBox& box);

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
