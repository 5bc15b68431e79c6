// The label editor on scripted frames: its commit (the auto-label mark, a numbered translation
// copied to every language), the sliders it offers, Escape with the colour picture shown, the
// delete, and the close that returns to the step recorded when it opened.
#include "GuiShellFrames.h"

#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV.h"
#include "core/STATER_Script.h"
#include "core/TransLocales.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_TOOLS.h"
#include "platform/base/FrameClock.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace atlas::test {
namespace {

using KES::GUI_lib::GUIStep;
using KES::LABELS_lib::ATLAS_LabelList;
using KES::LABELS_lib::ATLAS_Labels;
using KES::LABELS_lib::LabelPtr;
using platform::GuiControlKind;
using platform::GuiRecord;
namespace T = KES::TRANS_lib;

// Opens the label editor by a long press, changes the label, closes the editor in different ways
// and checks the label's text and mark, the current step and the undo requests. SetUp builds the
// shell with one label in the selected list; Open enters the editing step, and the tests then act
// through the modal window's fields, scripted keys or clicks on records of the last pass. The
// press has to come before a commit, since it records the text and the step to return to.
// Languages are global state, so they are reset around each test.
constexpr int W = 1280, H = 720;

// Holds the panels and the one label the tests share. The pointers are plain and come from
// components of the scene that SetUp builds, so they are of use only while that scene stands.
class LabelEditor : public GuiShellFrames {
  public:
    void SetUp() override {
        GuiShellFrames::SetUp();
        // Starting from a reset, only EN and ES are switched on here. EN is current, so text typed
        // through EditableMsg goes to the English translation.
        T::ResetLocales();
        for (const char* code : {"EN", "ES"})
            T::ToggleLocale(*T::GetLocale(code), true);
        T::SetLocale("EN");
        // The hook has to be set before Build, because the lookups on the GUI object below expect
        // these components to be there.
        extraComponents = [](platform::SceneObject& o) {
            o.addComponent<STATER_Script>();
            o.addComponent<GUI_TRANSEDITOR>();
        };
        Build(W, H);
        auto& scene = platform::Scene::current();
        labels = scene.createObject("ARRAYS")->addComponent<LABELS_Script>().get();
        controller->LABELS_Script_ = labels;
        controller->RenderGUI = true;
        auto* gui = scene.find("GUI");
        modal = gui->getComponentPtr<GUI_MODALWINDOW>();
        stater = gui->getComponentPtr<STATER_Script>();
        bar = gui->getComponentPtr<GUI_BAR>();
        extension = gui->getComponentPtr<GUI_EXTENSION>();
        extension->Generate_InterfaceWindows();
        controller->SetCurrentStep(GUIStep::dissection);
        Stage().LABELs.selectedLL = std::make_shared<ATLAS_LabelList>();
        label = std::make_shared<ATLAS_Labels>();
        label->NULL_ = false;
        label->SetID("lbTalus");
        label->texto.FullMsg(std::string("#ENTalusEN##ESAstrágaloES#"));
        // A non-empty mark to watch: a commit that sees a change empties it, so its survival shows
        // that there was no change or no commit.
        label->FromAutoLabeling = "l123";
        Stage().LABELs.selectedLL->Anadir_Label(label);
    }
    void TearDown() override {
        GuiShellFrames::TearDown();
        T::ResetLocales();
    }
    static KES::ATLAS_Stage& Stage() { return KES::GV::get().STAGEs.main; }

