// The scene overlays of the GUI pass beside the shortcut icons: the colour balls in their editor
// with no 3D labels, and the current timeline key's indicator, sized by the screen height and
// turned about the camera's screen centre.
#include "GuiShellFrames.h"

#include "annotation/GUI_TIMELINE.h"
#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "core/GV.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace atlas::test {
namespace {

using KES::TIMELINE_lib::TimeIndicatorType;
using platform::GuiControlKind;

// There is no SetUp here: each test calls Build itself with the screen size it needs, then
// Frame(), and reads the last pass through the two helpers.
class SceneOverlays : public GuiShellFrames {
  public:
    // Gives the first texture record with this image, or null. It points into the last pass, so it
    // has to be used before the next Frame().
    const platform::GuiRecord* Texture(const std::string& image) {
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Texture && r.image == image) return &r;
        return nullptr;
    }
    // Counts by the name's prefix, so an indicator with the wrong image is noticed where none
    // should be drawn.
    int IndicatorTextures() {
        int n = 0;
        for (const auto& r : LastPass().controls)
            n += r.kind == GuiControlKind::Texture && r.image.starts_with("ind_");
        return n;
    }
};

TEST_F(SceneOverlays, TheKeysIndicatorIsSizedByTheScreenHeightAndTurnedAboutTheCameraCentre) {
    // The height is chosen for round numbers: with IndicatorSize 1 the indicator comes out at 960
    // / 10 = 96 on each side.
    Build(1280, 960);
    auto* timeline = controller->sceneObject().addComponent<GUI_TIMELINE>().get();
    timeline->showIndicator = true;
    // A half-transparent value, so that the tint check can tell it from a fully opaque texture.
    timeline->IndicatorAlpha.a = 0.5f;
    auto& T = KES::GV::get().STAGEs.main.TIMELINE;
    auto key = std::make_shared<KES::TIMELINE_lib::TimeKey>();
    key->IndicatorSize = 1;
    key->IndicatorAngle = 30;
    T.timekeys[0] = key;
    // With one key, 0 is the only index that points at a key; the end of the test uses 1, just
    // past it.
    T.KeyCount = 1;
    T.CurrK_index = 0;
    struct Case {
        TimeIndicatorType kind;
        const char* image; // none: nothing drawn
    };
    for (const Case& c :
         {Case{TimeIndicatorType::flecha, "ind_flecha"}, Case{TimeIndicatorType::movstep, "ind_movstep"},
          Case{TimeIndicatorType::angulo2, nullptr}, Case{TimeIndicatorType::undefined, nullptr}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // The timeline holds this same key object, so changing its kind here is enough for the
        // next pass to see it.
        key->Indicator = c.kind;
        Frame();
        if (!c.image) {
            EXPECT_EQ(IndicatorTextures(), 0);
            continue;
        }
        const auto* drawn = Texture(c.image);
        ASSERT_NE(drawn, nullptr);
        const auto& centre = KES::GV::get().STAGEs.main.CAMARA.CameraScreenCenter;
        EXPECT_FLOAT_EQ(drawn->rect.width, 96);
        EXPECT_FLOAT_EQ(drawn->rect.height, 96);
        // 48 is half of 96: the middle of the texture, not its corner, has to lie on the camera's
        // screen centre.
        EXPECT_FLOAT_EQ(drawn->rect.x + 48, centre.x);
        EXPECT_FLOAT_EQ(drawn->rect.y + 48, centre.y);
        EXPECT_NEAR(drawn->rotation, 30, 1e-3);
        EXPECT_NEAR(drawn->tint.a, 0.5f, 1e-4f);
    }
    // A key index outside the keys shows nothing.
    key->Indicator = TimeIndicatorType::flecha;
    // The kind was set back to one that is drawn, because the last case of the loop draws nothing
    // anyway. Only the index can now be the reason for an empty pass.
    T.CurrK_index = 1;
    Frame();
    EXPECT_EQ(IndicatorTextures(), 0);
}

// The list holds a label and the labels are switched on, so only the mode keeps them away in the
// first half. Going to dissection must turn both flags round, which shows that the setup could
// draw labels all along.
TEST_F(SceneOverlays, TheColourBallEditorDrawsTheBallsAndNoLabels) {
    Build();
    auto* labels = platform::Scene::current().createObject("ARRAYS")->addComponent<LABELS_Script>().get();
    controller->LABELS_Script_ = labels;
    controller->GUI_LABELS = true;
    auto& stage = KES::GV::get().STAGEs.main;
    stage.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
    stage.LABELs.selectedLL = std::make_shared<KES::LABELS_lib::ATLAS_LabelList>();
    auto label = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
    label->NULL_ = false;
    label->texto.SetAllMsg("Talus");
    stage.LABELs.selectedLL->Anadir_Label(label);
    auto& AA = stage.ACT.AA;
    controller->Current_GUIStep = KES::GUI_lib::GUIStep::EditingColorBalls;
    Frame();
    EXPECT_TRUE(AA.ColorBallsRendered);
    EXPECT_FALSE(AA.LabelsRendered);
    // Only the mode changes between the two passes. The flags have to be written anew in each
    // pass, or the balls would still count as rendered.
    controller->Current_GUIStep = KES::GUI_lib::GUIStep::dissection;
    Frame();
    EXPECT_FALSE(AA.ColorBallsRendered);
    EXPECT_TRUE(AA.LabelsRendered);
}

} // namespace
} // namespace atlas::test
