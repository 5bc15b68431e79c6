/*
 * Gives each new keeper an ObjDat of its own.
 */
#include "core/AtlasObjDataKeeper.h"

#include "core/ObjDat.h"

namespace KES {

ATLAS_ObjDataKeeper::ATLAS_ObjDataKeeper() : ObjDat(std::make_shared<KES::ObjDat>()) {}

} // namespace KES
