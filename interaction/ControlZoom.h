#pragma once
// The zoom control on the main camera: keeps the wanted orthographic size within its limits,
// scales the background plane to fill the view, and multiplies the wanted size in steps spread
// over frames (toolbar buttons, pinch, view restore).
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/SceneObject.h"

class MouseOrbit;

class ControlZoom : public platform::Component {
  public:
    float minZoom = 0.25f;
    float maxZoom = 30.0f;
    platform::Ref<platform::SceneObject> BG_transform;
    platform::Ref<MouseOrbit> MouseOrbit_Script;
    bool WheelZoomedFinished = true;
    bool WheelZoom = false;

    void onCreate() override;

    // Clamps the wanted size, scales the 10 x 10 background to the displayed size and raises
    // `zooming` so that the camera keeps easing.
    void actualizar_zoom();
    // Multiplies the wanted size by `factor` now and once more at the end of each of the next
    // `repetitions` frames.
    void CambiarZoom(float factor, int repetitions);
    platform::Routine Repetition(float factor, int repetitions);
    platform::RoutineHandle Repetition2(float factor, int repetitions);
    platform::Routine FinishWheelZoom();
    platform::Routine activar_desactivar_Orbitacion();
};
