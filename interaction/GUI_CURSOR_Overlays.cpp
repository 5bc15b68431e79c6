// What the pointer shows in the GUI pass (the long-press ring, the tool icon beside the pointer,
// the plane guide line, the name tool), and the menu, name and advice it opens.
#include "interaction/GUI_CURSOR.h"

#include "composition/AtlasEstructure.h"
#include "core/AtlasStage.h"
#include "core/FlashMsg.h"
#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "interaction/GUI_TOOLS.h"
#include "interaction/GV_packs_MOUSE.h"
#include "interaction/OrientarPlano.h"
#include "platform/base/Log.h"
#include "platform/gfx/Camera.h"
#include "platform/gui/Gui.h"
#include "platform/input/Input.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/SystemInfo.h"

#include <cmath>
#include <string>

using KES::AA_lib::mouseStep;
using KES::AA_lib::mouseTool;
using GUIStep = KES::GUI_lib::GUIStep;

namespace {

// Draws the pointer's feedback and opens the menu and messages that clicks ask for. Create_Cursor
// lets DrawToolOverlay set CurrentCursor from the active tool and then draws the icon of that
// name, while the plane guide and name tool draw themselves. Pointer positions are scaled by the
// controller's ScreenWidthRel and ScreenHeightRel, and y is flipped where the GUI counts from the
// top. The menu, name and advice methods pass their content to the bar, tools and flash components
// and skip those that are absent.
KES::GV_packs::ACT& Act() {
    return KES::Pack::STAGEs().main.ACT;
}

bool onPhone() {
    const auto kind = platform::SystemInfo::platform();
    return kind == platform::PlatformKind::Android || kind == platform::PlatformKind::IPhone;
}

std::string text(glm::vec2 p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

} // namespace

// Shows how long the button has been held, so the user can tell a click from a long press before
// letting go. Drawn only in the dissection step and outside a quiz.
void GUI_CURSOR::Create_TimedCursor() {
    auto* c = controller();
    if (!ShowTimedCursor || !c || c->GetCurrentStep() != GUIStep::dissection ||
        KES::Pack::STAGEs().main.quiz_enabled)
        return;
    const auto& mouse = KES::Pack::MOUSE();
    const float w = 64 / c->ScreenWidthRel, h = 64 / c->ScreenHeightRel;
    // Centres the ring on the pointer, with y turned to count from the top. With a corrected
    // height of 600, both scales at 1 and the pointer at y 100, the top edge is 600 - 100 - 32 =
    // 468. It is stored even when the tests below then draw nothing.
    mouseTimer_Rect = {mouse.current_Screen.x * c->ScreenWidthRel - w / 2,
                       static_cast<float>(c->ScreenHeightCorrected) -
                           mouse.current_Screen.y * c->ScreenHeightRel - h / 2,
                       w, h};
    const auto& last = Act().LAST;
    const float t = mouse.LeftTimePressed;
    // The labelling tools act on the press themselves and show no ring.
    if (last.LeftMouseStep != mouseStep::pressing || last.MouseTool == mouseTool::etiquetando ||
        last.MouseTool == mouseTool::etiquetando_cloud || t == 0)
        return;
    // Time in the same units as the limits in Releasing: at 8 the press stops being a click and at
    // 80 it stops being a long press. The frames at those bounds must change together with
    // clickLimit and longLimit. A press of 6.5 steps shows mouseTimer_4.
    const float s = t / mouseTimer_step;
    const GuiIconRef* frame = nullptr;
    if (s < 5)
        frame = &mouseTimer_0;
    else if (s < 5.5f)
        frame = &mouseTimer_1;
    else if (s < 6)
        frame = &mouseTimer_2;
    else if (s < 6.3f)
        frame = &mouseTimer_3;
    else if (s < 6.8f)
        frame = &mouseTimer_4;
    else if (s < 7.2f)
        frame = &mouseTimer_5;
    else if (s < 7.6f)
        frame = &mouseTimer_6;
    else if (s < 8)
        frame = &mouseTimer_7;
    else if (s < 80)
        frame = &mouseTimer_8;
    else if (mouse.Pressed)
        frame = &mouseTimer_9;
    // Stays null once 80 steps have passed and the button is up, so the last frame vanishes with
    // the release.
    if (frame) platform::Gui::drawTexture(mouseTimer_Rect, frame->get());
}

// Keeps only the icon's name, not the pointer, so the caller's icon need not live on. The early
// return limits the log to real changes, and an empty name means no cursor.
void GUI_CURSOR::SetCursor(const GuiIconRef* TX) {
    const std::string name = TX ? TX->name : std::string();
    if (name == CurrentCursor) return;
    CurrentCursor = name;
    platform::Log::message(TX ? "SetCursorTX   " + name : std::string("SetCursorTX   NULL"));
}

void GUI_CURSOR::Create_Cursor() {
    const auto& aa = Act().AA;
    if (aa.MouseTool == mouseTool::nothing || aa.MouseOverGUI_WINDOW) {
        SetCursor(nullptr);
        return;
    }
    // Must run before CurrentCursor is read, as it may set or clear the name for this frame.
    DrawToolOverlay();
    if (CurrentCursor.empty()) return;
    // The negative offset puts the icon below and to the right of the pointer: its top left corner
    // lies at 24 * 0.5 = 12 from it on both axes.
    DrawCursor(24, GuiIconRef{CurrentCursor}, false, -0.5f, "");
}

// Chooses the icon for the active tool. A tool without a case here, such as zooming, leaves
// CurrentCursor as it was.
void GUI_CURSOR::DrawToolOverlay() {
    const auto& aa = Act().AA;
    auto* t = tools();
    // Tools whose icon clears over a window, asked again now that windows are drawn.
    const auto windowed = [&](const GuiIconRef& icon) {
        SetCursor(KES::AA_lib::CheckMouseOverGUI_WINDOW() ? nullptr : &icon);
    };
    switch (aa.MouseTool) {
    case mouseTool::orbitando:
        SetCursor(&gui_orbitando);
        break;
    case mouseTool::etiquetando:
        SetCursor(&gui_etiquetabutt);
        break;
    case mouseTool::etiquetando_cloud:
        SetCursor(&gui_etiquetabutt_newpoint);
        break;
    case mouseTool::orientando_bisturi:
        SetCursor(&gui_bisturi_esferico);
        break;
    case mouseTool::deslizando_plano:
        if (t) windowed(t->DeslizarPlano);
        break;
    case mouseTool::coloreando:
        if (t) windowed(t->TX_SetColorWhite);
        break;
    case mouseTool::descoloreando:
    case mouseTool::descortando:
        if (t) windowed(t->TX_trash);
        break;
    case mouseTool::destruyendo:
        if (t) windowed(t->TX_destruir);
        break;
    case mouseTool::circleselection:
        if (t) windowed(t->TX_Seleccion_CircleSeleccion);
        break;
    case mouseTool::seleccionando:
        if (t) windowed(t->TX_invertir);
        break;
    case mouseTool::panning:
        // Panning has no icon of its own: it keeps the name already set and only clears it over a
        // window.
        if (KES::AA_lib::CheckMouseOverGUI_WINDOW()) SetCursor(nullptr);
        break;
    case mouseTool::orientando_plano:
        // The guide needs a fixed origin to turn about, and is drawn only in step 2 of the
        // orientation.
        if (aa.orientando_plano_step == 2) DrawPlaneGuide();
        break;
    case mouseTool::nametool:
        if (KES::AA_lib::CheckMouseOverGUI_WINDOW())
            SetCursor(nullptr);
        else
            DrawNameTool();
        break;
    default:
        break;
    }
}

// The offset is a share of the size, taken up and to the left: 0.5 centres the icon on the pointer
// and 1.0 puts its lower right corner there.
void GUI_CURSOR::DrawCursor(float size, const GuiIconRef& TX, bool circle, float desfasepercent,
                            const std::string& /*msg*/) {
    auto* c = controller();
    if (!c) return;
    const auto& mouse = KES::Pack::MOUSE();
    const float x = mouse.current_Screen.x * c->ScreenWidthRel,
                y = mouse.current_Screen_InvY.y * c->ScreenHeightRel;
    platform::Gui::drawTexture({x - size * desfasepercent, y - size * desfasepercent, size, size}, TX.get());
    if (circle) platform::Gui::drawTexture({x - 3, y - 3, 6, 6}, gui_circlebutt.get());
}

void GUI_CURSOR::DrawCursor(float size, const GuiIconRef& TX, bool circle) {
    // On phones the icon goes twice as far out, so that the finger does not cover it: 48 instead
    // of 24 for a size of 24.
    DrawCursor(size, TX, circle, onPhone() ? 2.0f : 1.0f, "");
}

void GUI_CURSOR::DrawPlaneGuide() {
    auto* c = controller();
    if (!c || !OrientarPlano_Script) return;
    const glm::vec2 p = platform::Input::mousePosition();
    const float H = static_cast<float>(platform::SystemInfo::screenHeight());
    const glm::vec2 P(OrientarPlano_Script->origenSP);
    const glm::vec2 d2 = P - p;
    const float d = glm::length(d2);
    // A pointer exactly on the origin has no direction, and the test avoids dividing by zero. The
    // clamp keeps rounding from pushing the cosine outside the range of acos.
    float a = d > 0 ? glm::degrees(std::acos(std::clamp(d2.x / d, -1.0f, 1.0f))) : 0.0f;
    // acos gives only 0 to 180 degrees, so the other half is told apart by y. With the origin at
    // (300, 300) and the pointer at (300, 200), acos gives 90 and the angle becomes 270.
    if (P.y > p.y) a = 360 - a;
    // The guide is laid out in raw screen pixels, so the corrected matrix is set aside and must be
    // put back at the end, or later drawing would be misplaced.
    platform::Gui::setMatrix(c->OriginalMatrix);
    const glm::vec2 pivot(P.x, H - P.y);
    platform::Gui::rotateAroundPivot(a, pivot);
    // The line reaches d to either side of the pivot, so it runs through the origin and its length
    // follows the pointer's distance.
    platform::Gui::drawTexture({P.x - d, H - P.y, 2 * d, 3}, Line_Plano.get(),
                               platform::ScaleMode::StretchToFill, 100);
    platform::Gui::drawTexture({P.x - d - 10, H - P.y - 16, 32, 32}, gui_bisturi_plano2.get());
    platform::Gui::rotateAroundPivot(-a, pivot);
    platform::Gui::setMatrix(c->CorrectedMatrix);
}

// Draws the name tool up and to the left of the pointer, with phones adding nametooldesfasepixels
// to both coordinates, and records where it points.
void GUI_CURSOR::DrawNameTool() {
    auto* c = controller();
    auto* t = tools();
    if (!c || !t) return;
    const auto& mouse = KES::Pack::MOUSE();
    const float o = onPhone() ? nametooldesfasepixels : 0.0f;
    const platform::GuiRect r{mouse.current_Screen.x * c->ScreenWidthRel - (nametoolsize - o),
                              mouse.current_Screen_InvY.y * c->ScreenHeightRel - (nametoolsize - o),
                              nametoolsize, nametoolsize};
    platform::Gui::drawTexture(r, t->TX_nametool.get());
    const float H = static_cast<float>(platform::SystemInfo::screenHeight());
    // Takes the icon's centre back to screen pixels with y counted from the bottom. This is not
    // the pointer's own position: with a scale of 1, a size of 64, no phone offset and the pointer
    // at x 200, the icon starts at 136 and the point is at 168.
    nametoolScreenPoint = {(r.x + nametoolsize / 2) / c->ScreenWidthRel,
                           H - (r.y + nametoolsize / 2) / c->ScreenHeightRel};
}

// Used for a press that struck no structure. It leaves CentralHitPoint as it was, unlike the
// overload that takes a hit.
void GUI_CURSOR::ShowCentralMenu(glm::vec2 ScreenPoint, int panel) {
    auto* c = controller();
    if (!c || c->INTERFAZLITE) return;
    platform::Log::message("ShowCentralMenu " + std::to_string(panel) + " " + text(ScreenPoint));
    if (auto* f = flash()) f->FH.Clear();
    Act().AA.MouseOverGUI_CENT = true;
    if (auto* t = tools()) t->CentralMenu = panel;
    if (auto* b = bar()) {
        b->SetCENTOnCenterFX(ScreenPoint);
        // The callback keeps a plain pointer to the bar, so the bar has to exist for as long as
        // the callback can run.
        b->SetCentralFX([b](const KES::FxArgs& e) { b->CENT_SuperTools(e); });
    }
}

void GUI_CURSOR::ShowCentralMenu(const HitPointPtr& hit, int panel) {
    auto* c = controller();
    if (!c || c->INTERFAZLITE || !hit) return;
    Act().AA.MouseOverGUI_CENT = true;
    if (auto* f = flash()) f->FH.Clear();
    auto* t = tools();
    if (t) {
        t->CentralMenu = panel;
        // Kept so that the menu's tools can refer to the point that was struck after the press is
        // over.
        t->CentralHitPoint = hit;
    }
    auto* camera = platform::Camera::main();
    if (auto* b = bar(); b && camera) {
        // Places the menu over the struck point as the camera sees it now, which is why this
        // overload needs a camera.
        b->SetCENTOnCenterFX(glm::vec2(camera->worldToScreenPoint(hit->RaycastHit.point)));
        b->SetCentralFX([b](const KES::FxArgs& e) { b->CENT_SuperTools(e); });
    }
}

void GUI_CURSOR::ShowEstructureName(const std::shared_ptr<KES::ObjDat>& od) {
    if (!od || !od->informacion) return;
    const auto& info = *od->informacion;
    const auto& pack = KES::Pack::FLASHMSG();
    auto FM = std::make_shared<FlashMsg>(info.nameTRANSLATED.TransMsg, 4.0f, flashtype::undefined,
                                         flashpos::top, flashover::stage, pack.FadeIN, pack.FadeOUT, nullptr);
    // Set before SetAllMsg and GetTransMsg, so both run with this code in place.
    FM->submsg_translated->OverrrideCode = "LA";
    FM->submsg_translated->SetAllMsg(info.Translation_ID);
    // A structure named on a click is an ordinary event.
    platform::Log::message(FM->msg + "  " + FM->submsg_translated->GetTransMsg());
    if (auto* f = flash()) f->RefreshFlashMsg(FM);
}

// Queues three pictures of the controls. Unless forzar is set, this happens only on the first call
// and only if the settings do not yet hold the key.
void GUI_CURSOR::ControlsAdvice(bool forzar) {
    // Forced calls count as well, so after one of them an unforced call in the same run shows
    // nothing.
    ++ControlsAdviceCount;
    auto& store = platform::SettingsStore::instance();
    if (!forzar && (ControlsAdviceCount > 1 || store.hasKey("CONTROLSFLASH"))) return;
    if (auto* f = flash()) {
        f->FH.Clear();
        const char* pictures[] = {"UIBut_KEYBOARD_maxi1", "UIBut_KEYBOARD_maxi2", "UIBut_KEYBOARD_maxi3"};
        // Pairs the pictures with texts 41, 42 and 43, so both lists must keep the same order.
        for (int i = 0; i < 3; ++i)
            f->FH.AddMsg(std::make_shared<FlashMsg>(
                KES::TRANS_lib::GuiText(41 + i), 60.0f, flashtype::undefined, flashpos::center,
                flashover::undefined, 0.5f, 0.5f, platform::Gui::icon(pictures[i])));
    }
    // A forced showing does not write the key, so it does not by itself stop the advice from
    // appearing unasked in a later run.
    if (forzar) return;
    // Only the presence of the key is tested above; its value is not read here.
    store.setString("CONTROLSFLASH", "");
    store.save();
}
