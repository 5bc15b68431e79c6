// The writer of the structure entries: only what differs from the neutral state is written.
#include "composition/EnvironmentCreation.h"
#include "core/AtlasStage.h"
#include "core/NumberText.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "platform/base/Log.h"

#include <glm/gtc/quaternion.hpp>

namespace KES::ENVIRONMENT_lib {

namespace {

// Tolerance for the position, the scale and the overlay colour when they are compared with their
// neutral values.
constexpr float kSamePoint = 0.00001f;

// Climbs from the object to the root and multiplies each parent's rotation on the left, giving
// root * ... * parent * own. Quaternion products do not commute, so the side matters.
glm::quat WorldRotation(const platform::SceneObject& object) {
    glm::quat q = object.transform.rotation;
    for (auto* p = object.parent(); p; p = p->parent())
        q = p->transform.rotation * q;
    return q;
}

// Empty fields keep their comma, so {"", "1"} gives ",1". The cut texts need this to hold the
// place of the name.
std::string Join(std::initializer_list<std::string> fields) {
    std::string text;
    bool first = true;
    for (const auto& f : fields) {
        if (!first) text += ",";
        text += f;
        first = false;
    }
    return text;
}

std::string G(float v) {
    return NumberText::General(v);
}

// The dot product with the identity is just r.w, the cosine of half the angle, so the limit lets
// through rotations of up to about 0.16 degrees. The mirrored scale (-1,1,1) also counts as
// neutral, so mirroring alone does not cause a placement to be written.
bool NeutralPlacement(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
    const bool origin = glm::length(p) < kSamePoint;
    const bool identity = glm::dot(r, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)) > 0.999999f;
    const bool unitScale = glm::length(s - glm::vec3(1.0f)) < kSamePoint ||
                           glm::length(s - glm::vec3(-1.0f, 1.0f, 1.0f)) < kSamePoint;
    return origin && identity && unitScale;
}

// Position and rotation are taken in world space, the scale from the object's own transform.
// Nothing is written when the scene object is gone or the placement is neutral.
void AddPlacement(pugi::xml_node E, const ObjDat& OD) {
    const auto object = OD.gameObject.lock();
    if (!object) return;
    const glm::vec3 p = object->worldPosition();
    const glm::quat r = WorldRotation(*object);
    const glm::vec3 s = object->transform.scale;
    if (NeutralPlacement(p, r, s)) return;
    platform::Log::message(OD.informacion->ID() + ": (" + G(p.x) + ", " + G(p.y) + ", " + G(p.z) + ")   (" +
                           G(r.x) + ", " + G(r.y) + ", " + G(r.z) + ", " + G(r.w) + ")    (" + G(s.x) + ", " +
                           G(s.y) + ", " + G(s.z) + ")");
    // Ten fields: position, rotation as x, y, z, w, and scale. ReadPlacement relies on the first
    // seven standing in this order.
    E.append_child("PRS").text().set(
        Join({G(p.x), G(p.y), G(p.z), G(r.x), G(r.y), G(r.z), G(r.w), G(s.x), G(s.y), G(s.z)}).c_str());
}

void AddCuts(pugi::xml_node E, ObjDat& OD) {
    if (OD.AdP.Get_PlanoActivo()) {
        // Called before the plane's fields are read for the text, so whatever it updates in them
        // is what gets stored. Keep this order.
        OD.AdP.Calcular_FormulaDelPlano();
        E.append_child("BP").text().set(
            CREATION::PlaneCutText(OD.AdP.FormulaDelPlano_SinOFFSET, OD.AdP.OFFSET, OD.AdP.Positividad)
                .c_str());
    }
    if (OD.AdE.Get_BisturiActivo()) {
        const auto& c = OD.AdE.E1;
        using NumberText::Rounded;
        // The leading empty field stands for the name, so that ReadSphere finds the centre in
        // fields 1 to 3, the radius in 4 and the offset in 5.
        E.append_child("BE").text().set(Join({"", Rounded(c.x, 4), Rounded(c.y, 4), Rounded(c.z, 4),
                                              Rounded(OD.AdE.Er, 6), Rounded(OD.AdE.OFFSET, 6)})
                                            .c_str());
    }
}

void AddMaterial(pugi::xml_node E, const ObjDat& OD) {
    const auto& H = OD.AdH;
    const glm::vec4 oc = H.Get_OverlayColor();
    // The same grey that ApplyMaterial uses when "OC" is absent; the two must stay equal, or
    // structures left neutral would change colour on loading.
    if (glm::length(oc - glm::vec4(0.5f, 0.5f, 0.5f, 1.0f)) >= kSamePoint)
        E.append_child("OC").text().set(CREATION::OverlayColorText(oc).c_str());
    if (H._selected) E.append_child("S").text().set("true");
    const std::pair<const char*, const std::string*> ids[] = {{"MainTxt_2nd_ID", &H.MainTxt_2nd_ID},
                                                              {"BumpMap_2nd_ID", &H.BumpMap_2nd_ID},
                                                              {"AlphaTxt_2nd_ID", &H.AlphaTxt_2nd_ID}};
    for (const auto& [name, id] : ids)
        if (!id->empty()) E.append_child(name).text().set(id->c_str());
    if (H._OpacityMode != HISTOLOGYS_lib::OpacityMode::pordefecto)
        E.append_child("OM").text().set(std::string(HISTOLOGYS_lib::OpacityModeName(H._OpacityMode)).c_str());
    // Leaves the method, so the shapes have to stay the last part: anything added below would be
    // skipped for a structure without shapes.
    if (H.colorshapes.empty()) return;
    auto css = E.append_child("css");
    for (const auto& shape : H.colorshapes) {
        auto cs = css.append_child("cs");
        // A null shape leaves an empty "cs", which reads back as a shape without points, so the
        // shapes after it keep their positions. Null points, in contrast, are dropped.
        if (!shape) continue;
        if (shape->simetric) cs.append_child("sim").text().set("true");
        auto cps = cs.append_child("cps");
        using NumberText::Rounded;
        for (const auto& point : shape->points) {
            if (!point) continue;
            const auto& p = *point;
            // Eight fields in the order ReadShapes expects: position, radius, then red, green,
            // blue and alpha.
            cps.append_child("cp").text().set(
                Join({Rounded(p.V.x, 4), Rounded(p.V.y, 4), Rounded(p.V.z, 4), Rounded(p.paintradius, 3),
                      Rounded(p.color.r, 3), Rounded(p.color.g, 3), Rounded(p.color.b, 3),
                      Rounded(p.color.a, 3)})
                    .c_str());
        }
    }
}

} // namespace

