/*
 * Works on the current scene's AA and LAST pair: it turns the raw flags of a frame into summary
 * answers and carries the frame over into LAST. The window hover flags must be filled in before
 * CheckMouseOverGUI runs, which then tries windows, labels and shortcuts in that order. The
 * movement summaries are computed from whatever AA holds at the time of the call, so they belong
 * after the code that sets those flags. The tool setters write AA directly and log the tool by
 * name through the two tables.
 */
#include "interaction/AA_lib.h"

#include "core/AtlasStage.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"

#include <array>
#include <string>

namespace KES::AA_lib {
namespace {

// Indexed by the numeric value of mouseStep, so the order must match the enum: value 5 reads
// "dragging". A new step needs its name at the same position and a larger array size.
constexpr std::array<std::string_view, 19> kStepNames = {"nothing",
                                                         "moving",
                                                         "startpressing",
                                                         "pressing",
                                                         "releasing",
                                                         "dragging",
                                                         "releasingdraging",
                                                         "two_startpressing",
                                                         "two_pressing",
                                                         "two_releasing",
                                                         "two_dragging",
                                                         "two_zooming",
                                                         "two_releasingdraging",
                                                         "two_releasingzooming",
                                                         "three_startpressing",
                                                         "three_pressing",
                                                         "three_releasing",
                                                         "three_dragging",
                                                         "three_releasingdraging"};

// Same rule as above, for mouseTool: value 8 reads "etiquetando".
constexpr std::array<std::string_view, 19> kToolNames = {"nothing",
                                                         "orbitando",
                                                         "moviendo_CameraTarget",
                                                         "orientando_plano",
                                                         "deslizando_plano",
                                                         "orientando_bisturi",
                                                         "deslizando_bisturi",
                                                         "descortando",
                                                         "etiquetando",
                                                         "etiquetando_cloud",
                                                         "coloreando",
                                                         "descoloreando",
                                                         "seleccionando",
                                                         "circleselection",
                                                         "destruyendo",
                                                         "zooming",
                                                         "panning",
                                                         "panning_zooming",
                                                         "nametool"};

// The negative test comes before the cast, since a negative int would turn into a huge index. For
// a table of 19, both -1 and 19 give "?".
template <std::size_t N> std::string_view NameAt(const std::array<std::string_view, N>& names, int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= N) return "?";
    return names[static_cast<std::size_t>(value)];
}

GV_packs::ACT& Act() {
    return Pack::STAGEs().main.ACT;
}

} // namespace

std::string_view MemberName(mouseStep step) {
    return NameAt(kStepNames, static_cast<int>(step));
}

std::string_view MemberName(mouseTool tool) {
    return NameAt(kToolNames, static_cast<int>(tool));
}

void actualizar_LAST() {
    auto& act = Act();
    Actions& last = act.LAST;
    // `last` is a reference into the scene, so these four values must be saved before the
    // whole-struct copy overwrites them and put back after it. A field newly added to Actions is
    // carried over by the copy alone; it needs such a pair of lines only if LAST has to keep its
    // own value.
    const bool MouseDown = last.MouseDown;
    const bool planoEscucharAlt = last.deslizando_plano_ESCUCHAR_ALT;
    const bool bisturiEscucharAlt = last.deslizando_bisturi_ESCUCHAR_ALT;
    const glm::vec2 difference = last.MousePos_Difference;
    last = act.AA;
    last.MouseDown = MouseDown;
    last.deslizando_plano_ESCUCHAR_ALT = planoEscucharAlt;
    last.deslizando_bisturi_ESCUCHAR_ALT = bisturiEscucharAlt;
    last.MousePos_Difference = difference;
}

void actualizar_parado() {
    Actions& aa = Act().AA;
    // Turning or sliding the plane or the scalpel counts as movement here, and so does taking a
    // screenshot.
    aa.parado = !(aa.carroussell || aa.orbitando || aa.moviendo_CameraTarget || aa.zooming ||
                  aa.CircleSeleccion || aa.moviendo_timeline_playing || aa.orientando_plano ||
                  aa.deslizando_plano_ALT || aa.deslizando_plano_MOUSE || aa.orientando_bisturi ||
                  aa.deslizando_bisturi_MOUSE || aa.deslizando_bisturi_ALT || aa.creando_ScreenShot);
}

bool Permitir_Coroutinas() {
    const Actions& aa = Act().AA;
    // Not the inverse of the list in actualizar_parado: this one adds the manual camera target
    // move and MouseDown, but leaves out orientando_plano, orientando_bisturi, the two _MOUSE
    // slides and creando_ScreenShot.
    return !(aa.carroussell || aa.orbitando || aa.moviendo_CameraTarget ||
             aa.desplazar_CameraTarget_MANUALMENTE || aa.zooming || aa.CircleSeleccion ||
             aa.moviendo_timeline_playing || aa.deslizando_plano_ALT || aa.deslizando_bisturi_ALT ||
             aa.MouseDown);
}

bool CheckMouseOverGUI_WINDOW() {
    Actions& aa = Act().AA;
    // Only combines flags that EvaluateMouseOver has written, so calling it earlier in the frame
    // would answer for the previous pointer position.
    aa.MouseOverGUI_WINDOW = aa.MouseOverGUI_FLASH || aa.MouseOverGUI_LEFT || aa.MouseOverGUI_RIGHT ||
                             aa.MouseOverGUI_EXT || aa.MouseOverGUI_CENT || aa.MouseOverGUI_ONLOADMSG ||
                             aa.MouseOverGUI_EASY || aa.MouseOverGUI_ADDS || aa.MouseOverGUI_ERROR;
    return aa.MouseOverGUI_WINDOW;
}

bool CheckMouseOverGUI() {
    Actions& aa = Act().AA;
    aa.MouseOverGUI = false;
    // The || stops at the first hit. Over a window, MouseOverLabel and MouseOverShortcut may
    // therefore still hold an older true, and readers should check MouseOverGUI_WINDOW before
    // relying on them. The shortcut item is used only as a yes or no.
    if (CheckMouseOverGUI_WINDOW() || CheckMouseOverGUI_LABELS() || CheckMouseOverGUI_SHORTCUTS())
        aa.MouseOverGUI = true;
    return aa.MouseOverGUI;
}

void Set_MouseTool(mouseTool tool) {
    platform::Log::message("  Set_MouseTool " + std::string(MemberName(tool)));
    Act().AA.MouseTool = tool;
}

void Toggle_MouseTool(mouseTool tool) {
    Actions& aa = Act().AA;
    // Asking for etiquetando while it is current gives nothing; asking for it under another tool
    // switches to it. The log line shows the resulting tool, not the requested one.
    aa.MouseTool = aa.MouseTool == tool ? mouseTool::nothing : tool;
    platform::Log::message("Toggle_MouseTool  " + std::string(MemberName(aa.MouseTool)));
}

} // namespace KES::AA_lib
