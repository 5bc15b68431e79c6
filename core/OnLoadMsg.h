#pragma once
// The message shown when a composition loads, and the holder of a result that comes later.
#include "core/AtlasObject.h"
#include "core/TransHelper.h"

#include <memory>

namespace KES {

class OnLoadMsg {
  public:
    OnLoadMsg() = default;
    OnLoadMsg(TRANS_lib::TransHelper msg, float time) : msg(std::move(msg)), time(time) {}
    TRANS_lib::TransHelper msg;
    float time = 60;
};

// A routine sets both fields when it has its result; the caller polls `ready`.
class container {
  public:
    std::shared_ptr<ATLAS_OBJECT> obj;
    bool ready = false;
};

} // namespace KES
