#include "support/system/FreshGlobals.h"

#include "core/GV.h"
#include "platform/base/AssetRelease.h"

namespace atlas::test {

void resetGlobals() {
    resetPlatform();
    platform::AssetRelease::resetCounts();
    KES::GV::Rebuild();
}

} // namespace atlas::test
