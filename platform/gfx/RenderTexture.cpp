#include "platform/gfx/RenderTexture.h"

#include "platform/base/Log.h"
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
    fbo_ = color_ = depth_ = 0;
    auto* ctx = GlContext::current();
    if (!ctx) {
        Log::error("RenderTexture: no GL context");
        return false;
    }
    generation_ = ctx->generation();
    glGenTextures(1, &color_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, ctx->screenFramebuffer());
    if (!complete) {
        Log::error("RenderTexture: framebuffer incomplete");
        release();
        return false;
    }
    return true;
}

void RenderTexture::release() {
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
