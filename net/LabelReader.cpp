#include "net/LabelReader.h"

#include "annotation/LABELS_lib.h"
#include "core/AtlasStage.h"
#include "core/GV.h"
#include "core/NumberText.h"
#include "platform/base/Log.h"

#include <string_view>
#include <vector>

namespace KES::DESERIALIZER_lib {
namespace {

using LABELS_lib::LabelPtr;
using Result = ENC_lib::Outcome<LabelPtr>;

std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto comma = text.find(',');
        parts.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return parts;
        text.remove_prefix(comma + 1);
    }
}

std::optional<glm::vec3> Point(const std::vector<std::string_view>& f) {
    if (f.size() < 3) return std::nullopt;
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) {
        const auto n = NumberText::ParseFloat(f[i]);
        if (!n) return std::nullopt;
        v[i] = n.value;
    }
    return v;
}

bool ReadCloud(pugi::xml_node points, LABELS_lib::ATLAS_Labels& L) {
    const int slots = GV::get().STAGEs.main.LABELs.multiple_POINTARRAY_Length;
    L.multiple_surface_POINTARRAY.assign(static_cast<std::size_t>(slots), nullptr);
    int i = 0, dropped = 0;
    for (const auto& child : points.children()) {
        if (child.type() != pugi::node_element) continue;
        if (i >= slots) {
            ++dropped;
            continue;
        }
        const auto f = Fields(child.text().get());
        const auto v = Point(f);
        if (!v) return false;
        auto P = std::make_shared<LABELS_lib::CloudPoint>();
        P->V = *v;
        if (f.size() >= 5)
            if (const auto t = NumberText::ParseInt(f[4])) P->TriangleHitted = t.value;
        if (f.size() >= 6)
            if (const auto r = NumberText::ParseFloat(f[5])) P->paintradius = r.value;
        L.multiple_surface_POINTARRAY[static_cast<std::size_t>(i++)] = P;
    }
    if (dropped > 0)
        platform::Log::error("Label: " + std::to_string(dropped) + " cloud points past the cloud dropped");
    return true;
}

} // namespace

Result Deserializar_LABEL_from_DOC_SUBFUNCTION(pugi::xml_node label) {
    auto L = std::make_shared<LABELS_lib::ATLAS_Labels>();
    L->NULL_ = false;
    if (const auto id = label.child("LabelID")) L->SetID(id.text().get());
    if (const auto id = label.child("id")) L->SetID(id.text().get());
    for (const char* required :
         {"texto", "subtexto", "associated_ATLAS_Estructure_ID", "active", "WorldPosition", "type"})
        if (!label.child(required)) return Result::failure(std::string("the label has no ") + required);
    L->texto.FullMsg(std::string(label.child("texto").text().get()));
    L->subtexto = label.child("subtexto").text().get();
    L->associated_ATLAS_Estructure_ID = label.child("associated_ATLAS_Estructure_ID").text().get();
    std::string active = label.child("active").text().get();
    for (auto& c : active)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    L->active = active == "true";
    const auto anchor = Point(Fields(label.child("WorldPosition").text().get()));
    if (!anchor) return Result::failure("the label's WorldPosition is unreadable");
    L->WorldPosition = *anchor;
    const std::string_view type = label.child("type").text().get();
    L->multiple_surface_POINTARRAY.assign(1, nullptr);
    if (type == "multiple_surface" || type == "simple_backface") {
        const auto points = label.child("multiple_surface_POINTARRAY");
        if (!points) return Result::failure("the label has no multiple_surface_POINTARRAY");
        if (!ReadCloud(points, *L)) return Result::failure("a cloud point of the label is unreadable");
    }
    L->LabelHash = LABELS_lib::NewLabelHash();
    return Result::success(L);
}

} // namespace KES::DESERIALIZER_lib
