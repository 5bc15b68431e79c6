/*
 * Tests the way from a mesh record's text to a usable mesh, along with the mirrored copy, the LZF
 * block and the binary mesh reader. A record test puts text into Str and calls
 * Deserializar_MESH_SUBFUNCTION_Str. Success fills the mesh and its flags and empties Str; failure
 * leaves the record unchanged and reports the reason both in the result and in the log. The
 * built-in cube primitive is the reference for the decoded geometry.
 */
#include "MeshFixtures.h"

#include "composition/AtlasMesh.h"
#include "composition/MeshSerializer.h"
#include "core/EncLzf.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

using namespace KES::MESHES_lib;
using atlas::test::readMeshFixture;
using atlas::test::readMeshFixtureText;
using KES::ENC_lib::LzfBlock;
using platform::LogCapture;
using platform::LogLevel;

namespace {

TEST(MeshRecord, IsBuiltWithItsIdAndHoldsTheTextUndecoded) {
    ATLAS_Mesh record("M_CUBE");
    EXPECT_EQ(record.VisualID, "M_CUBE");
    EXPECT_FALSE(record.NULL_);
    EXPECT_EQ(record.type, KES::AtlasType::ATLAS_Mesh);
    EXPECT_FALSE(record.mesh_deserialized);
    EXPECT_FALSE(record.mesh);
}

TEST(MeshRecord, DecodingSetsTheMeshCountsAndDropsTheText) {
    ATLAS_Mesh record("M_CUBE");
    record.Str = readMeshFixtureText("cube_record.xml");
    ASSERT_TRUE(record.Deserializar_MESH_SUBFUNCTION_Str(false));
    ASSERT_TRUE(record.mesh);
    EXPECT_TRUE(record.mesh_deserialized);
    // A cube with separate corners per face has 6 * 4 = 24 vertices, and 6 faces * 2 triangles * 3
    // corners give 36 indices.
    EXPECT_EQ(record.vertCount, 24);
    EXPECT_EQ(record.triCount, 36) << "the index count, not the triangle count";
    EXPECT_TRUE(record.Str.empty());
    EXPECT_FALSE(record.mesh_simetric);
    EXPECT_FALSE(record.mesh_simetric_deserialized);
    auto cube = platform::Primitives::cube();
    // The arrays are compared without tolerance, so storing and decoding must reproduce the cube's
    // values exactly.
    EXPECT_EQ(record.mesh->positions, cube->positions);
    EXPECT_EQ(record.mesh->normals, cube->normals);
    EXPECT_EQ(record.mesh->tangents, cube->tangents);
    EXPECT_EQ(record.mesh->uv, cube->uv);
    EXPECT_EQ(record.mesh->indices, cube->indices);
}

TEST(MeshRecord, MirroredCopyNegatesXAndSwapsTheFirstTwoIndices) {
    ATLAS_Mesh record("M_CUBE");
    record.Str = readMeshFixtureText("cube_record.xml");
    ASSERT_TRUE(record.Deserializar_MESH_SUBFUNCTION_Str(true));
    ASSERT_TRUE(record.mesh && record.mesh_simetric);
    EXPECT_TRUE(record.mesh_deserialized);
    EXPECT_TRUE(record.mesh_simetric_deserialized);
    const auto& m = *record.mesh;
    const auto& s = *record.mesh_simetric;
    ASSERT_EQ(s.vertexCount(), m.vertexCount());
    for (int i = 0; i < m.vertexCount(); ++i) {
        EXPECT_EQ(s.positions[i], glm::vec3(-m.positions[i].x, m.positions[i].y, m.positions[i].z));
        // Recomputed from the mirrored triangles: the mirror image of the original normal.
        EXPECT_NEAR(glm::distance(s.normals[i], glm::vec3(-m.normals[i].x, m.normals[i].y, m.normals[i].z)),
                    0.0f, 1e-6f);
    }
    // Negating x turns each triangle inside out, and swapping two corners restores its facing: 0,
    // 1, 2 becomes 1, 0, 2. The third index keeps its place.
    for (std::size_t k = 0; k < m.indices.size(); k += 3) {
        EXPECT_EQ(s.indices[k], m.indices[k + 1]);
        EXPECT_EQ(s.indices[k + 1], m.indices[k]);
        EXPECT_EQ(s.indices[k + 2], m.indices[k + 2]);
    }
    // Unlike positions and normals, tangents are carried over without negating x.
    EXPECT_EQ(s.tangents, m.tangents);
    EXPECT_EQ(s.uv, m.uv);
}

TEST(MeshRecord, MirrorOfADecodedRecordOnlyBuildsTheCopy) {
    ATLAS_Mesh record("M_CUBE");
    record.Str = readMeshFixtureText("cube_record.xml");
    ASSERT_TRUE(record.Deserializar_MESH_SUBFUNCTION_Str(false));
    const auto first = record.mesh;
    // Str is already empty here, so this call can succeed only by starting from the kept mesh. The
    // pointer comparisons show that neither mesh is built again.
    ASSERT_TRUE(record.Deserializar_MESH_SUBFUNCTION_Str(true)) << "the text is gone; the mesh is kept";
    EXPECT_EQ(record.mesh, first);
    ASSERT_TRUE(record.mesh_simetric);
    const auto mirror = record.mesh_simetric;
    ASSERT_TRUE(record.Deserializar_MESH_SUBFUNCTION_Str(true));
    EXPECT_EQ(record.mesh_simetric, mirror) << "built at most once";
}

TEST(MeshRecord, FailuresLeaveTheRecordAsItWas) {
    struct Case {
        const char* fixture;
        const char* fragment;
    } cases[] = {
        {"no_meshstring.xml", "has no MeshString"},
        {"reversed_tags.xml", "has no MeshString"},
        {"bad_base64.xml", "invalid Base64"},
        {"bad_lzf.xml", "malformed LZF block"},
        {"lzf_bomb.xml", "LZF block larger than"},
        {"not_a_mesh.xml", "Invalid mesh file!"},
        {"empty_meshstring.xml", "Invalid mesh file!"},
        {"bad_index_record.xml", "Invalid index in the mesh data!"},
    };
    // The cases fail at successive stages: finding the element, Base64, LZF, then the mesh data.
    // An empty MeshString gets as far as the last stage, because an empty block decompresses to no
    // bytes and the mesh reader refuses those.
    for (const Case& c : cases) {
        ATLAS_Mesh record("M_X");
        record.Str = readMeshFixtureText(c.fixture);
        ASSERT_FALSE(record.Str.empty()) << c.fixture;
        LogCapture log;
        // The mirrored copy is requested too, so that the checks below also prove that no
        // half-finished copy is left behind.
        const auto read = record.Deserializar_MESH_SUBFUNCTION_Str(true);
        const std::string& error = read.error;
        EXPECT_FALSE(read) << c.fixture;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.fixture << ": " << error;
        EXPECT_GE(log.count(LogLevel::Error, c.fragment), 1) << c.fixture;
        // The text is dropped only after a successful decode, so a failed record still holds its
        // source.
        EXPECT_EQ(record.Str, readMeshFixtureText(c.fixture)) << c.fixture;
        EXPECT_FALSE(record.mesh || record.mesh_simetric || record.mesh_deserialized ||
                     record.mesh_simetric_deserialized)
            << c.fixture;
    }
}

TEST(MeshRecord, WrittenRecordHasItsElementsInOrderAndDecodesToTheSameMesh) {
    auto cube = platform::Primitives::cube();
    const std::string text = ATLAS_Mesh::BuildRecordText("M_CUBE", *cube, true);
    const std::size_t tipo = text.find("<Tipo>MESH</Tipo>");
    const std::size_t id = text.find("<ID>M_CUBE</ID>");
    const std::size_t payload = text.find("<MeshString>");
    ASSERT_NE(tipo, std::string::npos);
    // If the ID element were missing, find would return npos, the largest value, and the next
    // comparison would fail. A missing MeshString passes both comparisons but makes the decoding
    // below fail.
    EXPECT_LT(tipo, id);
    EXPECT_LT(id, payload);
    ATLAS_Mesh record("M_CUBE");
    record.Str = text;
    ASSERT_TRUE(record.Deserializar_MESH_SUBFUNCTION_Str(false));
    EXPECT_EQ(record.mesh->indices, cube->indices);
    EXPECT_EQ(record.mesh->normals, cube->normals);
}

TEST(LzfBlock, HandMadeBlockWithABackReference) {
    // "abc" as a literal run, then 6 bytes copied from 3 back.
    const std::vector<uint8_t> block = {0x02, 'a', 'b', 'c', 0x80, 0x02};
    // The control byte 0x02 announces 2 + 1 = 3 literal bytes. In 0x80 the top three bits hold 4,
    // giving a length of 4 + 2 = 6, and the offset 2 means 2 + 1 = 3 back. The copy is longer than
    // its distance, so it reads bytes it has just written and must run forward byte by byte.
    const auto out = LzfBlock::Decompress(block, MeshSerializer::kMaxBytes);
    ASSERT_TRUE(out) << out.error;
    EXPECT_EQ(std::string(out.value.begin(), out.value.end()), "abcabcabc");
}

TEST(LzfBlock, EmptyAndRoundTrip) {
    EXPECT_TRUE(LzfBlock::Compress({}).empty());
    const auto empty = LzfBlock::Decompress({}, MeshSerializer::kMaxBytes);
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty.value.empty());
    const std::vector<uint8_t> data = readMeshFixture("cube.bin");
    // Only the restored data is compared, so the compressor may choose its matches freely.
    const auto back = LzfBlock::Decompress(LzfBlock::Compress(data), MeshSerializer::kMaxBytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back.value, data);
}

