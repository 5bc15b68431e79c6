#pragma once
// A structure record; its reader comes with the composition loader.
#include "core/AtlasObject.h"

#include <string>
#include <vector>

namespace KES::ESTRUCTURES_lib {

class ATLAS_Estructure : public ATLAS_OBJECT {
  public:
    // An empty id gives a generated one.
    explicit ATLAS_Estructure(const std::string& id) { SetID(id); }
    std::vector<std::string> replacements;
    bool castShadows = true;
    // Ids of the structure's own textures; empty when its tissue's histology gives them.
    std::string MainTxt_ID;
    std::string BumpMap_ID;
    std::string AlphaTxt_ID;
};

} // namespace KES::ESTRUCTURES_lib
