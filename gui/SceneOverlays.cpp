// The scene overlays of the GUI pass, in screen pixels before the scaling: the puzzle shortcut
// icons, the 3D labels or colour balls, and the indicator of the current timeline key.
#include "annotation/GUI_ENVIRONMENT.h"
#include "annotation/GUI_LabelsRenderer.h"
#include "annotation/GUI_TIMELINE.h"
#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"
#include "browser/GUI_BROWSER.h"
#include "composition/AtlasEnvironment.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "dialogs/GUI_ADDS.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_SHORTCUTS.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_CURSOR.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "platform/gui/Gui.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "render/AsignadoresFunctions.h"

#include <algorithm>

namespace {

using KES::BROWSER_lib::bw_item_tipo;
using platform::Gui;

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

bool Moving(const KES::AA_lib::Actions& a) {
    return a.orbitando || a.moviendo_CameraTarget || a.zooming;
}

} // namespace

// The icons come first because DrawShortcutIcons sets RenderingShortcut, which LabelsDrawable
// reads: in a pass that handles the puzzle icons, the 3D labels stay off. With the calls swapped,
// the labels would follow the flag of the previous pass.
void GUI_CONTROLLER::DrawSceneOverlays() {
    DrawShortcutIcons();
    DrawSceneLabels();
    DrawTimelineIndicator();
}

void GUI_CONTROLLER::DrawShortcutIcons() {
    auto& stage = KES::Pack::STAGEs().main;
    auto& AA = stage.ACT.AA;
    // Cleared before any of the returns below, so a pass that leaves early does not keep the
    // labels hidden through a stale flag.
    AA.RenderingShortcut = false;
    auto* browser = sceneObject().getComponent<GUI_BROWSER>().get();
    auto* panels = sceneObject().getComponent<GUI_EXTENSION>().get();
    auto* shortcuts = sceneObject().getComponent<::GUI_SHORTCUTS>().get();
    if (!browser || !browser->fw || !panels || !shortcuts || !GUI_BAR_Script) return;
    if (!browser->fw->createpuzzle) {
        if (GUI_BAR_Script->Get_EasyIF() == &panels->IF_EXT_PUZZLE_easy)
            GUI_BAR_Script->Set_EasyInterface(nullptr);
        return;
    }
    const auto notice = sceneObject().getComponent<GUI_ADDS>();
    const auto& div = stage.PUZZLE.puzzle_div;
    if (!div || GUI_BAR_Script->Get_ExtensionIF() != &panels->IF_EXT_BROWSER ||
        browser->interfaz != GUI_BROWSER::Interfaz::puzzle || Current_GUIStep != GUIStep::puzzle ||
        (notice && notice->CurrentAddType != GUI_ADDS::AddType::undefined))
        return;
    const auto& last = stage.ACT.LAST;
    // While the view moves, the distance check is forced at random in about one pass in fifty.
    // Once LAST still shows a movement and AA no longer does, it is forced for certain, so the
    // icons match the view where it came to rest.
    if (Moving(AA) && platform::Random::value() < 0.02f)
        shortcuts->forzarChequeoDeDistancia = true;
    else if (Moving(last) && !Moving(AA))
        shortcuts->forzarChequeoDeDistancia = true;
    shortcuts->CheckearCercania();
    AA.RenderingShortcut = true;
    shortcuts->ShortCutsEnvironments = 0;
    // The test i-- > 0 compares before it decrements, so the unsigned index stays valid in the
    // body: three items give 2, 1, 0 and an empty list gives no turn.
    for (auto i = div->items.size(); i-- > 0;) {
        const auto item = div->items[i];
        if (!item) break;
        if (item->tipo == bw_item_tipo::F && item->AE) DrawShortcutIcon(item, *shortcuts);
    }
    // DrawShortcutIcon counts each item it is given, near or far, so one such item is enough to
    // open the puzzle's easy panel. The comparison avoids setting the same panel again on later
    // passes.
    if (shortcuts->ShortCutsEnvironments >= 1 && GUI_BAR_Script->Get_EasyIF() != &panels->IF_EXT_PUZZLE_easy)
        GUI_BAR_Script->Set_EasyInterface(&panels->IF_EXT_PUZZLE_easy);
}

