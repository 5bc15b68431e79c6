// The labels during a quiz: the find-point drawing leaves answered and hidden labels out, the
// results drawing marks each label by its answer and names the label under the pointer, the
// find-word drawing restores the view once at a time while the asked anchor is hidden; no
// drawing shows a label's name on the model.
#include "QuizFixture.h"

#include "core/GV.h"
#include "gui/GUI_CONTROLLER.h"
#include "platform/gui/GuiRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using atlas::test::QuizFixture;
using KES::LABELS_lib::LabelPtr;
using platform::GuiControlKind;
using platform::GuiRecord;

// The tests address the labels by their place in the list: 0 is seen, 1 is other and 2 is hidden,
// on the far side of the ball. Changing the order of the adds would change which label a
// CurrentLabelIndex stands for.
class QuizDrawing : public QuizFixture {
  protected:
    void SetUp() override {
        QuizFixture::SetUp();
        seen = Add("Talus", 900);
        other = Add("Navicular", 1000);
        hidden = Add("Cuboid", 960, 600, true);
        StartQuiz();
    }
    std::vector<GuiRecord> Of(GuiControlKind kind, const std::string& image = {}) {
        std::vector<GuiRecord> found;
        // Only the last recorded pass is searched, so a frame has to run before a test looks. With
        // no image given, every control of the kind matches; the records are copies and outlast
        // later frames.
        for (const auto& r : gui->recorder().last().controls)
            if (r.kind == kind && (image.empty() || r.image == image)) found.push_back(r);
        return found;
    }
    // Drawn around the label's marker centre.
    static bool At(const GuiRecord& r, const KES::LABELS_lib::ATLAS_Labels& label) {
        // The control's rectangle is measured from the top of the screen and the label's position
        // from the bottom, hence the flip: y 500 with height 32 has its centre 516 below the top,
        // which becomes H - 516.
        const glm::vec2 c{r.screen.x + r.screen.width / 2, H - (r.screen.y + r.screen.height / 2)};
        return glm::distance(c, label.Screen_Actual_Position) < 1.0f;
    }
    bool NoNames() {
        // A name counts only when drawn in the label_text style; the same text in another style is
        // let through.
        for (const auto& r : gui->recorder().last().controls)
            for (const auto& label : {seen, other, hidden})
                if (!r.caption.empty() && r.caption == label->texto.TransMsg && r.style == "label_text")
                    return false;
        return true;
    }
    LabelPtr seen, other, hidden;
};

TEST_F(QuizDrawing, FindPointDrawsOnlyTheUnansweredSeenLabels) {
    quiz->CurrentLabelIndex = 1;
    // Set on the label directly, which leaves the quiz's AnsweredLabels at 0, so the click at the
    // end can be judged by that counter.
    seen->answered = true;
    Frames(2);
    const auto markers = Of(GuiControlKind::Texture, "GUI_Circle_white");
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_TRUE(At(markers[0], *other));
    EXPECT_EQ(markers[0].tint, other->color) << "the marker keeps the label's colour";
    EXPECT_EQ(Of(GuiControlKind::Texture, "LineWhite").size(), 1u) << "and its leader line";
    EXPECT_FALSE(seen->rendered || hidden->rendered);
    EXPECT_TRUE(other->rendered);
    EXPECT_FALSE(hidden->LAST_anclaje_visible);
    EXPECT_TRUE(other->LAST_anclaje_visible);
    EXPECT_EQ(KES::GV::get().STAGEs.main.ACT.AA.LabelsRendered_Count, 1);
    EXPECT_TRUE(NoNames());
    // A click where the answered label was answers nothing.
    labels->OnLabelClick(seen);
    EXPECT_EQ(quiz->AnsweredLabels, 0);
}

