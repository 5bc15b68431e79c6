#pragma once
// The component on every structure's scene object that leads from the object to its ObjDat.
#include "core/ObjDat.h"
#include "platform/scene/Component.h"

#include <memory>

namespace KES {

class ATLAS_ObjDataKeeper : public platform::Component {
  public:
    std::shared_ptr<KES::ObjDat> ObjDat = std::make_shared<KES::ObjDat>();
};

} // namespace KES
