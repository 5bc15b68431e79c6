// The tutorial panel beside the left bar: its tree of headings and explanations in a kinetic
// scroll area, the report button under it, the back button and Escape; and how items join the
// tree.
#include "GuiShellFrames.h"

#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_TUTORIAL.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <string>

namespace atlas::test {
namespace {

using Type = GUI_TUTORIAL::TutorialItem_type;
using platform::GuiControlKind;

class TutorialPanel : public GuiShellFrames {
  public:
    void SetUp() override {
        GuiShellFrames::SetUp();
        Build();
        auto& gui = controller->sceneObject();
        tutorial = gui.addComponent<GUI_TUTORIAL>().get();
        bar = gui.getComponent<GUI_BAR>().get();
        panels = gui.getComponent<GUI_EXTENSION>().get();
        tutorial->CrearTutorial();
        panels->Generate_InterfaceWindows();
        bar->Set_ExtensionInterface(&panels->IF_EXT_TUTORIAL);
    }
    const platform::GuiRecord* Button(const std::string& caption) {
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Button && r.caption == caption) return &r;
        return nullptr;
    }
    void Click(const std::string& caption, const std::string& before = "") {
        const auto* b = Button(caption);
        ASSERT_NE(b, nullptr) << caption;
        const int x = static_cast<int>(b->screen.x + b->screen.width / 2);
        const int y = 720 - static_cast<int>(b->screen.y + b->screen.height / 2);
        const std::string at = std::to_string(x) + " " + std::to_string(y);
        Play(before + "move " + at + "\nwait 3\nclick " + at + "\n", {}, 3);
    }

    GUI_TUTORIAL* tutorial = nullptr;
    GUI_BAR* bar = nullptr;
    GUI_EXTENSION* panels = nullptr;
};

TEST_F(TutorialPanel, TheEmptyTreeShowsTheBackAndReportButtons) {
    Frame();
    Frame();
    EXPECT_EQ(tutorial->ROOT->text, "tutorial_root");
    EXPECT_FLOAT_EQ(tutorial->h, 70) << "the content height";
    const platform::GuiRecord* back = nullptr;
    const platform::GuiRecord* report = nullptr;
    for (const auto& r : LastPass().controls) {
        if (r.kind != GuiControlKind::Button) continue;
        if (r.image == "gui_prev") back = &r;
        if (r.style == "b_transparent" && r.rect.y == 20 && r.rect.height == 20) report = &r;
    }
    ASSERT_NE(back, nullptr);
    ASSERT_NE(report, nullptr);
    EXPECT_FLOAT_EQ(report->rect.width, tutorial->DH_Tutorial.RECT_int.width);
    // 20 below the top of the scroll area, which starts 30 below the panel's top.
    EXPECT_NEAR(report->placed.y - panels->IF_EXT_TUTORIAL.TotalArea.y, 50, 0.5f);
}

TEST_F(TutorialPanel, AddingGrowsTheSlotsAndReplacesAnUndefinedItem) {
    auto& root = *tutorial->ROOT;
    auto* first = root.AddItem(Type::titulo, nullptr, "first", "GSTUT_H1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(root.Childs.size(), 2u) << "an empty slot follows the used ones";
    EXPECT_EQ(first->root, &root);
    EXPECT_EQ(root.LastChild, first);
    // A full array (no empty slot) grows by one.
    root.Childs.pop_back();
    auto* second = root.AddItem(Type::explicacion, nullptr, "second", "GSTUT_P");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(root.Childs.size(), 3u);
    EXPECT_EQ(root.Childs[1].get(), second);
    // A slot holding an undefined item is taken first.
    root.Childs[0]->tipo = Type::undefined;
    auto* third = root.AddItem(Type::titulo, nullptr, "third", "GSTUT_H1");
    EXPECT_EQ(root.Childs[0].get(), third);
    EXPECT_EQ(root.Childs.size(), 4u);
}

TEST_F(TutorialPanel, AHeadingPressFoldsItAndAnExplanationPressFoldsItsParent) {
    auto* heading = tutorial->ROOT->AddItem(Type::titulo, nullptr, "Heading", "GSTUT_H1");
    heading->AddItem(Type::explicacion, nullptr, "Explanation", "GSTUT_P");
    auto* empty = tutorial->ROOT->AddItem(Type::titulo, nullptr, "Empty heading", "GSTUT_H1");
    Frame();
    EXPECT_EQ(Button("Explanation"), nullptr);
    Click("Heading");
    EXPECT_TRUE(heading->expanded);
    ASSERT_NE(Button("Explanation"), nullptr);
    Click("Explanation");
    EXPECT_FALSE(heading->expanded);
    // A heading without children toggles and shows nothing more.
    const float before = tutorial->h;
    Click("Empty heading");
    EXPECT_TRUE(empty->expanded);
    EXPECT_FLOAT_EQ(tutorial->h, before);
}

TEST_F(TutorialPanel, APressEndingADragNeitherFoldsNorOpensTheReport) {
    auto* heading = tutorial->ROOT->AddItem(Type::titulo, nullptr, "Heading", "GSTUT_H1");
    Frame();
    const auto* b = Button("Heading");
    ASSERT_NE(b, nullptr);
    const int x = static_cast<int>(b->screen.x + b->screen.width / 2);
    const int y = 720 - static_cast<int>(b->screen.y + b->screen.height / 2);
    Play("drag " + std::to_string(x) + " " + std::to_string(y - 40) + " " + std::to_string(x) + " " +
             std::to_string(y) + " 6\n",
         {}, 1);
    EXPECT_FALSE(heading->expanded);
    EXPECT_EQ(bar->Get_ExtensionIF(), &panels->IF_EXT_TUTORIAL);
}

TEST_F(TutorialPanel, EscapeClosesThePanel) {
    Play("wait 6\nkey Escape\n", {}, 2);
    EXPECT_EQ(bar->Get_ExtensionIF(), nullptr);
}

} // namespace
} // namespace atlas::test
