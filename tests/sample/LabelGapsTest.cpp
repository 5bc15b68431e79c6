#include "LabelGaps.h"

#include <gtest/gtest.h>

namespace sample {
namespace {

// Two blocks with an unlabelled wall one voxel thick between them, in a volume of background.
TEST(LabelGaps, AnUnlabelledWallBetweenTwoRegionsIsFilledAndTheOutsideIsKept) {
    LabelVolume v;
    v.size = {12, 8, 8};
    v.labels.assign(12 * 8 * 8, 0);
    auto set = [&](std::size_t i, std::size_t j, std::size_t k, std::uint32_t l) {
        v.labels[i + 12 * (j + 8 * k)] = l;
    };
    for (std::size_t k = 2; k < 6; ++k)
        for (std::size_t j = 2; j < 6; ++j) {
            for (std::size_t i = 2; i < 5; ++i)
                set(i, j, k, 1);
            for (std::size_t i = 6; i < 9; ++i)
                set(i, j, k, 2);
        }
    FillEnclosedGaps(v, 2);
    // The wall within the blocks' outline (its rim is the outline's notch, kept).
    for (std::size_t k = 3; k < 5; ++k)
        for (std::size_t j = 3; j < 5; ++j) {
            EXPECT_NE(v.at(5, j, k), 0U) << j << " " << k;
            EXPECT_EQ(v.at(4, j, k), 1U);
            EXPECT_EQ(v.at(6, j, k), 2U);
        }
    // Beyond the blocks' outline nothing is added.
    EXPECT_EQ(v.at(1, 3, 3), 0U);
    EXPECT_EQ(v.at(9, 3, 3), 0U);
    EXPECT_EQ(v.at(5, 1, 3), 0U);
    EXPECT_EQ(v.at(5, 3, 6), 0U);
}

} // namespace
} // namespace sample
