// The colour-ball editor on scripted frames: the buttons it shows, resizing, bringing a shape to
// the front, clean, copy and paste, deleting points (button and key) and closing with OK.
#include "GuiShellFrames.h"

#include "annotation/ColorShape.h"
#include "annotation/LABELS_Script.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "core/STATER_Script.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace atlas::test {
namespace {

using KES::GUI_lib::GUIStep;
using KES::LABELS_lib::CloudPoint;
using KES::LABELS_lib::ColorShape;
using platform::GuiControlKind;

constexpr int W = 1280, H = 720;

class ColorBallEditor : public GuiShellFrames {
  public:
    void SetUp() override {
        GuiShellFrames::SetUp();
        extraComponents = [](platform::SceneObject& o) { o.addComponent<STATER_Script>(); };
        Build(W, H);
        auto& scene = platform::Scene::current();
        labels = scene.createObject("ARRAYS")->addComponent<LABELS_Script>().get();
        auto* gui = scene.find("GUI");
        modal = gui->getComponentPtr<GUI_MODALWINDOW>();
        bar = gui->getComponentPtr<GUI_BAR>();
        extension = gui->getComponentPtr<GUI_EXTENSION>();
        extension->Generate_InterfaceWindows();
        controller->RenderGUI = true;
        controller->SetCurrentStep(GUIStep::dissection);
        Stage().CAMARA.CurrentOrthoSize = 4; // ortho / 40 = 0.1
        for (auto* od : {&a, &b})
            *od = std::make_shared<KES::ObjDat>();
        a->AdH.colorshapes = {Shape(0.05f, {1, 0, 0, 1}), Shape(0.5f, {0, 1, 0, 1})};
    }
    static KES::ATLAS_Stage& Stage() { return KES::GV::get().STAGEs.main; }
    static std::shared_ptr<ColorShape> Shape(float radius, glm::vec4 colour) {
        auto s = std::make_shared<ColorShape>();
        for (int i = 0; i < 2; ++i) {
            auto p = std::make_shared<CloudPoint>();
            p->V = {static_cast<float>(i), 0.25f, 0};
            p->paintradius = radius;
            p->color = colour;
            s->points.push_back(p);
        }
        return s;
    }
    void Open(const std::shared_ptr<KES::ObjDat>& od) {
        labels->Open_EditingColorBalls(od);
        Frame();
        Frame();
    }
    void Select(const std::shared_ptr<ColorShape>& s) {
        labels->selectedColorShape = s;
        labels->selectedColorShape_CP = s->points.back();
        Frame();
    }
    // A click on the editor's button captioned so, or showing that picture.
    void Press(const std::string& name) {
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Button && (r.caption == name || r.image == name)) {
                const glm::vec2 at = r.screen.center();
                Play("click " + std::to_string(at.x) + " " + std::to_string(H - at.y) + "\nnext\n");
                return;
            }
        ADD_FAILURE() << "no button " << name;
    }
    std::set<std::string> Shown() {
        std::set<std::string> found;
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Button && r.windowId != platform::kNoWindow)
                found.insert(!r.caption.empty() ? r.caption : r.image.empty() ? "picture" : r.image);
        return found;
    }

    LABELS_Script* labels = nullptr;
    GUI_MODALWINDOW* modal = nullptr;
    GUI_BAR* bar = nullptr;
    GUI_EXTENSION* extension = nullptr;
    std::shared_ptr<KES::ObjDat> a, b;
};

