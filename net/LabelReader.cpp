/*
 * Turns one XML label element into a new label record, or fails with a message that says what is
 * missing or unreadable. The entry function checks the required elements first, then fills texts
 * and appearance, links the structure, places the anchor and reads the cloud. The order matters:
 * the link looks up the structure id stored just before it, and the screen placement projects the
 * anchor stored just before it. The helpers write straight into the record, but the caller
 * receives it only on success, so a half-filled one is dropped.
 */
#include "net/LabelReader.h"

#include "annotation/LABELS_lib.h"
#include "composition/AsignadorDeInformacion.h"
#include "core/AtlasObjDataKeeper.h"
#include "core/AtlasStage.h"
#include "core/NumberText.h"
#include "core/NumberedTranslations.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/TextFields.h"
#include "platform/base/Log.h"
#include "platform/base/Result.h"
#include "platform/scene/Scene.h"

#include <optional>

#include <string_view>
#include <vector>

namespace KES::DESERIALIZER_lib {
namespace {

using LABELS_lib::LabelPtr;
using Result = platform::Result<LabelPtr>;

// Takes the first three fields as x, y and z. Fewer fields, or one that is not a number, give
// nullopt. Further fields are ignored, which lets ReadCloud pass a whole point with its extras.
std::optional<glm::vec3> Point(const std::vector<std::string>& f) {
    if (f.size() < 3) return std::nullopt;
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) {
        const auto n = NumberText::ParseFloat(f[i]);
        if (!n) return std::nullopt;
        v[i] = n.value;
    }
    return v;
}

// The object, triangle and radius are extras, read in turn: the first one that cannot be used
// ends the reading, and the point keeps its position and what came before.
void ReadPointExtras(const std::vector<std::string>& f, LABELS_lib::CloudPoint& P) {
    // The fields after the position are object, triangle and radius. With 1, 2, 3, wall, x, 0.5
    // the object is looked up, the reading stops at the unreadable x, and the radius is not looked
    // at.
    if (f.size() < 4 || f[3].empty()) return;
    P.Transform = platform::Scene::current().findShared(f[3]);
    // The triangle number belongs to the object, so it is not read when the object is not in the
    // scene.
    if (!P.Transform || f.size() < 5) return;
    const auto triangle = NumberText::ParseInt(f[4]);
    if (!triangle) return;
    P.TriangleHitted = triangle.value;
    if (f.size() < 6) return;
    if (const auto radius = NumberText::ParseFloat(f[5])) P.paintradius = radius.value;
}

// Fills the cloud from the front and leaves unused slots null, so whoever walks the array must
// expect null entries. An unreadable position within the slots fails the whole label; points past
// the last slot are counted without being parsed.
bool ReadCloud(pugi::xml_node points, LABELS_lib::ATLAS_Labels& L) {
    const int slots = Pack::STAGEs().main.LABELs.multiple_POINTARRAY_Length;
    L.multiple_surface_POINTARRAY.assign(static_cast<std::size_t>(slots), nullptr);
    int i = 0, dropped = 0;
    for (const auto& child : points.children()) {
        // Comments and loose text between the points must not use up a slot.
        if (child.type() != pugi::node_element) continue;
        // With 3 slots and 5 points, the first 3 are kept and dropped ends at 2.
        if (i >= slots) {
            ++dropped;
            continue;
        }
        const auto f = TextFields::Split(child.text().get());
        const auto v = Point(f);
        if (!v) return false;
        auto P = std::make_shared<LABELS_lib::CloudPoint>();
        P->V = *v;
        ReadPointExtras(f, *P);
        L.multiple_surface_POINTARRAY[static_cast<std::size_t>(i++)] = P;
    }
    if (dropped > 0)
        platform::Log::error("Label: " + std::to_string(dropped) + " cloud points past the cloud dropped");
    return true;
}

// Floats of the label that are present; the two after "minOpacidad" are then required.
std::optional<std::string> ReadAppearance(pugi::xml_node label, LABELS_lib::ATLAS_Labels& L) {
    // An absent element counts as success and leaves the field at its default. Only an element
    // that is there but does not parse returns false.
    auto number = [&](const char* name, float& into) -> bool {
        const auto node = label.child(name);
        if (!node) return true;
        const auto v = NumberText::ParseFloat(node.text().get());
        if (!v) return false;
        into = v.value;
        return true;
    };
    // maxOpacidad and dist are read in this branch alone: without minOpacidad they are ignored,
    // even when present.
    if (label.child("minOpacidad")) {
        if (!label.child("maxOpacidad") || !label.child("dist"))
            return "the label has minOpacidad without maxOpacidad and dist";
        if (!number("minOpacidad", L.minOpacidad) || !number("maxOpacidad", L.maxOpacidad) ||
            !number("dist", L.dist))
            return "an opacity or distance of the label is unreadable";
    }
    if (!number("HullZoom", L.HullZoom) || !number("cavity", L.cavity))
        return "the label's HullZoom or cavity is unreadable";
    if (const auto node = label.child("FontSize")) {
        const auto v = NumberText::ParseInt(node.text().get());
        if (!v) return "the label's FontSize is unreadable";
        L.FontSize = v.value;
    }
    if (const auto node = label.child("sim")) {
        const auto v = NumberText::ParseBool(node.text().get());
        if (!v) return "the label's sim is unreadable";
        L.simetric = v.value;
    }
    return std::nullopt;
}

// Older documents wrote the colour on a 0 to 255 scale; their green and blue take the default.
std::optional<std::string> ReadColor(pugi::xml_node label, LABELS_lib::ATLAS_Labels& L) {
    const auto node = label.child("color");
    if (!node) return std::nullopt;
    const auto f = TextFields::Split(node.text().get());
    if (f.size() < 4) return "the label's color is unreadable";
    glm::vec4 c;
    for (int i = 0; i < 4; ++i) {
        const auto n = NumberText::ParseFloat(f[static_cast<std::size_t>(i)]);
        if (!n) return "the label's color is unreadable";
        c[i] = n.value;
    }
    // Either value alone marks the old scale, and then both channels are replaced while red and
    // alpha stay as read: 0, 204, 245, 1 becomes 0, 0.91, 0.97, 1. The exact comparison works
    // because a float holds 204 and 245 without rounding.
    if (c.g == 204.0f || c.b == 245.0f) {
        c.g = 0.91f;
        c.b = 0.97f;
    }
    L.color = c;
    return std::nullopt;
}

// The structure's object, its information component and record; in a 3D scene the label also
// keeps the structure's plane and sphere cut as they are now.
void LinkStructure(LABELS_lib::ATLAS_Labels& L) {
    // A structure that is not in the scene is no error: the label is still read, only without its
    // links.
    const auto object = platform::Scene::current().findShared(L.associated_ATLAS_Estructure_ID);
    if (!object) return;
    L.associated_ATLAS_Estructure_Transform = object;
    L.asociate_AsignadorDeInformacion_Script = platform::Ref<platform::Component>(
        std::static_pointer_cast<platform::Component>(object->getComponent<AsignadorDeInformacion>()));
    const auto keeper = object->getComponent<ATLAS_ObjDataKeeper>();
    const auto OD = keeper ? keeper->ObjDat : nullptr;
    L.asociated_OD = OD;
    // The record link above is set even when it is null. The cut values need both a record to read
    // from and the 3D viewer stage.
    if (!OD || Pack::STAGEs().main.StageType != ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer) return;
    L.Self_FORMULADEPLANO_SIN_OFFSET = OD->AdP.FormulaDelPlano_SinOFFSET;
    L.Self_PLANO_OFFSET = OD->AdP.FormulaDelPlano;
    L.Self_E1 = OD->AdE.E1;
    L.Self_Er = OD->AdE.Er;
    L.Self_ESFERICO_OFFSET = OD->AdE.E_Compuesto;
}

// The drawn position starts at the anchor's projection, then moves to its place.
void PlaceOnScreen(LABELS_lib::ATLAS_Labels& L) {
    // ToScreen may give no position; the drawn position then keeps its value and only the refresh
    // runs.
    if (const auto s = LABELS_lib::ToScreen(L.WorldPosition)) L.Screen_Actual_Position = glm::vec2(*s);
    L.Refresh_Label_Position();
}

} // namespace

