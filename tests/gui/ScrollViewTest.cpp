// Kinetic scroll views driven by scripted input through the press detector.
#include "GuiShellFrames.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "interaction/AA_lib.h"
#include "interaction/GV_packs_MOUSE.h"
#include "platform/gui/Gui.h"
#include "platform/system/SystemInfo.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
using KES::AA_lib::mouseStep;
using platform::Gui;
using platform::PlatformKind;

// The content is 200 * 20 = 4000 high in a view of 400, so there is far more to scroll than the
// drags below ask for.
constexpr float kRows = 200, kRowHeight = 20;

// DH holds the state of one scroll view between passes. In each pass the drawer hands it to
// DraggableScrollView, which draws the rows through DH.FxH. Cases either play scripted input
// through that whole path or use StepAt to call ScrollDrag with pointer values set by hand.
class ScrollView : public atlas::test::GuiShellFrames {
  public:
    DragHelper DH;
    // `clicks` counts every press the button reports, `counted` only those outside a drag; the
    // difference shows a release that merely ended a drag.
    int clicks = 0, counted = 0;
    int views = 1;
    bool slider = false;

    void SetUp() override {
        GuiShellFrames::SetUp();
        Build(1280, 720, 96);
        // Table calls SetUp again on the same object, where the member initialisers do not run a
        // second time, so each field is reset by hand.
        DH = DragHelper();
        clicks = counted = 0;
        views = 1;
        slider = false;
        DH.RECT_EXT = {0, 0, 300, 400};
        DH.RECT_ACTIVE = {0, 0, 300, 400};
        DH.RECT_int = {0, 0, 300, kRows * kRowHeight};
        DH.FxH = std::make_shared<KES::FxHandler>([this](const KES::FxArgs&) { Content(); });
        drawer->draw = [this] {
            // `views` is read in every pass, so a case can change it after SetUp.
            for (int i = 0; i < views; ++i)
                controller->DraggableScrollView(DH);
        };
    }
    // One button over the whole content (so that a press and its release are on it), or a
    // slider at the top.
    void Content() {
        if (slider) {
            Gui::horizontalSlider({0, 0, 300, 40}, 0.5f, 0, 1);
            return;
        }
        if (Gui::button({0, 0, 300, kRows * kRowHeight}, "rows")) {
            ++clicks;
            // This is how content is expected to use the scroll view: the button itself does not
            // know that the press was a drag.
            if (!DH.LAST_dragging) ++counted;
        }
    }
    // One drag step now, inside a pass, with the pointer moved `d` pixels right of the press.
    bool StepAt(float d, float direction = 1) {
        bool result = false;
        // The lambda borrows the arguments and `result` by reference, so it serves only the
        // Frame() below; the next StepAt or SetUp puts another in its place.
        drawer->draw = [&] {
            auto& mouse = KES::Pack::MOUSE();
            KES::Pack::STAGEs().main.ACT.AA.LeftMouseStep = mouseStep::dragging;
            KES::Pack::STAGEs().main.ACT.LAST.LeftMouseStep = mouseStep::dragging;
            mouse.current_Screen = DH.MouseScreenStart + glm::vec2(d, 0);
            // The vertical difference is 3 whatever `d` is. A step with `d` = 2 is still refused
            // on Linux, so the threshold looks at the distance from the press and not at these
            // differences.
            mouse.differenceX = mouse.differenceX_interpolated = -d;
            mouse.differenceY = mouse.differenceY_interpolated = 3;
            result = controller->ScrollDrag(DH, direction);
        };
        Frame();
        return result;
    }
};

// Pointer at (100, 200) of the screen from the top: 520 from the bottom.
constexpr const char* kDrag30 = "move 100 520\npress left\nwait 1\nmove 100 550\nwait 3\n";

