#pragma once
// Fresh packs and a pick scene; rays straight down the view through a world x, y.
#include "support/system/FreshGlobals.h"
#include "support/system/PickScene.h"

#include "interaction/HitPick.h"

#include <optional>

namespace atlas::test {

class PickFixture : public FreshGlobals {
  protected:
    void SetUp() override {
        FreshGlobals::SetUp();
        scene.emplace();
    }
    void TearDown() override {
        scene.reset();
        FreshGlobals::TearDown();
    }
    // The camera ray through the pixel over (x, y).
    platform::Ray rayAt(float x, float y) const {
        return scene->camera().screenPointToRay(scene->screenOf({x, y, 0.0f}));
    }
    KES::HITTING_lib::HitPointPtr pick(float x, float y, bool second = false) const {
        return KES::HITTING_lib::buscar_hitpoint(rayAt(x, y), "BODY_ESTRUCTURES", second);
    }
    static const KES::ObjDat* picked(const KES::HITTING_lib::HitPointPtr& hit) { return hit->objDat().get(); }
    std::optional<PickScene> scene;
};

} // namespace atlas::test
