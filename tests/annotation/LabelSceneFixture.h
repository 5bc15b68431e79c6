#pragma once
// The pick scene on a 1920 x 1080 screen: the orthographic main camera looks along +z at the
// origin, so a screen pixel maps to a world point in its plane and back.
#include "support/system/PickScene.h"

#include "annotation/LabelRecords.h"
#include "core/GV.h"
#include "platform/system/SystemInfo.h"
#include "support/system/FreshGlobals.h"

#include <optional>

namespace atlas::test {

class LabelSceneFixture : public FreshGlobals {
  protected:
    static constexpr int W = 1920;
    static constexpr int H = 1080;

    void SetUp() override {
        FreshGlobals::SetUp();
        scene.emplace();
        platform::SystemInfo::setScreen(W, H, 96.0f);
        Camara().CameraScreenCenter = {W / 2, H / 2};
    }
    void TearDown() override {
        scene.reset();
        FreshGlobals::TearDown();
    }
    static KES::GV_packs::CAMARA& Camara() { return KES::GV::get().STAGEs.main.CAMARA; }
    static KES::GV_packs::ACT& Act() { return KES::GV::get().STAGEs.main.ACT; }
    void SetOrthoSize(float size) {
        scene->camera().orthographicSize = size;
        Camara().CurrentOrthoSize = size;
    }
    // The world point (in the plane z = 0) under a screen pixel.
    glm::vec3 WorldAt(glm::vec2 screen) const {
        glm::vec3 w = scene->camera().screenToWorldPoint({screen.x, screen.y, PickScene::kCameraDistance});
        w.z = 0.0f;
        return w;
    }
    std::optional<PickScene> scene;
};

} // namespace atlas::test
