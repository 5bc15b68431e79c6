#pragma once
// The component on "RESOURCES" that runs the global per-frame hooks, and the two start-up steps
// that wait until the end of the first frame: the request-type table and the placeholder textures.
#include "core/FxHandler.h"
#include "platform/scene/Component.h"

class RESOURCES_Script : public platform::Component {
  public:
    KES::FxHandler UpdateFX;
    KES::FxHandler LateUpdateFX;
    // Switches the development inspector; this build has none.
    bool LoadVisibleGV = false;

    void onCreate() override;
    void update() override;
    void lateUpdate() override;

    platform::Routine CreateComunicationTypes_Retrasado();
    platform::Routine LOAD_OFICIAL_TEXTURES_Retrasado();
};
