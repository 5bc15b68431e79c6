// The GUI pass of the controller: everything of the interface in its order, the screen
// scaling to a virtual screen, the areas other windows lay out against, and the late pass.
#include "annotation/GUI_LabelsRenderer.h"
#include "browser/GUI_BROWSER.h"
#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "core/TextFields.h"
#include "dialogs/TextTrim.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_TOOLTIP.h"
#include "gui/ScreenScaling.h"
#include "interaction/AA_lib.h"
#include "interaction/GUI_CURSOR.h"
#include "platform/base/Log.h"
#include "platform/base/RunConfig.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Renderer.h"
#include "platform/gfx/Screen.h"
#include "platform/gfx/Texture.h"
#include "platform/gui/Gui.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/PlatformServices.h"
#include "platform/system/SystemInfo.h"
#include "platform/system/UrlOpener.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace {

using platform::Gui;
using platform::GuiRect;
using Rect = KES::GV_packs::Rect;

// Returned by reference, so the methods below read and write one shared record.
KES::GV_packs::CAMARA& CameraPack() {
    return KES::Pack::STAGEs().main.CAMARA;
}

// An id no window uses: focusing it drops the keyboard from every control.
constexpr int kNoFocusWindow = 100;

void SetMainViewport(const Rect& r) {
    if (auto* camera = platform::Camera::main()) camera->rect = {r.x, r.y, r.width, r.height};
}

using KES::TextFields::Trimmed;

// The browser panel over the right half, or as the puzzle's thumbnail column at the right edge,
// lies over the scene instead of beside it.
void BrowserPanelSpans(const GUI_CONTROLLER& gui, float B, float W, float& E, float& A) {
    // E and A arrive holding the layout with the panel beside the scene, and are changed only
    // while the browser is the open extension.
    const auto* bar = gui.GUI_BAR_Script;
    const auto* panels = gui.GUI_EXTENSION_Script;
    const auto* browser = gui.GUI_BROWSER_Script;
    if (!bar || !panels || !browser || bar->Get_ExtensionIF() != &panels->IF_EXT_BROWSER) return;
    using Interfaz = GUI_BROWSER::Interfaz;
    const bool loading = browser->interfaz == Interfaz::loading;
    // A browser still loading already counts as the puzzle column when its fw has createpuzzle
    // set. With W 1000 and B 200, E becomes 0 and A 800, so both the viewport and the frame take
    // everything right of the bar.
    if (browser->interfaz == Interfaz::puzzle || (loading && browser->fw && browser->fw->createpuzzle)) {
        E = 0;
        A = W - B;
    } else if (loading &&
               panels->IF_EXT_BROWSER.TotalArea.x > static_cast<float>(gui.ScreenWidthCorrected / 2)) {
        // A keeps the caller's value on purpose of the split: with W 1000, B 200 and E 400, the
        // viewport grows to 800 while the frame still spans 400.
        E = 0;
    }
}

} // namespace

// The order matters: focus is settled first, scene overlays are drawn in screen pixels, then the
// scaling matrix is set and the bar, button, cursor and tooltip are laid out in virtual units
// until the matrix is put back.
void GUI_CONTROLLER::onGui() {
    const int W = platform::Screen::width(), H = platform::Screen::height();
    auto& cam = CameraPack();
    // A screen without area (a minimised window) keeps the last viewport records.
    if (W > 0 && H > 0) cam.CameraScreenCenter = {static_cast<float>(W / 2), static_cast<float>(H / 2)};
    // Runs before ApplyScreenScaling, so it divides by the ScreenWidthRel stored earlier. When it
    // succeeds, its camera centre replaces the whole-screen one set above.
    if (ShowFRUSTRUM) {
        GenerateScreenFrustrum();
        if (Current_GUIStep == GUIStep::dissection || Current_GUIStep == GUIStep::puzzle) {
            const auto& f = cam.ScreenFrustrum;
            Gui::box({f.x, f.y, f.width, f.height}, {}, Gui::style(FrustumFrame));
        }
    }
    // A request is served once. The ids saved here are those sampled in the previous pass, because
    // the current ones are read just below; Unfocused() later compares against them.
    if (unfocus) {
        unfocus = false;
        Gui::focusWindow(kNoFocusWindow);
        unfocus_hotcomp = currentfocus_hotcomp;
        unfocus_hotkeyboard = currentfocus_hotkeyboard;
    }
    currentfocus_hotcomp = Gui::hotControl();
    currentfocus_hotkeyboard = Gui::keyboardControl();
    // A preview pass draws no interface and leaves before the matrix is changed, so there is
    // nothing to restore.
    if (Current_GUIStep == GUIStep::creatingTexturePreview) {
        PreviewCaptureViewport(W, H);
        return;
    }
    if (Gui::enabled() != GUILaoyoutEnabled) Gui::setEnabled(GUILaoyoutEnabled);
    RefreshPoints();
    if (Skin) Gui::setSkin(*Skin);
    // The scene overlays are drawn in screen pixels, before the scaling; the indicator turns
    // about that matrix, so it is taken here rather than left from the last pass (or unset).
    OriginalMatrix = Gui::matrix();
    DrawSceneOverlays();
    ApplyScreenScaling(W, H);
    PlaceMainArea();
    if (GUI_CURSOR_Script) GUI_CURSOR_Script->Create_TimedCursor();
    if (RenderGUI && GUI_BAR_Script) GUI_BAR_Script->MakeGUI();
    if (INTERFAZLITE) DrawLiteButton();
    if (GUI_CURSOR_Script) GUI_CURSOR_Script->Create_Cursor();
    if (GUI_TOOLTIP) DrawTooltip();
    // Later drawing would otherwise be scaled too, and the next reading of Gui::matrix() could
    // take the scaled matrix for the original.
    Gui::setMatrix(OriginalMatrix);
}

