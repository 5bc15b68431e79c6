/*
 * Tests the binary mesh format from both ends: meshes go through WriteMesh and the bytes are
 * checked or read back with ReadMesh, while MeshBytes builds headers and blocks by hand for the
 * reader's edge cases. The layout is a 15-byte header, the position box and positions, the
 * optional normals, tangents and uvs, and last the triangle indices. Positions and uvs are stored
 * as 16-bit steps inside their box, so they come back within a step, while normals are stored as
 * bytes. Refusals are checked by the missing result together with the error text.
 */
#include "MeshBytes.h"

#include "composition/MeshSerializer.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Primitives.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace KES::MESHES_lib;
using atlas::test::MeshBytes;
using platform::LogCapture;
using platform::LogLevel;
using platform::Mesh;

namespace {

// A refused mesh is recorded as a failure and comes back as an empty vector, so the caller goes on
// without reading an empty optional.
std::vector<uint8_t> write(const Mesh& mesh, bool tangents = true) {
    auto bytes = MeshSerializer::WriteMesh(&mesh, tangents);
    EXPECT_TRUE(bytes);
    return bytes.value_or(std::vector<uint8_t>{});
}

// Every component within one quantisation step of its axis (writers may differ by one step).
template <class V> void expectWithinStep(const std::vector<V>& read, const std::vector<V>& original) {
    // A fatal assertion leaves this helper, not the calling test. It also keeps the loop below
    // inside both vectors.
    ASSERT_EQ(read.size(), original.size());
    // The box is rebuilt per axis from the source values, seeded with the first element, so the
    // vector must not be empty.
    V lo = original[0], hi = original[0];
    for (const V& v : original)
        lo = glm::min(lo, v), hi = glm::max(hi, v);
    // A step is the box width divided by 65535, the largest 16-bit value. The 0.002 leaves room
    // for the small margin the writer adds around the box, the factor 1.01 for float rounding. An
    // axis one unit wide gets 1.002 / 65535 * 1.01, about 0.0000154.
    for (std::size_t i = 0; i < read.size(); ++i)
        for (int c = 0; c < V::length(); ++c)
            EXPECT_NEAR(read[i][c], original[i][c], (hi[c] - lo[c] + 0.002f) / 65535.0f * 1.01f) << i;
}

TEST(MeshSerializer, CubeRoundTripsWithEveryBlock) {
    auto cube = platform::Primitives::cube();
    const std::vector<uint8_t> bytes = write(*cube);
    // The boxes take 40 bytes, six floats for positions and four for uv. A vertex takes 17:
    // position 6, normal 3, tangent 4, uv 4. A triangle takes 6, three 16-bit indices. That gives
    // 15 + 40 + 408 + 72 = 535.
    EXPECT_EQ(bytes.size(), 15u + 40u + 17u * 24u + 6u * 12u) << "the size the format gives";
    const auto read = MeshSerializer::ReadMesh(bytes);
    ASSERT_TRUE(read);
    expectWithinStep(read->positions, cube->positions);
    expectWithinStep(read->uv, cube->uv);
    EXPECT_EQ(read->normals, cube->normals) << "axis normals code exactly";
    EXPECT_EQ(read->tangents, cube->tangents);
    EXPECT_EQ(read->indices, cube->indices);
}

TEST(MeshSerializer, HeaderFieldsAsWritten) {
    auto cube = platform::Primitives::cube();
    const std::vector<uint8_t> b = write(*cube);
    // Counts are little-endian 16-bit values, 24 vertices and then 12 triangles. After the format
    // byte come five 16-bit flags, the last three for normals, tangents and uv.
    const std::vector<uint8_t> expected = {24, 0, 12, 0, 0x0F, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0};
    EXPECT_EQ(std::vector<uint8_t>(b.begin(), b.begin() + 15), expected);
}

TEST(MeshSerializer, WithoutSaveTangentsTheFlagAndFormatBitAreClear) {
    auto cube = platform::Primitives::cube();
    const std::vector<uint8_t> b = write(*cube, false);
    // 0x0F without bit 0x04 is 0x0B, and byte 11 is the low byte of the tangents flag.
    EXPECT_EQ(b[4], 0x0B);
    EXPECT_EQ(b[11], 0);
    const auto read = MeshSerializer::ReadMesh(b);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->tangents.empty());
}

