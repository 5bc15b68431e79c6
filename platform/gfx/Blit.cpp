/*
 * Copies the colour of one surface onto another with a framebuffer blit; depth is not copied.
 * Sizes come from each texture or from the context, so surfaces of different size are stretched to
 * fit.
 */
#include "platform/gfx/Blit.h"

#include "platform/gfx/GlContext.h"
#include "platform/gfx/RenderTexture.h"

#include <epoxy/gl.h>

namespace platform {

bool Blit::copy(RenderTexture* source, RenderTexture* destination) {
    GlContext* ctx = GlContext::current();
    if (!ctx) return false;
    if ((source && !source->create()) || (destination && !destination->create())) return false;
    const unsigned from = source ? source->framebuffer() : ctx->screenFramebuffer();
    const unsigned to = destination ? destination->framebuffer() : ctx->screenFramebuffer();
    const int sw = source ? source->width() : ctx->width(), sh = source ? source->height() : ctx->height();
    const int dw = destination ? destination->width() : ctx->width();
    const int dh = destination ? destination->height() : ctx->height();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    // The scissor test clips blits too, so one left on would cut the copy. It stays off
    // afterwards.
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, sw, sh, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    // This target sets both the read and the draw binding, so later drawing goes to the screen
    // whatever was bound before.
    glBindFramebuffer(GL_FRAMEBUFFER, ctx->screenFramebuffer());
    return true;
}

} // namespace platform