void GUI_CONTROLLER::PreviewCaptureViewport(int W, int H) {
    auto& cam = CameraPack();
    // The records need one successful scaling, since they divide by its results. For example, with
    // W 2000, ScreenWidthRel 0.5, ScreenWidthCorrected 1000 and a MainArea 800 wide, the absolute
    // record is 1600 wide at x 400, and the relative one 0.8 wide at 0.2.
    if (scaled_ && W > 0 && H > 0 && ScreenWidthRel > 0 && ScreenHeightRel > 0 && ScreenWidthCorrected > 0 &&
        ScreenHeightCorrected > 0) {
        const float w = MainArea.width / ScreenWidthRel, h = MainArea.height / ScreenHeightRel;
        cam.ScreenViewport_absolute = {static_cast<float>(W) - w, static_cast<float>(H) - h, w, h};
        const float fw = MainArea.width / static_cast<float>(ScreenWidthCorrected);
        const float fh = MainArea.height / static_cast<float>(ScreenHeightCorrected);
        cam.ScreenViewport_relative = {1 - fw, 1 - fh, fw, fh};
    }
    // The records describe the main area, but the camera itself draws over the whole screen here,
    // even when the guard above fails.
    SetMainViewport({0, 0, 1, 1});
    if (GUI_LabelsRenderer_) GUI_LabelsRenderer_->enabled = false;
}

void GUI_CONTROLLER::ApplyScreenScaling(int W, int H) {
    // Stored back, so the member and the call to ScaleScreen below use the same adjusted value.
    GUIScale = KES::GUI_lib::SafeGUIScale(GUIScale);
    platform::GuiSkin skin = Gui::skin();
    // The skin is a local copy and takes effect only through setSkin. This has to come after onGui
    // sets Skin, which would bring back that skin's own widths.
    if (skin.verticalScrollbar.fixedWidth != 19 || skin.verticalScrollbarThumb.fixedWidth != 19) {
        skin.verticalScrollbar.fixedWidth = 19;
        skin.verticalScrollbarThumb.fixedWidth = 19;
        Gui::setSkin(skin);
    }
    const auto scaling = KES::GUI_lib::ScaleScreen({W, H, CustomSimulated_dpi(),
                                                    platform::PlatformServices::current().isWebBuild(),
                                                    GUIScale, DPIEMULATOR});
    // A screen without area (a minimised window) keeps the last scaling.
    if (scaling && scaling->ScreenWidthCorrected > 0 && scaling->ScreenHeightCorrected > 0) {
        DpiSimulated = scaling->DpiSimulated;
        DpiCorrected = scaling->DpiCorrected;
        ScreenWidthCorrected = scaling->ScreenWidthCorrected;
        ScreenHeightCorrected = scaling->ScreenHeightCorrected;
        ScreenWidthRel = scaling->ScreenWidthRel;
        ScreenHeightRel = scaling->ScreenHeightRel;
        scaled_ = true;
        OriginalMatrix = Gui::matrix();
        // Maps virtual units to pixels: with W 2000 and ScreenWidthCorrected 1000 the factor is 2,
        // so a control at x 100 appears at pixel 200. The cast keeps the quotient from being cut
        // to a whole number.
        CorrectedMatrix =
            glm::scale(glm::mat4(1.0f), glm::vec3(static_cast<float>(W) / ScreenWidthCorrected,
                                                  static_cast<float>(H) / ScreenHeightCorrected, 1));
    } else {
        OriginalMatrix = Gui::matrix();
        // Before the first successful scaling there is no matrix worth keeping, so drawing stays
        // unscaled; afterwards the last good one is used again.
        if (!scaled_) CorrectedMatrix = OriginalMatrix;
    }
    Gui::setMatrix(CorrectedMatrix);
}

