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
