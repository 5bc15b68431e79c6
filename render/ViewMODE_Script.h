#pragma once
// Scene-wide render settings on the main camera: the quality preset in force, the shadows of the
// main light, the view mode, the fixed background colours and the full-screen switch.
#include "platform/gfx/Camera.h"
#include "platform/gfx/Light.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/system/Display.h"

#include <string_view>

class AccionActual;
class ControlZoom;
class GUI_AJUSTES;
class GUI_CONTROLLER;
class Illumination_Script;
class LABELS_Script;
class LOADER_Script;
class MouseOrbit;

class ViewMODE_Script : public platform::Component {
  public:
    static constexpr const char* kQualityKey = "Quality";
    static constexpr const char* kBackColorKey = "BGColor";

    platform::Ref<MouseOrbit> MouseOrbit_Script;
    platform::Ref<ControlZoom> ControlZoom_Script;
    platform::Ref<AccionActual> AccionActual_Script;
    platform::Ref<::LABELS_Script> LABELS_Script;
    platform::Ref<platform::Component> HISTOLOGYS_Script;
    platform::Ref<GUI_CONTROLLER> GUI_CONTROLLER_Script;
    platform::Ref<GUI_AJUSTES> GUI_AJUSTES_Script;
    platform::Ref<::Illumination_Script> Illumination_Script;
    platform::Ref<::LOADER_Script> LOADER_Script;
    platform::Ref<platform::Light> LUZ;
    platform::Ref<platform::Camera> MainCamera;
    int BackColorLevel = 0;

    // Fetches the references, builds the quality presets and takes the one in force; applies
    // and stores nothing.
    void onCreate() override;

    // Makes preset `level` (clamped to 0..3) the one in force and applies it.
    void Load_Quality(int level);
    // The shadow rules for the main light.
    void Actualizar_SOMBRAS();
    // Re-decides back-culling (and so the shader) of every in-play object.
    void Actualizar_SHADERS();
    // Stores the level; the colours are the same for any level.
    void Load_BackColor(int color_level);
    // NORMAL, COLORTAC, TAC, isolation, NORMAL again.
    void CHANGE_VIewMODE();
    void SETEAR_VIewMODE(int New_ViewMODE);
    // Applies the current mode; `last_VM` is the one in force before the change.
    void Refrescar_ViewMODE(int last_VM);
    // Leaves full screen, or enters it at the size of `SR`.
    void ToogleFullScreen(const platform::Resolution& SR);
    void ActivateAllRenderers();
    void Actualizar_VignetingEffect() {}

  private:
    void mark(std::string_view step);
    void fetchReferences();
};
