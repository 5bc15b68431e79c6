#pragma once
// The per-frame interaction state, held twice by the scene: AA is being built in this frame, LAST
// is AA as it stood at the end of the previous late pass, so that changes are seen as edges.
// Every operation acts on the current scene's pair.
#include <glm/glm.hpp>

#include <memory>
#include <string_view>

namespace KES::LABELS_lib {
class ATLAS_Labels;
struct CloudPoint;
class ColorShape;
} // namespace KES::LABELS_lib
namespace KES::BROWSER_lib {
struct bw_item;
}

namespace KES::AA_lib {

// Step of one pointer button, advanced once per update pass by the press detector. Other code
// stores and compares the numbers. The right button uses only 0 to 6.
enum class mouseStep : int {
    nothing = 0,
    moving = 1,
    startpressing = 2,
    pressing = 3,
    releasing = 4,
    dragging = 5,
    releasingdraging = 6,
    two_startpressing = 7,
    two_pressing = 8,
    two_releasing = 9,
    two_dragging = 10,
    two_zooming = 11, // never produced by the press detector
    two_releasingdraging = 12,
    two_releasingzooming = 13, // follows two_zooming only
    three_startpressing = 14,
    three_pressing = 15,
    three_releasing = 16,
    three_dragging = 17,
    three_releasingdraging = 18,
};

// The current pointer tool: what a drag or a click does.
enum class mouseTool : int {
    nothing = 0,
    orbitando = 1,
    moviendo_CameraTarget = 2,
    orientando_plano = 3,
    deslizando_plano = 4,
    orientando_bisturi = 5,
    deslizando_bisturi = 6,
    descortando = 7,
    etiquetando = 8,
    etiquetando_cloud = 9,
    coloreando = 10,
    descoloreando = 11,
    seleccionando = 12,
    circleselection = 13,
    destruyendo = 14,
    zooming = 15,
    panning = 16,
    panning_zooming = 17,
    nametool = 18,
};

std::string_view MemberName(mouseStep step);
std::string_view MemberName(mouseTool tool);

// No button in use under this step.
inline bool IsIdleStep(mouseStep s) {
    return s == mouseStep::nothing || s == mouseStep::moving;
}

// The references do not own what they point at (labels, their points, colour balls and browser
// items belong to their lists); one whose target went away reads as null.
struct Actions {
    mouseStep LeftMouseStep = mouseStep::nothing;
    mouseTool MouseTool = mouseTool::nothing;
    mouseStep RightMouseStep = mouseStep::nothing;
    bool parado = false;
    bool permitir_Corout_2o_plano = false;
    bool creando_composicion = false;
    bool guardando_pagina = false;
    bool MouseDown = false;
    bool orbitando = false;
    bool carroussell = false;
    bool moviendo_CameraTarget = false;
    bool desplazar_CameraTarget_MANUALMENTE = false;
    bool zooming = false;
    bool CircleSeleccion = false;
    bool moviendo_timeline_playing = false;
    bool orientando_plano = false;
    int orientando_plano_step = 1;
    bool deslizando_plano_ALT = false;
    bool deslizando_plano_ESCUCHAR_ALT = true;
    bool deslizando_plano_MOUSE = false;
    bool orientando_bisturi = false;
    int orientando_bisturi_step = 1;
    bool deslizando_bisturi_ALT = false;
    bool deslizando_bisturi_ESCUCHAR_ALT = false;
    bool deslizando_bisturi_MOUSE = false;
    bool LabelsRendered = false;
    int LabelsRendered_Count = 0;
    bool MouseOverLabel = false;
    std::weak_ptr<LABELS_lib::ATLAS_Labels> MouseOverLabel_AL;
    bool MouseOverCloudPoint = false;
    std::weak_ptr<LABELS_lib::CloudPoint> MouseOverCloudPoint_CP;
    bool ColorBallsRendered = false;
    bool MouseOverColorShape = false;
    std::weak_ptr<LABELS_lib::ColorShape> MouseOverColorShape_CS;
    std::weak_ptr<LABELS_lib::CloudPoint> MouseOverColorShape_CP;
    bool RenderingShortcut = false;
    bool MouseOverShortcut = false;
    std::weak_ptr<BROWSER_lib::bw_item> MouseOverShortcut_AC;
    glm::vec2 MousePos{0.0f};            // pixels, origin bottom left
    glm::vec2 MousePos_Difference{0.0f}; // AA.MousePos - LAST.MousePos
    bool SHIFTPRESSED = false;
    bool CTRLPRESSED = false;
    bool CTRLRELEASED = false;
    bool ALTPRESSED = false;
    bool EscapeRELEASED = false;
    float MOUSEWHEEL = 0;
    bool MouseOverGUI = false;
    bool MouseOverGUI_WINDOW = false;
    // Set by the window manager in the update pass, before the hover tests run.
    bool MouseOverGUI_LEFT = false;
    bool MouseOverGUI_RIGHT = false;
    bool MouseOverGUI_FLASH = false;
    bool MouseOverGUI_EXT = false;
    bool MouseOverGUI_CENT = false;
    bool MouseOverGUI_ONLOADMSG = false;
    bool MouseOverGUI_EASY = false;
    bool MouseOverGUI_ADDS = false;
    bool MouseOverGUI_ERROR = false;
    bool creando_ScreenShot = false;
};

// Copies AA into LAST, except MouseDown, the two ESCUCHAR_ALT flags and MousePos_Difference,
// which keep LAST's own values.
void actualizar_LAST();
// AA.parado: nothing moves the view (a hand move of the camera target does not count).
void actualizar_parado();
// Background work may run: nothing moves, not even the camera target by hand, and no button is
// held down.
bool Permitir_Coroutinas();

// The pointer is over a window, else a label or cloud point, else a puzzle shortcut; stops at the
// first hit, so the later tests keep their fields from their last run.
bool CheckMouseOverGUI();
bool CheckMouseOverGUI_WINDOW();
// Labels and their cloud points; the colour balls of the structure being edited are recorded too
// but never make the result true.
bool CheckMouseOverGUI_LABELS();
std::shared_ptr<BROWSER_lib::bw_item> CheckMouseOverGUI_SHORTCUTS();

void Set_MouseTool(mouseTool tool);
// The tool, or nothing when it is the current one already.
void Toggle_MouseTool(mouseTool tool);

} // namespace KES::AA_lib