    // A long press on the label in dissection opens its editor.
    void Open() {
        // This is the step the press records, which is why the tests expect dissection after a
        // close.
        controller->SetCurrentStep(GUIStep::dissection);
        labels->OnLabelLargeClick(label);
        Frame();
        Frame();
    }
    std::vector<GuiRecord> Of(GuiControlKind kind) {
        std::vector<GuiRecord> found;
        for (const auto& r : LastPass().controls)
            if (r.kind == kind) found.push_back(r);
        return found;
    }
    // Image and caption must both match exactly, so a captioned button is not found by its image
    // alone. The pointer leads into the last pass and should not be used once another frame has
    // run; null means no such button.
    const GuiRecord* Button(const std::string& image, const std::string& caption = {}) {
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Button && r.image == image && r.caption == caption) return &r;
        return nullptr;
    }
    static std::string ClickOn(const GuiRecord& r) {
        // The script counts y from the bottom: a centre at y 100 is written as 620.
        const glm::vec2 at = r.screen.center();
        return "click " + std::to_string(at.x) + " " + std::to_string(H - at.y) + "\n";
    }
    // Needs both the step and the floating panel, so a false result proves only that one of them
    // has gone; tests that care about the step check it separately.
    bool EditorOpen() const {
        return controller->GetCurrentStep() == GUIStep::EditingLabel &&
               bar->Get_EasyIF() == &extension->IF_EXT_EDITLABEL;
    }

    LABELS_Script* labels = nullptr;
    GUI_MODALWINDOW* modal = nullptr;
    STATER_Script* stater = nullptr;
    GUI_BAR* bar = nullptr;
    GUI_EXTENSION* extension = nullptr;
    LabelPtr label;
};

TEST_F(LabelEditor, TheCommitKeepsTheAutoLabelMarkOnlyWhenNeitherTextNorCloudChanged) {
    struct Case {
        const char* name;
        std::string english, spanish;
        bool cloudChanged;
        bool kept;
    } cases[] = {
        {"unchanged", "Talus", "Astrágalo", false, true},
        {"English changed", "Talus bone", "Astrágalo", false, false},
        {"Spanish changed", "Talus", "Astrágalo derecho", false, false},
        {"cloud changed", "Talus", "Astrágalo", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Text and mark are restored for each case because the commit before may have emptied the
        // mark, and Open then takes this text as the one to compare with.
        label->texto.FullMsg(std::string("#ENTalusEN##ESAstrágaloES#"));
        label->FromAutoLabeling = "l123";
        Open();
        label->texto.SetMsg(T::GetLocale("EN"), c.english);
        label->texto.SetMsg(T::GetLocale("ES"), c.spanish);
        // Set after Open because the long press clears the flag; set earlier, the cloud case would
        // count as unchanged.
        modal->CLOUD_CHANGED = c.cloudChanged;
        modal->EditLabelOK();
        EXPECT_EQ(label->FromAutoLabeling, c.kept ? "l123" : "");
        EXPECT_FALSE(EditorOpen());
        EXPECT_EQ(controller->GetCurrentStep(), GUIStep::dissection);
    }
}

// The length is counted after trimming: a star and twelve digits make 13, so the first case is
// copied without its blanks. The third trims to 12 characters, so it stays as typed, blanks
// included, and in English only.
TEST_F(LabelEditor, OnlyAThirteenCharacterStarTextIsCopiedTrimmedToEveryLanguage) {
    struct Case {
        std::string typed;
        std::string english, spanish;
    } cases[] = {
        {"  *123456789012 \n", "*123456789012", "*123456789012"},
        {"*123456789012", "*123456789012", "*123456789012"},
        {" *12345678901 ", " *12345678901 ", "Astrágalo"},
        {"*1234567890123", "*1234567890123", "Astrágalo"},
        {"1234567890123", "1234567890123", "Astrágalo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("typed \"" + c.typed + "\"");
        label->texto.FullMsg(std::string("#ENTalusEN##ESAstrágaloES#"));
        Open();
        label->texto.EditableMsg(c.typed);
        modal->EditLabelOK();
        // The "-" stands for a missing translation, which would otherwise look like an empty one.
        EXPECT_EQ(label->texto.GetMsg_from_Infos(T::GetLocale("EN")).value_or("-"), c.english);
        EXPECT_EQ(label->texto.GetMsg_from_Infos(T::GetLocale("ES")).value_or("-"), c.spanish);
    }
}

TEST_F(LabelEditor, TheHullHidesTheCavitySliderAndEitherHidesTheDistanceSlider) {
    struct Case {
        float hull, cavity;
        // The slider at 10 is the hull, 60 the cavity and 110 the distance. A cavity of 0.5 drops
        // the one at 110, and a hull of 4 leaves only the one at 10 whatever the cavity is.
        std::vector<float> sliderX; // panel-relative
    } cases[] = {
        {0, 0, {10, 60, 110}},
        {0, 0.5f, {10, 60}},
        {4, 0, {10}},
        {4, 0.5f, {10}},
    };
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE("hull " + std::to_string(c.hull) + " cavity " + std::to_string(c.cavity));
        label->HullZoom = c.hull;
        label->cavity = c.cavity;
        Frame();
        std::vector<float> xs;
        for (const auto& r : Of(GuiControlKind::HorizontalSlider))
            xs.push_back(r.rect.x);
        // The whole list is compared, so the drawing order counts as well as the number of
        // sliders.
        EXPECT_EQ(xs, c.sliderX);
        EXPECT_TRUE(Button("", ">|<")) << "the symmetry button is always there";
    }
}