TEST(MeshFixtures, EveryMalformedBinaryIsRefusedWithALogLine) {
    struct Case {
        const char* fixture;
        const char* line;
    } cases[] = {
        {"empty.bin", "Invalid mesh file!"},
        {"four_bytes.bin", "Invalid mesh file!"},
        {"header_only.bin", "End of mesh data"},
        {"truncated_positions.bin", "End of mesh data"},
        {"truncated_indices.bin", "End of mesh data"},
        {"huge_vertex_count.bin", "Invalid vertex count in the mesh data!"},
        {"huge_triangle_count.bin", "Invalid triangle count in the mesh data!"},
        {"bad_format.bin", "Invalid vertex format in the mesh data!"},
        {"bad_index.bin", "Invalid index in the mesh data!"},
        {"nan_bounds.bin", "Invalid bounds in the mesh data!"},
        {"announced_tangents.bin", "End of mesh data"},
    };
    for (const Case& c : cases) {
        // The reader returns no bytes for a missing file, and those would be refused as well, so
        // existence is checked first.
        ASSERT_TRUE(std::filesystem::exists(atlas::test::meshFixturePath(c.fixture))) << c.fixture;
        LogCapture log;
        EXPECT_FALSE(MeshSerializer::ReadMesh(readMeshFixture(c.fixture))) << c.fixture;
        // The capture is new for each case, and exactly one matching line is required.
        EXPECT_EQ(log.count(LogLevel::Error, c.line), 1) << c.fixture;
    }
    // The same bytes that end too early when the announced tangents are read must be accepted by
    // the reader that goes without them.
    EXPECT_TRUE(MeshSerializer::ReadMesh_RetryWithoutTangents(readMeshFixture("announced_tangents.bin")));
}

} // namespace

namespace {

TEST(MeshRecord, HugeCoordinatesGiveFiniteNormalsInTheMirroredCopyToo) {
    ATLAS_Mesh record("M_X");
    record.Str = readMeshFixtureText("huge_coordinates_record.xml");
    ASSERT_TRUE(record.Deserializar_MESH_SUBFUNCTION_Str(true));
    ASSERT_TRUE(record.mesh && record.mesh_simetric);
    // Works on a copy, so the record's own mesh keeps its normals. Recalculating puts the
    // unmirrored triangle through the same test as the mirrored one.
    auto own = *record.mesh;
    own.recalculateNormals();
    for (const auto* mesh : {&own, record.mesh_simetric.get()}) {
        ASSERT_EQ(mesh->normals.size(), 3u);
        for (const glm::vec3& n : mesh->normals) {
            EXPECT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
            // Products of very large floats can overflow: 1e20 * 1e20 exceeds the float range, and
            // dividing infinity by infinity gives NaN. Requiring unit length also rules out a
            // fallback to zero normals.
            EXPECT_NEAR(glm::length(n), 1.0f, 1e-6f);
        }
    }
}

} // namespace
