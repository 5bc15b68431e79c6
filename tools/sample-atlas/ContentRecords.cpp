/*
 * Makes the records a content request is answered with: meshes, structures, translations and
 * tissue presets, each an XML text paired with its id and the instruction that asks for it.
 * Records refer to one another by id only, so the caller must pass a structure the same mesh and
 * translation ids it gives those records. Mesh points go through a frame computed once over the
 * whole source, which keeps the parts in their places relative to each other.
 */
#include "ContentRecords.h"

#include "TextureCharts.h"
#include "composition/MeshSerializer.h"
#include "core/EncBase64.h"
#include "core/EncLzf.h"
#include "core/XML_lib.h"
#include "render/AtlasHistology.h"
#include "render/HistologyNames.h"

#include <pugixml.hpp>

#include <algorithm>
#include <limits>

namespace sample {
namespace {

using KES::ENLACER_lib::ATLAS_Instruction;

std::string Text(const pugi::xml_document& doc) {
    return KES::XML_lib::XMLDocument_To_String(doc);
}

void Add(pugi::xml_node into, const char* name, const std::string& value) {
    into.append_child(name).text().set(value.c_str());
}

// The envelope every content reply has: the record's kind and id under "Datos".
pugi::xml_node Envelope(pugi::xml_document& doc, const char* root, const char* kind, const std::string& id) {
    pugi::xml_node r = doc.append_child(root);
    pugi::xml_node datos = r.append_child("Datos");
    Add(datos, "Tipo", kind);
    Add(datos, "ID", id);
    return r;
}

} // namespace

// Centres and scales first, then changes axes. With centre 0 and scale 1, (1, 2, 3) becomes (1, 3,
// 2) when z is up and (1, 2, -3) otherwise; both are mirrorings, so the handedness changes.
glm::vec3 SceneFrame::Place(const std::array<float, 3>& p) const {
    const glm::vec3 v = (glm::vec3(p[0], p[1], p[2]) - centre) * scale;
    return zUp ? glm::vec3(v.x, v.z, v.y) : glm::vec3(v.x, v.y, -v.z);
}

SceneFrame FrameAround(const SampleSource& source, float extent, bool zUp) {
    glm::vec3 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const auto& part : source.parts)
        for (const auto& p : part.positions) {
            lo = glm::min(lo, glm::vec3(p[0], p[1], p[2]));
            hi = glm::max(hi, glm::vec3(p[0], p[1], p[2]));
        }
    SceneFrame frame;
    frame.zUp = zUp;
    // With no points the limits are still crossed, and the frame keeps its default centre and
    // scale.
    if (lo.x > hi.x) return frame;
    frame.centre = (lo + hi) * 0.5f;
    const glm::vec3 size = hi - lo;
    const float longest = std::max({size.x, size.y, size.z});
    // The longest side becomes the extent: sides of 100, 50 and 20 with extent 2 give a scale of
    // 0.02, so 2, 1 and 0.4. If all points coincide the scale is 1, which avoids dividing by zero.
    frame.scale = longest > 0 ? extent / longest : 1.0f;
    return frame;
}

std::optional<ContentRecord> MeshRecord(const std::string& id, const SampleMesh& mesh,
                                        const SceneFrame& frame, std::string& why) {
    platform::Mesh m;
    m.positions.reserve(mesh.positions.size());
    for (const auto& p : mesh.positions)
        m.positions.push_back(frame.Place(p));
    m.indices = mesh.indices;
    // Checked before the normals and charts are made, since both steps work from the triangles'
    // indices.
    if (!m.indicesValid()) {
        why = "mesh " + mesh.name + ": a triangle index is out of range";
        return std::nullopt;
    }
    m.recalculateNormals();
    // Normals first, on the welded surface: the charts' split vertices keep them, so no seam shows.
    m = WithTextureCharts(m);
    const auto bytes = KES::MESHES_lib::MeshSerializer::WriteMesh(&m, false);
    if (!bytes) {
        // The counts are those after the charts split vertices, so they can be higher than the
        // source mesh's.
        why = "mesh " + mesh.name + " does not fit the mesh format (" + std::to_string(m.vertexCount()) +
              " vertices, " + std::to_string(m.triangleCount()) + " triangles)";
        return std::nullopt;
    }
    // Compressed first, then put in Base64, because XML text cannot carry raw bytes; a reader has
    // to undo the two in reverse order.
    const auto packed = KES::ENC_lib::LzfBlock::Compress(*bytes);
    pugi::xml_document doc;
    pugi::xml_node root = Envelope(doc, "MESH", "MESH", id);
    Add(root.append_child("MESH"), "MeshString", KES::ENC_lib::Base64Encode(packed));
    return ContentRecord{id, ATLAS_Instruction::DownloadMESH, Text(doc), ""};
}

