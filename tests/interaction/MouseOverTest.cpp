/*
 * Tests which element the pointer counts as being over when several lie beneath it. A scene is
 * written into the global stage with a label, its cloud point, two colour-ball shapes and a
 * shortcut all under the pointer, and each table row changes a little of it before
 * CheckMouseOverGUI is called. The rows show a priority of cloud point, then label, then shortcut;
 * colour balls are looked for separately and do not by themselves make the pointer count as over
 * the GUI. What was drawn is read partly from the last pass and partly from the current one, so
 * the scene fills both.
 */
#include "annotation/ColorShape.h"
#include "annotation/LabelRecords.h"
#include "browser/BwDiv.h"
#include "browser/BwItem.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "interaction/AA_lib.h"
#include "support/system/FreshGlobals.h"

#include <functional>
#include <memory>

using namespace KES;
using LABELS_lib::CloudPoint;

namespace {

// The pointer rests at (100, 620) on the 720 px high screen: (100, 100) in GUI space.
constexpr glm::vec2 kPointer{100, 620};
// The same spot with y counted from the top: 720 - 620 = 100.
constexpr glm::vec2 kPointerInvY{100, 100};
// Covers 90 to 110 on both axes. It misses the screen-space y of 620, just as the next rectangle,
// from 610 to 630, misses the GUI-space y of 100, so a hit tells which pointer was used.
const platform::GuiRect kUnderGui{90, 90, 20, 20};     // holds the GUI-space pointer
const platform::GuiRect kUnderScreen{90, 610, 20, 20}; // holds the screen-space pointer
const platform::GuiRect kElsewhere{300, 300, 20, 20};

// A label with one drawn cloud point, both under the pointer, and a colour-ball structure with
// two shapes of one point each, both under the pointer.
struct World {
    // Besides being put on the stage, the parts stay reachable here, so rows can alter them and
    // the checks can compare identities.
    std::shared_ptr<LABELS_lib::ATLAS_Labels> label = std::make_shared<LABELS_lib::ATLAS_Labels>();
    std::shared_ptr<CloudPoint> cloudPoint = std::make_shared<CloudPoint>();
    std::shared_ptr<ObjDat> edited = std::make_shared<ObjDat>();
    std::shared_ptr<LABELS_lib::ColorShape> shapeA = std::make_shared<LABELS_lib::ColorShape>();
    std::shared_ptr<LABELS_lib::ColorShape> shapeB = std::make_shared<LABELS_lib::ColorShape>();
    std::shared_ptr<CloudPoint> pointA = std::make_shared<CloudPoint>();
    std::shared_ptr<CloudPoint> pointB = std::make_shared<CloudPoint>();
    std::shared_ptr<BROWSER_lib::bw_item> shortcut = std::make_shared<BROWSER_lib::bw_item>();

