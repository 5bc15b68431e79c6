#pragma once
// The GPU copy of a texture, uploaded again when the texture was applied since.
#include <cstdint>

namespace platform {

class Texture;

class GpuTexture {
  public:
    GpuTexture() = default;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;
    ~GpuTexture();

    // Binds the texture's copy to the unit; false (nothing bound) without a context or for an
    // empty texture.
    static bool bind(const Texture& texture, int unit);

  private:
    unsigned name_ = 0;
    uint64_t generation_ = 0;
    uint64_t revision_ = 0;
};

} // namespace platform
