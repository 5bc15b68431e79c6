// Labels put on the composition without pinning each one: prepared label lists per structure,
// and the grid label cloud.
#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"

#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/MultiTASK.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/TASK_lib.h"
#include "gui/GUI_CONTROLLER.h"
#include "interaction/HitPick.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/gfx/Camera.h"
#include "platform/scene/SceneObject.h"

#include <array>
#include <string>
#include <vector>

namespace {

using TaskPtr = std::shared_ptr<KES::TASK_lib::TASK_ITEM>;
using KES::HITTING_lib::HitPointPtr;

// Appended to task names so that repeated requests for one list are told apart.
std::string RandomText() {
    return std::to_string(platform::Random::value());
}

// An unknown kind gives no suffix, and the request then names the bare "l" list of the structure.
std::string ListSuffix(const std::string& kind) {
    if (kind == "Autoetiquetar_SURFACE") return "_surface";
    if (kind == "Autoetiquetar_BACKFACE") return "_backface";
    if (kind == "Autoetiquetar_SURFACE_ACC") return "_surface_acc";
    if (kind == "Autoetiquetar_BACKFACE_ACC") return "_backface_acc";
    return "";
}

// Changes the first occurrence only; the result tells the caller whether there was a plain form to
// fall back on.
bool Replace(std::string& text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    return true;
}

// An absent peer, or one of another type, leaves the step as it is.
void SetStep(const platform::Ref<platform::Component>& controller, KES::GUI_lib::GUIStep step) {
    if (auto* c = dynamic_cast<GUI_CONTROLLER*>(controller.get())) c->SetCurrentStep(step);
}

// Without a camera the pick is an empty hit rather than null.
HitPointPtr PickAt(glm::vec2 screen) {
    auto* camera = platform::Camera::main();
    if (!camera) return KES::HITTING_lib::EmptyHit();
    return KES::HITTING_lib::buscar_hitpoint(camera->screenPointToRay(screen), "BODY_ESTRUCTURES", false);
}

} // namespace

void LABELS_Script::Autoetiquetar(const std::string& kind,
                                  const std::vector<std::shared_ptr<KES::ObjDat>>& ODs) {
    const std::string suffix = ListSuffix(kind);
    auto MT = KES::TASK_lib::Anadir_MultiTASK(
        std::make_shared<KES::TASK_lib::MultiTASK>("AUTOETIQUETANDO]_" + RandomText()));
    if (!MT) return;
    for (const auto& OD : ODs) {
        // A record without its structure record names no list.
        if (!OD || !OD->informacion || OD->informacion->ID().empty()) continue;
        // An ID "A042" with the kind "Autoetiquetar_SURFACE" asks for "l042_surface". The check
        // for an empty ID above is needed because substr(1) throws on an empty string.
        const std::string listID = "l" + OD->informacion->ID().substr(1) + suffix;
        auto TI = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(listID + RandomText(), listID));
        KES::Pack::RESOURCES().Buscar_RECURSO_O_DESCARGAR(
            TI, listID, KES::ENLACER_lib::Recipiente(std::vector<std::string>{kind, listID}),
            KES::ENLACER_lib::ATLAS_Instruction::DownloadLABELLIST);
        // Each request has its own watcher, so one failed list does not hold up the others.
        startRoutine(Check_AUTOETIQUETADO(TI));
    }
}

// Looks at the item once a frame until it is ready. The pointer is taken by value, so the routine
// keeps the item alive across its waits.
platform::Routine LABELS_Script::Check_AUTOETIQUETADO(TaskPtr TI) {
    if (!TI) co_return;
    while (!TI->ready)
        co_await platform::wait::EndOfFrame{};
    if (!TI->error) co_return;
    platform::Log::error(TI->server_msg);
    std::string plain = TI->ITEM_ID;
    // "l042_surface_acc" becomes "l042_surface". A list already in plain form matches neither
    // pattern, so the routine ends here without a second request.
    if (!Replace(plain, "_surface_acc", "_surface") && !Replace(plain, "_backface_acc", "_backface"))
        co_return;
    // The item does not own its group; if the group is gone there is nothing to attach the retry
    // to and it is dropped.
    const auto MT = TI->rootTASK.lock();
    if (!MT) co_return;
    auto retry = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(plain + RandomText(), plain));
    Redescargar_LabelList(plain, retry);
}

