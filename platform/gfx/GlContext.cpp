/*
 * Opens an OpenGL 3.3 core context, through EGL without a surface or in an SDL window, and records
 * it in variables shared by the process so that GPU copies can tell whether their names still
 * belong to it. Both creators register the new object before their last checks, so a failure there
 * is undone by the destructor. Headless drawing goes to a framebuffer of two renderbuffers,
 * rebuilt on resize and paced by a fence in present(); a window relies on SDL's buffer swap. Size
 * changes end in publishSize(), which hands the size to SystemInfo.
 */
#include "platform/gfx/GlContext.h"

#include "platform/system/Display.h"

#include "platform/base/Log.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/RenderResources.h"
#include "platform/system/SystemInfo.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <SDL.h>

#include <atomic>

namespace platform {

namespace {
// Not an owner: the unique_ptr from a creator is. The creators set it and the destructor clears
// it.
GlContext* g_current = nullptr;
uint64_t g_currentGeneration = 0;
// Starts at 1 because 0 stands for no context. Numbers are not reused, so names from a destroyed
// context cannot match a later one.
std::atomic<uint64_t> g_nextGeneration{1};
// A frame the GPU has not finished in a second is not waited for longer.
constexpr GLuint64 kFrameWaitNanoseconds = 1'000'000'000;

bool hasCoreContext(std::string& why) {
    GLint major = 0, minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    if (major * 10 + minor < 33) {
        why = "OpenGL " + std::to_string(major) + "." + std::to_string(minor) + " is below 3.3";
        return false;
    }
    return true;
}

// The extension is looked up without a display because none is open yet; it has to be present
// before the surfaceless platform can be asked for.
EGLDisplay openSurfacelessDisplay() {
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) return EGL_NO_DISPLAY;
    return eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}
} // namespace

// The test for 0 matters when no context exists: g_currentGeneration is then 0 as well, and an
// object that was never uploaded would otherwise count as alive.
bool gpuGenerationAlive(uint64_t generation) {
    return generation != 0 && generation == g_currentGeneration;
}

GlContext* GlContext::current() {
    return g_current;
}

std::unique_ptr<GlContext> GlContext::createHeadless(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::error("GlContext: headless screen needs a positive size");
        return nullptr;
    }
    EGLDisplay display = openSurfacelessDisplay();
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Log::error("GlContext: no EGL surfaceless device");
        return nullptr;
    }
    const EGLint configAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // EGL creates OpenGL ES contexts unless told otherwise, so the API must be bound before
    // eglCreateContext.
    eglBindAPI(EGL_OPENGL_API);
    // With no matching config the context is requested without one, which works where EGL supports
    // contexts that have no config.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &configCount) || configCount < 1)
        config = nullptr;
    const EGLint contextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttribs);
    // With no surfaces there is no default framebuffer to draw into; makeScreenFramebuffer()
    // supplies the target instead.
    if (context == EGL_NO_CONTEXT || !eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
        eglTerminate(display);
        Log::error("GlContext: no OpenGL 3.3 core context on the EGL device");
        return nullptr;
    }
    // From here the object owns the EGL context: a nullptr return below destroys it through the
    // destructor, which also clears g_current.
    std::unique_ptr<GlContext> ctx(new GlContext());
    ctx->headless_ = true;
    ctx->eglDisplay_ = display;
    ctx->eglContext_ = context;
    ctx->width_ = width;
    ctx->height_ = height;
    ctx->generation_ = g_nextGeneration++;
    g_current = ctx.get();
    g_currentGeneration = ctx->generation_;
    std::string why;
    if (!hasCoreContext(why) || !ctx->makeScreenFramebuffer()) {
        // The version check runs first, so an empty `why` means that the framebuffer was what
        // failed.
        Log::error("GlContext: " + (why.empty() ? std::string("offscreen screen could not be made") : why));
        return nullptr;
    }
    ctx->publishSize();
    return ctx;
}

std::unique_ptr<GlContext> GlContext::createWindow(const std::string& title, int width, int height,
                                                   bool fullScreen) {
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(std::string("GlContext: no video: ") + SDL_GetError());
        return nullptr;
    }
    // Loaded once for the process, like the headless display: closing the last window would
    // otherwise unload the driver, and the next window would load it again.
    static const bool glLibrary = SDL_GL_LoadLibrary(nullptr) == 0;
    if (!glLibrary) {
        Log::error(std::string("GlContext: no OpenGL library: ") + SDL_GetError());
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed, the drawable can have more pixels than the window's size says;
    // refreshSize() therefore asks SDL for the drawable size.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullScreen) flags |= SDL_WINDOW_FULLSCREEN;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        Log::error(std::string("GlContext: no window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::error(std::string("GlContext: no OpenGL 3.3 core context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        return nullptr;
    }
    // Swaps wait for the display's refresh where the driver agrees; a refusal does not stop the
    // window from being used.
    SDL_GL_SetSwapInterval(1);
    std::unique_ptr<GlContext> ctx(new GlContext());
    ctx->headless_ = false;
    ctx->sdlWindow_ = window;
    ctx->sdlContext_ = context;
    ctx->generation_ = g_nextGeneration++;
    // Registered before the version check; if that fails, the destructor takes the context, the
    // window and the registration down again.
    g_current = ctx.get();
    g_currentGeneration = ctx->generation_;
    std::string why;
    if (!hasCoreContext(why)) {
        Log::error("GlContext: " + why);
        return nullptr;
    }
    ctx->refreshSize();
    return ctx;
}

