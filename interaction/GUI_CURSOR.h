#pragma once
// The pointer component on "GUI": it turns the pointer steps into actions on the 3D view (camera
// orbit, pan and zoom, tool drags, clicks and long presses, the undo snapshot after edits) in the
// update pass, and draws what the pointer shows (the long-press ring, the tool icon, the plane
// guide line, the name tool) in the GUI pass.
#include "gui/GUIGAL.h"
#include "interaction/AA_lib.h"
#include "interaction/HitPoint.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>
#include <string>

class AccionActual;
class TEST_Script;
class LABELS_Script;
class COMPS_Script;
class OrientarPlano;
class GUI_CONTROLLER;
class GUI_TIMELINE;
class GUI_TOOLS;
class GUI_KEYBOARD;
class GUI_BAR;
class GUI_FLASH;
class STATER_Script;
class MouseOrbit;
class ControlZoom;
namespace KES {
class ObjDat;
}
namespace platform {
class Texture;
}

class GUI_CURSOR : public platform::Component {
  public:
    using HitPointPtr = KES::HITTING_lib::HitPointPtr;

    // One click on the scene. The structure is held weakly: one destroyed since reads as none.
    struct LastClick {
        float time = 0;
        std::weak_ptr<KES::ObjDat> OD;
        glm::vec2 ScreenPoint{0.0f};
        // Takes the time since start and the pointer position now.
        LastClick();
        explicit LastClick(const std::shared_ptr<KES::ObjDat>& od);
    };

    // Peers, found at creation (a missing one is looked for again when first needed).
    AccionActual* AccionActual_Script = nullptr;
    TEST_Script* TEST_Script_ = nullptr;
    LABELS_Script* LABELS_Script_ = nullptr;
    COMPS_Script* COMPS_Script_ = nullptr;
    OrientarPlano* OrientarPlano_Script = nullptr;
    GUI_CONTROLLER* GUI_CONTROLLER_Script = nullptr;
    GUI_TIMELINE* GUI_TIMELINE_Script = nullptr;
    GUI_TOOLS* GUI_TOOLS_Script = nullptr;
    MouseOrbit* MouseOrbit_Script = nullptr;
    ControlZoom* ControlZoom_Script = nullptr;

    // Pointer pictures, drawn from the GUI's icon set.
    GuiIconRef gui_circlebutt{"gui_circlebutt"}, Line_Plano{"Line_Plano"}, Circle_Bisturi{"Circle_Bisturi"},
        gui_verticalUPDOWN{"gui_verticalUPDOWN"}, gui_zooming{"gui_zooming"}, gui_orbitando{"gui_orbitando"},
        gui_etiquetabutt{"gui_etiquetabutt"}, gui_etiquetabutt_newpoint{"gui_etiquetabutt_newpoint"},
        gui_bisturi_plano{"gui_bisturi_plano"}, gui_bisturi_plano2{"gui_bisturi_plano2"},
        gui_bisturi_esferico{"gui_bisturi_esferico"}, gui_brush{"gui_brush"},
        gui_autolabel_pre{"gui_autolabel_pre"};
    GuiIconRef mouseTimer_0{"mouseTimer_0"}, mouseTimer_1{"mouseTimer_1"}, mouseTimer_2{"mouseTimer_2"},
        mouseTimer_3{"mouseTimer_3"}, mouseTimer_4{"mouseTimer_4"}, mouseTimer_5{"mouseTimer_5"},
        mouseTimer_6{"mouseTimer_6"}, mouseTimer_7{"mouseTimer_7"}, mouseTimer_8{"mouseTimer_8"},
        mouseTimer_9{"mouseTimer_9"};

    // The base time unit of clicks and of the ring: a click is under 8 units, a long press
    // under 80.
    float mouseTimer_step = 0.075f;
    platform::GuiRect mouseTimer_Rect;
    std::array<LastClick, 4> LastClicks; // newest first
    bool ShowTimedCursor = false;
    std::string CurrentCursor; // the icon's name; empty for none
    float nametoolsize = 32;
    float nametooldesfasepixels = -48;
    glm::vec2 nametoolScreenPoint{0.0f};
    bool UnPressed = false;
    int IgnoreUntilNext = 0; // coming releases to swallow
    float IgnoreDuring = 0;  // after two-finger gestures; falls by half the frame time
    KES::AA_lib::mouseTool AfterOrbitationTool = KES::AA_lib::mouseTool::nothing;
    HitPointPtr StartPressing_hit = KES::HITTING_lib::EmptyHit();
    std::weak_ptr<KES::ObjDat> LastClickedOD;
    int ControlsAdviceCount = 0;

    // The drag threshold: a few pixels for the precise pointers of web pages and the development
    // editor, more for fingers and desktops.
    void onCreate() override;
    void update() override;

    // Evaluation (once per update pass).
    void EVALUATE();
    void Pan();
    void Zooming();
    void Orbit_or_Panning();
    void Activar_Orbitacion();
    void Activar_Zooming();
    void DesplazarXY();
    platform::Routine Activar_Orbitacion_Sub();
    platform::Routine Activar_Zooming_Sub();
    platform::Routine DesplazarXY_Sub();

    // Clicks and long presses (the release of a press that did not drag).
    void Releasing();
    void TrazarSimpleHit(const HitPointPtr& hit);
    // A structure clicked while the histology editor is open becomes the edited tissue.
    void EditClickedTissue(const std::shared_ptr<KES::ObjDat>& od);
    void TrazarHitCorto(const HitPointPtr& hit);
    void FlashEstructureConditioned(const std::shared_ptr<KES::ObjDat>& od, int part);
    void TrazarMegaClick(const HitPointPtr& /*hit*/) {}
    // Entries a (newer) and b of the history are one double click.
    bool IsDoubleClick(int a, int b) const;

    // Overlays (GUI pass) and menu opening.
    void Create_TimedCursor();
    void Create_Cursor();
    void DrawCursor(float size, const GuiIconRef& TX, bool circle, float desfasepercent,
                    const std::string& msg);
    void DrawCursor(float size, const GuiIconRef& TX, bool circle);
    // Records the icon (none: empty) and logs a change.
    void SetCursor(const GuiIconRef* TX);
    void Show_TimedCursor() { ShowTimedCursor = true; }
    void HIDE_TimedCursor() { ShowTimedCursor = false; }
    void ShowCentralMenu(glm::vec2 ScreenPoint, int panel);
    void ShowCentralMenu(const HitPointPtr& hit, int panel);
    void ShowEstructureName(const std::shared_ptr<KES::ObjDat>& od);
    void ControlsAdvice(bool forzar);

    // Peers on their objects; nullptr when absent.
    GUI_KEYBOARD* keyboard() const;
    GUI_BAR* bar() const;
    GUI_FLASH* flash() const;
    STATER_Script* stater() const;
    MouseOrbit* orbit();
    GUI_TOOLS* tools();
    GUI_CONTROLLER* controller();

  private:
    void FindPeers();
    HitPointPtr pick();
    bool dissecting();
    bool viewer3D() const;
    bool overWindowBoth() const;
    bool readyForDrag() const;
    void StepDispatch();
    void LeftStartPressing();
    void RightStartPressing();
    void TwoDragging();
    void LeftDragging();
    void CameraInterruption();
    void ToolDrag();
    void ReleaseFollowUp();
    void ColorBallResizing();
    void ClickOnScene();
    void LongPress();
    void MultiClick(const HitPointPtr& hit, const std::shared_ptr<KES::ObjDat>& od);
    void DrawToolOverlay();
    void DrawPlaneGuide();
    void DrawNameTool();
};
