#pragma once
// The OpenGL 3.3 core context everything draws with: an SDL2 window, or EGL surfaceless (no
// display needed) drawing into an offscreen screen of a fixed size. One context is current at a
// time; GPU copies of meshes and textures belong to the context that made them and are made
// again in a later one.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class RenderResources;

class GlContext {
  public:
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;
    ~GlContext();

    // nullptr with a log error when no EGL device or no 3.3 core context is available.
    static std::unique_ptr<GlContext> createHeadless(int width, int height);
    // nullptr with a log error when SDL cannot open a GL window (no display, for instance).
    static std::unique_ptr<GlContext> createWindow(const std::string& title, int width, int height,
                                                   bool fullScreen = false);
    // The context made last and not yet destroyed, or nullptr.
    static GlContext* current();

    bool headless() const { return headless_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Headless: a new offscreen screen of that size (content lost). Window: resizes the window.
    void resize(int width, int height);
    // Window: reads the drawable size again (after the window was resized by the user).
    void refreshSize();
    // Window: full screen at that resolution, or back to a window. Headless: nothing.
    void setFullScreen(bool on, int width, int height);
    bool fullScreen() const;
    // The framebuffer the screen is: the offscreen one when headless, 0 for a window.
    unsigned screenFramebuffer() const { return screenFbo_; }
    // Window: swaps buffers. Headless: hands the frame to the GPU and waits for the frame before
    // it, so that one frame is drawn while the next is built, as a swap chain does; reading the
    // picture back still waits for this frame.
    void present();
    // Distinct for every context made in this process.
    uint64_t generation() const { return generation_; }
    // "llvmpipe ..." and the like.
    std::string rendererName() const;
    // Makes the display's modes those the window's display offers (a fixed list headless).
    void publishDisplayModes() const;
    // Follows the full-screen wish of the display settings when it differs from the window.
    void applyFullScreenWish();
    // The driver's vendor and version texts, and the largest texture side; empty or 0 unknown.
    std::string vendorName() const;
    std::string versionText() const;
    int maxTextureSize() const;
    // The shading-language version the context reports, as its number times 100 ("3.30" is 330,
    // "4.60 Mesa" is 460); 0 when it cannot be read.
    int shadingLanguageLevel() const;
    static int parseShadingLanguageLevel(std::string_view version);

    // For the window, GUI and input layers: the SDL_Window* and SDL_GLContext, or nullptr headless.
    void* sdlWindow() const { return sdlWindow_; }
    void* sdlGlContext() const { return sdlContext_; }

    RenderResources& resources();

  private:
    GlContext() = default;
    bool makeScreenFramebuffer();
    void releaseScreenFramebuffer();
    void publishSize();

    bool headless_ = true;
    int width_ = 0;
    int height_ = 0;
    unsigned screenFbo_ = 0;
    unsigned colorRb_ = 0;
    unsigned depthRb_ = 0;
    uint64_t generation_ = 0;
    void* eglDisplay_ = nullptr;
    void* eglContext_ = nullptr;
    void* sdlWindow_ = nullptr;
    void* sdlContext_ = nullptr;
    void* frameFence_ = nullptr; // the last presented headless frame's GLsync
    std::unique_ptr<RenderResources> resources_;
};

// True while `generation` names the current context: GPU names made then may still be used.
bool gpuGenerationAlive(uint64_t generation);

} // namespace platform
