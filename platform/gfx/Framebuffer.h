#pragma once
// Making off-screen targets: the textures and render buffers they draw into, and the
// framebuffer that joins them. Names are GL object names; the current context owns them.
namespace platform {

struct FramebufferAttachments {
    unsigned colorTexture = 0;             // colour attachment 0, when set
    unsigned colorRenderbuffer = 0;        // colour attachment 0 when there is no colour texture
    unsigned depthTexture = 0;             // depth attachment, when set
    unsigned depthStencilRenderbuffer = 0; // depth-stencil attachment, when set
};

struct MadeFramebuffer {
    unsigned id = 0;
    bool complete = false;
};

// A texture with no data to draw into: linear filtering, clamped at the edges; left bound.
unsigned makeTargetTexture(unsigned internalFormat, int width, int height, unsigned format, unsigned type);
// Storage for one attachment, of this format and size.
unsigned makeRenderbuffer(unsigned internalFormat, int width, int height);
// A framebuffer of these attachments, left bound; with no colour one it draws and reads no colour.
// The caller deletes it (and the attachments) when it is not complete.
MadeFramebuffer makeFramebuffer(const FramebufferAttachments& attachments);

} // namespace platform
