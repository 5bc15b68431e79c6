// The sampled label cloud: random triangles of each selected structure scored by rings of picks
// around them; the best-seen one gets the structure's label.
#include "annotation/GUI_TESTCREATOR.h"
#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"

#include "core/AtlasStage.h"
#include "core/GV_packs.h"
#include "core/GuiTextTable.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "interaction/HitPick.h"
#include "interaction/TOOLS_lib.h"
#include "platform/base/Log.h"
#include "platform/base/Random.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Mesh.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace {

using KES::HITTING_lib::HitPointPtr;

// Tested before each structure, not inside its tries.
constexpr int kMaxLabels = 20;

HitPointPtr PickAt(const platform::Camera& camera, glm::vec2 screen) {
    return KES::HITTING_lib::buscar_hitpoint(camera.screenPointToRay(screen), "BODY_ESTRUCTURES", false);
}

// A missing or empty pick counts as off the structure, so callers may pass a pick untested.
bool OnObject(const HitPointPtr& hit, const KES::ObjDat& OD) {
    return hit && !hit->NULL_hit && hit->objDat().get() == &OD;
}

// The answer also stays in the structure's own flag, so a caller may ignore the return value.
bool InView(KES::ObjDat& OD, const platform::Camera& camera) {
    const auto& r = KES::Pack::STAGEs().main.CAMARA.ScreenFrustrum;
    OD.AdVSB.Check_If_IsInFrustrum({r.x, r.y, r.width, r.height}, &camera);
    return OD.AdVSB.IsInFrustrum;
}

// Whether some listed label's anchor lies within `apart` pixels of S.
bool NearALabel(glm::vec2 S, float apart) {
    const auto& list = KES::Pack::STAGEs().main.LABELs.selectedLL;
    if (!list) return false;
    for (const auto& L : list->Labels) {
        if (!L) break;
        if (glm::distance(L->ScreenPoint_Origin, S) < apart) return true;
    }
    return false;
}

struct Best {
    // Below any ring score: the worst, every pick on others of the same Tejido, is about -214. The
    // first try with enough valid picks therefore wins even with a negative score.
    float score = -10000;
    HitPointPtr pick = KES::HITTING_lib::EmptyHit();
    int offTarget = 0;
};

// Rings of 64, 16, 4 and 1 pixels, eight picks each: close hits on the structure count for it,
// weighted towards the wide rings and the screen centre; hits on others count against it.
float RingScore(const platform::Camera& camera, const KES::ObjDat& OD, const HitPointPtr& centre, glm::vec2 S,
                glm::vec2 M, int& picks, int& valid) {
    float score = 0;
    const float ortho = KES::Pack::STAGEs().main.CAMARA.CurrentOrthoSize;
    const float half = std::floor(M.y);
    for (const float r : {64.0f, 16.0f, 4.0f, 1.0f}) {
        glm::vec2 d{0, 1};
        for (int k = 0; k < 8; ++k) {
            // Turns d by 45 degrees clockwise: (0, 1) becomes (0.707, 0.707), then (1, 0), so
            // eight steps go once round.
            d = {0.70710677f * (d.x + d.y), 0.70710677f * (d.y - d.x)};
            const glm::vec2 T = S + r * d;
            const auto hit = PickAt(camera, T);
            ++picks;
            const float c = std::clamp(glm::distance(T, M) / half, 0.0f, 1.0f);
            if (!hit || hit->NULL_hit) continue;
            const auto other = hit->objDat();
            if (other.get() == &OD) {
                // A hit on the same structure but 0.5 units or more from the centre hit, at an
                // ortho size of 5, counts neither way.
                if (glm::distance(hit->RaycastHit.point, centre->RaycastHit.point) >= 0.1f * ortho) continue;
                ++valid;
                // Before the fade a pick is worth 2 on the 64 ring and 0.5 on the 16 ring. At half
                // the view height from the centre it is worth 0, yet still counts as valid.
                score += 2 * (r / 64) * (1 - c);
                continue;
            }
            // The tight rings cost most: 0 at 64 pixels, 3.75 at 16, about 4.9 at 1. A hit without
            // a record costs the single amount.
            const float p = 5 * (1 - r / 64);
            score -= other && other->AdH.Tejido == OD.AdH.Tejido ? 2 * p : p;
        }
    }
    return score;
}

// stop ends the tries of this structure but keeps the best pick found so far.
enum class TryEnd { next, stop };

