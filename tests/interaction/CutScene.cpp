/*
 * Builds the scene of the cut and menu tests on top of the pointer scene and turns world positions
 * into picks and open menus. A structure's position is projected to the screen, the ray through
 * that pixel gives the hit, and the menu is centred on the hit's projection. Drawn then searches
 * the controls recorded in the last GUI pass, so it reflects a menu only after a frame has run.
 */
#include "CutScene.h"

#include "core/GV.h"
#include "core/ObjDat.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/Scene.h"

namespace atlas::test {

// The base set-up comes first because it provides the pick scene that the fourth sphere is added
// to.
void CutScene::SetUp() {
    PointerScene::SetUp();
    fourth = pick->addSphere("fourth", {0, 3, 0}, 1);
    guiProbe = platform::Scene::current().find("GUI")->addComponent<GuiProbe>().get();
    for (auto* od : All())
        od->AdVSB.Bounds_Center = od->gameObject->transform.position;
}

void CutScene::TearDown() {
    fourth = nullptr;
    PointerScene::TearDown();
}

glm::vec2 CutScene::ScreenOf(const glm::vec3& world) const {
    return glm::vec2(pick->camera().worldToScreenPoint(world));
}

// Returns whatever the ray meets first, so a structure in front would be hit instead of the one
// asked for.
KES::HITTING_lib::HitPointPtr CutScene::HitOn(const KES::ObjDat& od) {
    const glm::vec2 at = ScreenOf(od.gameObject->transform.position);
    return orbit->buscar_hitpoint(pick->camera().screenPointToRay(at), "BODY_ESTRUCTURES", false);
}

void CutScene::OpenMenu(int panel, const KES::HITTING_lib::HitPointPtr& hit) {
    // The GUI scale is known after a first pass.
    Frames(1);
    tools->CentralMenu = panel;
    tools->CentralHitPoint = hit;
    const glm::vec2 centre =
        hit->NULL_hit ? glm::vec2(kWidth / 2, kHeight / 2) : ScreenOf(hit->RaycastHit.point);
    // As after the long press that opens it: the press began inside the window.
    KES::GV::get().MOUSE.Pressed_StartPoint = centre;
    bar->SetCENTOnCenterFX(centre);
    bar->SetCentralFX([b = bar](const KES::FxArgs& e) { b->CENT_SuperTools(e); });
    Frames(1);
}

// The pointer refers into the last pass's records, so use it before running more frames.
const platform::GuiRecord* CutScene::Drawn(const std::string& picture, int window) const {
    for (const auto& r : LastPass().controls)
        if (r.windowId == window && r.image == picture) return &r;
    return nullptr;
}

} // namespace atlas::test
