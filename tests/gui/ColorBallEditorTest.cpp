// The colour-ball editor on scripted frames: the buttons it shows, resizing, bringing a shape to
// the front, clean, copy and paste, deleting points (button and key) and closing with OK.
#include "GuiShellFrames.h"

#include "annotation/ColorShape.h"
#include "annotation/LABELS_Script.h"
#include "core/AtlasStage.h"
#include "core/EncBase64.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "core/STATER_Script.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/SettingsStore.h"
#include "support/platform/TempDataFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace atlas::test {
namespace {

using KES::GUI_lib::GUIStep;
using KES::LABELS_lib::CloudPoint;
using KES::LABELS_lib::ColorShape;
using platform::GuiControlKind;

constexpr int W = 1280, H = 720;

// Runs the editor inside the GUI shell with two structures: a holds two shapes and b starts with
// none. Tests open a structure, press buttons found in the last recorded pass, and then check the
// shapes, the selection and the clipboard.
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
        // The step the editor is opened from, and the one the tests expect to be back at after
        // closing.
        controller->SetCurrentStep(GUIStep::dissection);
        Stage().CAMARA.CurrentOrthoSize = 4; // ortho / 40 = 0.1
        for (auto* od : {&a, &b})
            *od = std::make_shared<KES::ObjDat>();
        // The first radius, 0.05, is smaller than one resize step of 0.1, so a single press of
        // minus reaches the lower limit. The different colours show which shape was recoloured.
        a->AdH.colorshapes = {Shape(0.05f, {1, 0, 0, 1}), Shape(0.5f, {0, 1, 0, 1})};
    }
    static KES::ATLAS_Stage& Stage() { return KES::GV::get().STAGEs.main; }
    // Makes two separate points, at x = 0 and x = 1, with the same radius and colour. Deleting one
    // therefore leaves a shape that still has a point.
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
    // The frames after opening give Shown and Press a pass that was drawn with the editor open.
    void Open(const std::shared_ptr<KES::ObjDat>& od) {
        labels->Open_EditingColorBalls(od);
        Frame();
        Frame();
    }
    // The selection holds weak references, so it does not keep a shape alive. The shape's last
    // point becomes the selected one.
    void Select(const std::shared_ptr<ColorShape>& s) {
        labels->selectedColorShape = s;
        labels->selectedColorShape_CP = s->points.back();
        Frame();
    }
    // A click on the editor's button captioned so, or showing that picture.
    void Press(const std::string& name) {
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Button && (r.caption == name || r.image == name)) {
                // Records measure y from the top and the script from the bottom, hence H - y: a
                // centre at y = 100 is clicked at 620. Play draws new passes, so the function
                // returns at once instead of walking the old list further.
                const glm::vec2 at = r.screen.center();
                Play("click " + std::to_string(at.x) + " " + std::to_string(H - at.y) + "\nnext\n");
                return;
            }
        // Marks the test as failed but does not stop it, so the checks after a missing button
        // still run.
        ADD_FAILURE() << "no button " << name;
    }
    // Names each button in a window by its caption, else by its image, else as "picture". Being a
    // set, it merges buttons with the same name, and buttons outside a window are left out.
    std::set<std::string> Shown() {
        std::set<std::string> found;
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Button && r.windowId != platform::kNoWindow)
                found.insert(!r.caption.empty() ? r.caption : r.image.empty() ? "picture" : r.image);
        return found;
    }

    // The scene owns these components; the plain pointers are valid as long as the scene built in
    // SetUp.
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
    // Only the structure's list owns its shapes: clean must be able to let them go.
    const std::weak_ptr<ColorShape> first = a->AdH.colorshapes[0], second = a->AdH.colorshapes[1];
    // Locks the shape just long enough to copy its list of points, so the test itself never keeps
    // a shape alive. A shape that is gone gives an empty list.
    const auto points = [](const std::weak_ptr<ColorShape>& s) {
        const auto held = s.lock();
        return held ? held->points : std::vector<std::shared_ptr<CloudPoint>>{};
    };
    // With no shape selected, the buttons that act on a shape are absent; the set-colour button is
    // there all the same.
    EXPECT_EQ(Shown(), (std::set<std::string>{"gui_OK", "picture", "TX_SetColorWhite", "CLEAN", "COPY"}));

    // The cases run in order on one open editor and build on each other: plus starts from the
    // radius minus left, the selection made in the first case serves the later ones, and copy must
    // fill the clipboard before clean empties the list.
    struct Case {
        const char* name;
        std::function<void()> act;
        std::function<void()> check;
    } cases[] = {
        {"minus stops at 0.001", [&] { Select(first.lock()), Press("-"); },
         [&] {
             // An empty list would let the loop below pass without checking a single point.
             ASSERT_EQ(points(first).size(), 2u);
             for (const auto& p : points(first))
                 EXPECT_FLOAT_EQ(p->paintradius, 0.001f);
         }},
        {"plus grows by ortho / 40", [&] { Press("+"); },
         [&] {
             // 0.001 left by minus, plus one step of 4 / 40 = 0.1.
             for (const auto& p : points(first))
                 EXPECT_FLOAT_EQ(p->paintradius, 0.101f);
         }},
        {"the set-colour button recolours the selected shape",
         [&] {
             Stage().ACT.CurrentColor = {0, 0, 1, 1}, Press("TX_SetColorWhite");
         },
         [&] {
             for (const auto& p : points(first))
                 EXPECT_EQ(p->color, glm::vec4(0, 0, 1, 1));
             // The shape that is not selected keeps its green.
             EXPECT_EQ(points(second)[0]->color, glm::vec4(0, 1, 0, 1));
         }},
        {"mirror toggles", [&] { Press(">|<"); }, [&] { EXPECT_TRUE(first.lock()->simetric); }},
        {"to the front", [&] { Press("*"); },
         [&] {
             // The front is the end of the list, so the selected shape moves from index 0 to index
             // 1.
             EXPECT_EQ(a->AdH.colorshapes,
                       (std::vector<std::shared_ptr<ColorShape>>{second.lock(), first.lock()}));
         }},
        {"to the front when already last changes nothing", [&] { Press("*"); },
         [&] { EXPECT_EQ(a->AdH.colorshapes.back(), first.lock()); }},
        {"copy", [&] { Press("COPY"); },
         [&] {
             // The list was reordered before the copy, so index 1 of the clipboard matches the
             // first shape. The pointers differ while the positions agree: the clipboard holds new
             // shapes, not references to the structure's own.
             ASSERT_EQ(modal->clipboard_colorshapes.size(), 2u);
             EXPECT_NE(modal->clipboard_colorshapes[1], first.lock());
             EXPECT_EQ(modal->clipboard_colorshapes[1]->points[0]->V, points(first)[0]->V);
         }},
        {"clean empties the list; the selection goes with it, and so do its buttons", [&] { Press("CLEAN"); },
         [&] {
             EXPECT_TRUE(a->AdH.colorshapes.empty());
             // Expiry shows that nothing else, such as the clipboard or the selection, still owns
             // the shapes once the list has let them go.
             EXPECT_TRUE(first.expired());
             EXPECT_TRUE(second.expired());
             EXPECT_TRUE(labels->selectedColorShape.expired());
             const auto shown = Shown();
             for (const char* gone : {"CLEAN", "TX_destruir", ">|<", "*", "-", "+"})
                 EXPECT_EQ(shown.count(gone), 0u) << gone;
             // The clipboard outlives the clean, so pasting is offered.
             EXPECT_EQ(shown.count("PASTE"), 1u);
         }},
    };
    for (const auto& c : cases) {
        // Puts the case's name in the failure message. An ASSERT inside check leaves just that
        // lambda, so the following cases still run.
        SCOPED_TRACE(c.name);
        c.act();
        c.check();
    }
}

