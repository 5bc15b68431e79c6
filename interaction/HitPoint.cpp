/*
 * Resolves the weakly held keeper to its structure record, and creates empty hits.
 */
#include "interaction/HitPoint.h"

namespace KES::HITTING_lib {

std::shared_ptr<KES::ObjDat> ATLAS_HitPoint::objDat() const {
    const auto keeper = ATLAS_ObjDataKeeper.lock();
    return keeper ? keeper->ObjDat : nullptr;
}

HitPointPtr EmptyHit() {
    return std::make_shared<ATLAS_HitPoint>();
}

} // namespace KES::HITTING_lib
