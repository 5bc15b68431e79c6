#pragma once
// Full-surface copies between render textures and the screen.
namespace platform {

class RenderTexture;

class Blit {
  public:
    // Stretches the whole source over the whole destination (nullptr: the screen), filtered.
    // False without a context or when a render texture cannot be made.
    static bool copy(RenderTexture* source, RenderTexture* destination);
};

} // namespace platform
