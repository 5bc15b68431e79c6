#pragma once
// A composition record as reply processing registers it: its text waits in SR for the
// composition reader, which comes with the composition loader.
#include "composition/EnvironmentTypes.h"
#include "core/AtlasObject.h"

#include <string>

namespace KES::ENVIRONMENT_lib {

class ATLAS_Environment : public ATLAS_OBJECT {
  public:
    // The id is left unset.
    ATLAS_Environment() = default;
    // An empty id gives a generated one.
    explicit ATLAS_Environment(const std::string& id) { SetID(id); }

    ATLAS_StageTypes StageType = ATLAS_StageTypes::undefined;
    bool states_IsNewEnviroment = false;
    std::string puzzle_alias;
};

} // namespace KES::ENVIRONMENT_lib