// A selection left from another structure is no selection: neither the buttons nor the Delete
// key reach the other structure's balls.
TEST_F(ColorBallEditor, TheEditorNeverActsOnAnotherStructuresShape) {
    b->AdH.colorshapes = {Shape(0.5f, {0, 0, 1, 1})};
    // An owning pointer, so the shape can still be examined after the editor has moved on to the
    // other structure.
    const auto ofA = a->AdH.colorshapes[0];
    Open(a);
    Select(ofA);
    EXPECT_EQ(Shown().count("TX_destruir"), 1u);
    Press("gui_OK");
    Open(b);
    EXPECT_TRUE(labels->selectedColorShape.expired()) << "opening on another structure clears it";
    EXPECT_EQ(Shown(), (std::set<std::string>{"gui_OK", "picture", "TX_SetColorWhite", "CLEAN", "COPY"}));
    // White differs from the shape's red, so a recolouring that reached the old selection would
    // show.
    Stage().ACT.CurrentColor = {1, 1, 1, 1};
    Press("TX_SetColorWhite");
    EXPECT_EQ(ofA->points[0]->color, glm::vec4(1, 0, 0, 1));

    // Set behind the editor's back, the old selection is still refused by the key and the delete.
    labels->selectedColorShape = ofA;
    labels->selectedColorShape_CP = ofA->points.back();
    Play("key Delete\nnext\n");
    // Selected anew, so that the direct call meets the same foreign selection whatever the key
    // press did to it.
    labels->selectedColorShape = ofA;
    labels->selectedColorShape_CP = ofA->points.back();
    modal->Borrar_ColorBall();
    // Neither the key nor the direct call may take a point from either structure, and the refused
    // selection is dropped.
    EXPECT_EQ(ofA->points.size(), 2u);
    EXPECT_EQ(a->AdH.colorshapes.size(), 2u);
    EXPECT_EQ(b->AdH.colorshapes[0]->points.size(), 2u);
    EXPECT_TRUE(labels->selectedColorShape.expired());
}