TEST_F(ScrollView, Table) {
    struct Case {
        const char* name;
        std::function<void(ScrollView&)> run;
    };
    const Case cases[] = {
        {"a 30-pixel drag eases toward the target by at most a quarter a frame",
         [](ScrollView& t) {
             float before = t.DH.ScrollV2.y;
             // The check runs during the play, each time against the previous position. From 0
             // with the target at 100, one frame may move the view by 25 at most; the small term
             // allows for rounding.
             t.Play(kDrag30, [&] {
                 const float moved = std::abs(t.DH.ScrollV2.y - before);
                 EXPECT_LE(moved, 0.25f * std::abs(t.DH.ScrollV2_searched.y - before) + 1e-3f);
                 before = t.DH.ScrollV2.y;
             });
             // A move of 30 pixels sets a target beyond 100, so at the end the view is still on
             // its way there.
             EXPECT_GT(t.DH.ScrollV2_searched.y, 100.0f);
             EXPECT_GT(t.DH.ScrollV2.y, 0.0f);
             EXPECT_LT(t.DH.ScrollV2.y, t.DH.ScrollV2_searched.y);
         }},
        {"the release after a drag does not press what reads the last drag",
         [](ScrollView& t) {
             t.Play(std::string(kDrag30) + "release left\nnext\n", {}, 2);
             // The button covers the whole content, so the release lands on it and is reported;
             // only LAST_dragging keeps it from counting.
             EXPECT_EQ(t.clicks, 1);
             EXPECT_EQ(t.counted, 0);
         }},
        {"a tap still presses",
         [](ScrollView& t) {
             t.Play("click 100 520\n", {}, 2);
             EXPECT_EQ(t.counted, 1);
         }},
        {"3 pixels drag on Linux, 2 do not",
         [](ScrollView& t) {
             // The shorter move has to come first: once a drag has begun, smaller moves count as
             // well, as a later case shows.
             EXPECT_FALSE(t.StepAt(2));
             EXPECT_TRUE(t.StepAt(3));
         }},
        {"11 pixels drag on Android, 10 do not",
         [](ScrollView& t) {
             platform::SystemInfo::setPlatform(PlatformKind::Android);
             EXPECT_FALSE(t.StepAt(10));
             EXPECT_TRUE(t.StepAt(11));
         }},
        {"once dragging any move drags",
         [](ScrollView& t) {
             EXPECT_TRUE(t.StepAt(3));
             EXPECT_TRUE(t.StepAt(3)); // LAST2 now set
             // Half a pixel is far below the threshold of 3 and passes only because of the two
             // steps before it.
             EXPECT_TRUE(t.StepAt(0.5f));
         }},
        {"a wheel notch moves the target 500 against its sign, unclamped",
         [](ScrollView& t) {
             t.Play("move 100 520\naxis \"Mouse ScrollWheel\" 1\nnext\n");
             // The view starts at 0, so one notch up takes the target to 0 - 500, and no limit at
             // the top holds it back.
             EXPECT_FLOAT_EQ(t.DH.ScrollV2_searched.y, -500.0f);
             EXPECT_LT(t.DH.ScrollV2.y, 0.0f);
         }},
        {"a held slider blocks the drag",
         [](ScrollView& t) {
             t.slider = true;
             // 700 from the bottom is 20 from the top, inside the 40-pixel slider. The move of 40
             // pixels would be a drag anywhere else in the view.
             t.Play("move 150 700\npress left\nwait 1\nmove 150 660\nwait 3\nrelease left\nnext\n",
                    [&] { EXPECT_FALSE(t.DH.dragging); });
             EXPECT_EQ(t.DH.ScrollV2_searched, glm::vec2(0.0f));
         }},
        {"a view drawn twice in a frame takes one step",
         [](ScrollView& t) {
             t.views = 2;
             t.DH.ScrollV2_searched = {0, 100};
             t.Frame();
             // One step gives 6.25. A second in the same frame would add 93.75 / 16 and end near
             // 12.1.
             EXPECT_FLOAT_EQ(t.DH.ScrollV2.y, 100.0f / 16); // one ease of 4 x 1/64 s
         }},
        {"Direction changes only the impulse",
         [](ScrollView& t) {
             // ScrollDrag changes DH, so both directions have to start from the same saved copy.
             DragHelper start = t.DH;
             t.StepAt(5, 1);
             const DragHelper forward = t.DH;
             t.DH = start;
             t.StepAt(5, -1);
             EXPECT_EQ(t.DH.ScrollV2_searched, forward.ScrollV2_searched);
             EXPECT_EQ(t.DH.ScrollV2, forward.ScrollV2);
             EXPECT_EQ(t.DH.Aceleration, -forward.Aceleration);
             // Without this, two impulses of zero would pass the comparison of opposite signs.
             EXPECT_NE(forward.Aceleration, glm::vec2(0.0f));
         }},
        {"a view without height, or no density, takes no drag",
         [](ScrollView& t) {
             t.DH.RECT_EXT.height = 0;
             EXPECT_FALSE(t.StepAt(5));
             t.DH.RECT_EXT.height = 400;
             t.controller->DpiSimulated = 0;
             // The pass sets the density again; the drawer runs after it, so clear it there.
             bool result = true;
             t.drawer->draw = [&] {
                 t.controller->DpiSimulated = 0;
                 KES::Pack::STAGEs().main.ACT.AA.LeftMouseStep = mouseStep::dragging;
                 KES::Pack::MOUSE().current_Screen = t.DH.MouseScreenStart + glm::vec2(5, 0);
                 result = t.controller->ScrollDrag(t.DH);
             };
             t.Frame();
             EXPECT_FALSE(result);
             // A division by the zero density would show up here as an infinite or NaN target.
             EXPECT_TRUE(std::isfinite(t.DH.ScrollV2_searched.x));
         }},
        {"a non-finite pointer delta is ignored",
         [](ScrollView& t) {
             // Starts as true, so the false expected below can only come from the call. The move
             // of 5 pixels is past the threshold, which leaves the NaN as the reason for the
             // refusal.
             bool result = true;
             t.drawer->draw = [&] {
                 KES::Pack::STAGEs().main.ACT.AA.LeftMouseStep = mouseStep::dragging;
                 KES::Pack::MOUSE().current_Screen = t.DH.MouseScreenStart + glm::vec2(5, 0);
                 KES::Pack::MOUSE().differenceY = std::nanf("");
                 result = t.controller->ScrollDrag(t.DH);
             };
             t.Frame();
             EXPECT_FALSE(result);
             EXPECT_TRUE(std::isfinite(t.DH.ScrollV2_searched.y));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        // SetUp replaces DH, so the press start can only be set after it.
        SetUp();
        // Pointer over the view at its press start.
        DH.MouseScreenStart = {100, 520};
        c.run(*this);
    }
}

} // namespace
