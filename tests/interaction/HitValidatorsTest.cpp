// The two tests that decide which points survive the cuts.
#include "interaction/HitValidators.h"

#include <gtest/gtest.h>

namespace {
using KES::HITTING_lib::validar_altura_de_plano_del_hit_SUBFUNCTION;
using KES::HITTING_lib::validar_elipse_del_bisturi_del_hit_SUBFUNCTION;

// In the notes on the cases, s is the plane's normal dotted with the point, plus d: for the first
// one 1 + 2 = 3. A point with s 0 is dropped when d is 2 and kept when d is -2, so a single
// comparison for both signs would not satisfy the table.
TEST(HitValidators, PlaneKeepsBySignOfDWithTheBoundaryOnlyForNegativeD) {
    const struct {
        glm::vec3 point;
        glm::vec4 plane;
        bool kept;
    } cases[] = {
        {{0, 1, 0}, {0, 1, 0, 2}, true},                                        // s 3, d > 0
        {{0, -2, 0}, {0, 1, 0, 2}, false},                                      // on the plane, d > 0
        {{0, -3, 0}, {0, 1, 0, 2}, false},                                      // s -1
        {{0, 2, 0}, {0, 1, 0, -2}, true},                                       // on the plane, d < 0
        {{0, 3, 0}, {0, 1, 0, -2}, true},                                       // s 1
        {{0, 1, 0}, {0, 1, 0, -2}, false},                                      // s -1
        {{0, 5, 0}, {0, 1, 0, 0}, false},                                       // d 0 keeps nothing
        {{0, -5, 0}, {0, 1, 0, 0}, false}, {{1, 1, 1}, {0, -1, 0, 1000}, true}, // the uncut plane
    };
    for (const auto& c : cases)
        EXPECT_EQ(validar_altura_de_plano_del_hit_SUBFUNCTION(c.point, c.plane), c.kept)
            << c.point.y << " " << c.plane.y << " " << c.plane.w;
}

TEST(HitValidators, SphereKeepsWhatIsNotNearerThanTheRadius) {
    // The four points lie 0, 1.5, 2 and 4 away from the centre, against a radius of 2. The third
    // one pins down that the boundary itself is kept.
    const glm::vec3 centre{1, 2, 3};
    const std::pair<glm::vec3, bool> cases[] = {
        {{1, 2, 3}, false}, {{1, 2, 4.5f}, false}, {{1, 2, 5}, true}, {{1, 6, 3}, true}};
    for (const auto& [point, kept] : cases)
        EXPECT_EQ(validar_elipse_del_bisturi_del_hit_SUBFUNCTION(point, centre, 2.0f), kept) << point.z;
    // Distance 0 is not below radius 0, so even the centre survives.
    EXPECT_TRUE(validar_elipse_del_bisturi_del_hit_SUBFUNCTION(centre, centre, 0.0f))
        << "radius 0 cuts nothing";
}

} // namespace
