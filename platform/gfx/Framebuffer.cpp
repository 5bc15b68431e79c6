/*
 * Allocates textures and renderbuffers without contents and joins them into a framebuffer whose
 * completeness is reported to the caller. Each function leaves its new object bound, replacing
 * whatever was bound to that target. The attachments must exist before makeFramebuffer() is
 * called, since it only links their names.
 */
#include "platform/gfx/Framebuffer.h"

#include <epoxy/gl.h>

namespace platform {

unsigned makeTargetTexture(unsigned internalFormat, int width, int height, unsigned format, unsigned type) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, type,
                 nullptr);
    // The default minifying filter expects mipmaps; with only level 0 here, the texture would be
    // incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

unsigned makeRenderbuffer(unsigned internalFormat, int width, int height) {
    GLuint renderbuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
    return renderbuffer;
}

MadeFramebuffer makeFramebuffer(const FramebufferAttachments& attachments) {
    MadeFramebuffer made;
    glGenFramebuffers(1, &made.id);
    glBindFramebuffer(GL_FRAMEBUFFER, made.id);
    // A colour texture wins over a colour renderbuffer when both names are set; 0 means not set.
    if (attachments.colorTexture)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, attachments.colorTexture,
                               0);
    else if (attachments.colorRenderbuffer)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  attachments.colorRenderbuffer);
    if (attachments.depthTexture)
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, attachments.depthTexture,
                               0);
    if (attachments.depthStencilRenderbuffer)
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  attachments.depthStencilRenderbuffer);
    // A new framebuffer draws to and reads from colour attachment 0; OpenGL 3.3 calls it
    // incomplete when nothing is attached there, so a depth-only target must switch both off
    // before the status check.
    if (!attachments.colorTexture && !attachments.colorRenderbuffer) {
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    }
    made.complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    return made;
}

} // namespace platform
