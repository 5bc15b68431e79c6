/*
 * Converts a mesh to and from a compact byte format: a 15-byte header, then positions, optional
 * normals, tangents and uv, and 16-bit indices. Decode and WriteMesh must go through the blocks in
 * the same order, since only the header flags tell which ones follow. Positions and uv are stored
 * as 16-bit steps between limits written ahead of them, normals and tangents as one byte per
 * component. A stream that runs out stays failed and yields zeros, so Decode tests it after the
 * header and after the last block instead of after each value.
 */
#include "composition/MeshSerializer.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <cmath>

namespace KES::MESHES_lib {

using platform::Log;
using platform::Mesh;

namespace {
// The largest 16-bit value, so step 0 stands for the minimum and step 65535 for the maximum.
constexpr float kStep = 65535.0f;

// Reads as min + (max - min) * (q / 65535), in single precision.
float dequantise(float lo, float hi, uint16_t q) {
    // With limits 0 and 10, the step 13107 is 0.2 of the range and reads as 2.
    return lo + (hi - lo) * (static_cast<float>(q) / kStep);
}

float unbyte(uint8_t b) {
    // The reverse of byteOf: 128 reads as 0, 255 as 1 and 1 as -1. A byte of 0 gives slightly less
    // than -1.
    return (static_cast<float>(b) - 128.0f) / 127.0f;
}

// Positions are clamped to 0..65535; an axis whose box is flat writes 0, which reads back as min.
uint16_t quantiseClamped(float v, float lo, float hi) {
    const float range = hi - lo;
    // Written as a negation so that a range that is not a number is caught too.
    if (!(range > 0.0f) || !std::isfinite(v)) return 0;
    // The cast drops the fraction: 2.5 between 0 and 10 gives 16383.75 and is stored as 16383, so
    // a value can read back up to one step low.
    return static_cast<uint16_t>(std::clamp((v - lo) / range * kStep, 0.0f, kStep));
}

// Uv is not clamped: the value goes through a 32-bit integer and keeps its low 16 bits.
uint16_t quantiseWrapped(float v, float lo, float hi) {
    const float range = hi - lo;
    if (!(range > 0.0f) || !std::isfinite(v)) return 0;
    const float q = (v - lo) / range * kStep;
    // Converting a float outside the int32 range is undefined in C++, so such values are stored as
    // 0.
    if (!(q > -2147483648.0f && q < 2147483648.0f)) return 0;
    // With limits 0 and 1, a value of 2 gives 131070 and keeps 65534. The limits
    // WriteVector2Array16bit passes enclose its uv, so its own values do not wrap.
    return static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int32_t>(q)) & 0xFFFFu);
}

uint8_t byteOf(float c) {
    if (!std::isfinite(c)) c = 0.0f;
    // 1 becomes 255, 0 becomes 128 and -1 becomes 1. A component of 0.5 gives 191.5, is stored as
    // 191 and reads back as about 0.496.
    return static_cast<uint8_t>(std::clamp(c * 127.0f + 128.0f, 0.0f, 255.0f));
}

template <class V> bool allFinite(const std::vector<V>& values) {
    for (const V& v : values)
        for (int i = 0; i < V::length(); ++i)
            if (!std::isfinite(v[i])) return false;
    return true;
}

// Logs the reason and returns the same text as the failure, so the ReadMesh forms, which pass on
// only the value, still leave a trace in the log.
MeshSerializer::Decoded refuse(const char* line) {
    Log::error(line);
    return MeshSerializer::Decoded::failure(line);
}

