#include "platform/gfx/Mesh.h"
#include "platform/gfx/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace platform;

namespace {

TEST(Mesh, NormalsFollowTheWindingAndAreaOfTheTriangles) {
    Mesh m;
    // Two triangles sharing vertex 0; the larger one faces -z.
    m.positions = {{0, 0, 0}, {0, 2, 0}, {2, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    m.indices = {0, 1, 2, 0, 3, 4};
    m.recalculateNormals();
    EXPECT_EQ(m.normals[2], glm::vec3(0, 0, -1));
    EXPECT_EQ(m.normals[3], glm::vec3(-1, 0, 0));
    EXPECT_LT(m.normals[0].z, m.normals[0].x) << "the larger triangle weighs more";
    EXPECT_NEAR(glm::length(m.normals[0]), 1.0f, 1e-6f);
}

TEST(Mesh, NormalsOfLooseOrDegenerateVerticesAndBadIndices) {
    Mesh m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {5, 5, 5}};
    m.indices = {0, 1, 2, 0, 1, 99};
    m.recalculateNormals();
    for (const glm::vec3& n : m.normals)
        EXPECT_EQ(n, glm::vec3(0, 1, 0));
    EXPECT_FALSE(m.indicesValid());
}

TEST(Mesh, NormalsStayFiniteForCoordinatesNearTheFloatLimitOrNotFinite) {
    constexpr float big = 3e38f;
    constexpr float inf = std::numeric_limits<float>::infinity();
    struct Case {
        std::vector<glm::vec3> positions;
        glm::vec3 normal;
    };
    const Case cases[] = {
        // Finite coordinates whose face normal overflows a float.
        {{{0, 0, 0}, {0, big, 0}, {big, 0, 0}}, {0, 0, -1}},
        {{{-big, 0, 0}, {big, 0, 0}, {0, 0, big}}, {0, -1, 0}},
        // No direction at all: the documented (0, 1, 0).
        {{{0, 0, 0}, {inf, 0, 0}, {0, 1, 0}}, {0, 1, 0}},
        {{{0, 0, 0}, {std::nanf(""), 0, 0}, {0, 1, 0}}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        Mesh m;
        m.positions = c.positions;
        m.indices = {0, 1, 2};
        m.recalculateNormals();
        for (const glm::vec3& n : m.normals)
            EXPECT_EQ(n, c.normal) << n.x << " " << n.y << " " << n.z;
    }
}

TEST(Mesh, BoundsFollowChanges) {
    auto cube = Primitives::cube();
    EXPECT_EQ(cube->bounds().size, glm::vec3(1.0f));
    for (glm::vec3& p : cube->positions)
        p *= 4.0f;
    cube->markChanged();
    EXPECT_EQ(cube->bounds().size, glm::vec3(4.0f));
    EXPECT_EQ(cube->bounds().center, glm::vec3(0.0f));
    EXPECT_EQ(Mesh().bounds().size, glm::vec3(0.0f));
}

// The box is measured four vertices at a time; it must come out as a scan in order would give
// it: the first of equal zeros, NaN skipped unless it comes first, any remainder counted.
TEST(Mesh, BoundsMeasuredInLanesMatchAScanInOrder) {
    const float nan = std::nanf("");
    for (std::size_t n = 1; n <= 13; ++n)
        for (unsigned pattern = 0; pattern < 8; ++pattern) {
            Mesh m;
            for (std::size_t i = 0; i < n; ++i) {
                // x: zeros whose signs follow the pattern; y: a ramp with its extremes at the
                // last vertex; z: NaN at the second vertex only.
                const bool negative = ((pattern >> (i % 3)) & 1u) != 0 && i % 4 != 0;
                m.positions.push_back(
                    {negative ? -0.0f : 0.0f, i + 1 == n ? -5.0f : float(i), i == 1 ? nan : 1.0f});
            }
            const Bounds b = m.bounds();
            EXPECT_FALSE(std::signbit(b.center.x)) << n << " " << pattern;
            EXPECT_EQ(b.size.x, 0.0f);
            const float top = n > 1 ? float(n - 2) : -5.0f;
            EXPECT_EQ(b.size.y, n > 1 ? top + 5.0f : 0.0f) << n;
            EXPECT_EQ(b.center.z, 1.0f) << n;
        }
    Mesh first;
    first.positions = {{-0.0f, nan, 2}, {0.0f, 1, 3}, {0.0f, 2, 4}, {0.0f, 3, 5}, {0.0f, 4, 1}};
    const Bounds b = first.bounds();
    EXPECT_TRUE(std::signbit(b.center.x));
    EXPECT_TRUE(std::isnan(b.center.y)) << "a NaN at the start is kept, as in a scan";
    EXPECT_EQ(b.center.z, 3.0f);
    EXPECT_EQ(b.size.z, 4.0f);
}

TEST(Mesh, PrimitivesFaceOutwardAndAreValid) {
    for (const auto& mesh : {Primitives::cube(), Primitives::plane()}) {
        ASSERT_TRUE(mesh->indicesValid());
        Mesh copy = *mesh;
        copy.recalculateNormals();
        for (std::size_t i = 0; i < copy.normals.size(); ++i)
            EXPECT_GT(glm::dot(copy.normals[i], mesh->normals[i]), 0.99f) << i;
    }
    EXPECT_EQ(Primitives::plane()->bounds().size, glm::vec3(10.0f, 0.0f, 10.0f));
    EXPECT_EQ(Primitives::plane()->vertexCount(), 121);
}

} // namespace
