// The GUI pass draws the scene's 3D labels: a marker on each label's placed position, the
// label's text in a box beside it, and the leader line from the second pass on; the switches
// and modes of the shell decide whether the labels are drawn at all.
#include "GuiShellFrames.h"

#include "annotation/GUI_LabelsRenderer.h"
#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "core/GV.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Camera.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace atlas::test {
namespace {

using KES::LABELS_lib::ATLAS_LabelList;
using KES::LABELS_lib::ATLAS_Labels;
using KES::LABELS_lib::LabelPtr;
using platform::GuiControlKind;
using platform::GuiRecord;

// The same height feeds Build and the expected values. Label positions count y from the bottom of
// the screen and GUI rectangles from the top, so the checks turn one into the other with H - y.
constexpr int W = 1280, H = 720;

// SetUp puts the shell into a state where the labels are drawn. A test then changes what it needs,
// calls Frame() and reads the outcome twice: from the records of the last GUI pass, through the
// helpers below, and from the label objects kept in `added`.
class SceneLabels : public GuiShellFrames {
  public:
    void SetUp() override {
        GuiShellFrames::SetUp();
        Build(W, H);
        auto& scene = platform::Scene::current();
        auto* cameraObject = scene.find("Main Camera");
        cameraObject->transform.position = {0, 0, -20};
        auto camera = cameraObject->getComponent<platform::Camera>();
        // Under an orthographic view the distance to a label does not change where it lands on the
        // screen.
        camera->orthographic = true;
        camera->orthographicSize = 5;
        labels = scene.createObject("ARRAYS")->addComponent<LABELS_Script>().get();
        controller->LABELS_Script_ = labels;
        controller->GUI_LABELS = true;
        // Dissection mode, GUI_LABELS and the viewer stage type together let the labels through;
        // the case table further down breaks such conditions one at a time.
        controller->Current_GUIStep = KES::GUI_lib::GUIStep::dissection;
        auto& stage = KES::GV::get().STAGEs.main;
        stage.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
        stage.ACT.LAST.parado = true;
        // The stage keeps a camera position of its own, so it is set to agree with the camera
        // object.
        stage.CAMARA.WorldSpaceCameraPos = cameraObject->transform.position;
        // Add writes into this list, so it must exist before the first label is added.
        stage.LABELs.selectedLL = std::make_shared<ATLAS_LabelList>();
        // The two labels stand on opposite sides of the camera's axis, so the marker test goes
        // through both of its branches for the text box.
        Add("Calcaneus", {-2, 1, 0});
        Add("Talus", {2, -1, 0});
    }

    // The list and `added` hold the same label object. What a pass writes into the label, such as
    // its screen position, can therefore be read back through `added`.
    void Add(const std::string& text, glm::vec3 at) {
        auto label = std::make_shared<ATLAS_Labels>();
        label->NULL_ = false;
        label->SetID("lb" + text);
        label->texto.SetAllMsg(text);
        label->WorldPosition = at;
        KES::GV::get().STAGEs.main.LABELs.selectedLL->Anadir_Label(label);
        added.push_back(label);
    }

    // An empty image name accepts every image. The records are copied out, so a result stays
    // usable after another Frame().
    std::vector<GuiRecord> Of(GuiControlKind kind, const std::string& image = {}) {
        std::vector<GuiRecord> found;
        for (const auto& r : LastPass().controls)
            if (r.kind == kind && (image.empty() || r.image == image)) found.push_back(r);
        return found;
    }
    // Returns the first box with this caption, or null if there is none. The pointer leads into
    // the records of the last pass, so use it before the next Frame().
    const GuiRecord* TextBox(const std::string& text) {
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Box && r.caption == text) return &r;
        return nullptr;
    }
    // Label texts are told from the shell's other boxes by their style, so an unexpected label
    // would be counted as well.
    std::vector<GuiRecord> TextBoxes() {
        std::vector<GuiRecord> found;
        for (const auto& r : Of(GuiControlKind::Box))
            if (r.style == "label_text") found.push_back(r);
        return found;
    }

    LABELS_Script* labels = nullptr;
    std::vector<LabelPtr> added;
};