TEST_F(ColorBallEditor, PasteOnAnotherStructureMakesIndependentCopies) {
    Open(a);
    Press("COPY");
    Press("gui_OK");
    EXPECT_EQ(controller->GetCurrentStep(), GUIStep::dissection);
    Open(b);
    Press("PASTE");
    // b had no shapes of its own, so both come from the clipboard.
    ASSERT_EQ(b->AdH.colorshapes.size(), 2u);
    EXPECT_EQ(b->AdH.colorshapes[0]->points[1]->V, a->AdH.colorshapes[0]->points[1]->V);
    EXPECT_EQ(b->AdH.colorshapes[0]->shape, KES::LABELS_lib::ColorShapeType::ball);
    // Changing a pasted point must not reach the clipboard, whose first radius stays 0.05;
    // otherwise the next paste would carry the change along.
    b->AdH.colorshapes[0]->points[0]->paintradius = 9;
    EXPECT_FLOAT_EQ(modal->clipboard_colorshapes[0]->points[0]->paintradius, 0.05f);
    Press("PASTE");
    EXPECT_NE(b->AdH.colorshapes[0]->points[0], modal->clipboard_colorshapes[0]->points[0]);
}

// The last point of a shape goes with the shape; the Delete key then has nothing to delete.
TEST_F(ColorBallEditor, DeletingTheOnlyPointRemovesTheShape) {
    Open(a);
    const auto first = a->AdH.colorshapes[0];
    // Leaves one point, so that deleting it empties the shape.
    first->points.pop_back();
    Select(first);
    platform::LogCapture log;
    Press("TX_destruir");
    EXPECT_TRUE(log.contains("DELETE PRESSED"));
    EXPECT_EQ(a->AdH.colorshapes.size(), 1u);
    // The local pointer still owns the deleted shape, so this holds only if the selection itself
    // was reset.
    EXPECT_TRUE(labels->selectedColorShape.expired());
    EXPECT_EQ(Shown().count("*"), 0u);

    // With the first shape removed, the former second one has moved to index 0.
    const auto second = a->AdH.colorshapes[0];
    Select(second);
    Play("key Delete\nnext\n");
    EXPECT_EQ(second->points.size(), 1u);
    // After one of the two points is deleted, the selection moves to the one that remains, and its
    // shape stays selected.
    EXPECT_EQ(labels->selectedColorShape_CP.lock(), second->points[0]);
    // Drops the shape but leaves the point selected, to show that the key needs a selected shape
    // as well.
    labels->selectedColorShape.reset();
    Play("key Delete\nnext\n");
    EXPECT_EQ(second->points.size(), 1u) << "no shape selected: nothing deleted";
}

// The scene stored for the next start is taken once the editor's step is gone, so that it holds
// the edit; the undo history gets its entry as before.
TEST_F(ColorBallEditor, ClosingAnEditorStoresTheEditedSceneAsTheLastScene) {
    TempDataFolder folder;
    platform::SettingsStore::resetInstance();
    auto* stater = controller->sceneObject().getComponentPtr<STATER_Script>();
    ASSERT_NE(stater, nullptr);
    // The count goes into the document: the first close must store n="1" and the second n="2". A
    // scene taken before the edit, or left from the previous close, would not match.
    int edits = 0;
    stater->CopyStage = [&] { return "<KEDATA><Edit n=\"" + std::to_string(edits) + "\"/></KEDATA>"; };
    const std::pair<const char*, std::function<void()>> closes[] = {
        {"colour balls", [&] { Open(a), Press("gui_OK"); }},
        {"label",
         [&] {
             // This row sets the return step and the editing step by hand and calls the close
             // directly, without drawing the label editor.
             modal->SET_ReturnTO(nullptr, GUIStep::dissection);
             controller->SetCurrentStep(GUIStep::EditingLabel);
             modal->Close_EditionLabel();
         }},
    };
    for (const auto& [name, close] : closes) {
        SCOPED_TRACE(name);
        ++edits;
        close();
        ASSERT_EQ(controller->GetCurrentStep(), GUIStep::dissection);
        ASSERT_FALSE(stater->states.empty());
        EXPECT_EQ(stater->states.back().document, stater->CopyStage());
        // The stored setting holds the same document as the newest undo entry, but encoded in
        // Base64.
        EXPECT_EQ(platform::SettingsStore::instance().getString("LastState_XML"),
                  KES::ENC_lib::UTF8ToBase64(stater->CopyStage()));
    }
    // Two closes, two undo entries: storing the last scene must not add another.
    EXPECT_EQ(stater->states.size(), 2u);
    platform::SettingsStore::resetInstance();
}

TEST_F(ColorBallEditor, OkPaintsAtFullSizeAndReturns) {
    Open(a);
    // While the editor is open the overlay is painted small, 128 wide; closing must paint it again
    // at 512 or more.
    ASSERT_EQ(a->AdH._OverlayTex->width(), 128);
    // Closes with the Escape key, which has to do the same as the OK button.
    Play("key Escape\nnext\n");
    ASSERT_TRUE(a->AdH._OverlayTex);
    EXPECT_GE(a->AdH._OverlayTex->width(), 512);
    EXPECT_EQ(controller->GetCurrentStep(), GUIStep::dissection);
    EXPECT_EQ(bar->Get_EasyIF(), nullptr);
}

} // namespace
} // namespace atlas::test
