#include "LabelGaps.h"
#include "LabelVolume.h"
#include "MeshChecks.h"
#include "SampleSources.h"
#include "SourceFiles.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

namespace sample {
namespace {

TEST(BrainAtlas, ReadsEachLabelAsANamedColouredSurfaceInMillimetres) {
    platform::Result<SampleSource> atlas =
        ReadBrainAtlas(test::FixtureFile("two-labels.nii"), test::FixtureFile("two-labels.txt"),
                       test::FixtureFile("two-labels.lut"), kBrainTrianglesPerRegion);
    ASSERT_TRUE(atlas.ok()) << atlas.error;
    ASSERT_EQ(atlas.value.parts.size(), 2U);
    const SampleMesh& left = atlas.value.parts[0];
    EXPECT_EQ(left.name, "Left hippocampus");
    EXPECT_EQ(atlas.value.parts[1].nameEs, "Hipocampo derecho");
    EXPECT_EQ(left.colour, (std::array<float, 3>{1, 0, 0}));
    // Two voxels of 2 mm at i = 0, 1 (j = k = 1): x from -11 to -7 mm, before smoothing rounds it.
    for (const SampleMesh& part : atlas.value.parts) {
        EXPECT_TRUE(test::IsWatertight(part)) << part.name;
        EXPECT_GT(test::SignedVolume(part), 0.0) << part.name;
        EXPECT_LT(test::SignedVolume(part), 2 * 8.0) << part.name; // two voxels of 8 mm³
    }
    for (const auto& p : left.positions) {
        EXPECT_GE(p[0], -11.0F - 1e-3F);
        EXPECT_LE(p[0], -7.0F + 1e-3F);
        EXPECT_GE(p[2], -30.0F + 1.0F - 1e-3F);
    }
    EXPECT_NE(atlas.value.credit.find("NeuroImage 15:273–289"), std::string::npos);
}

TEST(BrainAtlas, TheRealAtlasGivesItsHundredAndSixteenRegions) {
    platform::Result<SampleSource> atlas =
        ReadBrainAtlas(test::SourceFile("aal.nii.gz"), test::SourceFile("aal.nii.txt"),
                       test::SourceFile("aal.nii.lut"), kBrainTrianglesPerRegion);
    ASSERT_TRUE(atlas.ok()) << atlas.error;
    ASSERT_EQ(atlas.value.parts.size(), 116U);
    // The atlas's voxels are 1 mm cubes and its regions are labelled 1..116 in the names' order.
    platform::Result<LabelVolume> volume = ReadLabelVolume(test::SourceFile("aal.nii.gz"));
    ASSERT_TRUE(volume.ok()) << volume.error;
    // Each region with the seams beside it that the surfaces close.
    FillEnclosedGaps(volume.value, kBrainGapRadius);
    std::map<std::uint32_t, double> voxels;
    for (std::uint32_t label : volume.value.labels)
        voxels[label] += 1;
    std::set<std::string> names;
    std::uint32_t label = 0;
    for (const SampleMesh& part : atlas.value.parts) {
        names.insert(part.name);
        // Rounding, smoothing and simplifying keep each region's volume but for a few percent
        // (and a few tens of cubic millimetres, which count for more in the small ones).
        const double expected = voxels[++label];
        EXPECT_NEAR(test::SignedVolume(part), expected, expected * 0.1 + 40) << part.name;
        EXPECT_GE(part.indices.size() / 3, 100U) << part.name;
        EXPECT_LE(part.indices.size() / 3, kBrainTrianglesPerRegion) << part.name;
        EXPECT_NE(part.colour, (std::array<float, 3>{0, 0, 0})) << part.name;
    }
    EXPECT_EQ(names.size(), 116U);
    EXPECT_EQ(atlas.value.parts[36].name, "Left hippocampus");
    const std::size_t total = TriangleCount(atlas.value);
    EXPECT_GE(total, 150000U);
    EXPECT_LE(total, 250000U);
}

} // namespace
} // namespace sample
