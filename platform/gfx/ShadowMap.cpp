/*
 * Creates and owns a depth texture and the framebuffer that draws into it. Construction and
 * destruction both need the GL context to be current.
 */
#include "platform/gfx/ShadowMap.h"

#include "platform/base/Log.h"
#include "platform/gfx/Framebuffer.h"

#include <epoxy/gl.h>

namespace platform {

ShadowMap::ShadowMap(int size) : size_(size) {
    depth_ = makeTargetTexture(GL_DEPTH_COMPONENT24, size_, size_, GL_DEPTH_COMPONENT, GL_FLOAT);
    // These two calls act on the bound texture, so they must directly follow its creation.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    const MadeFramebuffer made = makeFramebuffer({.depthTexture = depth_});
    fbo_ = made.id;
    if (!made.complete) {
        Log::error("Shadow map framebuffer incomplete; shadows are off");
        glDeleteFramebuffers(1, &fbo_);
        // Zero makes valid() false; the texture remains until the destructor.
        fbo_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
}

} // namespace platform
