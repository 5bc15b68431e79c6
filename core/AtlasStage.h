#pragma once
// The current scene and its per-scene packs; created once and reused for every composition.
#include "composition/EnvironmentTypes.h"
#include "core/AtlasObject.h"
#include "core/OnLoadMsg.h"
#include "core/StagePacks.h"

#include <memory>

namespace KES {

class ATLAS_Stage : public ATLAS_OBJECT {
  public:
    ATLAS_Stage() { NULL_ = false; }

    ENVIRONMENT_lib::ATLAS_StageTypes StageType = ENVIRONMENT_lib::ATLAS_StageTypes::undefined;
    bool anticopy = false;
    GV_packs::LABELs LABELs;
    GV_packs::GOs GOs;
    GV_packs::ACT ACT;
    GV_packs::CAMARA CAMARA;
    GV_packs::PUZZLE PUZZLE;
    GV_packs::ATENUACION ATENUACION;
    GV_packs::VIEW VIEW;
    GV_packs::IEFFECTS IEFFECTS;
    GV_packs::TIMELINE TIMELINE;
    GV_packs::STATEs STATEs;
    GV_packs::VIEWER2D VIEWER2D;
    OnLoadMsg onloadmsg;
    bool quiz_enabled = false;
    std::shared_ptr<ObjDat> EditingColorBalls_OD;
};

namespace GV_packs {
struct STAGEs {
    ATLAS_Stage main;
};
} // namespace GV_packs

} // namespace KES
