/*
 * Runs ATLAS_Mesh::Solve on small meshes and checks the tangents it leaves in them. The tests
 * start from a flat quad or the cube primitive, change the uv, the triangles or the mirror flag,
 * and then compare xyz with the direction of growing u and w with the handedness. Input of zero uv
 * area must still give usable tangents, while missing uv makes the call fail.
 */
#include "composition/AtlasMesh.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>

using KES::MESHES_lib::ATLAS_Mesh;
using platform::LogCapture;
using platform::LogLevel;
using platform::Mesh;

namespace {

// A quad in the x-y plane facing -z, u along +x and v along +y.
Mesh quad() {
    Mesh m;
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    m.normals.assign(4, glm::vec3(0, 0, -1));
    m.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

TEST(TangentBuilder, TangentFollowsUAndHandednessTheV) {
    Mesh m = quad();
    ASSERT_TRUE(ATLAS_Mesh::Solve(m, false));
    ASSERT_EQ(m.tangents.size(), 4u);
    // cross(n, t) = cross(-z, +x) = -y, against v along +y: w = -1.
    for (const glm::vec4& t : m.tangents)
        EXPECT_EQ(t, glm::vec4(1, 0, 0, -1));
    // The mesh already holds tangents from the first run, so this one has to replace them: w goes
    // from -1 to 1.
    ASSERT_TRUE(ATLAS_Mesh::Solve(m, true));
    for (const glm::vec4& t : m.tangents)
        EXPECT_EQ(t.w, 1.0f) << "mirrored: w negated";
    EXPECT_EQ(m.normals[0], glm::vec3(0, 0, -1)) << "normals are left as they are";
}

TEST(TangentBuilder, CubeTangentsMatchItsFaces) {
    auto cube = platform::Primitives::cube();
    // This must be a copy taken before Solve, which writes its result into the same vector.
    const auto expected = cube->tangents;
    ASSERT_TRUE(ATLAS_Mesh::Solve(*cube, false));
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(glm::distance(cube->tangents[i], expected[i]), 0.0f, 1e-5f) << i;
}

TEST(TangentBuilder, UvOfNoAreaDoesNotDivideByZero) {
    Mesh m = quad();
    m.uv.assign(4, glm::vec2(0.5f, 0.5f)); // every triangle degenerate in uv
    ASSERT_TRUE(ATLAS_Mesh::Solve(m, false));
    for (const glm::vec4& t : m.tangents) {
        for (int c = 0; c < 4; ++c)
            EXPECT_TRUE(std::isfinite(t[c]));
        EXPECT_NEAR(glm::length(glm::vec3(t)), 1.0f, 1e-5f);
        EXPECT_NEAR(glm::dot(glm::vec3(t), glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
    }
}

TEST(TangentBuilder, OneDegenerateTriangleLeavesTheOthersTangents) {
    Mesh m = quad();
    m.positions.push_back({5, 5, 0});
    m.normals.push_back({0, 0, -1});
    m.uv.push_back({0, 0}); // the same uv as vertex 0
    // Corner 0 is used twice, so the triangle has no area in space or uv. Vertex 2 belongs only to
    // the two sound triangles and must keep their tangent.
    m.indices.insert(m.indices.end(), {0, 4, 0});
    ASSERT_TRUE(ATLAS_Mesh::Solve(m, false));
    EXPECT_EQ(m.tangents[2], glm::vec4(1, 0, 0, -1));
}

TEST(TangentBuilder, NeedsNormalsAndUvForEveryVertex) {
    Mesh m = quad();
    m.uv.pop_back();
    LogCapture log;
    EXPECT_FALSE(ATLAS_Mesh::Solve(m, false));
    EXPECT_TRUE(m.tangents.empty());
    EXPECT_EQ(log.count(LogLevel::Error, "Tangents not built"), 1);
}

} // namespace
