#pragma once
// The frame's drawing of the current scene (the FrameLoop's onDraw hook).
namespace platform {

class Camera;

struct DrawStats {
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
};

class SceneRenderer {
  public:
    // Draws through every enabled camera: those with a render texture first, then those on the
    // screen, each group lowest depth first. Clears the screen to black first. Does nothing
    // without a current GL context.
    static void drawFrame();
    // Draws one camera into its target now (render texture or screen); nothing without a context.
    static void drawCamera(Camera& camera);
    // Counts since the last drawFrame() began.
    static const DrawStats& stats();
};

} // namespace platform