TEST_F(LabelEditor, EscapeCommitsAndClosesUnlessTheColourPictureIsShown) {
    Open();
    // The text is changed first, so a commit at the first Escape would empty the mark and show
    // itself.
    label->texto.SetMsg(T::GetLocale("EN"), "Talus bone");
    modal->show_EditionLabel_showcolorpicker = true;
    Play("key Escape\n", {}, 2);
    EXPECT_TRUE(EditorOpen()) << "no commit while the picture is shown";
    EXPECT_EQ(label->FromAutoLabeling, "l123");
    EXPECT_EQ(stater->Requested, 0);
    EXPECT_TRUE(Button("", ">|<"));
    EXPECT_TRUE(Button("TX_SetColorWhite"));
    // While the picture is shown, the back button is not drawn either.
    EXPECT_FALSE(Button("gui_prev"));

    modal->show_EditionLabel_showcolorpicker = false;
    Play("key Escape\n", {}, 2);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(label->FromAutoLabeling, "");
    // The commit asks for one undo state, and the count is still the total since SetUp, so the
    // first Escape added none.
    EXPECT_EQ(stater->Requested, 1);
}

TEST_F(LabelEditor, TheColourButtonShowsThePictureAndIsTintedWithTheCurrentColourOnly) {
    label->color = {0.2f, 0.4f, 0.6f, 1.0f}; // the long press makes it the current colour
    Open();
    const GuiRecord* colour = Button("TX_SetColorWhite");
    ASSERT_TRUE(colour);
    EXPECT_EQ(colour->tint, platform::Color(0.2f, 0.4f, 0.6f, 1.0f));
    // White here shows that the tint set for the colour button does not spill over to its
    // neighbour.
    EXPECT_EQ(Button("", ">|<")->tint, platform::Color(1.0f));
    // ClickOn builds its text before Play runs a frame, so the pointer into the old pass is no
    // longer needed by then.
    Play(ClickOn(*colour), {}, 1);
    EXPECT_TRUE(modal->show_EditionLabel_showcolorpicker);
    std::vector<std::string> tips;
    for (const auto& r : Of(GuiControlKind::Button))
        tips.push_back(r.tooltip);
    EXPECT_NE(std::find(tips.begin(), tips.end(), "TX"), tips.end());
    // The picture takes the place of the sliders instead of being drawn beside them.
    EXPECT_TRUE(Of(GuiControlKind::HorizontalSlider).empty());
}

