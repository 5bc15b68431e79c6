// The colour panel of the central menu and the colour actions: opening it from the main panel,
// colouring, uncolouring and taking a colour with and without a selection, the lightness step,
// the grey overlay's strength and the panel's timer.
#include "CutScene.h"

#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "interaction/GUI_PICKERCOLOR.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Scene.h"
#include "render/ColorLib.h"
#include "render/MaterialState.h"

#include <gtest/gtest.h>

#include <sstream>

namespace atlas::test {
namespace {

using KES::ASIGNADORES_lib::kNeutralGrey;

// An opaque colour whose channels all differ, so it cannot be mistaken for the neutral grey that
// uncolouring leaves.
constexpr glm::vec4 kTeal{0.1f, 0.6f, 0.5f, 1.0f};

// Adds the picker component to the scene's GUI object and gives the tests short ways to the
// current colour and to taps on pictures. Some tests call the colour actions directly, others go
// through the drawn buttons.
class ColorPanel : public CutScene {
  protected:
    void SetUp() override {
        CutScene::SetUp();
        picker = platform::Scene::current().find("GUI")->addComponent<GUI_PICKERCOLOR>().get();
    }
    // Returns a reference into the global state, so assigning to Current() changes the colour that
    // the actions will use.
    static glm::vec4& Current() { return KES::GV::get().STAGEs.main.ACT.CurrentColor; }
    KES::GV_packs::ObjDatArray& InPlay() { return KES::GV::get().STAGEs.main.GOs.InPlay; }
    void Tap(const std::string& picture) { PlayText("click \"" + picture + "\"", 2); }
    // The pointer pixel (origin bottom left) at the centre of a drawn picture.
    glm::vec2 PixelOf(const std::string& picture) const {
        const auto* r = Drawn(picture);
        // A fatal assertion needs a function that returns void, so the missing picture is reported
        // here and the next line leaves with a zero position.
        EXPECT_NE(r, nullptr) << picture;
        if (!r) return {};
        // The record measures y from the top while the pointer scripts measure it from the bottom.
        // A picture at y 100 with height 40 has its centre at 120, which becomes kHeight - 120.
        return {r->screen.x + r->screen.width / 2,
                static_cast<float>(kHeight) - (r->screen.y + r->screen.height / 2)};
    }
    GUI_PICKERCOLOR* picker = nullptr;
};

TEST_F(ColorPanel, TheMainPanelColourButtonOpensTheColourPanel) {
    // The half transparent start matters: it makes the later check for an alpha of 1 meaningful.
    Current() = {0.8f, 0.2f, 0.2f, 0.5f};
    OpenMenu(0, HitOn(*middle));
    // A nearly spent timer, so a value above 119 afterwards can only come from a refill when the
    // panel opens.
    tools->ColorPickerTime = 7;
    Tap("TX_SetColorWhite");
    EXPECT_EQ(tools->CentralMenu, 52);
    EXPECT_TRUE(bar->CentralMenuOpen());
    EXPECT_FLOAT_EQ(Current().a, 1.0f) << "the hue round trip leaves the colour opaque";
    EXPECT_NEAR(Current().r, 0.8f, 1e-3f);
    EXPECT_GT(tools->ColorPickerTime, 119.0f);
    EXPECT_FLOAT_EQ(picker->pickedColor.a, 1.0f);
    for (const char* picture :
         {"TX_trash", "TX_Dropper", "TX_ColorPicker", "TX_ColorGrey", "TX_SetColorWhite"})
        EXPECT_NE(Drawn(picture), nullptr) << picture;
}

// Colouring: the selected structures in play, else the hit one; uncolouring likewise, closing
// the menu; the dropper takes the hit structure's colour whatever is selected.
TEST_F(ColorPanel, ColourUncolourAndTakeWithNoneAndTwoSelected) {
    Current() = kTeal;
    OpenMenu(52, HitOn(*middle));
    tools->CENTRAL_COLOREAR({});
    EXPECT_EQ(middle->AdH.Get_OverlayColor(), kTeal);
    EXPECT_TRUE(tools->AddStateOnRelease);

    // The hit stays on the middle structure while the other two are selected, which shows that the
    // selection takes precedence over the hit.
    left->AdH.Select();
    right->AdH.Select();
    Current() = {0.9f, 0.1f, 0.1f, 1.0f};
    tools->CENTRAL_COLOREAR({});
    EXPECT_EQ(left->AdH.Get_OverlayColor(), Current());
    EXPECT_EQ(right->AdH.Get_OverlayColor(), Current());
    EXPECT_EQ(middle->AdH.Get_OverlayColor(), kTeal) << "the unselected hit structure keeps its colour";

    tools->CENTRAL_PICK_COLOR({});
    EXPECT_EQ(Current(), kTeal) << "taken from the hit structure";
    EXPECT_EQ(picker->pickedColor, glm::vec4(0.1f, 0.6f, 0.5f, 1.0f));

    tools->TRASH_Color();
    EXPECT_EQ(left->AdH.Get_OverlayColor(), kNeutralGrey);
    EXPECT_EQ(right->AdH.Get_OverlayColor(), kNeutralGrey);
    EXPECT_EQ(middle->AdH.Get_OverlayColor(), kTeal);
    // The menu is checked after one more pass, so the test allows the closing to take effect then.
    Frames(1);
    EXPECT_FALSE(bar->CentralMenuOpen());

    // With the selection gone the same action falls back to the hit structure. This time it is
    // started by a tap on the drawn button instead of a direct call.
    left->AdH.Deselect();
    right->AdH.Deselect();
    OpenMenu(52, HitOn(*middle));
    Tap("TX_trash");
    EXPECT_EQ(middle->AdH.Get_OverlayColor(), kNeutralGrey);
    EXPECT_FALSE(bar->CentralMenuOpen());
}

TEST_F(ColorPanel, WithoutAHitNothingIsColouredOrTaken) {
    // One coloured structure among grey ones lets the final loop catch both errors: a colour
    // spread to the others or a colour taken from this one.
    middle->AdH.Set_OverlayColor(kTeal);
    OpenMenu(52, KES::HITTING_lib::EmptyHit());
    const glm::vec4 before = Current();
    tools->CENTRAL_PICK_COLOR({});
    EXPECT_EQ(Current(), before);
    // Cleared first, so the check below shows that the colouring action raises the flag even when
    // there is nothing to colour.
    tools->AddStateOnRelease = false;
    tools->CENTRAL_COLOREAR({});
    EXPECT_TRUE(tools->AddStateOnRelease);
    tools->TRASH_Color();
    for (auto* od : All())
        EXPECT_EQ(od->AdH.Get_OverlayColor(), od == middle.get() ? kTeal : kNeutralGrey);
    EXPECT_GT(KES::GV::get().LAUNCH.LastFrameScopable, 0);
}

TEST_F(ColorPanel, TheLightnessStepWrapsPastNineTenths) {
    struct Case {
        float from, to;
    };
    // The step is 0.05: 0.8 gives 0.85 and 0.3 gives 0.35, while 0.88 would give 0.93, past 0.9,
    // and so starts again at 0.1.
    for (const Case& c : {Case{0.88f, 0.1f}, Case{0.8f, 0.85f}, Case{0.3f, 0.35f}}) {
        Current() = KES::COLOR_lib::HSL2RGB({0.3f, 0.6f, c.from});
        tools->CENTRAL_CHOOSE_COLOR({});
        EXPECT_NEAR(KES::COLOR_lib::RGB2HSL(Current()).L, c.to, 1e-4f) << c.from;
        EXPECT_FLOAT_EQ(Current().a, 1.0f);
    }
}

TEST_F(ColorPanel, ShiftAndAFullWidthMoveMakeTheGreyOverlayOpaque) {
    OpenMenu(52, HitOn(*middle));
    ASSERT_EQ(tools->GreyIntensity.a, 0.0f);
    std::ostringstream s;
    // Shift is pressed and not released in this script, so the second script below continues with
    // the key held.
    s << "keydown LeftShift\nmove 0 100\nnext\n";
    // The pointer goes to a half, one and one and a half screen widths, which is more travel than
    // full strength needs. The quarter step back must then give 0.75, which shows that the
    // strength stops at 1: a stored 1.5 less 0.25 would still look opaque.
    for (int step = 1; step <= 3; ++step)
        s << "move " << step * kWidth / 2 << " 100\nnext\n";
    PlayText(s.str(), 1);
    EXPECT_FLOAT_EQ(tools->GreyIntensity.a, 1.0f);
    EXPECT_EQ(Drawn("TX_ColorGrey")->tint.a, 1.0f);
    // A quarter width back to the left takes a quarter off.
    s.str("");
    s << "move " << 3 * kWidth / 2 - kWidth / 4 << " 100\nnext\n";
    PlayText(s.str(), 1);
    EXPECT_NEAR(tools->GreyIntensity.a, 0.75f, 1e-4f);
}

// Holding the picture keeps the panel; a release lets the timer run down to the main panel.
TEST_F(ColorPanel, HoldingThePictureKeepsThePanelOpen) {
    OpenMenu(52, HitOn(*middle));
    // The position is read from the drawn record, so the panel must already be open at this point.
    const glm::vec2 at = PixelOf("TX_ColorPicker");
    std::ostringstream s;
    s << "move " << at.x << " " << at.y << "\nnext\nnext\npress left\nwait 200\n";
    PlayText(s.str());
    EXPECT_EQ(tools->CentralMenu, 52);
    // Back at 120 in each pass, less this pass's step.
    const float held = tools->ColorPickerTime;
    EXPECT_GT(held, 119.0f);
    PlayText("release left\nnext\nwait 5\n");
    // The comparison is with the value held during the press, so the test does not depend on the
    // exact time that one pass takes.
    EXPECT_LT(tools->ColorPickerTime, held - 1);
    EXPECT_EQ(tools->CentralMenu, 52);
    PlayText("wait 400\n");
    EXPECT_EQ(tools->CentralMenu, 0);
    // Reaching the main panel also refills the timer: it had run down to leave the colour panel,
    // yet it is above 100 again.
    EXPECT_GT(tools->ColorPickerTime, 100.0f);
}

TEST_F(ColorPanel, LoadColorPickerOpensThePanelTwoFramesLater) {
    OpenMenu(0, HitOn(*middle));
    (void)tools->startRoutine(tools->LoadColorPicker());
    // Starting the routine does not switch the panel at once. The three passes that follow cover
    // its delay of two frames.
    EXPECT_EQ(tools->CentralMenu, 0);
    Frames(3);
    EXPECT_EQ(tools->CentralMenu, 52);
}

TEST_F(ColorPanel, TheSwatchIsNudgedOffGreyAndTheResetIsExact) {
    struct Case {
        glm::vec4 in, shown;
    };
    // Equal neighbouring channels are pushed 0.02 apart. Red equal to green lowers red, 0.3 to
    // 0.28; green equal to blue raises blue, 0.6 to 0.62; three equal channels get both, 0.48 and
    // 0.52. The alpha of 0.2 in the first case is shown as 1.
    for (const Case& c : {Case{{0.3f, 0.3f, 0.7f, 0.2f}, {0.28f, 0.3f, 0.7f, 1}},
                          Case{{0.2f, 0.6f, 0.6f, 1}, {0.2f, 0.6f, 0.62f, 1}},
                          Case{{0.5f, 0.5f, 0.5f, 1}, {0.48f, 0.5f, 0.52f, 1}}}) {
        picker->Refresh_Swatche(c.in);
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(picker->pickedColor[k], c.shown[k], 1e-6f);
        // The texture holds 8 bits per channel, so the pixel may be off by one step of 1/255.
        EXPECT_NEAR(picker->pickedColor_swatche->getPixel(0, 0).r, c.shown.r, 1.0f / 255);
    }
}

// The picker window: the reset is exactly grey; the slider moves the swatch only.
TEST_F(ColorPanel, PickerWindowResetAndSaturation) {
    // The window is drawn from the probe in each GUI pass. It has to be set before the frames run,
    // because the tap looks for a button that has already been drawn.
    guiProbe->onGuiPass = [this] { picker->MakePICKERCOLOR_window(); };
    Frames(2);
    picker->Refresh_Swatche(kTeal);
    Current() = kTeal;
    Tap("gui_trash");
    EXPECT_EQ(Current(), kNeutralGrey);
    EXPECT_EQ(picker->pickedColor, kNeutralGrey);
    // Three equal channels of 128 show that the reset skips the nudge, which would have left red
    // and blue at about 122 and 133.
    EXPECT_EQ(picker->pickedColor_swatche->getPixel32(0, 0), (platform::Color32{128, 128, 128, 255}));
    EXPECT_EQ(picker->ColorPicker_Posicion_picada, glm::vec2(-10, -10));

    Current() = kTeal;
    // This colour has a lightness of 0.55 and a saturation of 0.5 / 0.9, about 0.56. The 0.9 found
    // afterwards must therefore come from the slider value.
    picker->col = {0.8f, 0.3f, 0.3f, 1.0f};
    picker->saturation = 0.9f;
    Frames(1);
    EXPECT_EQ(Current(), kTeal);
    EXPECT_NEAR(KES::COLOR_lib::RGB2HSL(picker->pickedColor).S, 0.9f, 0.05f);
    EXPECT_FLOAT_EQ(picker->Last_saturation, 0.9f);
}

} // namespace
} // namespace atlas::test
