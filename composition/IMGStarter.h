#pragma once
// The builder of a 2D image plane: turns its object into a pickable plane with a flat-texture
// material and asks for its picture; the "2DIMG" texture receiver then shows it. The 2D
// counterpart of AsignadorDeInformacion, which shares the same scene record. Removes itself when
// its routine ends.
#include "core/MultiTASK.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

#include <memory>

namespace KES {
class ObjDat;
}
class TEXTURES_Script;

class IMGStarter : public platform::Component {
  public:
    std::shared_ptr<KES::ObjDat> ObjDat;
    ::TEXTURES_Script* TEXTURES_Script = nullptr;

    void onCreate() override;

    // One task item for the picture goes into `MT`. With an empty image id the item is ended with
    // an error at once and no picture is asked for.
    platform::Routine Cargar_Funciones_Basicas(std::shared_ptr<KES::TASK_lib::MultiTASK> MT);
};
