/*
 * Appends u8, u16 and f32 values to one growing vector, which bytes() hands out by reference so
 * that a caller can take it over.
 */
#pragma once
// Little-endian writing of the binary mesh format.
#include <bit>
#include <cstdint>
#include <vector>

namespace KES::MESHES_lib {

class MeshWriteStream {
  public:
    void reserve(std::size_t bytes) { bytes_.reserve(bytes); }
    void u8(uint8_t v) { bytes_.push_back(v); }
    void u16(uint16_t v) {
        bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
    }
    // 1.0f has the bits 0x3F800000 and goes out as 00 00 80 3F.
    void f32(float f) {
        const auto v = std::bit_cast<uint32_t>(f);
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<uint8_t>((v >> shift) & 0xFF));
    }
    std::vector<uint8_t>& bytes() { return bytes_; }

  private:
    std::vector<uint8_t> bytes_;
};

} // namespace KES::MESHES_lib
