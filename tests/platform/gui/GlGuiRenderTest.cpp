// The shared test pass drawn on a headless GL context and compared with a golden picture; the
// recorder shows every control where the GUI matrix puts it.
#include "GuiHarness.h"
#include "TestPanel.h"

#include "platform/gfx/GlContext.h"
#include "platform/gfx/ReadBack.h"
#include "platform/gui/Gui.h"
#include "support/platform/GoldenImage.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <imgui.h>

namespace atlas::test {
namespace {

class GlGuiRender : public ::testing::Test {
  protected:
    void SetUp() override {
        gl = platform::GlContext::createHeadless(640, 480);
        if (!gl) GTEST_SKIP() << "no EGL device for a headless GL context";
        harness = std::make_unique<GuiHarness>(640, 480);
    }
    void TearDown() override {
        harness.reset();
        gl.reset();
    }

    void clearScreen() {
        glBindFramebuffer(GL_FRAMEBUFFER, gl->screenFramebuffer());
        glViewport(0, 0, 640, 480);
        glClearColor(0.30f, 0.34f, 0.40f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    std::unique_ptr<platform::GlContext> gl;
    std::unique_ptr<GuiHarness> harness;
    TestPanel panel;
};

TEST_F(GlGuiRender, TestPassMatchesItsGoldenPicture) {
    auto draw = [this] { panel.draw(); };
    harness->frame(draw);
    // Type a name, move the slider, switch the toggle on and scroll the list down a little.
    harness->play("click 200 398\nkeydown LeftCtrl\nkey A\nkeyup LeftCtrl\ntext \"Golden\"\n"
                  "drag 103 360 170 360 3\nclick \"HD\"\nmove 480 300\nwheel -2\nnext\nmove 600 470",
                  draw);
    clearScreen();
    ASSERT_TRUE(harness->gui().render());
    glFinish();
    const platform::Image image = platform::ReadBack::readImage();
    // llvmpipe draws the same bytes run after run; the margin covers other rasterisers'
    // anti-aliasing of glyph and rounded edges, not misplaced controls.
    EXPECT_TRUE(matchesGolden(image, "platform/gui/golden", "test_panel",
                              {.maxMean = 1.0, .maxShareOff = 0.005, .pixelTolerance = 48}));
    EXPECT_EQ(panel.name, "Golden");
    EXPECT_TRUE(panel.hd);
}

TEST_F(GlGuiRender, APassOfManyThousandVerticesIsDrawnWhole) {
    // Far more than 65,536 vertices in one window's list: the 16-bit indices restart by offset.
    auto draw = [] {
        platform::Gui::window(7, {0, 0, 640, 480}, [](int) {
            const platform::GuiStyle& small = platform::Gui::style("w_tooltip_submsg");
            for (int i = 0; i < 3000; ++i)
                platform::Gui::label(
                    {static_cast<float>(i % 30) * 21.0f, 10.0f + static_cast<float>(i / 30) * 4.2f, 80, 16},
                    "WWWWWWWW", small);
            platform::Gui::box({600, 440, 30, 30}, {}, platform::Gui::style("bw_redbutt"));
        });
    };
    harness->frame(draw);
    clearScreen();
    ASSERT_TRUE(harness->gui().render());
    glFinish();
    std::size_t vertices = 0;
    for (const ImDrawList* list : harness->gui().drawLists())
        vertices += static_cast<std::size_t>(list->VtxBuffer.Size);
    EXPECT_GT(vertices, 70000u);
    const platform::Image image = platform::ReadBack::readImage();
    // The red box, drawn last, shows at the bottom right.
    const std::size_t at = (static_cast<std::size_t>(455) * 640 + 615) * 4;
    EXPECT_GT(image.rgba[at], 150);
    EXPECT_LT(image.rgba[at + 1], 120);
}

} // namespace
} // namespace atlas::test
