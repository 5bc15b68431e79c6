#include "LabelSurface.h"
#include "LabelIsoSurface.h"
#include "MeshChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace sample {
namespace {

LabelVolume Volume(std::size_t n) {
    LabelVolume v;
    v.size = {n, n, n};
    v.labels.assign(n * n * n, 0);
    return v;
}

void Fill(LabelVolume& v, std::uint32_t label, std::array<std::size_t, 3> lo, std::array<std::size_t, 3> hi) {
    for (std::size_t k = lo[2]; k < hi[2]; ++k)
        for (std::size_t j = lo[1]; j < hi[1]; ++j)
            for (std::size_t i = lo[0]; i < hi[0]; ++i)
                v.labels[i + v.size[0] * (j + v.size[1] * k)] = label;
}

const VoxelBox kWhole{{0, 0, 0}, {10, 10, 10}};

TEST(LabelSurface, ACubeOfVoxelsGivesASmoothClosedOutwardSurfaceOfItsVolume) {
    LabelVolume v = Volume(10);
    Fill(v, 3, {2, 2, 2}, {7, 7, 7});
    SampleMesh cube = LabelIsoSurface(v, 3, {{2, 2, 2}, {7, 7, 7}});
    EXPECT_TRUE(test::IsWatertight(cube));
    // Rounded edges and corners: less than the 125 voxels, not shrunk away.
    EXPECT_GT(test::SignedVolume(cube), 125.0 * 0.5);
    EXPECT_LT(test::SignedVolume(cube), 125.0);
    // No vertex at a voxel corner of the cube's steps: the corners are cut off.
    float farthest = 0;
    for (const auto& p : cube.positions)
        farthest = std::max(farthest, std::abs(p[0] - 4.0F) + std::abs(p[1] - 4.0F) + std::abs(p[2] - 4.0F));
    EXPECT_LT(farthest, 3 * 2.5F - 1.0F);

    Simplify(cube, 60);
    EXPECT_TRUE(test::IsWatertight(cube));
    EXPECT_LE(cube.indices.size() / 3, 60U);
    EXPECT_GT(test::SignedVolume(cube), 125.0 * 0.45);
}

// Two labels side by side, one at the volume's edge: each surface is closed, and on the wall
// between them, away from the outside, the two surfaces share their vertices.
TEST(LabelSurface, TwoTouchingLabelsMeetOnTheirWall) {
    LabelVolume v = Volume(10);
    Fill(v, 1, {0, 1, 1}, {4, 9, 9});
    Fill(v, 2, {4, 1, 1}, {9, 9, 9});
    SampleMesh one = LabelIsoSurface(v, 1, kWhole);
    SampleMesh two = LabelIsoSurface(v, 2, kWhole);
    EXPECT_TRUE(test::IsWatertight(one));
    EXPECT_TRUE(test::IsWatertight(two));
    std::size_t shared = 0;
    for (const auto& p : one.positions)
        for (const auto& q : two.positions)
            shared += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 1e-5F;
    // The wall's inner 4 x 4 cells at least.
    EXPECT_GE(shared, 16U);
}

TEST(LabelSurface, AMirroringAffineKeepsTheTrianglesFacingOutward) {
    LabelVolume v = Volume(8);
    Fill(v, 1, {2, 2, 2}, {4, 4, 4});
    v.toMillimetres = {{{-2, 0, 0, 10}, {0, 2, 0, 0}, {0, 0, 2, 0}}};
    SampleMesh m = LabelIsoSurface(v, 1, kWhole);
    const double voxels = test::SignedVolume(m);
    ToMillimetres(m, v);
    EXPECT_NEAR(test::SignedVolume(m), voxels * 8.0, voxels * 8.0 * 1e-4);
    float lowest = 1e9F;
    for (const auto& p : m.positions)
        lowest = std::min(lowest, p[0]);
    EXPECT_GT(lowest, 10.0F - 2.0F * 4.0F); // within the mirrored region's reach
}

} // namespace
} // namespace sample
