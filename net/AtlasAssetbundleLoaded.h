#pragma once
// An entry of the bundle table. Engine bundles do not exist here: the entry is plain data.
#include "core/AtlasObject.h"

#include <memory>
#include <string>

namespace KES::MESHES_lib {
class ATLAS_Mesh;
}

namespace KES::ENLACER_lib {

class ATLAS_Assetbundle_loaded2 : public ATLAS_OBJECT {
  public:
    std::string hash;
    // Stand-in for an engine bundle: set when the entry holds one.
    bool AssetBundle = false;
    std::shared_ptr<MESHES_lib::ATLAS_Mesh> AM;
    // The movie record; movies have no record type of their own yet.
    std::shared_ptr<ATLAS_OBJECT> AMovie;
};

} // namespace KES::ENLACER_lib
