// The on-load message window: its three states, what presses do in each, the hint over an empty
// message, the undo snapshot on closing the editor, and the easing of its rectangle toward each
// state's target.
#include "DialogFrames.h"

#include "core/AtlasStage.h"
#include "core/GuiTextTable.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "platform/base/FrameClock.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace atlas::test {
namespace {

using Status = GUI_MODALWINDOW::Onloadmsg_status;
using platform::GuiControlKind;

// Follows the on-load message window through showing, minimised and editing with simulated
// presses. Open stores a text and opens the window, whose first state depends on that text:
// showing when there is one, editing when it is empty. The window glides between positions, so
// tests draw many frames before they aim at a control. The state is read from the modal component,
// the rectangle and the closed flag from the bar, and undo snapshots from the extra component
// added during set-up.
class OnLoadMessage : public DialogFrames {
  public:
    void SetUp() override {
        DialogFrames::SetUp();
        // The base fixture's hook is copied and called first, so the dialogs' components are kept.
        // It has to be replaced before Start, which builds the shell.
        const auto dialogs = extraComponents;
        extraComponents = [dialogs](platform::SceneObject& o) {
            dialogs(o);
            o.addComponent<STATER_Script>();
        };
        Start();
        controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
        stater = controller->sceneObject().getComponentPtr<STATER_Script>();
        // Supplies a fixed stage text, so a snapshot can be taken without a real stage.
        stater->CopyStage = [] { return std::string("<KEDATA/>"); };
    }
    STATER_Script* stater = nullptr;
    void Open(const std::string& text) {
        auto& msg = KES::Pack::STAGEs().main.onloadmsg.msg;
        // Starts from a fresh object, so nothing of an earlier message remains beside the new
        // text.
        msg = KES::TRANS_lib::TransHelper();
        msg.TransMsg = text;
        bar->TOOGLE_GUI_ONLOADMSG(KES::FxArgs{});
    }
    const platform::GuiRecord* Message() {
        return Find(
            [](const auto& r) { return r.kind == GuiControlKind::Button && r.style == "w_onloadmsg_msg"; });
    }
    // The left edge of the shown message: near the main area's left edge.
    float ShownX() const {
        const auto MA = controller->MainArea;
        // An area 1000 wide gives a margin of 50; below a width of 400 the margin stays at 20.
        return MA.x + std::max(20.0f, 0.05f * MA.width);
    }
};

TEST_F(OnLoadMessage, AShortPressMinimisesAndALongOrRightPressEdits) {
    Open("Heel and toes");
    EXPECT_EQ(modal->onloadmsg_status, Status::showing);
    // Lets the window come to rest. A click aimed at a control that is still moving could land
    // beside it.
    Frames(200);
    Click(Message());
    EXPECT_EQ(modal->onloadmsg_status, Status::minimized);
    Frames(200);
    const auto* icon =
        Find([](const auto& r) { return r.kind == GuiControlKind::Button && r.image == "UIBut_ONLOADMSG"; });
    Click(icon);
    EXPECT_EQ(modal->onloadmsg_status, Status::showing) << "a short press on the icon shows the message";
    Frames(200);
    const auto* msg = Message();
    ASSERT_NE(msg, nullptr);
    const int x = static_cast<int>(msg->screen.x + msg->screen.width / 2);
    // Recorded positions count from the top and the played ones from the bottom, so y is turned
    // over using the window height of 720.
    const int y = 720 - static_cast<int>(msg->screen.y + msg->screen.height / 2);
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    // Press and release are played separately because a click would be too short; the wait between
    // them must outlast the limit of 0.8 seconds.
    Play("move " + at + "\nwait 3\npress left\nwait 60\nrelease left\n", {}, 3);
    EXPECT_EQ(modal->onloadmsg_status, Status::editing) << "held longer than 0.8 s";
}

TEST_F(OnLoadMessage, AnEmptyMessageEditsAndAPressOutsideClosesTheWindow) {
    Open("");
    EXPECT_EQ(modal->onloadmsg_status, Status::editing);
    Frames(100);
    // The hint lies over the text area: drawn after it, inside it, never stored.
    const auto& controls = LastPass().controls;
    const auto area = std::find_if(controls.begin(), controls.end(),
                                   [](const auto& r) { return r.kind == GuiControlKind::TextArea; });
    ASSERT_NE(area, controls.end());
    const std::string hint = KES::TRANS_lib::GuiText(44) + "...";
    const auto label = std::find_if(controls.begin(), controls.end(), [&](const auto& r) {
        return r.kind == GuiControlKind::Label && r.caption == hint;
    });
    ASSERT_NE(label, controls.end());
    EXPECT_GT(label - controls.begin(), area - controls.begin()) << "the opaque area would hide it";
    EXPECT_TRUE(area->screen.contains(label->screen.center()));
    EXPECT_TRUE(KES::Pack::STAGEs().main.onloadmsg.msg.TransMsg.empty());
    // Counted before the press, since the snapshot is taken when the editor closes.
    const auto before = stater->states.size();
    Play("move 900 400\nwait 3\nclick 900 400\n", {}, 3);
    EXPECT_EQ(modal->onloadmsg_status, Status::showing);
    EXPECT_TRUE(bar->GetOnloadmsgFX().closed) << "an empty message closes its window";
    EXPECT_EQ(stater->states.size(), before + 1) << "closing the editor takes an undo snapshot";
}

TEST_F(OnLoadMessage, ARightClickOnTheMessageOrItsIconEditsItWithoutTheHint) {
    const auto RightClick = [&](const platform::GuiRecord* on) {
        // A missing control fails the test but leaves only this lambda; the checks after the call
        // still run.
        ASSERT_NE(on, nullptr);
        const auto at = on->screen.center();
        const std::string p =
            std::to_string(static_cast<int>(at.x)) + " " + std::to_string(720 - static_cast<int>(at.y));
        Play("move " + p + "\nwait 3\nclick " + p + " right\n", {}, 3);
    };
    Open("Heel and toes");
    // The state is set directly, so this test does not depend on the short press that normally
    // minimises the window.
    modal->onloadmsg_status = Status::minimized;
    Frames(200);
    RightClick(
        Find([](const auto& r) { return r.kind == GuiControlKind::Button && r.image == "UIBut_ONLOADMSG"; }));
    EXPECT_EQ(modal->onloadmsg_status, Status::editing) << "from the icon";
    modal->onloadmsg_status = Status::showing;
    Frames(200);
    RightClick(Message());
    EXPECT_EQ(modal->onloadmsg_status, Status::editing) << "from the message";
    Frames(100);
    EXPECT_NE(Find([](const auto& r) { return r.kind == GuiControlKind::TextArea; }), nullptr);
    const std::string hint = KES::TRANS_lib::GuiText(44) + "...";
    EXPECT_EQ(Find([&](const auto& r) { return r.kind == GuiControlKind::Label && r.caption == hint; }),
              nullptr)
        << "a message of its own needs no hint";
    EXPECT_EQ(KES::Pack::STAGEs().main.onloadmsg.msg.TransMsg, "Heel and toes");
}

TEST_F(OnLoadMessage, APressStartedInsideAndDraggedOutStaysEditing) {
    Open("");
    Frames(100);
    const auto win = bar->ONLOADMSG_windowRectangle;
    const int x = static_cast<int>(win.x + win.width / 2), y = 720 - static_cast<int>(win.y + win.height / 2);
    // The press begins in the middle of the window and is released at the very point where a
    // complete click closes the editor in the test above. Where the press started is thus what
    // decides.
    Play("move " + std::to_string(x) + " " + std::to_string(y) +
             "\nwait 2\npress left\nwait 2\nmove 900 400\nwait 5\n" + "release left\n",
         {}, 3);
    EXPECT_EQ(modal->onloadmsg_status, Status::editing);
}

TEST_F(OnLoadMessage, TheWindowEasesTowardItsTargetAndJumpsAtTenFramesASecond) {
    Open("Heel and toes");
    Frame();
    const float startX = bar->ONLOADMSG_windowRectangle.x;
    Frame();
    const float afterOne = bar->ONLOADMSG_windowRectangle.x;
    EXPECT_GT(std::abs(afterOne - startX), 0.0f);
    Frames(300);
    const float target = ShownX();
    // After one frame the window must still be clearly short of its target; without this check an
    // immediate jump would pass as well.
    EXPECT_GT(std::abs(target - afterOne), 1.0f) << "one frame at 64 fps moves a sixth of the way";
    EXPECT_NEAR(bar->ONLOADMSG_windowRectangle.x, target, 0.5f);
    modal->onloadmsg_status = Status::minimized;
    // Each frame now lasts a tenth of a second. Both speeds fit a share of ten times the frame
    // time: 10/64 is close to a sixth, and 10 × 0.1 covers the whole distance in one frame.
    platform::FrameClock::setFixedStep(0.1);
    Frame();
    const auto MA = controller->MainArea;
    // The minimised offset is a fifth of the width but at most 100: an area 300 wide gives 60, and
    // from 500 upwards it stays at 100.
    EXPECT_FLOAT_EQ(bar->ONLOADMSG_windowRectangle.x, MA.x + std::min(0.2f * MA.width, 100.0f));
    EXPECT_FLOAT_EQ(bar->ONLOADMSG_windowRectangle.width, 32);
}

} // namespace
} // namespace atlas::test