TEST_F(ColorBallEditor, EditCasesInOneTable) {
    Open(a);
    ASSERT_EQ(controller->GetCurrentStep(), GUIStep::EditingColorBalls);
    ASSERT_EQ(bar->Get_EasyIF(), &extension->IF_EXT_EDITCOLORBALLS);
    const auto first = a->AdH.colorshapes[0], second = a->AdH.colorshapes[1];
    EXPECT_EQ(Shown(), (std::set<std::string>{"gui_OK", "picture", "TX_SetColorWhite", "CLEAN", "COPY"}));

    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void()> check;
    } cases[] = {
        {"minus stops at 0.001", [&] { Select(first), Press("-"); },
         [&] {
             for (const auto& p : first->points)
                 EXPECT_FLOAT_EQ(p->paintradius, 0.001f);
         }},
        {"plus grows by ortho / 40", [&] { Press("+"); },
         [&] {
             for (const auto& p : first->points)
                 EXPECT_FLOAT_EQ(p->paintradius, 0.101f);
         }},
        {"the set-colour button recolours the selected shape",
         [&] {
             Stage().ACT.CurrentColor = {0, 0, 1, 1}, Press("TX_SetColorWhite");
         },
         [&] {
             for (const auto& p : first->points)
                 EXPECT_EQ(p->color, glm::vec4(0, 0, 1, 1));
             EXPECT_EQ(second->points[0]->color, glm::vec4(0, 1, 0, 1));
         }},
        {"mirror toggles", [&] { Press(">|<"); }, [&] { EXPECT_TRUE(first->simetric); }},
        {"to the front", [&] { Press("*"); },
         [&] {
             EXPECT_EQ(a->AdH.colorshapes, (std::vector<std::shared_ptr<ColorShape>>{second, first}));
         }},
        {"to the front when already last changes nothing", [&] { Press("*"); },
         [&] { EXPECT_EQ(a->AdH.colorshapes.back(), first); }},
        {"copy", [&] { Press("COPY"); },
         [&] {
             ASSERT_EQ(modal->clipboard_colorshapes.size(), 2u);
             EXPECT_NE(modal->clipboard_colorshapes[1], first);
             EXPECT_EQ(modal->clipboard_colorshapes[1]->points[0]->V, first->points[0]->V);
         }},
        {"clean empties the list; the kept selection resizes but does not move",
         [&] { Press("CLEAN"), Press("+"), Press("*"); },
         [&] {
             EXPECT_TRUE(a->AdH.colorshapes.empty());
             EXPECT_FLOAT_EQ(first->points[0]->paintradius, 0.201f);
             EXPECT_EQ(Shown().count("CLEAN"), 0u);
             EXPECT_EQ(Shown().count("PASTE"), 1u);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        c.check();
    }
}

TEST_F(ColorBallEditor, PasteOnAnotherStructureMakesIndependentCopies) {
    Open(a);
    Press("COPY");
    Press("gui_OK");
    EXPECT_EQ(controller->GetCurrentStep(), GUIStep::dissection);
    Open(b);
    Press("PASTE");
    ASSERT_EQ(b->AdH.colorshapes.size(), 2u);
    EXPECT_EQ(b->AdH.colorshapes[0]->points[1]->V, a->AdH.colorshapes[0]->points[1]->V);
    EXPECT_EQ(b->AdH.colorshapes[0]->shape, KES::LABELS_lib::ColorShapeType::ball);
    b->AdH.colorshapes[0]->points[0]->paintradius = 9;
    EXPECT_FLOAT_EQ(modal->clipboard_colorshapes[0]->points[0]->paintradius, 0.05f);
    Press("PASTE");
    EXPECT_NE(b->AdH.colorshapes[0]->points[0], modal->clipboard_colorshapes[0]->points[0]);
}

// The last point of a shape goes with the shape; the Delete key then has nothing to delete.
TEST_F(ColorBallEditor, DeletingTheOnlyPointRemovesTheShape) {
    Open(a);
    const auto first = a->AdH.colorshapes[0];
    first->points.pop_back();
    Select(first);
    platform::LogCapture log;
    Press("TX_destruir");
    EXPECT_TRUE(log.contains("DELETE PRESSED"));
    EXPECT_EQ(a->AdH.colorshapes.size(), 1u);
    EXPECT_TRUE(labels->selectedColorShape.expired());
    EXPECT_EQ(Shown().count("*"), 0u);

    const auto second = a->AdH.colorshapes[0];
    Select(second);
    Play("key Delete\nnext\n");
    EXPECT_EQ(second->points.size(), 1u);
    EXPECT_EQ(labels->selectedColorShape_CP.lock(), second->points[0]);
    labels->selectedColorShape.reset();
    Play("key Delete\nnext\n");
    EXPECT_EQ(second->points.size(), 1u) << "no shape selected: nothing deleted";
}

TEST_F(ColorBallEditor, OkPaintsAtFullSizeAndReturns) {
    Open(a);
    ASSERT_EQ(a->AdH._OverlayTex->width(), 128);
    Play("key Escape\nnext\n");
    ASSERT_TRUE(a->AdH._OverlayTex);
    EXPECT_GE(a->AdH._OverlayTex->width(), 512);
    EXPECT_EQ(controller->GetCurrentStep(), GUIStep::dissection);
    EXPECT_EQ(bar->Get_EasyIF(), nullptr);
}

} // namespace
} // namespace atlas::test
