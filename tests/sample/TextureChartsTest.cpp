#include "TextureCharts.h"
#include "SampleSources.h"
#include "SourceFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace sample {
namespace {

platform::Mesh Welded(const SampleMesh& part) {
    platform::Mesh m;
    for (const auto& p : part.positions)
        m.positions.emplace_back(p[0], p[1], p[2]);
    m.indices = part.indices;
    m.recalculateNormals();
    return m;
}

// Which triangle covers each texel centre of a `texels`-wide texture; -1 for none, -2 where two
// triangles of different charts do (a chart is told by the uv of the first triangle's corner).
struct Coverage {
    std::vector<int> owner;
    int overlapping = 0;
    int covered = 0;
};

float Side(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

Coverage Cover(const platform::Mesh& m, int texels) {
    Coverage c;
    c.owner.assign(static_cast<std::size_t>(texels * texels), -1);
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const glm::vec2 a = m.uv[m.indices[t]], b = m.uv[m.indices[t + 1]], d = m.uv[m.indices[t + 2]];
        const glm::vec2 lo = glm::min(a, glm::min(b, d)) * float(texels);
        const glm::vec2 hi = glm::max(a, glm::max(b, d)) * float(texels);
        for (int y = std::max(0, int(lo.y)); y <= std::min(texels - 1, int(hi.y)); ++y)
            for (int x = std::max(0, int(lo.x)); x <= std::min(texels - 1, int(hi.x)); ++x) {
                const glm::vec2 q((float(x) + 0.5f) / float(texels), (float(y) + 0.5f) / float(texels));
                const float s0 = Side(q, a, b), s1 = Side(q, b, d), s2 = Side(q, d, a);
                if (!((s0 > 0 && s1 > 0 && s2 > 0) || (s0 < 0 && s1 < 0 && s2 < 0))) continue;
                int& o = c.owner[static_cast<std::size_t>(y * texels + x)];
                if (o == -1) {
                    o = int(t);
                    ++c.covered;
                } else if (o >= 0) {
                    o = -2;
                    ++c.overlapping;
                }
            }
    }
    return c;
}

// Every bone of the foot gets a uv per vertex inside the unit square, the welded normals on its
// split vertices, and charts that share no texel of the painting's texture.
TEST(TextureCharts, EachFootBoneIsLaidFlatInTheUnitSquareWithoutOverlap) {
    platform::Result<SampleSource> foot = ReadFootSkeleton(test::SourceFile("bones.off"));
    ASSERT_TRUE(foot.ok()) << foot.error;
    for (const SampleMesh& bone : foot.value.parts) {
        SCOPED_TRACE(bone.name);
        const platform::Mesh welded = Welded(bone);
        const platform::Mesh charted = WithTextureCharts(welded);
        ASSERT_EQ(charted.indices.size(), welded.indices.size());
        ASSERT_EQ(charted.uv.size(), charted.positions.size());
        ASSERT_EQ(charted.normals.size(), charted.positions.size());
        for (std::size_t i = 0; i < welded.indices.size(); ++i) {
            const std::uint32_t v = charted.indices[i];
            ASSERT_EQ(charted.positions[v], welded.positions[welded.indices[i]]);
            ASSERT_EQ(charted.normals[v], welded.normals[welded.indices[i]]);
        }
        for (const glm::vec2& uv : charted.uv) {
            EXPECT_GE(std::min(uv.x, uv.y), 0.0f);
            EXPECT_LE(std::max(uv.x, uv.y), 1.0f);
        }
        const Coverage c = Cover(charted, 512);
        EXPECT_EQ(c.overlapping, 0);
        // The charts use a fair share of the texture: a ball painted on the bone gets texels.
        EXPECT_GT(c.covered, 512 * 512 / 10);
    }
}

} // namespace
} // namespace sample
