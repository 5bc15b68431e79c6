/*
 * Turns the XML of one structure into a StructureEntry without touching the scene.
 * ReadStructureEntry takes the id first, because the readers name it in their log lines, and then
 * asks one reader for each optional part. The number lists go through ReadFloatFields, which is
 * all or nothing: one bad value makes the whole list absent, so no half-filled cut or placement
 * comes out. The order of the fields must match the one used by the entry writer.
 */
#include "composition/StructureEntry.h"

#include "core/NumberText.h"
#include "core/TextFields.h"
#include "platform/base/Log.h"
#include "platform/base/Result.h"

namespace KES::ENVIRONMENT_lib {

namespace {

// Fields 0 to 2 are the position and 3 to 6 the rotation as x, y, z, w. A text with only these
// seven fields is enough.
std::optional<EntryPlacement> ReadPlacement(const pugi::xml_node& E, const std::string& id) {
    const auto prs = E.child("PRS");
    if (!prs) return std::nullopt;
    // Ten values are written; the stored scale is not read back.
    const auto v = ReadFloatFields(prs.text().as_string(), 0, 7, "PRS", id);
    if (!v) return std::nullopt;
    const auto& f = *v;
    // The glm constructor takes w first, hence f[6] in front. "1,2,3,0,0,0,1,1,1,1" gives the
    // position (1,2,3) and the identity rotation.
    return EntryPlacement{{f[0], f[1], f[2]}, glm::quat(f[6], f[3], f[4], f[5])};
}

// Field 0 is the name, 1 to 4 the plane, 5 the offset and 6 the side. "PLANO1,0,1,0,2,0.5,True"
// gives the plane (0,1,0,2), the offset 0.5 and a positive side.
std::optional<EntryPlaneCut> ReadPlane(const pugi::xml_node& E, const std::string& id) {
    const auto bp = E.child("BP");
    if (!bp) return std::nullopt;
    const std::string text = bp.text().as_string();
    const auto v = ReadFloatFields(text, 1, 5, "BP", id);
    const auto fields = TextFields::Split(text);
    // ReadFloatFields has already logged its own failures, so a line is added here only when the
    // numbers were good and the side is missing.
    if (!v || fields.size() < 7) {
        if (v) platform::Log::error("Structure entry " + id + ": \"BP\" has no side field; no plane cut");
        return std::nullopt;
    }
    const auto& f = *v;
    // The comparison is exact: any text other than "True", including "true", means the negative
    // side.
    return EntryPlaneCut{fields[0], {f[0], f[1], f[2], f[3]}, f[4], fields[6] == "True"};
}

std::optional<EntrySphereCut> ReadSphere(const pugi::xml_node& E, const std::string& id) {
    const auto be = E.child("BE");
    if (!be) return std::nullopt;
    const std::string text = be.text().as_string();
    const auto v = ReadFloatFields(text, 1, 5, "BE", id);
    if (!v) return std::nullopt;
    const auto& f = *v;
    // Field 0 is sure to exist, since the successful read above needed at least six fields.
    // "BISTURI1,1,2,3,4,0.5" gives the centre (1,2,3), the radius 4 and the offset 0.5.
    return EntrySphereCut{TextFields::Split(text)[0], {f[0], f[1], f[2]}, f[3], f[4]};
}

// An absent colour stays distinct from a neutral one here; ApplyMaterial fills in the grey when it
// loads the entry.
std::optional<glm::vec4> ReadOverlay(const pugi::xml_node& E, const std::string& id) {
    const auto oc = E.child("OC");
    if (!oc) return std::nullopt;
    const auto v = ReadFloatFields(oc.text().as_string(), 0, 4, "OC", id);
    if (!v) return std::nullopt;
    return glm::vec4((*v)[0], (*v)[1], (*v)[2], (*v)[3]);
}

std::vector<std::shared_ptr<LABELS_lib::ColorShape>> ReadShapes(const pugi::xml_node& E,
                                                                const std::string& id) {
    std::vector<std::shared_ptr<LABELS_lib::ColorShape>> shapes;
    // A missing "css" is a null node in pugixml and its children form an empty range, so the
    // result is simply an empty list.
    for (const auto& cs : E.child("css").children()) {
        auto shape = std::make_shared<LABELS_lib::ColorShape>();
        if (const auto sim = cs.child("sim"))
            shape->simetric = NumberText::IsTrueText(sim.text().as_string());
        for (const auto& cp : cs.child("cps").children()) {
            const auto v = ReadFloatFields(cp.text().as_string(), 0, 8, "cp", id);
            // Only the unreadable point is lost. The shape is kept, even if no point remains in
            // it.
            if (!v) continue;
            const auto& f = *v;
            auto point = std::make_shared<LABELS_lib::CloudPoint>();
            point->V = {f[0], f[1], f[2]};
            point->paintradius = f[3];
            point->color = {f[4], f[5], f[6], f[7]};
            shape->points.push_back(std::move(point));
        }
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

} // namespace

std::optional<std::vector<float>> ReadFloatFields(const std::string& text, std::size_t first,
                                                  std::size_t count, const char* what,
                                                  const std::string& id) {
    const auto fields = TextFields::Split(text);
    // Checked before any field is indexed: first = 1 with count = 5 needs six fields. Further
    // fields are allowed and ignored.
    if (fields.size() < first + count) {
        platform::Log::error("Structure entry " + id + ": \"" + what + "\" has too few values (" + text +
                             "); read as absent");
        return std::nullopt;
    }
    std::vector<float> values;
    for (std::size_t i = first; i < first + count; ++i) {
        const auto parsed = NumberText::ParseFloat(fields[i]);
        if (!parsed) {
            platform::Log::error("Structure entry " + id + ": \"" + what + "\" value \"" + fields[i] +
                                 "\" does not read; read as absent");
            return std::nullopt;
        }
        values.push_back(parsed.value);
    }
    return values;
}

platform::Result<StructureEntry> ReadStructureEntry(const pugi::xml_node& E) {
    StructureEntry entry;
    entry.id = E.child("AE_ID").text().as_string();
    // The single case that refuses the entry; a failure in any reader below just leaves its part
    // empty.
    if (entry.id.empty()) return platform::Result<StructureEntry>::failure("the entry has no \"AE_ID\"");
    entry.placement = ReadPlacement(E, entry.id);
    entry.plane = ReadPlane(E, entry.id);
    entry.sphere = ReadSphere(E, entry.id);
    entry.overlay = ReadOverlay(E, entry.id);
    if (const auto s = E.child("S")) entry.selected = NumberText::IsTrueText(s.text().as_string());
    // A missing element reads as an empty string, which stands for "no second texture" when the
    // entry is loaded.
    entry.mainTxt2nd = E.child("MainTxt_2nd_ID").text().as_string();
    entry.bumpMap2nd = E.child("BumpMap_2nd_ID").text().as_string();
    entry.alphaTxt2nd = E.child("AlphaTxt_2nd_ID").text().as_string();
    if (const auto om = E.child("OM"))
        entry.opacity = HISTOLOGYS_lib::OpacityMode_NameToOpacityMode(om.text().as_string());
    entry.shapes = ReadShapes(E, entry.id);
    return platform::Result<StructureEntry>::success(std::move(entry));
}

} // namespace KES::ENVIRONMENT_lib