platform::Routine LABELS_Script::GenerateRandomCloud_CORR1() {
    constexpr int side = 64;
    constexpr float split = 8;
    Resetar_Labels();
    for (int i = 0; i < 3; ++i)
        co_await platform::wait::NextFrame{};
    SetStep(GUI_CONTROLLER_Script, KES::GUI_lib::GUIStep::GenerandoRandomCloud);
    co_await platform::wait::NextFrame{};
    const auto& frustrum = KES::Pack::STAGEs().main.CAMARA.ScreenFrustrum;
    // Copied once before the picking starts, so rows picked in later frames stay on the same grid
    // even if the frustum rectangle changes.
    const glm::vec2 centre{frustrum.x + frustrum.width / 2, frustrum.y + frustrum.height / 2};
    std::vector<HitPointPtr> hits(side * side);
    std::vector<bool> available(side * side, false);
    co_await platform::wait::NextFrame{};
    // Half of 64 x 8 is 256, so the columns run from 256 pixels left of the centre to 248 right of
    // it, and the rows likewise.
    const float half = side * split / 2;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            hits[static_cast<std::size_t>(y * side + x)] =
                PickAt({centre.x - half + split * static_cast<float>(x),
                        centre.y - half + split * static_cast<float>(y)});
        // Spreads the picks over frames, 64 at a time; the last row needs no wait after it.
        if (y < side - 1) co_await platform::wait::NextFrame{};
    }
    // Neighbours may lie at most half a percent of the longest pick distance apart, which drops
    // cells at folds and depth steps within one structure.
    const float near = 0.005f * KES::Pack::RAYCAST().distancia_maxima_de_raycast;
    auto at = [&](int x, int y) -> const HitPointPtr& {
        return hits[static_cast<std::size_t>(y * side + x)];
    };
    // The outer ring is left out because its cells lack a neighbour, so at most 62 x 62 = 3844
    // cells can qualify.
    for (int y = 1; y < side - 1; ++y)
        for (int x = 1; x < side - 1; ++x) {
            const auto& cell = at(x, y);
            if (!cell || cell->NULL_hit) continue;
            bool ok = true;
            for (const auto& n : {at(x, y + 1), at(x, y - 1), at(x + 1, y), at(x - 1, y)}) {
                // A null pick never hits the same object.
                ok = ok && n && !n->NULL_hit && n->RaycastHit.object == cell->RaycastHit.object &&
                     glm::distance(n->RaycastHit.point, cell->RaycastHit.point) <= near;
            }
            available[static_cast<std::size_t>(y * side + x)] = ok;
        }
    // Runs only once every pick is in, and without waits, so all the labels are made within one
    // frame.
    for (int y = 1; y < side - 1; ++y)
        for (int x = 1; x < side - 1; ++x) {
            if (!available[static_cast<std::size_t>(y * side + x)]) continue;
            const auto label = SetearLabel(at(x, y));
            // A full list gives no label; the remaining cells are then passed over.
            if (!label) continue;
            label->dist = 0;
            // Must come before the flag is read, since this check sets it. It may also move the
            // label to another visible point of its cloud. Labels still hidden are taken out
            // again, which leaves their room in the list to later cells.
            label->Comprobar_Visibilidad();
            if (!label->Su_PuntoDeAnclaje_esta_visible) Borrar_Label(*label);
        }
    SetStep(GUI_CONTROLLER_Script, KES::GUI_lib::GUIStep::dissection);
}