    World() {
        auto& stage = GV::get().STAGEs.main;
        auto& mouse = GV::get().MOUSE;
        mouse.current_Screen = kPointer;
        mouse.current_Screen_InvY = kPointerInvY;
        cloudPoint->rendered = true;
        cloudPoint->rect_big = kUnderGui;
        label->multiple_surface_POINTARRAY = {cloudPoint};
        label->rendered = label->rendered_cloud = true;
        label->LabelRectanglemaxi = kUnderScreen;
        // The null after the label stands for an unused slot, where the walk over the labels
        // stops.
        stage.LABELs.selectedLL->Labels = {label, nullptr};
        // Labels and colour balls are looked at if LAST says they were drawn, whereas shortcuts go
        // by the flag in AA set below.
        stage.ACT.LAST.LabelsRendered = true;
        // Both points share one rectangle, so position cannot decide between them and the order
        // field or their sequence has to.
        pointA->rect_big = pointB->rect_big = kUnderGui;
        shapeA->points = {pointA};
        shapeB->points = {pointB};
        edited->AdH.colorshapes = {shapeA, shapeB};
        stage.EditingColorBalls_OD = edited;
        stage.ACT.LAST.ColorBallsRendered = true;
        shortcut->shortcuts_rendered = true;
        shortcut->shortcuts_rectangle = kUnderGui;
        stage.PUZZLE.puzzle_div->items = {shortcut};
        stage.PUZZLE.puzzle_alias = "skull";
        stage.ACT.AA.RenderingShortcut = true;
    }
};

// Cloud point and label exclude each other, so one value describes the expectation for both pairs
// of fields.
enum class Over { nothing, cloudPoint, label };
enum class Ball { none, A, B };

struct HoverCase {
    const char* name;
    // Runs after the scene is built and before the checked call; it may call CheckMouseOverGUI
    // itself to give the scene a past.
    std::function<void(World&)> arrange;
    bool overGui;      // CheckMouseOverGUI
    Over over;         // the label hover fields
    Ball ball;         // the colour-ball hover fields
    bool overShortcut; // MouseOverShortcut
};

// Found by GoogleTest through argument lookup, so a failing row is reported by its name instead of
// as raw bytes.
void PrintTo(const HoverCase& c, std::ostream* os) {
    *os << c.name;
}

auto& AA() {
    return GV::get().STAGEs.main.ACT.AA;
}

// The first row leaves the scene as built. The shortcut is under the pointer there too but is not
// reported, because the label side already took the hit; in rows where that side finds nothing, it
// comes through.
const HoverCase kHoverCases[] = {
    {"a cloud point comes before its label", [](World&) {}, true, Over::cloudPoint, Ball::A, false},
    {"the label when its cloud was not drawn",
     [](World& w) { w.label->rendered_cloud = w.label->LAST_rendered_cloud = false; }, true, Over::label,
     Ball::A, false},
    {"a label or cloud drawn in the previous pass only counts",
     [](World& w) {
         // With the current flags down, the label still counts through LAST_rendered, while its
         // cloud, drawn in neither pass, does not.
         w.label->rendered_cloud = w.label->rendered = false;
         w.label->LAST_rendered = true;
     },
     true, Over::label, Ball::A, false},
    {"an undrawn cloud point is passed over", [](World& w) { w.cloudPoint->rendered = false; }, true,
     Over::label, Ball::A, false},
    {"the label rectangle is tested with the screen-space pointer",
     [](World& w) {
         // The GUI-space rectangle does not contain (100, 620), so the label is missed and the
         // shortcut behind it is reached.
         w.cloudPoint->rendered = false;
         w.label->LabelRectanglemaxi = kUnderGui;
     },
     true, Over::nothing, Ball::A, true},
    {"no labels drawn in the last pass",
     [](World&) { GV::get().STAGEs.main.ACT.LAST.LabelsRendered = false; }, true, Over::nothing, Ball::A,
     true},
    {"a colour-ball point of lower order wins",
     [](World& w) {
         w.pointA->order = 5;
         w.pointB->order = 2;
     },
     true, Over::cloudPoint, Ball::B, false},
    {"equal orders keep the first point met", [](World& w) { w.pointA->order = w.pointB->order = 3; }, true,
     Over::cloudPoint, Ball::A, false},
    {"a colour-ball hit alone is not over the GUI",
     [](World&) {
         // Takes away the labels and the shortcut, leaving the colour balls as the one thing under
         // the pointer.
         GV::get().STAGEs.main.ACT.LAST.LabelsRendered = false;
         GV::get().STAGEs.main.PUZZLE.puzzle_alias.clear();
     },
     false, Over::nothing, Ball::A, false},
    {"a press that starts on a colour-ball point keeps it while held",
     [](World& w) {
         // This call records point A; without it there would be nothing for the hold to keep.
         AA_lib::CheckMouseOverGUI(); // before the press: point A
         GV::get().MOUSE.LAST_Pressed = true;
         w.pointA->rect_big = kElsewhere; // the pointer left it
         // Would win against A if the points were tested again during the hold.
         w.pointB->order = -1;
     },
     true, Over::cloudPoint, Ball::A, false},
    {"released, the colour balls are looked at again",
     [](World& w) {
         // Here the press is already on before the first call, so that call records no point, and
         // the release lets the checked call find B.
         GV::get().MOUSE.LAST_Pressed = true;
         AA_lib::CheckMouseOverGUI(); // nothing recorded during the hold
         GV::get().MOUSE.LAST_Pressed = false;
         w.pointA->rect_big = kElsewhere;
     },
     true, Over::cloudPoint, Ball::B, false},
    {"over the left toolbar the label fields stay as they were",
     [](World& w) {
         // Left over from an earlier frame on purpose. The cloud point still lies under the
         // pointer, so a fresh test would report it instead; seeing the label again proves that
         // the fields were not touched.
         AA().MouseOverLabel = true; // hovered in the frame before
         AA().MouseOverLabel_AL = w.label;
         AA().MouseOverShortcut = true;
         AA().MouseOverGUI_LEFT = true;
         w.label->LabelRectanglemaxi = kElsewhere;
     },
     true, Over::label, Ball::none, true},
    {"a shortcut needs a puzzle alias",
     [](World& w) {
         w.label->rendered = w.label->LAST_rendered = w.label->rendered_cloud = false;
         GV::get().STAGEs.main.PUZZLE.puzzle_alias.clear();
     },
     false, Over::nothing, Ball::A, false},
    {"a drawn shortcut under the pointer",
     [](World& w) { w.label->rendered = w.label->LAST_rendered = w.label->rendered_cloud = false; }, true,
     Over::nothing, Ball::A, true},
    {"shortcuts not drawn in this pass",
     [](World& w) {
         w.label->rendered = w.label->rendered_cloud = false;
         AA().RenderingShortcut = false;
     },
     false, Over::nothing, Ball::A, false},
    {"a null label slot ends the walk",
     [](World&) {
         // Puts the empty slot in front, so the walk ends before it gets to the label and the
         // shortcut is found.
         auto& labels = GV::get().STAGEs.main.LABELs.selectedLL->Labels;
         labels.insert(labels.begin(), nullptr);
     },
     true, Over::nothing, Ball::A, true},
};

class MouseOver : public atlas::test::FreshGlobals, public ::testing::WithParamInterface<HoverCase> {};

TEST_P(MouseOver, Table) {
    const HoverCase& c = GetParam();
    World w;
    c.arrange(w);
    EXPECT_EQ(AA_lib::CheckMouseOverGUI(), c.overGui);
    const auto& aa = AA();
    EXPECT_EQ(aa.MouseOverGUI, c.overGui);
    EXPECT_EQ(aa.MouseOverCloudPoint, c.over == Over::cloudPoint);
    // The expected side is null when the row does not hit the cloud point, so a reference left
    // behind beside a lowered flag fails too.
    EXPECT_EQ(aa.MouseOverCloudPoint_CP.lock(), c.over == Over::cloudPoint ? w.cloudPoint : nullptr);
    EXPECT_EQ(aa.MouseOverLabel, c.over == Over::label);
    EXPECT_EQ(aa.MouseOverLabel_AL.lock(), c.over == Over::label ? w.label : nullptr);
    // The point and its shape must come from the same pair; mixing A's point with B's shape fails
    // one of the two comparisons.
    const auto point = c.ball == Ball::A ? w.pointA : c.ball == Ball::B ? w.pointB : nullptr;
    const auto shape = c.ball == Ball::A ? w.shapeA : c.ball == Ball::B ? w.shapeB : nullptr;
    EXPECT_EQ(aa.MouseOverColorShape, c.ball != Ball::none);
    EXPECT_EQ(aa.MouseOverColorShape_CP.lock(), point);
    EXPECT_EQ(aa.MouseOverColorShape_CS.lock(), shape);
    EXPECT_EQ(aa.MouseOverShortcut, c.overShortcut);
}

// GoogleTest accepts letters, digits and underscores in these names, so blanks and punctuation are
// dropped: "no labels drawn in the last pass" becomes nolabelsdrawninthelastpass. Row names must
// stay distinct after that. The cast keeps a negative char away from isalnum, for which it is
// undefined.
INSTANTIATE_TEST_SUITE_P(Cases, MouseOver, ::testing::ValuesIn(kHoverCases), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
    return name;
});

