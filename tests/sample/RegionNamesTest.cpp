/*
 * Checks how region codes turn into English and Spanish names, and how the atlas's label list and
 * colour table are read. Hand-picked codes pin the wording; the full list of 116 regions then goes
 * through the same function to show that the names are distinct and free of code syntax. The tests
 * on the real atlas need the fetched sources, while the colour test also reads a small fixture.
 */
#include "RegionNames.h"
#include "AtlasLabels.h"
#include "SourceFiles.h"

#include <gtest/gtest.h>
#include <set>

namespace sample {
namespace {

TEST(RegionNames, CodesBecomeReadableNames) {
    struct Case {
        const char* code;
        const char* en;
        const char* es;
    };
    // The side leads in English but follows the noun in Spanish and agrees with its gender:
    // Hipocampo izquierdo, Amígdala derecha. Numbers become Roman numerals, so 7b gives VIIB and
    // 4_5 gives IV–V. An empty es is itself the expected result, as for the unknown code, whose
    // English is just its own words with the side in front.
    const Case cases[] = {
        {"Hippocampus_L", "Left hippocampus", "Hipocampo izquierdo"},
        {"Amygdala_R", "Right amygdala", "Amígdala derecha"},
        {"Frontal_Sup_Orb_R", "Right superior frontal gyrus, orbital part",
         "Giro frontal superior derecho, parte orbitaria"},
        {"Frontal_Inf_Tri_L", "Left inferior frontal gyrus, triangular part",
         "Giro frontal inferior izquierdo, parte triangular"},
        {"Frontal_Sup_Medial_L", "Left superior frontal gyrus, medial part",
         "Giro frontal superior izquierdo, parte medial"},
        {"Cingulum_Post_R", "Right posterior cingulate gyrus", "Giro cingulado posterior derecho"},
        {"Supp_Motor_Area_L", "Left supplementary motor area", "Área motora suplementaria izquierda"},
        {"Temporal_Pole_Mid_R", "Right temporal pole, middle temporal gyrus", ""},
        {"Heschl_L", "Left Heschl's gyrus", "Giro de Heschl izquierdo"},
        {"Cerebelum_Crus1_L", "Left cerebellum, crus I", "Cerebelo izquierdo, crus I"},
        {"Cerebelum_7b_R", "Right cerebellum, lobule VIIB", "Cerebelo derecho, lóbulo VIIB"},
        {"Cerebelum_10_L", "Left cerebellum, lobule X", "Cerebelo izquierdo, lóbulo X"},
        {"Vermis_4_5", "Vermis, lobules IV–V", "Vermis, lóbulos IV–V"},
        {"Vermis_3", "Vermis, lobule III", "Vermis, lóbulo III"},
        {"Unknown_Thing_L", "Left unknown thing", ""},
    };
    for (const Case& c : cases) {
        ReadableName name = ReadableRegionName(c.code);
        EXPECT_EQ(name.en, c.en) << c.code;
        EXPECT_EQ(name.es, c.es) << c.code;
    }
}

TEST(RegionNames, EveryAtlasRegionGetsADistinctNameInWords) {
    platform::Result<std::vector<RegionLabel>> labels = ReadRegionLabels(test::SourceFile("aal.nii.txt"));
    ASSERT_TRUE(labels.ok()) << labels.error;
    // Stops the test on a wrong count, since the check on distinct names at the end relies on 116
    // entries.
    ASSERT_EQ(labels.value.size(), 116U);
    std::set<std::string> names;
    for (const RegionLabel& r : labels.value) {
        ReadableName name = ReadableRegionName(r.name);
        // An underscore in the result would mean that raw code had reached the reader.
        EXPECT_EQ(name.en.find('_'), std::string::npos) << r.name;
        // Only the fallback for unknown codes lowercases whole codes; no real region needs it.
        EXPECT_TRUE(name.en.starts_with("Left ") || name.en.starts_with("Right ") ||
                    name.en.starts_with("Vermis, "))
            << r.name;
        names.insert(name.en);
    }
    // A set drops duplicates, so two codes with the same English name would leave fewer than 116.
    EXPECT_EQ(names.size(), 116U);
}

// Odd labels from 1 to 89 are compared with the label after them, 45 pairs in all; labels above 90
// are not compared.
TEST(AtlasLabels, TheColourTableIsReadAsPlanesOfRedGreenAndBlue) {
    platform::Result<ColourTable> table = ReadColourTable(test::SourceFile("aal.nii.lut"));
    ASSERT_TRUE(table.ok()) << table.error;
    // Read planar, every left region shares its right twin's colour (interleaved, three of 45 would).
    for (std::size_t label = 1; label < 90; label += 2)
        EXPECT_EQ(table.value[label], table.value[label + 1]) << label;
    platform::Result<ColourTable> fixture = ReadColourTable(test::FixtureFile("two-labels.lut"));
    ASSERT_TRUE(fixture.ok()) << fixture.error;
    // Pure blue shows the channel order: the full value has to land in the third component.
    EXPECT_EQ(fixture.value[2], (std::array<float, 3>{0, 0, 1}));
}

} // namespace
} // namespace sample
