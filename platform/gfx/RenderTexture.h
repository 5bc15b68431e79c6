#pragma once
// An offscreen target: RGBA8 colour and 24-bit depth. The GL objects are made when it is first
// drawn into (or by create()) in the current context.
#include <cstdint>

namespace platform {

class RenderTexture {
  public:
    // Sides below 1 become 1.
    RenderTexture(int width, int height);
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;
    ~RenderTexture();

    int width() const { return width_; }
    int height() const { return height_; }

    // False with a log line when there is no context or the framebuffer is incomplete.
    bool create();
    bool created() const;
    void release();
    // 0 until created.
    unsigned framebuffer() const;
    unsigned colorTexture() const;

    // Where reading pixels back reads from; nullptr is the screen.
    static RenderTexture* active();
    static void setActive(RenderTexture* target);

  private:
    int width_;
    int height_;
    unsigned fbo_ = 0;
    unsigned color_ = 0;
    unsigned depth_ = 0;
    uint64_t generation_ = 0;
};

} // namespace platform