Result Deserializar_LABEL_from_DOC_SUBFUNCTION(pugi::xml_node label) {
    auto L = std::make_shared<LABELS_lib::ATLAS_Labels>();
    L->NULL_ = false;
    if (const auto id = label.child("LabelID")) L->SetID(id.text().get());
    // Applied after LabelID, so id has the last word when a label carries both.
    if (const auto id = label.child("id")) L->SetID(id.text().get());
    // Only presence is checked here, so an empty element passes; the anchor's content is judged
    // further down.
    for (const char* required :
         {"texto", "subtexto", "associated_ATLAS_Estructure_ID", "active", "WorldPosition", "type"})
        if (!label.child(required)) return Result::failure(std::string("the label has no ") + required);
    if (const auto from = label.child("FromAutoLabeling")) L->FromAutoLabeling = from.text().get();
    const std::string texto = label.child("texto").text().get();
    L->texto.FullMsg(texto);
    // textoLATIN gets the same full text, but only when that text holds translations; otherwise it
    // stays as constructed.
    if (TRANS_lib::HasTraslations(texto)) L->textoLATIN.FullMsg(texto);
    L->subtexto = label.child("subtexto").text().get();
    L->associated_ATLAS_Estructure_ID = label.child("associated_ATLAS_Estructure_ID").text().get();
    if (auto fault = ReadAppearance(label, *L)) return Result::failure(*fault);
    if (auto fault = ReadColor(label, *L)) return Result::failure(*fault);
    LinkStructure(*L);
    // Unlike sim, this element cannot fail the label: a text that IsTrueText does not accept makes
    // it inactive.
    L->active = NumberText::IsTrueText(label.child("active").text().get());
    const auto anchor = Point(TextFields::Split(label.child("WorldPosition").text().get()));
    if (!anchor) return Result::failure("the label's WorldPosition is unreadable");
    L->WorldPosition = *anchor;
    PlaceOnScreen(*L);
    // The view points into the XML document's own text, so it stays valid while the document does.
    const std::string_view type = label.child("type").text().get();
    // Labels of other types keep this single null slot; ReadCloud replaces it with the scene's
    // full cloud length.
    L->multiple_surface_POINTARRAY.assign(1, nullptr);
    if (type == "multiple_surface" || type == "simple_backface") {
        const auto points = label.child("multiple_surface_POINTARRAY");
        if (!points) return Result::failure("the label has no multiple_surface_POINTARRAY");
        if (!ReadCloud(points, *L)) return Result::failure("a cloud point of the label is unreadable");
    }
    // Taken last, so a label that failed above uses up no hash.
    L->LabelHash = LABELS_lib::NewLabelHash();
    return Result::success(L);
}

} // namespace KES::DESERIALIZER_lib
