#pragma once
// The result of a pick: what the ray met and how the pick judged it. A pick never answers with
// nothing: when nothing was picked it answers with the empty hit (NULL_hit true). The object,
// its keeper and its information component are held weakly, so a structure destroyed after the
// pick reads as none.
#include "core/AtlasObjDataKeeper.h"
#include "platform/physics/RaycastHit.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

#include <memory>

namespace KES::HITTING_lib {

enum class HitFaceView { forward = 0, backward = 1 };

class ATLAS_HitPoint {
  public:
    int partner_score = 1;
    bool NULL_hit = true;
    platform::RaycastHit RaycastHit;
    platform::Ref<platform::Component> AsignadorDeInformacion;
    platform::Ref<KES::ATLAS_ObjDataKeeper> ATLAS_ObjDataKeeper;
    HitFaceView direccion = HitFaceView::forward;
    int ForwardCount = 0;
    int BackwardCount = 0;
    int Atenuacion = 0;
    std::shared_ptr<ATLAS_HitPoint> Second_HIT;
    bool desechado = false;
    bool isCutted = false;
    bool isAtenuated = false;
    bool isVisibleOnScreen = false;
    bool isSomeHitBackward = false;
    int totalhits = 0;

    // The hit object's structure record, or nullptr (empty hit, object gone, no keeper).
    std::shared_ptr<KES::ObjDat> objDat() const;
};

using HitPointPtr = std::shared_ptr<ATLAS_HitPoint>;

// A new empty hit.
HitPointPtr EmptyHit();

} // namespace KES::HITTING_lib
