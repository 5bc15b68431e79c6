/*
 * Opens a real window-backed context, draws one camera that only clears to green, and reads the
 * result back before presenting it.
 */
#include "GlFixture.h"

#include "platform/base/LogCapture.h"
#include "platform/gfx/Primitives.h"

#include <cstdlib>

using namespace platform;

namespace atlas::test {

// SDL's offscreen video driver gives a real window-backed context without a display.
class GlWindow : public FreshPlatform {
  protected:
    void SetUp() override {
        FreshPlatform::SetUp();
        // SDL reads this variable when its video part starts, so it must be set before
        // createWindow; the 1 replaces a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
};

TEST_F(GlWindow, WindowContextDrawsAndPresents) {
    auto window = GlContext::createWindow("test", 48, 32);
    if (!window) GTEST_SKIP() << "no offscreen SDL video with OpenGL here";
    EXPECT_FALSE(window->headless());
    EXPECT_NE(window->sdlWindow(), nullptr);
    EXPECT_EQ(window->screenFramebuffer(), 0u);
    EXPECT_EQ(window->width(), 48);
    EXPECT_EQ(window->height(), 32);
    auto object = Scene::current().createObject("Camera");
    auto camera = object->addComponent<Camera>();
    camera->backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    SceneRenderer::drawFrame();
    // The read comes before present, since a buffer swap may leave the back buffer undefined.
    const Image image = ReadBack::readImage();
    ASSERT_EQ(image.width, 48);
    EXPECT_EQ(image.rgba[1], 255);
    window->present();
}

} // namespace atlas::test
