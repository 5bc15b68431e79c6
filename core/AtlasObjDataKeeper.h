#pragma once
// The component on every structure's scene object that leads from the object to its ObjDat.
#include "platform/scene/Component.h"

#include <memory>

namespace KES {

class ObjDat;

class ATLAS_ObjDataKeeper final : public platform::Component {
  public:
    // Starts with a fresh record.
    ATLAS_ObjDataKeeper();

    std::shared_ptr<KES::ObjDat> ObjDat;
};

} // namespace KES
