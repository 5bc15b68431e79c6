// The error windows for a graphics device without cutting or without the shaders: no back
// button, and Escape does not close them.
#include "GuiShellFrames.h"

#include "core/GuiTextTable.h"
#include "gui/GUI_ERROR.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>

namespace atlas::test {
namespace {

class NotSupportedErrors : public GuiShellFrames {};

TEST_F(NotSupportedErrors, BothWindowsStayWithoutABackButton) {
    Build();
    // Calls through lambdas: gcc 12 under UndefinedBehaviorSanitizer loses `this` after a call
    // through a member-function pointer here.
    const std::pair<std::function<void()>, int> windows[] = {
        {[this] { controller->Show_CuttingNotSupported_Error(); }, 1001},
        {[this] { controller->Show_ShaderNotSupported_Error(); }, 1002}};
    for (const auto& w : windows) {
        const int message = w.second;
        w.first();
        Play("key escape\nwait 10\n", {}, 5);
        EXPECT_TRUE(controller->GUI_ERROR) << message;
        auto* window = controller->sceneObject().getComponent<GUI_ERROR>().get();
        ASSERT_NE(window->ERROR_data, nullptr);
        EXPECT_FALSE(window->ERROR_data->ShowBackButton);
        EXPECT_EQ(window->ERROR_data->ErrorMSG->fullmsg, KES::TRANS_lib::GuiText(message));
        for (const auto& r : LastPass().controls)
            EXPECT_NE(r.image, "gui_prev") << message;
    }
}

} // namespace
} // namespace atlas::test