TEST_F(QuizDrawing, TheResultsMarkEachSeenLabelByItsAnswer) {
    // The label other is answered without answer_correct being set, which makes its mark red
    // below.
    seen->answered = seen->answer_correct = true;
    other->answered = true;
    // With -1 no label is being asked, and the labels are drawn as results.
    quiz->CurrentLabelIndex = -1;
    Frames(2);
    const struct {
        LabelPtr label;
        const char* mark;
        const char* line;
    } cases[] = {{seen, "GUI_Circle_green", "LineGreen"}, {other, "GUI_Circle_red", "LineRed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        const auto marks = Of(GuiControlKind::Texture, c.mark);
        ASSERT_EQ(marks.size(), 1u);
        EXPECT_TRUE(At(marks[0], *c.label));
        EXPECT_EQ(Of(GuiControlKind::Texture, c.line).size(), 1u);
    }
    // Each of the two seen labels has a blue button besides its coloured mark.
    EXPECT_EQ(Of(GuiControlKind::Button, "GUI_Circle_blue").size(), 2u);
    EXPECT_TRUE(Of(GuiControlKind::Texture, "GUI_Circle_white").empty()) << "the hidden label is not drawn";
    EXPECT_FALSE(hidden->LAST_anclaje_visible);
    EXPECT_TRUE(NoNames());

    // Unanswered and seen: a white mark and a white line.
    hidden->multiple_surface_POINTARRAY[0]->V.z = -hidden->multiple_surface_POINTARRAY[0]->V.z;
    // Changing the sign of z brings the anchor round to the near side; the first surface point and
    // WorldPosition move together so that they still agree.
    hidden->WorldPosition.z = -hidden->WorldPosition.z;
    // Moving the anchor does not touch the stored visibility, so a foreground pass renews it
    // before the next drawing.
    labels->Comprobar_visibilidad_del_labels(false);
    Frames(2);
    const auto white = Of(GuiControlKind::Texture, "GUI_Circle_white");
    ASSERT_EQ(white.size(), 1u);
    EXPECT_TRUE(At(white[0], *hidden));
    EXPECT_EQ(Of(GuiControlKind::Texture, "LineWhite").size(), 1u);
}

TEST_F(QuizDrawing, TheResultsTooltipNamesTheLabelUnderThePointer) {
    quiz->CurrentLabelIndex = -1;
    Frames(1);
    auto& AA = KES::GV::get().STAGEs.main.ACT.AA;
    auto& mouse = KES::GV::get().MOUSE;
    mouse.current_Screen = other->Screen_Actual_Position;
    AA.MouseOverLabel = true;
    AA.MouseOverGUI_WINDOW = false;
    // Emptied so that a tooltip left by an earlier drawing cannot pass for the expected one.
    controller->ToolTipMsg.clear();
    labels->MakeGUI_Test_WrongAnswer();
    EXPECT_EQ(controller->ToolTipMsg, "Navicular");
    EXPECT_FLOAT_EQ(controller->ToolTipCounter, 2);
    controller->ToolTipMsg.clear();
    AA.MouseOverGUI_WINDOW = true;
    labels->MakeGUI_Test_WrongAnswer();
    EXPECT_EQ(controller->ToolTipMsg, "") << "not over a window";
}

TEST_F(QuizDrawing, FindWordRestoresTheViewOnceAtATimeWhileTheAnchorIsHidden) {
    quiz->Usable_Test_MODE = TEST_Script::Test_MODE_t::FindWord;
    controller->GUI_LABELS = false; // only the calls below draw
    Frames(8);
    quiz->CurrentLabelIndex = 2; // the hidden one
    quiz->TotalVisibleLabels = 3;
    const int before = labels->visibilityChecks;
    // The first call starts the restore; the next two come while it is running and must not start
    // another.
    for (int i = 0; i < 3; ++i)
        labels->MakeGUI_Test_FindWord();
    EXPECT_TRUE(quiz->RestoringView());
    // The limit of 30 frames turns a restore that does not finish into a failure instead of an
    // endless loop.
    for (int i = 0; i < 30 && quiz->RestoringView(); ++i)
        Frame();
    EXPECT_FALSE(quiz->RestoringView());
    EXPECT_EQ(labels->visibilityChecks - before, 1) << "one restore, ending with one visibility pass";
    EXPECT_FALSE(hidden->rendered);

    // A seen asked label gets the target ring and a 32-pixel hit square.
    quiz->CurrentLabelIndex = 1;
    controller->GUI_LABELS = true;
    Frames(2);
    const auto ring = Of(GuiControlKind::Texture, "GUI_Circle_diane");
    ASSERT_EQ(ring.size(), 1u);
    EXPECT_TRUE(At(ring[0], *other));
    EXPECT_TRUE(other->rendered);
    // The 32 pixels are divided by the screen ratio to get the rectangle's units: a ratio of 2
    // would give a width of 16.
    EXPECT_FLOAT_EQ(other->LabelRectangle.width, 32 / controller->ScreenWidthRel);
    EXPECT_TRUE(Of(GuiControlKind::Texture, "GUI_Circle_white").empty());
}

} // namespace
