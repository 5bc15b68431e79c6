#pragma once
// Little-endian reading of the binary mesh format with bounds checks: a read past the end
// fails the stream instead of reading outside the data.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>

namespace KES::MESHES_lib {

class MeshReadStream {
  public:
    explicit MeshReadStream(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // False once any read ran out of data; the value read is then 0.
    bool ok() const { return ok_; }
    std::size_t position() const { return position_; }
    std::size_t remaining() const { return bytes_.size() - position_; }
    // Fails the stream unless `count` bytes remain.
    bool require(std::size_t count) {
        if (ok_ && remaining() >= count) return true;
        ok_ = false;
        return false;
    }

    // The next `count` bytes, read in one go after one bounds check; nullptr (and the stream
    // failed) unless they remain.
    const uint8_t* take(std::size_t count) {
        if (!require(count)) return nullptr;
        const uint8_t* p = bytes_.data() + position_;
        position_ += count;
        return p;
    }

    uint8_t u8() { return require(1) ? bytes_[position_++] : 0; }
    uint16_t u16() {
        if (!require(2)) return 0;
        const auto v = static_cast<uint16_t>(bytes_[position_] | (bytes_[position_ + 1] << 8));
        position_ += 2;
        return v;
    }
    float f32() {
        if (!require(4)) return 0.0f;
        const uint32_t v = static_cast<uint32_t>(bytes_[position_]) |
                           (static_cast<uint32_t>(bytes_[position_ + 1]) << 8) |
                           (static_cast<uint32_t>(bytes_[position_ + 2]) << 16) |
                           (static_cast<uint32_t>(bytes_[position_ + 3]) << 24);
        position_ += 4;
        return std::bit_cast<float>(v);
    }

  private:
    std::span<const uint8_t> bytes_;
    std::size_t position_ = 0;
    bool ok_ = true;
};

} // namespace KES::MESHES_lib