void GUI_CONTROLLER::DrawShortcutIcon(const std::shared_ptr<KES::BROWSER_lib::bw_item>& item,
                                      ::GUI_SHORTCUTS& shortcuts) {
    ++shortcuts.ShortCutsEnvironments;
    item->shortcuts_rendered = false;
    float& alpha = item->shortcuts_alpha.a;
    // The opacity moves by 0.05 a call, so an icon starting at 0 needs about twenty calls to
    // become opaque. Once the item is no longer near, drawing stops at once, yet the value sinks
    // step by step, so a quick return resumes from there.
    alpha = Clamp01(alpha + (item->ShortCuts_nearby ? 0.05f : -0.05f));
    if (!item->ShortCuts_nearby || !(alpha > 0.05f)) return;
    auto* camera = platform::Camera::main();
    if (!camera) return;
    item->shortcuts_rendered = true;
    const auto& stage = KES::Pack::STAGEs().main;
    const auto& cam = stage.CAMARA;
    const auto& fade = stage.ATENUACION;
    const glm::vec3 center = item->AE->ShortCuts_CameraCenter;
    const float a = KES::AsignadoresFunctions::CalcularAtenuacion(
        fade.MinimaDistancia, center, cam.WorldSpaceCameraPos, fade.Calibre, fade.Calibre2);
    // The added quarter sets a floor: an attenuation of 0 still gives 0.25 of the size and
    // opacity, and from 0.75 up the icon is at full strength.
    const float g = Clamp01(a + 0.25f);
    const glm::vec3 p = camera->worldToScreenPoint(center);
    // Dividing by ScreenWidthRel turns virtual pixels into screen pixels: at 0.5 and full
    // strength, 40 become 80. The second term is a cap that falls as CurrentOrthoSize grows; at 50
    // it is 50 pixels, so that icon is drawn 50 wide.
    const float size = std::min(40 * g / ScreenWidthRel, 2500 / cam.CurrentOrthoSize);
    const float H = static_cast<float>(platform::Screen::height());
    // The projected point counts y upwards while the GUI counts it downwards, hence H - p.y. With
    // H 1000, p.y 300 and size 40 the top edge lies at 680.
    item->shortcuts_rectangle = {p.x - size / 2, H - p.y - size / 2, size, size};
    Gui::setColor(item->shortcuts_alpha * g);
    Gui::drawTexture(item->shortcuts_rectangle, item->img.img_texture.get());
    const bool pressed =
        Gui::button(item->shortcuts_rectangle, platform::GuiContent(),
                    Gui::style(item->puzzle_selected ? "shortcuts_floating_selected" : "shortcuts_floating"));
    const bool listening = !GUI_CURSOR_Script || GUI_CURSOR_Script->IgnoreDuring <= 0;
    // A press counts only on an icon that has nearly faded in, and not while the cursor's
    // IgnoreDuring is above zero.
    if (pressed && alpha > 0.8f && listening) OpenShortcut(shortcuts);
    Gui::setColor(glm::vec4(1.0f));
}

// The item whose button was pressed is not passed in: the shortcut that opens is the one
// FindNearestShortcutOnClick picks, which matters where icons overlap.
void GUI_CONTROLLER::OpenShortcut(::GUI_SHORTCUTS& shortcuts) {
    const auto nearest = shortcuts.FindNearestShortcutOnClick();
    if (!nearest || !nearest->AE) return;
    if (auto orbit = platform::Scene::current().findComponent<MouseOrbit>())
        orbit->mover_centro_de_camara(nearest->AE->ShortCuts_CameraCenter);
    platform::Log::message("GUI_SHORTCUTS_Script.ClickOnItem");
    if (auto* browser = sceneObject().getComponent<GUI_BROWSER>().get()) browser->EvaluateClick(nearest);
}

bool GUI_CONTROLLER::LabelsDrawable() const {
    using KES::AA_lib::mouseTool;
    const auto& stage = KES::Pack::STAGEs().main;
    const auto& AA = stage.ACT.AA;
    const GUIStep mode = Current_GUIStep;
    if (!GUI_LABELS || !LABELS_Script_) return false;
    const bool checking =
        LABELS_Script_->comprobando_visibilidad != 0 || LABELS_Script_->waiting_to_finish_visibility;
    if (checking && mode != GUIStep::EditingLabel) return false;
    const auto notice = sceneObject().getComponent<GUI_ADDS>();
    if (notice && notice->CurrentAddType != GUI_ADDS::AddType::undefined) return false;
    if (!stage.LABELs.selectedLL || stage.LABELs.selectedLL->count < 1) return false;
    if (!(stage.CAMARA.ScreenFrustrum.width > 0) || AA.RenderingShortcut) return false;
    if (AA.MouseTool != mouseTool::nothing && AA.MouseTool != mouseTool::etiquetando_cloud) return false;
    return mode == GUIStep::dissection || mode == GUIStep::initializring_test ||
           mode == GUIStep::EditingLabel;
}

