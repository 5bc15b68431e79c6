#pragma once
// The per-frame interaction state, held twice by the scene (this frame and the previous one) so
// that changes are seen as edges. The tools that drive it come with the interaction subsystem;
// here are the fields and queries that the frame hooks use.
namespace KES::AA_lib {

enum class mouseTool { nothing = 0 };

// Pointer step of one button; only nothing and moving count as idle.
enum class mouseStep {
    nothing = 0,
    moving = 1,
    pressing = 2,
    releasing = 3,
    dragging = 4,
    twoFingers = 5,
    threeFingers = 6,
};

struct Actions {
    bool parado = true;
    bool permitir_Corout_2o_plano = true;
    bool desplazar_CameraTarget_MANUALMENTE = false;
    mouseStep LeftMouseStep = mouseStep::nothing;
    mouseStep RightMouseStep = mouseStep::nothing;
    mouseTool tool = mouseTool::nothing;

    // What holds the system busy; each is set by the tool that does it.
    bool camera_moving = false;
    bool orbiting = false;
    bool zooming = false;
    bool circle_selecting = false;
    bool timeline_playing = false;
    bool cut_orienting_or_sliding = false;
    bool cut_alt_sliding = false;
    bool taking_screenshot = false;
    bool pointer_down = false;
    bool MouseOverGUI_FLASH = false;
    bool MouseOverGUI_EXT = false;
};

// Copies every field of this frame's state into the previous-frame copy.
void actualizar_LAST();
// Sets AA.parado unless the camera moves, orbits or zooms, or a selection, playback, cut
// placement or screenshot is under way.
void actualizar_parado();
// True unless the camera or its target is moving, a selection, playback or ALT-slide runs, or the
// pointer is down.
bool Permitir_Coroutinas();
// A pointer step under which no button is in use.
inline bool IsIdleStep(mouseStep s) {
    return s == mouseStep::nothing || s == mouseStep::moving;
}

} // namespace KES::AA_lib