// GL objects go first, while there is still a context to delete them in and while the generation
// still counts as alive for resources that check it. The context follows, and then the window it
// draws to.
GlContext::~GlContext() {
    if (frameFence_ && g_current == this) glDeleteSync(static_cast<GLsync>(frameFence_));
    resources_.reset();
    releaseScreenFramebuffer();
    if (eglContext_) {
        auto display = static_cast<EGLDisplay>(eglDisplay_);
        // EGL puts off destroying a context that is still current, so it is released from the
        // thread first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(eglContext_));
        // The display stays initialised for the process: terminating it unloads the driver,
        // and the next context would load it again.
    }
    if (sdlContext_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(sdlContext_));
    if (sdlWindow_) SDL_DestroyWindow(static_cast<SDL_Window*>(sdlWindow_));
    // A context made later may have taken over; its registration must survive the end of this one.
    if (g_current == this) {
        g_current = nullptr;
        g_currentGeneration = 0;
    }
}

// Needs width_ and height_ to be set. The names are stored even when the framebuffer is
// incomplete, so that releaseScreenFramebuffer() can free them. Clearing to opaque black gives the
// new storage defined contents before the first frame.
bool GlContext::makeScreenFramebuffer() {
    colorRb_ = makeRenderbuffer(GL_RGBA8, width_, height_);
    depthRb_ = makeRenderbuffer(GL_DEPTH24_STENCIL8, width_, height_);
    const MadeFramebuffer made =
        makeFramebuffer({.colorRenderbuffer = colorRb_, .depthStencilRenderbuffer = depthRb_});
    screenFbo_ = made.id;
    glViewport(0, 0, width_, height_);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return made.complete;
}

void GlContext::releaseScreenFramebuffer() {
    // A window keeps screenFbo_ at 0, its default framebuffer, which is not ours to delete.
    // Zeroing the names below makes a second call do nothing.
    if (!headless_ || !screenFbo_) return;
    glDeleteFramebuffers(1, &screenFbo_);
    glDeleteRenderbuffers(1, &colorRb_);
    glDeleteRenderbuffers(1, &depthRb_);
    screenFbo_ = colorRb_ = depthRb_ = 0;
}

void GlContext::resize(int width, int height) {
    // A size that is not positive is ignored and the old screen stays as it was.
    if (width <= 0 || height <= 0) return;
    if (!headless_) {
        SDL_SetWindowSize(static_cast<SDL_Window*>(sdlWindow_), width, height);
        // The size is read back instead of taken from the request, as the window system may grant
        // another one and pixels may differ from window units.
        refreshSize();
        return;
    }
    releaseScreenFramebuffer();
    width_ = width;
    height_ = height;
    if (!makeScreenFramebuffer()) Log::error("GlContext: offscreen screen could not be resized");
    publishSize();
}

void GlContext::refreshSize() {
    if (headless_) return;
    // Gives pixels, not window units: a window of 800 by 600 on a display scaled by two can report
    // 1600 by 1200.
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(sdlWindow_), &width_, &height_);
    publishSize();
}

void GlContext::setFullScreen(bool on, int width, int height) {
    if (headless_) return;
    auto* window = static_cast<SDL_Window*>(sdlWindow_);
    // Without a positive size the window keeps the display mode it already had, and only the
    // full-screen state changes.
    if (on && width > 0 && height > 0) {
        SDL_DisplayMode mode{};
        mode.w = width;
        mode.h = height;
        SDL_DisplayMode closest{};
        // SDL looks for a mode at least as large as the one asked for, with zero fields leaving
        // the refresh rate and format open. When it finds none, the window's mode is left alone.
        if (SDL_GetClosestDisplayMode(SDL_GetWindowDisplayIndex(window), &mode, &closest))
            SDL_SetWindowDisplayMode(window, &closest);
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN : 0) != 0)
        Log::warning(std::string("GlContext: full screen not changed: ") + SDL_GetError());
    // Done even after a failed switch, so the published size follows what the window really has.
    refreshSize();
}

