#pragma once
// An RGBA8 texture with a CPU copy. Pixel (0, 0) is the bottom left, and uv (0, 0) its corner.
// Pixel edits reach the GPU at apply(); loading an image applies at once.
#include "platform/gfx/Color.h"
#include "platform/gfx/Image.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

class GpuTexture;

enum class FilterMode { Point, Bilinear, Trilinear };
enum class WrapMode { Repeat, Clamp };

class Texture {
  public:
    // Sides below 1 give an empty texture (0 x 0) whose pixel operations do nothing.
    Texture(int width, int height, bool mipmaps = false);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear;
    WrapMode wrapMode = WrapMode::Repeat;

    int width() const { return width_; }
    int height() const { return height_; }
    bool mipmaps() const { return mipmaps_; }

    // Coordinates outside the texture follow the wrap mode.
    Color getPixel(int x, int y) const;
    Color32 getPixel32(int x, int y) const;
    // Coordinates outside the texture are ignored.
    void setPixel(int x, int y, const Color& color);
    void setPixel32(int x, int y, Color32 color);
    // Bilinear read at uv in [0, 1] (pixel centres at (i + 0.5) / size), outside by the wrap mode.
    Color getPixelBilinear(float u, float v) const;

    // Rows from the bottom.
    const std::vector<Color32>& pixels() const { return pixels_; }
    // The same to change in place; the GPU sees the change at apply().
    std::span<Color32> editablePixels() { return pixels_; }
    // Ignored (with a warning) unless the count is width * height.
    void setPixels(std::span<const Color32> pixels);
    void fill(Color32 color);

    // New size; the content becomes transparent black.
    void reinitialize(int width, int height);
    // Sends the CPU copy to the GPU when the texture is next drawn.
    void apply();
    uint64_t revision() const { return revision_; }

    // PNG or JPEG bytes: resizes to the picture and applies. False with a log line for other
    // data; the texture is then unchanged.
    bool loadImage(std::span<const uint8_t> bytes);
    // Empty bytes for an empty texture.
    std::vector<uint8_t> encodeToPNG() const;
    std::vector<uint8_t> encodeToJPG(int quality = 75) const;

    // The pixels as a picture (rows from the top), and back.
    Image toImage() const;
    void setImage(const Image& image);

  private:
    friend class GpuTexture;
    int wrapIndex(int i, int size) const;

    int width_ = 0;
    int height_ = 0;
    bool mipmaps_ = false;
    std::vector<Color32> pixels_;
    uint64_t revision_ = 1;
    mutable std::shared_ptr<GpuTexture> gpu_;
};

} // namespace platform
