/*
 * Reads the real foot file and checks that its separate surfaces received the right bone names.
 * Since a wrong name would not show in the mesh itself, the test compares positions and volumes:
 * each bone's centre and size must suit the place its name gives it in the foot. The checks rest
 * on the file's axes, with x running from heel to toe, y upwards and z from the medial to the
 * lateral side.
 */
#include "MeshChecks.h"
#include "SampleSources.h"
#include "SourceFiles.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace sample {
namespace {

// Averages the vertices, so densely meshed areas pull the result towards them; that is close
// enough for comparing bones. An empty mesh gives the origin, as the loop that divides never runs.
std::array<double, 3> Centre(const SampleMesh& m) {
    std::array<double, 3> c{};
    for (const auto& p : m.positions)
        for (std::size_t k = 0; k < 3; ++k)
            c[k] += p[k] / static_cast<double>(m.positions.size());
    return c;
}

// The bone's extent along the file's x axis, which runs heel to toe.
double Length(const SampleMesh& m) {
    // Yields iterators to the vertices with the lowest and highest x, so the mesh must have at
    // least one position.
    auto [lo, hi] = std::minmax_element(m.positions.begin(), m.positions.end(),
                                        [](const auto& a, const auto& b) { return a[0] < b[0]; });
    return (*hi)[0] - (*lo)[0];
}

TEST(FootSkeleton, NamesTheTwentySixBonesOfTheRealFile) {
    platform::Result<SampleSource> foot = ReadFootSkeleton(test::SourceFile("bones.off"));
    ASSERT_TRUE(foot.ok()) << foot.error;
    ASSERT_EQ(foot.value.parts.size(), 26U);
    std::map<std::string, const SampleMesh*> byName;
    std::set<std::string> spanish;
    for (const SampleMesh& bone : foot.value.parts) {
        // Points into the parts of foot, which must stay unchanged while the map is in use. A
        // repeated name would overwrite its entry, so the size check below also proves the names
        // distinct.
        byName[bone.name] = &bone;
        spanish.insert(bone.nameEs);
    }
    EXPECT_EQ(byName.size(), 26U);
    EXPECT_EQ(spanish.size(), 26U);
    const char* expected[] = {"Calcaneus",
                              "Talus",
                              "Navicular",
                              "Cuboid",
                              "Medial cuneiform",
                              "Intermediate cuneiform",
                              "Lateral cuneiform",
                              "First metatarsal",
                              "Fifth metatarsal",
                              "Proximal phalanx of the great toe",
                              "Distal phalanx of the great toe",
                              "Middle phalanx of the fifth toe"};
    // Stops at a missing name, because byName[...] would insert a null pointer for it and the
    // later checks dereference the result.
    for (const char* name : expected)
        ASSERT_EQ(byName.count(name), 1U) << name;
    EXPECT_EQ(byName.count("Middle phalanx of the great toe"), 0U);
    // Four toes with three phalanges and a great toe with two make 4 * 3 + 2 = 14.
    EXPECT_EQ(std::count_if(byName.begin(), byName.end(),
                            [](const auto& e) { return e.first.find("phalanx") != std::string::npos; }),
              14);
    EXPECT_EQ(byName["Calcaneus"]->nameEs, "Calcáneo");

    // The calcaneus is the largest tarsal and the rearmost bone; the talus sits on it.
    const SampleMesh& calcaneus = *byName["Calcaneus"];
    for (const SampleMesh& bone : foot.value.parts) {
        if (&bone != &calcaneus) {
            EXPECT_LT(Centre(calcaneus)[0], Centre(bone)[0]) << bone.name;
        }
    }
    // Relies on the reader's order: entries 1 to 6 must be the other tarsals. The calcaneus cannot
    // be among them, as no bone is larger than itself.
    for (std::size_t i = 1; i < 7; ++i)
        EXPECT_GT(test::SignedVolume(calcaneus), test::SignedVolume(foot.value.parts[i]))
            << foot.value.parts[i].name;
    // Outward winding: every bone encloses a positive volume.
    for (const SampleMesh& bone : foot.value.parts)
        EXPECT_GT(test::SignedVolume(bone), 0.0) << bone.name;
    EXPECT_GT(Centre(*byName["Talus"])[1], Centre(calcaneus)[1]);
    // The great toe's bones lie on the medial side, the fifth toe's on the other.
    EXPECT_LT(Centre(*byName["First metatarsal"])[2], Centre(*byName["Fifth metatarsal"])[2]);
    EXPECT_LT(Centre(*byName["Medial cuneiform"])[2], Centre(*byName["Lateral cuneiform"])[2]);
    // Proximal lies nearer the heel, so its centre must have the smaller x; swapped names would
    // fail here.
    EXPECT_LT(Centre(*byName["Proximal phalanx of the third toe"])[0],
              Centre(*byName["Distal phalanx of the third toe"])[0]);
    // Millimetres: an adult foot's metatarsals are several centimetres long.
    EXPECT_GT(Length(*byName["Second metatarsal"]), 40.0);
    // Together the two bounds catch a wrong unit: a bone of 70 mm would read 7 in centimetres and
    // 0.07 in metres.
    EXPECT_LT(Length(*byName["Second metatarsal"]), 100.0);
    EXPECT_NE(foot.value.credit.find("CC0"), std::string::npos);
}

} // namespace
} // namespace sample
