/*
 * Reports the current GL context's size, or the screen size from SystemInfo when no context is
 * current.
 */
#include "platform/gfx/Screen.h"

#include "platform/gfx/GlContext.h"
#include "platform/system/SystemInfo.h"

namespace platform {

int Screen::width() {
    if (auto* ctx = GlContext::current()) return ctx->width();
    return SystemInfo::screenWidth();
}

int Screen::height() {
    if (auto* ctx = GlContext::current()) return ctx->height();
    return SystemInfo::screenHeight();
}

} // namespace platform
