/*
 * Resets shader globals, ambient light, screenshot state and the active render texture together,
 * so callers need one call.
 */
#include "platform/gfx/GraphicsReset.h"

#include "platform/gfx/Light.h"
#include "platform/gfx/RenderTexture.h"
#include "platform/gfx/Screenshot.h"
#include "platform/gfx/ShaderGlobals.h"

namespace platform {

void resetGraphics() {
    ShaderGlobals::reset();
    Light::resetAmbient();
    Screenshot::reset();
    RenderTexture::setActive(nullptr);
}

} // namespace platform
