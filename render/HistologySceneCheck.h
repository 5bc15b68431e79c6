#pragma once
// Which histologies the objects of the scene use (giving a histology to its objects is on the
// histology itself).
#include "core/ObjDat.h"
#include "render/AtlasHistology.h"

#include <memory>
#include <vector>

namespace KES::HISTOLOGYS_lib {

// For each histology, IsInScene becomes whether some object before the first empty entry of
// `objects` has a structure of its tissue.
void CHECK_HISTOLOGYS_IN_ESCENE(const std::vector<std::shared_ptr<ATLAS_Histology>>& histologies,
                                const std::vector<std::shared_ptr<ObjDat>>& objects);

} // namespace KES::HISTOLOGYS_lib
