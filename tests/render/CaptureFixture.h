/*
 * Gives render tests an offscreen context together with a frame loop whose draw and present steps
 * are already connected. A test calls open first, adds a camera and objects, then advances the
 * loop with frames. Context, screen size and data folder are set up in open, and TearDown takes
 * the graphics state down again, so nothing passes from one test to the next through them.
 */
#pragma once
// A headless GL screen of a chosen size driven by the frame loop as the atlas drives it: the
// scene drawn, then queued screenshots written just before the frame is presented.
#include "core/GV.h"
#include "platform/base/FrameClock.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/GlContext.h"
#include "platform/gfx/GraphicsReset.h"
#include "platform/gfx/SceneRenderer.h"
#include "platform/gfx/Screenshot.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

#include <memory>

namespace atlas::test {

class CaptureFixture : public FreshGlobals {
  protected:
    void open(int width, int height) {
        platform::resetGraphics();
        context = platform::GlContext::createHeadless(width, height);
        // GTEST_SKIP returns from open only, so the calling test has to check for the skip, or for
        // a null context, before it draws.
        if (!context) GTEST_SKIP() << "no EGL device with an OpenGL 3.3 core context";
        platform::SystemInfo::setScreen(width, height, 96);
        data = std::make_unique<TempDataFolder>();
        loop.onDraw = [] { platform::SceneRenderer::drawFrame(); };
        loop.onPresent = [] {
            if (platform::Screenshot::pending()) (void)platform::Screenshot::processPending();
        };
    }
    void TearDown() override {
        // Pending screenshots and the scene go first, while the context still exists for whatever
        // they release; the shared graphics state is reset after it.
        platform::Screenshot::reset();
        platform::Scene::reset();
        context.reset();
        platform::resetGraphics();
        FreshGlobals::TearDown();
    }
    platform::Camera& addCamera() {
        auto object = platform::Scene::current().createObject("Main Camera");
        object->transform.position = {0.0f, 0.0f, -5.0f};
        auto camera = object->addComponent<platform::Camera>();
        camera->orthographic = true;
        camera->isMain = true;
        camera->backgroundColor = {0.2f, 0.3f, 0.4f, 1.0f};
        return *camera;
    }
    // Every frame advances by the same fixed step, so results do not depend on how fast the
    // machine runs.
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            loop.runFrame(platform::FrameClock::fixedStep());
    }
    std::unique_ptr<platform::GlContext> context;
    std::unique_ptr<TempDataFolder> data;
    platform::FrameLoop loop;
};

} // namespace atlas::test