// What the writer cannot hold; empty when the mesh fits the format.
std::string unwritable(const Mesh& mesh) {
    const std::size_t v = mesh.positions.size();
    if (v > static_cast<std::size_t>(MeshSerializer::kMaxVertices))
        return "the mesh has " + std::to_string(v) + " vertices, the format at most 64000";
    if (mesh.indices.size() % 3 != 0) return "the index count is not a multiple of 3";
    if (mesh.indices.size() / 3 > static_cast<std::size_t>(MeshSerializer::kMaxTriangles))
        return "the mesh has " + std::to_string(mesh.indices.size() / 3) +
               " triangles, the format at most 64000";
    // Checked against the vertex count, which is at most 64000 here, so each index also fits in 16
    // bits.
    for (uint32_t i : mesh.indices)
        if (i >= v)
            return "index " + std::to_string(i) + " is not below the vertex count " + std::to_string(v);
    if (!allFinite(mesh.positions) || !allFinite(mesh.uv)) return "a position or uv is not a finite number";
    // An optional block is either absent or has one entry per vertex; the format stores no
    // separate count for it.
    auto bad = [v](std::size_t n) { return n != 0 && n != v; };
    if (bad(mesh.normals.size()) || bad(mesh.tangents.size()) || bad(mesh.uv.size()))
        return "normals, tangents or uv do not match the vertex count";
    return {};
}
} // namespace

std::shared_ptr<Mesh> MeshSerializer::ReadMesh(std::span<const uint8_t> bytes) {
    return Decode(bytes, false, false).value;
}

std::shared_ptr<Mesh> MeshSerializer::ReadMesh(std::span<const uint8_t> bytes, bool ForceIgnoreTangents,
                                               bool ForceIgnoreUV) {
    return Decode(bytes, ForceIgnoreTangents, ForceIgnoreUV).value;
}

std::shared_ptr<Mesh> MeshSerializer::ReadMesh_RetryWithoutTangents(std::span<const uint8_t> bytes) {
    return ReadMesh(bytes, true, false);
}

std::shared_ptr<Mesh> MeshSerializer::ReadMesh_RetryWithoutUV(std::span<const uint8_t> bytes,
                                                              bool ForceIgnoreTangents) {
    return ReadMesh(bytes, ForceIgnoreTangents, true);
}

// An ignored block is not skipped in the stream: what comes next is read from where that block
// would begin. The two switches therefore suit data whose header names a block that the data does
// not hold.
MeshSerializer::Decoded MeshSerializer::Decode(std::span<const uint8_t> bytes, bool ForceIgnoreTangents,
                                               bool ForceIgnoreUV) {
    if (bytes.size() <= 4) return refuse("Invalid mesh file!");
    MeshReadStream s(bytes);
    const int vertexCount = s.u16();
    const int triangleCount = s.u16();
    const uint8_t format = s.u8();
    // These two values are read just to move past them; WriteMesh stores 1 in both.
    s.u16();
    s.u16();
    const uint16_t normalsFlag = s.u16();
    const uint16_t tangentsFlag = s.u16();
    const uint16_t uvFlag = s.u16();
    // Tested before the counts are used, because a failed read returns 0 and would pass for an
    // empty mesh.
    if (!s.ok()) return refuse("End of mesh data inside the header!");
    if (vertexCount > kMaxVertices) return refuse("Invalid vertex count in the mesh data!");
    if (triangleCount > kMaxTriangles) return refuse("Invalid triangle count in the mesh data!");
    // Bit 0 must be set and the top four bits clear; bits 1 to 3 are free, so 0x0F passes and 0x11
    // does not. Which blocks are read is decided by the separate flags, not by these bits.
    if ((format & 0xF1) != 1) return refuse("Invalid vertex format in the mesh data!");

    auto mesh = std::make_shared<Mesh>();
    const auto n = static_cast<std::size_t>(vertexCount);
    // Sized before the stream is known to hold that much; the limit on the count above bounds the
    // memory.
    mesh->positions.resize(n);
    ReadVector3Array16bit(mesh->positions, s);
    if (normalsFlag == 1) {
        mesh->normals.resize(n);
        ReadVector3ArrayBytes(mesh->normals, s);
    }
    if (tangentsFlag == 1 && !ForceIgnoreTangents) {
        mesh->tangents.resize(n);
        ReadVector4ArrayBytes(mesh->tangents, s);
    }
    if (uvFlag == 1 && !ForceIgnoreUV) {
        mesh->uv.resize(n);
        ReadVector2Array16bit(mesh->uv, s);
    }
    mesh->indices.resize(static_cast<std::size_t>(triangleCount) * 3);
    // Asks for the whole index block at once. If it is short the loop is skipped and the next line
    // refuses the mesh.
    if (s.require(mesh->indices.size() * 2))
        for (uint32_t& index : mesh->indices)
            index = s.u16();
    if (!s.ok()) return refuse("End of mesh data before the counts of its header!");
    // Outside data: an index past the vertices would reach the drawing and the ray casts.
    for (uint32_t index : mesh->indices)
        if (index >= n) return refuse("Invalid index in the mesh data!");
    // Limits that are infinite or not a number spread into the values computed from them and are
    // caught here. Normals and tangents need no such test, since unbyte gives a finite value for
    // each byte.
    if (!allFinite(mesh->positions) || !allFinite(mesh->uv))
        return refuse("Invalid bounds in the mesh data!");
    mesh->markChanged();
    return Decoded::success(std::move(mesh));
}

