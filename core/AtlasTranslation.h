#pragma once
// One translation record (a GUI text or a downloaded translation).
#include "core/AtlasObject.h"

namespace KES::TRANS_lib {

class ATLAS_Translation : public ATLAS_OBJECT {
  public:
    std::string trans_ES;
    std::string trans_EN;
    std::string val;
};

} // namespace KES::TRANS_lib
