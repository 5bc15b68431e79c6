// The tooltip: the rest time that the pointer builds up, when the window beside the pointer is
// drawn and where (flipped near the right and bottom edges), and a 3D label's text shown at once.
#include "GuiShellFrames.h"

#include "annotation/LabelRecords.h"
#include "core/GV.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_TOOLTIP.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace atlas::test {
namespace {

using platform::GuiControlKind;

// Repeats whole byte sequences, so a two-byte letter repeated 60 times gives 120 bytes but 60
// letters.
std::string Repeated(const std::string& part, int times) {
    std::string s;
    for (int i = 0; i < times; ++i)
        s += part;
    return s;
}

// Runs after the interaction state's roll-over: what the GUI pass then reads.
class LateSetter : public platform::Component {
  public:
    std::function<void()> run;
    void onCreate() override { lateOrder = 2000; }
    void lateUpdate() override {
        // Calling an empty std::function throws, so frames played before a test sets the callback
        // must skip it.
        if (run) run();
    }
};

// Fixture that plays pointer scripts through the GUI shell and looks for the tooltip's window in
// the recorded pass. The setter component lets a test overwrite interaction results late in the
// frame, just before they are drawn.
class Tooltip : public GuiShellFrames {
  public:
    void Start(platform::PlatformKind kind = platform::PlatformKind::LinuxDesktop) {
        // The platform is set before Build so that components see it while they are being created.
        platform::SystemInfo::setPlatform(kind);
        Build();
        tooltip = controller->sceneObject().getComponent<GUI_TOOLTIP>().get();
        setter = platform::Scene::current().createObject("Setter")->addComponent<LateSetter>().get();
        controller->GUI_TOOLTIP = true;
    }
    // Finds the window by its id and returns a copy of its rectangle, which stays usable after
    // later passes. An empty result means that the last pass did not draw the tooltip.
    std::optional<platform::GuiRect> Window() {
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::WindowBegin && r.windowId == tooltip->window_number) return r.rect;
        return std::nullopt;
    }
    static KES::ATLAS_Stage& Stage() { return KES::GV::get().STAGEs.main; }

    GUI_TOOLTIP* tooltip = nullptr;
    LateSetter* setter = nullptr;
};

