#pragma once
// Reads drawn pixels back from the active target: RenderTexture::active(), else the screen.
#include "platform/gfx/Image.h"

namespace platform {

class Texture;

class ReadBack {
  public:
    // Copies the w x h pixels at (x, y) of the target into `into` at (destX, destY); what falls
    // outside either is skipped. False (nothing copied) without a context. Does not apply().
    static bool readPixels(Texture& into, int x, int y, int w, int h, int destX, int destY);
    // The whole target, rows from the top; empty without a context.
    static Image readImage();
    // Width and height of the active target; 0, 0 without a context.
    static int targetWidth();
    static int targetHeight();
};

} // namespace platform
