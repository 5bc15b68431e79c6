/*
 * Gives OFF text held in memory to ParseOff and checks either the refusal message or the vertex
 * and index arrays, then checks that SplitComponents cuts one triangle list into separately
 * numbered meshes. The refusals are a table run through a single loop. The name "t.off" is only a
 * label handed to ParseOff, which the messages repeat.
 */
#include "OffReader.h"
#include "MeshComponents.h"

#include <gtest/gtest.h>

namespace sample {
namespace {

struct Refusal {
    const char* text;
    const char* expected; // part of the message
};

TEST(OffReader, RefusesMalformedTextNamingTheLine) {
    const Refusal cases[] = {
        {"", "t.off: the file ends before the header"},
        {"PLY\n3 1 0\n", "t.off line 1: the file does not start with \"OFF\""},
        {"OFF\n3 1\n", "t.off line 2: expected the counts"},
        {"OFF\n3 x 0\n", "line 2: the counts are not whole numbers"},
        {"OFF\n-3 1 0\n", "line 2: the counts are not whole numbers"},
        {"OFF\n0 0 0\n", "line 2: the counts are out of range"},
        {"OFF\n3 1 0\n0 0 0\n1 0\n", "line 4: a vertex needs three coordinates"},
        {"OFF\n3 1 0\n0 0 0\n1 zero 0\n", "line 4: the coordinate \"zero\" is not a finite number"},
        {"OFF\n3 1 0\n0 0 0\n1 nan 0\n0 1 0\n3 0 1 2\n", "line 4: the coordinate \"nan\""},
        {"OFF\n3 1 0\n0 0 0\n1 inf 0\n0 1 0\n3 0 1 2\n", "line 4: the coordinate \"inf\""},
        {"OFF\n3 1 0\n0 0 0\n1 1e39 0\n0 1 0\n3 0 1 2\n", "line 4: the coordinate \"1e39\""},
        {"OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 3\n",
         "line 6: the vertex index 3 is out of range (3 vertices)"},
        {"OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 -1 2\n",
         "line 6: the vertex index \"-1\" is not a whole number"},
        {"OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n2 0 1\n", "line 6: a face needs 3 to 64 corners"},
        {"OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n4 0 1 2\n", "line 6: the face lists fewer corners"},
        {"OFF\n3 2 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n",
         "t.off: the file ends before all faces are read (truncated)"},
        {"OFF\n3 1 0\n0 0 0\n", "t.off: the file ends before all vertices are read (truncated)"},
    };
    for (const Refusal& c : cases) {
        platform::Result<OffMesh> r = ParseOff(c.text, "t.off");
        EXPECT_FALSE(r.ok()) << c.text;
        // A row may give only the middle of a message, hence a search rather than equality.
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << c.text << "\ngot: " << r.error;
    }
}

TEST(OffReader, ReadsCommentsCountsOnTheHeaderLineAndFansPolygons) {
    // The blank line, the text after # and the numbers after a face's corners must all be skipped.
    const char* text = "OFF 5 2 0 # a square and a triangle\n"
                       "\n"
                       "0 0 0\n1 0 0\n1 1 0\n0 1 0 # corners\n"
                       "5 5 5\n"
                       "4 0 1 2 3\n"
                       "3 4 4 4 255 0 0\n";
    platform::Result<OffMesh> r = ParseOff(text, "t.off");
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.value.positions.size(), 5U);
    // The square 0 1 2 3 is fanned from its first corner into 0 1 2 and 0 2 3. The face 4 4 4 is
    // kept although it has no area.
    EXPECT_EQ(r.value.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 4, 4}));
}

TEST(MeshComponents, SplitsByTheVerticesTrianglesShareAndReindexes) {
    // Two triangles sharing vertex 2 make one piece; the triangle on 5, 6, 3 is another; 4 is unused.
    std::vector<std::array<float, 3>> positions(7, {0, 0, 0});
    // With x equal to the old index, a vertex can still be recognised after renumbering.
    for (std::size_t i = 0; i < positions.size(); ++i)
        positions[i][0] = static_cast<float>(i);
    std::vector<SampleMesh> pieces = SplitComponents(positions, {5, 6, 3, 0, 1, 2, 2, 1, 0, 1, 2, 0});
    ASSERT_EQ(pieces.size(), 2U);
    EXPECT_EQ(pieces[0].indices, (std::vector<std::uint32_t>{0, 1, 2}));
    // New numbers follow first use: 5, 6, 3 become 0, 1, 2. Numbering in ascending order would put
    // 3 first and give 1, 2, 0.
    EXPECT_EQ(pieces[0].positions[0][0], 5.0F);
    EXPECT_EQ(pieces[1].positions.size(), 3U);
    EXPECT_EQ(pieces[1].indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 0, 1, 2, 0}));
}

} // namespace
} // namespace sample
