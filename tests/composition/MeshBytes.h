#pragma once
// Hand-built binary meshes for the format tests: a header with chosen fields, then raw blocks.
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace atlas::test {

struct MeshBytes {
    std::vector<uint8_t> bytes;

    MeshBytes& u8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    MeshBytes& u16(uint16_t v) {
        bytes.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes.push_back(static_cast<uint8_t>(v >> 8));
        return *this;
    }
    MeshBytes& f32(float f) {
        uint32_t v;
        static_assert(sizeof v == sizeof f);
        std::memcpy(&v, &f, 4);
        for (int s = 0; s < 32; s += 8)
            bytes.push_back(static_cast<uint8_t>(v >> s));
        return *this;
    }
    MeshBytes& u16s(std::initializer_list<uint16_t> values) {
        for (uint16_t v : values)
            u16(v);
        return *this;
    }
    MeshBytes& u8s(std::initializer_list<uint8_t> values) {
        for (uint8_t v : values)
            u8(v);
        return *this;
    }

    // V, T, format, the two skipped fields (1, 1), then the three block flags.
    static MeshBytes header(uint16_t v, uint16_t t, uint8_t format, uint16_t normals, uint16_t tangents,
                            uint16_t uv) {
        MeshBytes m;
        m.u16(v).u16(t).u8(format).u16(1).u16(1).u16(normals).u16(tangents).u16(uv);
        return m;
    }

    // One triangle (0, 1, 2) at corners of the unit box: positions block, then the indices.
    static MeshBytes triangle(uint8_t format, uint16_t normals, uint16_t tangents, uint16_t uv) {
        MeshBytes m = header(3, 1, format, normals, tangents, uv);
        m.f32(0).f32(1).f32(0).f32(1).f32(0).f32(1);
        m.u16s({0, 0, 0, 65535, 0, 0, 0, 65535, 0});
        m.u16s({0, 1, 2});
        return m;
    }
};

} // namespace atlas::test
