/*
 * Copies pixels of the active render target, or of the screen when none is active, into a Texture
 * or an Image. Both readers first bind the source through bindSource(), then clip or size
 * themselves with targetWidth() and targetHeight(), and fetch RGBA bytes with readRows().
 * readPixels() keeps GL's bottom-up row order, while readImage() flips it. The read framebuffer
 * binding and the pack alignment stay changed afterwards.
 */
#include "platform/gfx/ReadBack.h"

#include "platform/gfx/GlContext.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/Texture.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {
// Binds the active target for reading; false without a context.
bool bindSource() {
    auto* ctx = GlContext::current();
    if (!ctx) return false;
    RenderTexture* rt = RenderTexture::active();
    const unsigned fbo = rt && rt->create() ? rt->framebuffer() : ctx->screenFramebuffer();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    // Framebuffer 0 has a back buffer but no colour attachments, and a framebuffer object the
    // reverse; naming the wrong kind is a GL error.
    glReadBuffer(fbo == 0 ? GL_BACK : GL_COLOR_ATTACHMENT0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    return true;
}

// Bottom-up rows, as GL gives them.
std::vector<uint8_t> readRows(int x, int y, int w, int h) {
    std::vector<uint8_t> rows(static_cast<std::size_t>(w) * h * 4);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    return rows;
}
} // namespace

int ReadBack::targetWidth() {
    if (!GlContext::current()) return 0;
    RenderTexture* rt = RenderTexture::active();
    return rt ? rt->width() : GlContext::current()->width();
}

int ReadBack::targetHeight() {
    if (!GlContext::current()) return 0;
    RenderTexture* rt = RenderTexture::active();
    return rt ? rt->height() : GlContext::current()->height();
}

bool ReadBack::readPixels(Texture& into, int x, int y, int w, int h, int destX, int destY) {
    if (!bindSource()) return false;
    // Clip the source to the target and the destination to the texture.
    int x0 = std::max({x, 0, x + (0 - destX)}), y0 = std::max({y, 0, y + (0 - destY)});
    // For x = -2, w = 10, destX = 0 and 64-wide sides, x0 is 0 and x1 is 8, so 8 columns land from
    // column 2 of the texture.
    int x1 = std::min({x + w, targetWidth(), x + (into.width() - destX)});
    int y1 = std::min({y + h, targetHeight(), y + (into.height() - destY)});
    // No overlap, or a w or h of zero or less, still counts as success.
    if (x1 <= x0 || y1 <= y0) return true;
    const int cw = x1 - x0, ch = y1 - y0;
    const std::vector<uint8_t> rows = readRows(x0, y0, cw, ch);
    for (int row = 0; row < ch; ++row)
        for (int col = 0; col < cw; ++col) {
            const uint8_t* p = rows.data() + (static_cast<std::size_t>(row) * cw + col) * 4;
            into.setPixel32(destX + (x0 - x) + col, destY + (y0 - y) + row, Color32{p[0], p[1], p[2], p[3]});
        }
    return true;
}

Image ReadBack::readImage() {
    Image image;
    if (!bindSource()) return image;
    image.width = targetWidth();
    image.height = targetHeight();
    const std::vector<uint8_t> rows = readRows(0, 0, image.width, image.height);
    image.rgba.resize(rows.size());
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    // GL's row 0 is the bottom one: with a height of 3 it goes to row 2 of the image.
    for (int r = 0; r < image.height; ++r)
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(image.height - 1 - r) * rowBytes,
                    rows.data() + static_cast<std::size_t>(r) * rowBytes, rowBytes);
    return image;
}

} // namespace platform