std::optional<std::vector<uint8_t>> MeshSerializer::WriteMesh(const Mesh* mesh, bool saveTangents) {
    if (!mesh) {
        Log::error("No mesh given!");
        return std::nullopt;
    }
    // Refused before the first byte is written; the checks also ensure that the 16-bit casts below
    // lose nothing.
    if (const std::string why = unwritable(*mesh); !why.empty()) {
        Log::error("Mesh not written: " + why);
        return std::nullopt;
    }
    const bool normals = !mesh->normals.empty();
    const bool tangents = saveTangents && !mesh->tangents.empty();
    const bool uv = !mesh->uv.empty();
    MeshWriteStream s;
    const std::size_t v = mesh->positions.size();
    // Room for the largest case: 15 header bytes, 40 for the position (24) and uv (16) limits, 17
    // per vertex (6 + 3 + 4 + 4) and 2 per index. One triangle with three vertices reserves 15 +
    // 40 + 51 + 6 = 112.
    s.reserve(15 + 40 + v * 17 + mesh->indices.size() * 2);
    s.u16(static_cast<uint16_t>(v & 0xFFFF));
    s.u16(static_cast<uint16_t>((mesh->indices.size() / 3) & 0xFFFF));
    // Normals and uv without tangents give 1 + 2 + 8 = 11. The same choices are written again as
    // the flags that Decode goes by.
    s.u8(static_cast<uint8_t>(1 | (normals ? 2 : 0) | (tangents ? 4 : 0) | (uv ? 8 : 0)));
    Log::message("normals  " + std::to_string(mesh->normals.size()));
    Log::message("tangents " + std::to_string(mesh->tangents.size()));
    Log::message("uvs      " + std::to_string(mesh->uv.size()));
    s.u16(1);
    s.u16(1);
    s.u16(normals ? 1 : 0);
    s.u16(tangents ? 1 : 0);
    s.u16(uv ? 1 : 0);
    WriteVector3Array16bit(mesh->positions, s);
    if (normals) WriteVector3ArrayBytes(mesh->normals, s);
    if (tangents) WriteVector4ArrayBytes(mesh->tangents, s);
    if (uv) WriteVector2Array16bit(mesh->uv, s);
    for (uint32_t index : mesh->indices)
        s.u16(static_cast<uint16_t>(index & 0xFFFF));
    return std::move(s.bytes());
}

void MeshSerializer::ReadVector3Array16bit(std::vector<glm::vec3>& arr, MeshReadStream& stream) {
    // The writer stores no limits for an empty array, so reading them here would eat into the next
    // block.
    if (arr.empty()) return;
    glm::vec3 lo(0.0f), hi(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // The limits alternate by axis: minimum x, maximum x, minimum y and so on, as the writer
        // puts them.
        lo[axis] = stream.f32();
        hi[axis] = stream.f32();
    }
    // One check covers the block of six bytes per position; if it fails the array keeps its zeros
    // and Decode refuses the mesh.
    if (!stream.require(arr.size() * 6)) return;
    for (glm::vec3& p : arr)
        for (int axis = 0; axis < 3; ++axis)
            p[axis] = dequantise(lo[axis], hi[axis], stream.u16());
}

