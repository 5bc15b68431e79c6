/*
 * Turns a base plane and a slide offset into the values one object's material draws with. The
 * effective plane is rebuilt from the base plane, rounded, and then used for the unit normal and
 * the guide point, so those steps must run in that order before a push. The on/off switch and the
 * formula are pushed separately, and both pushes are skipped when the object has no material.
 * Set_PlanoActivo changes only the flag and the scene count, so the material shows the new state
 * after a later push.
 */
#include "render/PlaneCut.h"

#include "core/NumberText.h"
#include "platform/gfx/Material.h"
#include "render/ObjectMaterial.h"
#include "render/SceneCounters.h"

#include <cmath>

namespace KES::ASIGNADORES_lib {
void AdP::Set_PlanoActivo(bool val) {
    // Must run before the assignment: the step compares the old flag with the new one, so setting
    // the same value twice leaves the count alone.
    StepSceneCounter(SceneCounter::cortadoplano, PlanoActivo, val);
    PlanoActivo = val;
}

std::shared_ptr<platform::Material> AdP::material() {
    auto current = OwnMaterialOf(Root_ObjDat);
    // Kept when it is the same one (no count to change).
    if (MAT.owner_before(current) || current.owner_before(MAT)) MAT = current;
    return current;
}

void AdP::ACTIVAR_SCRIPT(bool actualizar_PlanoActivo, bool actualizar_FormulaDelPlano) {
    if (!RegidorDelPlano_Script)
        if (auto* regidor = RegidorDelPlano.get())
            RegidorDelPlano_Script = regidor->getComponent("PosicionDelPlano");
    // One lookup of the material for both pushes: the slider re-applies every cut each frame.
    const auto m = material();
    if (actualizar_PlanoActivo && m) PushPlanoActivo(*m);
    if (actualizar_FormulaDelPlano) {
        // Recomputed even without a material, so the plane, normal and guide point fields still
        // follow OFFSET.
        Calcular_FormulaDelPlano();
        if (m) PushFormula(*m);
    }
    enabled = false;
}

void AdP::Actualizar_Plano(bool actualizar_PlanoActivo, bool actualizar_FormulaDelPlano) {
    if (actualizar_PlanoActivo) Setear_PlanoActivo();
    if (actualizar_FormulaDelPlano) Setear_FormulaDelPlano();
}

void AdP::Setear_PlanoActivo() {
    if (auto m = material()) PushPlanoActivo(*m);
}

void AdP::Setear_FormulaDelPlano() {
    Calcular_FormulaDelPlano();
    if (auto m = material()) PushFormula(*m);
}

void AdP::PushPlanoActivo(platform::Material& m) const {
    m.setFloat("_PlanoActivo", PlanoActivo ? 1.0f : -1.0f);
}

void AdP::PushFormula(platform::Material& m) const {
    m.setVector("_Plano", FormulaDelPlano);
    m.setVector("_puntoguia", puntoguia);
}

void AdP::Calcular_FormulaDelPlano() {
    FormulaDelPlano = FormulaDelPlano_SinOFFSET;
    // Starts from the base plane on each call, so offsets never add up. With a base d of 2 and an
    // OFFSET of 0.5, Positividad gives 1.5 and its absence 2.5.
    FormulaDelPlano.w += Positividad ? -OFFSET : OFFSET;
    CorregirFormulaDelPlano();
    Actualizar_Vperpendicular_y_PuntoGuia();
}

glm::vec4 AdP::CorregirFormulaDelPlano() {
    // A slide changes only d: the rounded normal of the last call is reused while it holds.
    const glm::vec3 normal(FormulaDelPlano);
    // Both cached vectors start at zero, which is already the right answer for a zero normal, so
    // this cache needs no "known" flag.
    if (normal != roundedFrom_) {
        roundedFrom_ = normal;
        for (int i = 0; i < 3; ++i)
            rounded_[i] = NumberText::RoundTo(normal[i], 5);
    }
    FormulaDelPlano = glm::vec4(rounded_, NumberText::RoundTo(FormulaDelPlano.w, 5));
    // A plane through the origin would keep nothing (the kept side is taken from the sign of d).
    if (FormulaDelPlano.w == 0.0f) FormulaDelPlano.w = 0.01f;
    return FormulaDelPlano;
}

void AdP::Actualizar_Vperpendicular_y_PuntoGuia() {
    const glm::vec3 normal(FormulaDelPlano);
    if (normal != perpendicularFrom_ || !perpendicularKnown_) {
        perpendicularFrom_ = normal;
        perpendicularKnown_ = true;
        const float length = glm::length(normal);
        // A normal of almost no length gives the zero vector instead of a division by zero.
        perpendicular_ = length > 0.00001f ? normal / length : glm::vec3(0.0f);
    }
    Vperpendicular = perpendicular_;
    const float b = FormulaDelPlano.y, d = FormulaDelPlano.w;
    // For x = z = 0 the plane meets the y axis at -d / b; a b within 0.01 of zero would blow that
    // up, so d is used instead. The uncut plane (b = -1, d = 1000) gives q = 1000 and a guide
    // point y of 999.
    const float q = std::fabs(b) > 0.01f ? -d / b : d;
    puntoguia = {FormulaDelPlano.x, b + q, FormulaDelPlano.z, Positividad ? 1.0f : -1.0f};
}

void AdP::Setear_Positividad() {
    if (auto m = material()) m->setFloat("_Positividad", Positividad ? 1.0f : -1.0f);
}

void AdP::DesactivarCorte() {
    if (!PlanoActivo) return;
    // The flag has to drop before ACTIVAR_SCRIPT, which pushes whatever the flag holds at that
    // moment.
    Set_PlanoActivo(false);
    FormulaDelPlano_SinOFFSET = kUncutPlane;
    OFFSET = 0;
    ACTIVAR_SCRIPT(true, true);
}

} // namespace KES::ASIGNADORES_lib
