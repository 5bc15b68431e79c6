#pragma once
// The composition component on "ARRAYS". For now a composition load only records what it was
// handed and ends a frame later, so that callers waiting on it go on; building the scene from
// the document comes with the composition loader.
#include "composition/EnvironmentTypes.h"
#include "platform/scene/Component.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

class COMPS_Script : public platform::Component {
  public:
    struct HandOff {
        std::shared_ptr<pugi::xml_document> doc;
        KES::ENVIRONMENT_lib::LoadMode mode = KES::ENVIRONMENT_lib::LoadMode::undefined;
        std::string params;
        KES::ENVIRONMENT_lib::AfterLoad afterLoad = KES::ENVIRONMENT_lib::AfterLoad::undefined;
    };
    // Every load handed over, oldest first.
    std::vector<HandOff> handOffs;

    platform::Routine Cargar_Environment(std::shared_ptr<pugi::xml_document> doc,
                                         KES::ENVIRONMENT_lib::LoadMode mode, std::string params,
                                         KES::ENVIRONMENT_lib::AfterLoad afterLoad);
};
