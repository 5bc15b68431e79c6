// The tutorial panel beside the left bar: its tree of headings and explanations in a kinetic
// scroll area, the report button under it, the back button and Escape; and how items join the
// tree.
#include "GuiShellFrames.h"

#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_TUTORIAL.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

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

// A drag begun and ended on a heading, on an explanation (the body) or on the report button is a
// scroll, not a press of that control; a click on the report button opens the report.
TEST_F(TutorialPanel, APressEndingADragNeitherFoldsNorOpensTheReport) {
    auto* heading = tutorial->ROOT->AddItem(Type::titulo, nullptr, "Heading", "GSTUT_H1");
    heading->AddItem(Type::explicacion, nullptr, "Explanation", "GSTUT_P");
    heading->expanded = true;
    const auto Report = [&]() -> const platform::GuiRecord* {
        for (const auto& r : LastPass().controls)
            if (r.kind == GuiControlKind::Button && r.style == "b_transparent" && r.image.empty() &&
                r.rect.height == 20)
                return &r;
        return nullptr;
    };
    const std::pair<const char*, std::function<const platform::GuiRecord*()>> targets[] = {
        {"heading", [&] { return Button("Heading"); }},
        {"explanation", [&] { return Button("Explanation"); }},
        {"report", Report},
    };
    for (const auto& [name, find] : targets) {
        SCOPED_TRACE(name);
        Play("wait 30\n");
        const auto* b = find();
        ASSERT_NE(b, nullptr);
        const int x = static_cast<int>(b->screen.x + b->screen.width / 2);
        const int y = 720 - static_cast<int>(b->screen.y + b->screen.height / 2);
        // Across the control, so that the press and its release both land on it.
        Play("drag " + std::to_string(x - 40) + " " + std::to_string(y) + " " + std::to_string(x + 40) + " " +
                 std::to_string(y) + " 6\n",
             {}, 1);
        const auto* under = find();
        ASSERT_NE(under, nullptr);
        EXPECT_TRUE(under->screen.contains({static_cast<float>(x - 40), 720.0f - static_cast<float>(y)}));
        EXPECT_TRUE(under->screen.contains({static_cast<float>(x + 40), 720.0f - static_cast<float>(y)}))
            << "the drag starts and ends over it";
        EXPECT_TRUE(heading->expanded);
        EXPECT_EQ(bar->Get_ExtensionIF(), &panels->IF_EXT_TUTORIAL);
    }
    // A plain click on the report button still opens the report.
    Play("wait 30\n");
    const auto* report = Report();
    ASSERT_NE(report, nullptr);
    const auto at = report->screen.center();
    const std::string p =
        std::to_string(static_cast<int>(at.x)) + " " + std::to_string(720 - static_cast<int>(at.y));
    Play("move " + p + "\nwait 3\nclick " + p + "\n", {}, 3);
    EXPECT_EQ(bar->Get_ExtensionIF(), &panels->IF_EXT_ERRORREPORT);
}

TEST_F(TutorialPanel, EscapeClosesThePanel) {
    Play("wait 6\nkey Escape\n", {}, 2);
    EXPECT_EQ(bar->Get_ExtensionIF(), nullptr);
}

} // namespace
} // namespace atlas::test
