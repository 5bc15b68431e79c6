// The environment editor drawn by the real window manager: the frame page's key strip and "Add
// key", the indicator editor, the info page, and the per-key visibility of the structures.
#include "TimelineScene.h"

#include "interaction/GUI_CURSOR.h"

#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

namespace atlas::test {
namespace {

using namespace KES::TIMELINE_lib;
using Stage = GUI_ENVIRONMENT::enviroment_stage;

// Drives the environment editor through scripted clicks and typed text, then checks the controls
// drawn in the last pass against the timeline, player and camera state behind them. A test makes
// its keys and opens the menus it needs first, then calls Frame, since the page is drawn only from
// there on. Controls are found by kind, style or caption, and clicked by caption or by the place
// they were drawn at. After each action the tests look the controls up again, because another pass
// has been drawn by then.
class EnvironmentEditor : public TimelineScene {
  protected:
    void Frame(Stage page) {
        editor->stage = page;
        OpenEditor();
        // The panel settles beside the left bar.
        Frames(5);
    }
    // The pointers refer to records of the pass just drawn, in drawing order, so an index stands
    // for a position along the strip. Ask again after running more frames.
    std::vector<const platform::GuiRecord*> Styled(const std::string& style) const {
        std::vector<const platform::GuiRecord*> found;
        for (const auto& c : LastPass().controls)
            if (c.kind == platform::GuiControlKind::Button && c.style == style) found.push_back(&c);
        return found;
    }
    // Corners 0 and 2 are opposite, so half their sum is the centre. Records measure y from the
    // top and the click script from the bottom, hence the flip: a centre at y 100 is sent as
    // kHeight - 100.
    static std::string ClickOn(const platform::GuiRecord& r) {
        const glm::vec2 c = (r.corners[0] + r.corners[2]) * 0.5f;
        return "click " + std::to_string(static_cast<int>(c.x)) + " " +
               std::to_string(static_cast<int>(kHeight - c.y)) + "\n";
    }
    // A null record fails the test but returns only from this helper; the calling test carries on
    // with its next line.
    void Click(const platform::GuiRecord* r) {
        ASSERT_TRUE(r);
        Frames(2, ClickOn(*r));
    }
};

TEST_F(EnvironmentEditor, AddKeyOnAnEmptyTimelineMakesTwoKeysAlsoAfterACleanUp) {
    editor->menu_timeline = true;
    for (const bool cleaned : {false, true}) {
        SCOPED_TRACE(cleaned);
        // The second round starts from a list with no slots at all, so the check for at least 20
        // entries below proves that "Add key" makes the slots again.
        if (cleaned) {
            T().timekeys.clear();
            T().KeyCount = 0;
            T().CurrK = nullptr;
        }
        Frame(Stage::frame);
        EXPECT_TRUE(Styled("GS_KeyFreeze").empty());
        Frames(2, "click \"Add key\"\n");
        ASSERT_EQ(T().KeyCount, 2);
        ASSERT_GE(T().timekeys.size(), 20u);
        EXPECT_EQ(T().CurrK_index, 0);
        EXPECT_EQ(T().CurrK, T().timekeys[0]);
        for (int i = 0; i < 2; ++i)
            EXPECT_EQ(T().timekeys[static_cast<std::size_t>(i)]->PauseDelay, 0);
        EXPECT_EQ(T().timekeys[0]->CameraRotXY, T().timekeys[1]->CameraRotXY);
        EXPECT_EQ(T().timekeys[0]->Zoom, T().timekeys[1]->Zoom);
        // Leaves 20 empty slots and no keys, so that the keys of this round do not count in the
        // next.
        T().timekeys.assign(20, nullptr);
        T().KeyCount = 0;
    }
}

TEST_F(EnvironmentEditor, FourKeysAre45UnitsWideAndThePlayButtonsSitAt223) {
    MakeKeys(4);
    editor->menu_timeline = true;
    Frame(Stage::frame);
    EXPECT_FLOAT_EQ(editor->W(), 300);
    auto keys = Styled("GS_KeyFreeze");
    const auto focused = Styled("GS_KeyFreeze_Focused");
    ASSERT_EQ(focused.size(), 1u);
    // The current key is drawn in a style of its own and is missing from the first list. It is key
    // 0 here, so putting it in front makes list index and key index agree.
    keys.insert(keys.begin(), focused[0]);
    ASSERT_EQ(keys.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(keys[static_cast<std::size_t>(i)]->rect.x, 5 + 45.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(keys[static_cast<std::size_t>(i)]->rect.width, 44);
    }
    // The play buttons' group is recognised by its width alone. With x at 223 it ends at 295, 5
    // units short of the 300 wide panel.
    const platform::GuiRecord* group = nullptr;
    for (const auto& c : LastPass().controls)
        if (c.kind == platform::GuiControlKind::GroupBegin && c.rect.width == 72) group = &c;
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->rect.x, 223);
    EXPECT_FLOAT_EQ(group->rect.height, 24);
    Click(keys[2]);
    EXPECT_EQ(T().CurrK_index, 2);

    // Widths that follow the pauses stay equal while the pauses add up to nothing.
    editor->adjust_keysize = true;
    // A total of zero would leave nothing to divide the strip by, so the widths must fall back to
    // the equal 44.
    for (int i = 0; i < 4; ++i)
        T().timekeys[static_cast<std::size_t>(i)]->PauseDelay = 0;
    player->CountTotalDuration();
    Frames(1);
    for (const auto* key : Styled("GS_KeyFreeze"))
        EXPECT_FLOAT_EQ(key->rect.width, 44);
    // The total is 4, so key 0 takes three quarters of 223 less a gap of 1: 166.25. Key 2 is the
    // focused one since the click, so entry 0 of the plain style is still key 0.
    T().timekeys[0]->PauseDelay = 3;
    T().timekeys[1]->PauseDelay = 1;
    player->CountTotalDuration();
    Frames(1);
    ASSERT_EQ(Styled("GS_KeyFreeze").size(), 3u);
    EXPECT_FLOAT_EQ(Styled("GS_KeyFreeze")[0]->rect.width, 223.0f * 3 / 4 - 1);
}

TEST_F(EnvironmentEditor, TheIndicatorEditorShowsWhenTheCameraMatchesTheKey) {
    MakeKeys(2);
    editor->menu_indicator = true;
    // An X of 20 counts as away from the key and offers the copy button; 5 counts as near and
    // shows the indicator's controls instead.
    orbit->CurrentXY = {20, 0};
    Frame(Stage::frame);
    EXPECT_TRUE(Button("Copy camera position"));
    EXPECT_FALSE(player->cercaniaIndicator);
    orbit->CurrentXY = {5, 0};
    orbit->RealXY = {5, 0};
    Frames(2);
    EXPECT_FALSE(Button("Copy camera position"));
    EXPECT_TRUE(player->cercaniaIndicator);

    auto& key = *T().timekeys[0];
    key.Indicator = TimeIndicatorType::flecha;
    key.IndicatorSize = 2;
    Frames(1);
    // The size's button is the first "-" drawn, looked up anew each round. Four clicks are more
    // than the way from 2 down to 1 needs, so the last ones press against the lower limit.
    for (int i = 0; i < 4; ++i) {
        const platform::GuiRecord* minus = nullptr;
        for (const auto& c : LastPass().controls)
            if (c.kind == platform::GuiControlKind::Button && c.caption == "-" && !minus) minus = &c;
        Click(minus);
    }
    EXPECT_FLOAT_EQ(key.IndicatorSize, 1) << "clamped with a picture";
    // Clicking by caption reaches the angle's "-" instead of the size's.
    Frames(2, "click \"-\"\n");
    EXPECT_FLOAT_EQ(key.IndicatorAngle, 345);
    key.Indicator = TimeIndicatorType::undefined;
    key.IndicatorSize = 0.5f;
    Frames(2);
    EXPECT_FLOAT_EQ(key.IndicatorSize, 0.5f) << "no picture: no clamp";
}

TEST_F(EnvironmentEditor, TheInfoPage) {
    editor->menu_newenvironment = true;
    editor->menu_environmentinfo = true;
    Cam().CameraTargetCurrentPos = {1.25f, 2, 3};
    Frame(Stage::info);
    Frames(2, "click \"New 3D\"\n");
    EXPECT_EQ(bar->Get_ExtensionIF(), &panels->IF_EXT_ENVIRONMENT) << "New 3D does nothing";
    std::vector<const platform::GuiRecord*> fields;
    for (const auto& c : LastPass().controls)
        if (c.kind == platform::GuiControlKind::TextField) fields.push_back(&c);
    ASSERT_EQ(fields.size(), 4u);
    // Field 1 holds the X of the camera target; the edit below must change that coordinate and
    // leave Y at 2.
    EXPECT_EQ(fields[1]->caption, "1.25");
    Frames(2, ClickOn(*fields[1]) + "text \"abc\"\n");
    EXPECT_EQ(Cam().CameraTargetCurrentPos.x, 0) << "letters give 0";
    EXPECT_EQ(Cam().CameraTargetCurrentPos.y, 2);

    Frames(2, "click \"New 2D - Table - Html\"\n");
    EXPECT_EQ(KES::GV::get().STAGEs.main.StageType, KES::ENVIRONMENT_lib::ATLAS_StageTypes::HtmlLayout);
    EXPECT_EQ(bar->Get_ExtensionIF(), nullptr);
    EXPECT_EQ(bar->Get_EasyIF(), &panels->IF_EXT_HTML_easy);
}

class VisibilityKeys : public EnvironmentEditor {
  protected:
    // The base SetUp has to come first, as the editor is used right after it.
    void SetUp() override {
        EnvironmentEditor::SetUp();
        editor->menu_models = true;
    }
    // Counts only the events marked as fixed on key k and skips empty entries, so values a key
    // merely takes over from earlier keys do not add to it.
    static int Fixed(int k) {
        int n = 0;
        for (const auto& E : T().timekeys[static_cast<std::size_t>(k)]->eventos.Get_Eventos())
            if (E && E->eventokey == EventoKey::fixedkey) ++n;
        return n;
    }
};

// With 3 of 10 spheres chosen, the other 7 get a fixed event on key 2 that hides them and another
// on key 3 that shows them again. Keys 1 and 3 therefore still show all ten.
TEST_F(VisibilityKeys, ShowOnlySelectedHidesTheOthersFromTheCurrentKeyOn) {
    MakeKeys(5);
    player->GoKey(2);
    for (int s : {1, 4, 7})
        spheres[static_cast<std::size_t>(s)]->AdH.Select();
    Frame(Stage::frame);
    Frames(2, "click \"  Show only selected models (on this key)\"\n");
    EXPECT_EQ(InPlay().n_selected, 0);
    EXPECT_EQ(T().CurrK_index, 2);
    EXPECT_EQ(Fixed(2), 7) << "the repeats of key 1 are purged";
    EXPECT_EQ(Fixed(3), 7);
    for (int s = 0; s < 10; ++s) {
        const bool chosen = s == 1 || s == 4 || s == 7;
        const auto& t = spheres[static_cast<std::size_t>(s)]->AdT;
        EXPECT_EQ(t.eventos_visibility_find_interpolatedvalue(2), chosen) << s;
        EXPECT_TRUE(t.eventos_visibility_find_interpolatedvalue(3)) << s;
        EXPECT_TRUE(t.eventos_visibility_find_interpolatedvalue(1)) << s;
    }
    // The command cleared the selection, so all ten are selected afresh. With no sphere left to
    // hide, the count must stay at 7.
    for (int s = 0; s < 10; ++s)
        spheres[static_cast<std::size_t>(s)]->AdH.Select();
    Frames(2, "click \"  Show only selected models (on this key)\"\n");
    EXPECT_EQ(Fixed(2), 7) << "all selected: nothing";
    for (int s = 0; s < 10; ++s)
        spheres[static_cast<std::size_t>(s)]->AdH.Deselect();
    Frames(2, "click \"  Show only selected models (on this key)\"\n");
    EXPECT_EQ(Fixed(2), 7) << "none selected: nothing";
    EXPECT_EQ(Fixed(3), 7);
}

TEST_F(VisibilityKeys, ACellOfTheCurrentKeyTogglesAndAnotherKeysCellOnlyGoesThere) {
    MakeKeys(4);
    spheres[3]->informacion->nameTRANSLATED.TransMsg = std::string(40, 'n');
    // The row of visibility cells belongs to the structure clicked last.
    cursor->LastClickedOD = spheres[3];
    Frame(Stage::frame);
    const platform::GuiRecord* name = nullptr;
    for (const auto& c : LastPass().controls)
        if (c.kind == platform::GuiControlKind::Label && c.style == "h5_left") name = &c;
    ASSERT_TRUE(name);
    EXPECT_EQ(name->caption, std::string(25, 'n'));
    // Four cells share the width of 300: 75 each, less a gap of 1. The current key's cell is the
    // taller one.
    auto cells = Styled("bw_greenbutt");
    ASSERT_EQ(cells.size(), 4u);
    for (const auto* c : cells)
        EXPECT_FLOAT_EQ(c->rect.width, 74);
    EXPECT_FLOAT_EQ(cells[0]->rect.height, 19);
    EXPECT_FLOAT_EQ(cells[1]->rect.height, 12);
    Click(cells[0]);
    EXPECT_EQ(Count(" VisibilityClick "), 1);
    // One event on key 0 turns all four cells red, because the later keys have none of their own
    // and follow it. The second click removes that event instead of adding a visible one, so
    // Fixed(0) returns to 0.
    ASSERT_EQ(Styled("bw_redbutt").size(), 4u) << "hidden from that key on";
    EXPECT_EQ(Styled("bw_redbutt")[0]->caption, "*");
    EXPECT_FALSE(spheres[3]->AdT.Get_visibility());
    Click(Styled("bw_redbutt")[0]);
    EXPECT_EQ(Styled("bw_greenbutt").size(), 4u) << "back to following the earlier keys";
    EXPECT_EQ(Fixed(0), 0);

    Click(Styled("bw_greenbutt")[2]);
    EXPECT_EQ(T().CurrK_index, 2);
    EXPECT_EQ(Count("Moving  2  0"), 1);
    EXPECT_EQ(Fixed(2), 0) << "the cell does not change";
}

TEST_F(VisibilityKeys, DeletingVisibilityKeysWithNothingChosenOnlyGoesToTheKey) {
    MakeKeys(3);
    Fix(0, 1, false);
    player->PropagateAllEvents();
    Frame(Stage::frame);
    // Cleared by hand as a probe: finding it true after the click shows that the command moved to
    // the key although it deleted nothing.
    player->showIndicator = false;
    Frames(2, "click \"  Delete visibility keys\"\n");
    EXPECT_EQ(Fixed(1), 1);
    EXPECT_TRUE(player->showIndicator) << "the camera went to the key";
    spheres[0]->AdH.Select();
    Frames(2, "click \"  Delete visibility keys\"\n");
    EXPECT_EQ(Fixed(1), 0);
    // Without its own event, key 1 follows key 0 again, where the sphere is visible.
    EXPECT_TRUE(spheres[0]->AdT.eventos_visibility_find_interpolatedvalue(1));
}

} // namespace
} // namespace atlas::test