void GUI_CONTROLLER::PlaceMainArea() {
    const bool hidden = !GUI_BAR_Script || GUI_BAR_Script->LeftBarHidden;
    float x = 0;
    if (!hidden && Current_GUIStep != GUIStep::creatingTexturePreview)
        x = GUI_BAR_Script->LEFT_windowRectangle.xMax();
    // Virtual units, hence after ApplyScreenScaling. With a virtual width of 1000 and the bar
    // ending at 200, MainArea starts at 200 and is 800 wide; an open extension 300 wide then
    // leaves StageArea starting at 500 and 500 wide.
    MainArea = {x, 0, static_cast<float>(ScreenWidthCorrected) - x,
                static_cast<float>(ScreenHeightCorrected)};
    float P = 0;
    if (GUI_BAR_Script && GUI_BAR_Script->Get_ExtensionIF())
        P = GUI_BAR_Script->Get_ExtensionIF()->TotalArea.width;
    CameraPack().StageArea = {MainArea.x + P, MainArea.y, MainArea.width - P, MainArea.height};
    // The viewport takes the stored fractions of the screen, not the areas computed above, which
    // are in virtual units.
    SetMainViewport(CameraPack().ScreenViewport_relative);
}

void GUI_CONTROLLER::DrawLiteButton() {
    const platform::Texture* picture = INTERFAZLITE_TX.get();
    const float w = picture ? static_cast<float>(picture->width()) : 0;
    const float h = picture ? static_cast<float>(picture->height()) : 0;
    // Held against the top right corner in virtual units. Without a picture the rectangle has no
    // size.
    const GuiRect place{static_cast<float>(ScreenWidthCorrected) - w, 0, w, h};
    if (!Gui::button(place, platform::GuiContent(picture), Gui::style("b_transparent"))) return;
    const auto address = platform::RunConfig::get("site_address");
    if (address && !address->empty())
        platform::openUrl(*address);
    else
        platform::Log::warning("The site address is not set (setting site_address)");
}

void GUI_CONTROLLER::DrawTooltip() {
    const auto& AA = KES::Pack::STAGEs().main.ACT.AA;
    if (AA.carroussell || AA.MouseTool != KES::AA_lib::mouseTool::nothing) return;
    // The limit grows by 0.1 per character but is never under 5: 30 characters give 5, 80 give 8.
    const float D = std::max(5.0f, 0.1f * static_cast<float>(KES::DIALOGS_lib::CharCount(ToolTipMsg)));
    // Reaching the limit hides the tooltip only while MouseOverGUI is set; otherwise it may stay
    // longer.
    if (ToolTipCounter >= D && AA.MouseOverGUI) return;
    const float minimum = GUI_TOOLTIP_Script ? GUI_TOOLTIP_Script->tiempoMinimo : 0;
    if (ToolTipCounter > minimum && !Trimmed(ToolTipMsg).empty() && GUI_TOOLTIP_Script)
        GUI_TOOLTIP_Script->MakeTOOLTIP_window();
}

void GUI_CONTROLLER::GenerateScreenFrustrum() {
    const int Wi = platform::Screen::width(), Hi = platform::Screen::height();
    // Without area or scaling there is nothing to divide by: keep the last records.
    if (Wi <= 0 || Hi <= 0 || !(ScreenWidthRel > 0)) return;
    const float W = static_cast<float>(Wi), H = static_cast<float>(Hi);
    // B and E are the bar's and the extension's widths turned from virtual units into screen
    // pixels, to match W and H.
    float B = 0, E = 0;
    if (GUI_BAR_Script && !GUI_BAR_Script->LeftBarHidden)
        B = GUI_BAR_Script->LEFT_windowRectangle.width / ScreenWidthRel;
    if (GUI_BAR_Script && GUI_BAR_Script->Get_ExtensionIF())
        E = GUI_BAR_Script->Get_ExtensionIF()->TotalArea.width / ScreenWidthRel;
    float A = W - B - E;
    BrowserPanelSpans(*this, B, W, E, A);
    // Recomputed rather than taken from A, because BrowserPanelSpans may have changed E and A
    // separately.
    const float V = W - B - E;
    auto& cam = CameraPack();
    // The margin follows the smaller side. With W 1000, H 600, B 200, E 300 and a percent of 0.05,
    // A and V are 500 and M is 25: the frame is {525, 25, 450, 550}, the relative viewport {0.5,
    // 0, 0.5, 1} and the centre (750, 300).
    const float M = std::min(V * cam.frustrum_expanderPercent, cam.frustrum_expanderPercent * H);
    cam.ScreenFrustrum = {M + (W - A), M, A - 2 * M, H - 2 * M};
    cam.ScreenViewport_absolute = {B + E, 0, V, H};
    cam.ScreenViewport_relative = {(B + E) / W, 0, V / W, H / H};
    // A strip under a tenth of the screen's width gives way to the full screen. Only the relative
    // record changes; the centre below still comes from the absolute one.
    if (cam.ScreenViewport_relative.width < 0.1f) cam.ScreenViewport_relative = {0, 0, 1, 1};
    const auto& a = cam.ScreenViewport_absolute;
    cam.CameraScreenCenter = {a.x + a.width / 2, a.y + a.height / 2};
}

