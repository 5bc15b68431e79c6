/*
 * Owns the framebuffer, colour texture and depth-stencil renderbuffer of an offscreen target, and
 * keeps the pointer to the active one. The GL names count only while the context generation they
 * were made in is alive, so create() builds them anew after a context is lost.
 */
#include "platform/gfx/RenderTexture.h"

#include "platform/base/Log.h"
#include "platform/gfx/Framebuffer.h"
#include "platform/gfx/GlContext.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace platform {

namespace {
RenderTexture* g_active = nullptr;
}

RenderTexture::RenderTexture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {}

RenderTexture::~RenderTexture() {
    release();
    // Keeps active() from returning a destroyed target.
    if (g_active == this) g_active = nullptr;
}

bool RenderTexture::created() const {
    return fbo_ != 0 && gpuGenerationAlive(generation_);
}

unsigned RenderTexture::framebuffer() const {
    return created() ? fbo_ : 0;
}
unsigned RenderTexture::colorTexture() const {
    return created() ? color_ : 0;
}

bool RenderTexture::create() {
    if (created()) return true;
    // Names left from a dead generation are dropped without deleting them, since their objects
    // went with it.
    fbo_ = color_ = depth_ = 0;
    auto* ctx = GlContext::current();
    if (!ctx) {
        Log::error("RenderTexture: no GL context");
        return false;
    }
    generation_ = ctx->generation();
    color_ = makeTargetTexture(GL_RGBA8, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE);
    depth_ = makeRenderbuffer(GL_DEPTH24_STENCIL8, width_, height_);
    const MadeFramebuffer made =
        makeFramebuffer({.colorTexture = color_, .depthStencilRenderbuffer = depth_});
    fbo_ = made.id;
    // Leaves the screen bound on success and failure alike; the caller's earlier framebuffer
    // binding is not restored.
    glBindFramebuffer(GL_FRAMEBUFFER, ctx->screenFramebuffer());
    if (!made.complete) {
        Log::error("RenderTexture: framebuffer incomplete");
        release();
        return false;
    }
    return true;
}

void RenderTexture::release() {
    // In a newer context the same numbers could name other objects, so a dead generation's names
    // are only forgotten.
    if (fbo_ && gpuGenerationAlive(generation_)) {
        glDeleteFramebuffers(1, &fbo_);
        glDeleteTextures(1, &color_);
        glDeleteRenderbuffers(1, &depth_);
    }
    fbo_ = color_ = depth_ = 0;
    generation_ = 0;
}

RenderTexture* RenderTexture::active() {
    return g_active;
}
void RenderTexture::setActive(RenderTexture* target) {
    g_active = target;
}

} // namespace platform
