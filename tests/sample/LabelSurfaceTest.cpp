#include "LabelSurface.h"
#include "MeshChecks.h"

#include <gtest/gtest.h>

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

const VoxelBox kWhole{{0, 0, 0}, {6, 6, 6}};

TEST(LabelSurface, ACubeOfVoxelsGivesAClosedOutwardSurfaceOfItsVolume) {
    LabelVolume v = Volume(6);
    Fill(v, 3, {1, 1, 1}, {4, 4, 4});
    SampleMesh cube = ExtractLabelSurface(v, 3, kWhole);
    EXPECT_EQ(cube.indices.size() / 3, 6U * 9U * 2U); // nine voxel faces a side, two triangles each
    EXPECT_EQ(cube.positions.size(), 56U); // welded: the 4x4x4 corner grid less its 8 inner corners
    EXPECT_TRUE(test::IsWatertight(cube));
    EXPECT_NEAR(test::SignedVolume(cube), 27.0, 1e-9);

    SmoothTaubin(cube, 12);
    Simplify(cube, 40);
    EXPECT_TRUE(test::IsWatertight(cube));
    EXPECT_LE(cube.indices.size() / 3, 40U);
    EXPECT_NEAR(test::SignedVolume(cube), 27.0, 27.0 * 0.3); // rounded corners, not shrunk away
}

TEST(LabelSurface, TwoTouchingLabelsEachGetTheirOwnClosedSurface) {
    LabelVolume v = Volume(6);
    Fill(v, 1, {0, 0, 0}, {2, 3, 3}); // at the volume's edge: its outer faces still close it
    Fill(v, 2, {2, 0, 0}, {5, 3, 3});
    SampleMesh one = ExtractLabelSurface(v, 1, kWhole);
    SampleMesh two = ExtractLabelSurface(v, 2, kWhole);
    EXPECT_TRUE(test::IsWatertight(one));
    EXPECT_TRUE(test::IsWatertight(two));
    EXPECT_NEAR(test::SignedVolume(one), 18.0, 1e-9);
    EXPECT_NEAR(test::SignedVolume(two), 27.0, 1e-9);
    // The shared wall lies in both, at the voxel boundary x = 1.5.
    auto onWall = [](const SampleMesh& m) {
        std::size_t n = 0;
        for (const auto& p : m.positions)
            n += p[0] == 1.5F ? 1 : 0;
        return n;
    };
    EXPECT_EQ(onWall(one), 16U);
    EXPECT_EQ(onWall(two), 16U);
}

TEST(LabelSurface, AMirroringAffineKeepsTheTrianglesFacingOutward) {
    LabelVolume v = Volume(6);
    Fill(v, 1, {1, 1, 1}, {3, 3, 3});
    v.toMillimetres = {{{-2, 0, 0, 10}, {0, 2, 0, 0}, {0, 0, 2, 0}}};
    SampleMesh m = ExtractLabelSurface(v, 1, kWhole);
    ToMillimetres(m, v);
    EXPECT_NEAR(test::SignedVolume(m), 8.0 * 8.0, 1e-6);
    float lowest = 1e9F;
    for (const auto& p : m.positions)
        lowest = std::min(lowest, p[0]);
    EXPECT_FLOAT_EQ(lowest, 10.0F - 2.0F * 2.5F); // the corner half a voxel beyond voxel 2
}

} // namespace
} // namespace sample