GuiRect GUI_CONTROLLER::CorrectRectangle(const GuiRect& R) const {
    return {R.x * ScreenWidthRel, static_cast<float>(ScreenHeightCorrected) - R.y * ScreenHeightRel,
            R.width / ScreenWidthRel, R.height / ScreenHeightRel};
}

bool GUI_CONTROLLER::Unfocused() const {
    // Zero means that no control is hot. The control that was hot when focus was last dropped also
    // counts as unfocused, until another one takes over.
    return currentfocus_hotcomp == 0 || currentfocus_hotcomp == unfocus_hotcomp;
}

float GUI_CONTROLLER::CustomSimulated_dpi() const {
    // The simulated value needs both the editor and SIMULATESCREEN, so other platforms use the
    // real density whatever the flag says.
    if (platform::SystemInfo::platform() == platform::PlatformKind::Editor && SIMULATESCREEN) return sim_dpi;
    return platform::SystemInfo::screenDpi();
}

float GUI_CONTROLLER::CustomSimulated_width() const {
    if (platform::SystemInfo::platform() == platform::PlatformKind::Editor && SIMULATESCREEN)
        return sim_width;
    return static_cast<float>(platform::Screen::width());
}

void GUI_CONTROLLER::lateUpdate() {
    const int W = platform::Screen::width(), H = platform::Screen::height();
    auto& stage = KES::Pack::STAGEs().main;
    // Hidden outside a 3D scene but kept on: the home page comes before the first scene.
    if (OrientationEnabled) {
        const bool viewer3D = stage.StageType == KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
        if (OrientationRenderer) OrientationRenderer->enabled = viewer3D;
        if (viewer3D) PlaceOrientationCube(W, H);
    }
    // Written at the end of the update, so until the next lateUpdate these hold the values of this
    // one.
    GUI_LAST_WRONGANWERSINDICATOR = GUI_WRONGANWERSINDICATOR;
    LAST_Screen = {static_cast<float>(W), static_cast<float>(H)};
    AdvanceIconAnimations();
}

void GUI_CONTROLLER::PlaceOrientationCube(int W, int H) {
    auto* camera = platform::Camera::main();
    if (!OrientationCube || !camera || W <= 0 || H <= 0 || !(ScreenWidthRel > 0)) return;
    const auto& cam = CameraPack();
    // The size is 5% of the virtual width, at most 30, turned into pixels. With
    // ScreenWidthCorrected 1000 and ScreenWidthRel 0.5 it is 60 and the margin 20, so on a screen
    // 2000 wide the rectangle starts at x 1920.
    OrientationSize = std::min(ScreenWidthCorrected * 0.05f, 30.0f) / ScreenWidthRel;
    const float m = ScreenWidthCorrected * 0.01f / ScreenWidthRel;
    OrientationRect = {static_cast<float>(W) - OrientationSize - m, m, OrientationSize, OrientationSize};
    // The rectangle is counted from the top, as the GUI's; the camera counts from the bottom. So
    // the cube sits at the top right, clear of the right bar at the bottom.
    const glm::vec3 screenPoint{OrientationRect.x + OrientationSize / 2,
                                static_cast<float>(H) - (OrientationRect.y + OrientationSize / 2),
                                cam.distance};
    OrientationCube->transform.position = camera->screenToWorldPoint(screenPoint);
    // The fractional aspect: a whole-number quotient would give portrait screens a cube of no size.
    const float f = static_cast<float>(W) / static_cast<float>(H);
    // Size 60, CurrentOrthoSize 2 and aspect 2 give a scale of 0.6 on each axis. Growing with the
    // orthographic size offsets the shrinking of objects as that view widens.
    OrientationScale = glm::vec3(OrientationSize * cam.CurrentOrthoSize * f / 400.0f);
    OrientationCube->transform.scale = OrientationScale;
}