// A random triangle's centroid passes the cheap screen tests first, then one pick, and only a
// survivor costs the 32 ring picks. `mesh` needs at least one triangle, which SampledMesh ensures.
TryEnd Try(const platform::Camera& camera, KES::ObjDat& OD, const platform::Mesh& mesh, Best& best,
           int& picks, float savedRay) {
    const int triangles = mesh.triangleCount();
    // The cap covers a draw of exactly 1, which would index one past the last triangle.
    const int t =
        std::min(static_cast<int>(platform::Random::value() * static_cast<float>(triangles)), triangles - 1);
    glm::vec3 sum{0.0f};
    for (int k = 0; k < 3; ++k) {
        const auto index = mesh.indices[static_cast<std::size_t>(3 * t + k)];
        if (index >= mesh.positions.size()) return TryEnd::next;
        sum += mesh.positions[index];
    }
    // The centroid taken to the world by the structure's whole transform.
    const auto object = OD.gameObject.lock();
    if (!object) return TryEnd::stop;
    const glm::vec3 candidate = glm::vec3(object->localToWorld() * glm::vec4(sum / 3.0f, 1.0f));
    const glm::vec3 s3 = camera.worldToScreenPoint(candidate);
    const glm::vec2 S{s3.x, s3.y};
    const float W = static_cast<float>(camera.pixelWidth());
    const glm::vec2 M{static_cast<float>(camera.pixelWidth() / 2),
                      static_cast<float>(camera.pixelHeight() / 2)};
    const glm::vec3 vp = camera.worldToViewportPoint(candidate);
    const auto& rect = camera.rect;
    if (vp.x < rect.x || vp.x > rect.x + rect.width || vp.y < rect.y || vp.y > rect.y + rect.height)
        return TryEnd::next;
    // At a width of 1920 the candidate must be under 768 pixels from the centre; the next test
    // keeps it at least 48 from listed anchors.
    if (glm::distance(M, S) >= W / 2.5f) return TryEnd::next;
    if (NearALabel(S, static_cast<float>(camera.pixelWidth() / 40))) return TryEnd::next;
    const auto centre = PickAt(camera, S);
    if (!centre || centre->NULL_hit) return TryEnd::next;
    // The pick distance is shared state, set here to just beyond the hit: 11.1 for a hit 10 away.
    // It stays changed after the try, so the caller has to restore it.
    auto& ray = KES::Pack::RAYCAST().distancia_maxima_de_raycast;
    const float reach =
        glm::distance(KES::Pack::STAGEs().main.CAMARA.WorldSpaceCameraPos, centre->RaycastHit.point) * 1.01f +
        1;
    ray = std::isnan(reach) ? savedRay : reach;
    // The count runs over all tries of the structure: the eleventh candidate whose pick lands on
    // something else ends them.
    if (!OnObject(centre, OD)) return ++best.offTarget > 10 ? TryEnd::stop : TryEnd::next;
    const float ortho = KES::Pack::STAGEs().main.CAMARA.CurrentOrthoSize;
    // The pick met the structure, but away from this triangle's centroid; at an ortho size of 5
    // the limit is 0.25.
    if (glm::distance(centre->RaycastHit.point, candidate) >= 0.05f * ortho) return TryEnd::next;
    int valid = 0;
    const float score = RingScore(camera, OD, centre, S, M, picks, valid);
    // At least 21 of the 32 ring picks must be valid, whatever the score.
    if (score > best.score && valid > 20) {
        best.pick = centre;
        best.score = score;
        // A full set of hits in the middle of a 1080-pixel-high view scores about 19, so little is
        // left to gain above 15.
        if (score > 15) return TryEnd::stop;
    }
    return TryEnd::next;
}

// The structure's mesh when it can be sampled: no triangles, nothing to try.
std::shared_ptr<platform::Mesh> SampledMesh(const KES::ObjDat& OD) {
    const auto* filter = OD.meshFilter.get();
    const auto mesh = filter ? filter->mesh : nullptr;
    return mesh && mesh->triangleCount() > 0 ? mesh : nullptr;
}

} // namespace

int LABELS_Script::RandomCloudTries(int vertexCount) {
    // 500 vertices give 50 tries, 60 give the minimum of 10 and 5000 the maximum of 200.
    return std::clamp(vertexCount / 10, 10, 200);
}