TEST_F(Tooltip, TheWindowShowsAfterTheRestTimeBesideThePointerAndFlipsAtTheEdges) {
    Start();
    struct Case {
        const char* what;
        std::string msg;
        float counter;
        bool overGui;
        int x, y; // pointer, from the bottom
        bool shown;
        // The side of the pointer on which the window must lie; read only for cases that are
        // shown.
        bool left, above;
    };
    // Over the GUI the nine-letter text is still shown at 4 and gone at 5. For the accented text,
    // 8 lies between six and twelve, so timing by bytes instead of letters would wrongly keep the
    // window up.
    const Case cases[] = {
        {"a rest over the 3D view", "Calcaneus", 30, false, 400, 400, true, false, false},
        {"before the minimum time", "Calcaneus", 0.2f, false, 400, 400, false, false, false},
        {"a rest over the GUI past its time", "Calcaneus", 5, true, 400, 400, false, false, false},
        {"over the GUI before its time", "Calcaneus", 4, true, 400, 400, true, false, false},
        // Sixty letters of two bytes each: their time is six seconds, not twelve.
        {"over the GUI past the time of sixty accented letters", Repeated("\xC3\xA9", 60), 8, true, 400, 400,
         false, false, false},
        {"blank text", "  \n ", 30, false, 400, 400, false, false, false},
        {"near the right edge", "Calcaneus", 30, false, 1270, 400, true, true, false},
        {"near the bottom edge", "Calcaneus", 30, false, 400, 5, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written again on every frame, since the interaction update would otherwise replace these
        // values before the GUI reads them. The captures are references, so frames using them must
        // be played within this test.
        setter->run = [&] {
            controller->ToolTipMsg = c.msg;
            controller->ToolTipMsg_submsg = "Os calcis";
            controller->ToolTipCounter = c.counter;
            Stage().ACT.AA.MouseOverGUI = c.overGui;
        };
        Play("move " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n", {}, 1);
        const auto window = Window();
        // A fatal check, so that the code below never dereferences an empty optional.
        ASSERT_EQ(window.has_value(), c.shown);
        if (!c.shown) continue;
        const float px = c.x * controller->ScreenWidthRel;
        // Scales the pointer to GUI units and flips it, because the pointer counts from the bottom
        // and the GUI from the top.
        const float py = controller->ScreenHeightCorrected - c.y * controller->ScreenHeightRel;
        // Normally the left edge is 15 right of the pointer. Flipped, the right edge sits on the
        // pointer itself, without that gap.
        if (c.left)
            EXPECT_NEAR(window->xMax(), px, 0.5f);
        else
            EXPECT_NEAR(window->x, px + 15, 0.5f);
        // The same offset of 5 applies to the top edge normally and to the bottom edge when the
        // window is flipped above.
        if (c.above)
            EXPECT_NEAR(window->yMax(), py + 5, 0.5f);
        else
            EXPECT_NEAR(window->y, py + 5, 0.5f);
        EXPECT_NEAR(window->height, tooltip->msg_h + tooltip->submsg_h, 0.5f);
        EXPECT_GT(tooltip->submsg_h, 0);
    }
    SCOPED_TRACE("the central menu open: its buttons stay clear");
    auto& bar = *controller->GUI_BAR_Script;
    // The setter still supplies the last case's text and counter, so the central menu is the only
    // thing that can hide the window here.
    bar.SetCentralFX([](const KES::FxArgs&) {});
    Play("move 400 400\n", {}, 1);
    EXPECT_FALSE(Window());
    bar.SetCentralFX(GUI_BAR::NOTHING_CENT);
    Play("move 400 400\n", {}, 1);
    EXPECT_TRUE(Window());
}

TEST_F(Tooltip, TheRestTimeRestartsOnAFivePixelMoveAndANewSearchWaitsForAThreePixelDrift) {
    Start();
    Play("move 400 400\nwait 10\n");
    EXPECT_GT(controller->ToolTipCounter, 0.1f);
    Play("move 404 400\nwait 1\n");
    EXPECT_GT(controller->ToolTipCounter, 0.1f) << "4 pixels is still a rest";
    // The previous position was 404, so this is a move of 5, although the pointer is now 9 from
    // where it first rested.
    Play("move 409 400\n", {}, 1); // the move is measured at the end of its frame
    EXPECT_FLOAT_EQ(controller->ToolTipCounter, 0) << "5 pixels is a move";
    EXPECT_TRUE(tooltip->permitir_buscar_estructuraToolTip);
    // Drift is measured from this stored point and not from the previous frame: 411 is 2 away and
    // 412 is 3 away, though the last step is only one pixel.
    tooltip->OriginalPoint = {409, 400};
    Play("move 411 400\nwait 1\n");
    EXPECT_FALSE(tooltip->permitir_buscar_estructuraToolTip) << "a drift of 2 pixels";
    Play("move 412 400\nwait 1\n");
    EXPECT_TRUE(tooltip->permitir_buscar_estructuraToolTip) << "a drift of 3 pixels";
}

TEST_F(Tooltip, ALabelsTextShowsAtOnceAlsoOnAndroid) {
    Start(platform::PlatformKind::Android);
    EXPECT_FLOAT_EQ(tooltip->tiempoMinimo, 0.05f);
    auto& stage = Stage();
    stage.LABELs.selectedLL = std::make_shared<KES::LABELS_lib::ATLAS_LabelList>();
    auto label = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
    // The label's state is filled in by hand, as the test does not rely on a render to mark it as
    // drawn and place it on screen.
    label->NULL_ = false;
    label->texto.SetAllMsg("Sustentaculum tali");
    label->Su_PuntoDeAnclaje_esta_visible = true;
    label->LAST_rendered = true;
    label->Screen_Actual_Position = {400, 400};
    stage.LABELs.selectedLL->Anadir_Label(label);
    setter->run = [&] {
        stage.ACT.LAST.MouseOverGUI = true;
        stage.ACT.LAST.MouseOverLabel_AL = label;
    };
    // The finger lifted: the pointer stays where it touched.
    Play("touch 400 400\nwait 1\ntouch\nwait 4\n");
    // The tooltip takes the translated, wrapped text and not the raw one. The next check rules out
    // a match between two empty strings.
    EXPECT_EQ(controller->ToolTipMsg, label->textoTRANSLATED_WRAPPED);
    EXPECT_FALSE(controller->ToolTipMsg.empty());
    // Held at 2 from then on, it grows again only with the rest.
    EXPECT_GE(controller->ToolTipCounter, 2.0f);
    // Touch has no hover: over the 3D view a resting finger names nothing.
    setter->run = [&] { stage.ACT.LAST.MouseOverGUI = false; };
    // Allows a new search by hand, so that an empty message comes from the resting finger and not
    // from a search that was held back.
    tooltip->permitir_buscar_estructuraToolTip = true;
    Play("wait 2\n");
    EXPECT_TRUE(controller->ToolTipMsg.empty());
}

} // namespace
} // namespace atlas::test
