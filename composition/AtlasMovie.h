#pragma once
// A movie record: only a type tag so far.
#include "core/AtlasObject.h"

#include <string>

namespace KES::MOVIES_lib {

class ATLAS_Movie : public ATLAS_OBJECT {
  public:
    ATLAS_Movie() = default;
    explicit ATLAS_Movie(const std::string& id) { SetID(id); }
};

} // namespace KES::MOVIES_lib