// Spread over many frames by its waits. The sampling loop is left by break, not by co_return, so
// that the pick distance and the GUI step are set again on the way out.
platform::Routine LABELS_Script::GenerateRandomCloud_CORR2() {
    auto* controller = dynamic_cast<GUI_CONTROLLER*>(GUI_CONTROLLER_Script.get());
    if (controller && controller->GUI_BAR_Script) {
        controller->GUI_BAR_Script->Set_ExtensionInterface(nullptr);
        controller->GUI_BAR_Script->Set_EasyInterface(nullptr);
    }
    auto& raycast = KES::Pack::RAYCAST();
    const float savedRay = raycast.distancia_maxima_de_raycast;
    if (controller && controller->GUI_FLASH_Script)
        controller->GUI_FLASH_Script->RefreshFlashMsg(KES::TRANS_lib::GuiText(928), 15.0f, 0.0f, 0.0f);
    Resetar_Labels();
    auto& stage = KES::Pack::STAGEs().main;
    while (stage.ACT.LAST.LabelsRendered_Count >= 1)
        co_await platform::wait::NextFrame{};
    if (controller) controller->SetCurrentStep(KES::GUI_lib::GUIStep::GenerandoRandomCloud);
    auto* camera = platform::Camera::main();
    auto& inPlay = stage.GOs.InPlay;
    // Only selected structures are sampled below, so with nothing selected the ones in view are
    // selected first.
    if (camera && inPlay.n_selected == 0)
        for (const auto& OD : inPlay.Get_objs())
            if (OD && InView(*OD, *camera)) OD->AdH.Select();
    int picks = 0;
    const auto objects = inPlay.Get_objs();
    for (const auto& OD : objects) {
        if (!camera || (stage.LABELs.selectedLL && stage.LABELs.selectedLL->count >= kMaxLabels)) break;
        if (picks % 2000 == 0) co_await platform::wait::NextFrame{};
        if (!OD) break;
        // Called for the flag it refreshes; a selected structure out of view is still tried, and
        // the screen tests in Try drop its candidates.
        InView(*OD, *camera);
        const auto* renderer = OD->renderer.get();
        if (!OD->AdH._selected || !renderer || !renderer->enabled) continue;
        const auto mesh = SampledMesh(*OD);
        if (!mesh) continue;
        Best best;
        const int tries = RandomCloudTries(mesh->vertexCount());
        for (int j = 0; j < tries; ++j) {
            // Waits at tries 0, 50, 100 and 150, so 200 tries spread over four frames.
            if (j % 50 == 0 && j < 200) co_await platform::wait::NextFrame{};
            if (Try(*camera, *OD, *mesh, best, picks, savedRay) == TryEnd::stop) break;
        }
        // The pick is replaced only by a winning try, so a structure without one gets no label.
        if (!OnObject(best.pick, *OD)) continue;
        const auto object = OD->gameObject.lock();
        platform::Log::message((object ? object->name : std::string()) + "  " + std::to_string(best.score));
        const auto label = SetearLabel(best.pick);
        if (!label) continue;
        label->dist = 0;
        label->Comprobar_Visibilidad();
        // The label's own visibility check has the last word: a label whose anchor it finds hidden
        // is removed again.
        if (!label->Su_PuntoDeAnclaje_esta_visible) Borrar_Label(*label);
    }
    raycast.distancia_maxima_de_raycast = savedRay;
    if (controller) controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
    KES::TOOLS_lib::Deseleccionar_Todo();
    Comprobar_visibilidad_del_labels();
    if (controller && controller->GUI_BAR_Script) controller->GUI_BAR_Script->CheckVisibilities();
    co_await platform::wait::NextFrame{};
}

void LABELS_Script::GenerateRandomTest() {
    if (auto* gui = platform::Scene::current().find("GUI"))
        if (auto stater = gui->getComponent<STATER_Script>()) stater->AddState();
    startRoutine(GenerateRandomTest_SUB());
}

platform::Routine LABELS_Script::GenerateRandomTest_SUB() {
    // Four or more labels already drawn are kept for the test; with fewer, the cloud is generated
    // and waited for before the test is built.
    if (KES::Pack::STAGEs().main.ACT.AA.LabelsRendered_Count < 4)
        co_await startRoutine(GenerateRandomCloud_CORR2());
    auto* creator = dynamic_cast<GUI_TESTCREATOR*>(GUI_TESTCREATOR_Script.get());
    if (creator) co_await creator->startRoutine(creator->CreateTestEnvironment());
}