// Seven fields, with an empty name in front and the side last, where ReadPlane looks for it at
// index 6.
std::string CREATION::PlaneCutText(const glm::vec4& formula, float offset, bool positive) {
    return Join({"", G(formula.x), G(formula.y), G(formula.z), G(formula.w), G(offset),
                 std::string(NumberText::BoolText(positive))});
}

std::string CREATION::OverlayColorText(const glm::vec4& color) {
    return Join({G(color.r), G(color.g), G(color.b), G(color.a)});
}

pugi::xml_node CREATION::Add_EstructuresDeComposicion(pugi::xml_node into) {
    auto section = into.append_child("ESTRUCTURES");
    for (const auto& OD : Pack::STAGEs().main.GOs.InPlay.Get_objs()) {
        // The first slot that is null or has no record ends the section, so structures behind it
        // are not written.
        if (!OD || !OD->informacion) break;
        auto E = section.append_child("E");
        // Written without condition, because an entry lacking the id is refused on reading. A
        // structure in its neutral state consists of this element alone.
        E.append_child("AE_ID").text().set(OD->informacion->ID().c_str());
        AddPlacement(E, *OD);
        AddCuts(E, *OD);
        AddMaterial(E, *OD);
    }
    return section;
}

} // namespace KES::ENVIRONMENT_lib