TEST_F(SceneLabels, EachLabelGetsItsMarkerAndTextAtItsPlacedPosition) {
    Frame();
    auto& AA = KES::GV::get().STAGEs.main.ACT.AA;
    EXPECT_TRUE(AA.LabelsRendered);
    EXPECT_EQ(AA.LabelsRendered_Count, 2);
    EXPECT_EQ(labels->CountRenderedLabels(), 2);
    // The marker is 20 units wide on the GUI's virtual screen. Dividing by the width ratio gives
    // device pixels: a ratio of 0.5 makes it 40 pixels wide.
    const float side = 20 / controller->ScreenWidthRel;
    for (const auto& label : added) {
        SCOPED_TRACE(label->ID());
        EXPECT_TRUE(label->rendered);
        const glm::vec2 c = label->Screen_Actual_Position;
        // The marker square, and the rectangles the pointer tests against, in screen space.
        EXPECT_NEAR(label->LabelRectangle.x, c.x - side / 2, 1e-3f);
        EXPECT_NEAR(label->LabelRectangle.y, c.y - side / 2, 1e-3f);
        EXPECT_NEAR(label->LabelRectangle.width, side, 1e-3f);
        const GuiRecord* box = TextBox(label->texto.GetTransMsg());
        ASSERT_NE(box, nullptr);
        // Beside the marker, on the side away from the view's centre, at the marker's height.
        EXPECT_NEAR(box->screen.y + box->screen.height / 2, H - c.y, 0.5f);
        // The text box keeps a gap of 4 pixels from the marker's edge. With a 20-pixel marker at x
        // 800 the box starts at 800 + 10 + 4 = 814; with one at x 400 it ends at 400 - 10 - 4 =
        // 386.
        if (c.x >= W / 2.0f)
            EXPECT_NEAR(box->screen.x, c.x + side / 2 + 4, 0.5f);
        else
            EXPECT_NEAR(box->screen.x + box->screen.width, c.x - side / 2 - 4, 0.5f);
    }
    const auto markers = Of(GuiControlKind::Texture, "GUI_Circle_white");
    // An assertion, because the lines below index into the vector. They also rely on the markers
    // being recorded in the order in which the labels were added.
    ASSERT_EQ(markers.size(), 2u);
    EXPECT_NEAR(markers[0].screen.x + markers[0].screen.width / 2, added[0]->Screen_Actual_Position.x, 0.5f);
    // The flip at work: a label 432 pixels above the bottom has its marker's centre at 720 - 432 =
    // 288 from the top.
    EXPECT_NEAR(markers[0].screen.y + markers[0].screen.height / 2, H - added[0]->Screen_Actual_Position.y,
                0.5f);
    // A label drawn for the first time has no leader line yet; from the next pass on it has.
    EXPECT_TRUE(Of(GuiControlKind::Texture, "LineWhite").empty());
    Frame();
    // One line for each label, while the number of text boxes stays at two.
    EXPECT_EQ(Of(GuiControlKind::Texture, "LineWhite").size(), 2u);
    EXPECT_EQ(TextBoxes().size(), 2u);
}

