#pragma once
// The size of the screen in pixels: the current GL context's drawable, else the size the
// system information holds (so that cameras work without a context, in tests).
namespace platform {

class Screen {
  public:
    static int width();
    static int height();
};

} // namespace platform
