/*
 * Turns one label into an "L" element appended to a pugixml tree, with each value formatted as
 * text in a child element. The simple fields come first, then the cloud, whose points are
 * comma-joined lines. The form argument decides the few differences between the two kinds of
 * output.
 */
#include "annotation/LabelElementWriter.h"

#include "annotation/LABELS_lib.h"
#include "core/NumberText.h"
#include "platform/scene/SceneObject.h"

#include <string>

namespace KES::LABELS_lib {

namespace {

using NumberText::General;

// pugixml copies the text into its document, so passing the pointer of a temporary string is fine.
void child(pugi::xml_node into, const char* name, const std::string& text) {
    into.append_child(name).text().set(text.c_str());
}

std::string Join(const glm::vec3& v) {
    return General(v.x) + "," + General(v.y) + "," + General(v.z);
}

// Each point becomes one V: x, y, z, object name, triangle index and, in the composition form, the
// paint radius last.
void AddCloud(pugi::xml_node L, const Cloud& cloud, LabelElementForm form) {
    pugi::xml_node points = L.append_child("multiple_surface_POINTARRAY");
    // Every point is written, all 40 of a full cloud: the readers take 40.
    for (const auto& P : cloud) {
        if (!P || IsEmptyPosition(P->V)) break;
        // Read back without its object, a point would lose its triangle: the cloud ends there.
        const auto object = P->Transform.lock();
        // The object is held weakly, so it may be gone by now; this ends the cloud in either form,
        // and later points are not written.
        if (!object) break;
        std::string V = Join(P->V) + "," + object->name + "," + NumberText::Integer(P->TriangleHitted);
        if (form == LabelElementForm::composition) V += "," + General(P->paintradius);
        child(points, "V", V);
    }
}

} // namespace

pugi::xml_node WriteLabelElement(pugi::xml_node into, ATLAS_Labels& label, LabelElementForm form) {
    const bool composition = form == LabelElementForm::composition;
    pugi::xml_node L = into.append_child("L");
    child(L, "id", label.ID());
    // The composition form keeps the element but leaves its text empty.
    child(L, "FromAutoLabeling", composition ? "" : label.FromAutoLabeling);
    child(L, "texto", label.texto.FullMsg());
    child(L, "subtexto", label.subtexto);
    child(L, "associated_ATLAS_Estructure_ID", label.associated_ATLAS_Estructure_ID);
    child(L, "WorldPosition", Join(label.WorldPosition));
    child(L, "active", std::string(NumberText::BoolXml(label.active)));
    child(L, "type", "multiple_surface");
    child(L, "minOpacidad", General(label.minOpacidad));
    child(L, "maxOpacidad", General(label.maxOpacidad));
    child(L, "dist", General(label.dist));
    child(L, "HullZoom", General(label.HullZoom));
    child(L, "FontSize", NumberText::Integer(label.FontSize));
    child(L, "cavity", General(label.cavity));
    if (composition) child(L, "sim", std::string(NumberText::BoolText(label.simetric)));
    const glm::vec4 c = label.color;
    child(L, "color",
          NumberText::Rounded(c.r, 3) + "," + NumberText::Rounded(c.g, 3) + "," +
              NumberText::Rounded(c.b, 3) + "," + NumberText::Rounded(c.a, 3));
    // An array without slots gets no cloud element in the document form, while the composition
    // form writes an empty one.
    if (!label.multiple_surface_POINTARRAY.empty() || composition)
        AddCloud(L, label.multiple_surface_POINTARRAY, form);
    return L;
}

} // namespace KES::LABELS_lib
