// The table panel and the table drawing frame by frame: its buttons by account and copy
// restriction, the narrow layout below 1000 units, the delete mode, which edits can be undone,
// rows that never get lower, and leaving while editing.
#include "GuiShellFrames.h"

#include "browser/GUI_TABLEVIEWER.h"
#include "browser/HtmlPage.h"
#include "core/AtlasStage.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace {
using platform::GuiControlKind;
using platform::GuiRecord;
using Step = KES::GUI_lib::GUIStep;

// Adds the table viewer to the shell scene and looks controls up in the records of the last drawn
// pass. The lookups return copies, which outlive later frames but keep the position of their own
// pass, so draw a frame after a change before looking up what to click.
class TablePanel : public atlas::test::GuiShellFrames {
  public:
    GUI_TABLEVIEWER* viewer = nullptr;
    STATER_Script* stater = nullptr;
    int screenWidth = 1280;

    void Make(int width = 1280) {
        screenWidth = width;
        // Has to run first, since the controller and the drawer used below belong to the scene it
        // builds.
        Build(width, 720, 96);
        auto& gui = controller->sceneObject();
        controller->GUI_TRANSEDITOR_Script = gui.addComponent<GUI_TRANSEDITOR>().get();
        stater = gui.addComponent<STATER_Script>().get();
        viewer = gui.addComponent<GUI_TABLEVIEWER>().get();
        // Reads `viewer` and `screenWidth` at each draw, so both must be set before the next
        // frame.
        drawer->draw = [this] { viewer->MakeCONTENTs({0, 0, static_cast<float>(screenWidth), 700}); };
        // A demo account gets no edit button, and most tests here start from the editable panel.
        KES::GV::get().USER.CREDS.demo = false;
        // Once these frames are drawn, a test can query the controls straight after Make.
        Frame();
        Frame();
    }
    // Keeps the order in which the controls were recorded; tests rely on it when they take
    // front(), back() or an index.
    std::vector<GuiRecord> Where(const std::function<bool(const GuiRecord&)>& keep) {
        std::vector<GuiRecord> out;
        for (const auto& r : LastPass().controls)
            if (keep(r)) out.push_back(r);
        return out;
    }
    std::vector<GuiRecord> Pictured(const std::string& image) {
        return Where([&](const GuiRecord& r) { return r.image == image; });
    }
    std::vector<GuiRecord> Captioned(const std::string& caption) {
        // Only buttons count, so a label that happens to show "<" or "+" is not mistaken for a
        // control.
        return Where(
            [&](const GuiRecord& r) { return r.kind == GuiControlKind::Button && r.caption == caption; });
    }
    void Click(const GuiRecord& r) {
        const glm::vec2 c = r.screen.center();
        // Records measure y downwards and the script upwards, so a centre at y 100 is clicked at
        // 620. The 720 must match the height Make builds with.
        Play("click " + std::to_string(static_cast<int>(c.x)) + " " +
                 std::to_string(720 - static_cast<int>(c.y)) + "\n",
             {}, 1);
    }
};

TEST_F(TablePanel, TheEditButtonIsForAuthorsOfScenesThatMayBeCopied) {
    Make();
    const struct {
        bool demo, anticopy;
        std::size_t edit, padlock;
    } cases[] = {{false, false, 1, 0}, {false, true, 0, 1}, {true, false, 0, 0}, {true, true, 0, 1}};
    // The copy restriction wins over the account: with both flags set the padlock shows and the
    // edit button does not. The back button is present in all four cases.
    for (const auto& c : cases) {
        KES::GV::get().USER.CREDS.demo = c.demo;
        KES::Pack::STAGEs().main.anticopy = c.anticopy;
        Frame();
        EXPECT_EQ(Pictured("gui_editbutt").size(), c.edit) << c.demo << c.anticopy;
        EXPECT_EQ(Pictured("gui_anticopy_closed").size(), c.padlock) << c.demo << c.anticopy;
        EXPECT_EQ(Pictured("gui_prev").size(), 1u);
    }
}

TEST_F(TablePanel, TheBackButtonStandsBesideTheFoldedMenuButton) {
    Make();
    const auto& bar = *platform::Scene::current().findComponent<GUI_BAR>();
    // The rectangle compared below is that of the folded bar only while this holds.
    ASSERT_TRUE(bar.LeftBarHidden);
    const auto back = Pictured("gui_prev");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FALSE(back[0].screen.overlaps(bar.LEFT_windowRectangle));
    EXPECT_FALSE(back[0].screen.overlaps(Pictured("gui_editbutt").at(0).screen));
}

TEST_F(TablePanel, NarrowScreensShowEachRowAsABlock) {
    // The two widths sit on either side of the limit: 999 gives the block layout and 1000 the
    // ordinary one.
    for (const int width : {999, 1000}) {
        Make(width);
        // Checks that no correction changed the width, otherwise the case would not test the limit
        // it names.
        ASSERT_EQ(controller->ScreenWidthCorrected, width);
        const bool narrow = width < 1000;
        EXPECT_EQ(!Where([](const GuiRecord& r) { return r.style == "h4_left"; }).empty(), narrow) << width;
        EXPECT_EQ(!Where([](const GuiRecord& r) { return r.style == "h4_center"; }).empty(), !narrow)
            << width;
        // Each width needs a freshly built scene. Ending on SetUp leaves the fixture ready for the
        // TearDown that gtest calls itself.
        TearDown();
        SetUp();
    }
}

