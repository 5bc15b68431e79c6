#pragma once
// The static image library: resampling of textures for uploads, thumbnails and exports.
#include <memory>

namespace platform {
class Texture;
}

namespace KES::IMG_lib {

// A new `width` x `height` RGBA texture resampled from `tex`, which is not changed. Algorithm 1
// is bilinear sampling with clamped edges, pixel (0, 0) of both aligned; any other number logs
// "not implemented" and gives the new texture unwritten. A side below 1 gives an empty texture;
// so does an empty source (nothing to sample).
std::shared_ptr<platform::Texture> resizeTexture(const platform::Texture& tex, int width, int height,
                                                 int algo);

} // namespace KES::IMG_lib