void MeshSerializer::WriteVector3Array16bit(const std::vector<glm::vec3>& arr, MeshWriteStream& stream) {
    if (arr.empty()) return;
    // A box of side 0.001 around the first position, grown to every position.
    glm::vec3 lo = arr[0] - 0.0005f, hi = arr[0] + 0.0005f;
    // Starting from a box with some width keeps the range of a flat mesh above zero. Far from the
    // origin the margin is lost to rounding, for instance at 100000; a flat axis then has no range
    // and is stored as 0, which reads back as the minimum.
    for (const glm::vec3& p : arr) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    for (int axis = 0; axis < 3; ++axis) {
        stream.f32(lo[axis]);
        stream.f32(hi[axis]);
    }
    for (const glm::vec3& p : arr)
        for (int axis = 0; axis < 3; ++axis)
            stream.u16(quantiseClamped(p[axis], lo[axis], hi[axis]));
}

void MeshSerializer::ReadVector3ArrayBytes(std::vector<glm::vec3>& arr, MeshReadStream& stream) {
    // Byte blocks have no limits ahead of them, as their scale is fixed by unbyte.
    if (!stream.require(arr.size() * 3)) return;
    for (glm::vec3& v : arr)
        for (int i = 0; i < 3; ++i)
            v[i] = unbyte(stream.u8());
}

void MeshSerializer::WriteVector3ArrayBytes(const std::vector<glm::vec3>& arr, MeshWriteStream& stream) {
    for (const glm::vec3& v : arr)
        for (int i = 0; i < 3; ++i)
            stream.u8(byteOf(v[i]));
}

void MeshSerializer::ReadVector4ArrayBytes(std::vector<glm::vec4>& arr, MeshReadStream& stream) {
    if (!stream.require(arr.size() * 4)) return;
    // The fourth component goes through the same scale as the others, so a stored sign of -1 or 1
    // comes back exactly.
    for (glm::vec4& v : arr)
        for (int i = 0; i < 4; ++i)
            v[i] = unbyte(stream.u8());
}

void MeshSerializer::WriteVector4ArrayBytes(const std::vector<glm::vec4>& arr, MeshWriteStream& stream) {
    for (const glm::vec4& v : arr)
        for (int i = 0; i < 4; ++i)
            stream.u8(byteOf(v[i]));
}

void MeshSerializer::ReadVector2Array16bit(std::vector<glm::vec2>& arr, MeshReadStream& stream) {
    if (arr.empty()) return;
    // The reads run from left to right, and their order must match the writer's: both u limits,
    // then both v limits.
    const float loU = stream.f32(), hiU = stream.f32(), loV = stream.f32(), hiV = stream.f32();
    if (!stream.require(arr.size() * 4)) return;
    for (glm::vec2& t : arr) {
        t.x = dequantise(loU, hiU, stream.u16());
        t.y = dequantise(loV, hiV, stream.u16());
    }
}

void MeshSerializer::WriteVector2Array16bit(const std::vector<glm::vec2>& arr, MeshWriteStream& stream) {
    if (arr.empty()) return;
    // 0.001 on each side of the first uv, widened to every uv.
    glm::vec2 lo = arr[0] - 0.001f, hi = arr[0] + 0.001f;
    // Widens the box to enclose the remaining uv, which keeps the steps below within 16 bits.
    for (const glm::vec2& t : arr) {
        lo = glm::min(lo, t);
        hi = glm::max(hi, t);
    }
    stream.f32(lo.x);
    stream.f32(hi.x);
    stream.f32(lo.y);
    stream.f32(hi.y);
    for (const glm::vec2& t : arr) {
        stream.u16(quantiseWrapped(t.x, lo.x, hi.x));
        stream.u16(quantiseWrapped(t.y, lo.y, hi.y));
    }
}

} // namespace KES::MESHES_lib