void GUI_CONTROLLER::DrawSceneLabels() {
    auto& stage = KES::Pack::STAGEs().main;
    auto& AA = stage.ACT.AA;
    AA.ColorBallsRendered = AA.LabelsRendered = false;
    AA.LabelsRendered_Count = 0;
    // Colour balls and labels exclude each other: LabelsDrawable does not accept the
    // EditingColorBalls step, so after this block the function leaves at the next test.
    if (Current_GUIStep == GUIStep::EditingColorBalls && AA.MouseTool == KES::AA_lib::mouseTool::nothing &&
        LABELS_Script_) {
        AA.ColorBallsRendered = true;
        LABELS_Script_->MakeGUI_Etiquetas();
    }
    if (!LabelsDrawable()) {
        if (GUI_LabelsRenderer_ && GUI_LabelsRenderer_->enabled) GUI_LabelsRenderer_->enabled = false;
        return;
    }
    if (stage.StageType != KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer) return;
    AA.LabelsRendered = true;
    if (!stage.quiz_enabled) {
        LABELS_Script_->MakeGUI_Etiquetas();
        return;
    }
    const TEST_Script* quiz = TEST_Script_;
    if (!quiz) return;
    if (quiz->CurrentLabelIndex == -1)
        LABELS_Script_->MakeGUI_Test_WrongAnswer();
    else if (quiz->Usable_Test_MODE == TEST_Script::Test_MODE_t::FindPoint)
        LABELS_Script_->MakeGUI_Test_FindPoint();
    else if (quiz->Usable_Test_MODE == TEST_Script::Test_MODE_t::FindWord)
        LABELS_Script_->MakeGUI_Test_FindWord();
}

void GUI_CONTROLLER::DrawTimelineIndicator() {
    auto* timeline = sceneObject().getComponent<::GUI_TIMELINE>().get();
    if (!timeline) return;
    auto* editor = sceneObject().getComponent<GUI_ENVIRONMENT>().get();
    auto* panels = sceneObject().getComponent<GUI_EXTENSION>().get();
    // While a frame is edited in the environment panel with its indicator menu open, the indicator
    // is drawn even if showIndicator is off, provided cercaniaIndicator is set.
    const bool editing = editor && panels && GUI_BAR_Script &&
                         GUI_BAR_Script->Get_ExtensionIF() == &panels->IF_EXT_ENVIRONMENT &&
                         editor->stage == GUI_ENVIRONMENT::enviroment_stage::frame &&
                         editor->menu_indicator && timeline->cercaniaIndicator;
    if (!timeline->showIndicator && !editing) return;
    const auto& stage = KES::Pack::STAGEs().main;
    const auto& T = stage.TIMELINE;
    // The index is checked against both KeyCount and the vector's size, so neither has to vouch
    // for the other, and a slot in range can still be null.
    if (T.CurrK_index < 0 || T.CurrK_index >= T.KeyCount ||
        T.CurrK_index >= static_cast<int>(T.timekeys.size()) || !T.timekeys[T.CurrK_index])
        return;
    const auto& key = *T.timekeys[T.CurrK_index];
    const auto& cam = stage.CAMARA;
    const glm::vec2 pivot{cam.CameraScreenCenter.x,
                          cam.ScreenViewport_absolute.height - cam.CameraScreenCenter.y};
    // OriginalMatrix is put in place first so the rotation does not build on whatever matrix was
    // current, and again at the end so that later drawing is not rotated.
    Gui::setMatrix(OriginalMatrix);
    Gui::rotateAroundPivot(key.IndicatorAngle, pivot);
    Gui::setColor(timeline->IndicatorAlpha);
    // The base size is a tenth of the screen height, 32 of 320 units: a height of 1080 with
    // IndicatorSize 1 gives 108 pixels.
    const float size = static_cast<float>(platform::Screen::height()) / 320 * 32 * key.IndicatorSize;
    const platform::GuiRect place{cam.CameraScreenCenter.x - size / 2, cam.CameraScreenCenter.y - size / 2,
                                  size, size};
    if (const auto* picture = timeline->IndicatorPicture(key.Indicator))
        Gui::drawTexture(place, picture->get());
    Gui::setColor(glm::vec4(1.0f));
    Gui::rotateAroundPivot(-key.IndicatorAngle, pivot);
    Gui::setMatrix(OriginalMatrix);
}