class MouseOverShortcuts : public atlas::test::FreshGlobals {};

TEST_F(MouseOverShortcuts, TheShortcutUnderThePointerIsReturned) {
    World w;
    // The label is also under the pointer, but this function looks at shortcuts alone, so the
    // label's priority does not apply.
    EXPECT_EQ(AA_lib::CheckMouseOverGUI_SHORTCUTS(), w.shortcut);
    GV::get().STAGEs.main.PUZZLE.puzzle_alias.clear();
    EXPECT_EQ(AA_lib::CheckMouseOverGUI_SHORTCUTS(), nullptr);
    // The alias is restored first, so that the null that follows is due to the absent div.
    GV::get().STAGEs.main.PUZZLE.puzzle_alias = "skull";
    GV::get().STAGEs.main.PUZZLE.puzzle_div.reset();
    EXPECT_EQ(AA_lib::CheckMouseOverGUI_SHORTCUTS(), nullptr);
}

TEST_F(MouseOverShortcuts, AHoveredPointThatGoesAwayReadsAsNull) {
    World w;
    AA_lib::CheckMouseOverGUI();
    ASSERT_EQ(AA().MouseOverCloudPoint_CP.lock(), w.cloudPoint);
    ASSERT_EQ(AA().MouseOverColorShape_CS.lock(), w.shapeA);
    // The scene and the World each hold the cloud point, so both have to let go before it is
    // destroyed; the shape below is released the same way.
    w.label->multiple_surface_POINTARRAY.clear();
    w.cloudPoint.reset();
    w.edited->AdH.colorshapes.clear();
    w.shapeA.reset();
    EXPECT_EQ(AA().MouseOverCloudPoint_CP.lock(), nullptr);
    EXPECT_EQ(AA().MouseOverColorShape_CS.lock(), nullptr);
    EXPECT_TRUE(AA().MouseOverCloudPoint); // the flag stays until the next test of the pointer
}

} // namespace