// SetUp alone gives a shell that draws both labels, as the test above shows. Each case changes one
// condition of it, so an empty pass can be put down to that change.
TEST_F(SceneLabels, NothingIsDrawnWhenTheShellSaysNo) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing; they reach the
        // shell through the fixture passed in.
        void (*set)(SceneLabels&);
    };
    const Case cases[] = {
        {"labels switched off", [](SceneLabels& t) { t.controller->GUI_LABELS = false; }},
        {"browsing mode",
         [](SceneLabels& t) { t.controller->Current_GUIStep = KES::GUI_lib::GUIStep::viewing_atlas; }},
        {"visibility pass pending", [](SceneLabels& t) { t.labels->waiting_to_finish_visibility = true; }},
        {"a pointer tool",
         [](SceneLabels&) {
             KES::GV::get().STAGEs.main.ACT.AA.MouseTool = KES::AA_lib::mouseTool::etiquetando;
         }},
        {"a page scene",
         [](SceneLabels&) {
             KES::GV::get().STAGEs.main.StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::HtmlLayout;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already called SetUp once and will call TearDown once more at the
        // end, so tearing down first keeps the calls paired. The rebuild stops one case's setting
        // from reaching the next.
        TearDown();
        SetUp();
        c.set(*this);
        Frame();
        EXPECT_TRUE(TextBoxes().empty());
        EXPECT_TRUE(Of(GuiControlKind::Texture, "GUI_Circle_white").empty());
        // The counters must be zero too; a pass that drew nothing but still counted labels would
        // fail here.
        EXPECT_EQ(KES::GV::get().STAGEs.main.ACT.AA.LabelsRendered_Count, 0);
        EXPECT_EQ(labels->CountRenderedLabels(), 0);
    }
}

TEST_F(SceneLabels, TheLabelRendererIsSwitchedOffWhenTheLabelsAreNotDrawn) {
    auto renderer = platform::Scene::current().find("GUI")->getComponent<GUI_LabelsRenderer>();
    ASSERT_TRUE(renderer);
    // The renderer has to be seen enabled first, or the check after the switch would also pass for
    // one that was never on.
    Frame();
    EXPECT_TRUE(renderer->enabled);
    controller->GUI_LABELS = false;
    Frame();
    EXPECT_FALSE(renderer->enabled);
}

// The handler is called directly, without a pointer, so only the mode and the lite switch decide.
// A refused press must leave the selection, the colour, the mode and the open panel as they were.
TEST_F(SceneLabels, ALongPressOpensTheLabelEditorOnlyInDissectionOutsideTheLiteInterface) {
    using KES::GUI_lib::GUIStep;
    struct Case {
        GUIStep mode;
        bool lite;
        bool opens;
    } cases[] = {{GUIStep::dissection, false, true},
                 {GUIStep::dissection, true, false},
                 {GUIStep::viewing_atlas, false, false},
                 {GUIStep::EditingLabel, false, false}};
    auto& stage = KES::GV::get().STAGEs.main;
    auto* gui = platform::Scene::current().find("GUI");
    auto bar = gui->getComponent<GUI_BAR>();
    auto panels = gui->getComponent<GUI_EXTENSION>();
    ASSERT_TRUE(bar && panels);
    // Differs from the red set before each press, so taking over the label's colour shows.
    added[1]->color = {0.2f, 0.4f, 0.6f, 1};
    for (const Case& c : cases) {
        // Mode and lite flag are packed into one number: mode 3 with the lite interface reads 31.
        SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.lite);
        // An accepted press changes all of these, so each case starts again with the other label
        // selected, red as the colour and no panel open.
        stage.LABELs.selectedLabel = added[0];
        stage.ACT.CurrentColor = {1, 0, 0, 1};
        bar->Set_EasyInterface(nullptr);
        controller->Current_GUIStep = c.mode;
        controller->INTERFAZLITE = c.lite;
        platform::LogCapture log;
        labels->OnLabelLargeClick(added[1]);
        // The message is logged for refused presses as well, so it shows that the handler ran, not
        // that the editor opened.
        EXPECT_EQ(log.count(platform::LogLevel::Message, "OnLabelLargeClick"), 1);
        EXPECT_EQ(stage.LABELs.selectedLabel, c.opens ? added[1] : added[0]);
        EXPECT_EQ(stage.ACT.CurrentColor, c.opens ? added[1]->color : glm::vec4(1, 0, 0, 1));
        EXPECT_EQ(controller->GetCurrentStep(), c.opens ? GUIStep::EditingLabel : c.mode);
        EXPECT_EQ(bar->Get_EasyIF(), c.opens ? &panels->IF_EXT_EDITLABEL : nullptr);
    }
}

// The same handler as above, now reached through scripted pointer input, so the marker's hit area
// and the timing of the press count too.
TEST_F(SceneLabels, ALongPressOnADrawnMarkerOpensTheEditorOnThatLabelAlone) {
    Frame();
    Frame();
    // Read after two passes, because drawing is what gives the label its screen position.
    const glm::vec2 c = added[0]->Screen_Actual_Position;
    // Script positions are screen pixels, like the label's (origin bottom left).
    const std::string at =
        std::to_string(static_cast<int>(c.x)) + " " + std::to_string(static_cast<int>(c.y));
    platform::LogCapture log;
    // The button stays down for 64 waits, long enough for a long press. The count of one below
    // shows that holding on does not call the handler again.
    Play("move " + at + "\nwait 3\npress left\nwait 64\nrelease left\nwait 5\n");
    EXPECT_EQ(log.count(platform::LogLevel::Message, "OnLabelLargeClick"), 1);
    EXPECT_EQ(controller->GetCurrentStep(), KES::GUI_lib::GUIStep::EditingLabel);
    EXPECT_EQ(KES::GV::get().STAGEs.main.LABELs.selectedLabel, added[0]);
    // From then on only the edited label is drawn.
    Frame();
    EXPECT_TRUE(added[0]->rendered);
    EXPECT_FALSE(added[1]->rendered || added[1]->LAST_rendered);
    EXPECT_EQ(Of(GuiControlKind::Texture, "GUI_Circle_white").size(), 1u);
}

} // namespace
} // namespace atlas::test
