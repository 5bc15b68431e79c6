// Tissue and opacity names as documents and records carry them.
#include "render/HistologyNames.h"

#include <gtest/gtest.h>

namespace {
using namespace KES::HISTOLOGYS_lib;

// Value 0 is both UNDEFINED and the answer for a name that is not in the table, so the "UNDEFINED"
// row and the rows for misspelt names all expect 0. The lowercase l in CRESTA_AMPUlAR belongs to
// the name: the all-capitals spelling gives 0, not 67. Spaces are not trimmed.
TEST(HistologyNames, TissueNamesAreExactAndCaseSensitive) {
    const std::pair<const char*, int> cases[] = {
        {"HUESO", 1},
        {"hueso", 0},
        {"CRESTA_AMPULAR", 0},
        {"CRESTA_AMPUlAR", 67},
        {"PIEL", 86},
        {"UNDEFINED", 0},
        {"", 0},
        {" HUESO", 0},
        {"HUESO ", 0},
        {"TRANSPARENT_FRL", 85},
        {"MUSCULO_CARDIACO", 15},
    };
    for (auto [name, value] : cases)
        EXPECT_EQ(static_cast<int>(HistologyName2Number(name)), value) << "'" << name << "'";
}

TEST(HistologyNames, EveryTissueNameReadsBackToItsValue) {
    for (int i = 0; i < kHistologyCount; ++i) {
        auto tissue = static_cast<HISTOLOGY>(i);
        // Stops at an empty name, because converting one gives 0 and would blur the comparison
        // that follows.
        ASSERT_FALSE(HistologyName(tissue).empty()) << i;
        EXPECT_EQ(HistologyName2Number(HistologyName(tissue)), tissue) << HistologyName(tissue);
    }
    EXPECT_EQ(HistologyName(HISTOLOGY::CRESTA_AMPUlAR), "CRESTA_AMPUlAR");
    // 87 is one past the last tissue. It has an empty name, and the number lookup gives no value
    // for it rather than UNDEFINED.
    EXPECT_EQ(HistologyName(static_cast<HISTOLOGY>(87)), "");
    EXPECT_EQ(HistologyFromNumber(86), HISTOLOGY::PIEL);
    EXPECT_FALSE(HistologyFromNumber(87));
    EXPECT_FALSE(HistologyFromNumber(-1));
}

TEST(HistologyNames, OpacityModesByName) {
    const std::pair<const char*, OpacityMode> cases[] = {
        {"transparent50", OpacityMode::transparent50}, {"opaque", OpacityMode::opaque},
        {"pordefecto", OpacityMode::pordefecto},       {"", OpacityMode::pordefecto},
        {"Opaque", OpacityMode::pordefecto},           {"2", OpacityMode::pordefecto},
    };
    for (auto [name, mode] : cases)
        EXPECT_EQ(OpacityMode_NameToOpacityMode(name), mode) << "'" << name << "'";
    // The round trip would fail if two modes shared a name, or if a mode other than pordefecto had
    // a name the parser does not know.
    for (int i = 0; i < kOpacityModeCount; ++i)
        EXPECT_EQ(
            static_cast<int>(OpacityMode_NameToOpacityMode(OpacityModeName(static_cast<OpacityMode>(i)))), i);
}

} // namespace
