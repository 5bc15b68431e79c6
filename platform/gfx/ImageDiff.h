#pragma once
// Compares two pictures channel by channel, for golden-image checks.
#include "platform/gfx/Image.h"

namespace platform {

struct ImageDiff {
    bool sameSize = false;
    int maxDifference = 0;     // largest channel difference, 0..255
    double meanDifference = 0; // mean channel difference over r, g, b, a
    Image diff;                // per pixel the largest difference as grey, opaque

    // Pictures of different sizes give sameSize false and maxDifference 255.
    static ImageDiff compare(const Image& a, const Image& b);
};

} // namespace platform
