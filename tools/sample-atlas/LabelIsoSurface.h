#pragma once
// A smooth surface of one label of a label volume: each label's mask (1 inside, 0 outside) blurred
// with a Gaussian, and the place where the label's blur stops being the largest, taken by surface
// nets (one vertex per grid cell it crosses, at the mean of the crossings on the cell's edges;
// one quad per crossed grid edge). The blur rounds the voxel steps away; two neighbouring labels'
// surfaces lie where their blurs are equal, so they meet without a gap.
#include "LabelSurface.h"

namespace sample {

struct IsoSettings {
    float sigma = 1.0F; // voxels
    // Below one half, so that a region reaches a little past the middle of its border with
    // another one and no gap opens between them.
    float level = 0.45F;
};

// Positions in voxel indices (a voxel's centre at its index), triangles counter-clockwise seen
// from outside. `box` must hold every voxel of the label.
SampleMesh LabelIsoSurface(const LabelVolume& volume, std::uint32_t label, const VoxelBox& box,
                           const IsoSettings& settings = {});

} // namespace sample