void GlContext::publishDisplayModes() const {
    std::vector<Resolution> modes;
    if (headless_) {
        modes = {{1024, 768, 60}, {1280, 720, 60}, {1366, 768, 60}, {1600, 900, 60}, {1920, 1080, 60}};
    } else {
        const int display = SDL_GetWindowDisplayIndex(static_cast<SDL_Window*>(sdlWindow_));
        // SDL reports a failed query as a negative count, which simply leaves the list empty.
        for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
            SDL_DisplayMode mode{};
            if (SDL_GetDisplayMode(display, i, &mode) == 0)
                modes.push_back({mode.w, mode.h, mode.refresh_rate});
        }
    }
    // Sorted by size, and one entry per size.
    Display::setResolutions(modes);
    // std::unique merges neighbours only, so this depends on the list coming back ordered by size.
    // Of 1920x1080 at 60 and at 144 Hz, the entry listed first stays.
    auto sorted = Display::resolutions();
    sorted.erase(std::unique(sorted.begin(), sorted.end(),
                             [](const Resolution& a, const Resolution& b) {
                                 return a.width == b.width && a.height == b.height;
                             }),
                 sorted.end());
    Display::setResolutions(std::move(sorted));
}

void GlContext::applyFullScreenWish() {
    // Does nothing once wish and window agree, so repeated calls cost no mode switch.
    if (headless_ || Display::fullScreen() == fullScreen()) return;
    const Resolution size = Display::fullScreenSize();
    setFullScreen(Display::fullScreen(), size.width, size.height);
}

bool GlContext::fullScreen() const {
    // SDL's desktop full-screen flag contains this bit too, so both kinds of full screen count.
    return !headless_ &&
           (SDL_GetWindowFlags(static_cast<SDL_Window*>(sdlWindow_)) & SDL_WINDOW_FULLSCREEN) != 0;
}

void GlContext::publishSize() {
    // The call takes size and DPI together, so the known DPI is passed back unchanged.
    SystemInfo::setScreen(width_, height_, SystemInfo::screenDpi());
}

void GlContext::present() {
    if (!headless_) {
        SDL_GL_SwapWindow(static_cast<SDL_Window*>(sdlWindow_));
        return;
    }
    // The fence found here is from the call before: the third present() waits for the second
    // frame, which keeps the processor at most about one frame ahead unless the wait times out.
    if (frameFence_) {
        auto previous = static_cast<GLsync>(frameFence_);
        // The flush bit makes sure the fence has been submitted, as waiting on an unsent one could
        // not end before the timeout.
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, kFrameWaitNanoseconds);
        glDeleteSync(previous);
    }
    // Signals once the commands issued so far are finished; the flush below sends them off without
    // waiting.
    frameFence_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
}

std::string GlContext::rendererName() const {
    // glGetString gives null on an error, and a std::string must not be built from null, so that
    // case becomes an empty text. The vendor, version and shading-language queries guard the same
    // way.
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return text ? text : "";
}

std::string GlContext::vendorName() const {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    return text ? text : "";
}

std::string GlContext::versionText() const {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return text ? text : "";
}

int GlContext::maxTextureSize() const {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

int GlContext::shadingLanguageLevel() const {
    const auto* text = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
    return text ? parseShadingLanguageLevel(text) : 0;
}

// "4.60 Mesa" becomes 4 * 100 + 60 = 460, since reading stops after the minor digits. A text that
// does not begin with a number, such as "OpenGL ES", gives 0.
int GlContext::parseShadingLanguageLevel(std::string_view version) {
    // "major.minor" with a two-digit minor, possibly followed by vendor text.
    int major = 0, minor = 0, minorDigits = 0;
    std::size_t i = 0;
    for (; i < version.size() && version[i] >= '0' && version[i] <= '9'; ++i)
        major = major * 10 + (version[i] - '0');
    // Rejects a missing major number, one longer than three digits, and one not followed by a dot.
    if (i == 0 || i > 3 || i >= version.size() || version[i] != '.') return 0;
    for (++i; i < version.size() && version[i] >= '0' && version[i] <= '9' && minorDigits < 2;
         ++i, ++minorDigits)
        minor = minor * 10 + (version[i] - '0');
    if (minorDigits == 0) return 0;
    // A single minor digit counts as tens, so "3.3" gives 330 just as "3.30" does.
    if (minorDigits == 1) minor *= 10;
    return major * 100 + minor;
}

RenderResources& GlContext::resources() {
    // Made on first use, and kept until the destructor, so the reference must not outlive this
    // context.
    if (!resources_) resources_ = std::make_unique<RenderResources>();
    return *resources_;
}

} // namespace platform