ContentRecord StructureRecord(const std::string& id, const std::string& meshId,
                              const std::string& translationId, const std::string& tissue) {
    pugi::xml_document doc;
    // The texture ids are written as empty elements, not left out.
    pugi::xml_node values =
        Envelope(doc, "ESTRUCTURE", "ESTRUCTURE", id).append_child("COMPONENTES_PREDEFINIDOS");
    Add(values, "ATLAS_Estructure_ID", id);
    Add(values, "Tejido", tissue);
    Add(values, "mesh_ID", meshId);
    Add(values, "invertir_simetria", "False");
    Add(values, "MainTxt_ID", "");
    Add(values, "BumpMap_ID", "");
    Add(values, "AlphaTxt_ID", "");
    Add(values, "Translation_ID", translationId);
    Add(values, "FocusLevel", "");
    return {id, ATLAS_Instruction::DownloadESTRUCTURE, Text(doc), ""};
}

ContentRecord TranslationRecord(const std::string& id, const std::string& en, const std::string& es) {
    // The reply type is searched from the twelfth character on: the root stays on a line of its own.
    pugi::xml_document doc;
    // This record does not use the shared envelope: its kind stands directly under the root and
    // its id is not in the text, only in the returned record.
    pugi::xml_node root = doc.append_child("KEDATA");
    Add(root, "Tipo", "TRANSLATION");
    pugi::xml_node values = root.append_child("COMPONENTES_PREDEFINIDOS");
    Add(values, "trans_EN", en);
    // An empty Spanish text falls back to the English one; the third entry is the English text in
    // any case.
    Add(values, "trans_ES", es.empty() ? en : es);
    Add(values, "trans_LA", en);
    return {id, ATLAS_Instruction::DownloadTRANSLATION, Text(doc), ""};
}

// Undoes the brightening by the light: a colour seen as 0.6 under a gain of 1.5 is stored as 0.4,
// and 0.4 * 1.5 shows 0.6 again. A gain of zero or less leaves the colour as it is.
glm::vec3 LitColour(const glm::vec3& seen, float gain) {
    return gain > 0 ? seen / gain : seen;
}

ContentRecord TissuePresetRecord(const std::string& tissue, const glm::vec3& seen, float gain) {
    using namespace KES::HISTOLOGYS_lib;
    const std::string id = "HIST#" + tissue + "#0";
    const glm::vec3 surface = LitColour(seen, gain);
    ATLAS_Histology preset(id);
    preset.name = tissue;
    preset.Tejido = HistologyName2Number(tissue);
    preset._Superficie_NORMAL = glm::vec4(surface, 1.0f);
    // The inside, seen through a cut, is drawn unlit: its colour is the one shown.
    preset._Trasero_NORMAL = glm::vec4(seen * 0.5f, 1.0f);
    preset._Trasero_ColorTAC = glm::vec4(seen * 0.4f, 0.5f);
    preset._Trasero_TAC = {0.2f, 0.2f, 0.2f, 1.0f};
    preset._MatCapColor = glm::vec4(surface, 1.0f);
    preset._MatCapOverlayColor = {0.5f, 0.5f, 0.5f, 0.5f};
    preset._Specular = 0.08f;
    preset._Gloss = 2.0f;
    // Builds the document from the fields, so it has to come after the last of them is set and
    // before the document is turned into text.
    preset.CrearDocDeHistologia();
    return {id, ATLAS_Instruction::DownloadHISTOLOGY, KES::XML_lib::XMLDocument_To_String(preset.doc), ""};
}

} // namespace sample