TEST(MeshSerializer, WriterLogsTheChannelCounts) {
    auto cube = platform::Primitives::cube();
    LogCapture log;
    write(*cube);
    EXPECT_TRUE(log.contains("normals  24"));
    EXPECT_TRUE(log.contains("tangents 24"));
    EXPECT_TRUE(log.contains("uvs      24"));
}

TEST(MeshSerializer, NoVerticesMeansNoPositionOrUvBlock) {
    Mesh empty;
    empty.uv = {};
    const std::vector<uint8_t> b = write(empty);
    // Bit 0x01 of the format stays set even without vertices, while the three channel flags are 0
    // and nothing follows the header.
    EXPECT_EQ(b, (std::vector<uint8_t>{0, 0, 0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    // Reading: V = 0 with the uv flag set still reads no bounds.
    const auto read = MeshSerializer::ReadMesh(MeshBytes::header(0, 0, 0x09, 0, 0, 1).bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->vertexCount(), 0);
    EXPECT_TRUE(read->uv.empty());
}

TEST(MeshSerializer, CoincidentPositionsGetABoxOfSideOneThousandth) {
    Mesh m;
    m.positions.assign(3, glm::vec3(2.5f, -1.0f, 7.0f));
    m.uv.assign(3, glm::vec2(0.5f, 0.25f));
    m.indices = {0, 1, 2};
    const std::vector<uint8_t> b = write(m);
    // Past the header the position box starts with the lower and upper bound of x. Identical
    // points would give a box without extent, so it reaches 0.0005 to either side, here from
    // 2.4995 to 2.5005.
    MeshReadStream s(std::span<const uint8_t>(b).subspan(15));
    EXPECT_NEAR(s.f32(), 2.5f - 0.0005f, 1e-6f);
    EXPECT_NEAR(s.f32(), 2.5f + 0.0005f, 1e-6f);
    const auto read = MeshSerializer::ReadMesh(b);
    ASSERT_TRUE(read);
    for (const glm::vec3& p : read->positions)
        EXPECT_LT(glm::length(p - m.positions[0]), 0.001f);
    for (const glm::vec2& t : read->uv)
        EXPECT_LT(glm::length(t - m.uv[0]), 0.002f);
}

TEST(MeshSerializer, FlatBoxOfLargeCoordinatesReadsBackExactly) {
    // From 16384 on, first +- 0.0005 rounds back to first: the axis box has no width.
    Mesh m;
    // Floats between 16384 and 32768 lie about 0.00195 apart, so adding 0.0005 to 20000 changes
    // nothing. y and z sit at 0, where the margin survives.
    m.positions.assign(3, glm::vec3(20000.0f, 0.0f, 0.0f));
    m.indices = {0, 1, 2};
    const auto read = MeshSerializer::ReadMesh(write(m));
    ASSERT_TRUE(read);
    for (const glm::vec3& p : read->positions) {
        // Dividing by a box width of zero would give NaN here, which compares unequal to
        // everything and would fail this check too.
        EXPECT_EQ(p.x, 20000.0f);
        EXPECT_FALSE(std::isnan(p.y));
    }
}

TEST(MeshSerializer, NormalComponentsCodeAsBytesAndBackExactly) {
    Mesh m;
    m.positions.assign(3, glm::vec3(0.0f));
    m.normals = {{-1.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, -1.0f}};
    m.indices = {0, 1, 2};
    const std::vector<uint8_t> b = write(m);
    // Header, six floats of position box and three positions of three 16-bit values put the
    // normals at byte 57.
    const std::size_t normalsAt = 15 + 24 + 3 * 6;
    // A component n becomes 128 + 127 * n, so -1 gives 1, 0 gives 128 and 1 gives 255. Zero falls
    // on a whole byte and therefore reads back as exactly 0.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + normalsAt, b.begin() + normalsAt + 3),
              (std::vector<uint8_t>{1, 128, 255}));
    const auto read = MeshSerializer::ReadMesh(b);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->normals, m.normals);
}

TEST(MeshSerializer, HeaderRefusalsInTheirOrder) {
    struct Case {
        std::vector<uint8_t> bytes;
        const char* line; // nullptr: accepted
    };
    // Several rows carry more than one fault, so the line reported shows the order of the checks:
    // size, vertex count, triangle count, format. With 64001 of both and format 0 the vertices are
    // reported; 64000 vertices pass the count and fail on the format. The 0x0F row is accepted
    // with its channel flags at 0, because the flags decide which blocks are present.
    const Case cases[] = {
        {{}, "Invalid mesh file!"},
        {{1}, "Invalid mesh file!"},
        {{3, 0, 1, 0}, "Invalid mesh file!"},
        {MeshBytes::triangle(0x0F, 0, 0, 0).bytes, nullptr},
        {MeshBytes::triangle(0x00, 0, 0, 0).bytes, "Invalid vertex format in the mesh data!"},
        {MeshBytes::triangle(0x10, 0, 0, 0).bytes, "Invalid vertex format in the mesh data!"},
        {MeshBytes::header(64001, 64001, 0x00, 0, 0, 0).bytes, "Invalid vertex count in the mesh data!"},
        {MeshBytes::header(3, 64001, 0x00, 0, 0, 0).bytes, "Invalid triangle count in the mesh data!"},
        {MeshBytes::header(64000, 0, 0x00, 0, 0, 0).bytes, "Invalid vertex format in the mesh data!"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        const auto decoded = MeshSerializer::Decode(c.bytes, false, false);
        const auto& mesh = decoded.value;
        const std::string& error = decoded.error;
        if (!c.line) {
            EXPECT_TRUE(mesh);
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        EXPECT_FALSE(mesh) << c.line;
        EXPECT_EQ(log.count(LogLevel::Error, c.line), 1) << c.line;
        EXPECT_EQ(error, c.line);
    }
}

TEST(MeshSerializer, SixtyFourThousandVerticesPass) {
    Mesh m;
    m.positions.resize(64000);
    for (std::size_t i = 0; i < m.positions.size(); ++i)
        m.positions[i] = glm::vec3(static_cast<float>(i), 0, 0);
    // Index 63999 names the last vertex, so the upper end of the index range is tested along with
    // the vertex limit.
    m.indices = {0, 63999, 1};
    const auto read = MeshSerializer::ReadMesh(write(m));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->vertexCount(), 64000);
}

TEST(MeshSerializer, IndexOutOfRangeIsRefused) {
    MeshBytes m = MeshBytes::header(3, 1, 0x01, 0, 0, 0);
    m.f32(0).f32(1).f32(0).f32(1).f32(0).f32(1).u16s({0, 0, 0, 1, 1, 1, 2, 2, 2});
    // Three vertices allow the indices 0 to 2, so 3 is the first value out of range.
    m.u16s({0, 1, 3});
    LogCapture log;
    EXPECT_FALSE(MeshSerializer::ReadMesh(m.bytes));
    EXPECT_EQ(log.count(LogLevel::Error, "Invalid index in the mesh data!"), 1);
}

TEST(MeshSerializer, DataEndingEarlyGivesNoMesh) {
    const std::vector<uint8_t> full = MeshBytes::triangle(0x01, 0, 0, 0).bytes;
    ASSERT_EQ(full.size(), 63u);
    // The 63 bytes are 15 of header, 24 of box, 18 of positions and 6 of indices. The cuts fall
    // inside the header (5, 14), right after it (15), inside the box (30), one byte before the end
    // of the positions and at it (56, 57), and one byte before the end of the data (62).
    for (std::size_t size : {5u, 14u, 15u, 30u, 56u, 57u, 62u}) {
        LogCapture log;
        const auto decoded = MeshSerializer::Decode(std::span(full).first(size), false, false);
        EXPECT_FALSE(decoded) << size;
        EXPECT_NE(decoded.error.find("End of mesh data"), std::string::npos) << size;
    }
}

TEST(MeshSerializer, ForceFlagsSkipBlocksThatAreAnnouncedButAbsent) {
    // The tangents flag says 1 but no tangents follow; the uv block follows the normals.
    MeshBytes m = MeshBytes::header(3, 1, 0x0F, 1, 1, 1);
    // In a box from 0 to 1 the value 65535 is the upper bound, so the points read as (0,0,0),
    // (1,0,0) and (0,1,0).
    m.f32(0).f32(1).f32(0).f32(1).f32(0).f32(1).u16s({0, 0, 0, 65535, 0, 0, 0, 65535, 0});
    m.u8s({128, 128, 255, 128, 128, 255, 128, 128, 255});
    m.f32(0).f32(1).f32(0).f32(1).u16s({0, 0, 65535, 0, 0, 65535});
    m.u16s({0, 1, 2});
    const auto retried = MeshSerializer::ReadMesh_RetryWithoutTangents(m.bytes);
    ASSERT_TRUE(retried);
    EXPECT_TRUE(retried->tangents.empty());
    EXPECT_EQ(retried->uv[1], glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(retried->indices, (std::vector<uint32_t>{0, 1, 2}));
    // Forcing uv off as well consumes nothing for it: its first bytes (the float 0) become indices.
    const auto noUv = MeshSerializer::ReadMesh_RetryWithoutUV(m.bytes, true);
    ASSERT_TRUE(noUv);
    EXPECT_TRUE(noUv->uv.empty());
    // The three indices take the six bytes after the normals: four from the float 0 and the low
    // half of the float 1, whose little-endian bytes are 00 00 80 3F. All three are therefore 0
    // and pass the range check.
    EXPECT_EQ(noUv->indices, (std::vector<uint32_t>{0, 0, 0}));
}

TEST(MeshSerializer, ForceIgnoreTangentsOnDataWithoutThemChangesNothing) {
    auto cube = platform::Primitives::cube();
    const std::vector<uint8_t> b = write(*cube, false);
    const auto plain = MeshSerializer::ReadMesh(b);
    const auto forced = MeshSerializer::ReadMesh(b, true, false);
    ASSERT_TRUE(plain && forced);
    EXPECT_EQ(plain->positions, forced->positions);
    EXPECT_EQ(plain->normals, forced->normals);
    EXPECT_EQ(plain->uv, forced->uv);
    EXPECT_EQ(plain->indices, forced->indices);
}

TEST(MeshSerializer, OnlyAFlagOfOneAnnouncesABlockAndTrailingBytesAreIgnored) {
    MeshBytes m = MeshBytes::triangle(0x03, 2, 0, 0); // normals flag 2: absent
    m.u8s({0xDE, 0xAD});
    const auto read = MeshSerializer::ReadMesh(m.bytes);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->normals.empty());
    EXPECT_EQ(read->indices, (std::vector<uint32_t>{0, 1, 2}));
}

TEST(MeshSerializer, WriterRefusesWhatTheFormatCannotHold) {
    // Each mesh breaks one rule: one vertex above 64000, an index of 24 where the cube has
    // vertices 0 to 23, 35 indices that do not make whole triangles, 23 uvs for 24 vertices, and a
    // position that is not a number.
    auto big = std::make_shared<Mesh>();
    big->positions.resize(64001);
    auto badIndex = platform::Primitives::cube();
    badIndex->indices[5] = 24;
    auto partial = platform::Primitives::cube();
    partial->indices.pop_back();
    auto shortUv = platform::Primitives::cube();
    shortUv->uv.pop_back();
    auto nan = platform::Primitives::cube();
    nan->positions[3].y = std::nanf("");
    for (const auto& mesh : {big, badIndex, partial, shortUv, nan}) {
        LogCapture log;
        EXPECT_FALSE(MeshSerializer::WriteMesh(mesh.get(), true));
        EXPECT_EQ(log.count(LogLevel::Error, "Mesh not written"), 1);
    }
    LogCapture log;
    EXPECT_FALSE(MeshSerializer::WriteMesh(nullptr, true));
    EXPECT_EQ(log.count(LogLevel::Error, "No mesh given!"), 1);
}

TEST(MeshSerializer, UvOutsideItsBoxIsNotClampedButStaysDefined) {
    // Quantising cannot leave the box here, so wrapping only matters for rounding; check the ends.
    Mesh m;
    m.positions.assign(3, glm::vec3(0.0f));
    // u runs from -3 to 5, so a step is about 8 / 65535 = 0.00012. The first two entries lie at
    // the ends of the box, where rounding past the 16-bit range would wrap to the other side.
    m.uv = {{-3.0f, 0.0f}, {5.0f, 1.0f}, {1.0f, 0.5f}};
    m.indices = {0, 1, 2};
    const auto read = MeshSerializer::ReadMesh(write(m));
    ASSERT_TRUE(read);
    expectWithinStep(read->uv, m.uv);
}

} // namespace