TEST_F(LabelEditor, PressingTheColourPictureHoldsThePickersTimerWhileHoveringRunsItDown) {
    Open();
    modal->show_EditionLabel_showcolorpicker = true;
    auto* tools = platform::Scene::current().find("GUI")->getComponentPtr<GUI_TOOLS>();
    // Starting well below 120 makes the jump caused by a press plain to see.
    tools->ColorPickerTime = 50;
    Frame();
    const GuiRecord* picture = nullptr;
    for (const auto& r : LastPass().controls)
        if (r.kind == GuiControlKind::Button && r.tooltip == "TX") picture = &r;
    ASSERT_TRUE(picture);
    const glm::vec2 at = picture->screen.center();
    const std::string move = "move " + std::to_string(at.x) + " " + std::to_string(H - at.y) + "\n";
    Play(move + "wait 3\n");
    const float dt = platform::FrameClock::fixedStep();
    // The timer loses 20 a second, and hovering must take off more than two steps' worth: with a
    // step of 0.02 s, for example, it has to fall below 49.2.
    EXPECT_LT(tools->ColorPickerTime, 50 - 20 * dt * 2);
    Play("press left\nwait 3\n");
    // Each pressed frame puts the timer back to 120 and one step is then taken off, 119.6 with a
    // step of 0.02 s. Set only once at the press, it would have fallen further during the three
    // waits.
    EXPECT_NEAR(tools->ColorPickerTime, 120 - 20 * dt, 1e-3f) << "held at 120 while pressed";
    EXPECT_TRUE(EditorOpen());
}

TEST_F(LabelEditor, TheDeleteClosesWithoutCommitButRecordsASnapshotAndReturns) {
    Open();
    label->texto.SetMsg(T::GetLocale("EN"), "Talus bone");
    // A tool is chosen first so that finding nothing afterwards shows the delete put it away.
    KES::AA_lib::Set_MouseTool(KES::AA_lib::mouseTool::etiquetando_cloud);
    const GuiRecord* trash = Button("gui_trash");
    ASSERT_TRUE(trash);
    Play(ClickOn(*trash), {}, 1);
    EXPECT_FALSE(EditorOpen());
    EXPECT_EQ(controller->GetCurrentStep(), GUIStep::dissection);
    EXPECT_EQ(stater->Requested, 1);
    EXPECT_EQ(Stage().ACT.AA.MouseTool, KES::AA_lib::mouseTool::nothing);
    // The list keeps its slot and holds null there, so code that walks Labels has to expect empty
    // entries.
    EXPECT_EQ(Stage().LABELs.selectedLL->Labels[0], nullptr) << "the label left the list";
    EXPECT_NE(Stage().LABELs.selectedLabel, label);
    // The English text was changed above, so a commit would have emptied the mark.
    EXPECT_EQ(label->FromAutoLabeling, "l123") << "no commit";
}

TEST_F(LabelEditor, ALongPressPrimesTheEditorWhoseCloseLeavesTheSidePanelOpen) {
    bar->Set_ExtensionInterface(&extension->IF_EXT_ENVIRONMENT);
    // Set to true beforehand so that the false found after Open is the work of the long press.
    modal->CLOUD_CHANGED = true;
    Open();
    ASSERT_TRUE(EditorOpen());
    EXPECT_EQ(modal->last_TEXT, label->texto.FullMsg());
    EXPECT_FALSE(modal->CLOUD_CHANGED);
    EXPECT_EQ(modal->ReturnTO_GUIStep, GUIStep::dissection);
    EXPECT_EQ(modal->ReturnTO_ExtensionFX, &extension->IF_EXT_ENVIRONMENT);
    const GuiRecord* back = Button("gui_prev");
    ASSERT_TRUE(back);
    Play(ClickOn(*back), {}, 1);
    EXPECT_EQ(controller->GetCurrentStep(), GUIStep::dissection);
    EXPECT_EQ(bar->Get_EasyIF(), nullptr);
    // Only the floating panel is closed; the side panel opened before the press is the one
    // recorded for the return.
    EXPECT_EQ(bar->Get_ExtensionIF(), &extension->IF_EXT_ENVIRONMENT);
    EXPECT_EQ(label->FromAutoLabeling, "l123") << "nothing changed";
}

} // namespace
} // namespace atlas::test
