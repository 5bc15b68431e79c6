/*
 * Decides whether a label's anchor can be seen from the main camera and, when it cannot, moves the
 * anchor to a point of the label's cloud that can. Comprobar_Visibilidad picks through the anchor;
 * CheckIfHitIs_Aceptable adds the plane and scalpel state of the structure that was hit, and the
 * subfunction chooses a cavity, front face or inner face test. Limit, distance, angle and
 * attenuation travel through the library's shared scratch values, so they must be set before a
 * face test runs and two checks must not overlap.
 */
#include "annotation/LABELS_lib.h"
#include "annotation/LabelRecords.h"

#include "core/AtlasObjDataKeeper.h"
#include "core/AtlasStage.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "interaction/HitValidators.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Screen.h"
#include "render/AsignadoresFunctions.h"

namespace KES::LABELS_lib {

namespace {

struct View {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
};

View MainView() {
    if (const platform::Camera* camera = platform::Camera::main())
        return {camera->position(), camera->forward()};
    // With no main camera the stored camera position stands in, looking along world +z.
    return {Pack::STAGEs().main.CAMARA.WorldSpaceCameraPos, {0.0f, 0.0f, 1.0f}};
}

// The borders themselves count as outside, and a coordinate that is not a number fails every
// comparison.
bool StrictlyOnScreen(glm::vec2 p) {
    return p.x > 0 && p.x < static_cast<float>(platform::Screen::width()) && p.y > 0 &&
           p.y < static_cast<float>(platform::Screen::height());
}

// Nothing nearer than P stands between the camera and P: the cut tests of the label's own
// structure pass and the pick met nothing, or met something beyond P.
bool CavityClear(const ATLAS_Labels& L, const CloudPoint& P, const HITTING_lib::ATLAS_HitPoint& R,
                 const View& view) {
    const auto od = L.asociated_OD.lock();
    if (!od) return false;
    const bool plane = HITTING_lib::validar_altura_de_plano_del_hit(P.V, nullptr, "", od.get());
    const bool sphere = HITTING_lib::validar_elipse_del_bisturi_del_hit(P.V, nullptr, "", od.get());
    if (!plane || !sphere) return false;
    // The comparison is strict: a pick at the same distance as P refuses the label, just as a
    // nearer one does.
    return R.NULL_hit || glm::distance(view.position, R.RaycastHit.point) > glm::distance(view.position, P.V);
}

// The angle is taken between the surface normal and the camera's forward, so a face turned to the
// camera gives nearly 180 and an edge-on one 90. The limit is therefore a lower bound: with
// maxAngle 120, a face at 170 passes and one at 100 does not.
bool FrontFaceAccepted(ATLAS_Labels& L, const CloudPoint& P, const HITTING_lib::ATLAS_HitPoint& R,
                       float maxAngle, const View& view) {
    DistanciaReal = glm::distance(R.RaycastHit.point, P.V);
    angle = AngleBetween(R.RaycastHit.normal, view.forward);
    L.vision_angle = angle;
    // Hitting the very triangle the point was pinned to makes up for any distance.
    const bool near = DistanciaReal < LimiteReal || R.RaycastHit.triangleIndex == P.TriangleHitted;
    return near && atenuacion >= 0.25f && angle > maxAngle;
}

bool InnerFaceAccepted(ATLAS_Labels& L, const CloudPoint& P, const HITTING_lib::ATLAS_HitPoint& R,
                       float maxAngle, bool planoActivo, const glm::vec4& formulaDelPlano, bool bisturiActivo,
                       const glm::vec4& eCompuesto, const View& view) {
    DistanciaReal = glm::distance(R.RaycastHit.point, P.V);
    // Scales the shared limit in place. This holds only because the subfunction sets it afresh for
    // every check; a second call without that would widen it 25 times.
    LimiteReal *= 5;
    angle = AngleBetween(glm::vec3(formulaDelPlano), view.forward);
    if (planoActivo) {
        // Turned round to match the front face scale, where larger means more face-on: a plane
        // normal 30 degrees off the view gives 150.
        L.vision_angle = 180 - angle;
    } else if (bisturiActivo) {
        Vector_PuntoImpanto_a_CentroEsfera = glm::vec3(eCompuesto) - R.RaycastHit.point;
        L.vision_angle = AngleBetween(Vector_PuntoImpanto_a_CentroEsfera, view.forward);
    }
    const bool sameStructure = R.RaycastHit.object.get() != nullptr && R.RaycastHit.object == P.Transform;
    // With the scalpel active the angle hardly decides, since AngleBetween reaches 180 at most and
    // only that exact value is refused. Distance and structure then do the work.
    const float limit = bisturiActivo ? 180.0f : maxAngle;
    return DistanciaReal < LimiteReal && sameStructure && angle < limit;
}

} // namespace

bool CheckIfHitIs_Aceptable_SUBFUNCTION(ATLAS_Labels& L, const CloudPoint& P,
                                        const HITTING_lib::ATLAS_HitPoint& R, float maxAngle,
                                        bool planoActivo, const glm::vec4& formulaDelPlano,
                                        bool bisturiActivo, const glm::vec4& eCompuesto, float orthoSize) {
    bool result = false;
    // The tolerance shrinks with the orthographic size: size 1.2 on a screen 1800 pixels wide
    // gives 0.002, which the inner face test raises to 0.01.
    LimiteReal = orthoSize * 3 / static_cast<float>(platform::Screen::width());
    const auto screen = ToScreen(P.V);
    if (!screen) return IsAceptable = false;
    // The place where the label would sit is tested, not the anchor's own projection, so an anchor
    // in view is still refused when its label would fall off the screen.
    L.Screen_Searched_Position = SearchIdel_Label_Position(glm::vec2(*screen));
    if (!StrictlyOnScreen(L.Screen_Searched_Position)) return IsAceptable = false;

    const View view = MainView();
    const auto& A = Pack::STAGEs().main.ATENUACION;
    atenuacion = AsignadoresFunctions::CalcularAtenuacion(A.MinimaDistancia, R.RaycastHit.point,
                                                          view.position, A.Calibre, A.Calibre2);
    // Cavity labels are decided first because they may be accepted when the pick met nothing,
    // while the other two tests need a face to measure.
    if (L.cavity > 0) {
        result = CavityClear(L, P, R, view);
    } else if (R.ATLAS_ObjDataKeeper && R.direccion == HITTING_lib::HitFaceView::forward) {
        result = FrontFaceAccepted(L, P, R, maxAngle, view);
    } else if (R.direccion == HITTING_lib::HitFaceView::backward) {
        result = InnerFaceAccepted(L, P, R, maxAngle, planoActivo, formulaDelPlano, bisturiActivo, eCompuesto,
                                   view);
    }
    return IsAceptable = result;
}

bool ATLAS_Labels::CheckIfHitIs_Aceptable(const CloudPoint& P, const HITTING_lib::ATLAS_HitPoint& R,
                                          float maxAngle, float) {
    // Cleared first, so that a pick without a structure does not inherit the flags of the one
    // checked before.
    PlanoActivo = false;
    BisturiActivo = false;
    if (R.ATLAS_ObjDataKeeper) {
        if (const auto od = R.objDat()) {
            PlanoActivo = od->AdP.Get_PlanoActivo();
            FormulaDelPlano = od->AdP.FormulaDelPlano;
            BisturiActivo = od->AdE.Get_BisturiActivo();
            E_Compuesto = od->AdE.E_Compuesto;
        }
    }
    IsAceptable =
        CheckIfHitIs_Aceptable_SUBFUNCTION(*this, P, R, maxAngle, PlanoActivo, FormulaDelPlano, BisturiActivo,
                                           E_Compuesto, Pack::STAGEs().main.CAMARA.CurrentOrthoSize);
    return IsAceptable;
}

void ATLAS_Labels::Comprobar_Visibilidad() {
    const int length = Pack::STAGEs().main.LABELs.multiple_POINTARRAY_Length;
    auto& cloud = multiple_surface_POINTARRAY;
    if (cloud.size() != static_cast<std::size_t>(length)) Initilize_clouds(length);
    if (cloud.empty()) {
        Su_PuntoDeAnclaje_esta_visible = false;
        return;
    }
    if (!cloud[0]) cloud[0] = std::make_shared<CloudPoint>();
    // Entry 0 is the anchor. An unset one is filled from the label's own position, and a point
    // exactly at the origin counts as unset.
    if (IsEmptyPosition(cloud[0]->V)) {
        cloud[0]->V = WorldPosition;
        cloud[0]->Transform = associated_ATLAS_Estructure_Transform;
    }
    // With no usable anchor at all (unset, or not finite) the label is hidden.
    if (IsEmptyPosition(cloud[0]->V)) {
        cloud[0]->V = glm::vec3(0.0f);
        WorldPosition = glm::vec3(0.0f);
        Su_PuntoDeAnclaje_esta_visible = false;
        return;
    }
    // The last check may have left WorldPosition on another cloud point or at zero; copying entry
    // 0 back makes every check start from the pinned anchor.
    WorldPosition = cloud[0]->V;
    TriangleHitted = cloud[0]->TriangleHitted;
    punto_de_impacto = get_HitPoint(WorldPosition);
    const float maxAngle = Pack::STAGEs().main.LABELs.maxAngleFresnel;
    if (CheckIfHitIs_Aceptable(*cloud[0], *punto_de_impacto, maxAngle, 0)) {
        Su_PuntoDeAnclaje_esta_visible = true;
        return;
    }
    CP = buscar_punto_visible_en_la_nube();
    WorldPosition = IsEmptyPosition(CP->V) ? glm::vec3(0.0f) : CP->V;
    TriangleHitted = CP->TriangleHitted;
    associated_ATLAS_Estructure_Transform = CP->Transform;
    Su_PuntoDeAnclaje_esta_visible = !IsEmptyPosition(CP->V);
}

// Returns the first acceptable entry or its mirror image, and otherwise a fresh empty point, never
// null, so the caller can read it directly.
CloudPointPtr ATLAS_Labels::buscar_punto_visible_en_la_nube() {
    point = std::make_shared<CloudPoint>();
    // Lowering the limit works in opposite directions: from 120 to 80, a front face at 100 now
    // passes, while an inner face at 100 no longer does unless the scalpel is active.
    const float maxAngle = Pack::STAGEs().main.LABELs.maxAngleFresnel - 40;
    for (const auto& entry : multiple_surface_POINTARRAY) {
        // Used entries are expected to be packed at the start: the first empty one ends the
        // search, and points after a gap are not tried.
        if (!entry || IsEmptyPosition(entry->V)) break;
        // The mirror plane is x = 0 in world space. The image is a separate point, so the stored
        // entry stays unchanged.
        const glm::vec3 mirrored(-entry->V.x, entry->V.y, entry->V.z);
        punto_de_impacto = get_HitPoint(entry->V);
        punto_de_impacto_sim = get_HitPoint(mirrored);
        auto mirror = std::make_shared<CloudPoint>();
        mirror->V = mirrored;
        mirror->Transform = entry->Transform;
        mirror->TriangleHitted = entry->TriangleHitted;
        mirror->rendered = entry->rendered;
        const bool entryAccepted = CheckIfHitIs_Aceptable(*entry, *punto_de_impacto, maxAngle, 0);
        const bool mirrorAccepted = CheckIfHitIs_Aceptable(*mirror, *punto_de_impacto_sim, maxAngle, 0);
        if (entryAccepted) {
            point = entry;
            break;
        }
        if (simetric && mirrorAccepted) {
            point = mirror;
            break;
        }
    }
    if (IsEmptyPosition(point->V)) Su_PuntoDeAnclaje_esta_visible = false;
    return point;
}

} // namespace KES::LABELS_lib
