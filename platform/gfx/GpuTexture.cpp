/*
 * Uploads a texture's pixels to GL when they are new to the current context and binds the result
 * to a texture unit. The copy is stored on the texture itself and remembers the context generation
 * and the revision it holds, so an unchanged texture is bound without a new upload.
 */
#include "platform/gfx/GpuTexture.h"

#include "platform/gfx/GlContext.h"
#include "platform/gfx/Texture.h"

#include <epoxy/gl.h>

#include <memory>

namespace platform {

GpuTexture::~GpuTexture() {
    if (name_ && gpuGenerationAlive(generation_)) glDeleteTextures(1, &name_);
}

bool GpuTexture::bind(const Texture& texture, int unit) {
    auto* ctx = GlContext::current();
    if (!ctx || texture.width() == 0) return false;
    if (!texture.gpu_) texture.gpu_ = std::make_shared<GpuTexture>();
    GpuTexture& gpu = *texture.gpu_;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    if (gpu.generation_ != ctx->generation()) {
        // The old name died with its context, so it is forgotten, not deleted; deleting it here
        // could hit an unrelated texture.
        gpu.name_ = 0;
        gpu.generation_ = ctx->generation();
        gpu.revision_ = 0;
    }
    if (!gpu.name_) glGenTextures(1, &gpu.name_);
    glBindTexture(GL_TEXTURE_2D, gpu.name_);
    if (gpu.revision_ != texture.revision()) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.pixels().data());
        if (texture.mipmaps()) glGenerateMipmap(GL_TEXTURE_2D);
        gpu.revision_ = texture.revision();
    }
    // Sampling state is set at each bind, so a changed filterMode or wrapMode works without a new
    // upload. Mipmap filters are chosen only when mipmaps were asked for, as a texture lacking
    // them would be incomplete.
    const bool mips = texture.mipmaps();
    GLint minFilter = GL_LINEAR, magFilter = GL_LINEAR;
    switch (texture.filterMode) {
    case FilterMode::Point:
        minFilter = mips ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
        magFilter = GL_NEAREST;
        break;
    case FilterMode::Bilinear:
        minFilter = mips ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR;
        break;
    case FilterMode::Trilinear:
        minFilter = mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
        break;
    }
    const GLint wrap = texture.wrapMode == WrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return true;
}

} // namespace platform