TEST_F(TablePanel, EditingAndLeavingWhileEditing) {
    Make();
    Click(Pictured("gui_editbutt")[0]);
    ASSERT_TRUE(viewer->EditingTable);
    // The click changes the mode, and one more frame makes the recorded pass show the controls of
    // that mode.
    Frame();
    EXPECT_FALSE(Captioned("<").empty());
    EXPECT_EQ(Captioned("+").size(), 2u); // a column and a row
    // Delete mode: no column buttons, no header area over the first column, no "+".
    Click(Captioned("#")[0]);
    ASSERT_TRUE(viewer->deletemode);
    Frame();
    EXPECT_TRUE(Captioned("<").empty());
    EXPECT_TRUE(Captioned(">").empty());
    EXPECT_TRUE(Captioned("+").empty());
    // A reference into the viewer, so the counts checked at the end see the edits made by the
    // clicks.
    const auto& t = *viewer->CurrentTable;
    // The first column cannot be deleted: 3 columns and 2 rows give 2 + 2 = 4 bins.
    EXPECT_EQ(Pictured("gui_trash").size(), (t.cols.size() - 1) + t.tr.size());
    // Only deleting or moving a column can be undone.
    const struct {
        const char* name;
        // A function rather than a record, because each edit changes the layout and the button has
        // to be found again just before its click. Column buttons are recorded before row buttons,
        // so front() is a column's and back() a row's.
        std::function<GuiRecord()> button;
        int states;
    } cases[] = {
        {"move a row", [&] { return Pictured("gui_upcurvedarrow").back(); }, 0},
        {"delete a row", [&] { return Pictured("gui_trash").back(); }, 0},
        {"move a column", [&] { return Pictured("gui_upcurvedarrow").front(); }, 1},
        {"delete a column", [&] { return Pictured("gui_trash").front(); }, 1},
    };
    for (const auto& c : cases) {
        // Requested is a running count, so each case compares against its own starting value.
        const int before = stater->Requested;
        Click(c.button());
        EXPECT_EQ(stater->Requested - before, c.states) << c.name;
        Frame();
    }
    // Moving keeps the counts and each deletion takes one away: 3 columns become 2, and 2 rows
    // become 1.
    EXPECT_EQ(t.cols.size(), 2u);
    EXPECT_EQ(t.tr.size(), 1u);
    // The back button still leaves the panel.
    auto& gui = controller->sceneObject();
    auto* bar = gui.getComponentPtr<GUI_BAR>();
    auto* windows = gui.getComponentPtr<GUI_EXTENSION>();
    Click(Pictured("gui_prev")[0]);
    EXPECT_FALSE(viewer->EditingTable);
    EXPECT_EQ(controller->GetCurrentStep(), Step::dissection);
    EXPECT_EQ(bar->Get_ExtensionIF(), &windows->IF_EXT_BROWSER);
}

TEST_F(TablePanel, AResizeStopsAtTheNarrowestColumn) {
    Make();
    viewer->EditingTable = true;
    auto& t = *viewer->CurrentTable;
    t.cols = {0.06f, 0.47f, 0.47f};
    Frame();
    // Taken before both clicks, so the last check covers the refused narrowing as well as the
    // accepted one: neither requests an undo state.
    const int before = stater->Requested;
    Click(Captioned("<").front()); // narrows the first column
    EXPECT_FLOAT_EQ(t.cols[0], 0.06f);
    t.cols = {0.2f, 0.4f, 0.4f};
    Frame();
    Click(Captioned("<").front());
    // One click moves 0.03 of the width from the first column to its neighbour: 0.2 becomes 0.17
    // and 0.4 becomes 0.43, and the sum stays 1.
    EXPECT_NEAR(t.cols[0], 0.17f, 1e-5f);
    EXPECT_NEAR(t.cols[1], 0.43f, 1e-5f);
    EXPECT_EQ(stater->Requested, before);
}

TEST_F(TablePanel, RowsNeverGetLower) {
    Make();
    auto& t = *viewer->CurrentTable;
    // Five lines go into the second cell while the first one is measured below, so the height
    // found there has to come from the whole row.
    t.tr[0][1]->SetAllMsg("a\nb\nc\nd\ne");
    Frame();
    Frame();
    std::vector<GuiRecord> firsts = Where([&](const GuiRecord& r) {
        // First cells are drawn in the header style.
        return r.kind == GuiControlKind::Label && r.style == "h3_center" &&
               r.caption == t.tr[0][0]->GetTransMsg();
    });
    // Both rows carry the same text in their first cell, so one caption finds them both, in row
    // order.
    ASSERT_EQ(firsts.size(), 2u);
    EXPECT_GT(firsts[0].rect.height, 60);
    // The second row has no long text of its own, yet it is as high as the tall row above it.
    EXPECT_FLOAT_EQ(firsts[1].rect.height, firsts[0].rect.height);
}

TEST_F(TablePanel, EveryTextOfATableIsQueuedForTranslationUnderItsOwnName) {
    Make();
    auto MT = std::make_shared<KES::TASK_lib::MultiTASK>("TRANSLATE");
    viewer->TranslateTable(*MT, viewer->CurrentTable);
    std::vector<std::string> ids;
    for (const auto& TI : MT->tasks)
        if (TI) ids.push_back(TI->ID());
    // Title and notes come first, then the headers, then the cells row by row; "td1-2" is row 1,
    // column 2, both counted from 0.
    EXPECT_EQ(ids, (std::vector<std::string>{"titulo", "anotaciones", "th0", "th1", "th2", "td0-0", "td0-1",
                                             "td0-2", "td1-0", "td1-1", "td1-2"}));
    for (const auto& TI : MT->tasks) {
        if (TI) {
            EXPECT_TRUE(TI->ready) << TI->ID() << ": no numbered translation to wait for";
        }
    }
}

} // namespace
