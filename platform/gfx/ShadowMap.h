#pragma once
// The main light's depth map: a square depth texture compared on reading.
namespace platform {

class ShadowMap {
  public:
    explicit ShadowMap(int size);
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    int size() const { return size_; }
    unsigned framebuffer() const { return fbo_; }
    unsigned texture() const { return depth_; }
    bool valid() const { return fbo_ != 0; }

  private:
    int size_;
    unsigned fbo_ = 0;
    unsigned depth_ = 0;
};

} // namespace platform
