/*
 * Checks the interaction record that the main stage holds twice: AA for the current frame and LAST
 * for the one before. actualizar_LAST copies most of AA into LAST, and the late pass does the same
 * before it works out the two rest flags and then clears the hand-move flag. That order is what
 * several tests here pin down, since it decides whether a reader of LAST sees a value one pass
 * late. The remaining tests cover the defaults, the weak references, the tool setters with their
 * log lines, and the numbers behind the step and tool enumerators.
 */
#include "annotation/ColorShape.h"
#include "annotation/LabelRecords.h"
#include "browser/BwItem.h"
#include "core/GV.h"
#include "interaction/AA_lib.h"
#include "platform/base/LogCapture.h"
#include "support/system/FreshGlobals.h"

#include <functional>
#include <string>
#include <vector>

using namespace KES;
using AA_lib::Actions;
using AA_lib::mouseStep;
using AA_lib::mouseTool;

namespace {

class InteractionState : public atlas::test::FreshGlobals {
  protected:
    // Returned by reference, so tests write straight into the global record that the late pass
    // works on.
    GV_packs::ACT& act() { return GV::get().STAGEs.main.ACT; }
    // Stands for the end of one frame; calling it twice in a test moves two frames on.
    void LatePass() { GV::LateUpdateFX(FxArgs{}); }
};

// Every copied field of the record, set away from its default and compared.
#define COPIED_FIELDS(X)                                                                                     \
    X(LeftMouseStep, mouseStep::three_dragging)                                                              \
    X(MouseTool, mouseTool::nametool)                                                                        \
    X(RightMouseStep, mouseStep::releasingdraging)                                                           \
    X(parado, true)                                                                                          \
    X(permitir_Corout_2o_plano, true)                                                                        \
    X(creando_composicion, true)                                                                             \
    X(guardando_pagina, true)                                                                                \
    X(orbitando, true)                                                                                       \
    X(carroussell, true)                                                                                     \
    X(moviendo_CameraTarget, true)                                                                           \
    X(desplazar_CameraTarget_MANUALMENTE, true)                                                              \
    X(zooming, true)                                                                                         \
    X(CircleSeleccion, true)                                                                                 \
    X(moviendo_timeline_playing, true)                                                                       \
    X(orientando_plano, true)                                                                                \
    X(orientando_plano_step, 2)                                                                              \
    X(deslizando_plano_ALT, true)                                                                            \
    X(deslizando_plano_MOUSE, true)                                                                          \
    X(orientando_bisturi, true)                                                                              \
    X(orientando_bisturi_step, 2)                                                                            \
    X(deslizando_bisturi_ALT, true)                                                                          \
    X(deslizando_bisturi_MOUSE, true)                                                                        \
    X(LabelsRendered, true)                                                                                  \
    X(LabelsRendered_Count, 7)                                                                               \
    X(MouseOverLabel, true)                                                                                  \
    X(MouseOverCloudPoint, true)                                                                             \
    X(ColorBallsRendered, true)                                                                              \
    X(MouseOverColorShape, true)                                                                             \
    X(RenderingShortcut, true)                                                                               \
    X(MouseOverShortcut, true)                                                                               \
    X(MousePos, glm::vec2(3, 4))                                                                             \
    X(SHIFTPRESSED, true)                                                                                    \
    X(CTRLPRESSED, true)                                                                                     \
    X(CTRLRELEASED, true)                                                                                    \
    X(ALTPRESSED, true)                                                                                      \
    X(EscapeRELEASED, true)                                                                                  \
    X(MOUSEWHEEL, 0.5f)                                                                                      \
    X(MouseOverGUI, true)                                                                                    \
    X(MouseOverGUI_WINDOW, true)                                                                             \
    X(MouseOverGUI_LEFT, true)                                                                               \
    X(MouseOverGUI_RIGHT, true)                                                                              \
    X(MouseOverGUI_FLASH, true)                                                                              \
    X(MouseOverGUI_EXT, true)                                                                                \
    X(MouseOverGUI_CENT, true)                                                                               \
    X(MouseOverGUI_ONLOADMSG, true)                                                                          \
    X(MouseOverGUI_EASY, true)                                                                               \
    X(MouseOverGUI_ADDS, true)                                                                               \
    X(MouseOverGUI_ERROR, true)                                                                              \
    X(creando_ScreenShot, true)

// One field list is expanded twice, first to set AA and then to compare LAST with it, so a field
// added to the list is both set and checked. The list has 49 plain values; the five weak
// references are handled by hand because they compare through lock(), which makes 54.
TEST_F(InteractionState, TheRollOverCopiesFiftyFourFieldsAndLeavesFour) {
    auto label = std::make_shared<LABELS_lib::ATLAS_Labels>();
    auto cloudPoint = std::make_shared<LABELS_lib::CloudPoint>();
    auto shape = std::make_shared<LABELS_lib::ColorShape>();
    auto shapePoint = std::make_shared<LABELS_lib::CloudPoint>();
    auto item = std::make_shared<BROWSER_lib::bw_item>();
    Actions& aa = act().AA;
    Actions& last = act().LAST;
    // An untouched instance that supplies the expected values for the fields LAST must not take
    // over.
    const Actions defaults;
// The assertion comes before the assignment: if a value equalled the default, LAST would match AA
// even without a copy and the comparison further down would prove nothing. The cast turns a
// literal such as 2 or 0.5f into the field's own type.
#define SET(field, value)                                                                                    \
    ASSERT_NE(aa.field, decltype(aa.field)(value)) << #field " must differ from its default";                \
    aa.field = value;
    COPIED_FIELDS(SET)
#undef SET
    aa.MouseOverLabel_AL = label;
    aa.MouseOverCloudPoint_CP = cloudPoint;
    aa.MouseOverColorShape_CS = shape;
    aa.MouseOverColorShape_CP = shapePoint;
    aa.MouseOverShortcut_AC = item;
    // The four that stay: AA and LAST both away from the defaults, and from each other.
    aa.MouseDown = true;
    // Both listening flags get the opposite of their defaults, which are true for the plane and
    // false for the scalpel, so a stray copy would show up in either.
    aa.deslizando_plano_ESCUCHAR_ALT = false;
    aa.deslizando_bisturi_ESCUCHAR_ALT = true;
    // Here LAST gets its own value as well: a copy would leave (1, 1) in it, a reset to the
    // default would lose the (9, 9).
    aa.MousePos_Difference = {1, 1};
    last.MousePos_Difference = {9, 9};

    AA_lib::actualizar_LAST();

    int copied = 5; // the references
// Uses EXPECT, not ASSERT, so that one run names each field that was not copied. The counter rises
// once per expansion and thereby counts the lines of the list.
#define CHECK(field, value)                                                                                  \
    EXPECT_EQ(last.field, aa.field) << #field;                                                               \
    ++copied;
    COPIED_FIELDS(CHECK)
#undef CHECK
    EXPECT_EQ(last.MouseOverLabel_AL.lock(), label);
    EXPECT_EQ(last.MouseOverCloudPoint_CP.lock(), cloudPoint);
    EXPECT_EQ(last.MouseOverColorShape_CS.lock(), shape);
    EXPECT_EQ(last.MouseOverColorShape_CP.lock(), shapePoint);
    EXPECT_EQ(last.MouseOverShortcut_AC.lock(), item);
    // 5 + 49. A line added to or dropped from the list breaks this sum, so the number has to be
    // changed together with the list and the test's name.
    EXPECT_EQ(copied, 54);
    // LAST was not written to before the copy except for its mouse difference, so the other three
    // fields still hold their defaults.
    EXPECT_EQ(last.MouseDown, defaults.MouseDown);
    EXPECT_EQ(last.deslizando_plano_ESCUCHAR_ALT, defaults.deslizando_plano_ESCUCHAR_ALT);
    EXPECT_EQ(last.deslizando_bisturi_ESCUCHAR_ALT, defaults.deslizando_bisturi_ESCUCHAR_ALT);
    EXPECT_EQ(last.MousePos_Difference, glm::vec2(9, 9));
}

// The hover fields are weak references, and copying them to LAST must not turn them into owners.
// Otherwise a deleted label would live on for as long as either record points at it.
TEST_F(InteractionState, ReferencesDoNotKeepTheirTargetsAlive) {
    auto label = std::make_shared<LABELS_lib::ATLAS_Labels>();
    act().AA.MouseOverLabel_AL = label;
    AA_lib::actualizar_LAST();
    // The test held the one strong reference, so this destroys the label and lock() gives null in
    // both records.
    label.reset(); // the label list let it go
    EXPECT_EQ(act().AA.MouseOverLabel_AL.lock(), nullptr);
    EXPECT_EQ(act().LAST.MouseOverLabel_AL.lock(), nullptr);
}

// Both steps start at 1, not 0, which is why the field list above uses 2 for them. The two
// listening flags differ on purpose of the check: true for the plane, false for the scalpel.
TEST_F(InteractionState, DefaultsOfBothInstances) {
    for (const Actions* a : {&act().AA, &act().LAST}) {
        EXPECT_FALSE(a->parado);
        EXPECT_FALSE(a->permitir_Corout_2o_plano);
        EXPECT_EQ(a->orientando_plano_step, 1);
        EXPECT_EQ(a->orientando_bisturi_step, 1);
        EXPECT_TRUE(a->deslizando_plano_ESCUCHAR_ALT);
        EXPECT_FALSE(a->deslizando_bisturi_ESCUCHAR_ALT);
        EXPECT_EQ(a->LeftMouseStep, mouseStep::nothing);
        EXPECT_EQ(a->MouseTool, mouseTool::nothing);
    }
}

// One row: a single flag raised in AA and the two results expected after one late pass.
struct RestCase {
    const char* name;
    // A pointer to member, so one loop can raise a different flag for each row.
    bool Actions::*flag; // nullptr: nothing set
    // Expected AA.parado.
    bool parado;
    // Expected AA.permitir_Corout_2o_plano.
    bool background;
};

// The two results are independent, and the rows fall into four groups: nothing raised gives true
// for both, camera and ALT-slide flags give false for both, and the last two groups each turn off
// just one. Both flags default to false, so a true here has to come from the pass itself.
const RestCase kRestCases[] = {
    {"nothing", nullptr, true, true},
    {"carroussell", &Actions::carroussell, false, false},
    {"orbitando", &Actions::orbitando, false, false},
    {"moviendo_CameraTarget", &Actions::moviendo_CameraTarget, false, false},
    {"zooming", &Actions::zooming, false, false},
    {"CircleSeleccion", &Actions::CircleSeleccion, false, false},
    {"moviendo_timeline_playing", &Actions::moviendo_timeline_playing, false, false},
    {"deslizando_plano_ALT", &Actions::deslizando_plano_ALT, false, false},
    {"deslizando_bisturi_ALT", &Actions::deslizando_bisturi_ALT, false, false},
    // A hand move of the camera target blocks background work but leaves the view at rest.
    {"desplazar_CameraTarget_MANUALMENTE", &Actions::desplazar_CameraTarget_MANUALMENTE, true, false},
    {"MouseDown", &Actions::MouseDown, true, false},
    // Cut placement and screenshots stop the rest but not background work.
    {"orientando_plano", &Actions::orientando_plano, false, true},
    {"deslizando_plano_MOUSE", &Actions::deslizando_plano_MOUSE, false, true},
    {"orientando_bisturi", &Actions::orientando_bisturi, false, true},
    {"deslizando_bisturi_MOUSE", &Actions::deslizando_bisturi_MOUSE, false, true},
    {"creando_ScreenShot", &Actions::creando_ScreenShot, false, true},
};

TEST_F(InteractionState, RestAndBackgroundWorkAfterALatePass) {
    for (const RestCase& c : kRestCases) {
        // Needed for each row: apart from the hand move, the late pass is not expected to lower a
        // raised flag, so it would spill over into the next case.
        atlas::test::resetGlobals();
        // The null pointer of the first row must not be applied to the record, hence the test.
        if (c.flag) act().AA.*c.flag = true;
        LatePass();
        EXPECT_EQ(act().AA.parado, c.parado) << c.name;
        EXPECT_EQ(act().AA.permitir_Corout_2o_plano, c.background) << c.name;
        EXPECT_FALSE(act().AA.desplazar_CameraTarget_MANUALMENTE) << c.name; // cleared at the end
    }
}

// LAST is filled before the rest flags are recomputed. Pass one sets AA.parado to false; pass two
// copies that false to LAST and then sets AA.parado to true; pass three copies the true. Computing
// first and copying afterwards would make the two records agree after pass two and fail here.
TEST_F(InteractionState, TheRestFlagOfTheLastFrameLagsOneLatePass) {
    act().AA.zooming = true;
    LatePass();
    ASSERT_FALSE(act().AA.parado);
    act().AA.zooming = false;
    LatePass();
    EXPECT_TRUE(act().AA.parado);
    EXPECT_FALSE(act().LAST.parado);
    EXPECT_FALSE(act().LAST.permitir_Corout_2o_plano);
    LatePass();
    EXPECT_TRUE(act().AA.parado);
    EXPECT_TRUE(act().LAST.parado);
    EXPECT_TRUE(act().LAST.permitir_Corout_2o_plano);
}

// Three steps must follow one another inside the pass: copy to LAST, work out the rest flags,
// clear the hand move. Clearing before the copy would hide the move from readers of LAST, and
// clearing before the computation would let background work run in the frame of the move.
TEST_F(InteractionState, AHandMoveIsSeenInTheLastFrameThoughClearedInThisOne) {
    act().AA.desplazar_CameraTarget_MANUALMENTE = true;
    LatePass();
    EXPECT_TRUE(act().LAST.desplazar_CameraTarget_MANUALMENTE);
    EXPECT_FALSE(act().AA.desplazar_CameraTarget_MANUALMENTE);
    // With nothing moved in between, this pass copies the cleared flag and allows background work
    // again.
    LatePass();
    EXPECT_FALSE(act().LAST.desplazar_CameraTarget_MANUALMENTE);
    EXPECT_TRUE(act().AA.permitir_Corout_2o_plano);
}

// Toggling the tool in use falls back to nothing, while toggling another one replaces it directly,
// without nothing in between.
TEST_F(InteractionState, ToolSettersLogTheResultingTool) {
    platform::LogCapture log;
    AA_lib::Set_MouseTool(mouseTool::coloreando);
    EXPECT_EQ(act().AA.MouseTool, mouseTool::coloreando);
    AA_lib::Toggle_MouseTool(mouseTool::coloreando);
    EXPECT_EQ(act().AA.MouseTool, mouseTool::nothing);
    AA_lib::Toggle_MouseTool(mouseTool::coloreando);
    EXPECT_EQ(act().AA.MouseTool, mouseTool::coloreando);
    AA_lib::Toggle_MouseTool(mouseTool::panning_zooming);
    EXPECT_EQ(act().AA.MouseTool, mouseTool::panning_zooming);
    std::vector<std::string> lines;
    for (const auto& line : log.lines())
        lines.push_back(line.text);
    // The texts are compared whole, spaces included, and so is their number: four calls give four
    // lines, so a toggle must not log a setter line besides its own. Each line carries the tool
    // that results, not the one asked for, as the first toggle shows by logging nothing.
    EXPECT_EQ(lines, (std::vector<std::string>{"  Set_MouseTool coloreando", "Toggle_MouseTool  nothing",
                                               "Toggle_MouseTool  coloreando",
                                               "Toggle_MouseTool  panning_zooming"}));
}

// Spot checks spread along both enumerations. Inserting or removing an enumerator shifts those
// after it, so at least one sampled number beyond that place gets another name.
TEST_F(InteractionState, StepAndToolNumbersAreFixed) {
    struct Named {
        int value;
        std::string_view name;
    };
    // The samples run from the one-button steps over the two_ names to the three_ names, so a
    // shift within one group shows in the next.
    const Named steps[] = {{0, "nothing"},
                           {2, "startpressing"},
                           {6, "releasingdraging"},
                           {7, "two_startpressing"},
                           {11, "two_zooming"},
                           {13, "two_releasingzooming"},
                           {18, "three_releasingdraging"}};
    for (const auto& s : steps)
        EXPECT_EQ(AA_lib::MemberName(static_cast<mouseStep>(s.value)), s.name);
    const Named tools[] = {{1, "orbitando"},        {4, "deslizando_plano"}, {9, "etiquetando_cloud"},
                           {13, "circleselection"}, {16, "panning"},         {18, "nametool"}};
    for (const auto& t : tools)
        EXPECT_EQ(AA_lib::MemberName(static_cast<mouseTool>(t.value)), t.name);
}

} // namespace
