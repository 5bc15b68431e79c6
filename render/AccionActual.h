#pragma once
// The per-frame driver on the main camera. Each frame it picks the camera's culling mask,
// samples the pointer, reacts to the edges of the interaction state (the camera starts or stops
// moving, a cut drag starts or ends, a hand move of the camera target ends) and re-evaluates the
// in-play objects in staggered frame slots: each object owns one of ScoperControler slots and is
// evaluated only in its slot, and only after the camera or the scene changed since its last
// evaluation.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

#include <cstdint>

namespace KES {
class ObjDat;
class BackCulling;
class Batching;
} // namespace KES

class GUI_BAR;
class GUI_CONTROLLER;
class LABELS_Script;
class MouseOrbit;
class PosicionDelPlano;
class OrientarPlano;
class OrientarBisturi;
class ShadowCulling;
class TEST_Script;
class ViewMODE_Script;

class AccionActual final : public platform::Component {
  public:
    static constexpr int kShadowRefreshPeriod = 20;

    platform::Ref<MouseOrbit> MouseOrbit_Script;
    platform::Ref<::TEST_Script> TEST_Script;
    platform::Ref<KES::BackCulling> BackCulling_Script;
    platform::Ref<ShadowCulling> ShadowCulling_Script;
    platform::Ref<KES::Batching> Batching_Script;
    platform::Ref<ViewMODE_Script> viewMODE_Script;
    platform::Ref<PosicionDelPlano> PosicionDelPlano_Script;
    platform::Ref<platform::Component> TEXTURES_Script, HISTOLOGYS_Script, MESHES_Script;
    platform::Ref<::LABELS_Script> LABELS_Script;
    platform::Ref<GUI_CONTROLLER> GUI_CONTROLLER_Script;
    platform::Ref<GUI_BAR> GUI_BAR_Script;
    platform::Ref<OrientarPlano> OrientarPlano_Script;
    platform::Ref<OrientarBisturi> OrientarBisturi_Script;
    // Layer masks set when the scene is authored: the ordinary view, the structures alone (a
    // texture preview), nothing of the structures (a panel covers most of the screen).
    uint32_t GamingCullingMask = 0xFFFFFFFFu;
    uint32_t OnlyModelsCullingMask = 0xFFFFFFFFu;
    uint32_t NoModelsCullingMask = 0xFFFFFFFFu;
    int frustrum_counter = 0;
    int actualizar_frustrum_cada = kShadowRefreshPeriod;
    int VSBPC = 0;
    // Raised by other components; nothing here acts on them.
    bool CrearStateRuntime = false;
    float CrearStateRuntime_counter = 0;
    bool actualizar_seleccion = false;
    // Objects evaluated by Check_SCOPE_Sub since the start (for the frame benchmark and tests).
    int64_t evaluations = 0;

    void onCreate() override;
    void update() override;

    // Counts the call; every actualizar_frustrum_cada-th call refreshes the main light's shadows.
    void actualizar_frustrum();
    // The work done when the camera comes to rest.
    void Acciones_Al_PARARSE();
    // The staggered evaluation of the in-play objects; `forzar` evaluates every complete one now.
    void Check_SCOPES(bool forzar);
    // Evaluates one object now: size, nearest points, attenuation, back-culling, view test,
    // shadows, final visibility. Nothing for an object that is not a 3D model.
    void Check_SCOPE_Sub(KES::ObjDat* OD);
    // In a 3D-viewer scene, switches on the renderer of every in-play object.
    void Forzar_Visibilidad();
    void actualizar_cullers();
    static void actualizar_VertexSphericalBOunds_PuntoCercano_SIN_CORRUTINA();
    // Counts the call (0..59); on the fifth starts the refresh at the end of the frame.
    void actualizar_VertexSphericalBOunds_PuntoCercano();
    // Once at rest, rests the camera target on the structure under it.
    void buscar_centro_de_rotacion_CORROUTINA();

  private:
    void fetchReferences();
    void pickCullingMask();
    void reactToCutDrags();
    platform::Routine PuntoCercano_CORRUTINA();
    platform::Routine centro_de_rotacion();
};
