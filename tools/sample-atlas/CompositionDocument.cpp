/*
 * Writes a composition plan out as one XML document. The scene system's own section builders make
 * the skeleton and most sections; the helpers here first turn the plan's labels, tour keys and
 * tissues into the records those builders take. Structures are written directly, and the label
 * points are filled in after their section exists. The header is kept at hand because a tour has
 * to mark it as well as add its timeline to the environment.
 */
#include "CompositionDocument.h"

#include "annotation/LabelRecords.h"
#include "composition/EnvironmentCreation.h"
#include "core/NumberText.h"
#include "core/XML_lib.h"
#include "render/AtlasHistology.h"

#include <memory>
#include <vector>

namespace sample {
namespace {

using KES::ENVIRONMENT_lib::CREATION;

std::string G(float v) {
    return KES::NumberText::General(v);
}

// A structure with neither cut nor overlay gets only its id; the other two elements are written
// just when the plan sets them.
void AddStructures(pugi::xml_node environment, const CompositionPlan& plan) {
    pugi::xml_node section = environment.append_child("ESTRUCTURES");
    for (const auto& s : plan.structures) {
        pugi::xml_node E = section.append_child("E");
        E.append_child("AE_ID").text().set(s.id.c_str());
        if (s.cut)
            E.append_child("BP").text().set(CREATION::PlaneCutText(s.cut->plane, 0, s.cut->positive).c_str());
        if (s.overlay) E.append_child("OC").text().set(CREATION::OverlayColorText(*s.overlay).c_str());
    }
}

// The scene writer over a table of the plan's tissues, each in the scene with its preset.
void AddHistologies(pugi::xml_node environment, const CompositionPlan& plan) {
    namespace H = KES::HISTOLOGYS_lib;
    std::vector<std::shared_ptr<H::ATLAS_Histology>> table;
    for (const auto& tissue : plan.tissues) {
        // The id has the same form as the one TissuePresetRecord gives its record, "HIST#" +
        // tissue + "#0". Change both together, or the scene will name a preset that has no record.
        auto histology = std::make_shared<H::ATLAS_Histology>("HIST#" + tissue + "#0");
        histology->Tejido = H::HistologyName2Number(tissue);
        histology->IsInScene = true;
        table.push_back(std::move(histology));
    }
    CREATION::Add_HistologysInSceneDeComposicion(environment, false, table, {});
}

// The label writer ends a cloud at a point not on a scene object; here there is no scene, so the
// anchor point is put in afterwards with its structure's name.
void AddLabels(pugi::xml_node environment, const CompositionPlan& plan) {
    // The list is made with its final size and the slots are then filled by index.
    KES::LABELS_lib::ATLAS_LabelList list(static_cast<int>(plan.labels.size()));
    for (std::size_t i = 0; i < plan.labels.size(); ++i) {
        const auto& l = plan.labels[i];
        auto label = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
        label->SetID(l.id);
        label->texto.FullMsg(Bilingual(l.en, l.es));
        label->associated_ATLAS_Estructure_ID = l.structureId;
        label->WorldPosition = l.anchor;
        label->color = {0.1f, 0.2f, 0.6f, 1.0f};
        auto point = std::make_shared<KES::LABELS_lib::CloudPoint>();
        point->V = l.anchor;
        // The cloud holds one point, at the same place as the label itself.
        label->multiple_surface_POINTARRAY = {point};
        list.Labels[i] = label;
    }
    pugi::xml_node section = CREATION::Add_LabelsDeComposicion(environment, &list);
    // Elements and plan labels are paired by position, so this relies on the writer keeping the
    // list's order. The check inside the loop stops it from reading past the plan's labels.
    std::size_t i = 0;
    for (pugi::xml_node L : section.children("L")) {
        if (i >= plan.labels.size()) break;
        const auto& l = plan.labels[i++];
        pugi::xml_node points = L.child("multiple_surface_POINTARRAY");
        // pugixml returns a null node for a missing child, so each level is created only when
        // absent. An existing first V has its text replaced, not a second one added.
        if (!points) points = L.append_child("multiple_surface_POINTARRAY");
        pugi::xml_node V = points.child("V");
        if (!V) V = points.append_child("V");
        // Six fields split by commas: x, y, z, the structure's id, then 0 and 1.
        V.text().set(
            (G(l.anchor.x) + "," + G(l.anchor.y) + "," + G(l.anchor.z) + "," + l.structureId + ",0,1")
                .c_str());
    }
}

// The tour's keys as the atlas's timeline records, written by its own section writer.
void AddTour(pugi::xml_node header, pugi::xml_node environment, const CompositionPlan& plan) {
    using namespace KES::TIMELINE_lib;
    // Without a tour the header stays unmarked too, so the document has neither the timeline mark
    // nor its section.
    if (plan.tour.empty()) return;
    std::vector<std::shared_ptr<TimeKey>> keys;
    for (std::size_t i = 0; i < plan.tour.size(); ++i) {
        const TourKey& t = plan.tour[i];
        auto key = std::make_shared<TimeKey>();
        // Ids count from 1: the first key is "tk_tour_1".
        key->SetID("tk_tour_" + std::to_string(i + 1));
        key->msg.FullMsg(Bilingual(t.en, t.es));
        key->CameraRotXY = t.orbit;
        // Every key looks at the plan's one target, so the tour turns and zooms about a fixed
        // point.
        key->TargetPos = plan.cameraTarget;
        key->Zoom = t.orthographicSize;
        key->PauseDelay = t.pause;
        if (t.arrow) key->Indicator = TimeIndicatorType::flecha;
        // Only the structures listed for this key get an event, in the order listed.
        for (const auto& [id, shown] : t.visibility) {
            auto E = std::make_shared<EventoInf_visibility>();
            E->eventokey = EventoKey::fixedkey;
            E->eventotype = EventoType::visibility;
            E->TargetEstructure_ID = id;
            E->val = shown;
            key->eventos.Add_Evento(E);
        }
        keys.push_back(std::move(key));
    }
    CREATION::Add_EncabezadoDeComposicion_IsTimelined(header);
    CREATION::AddTimeLineDeComposicion(environment, keys, static_cast<int>(keys.size()), 0);
}

} // namespace

// "Heart" and "Corazón" give "#ENHeartEN##ESCorazónES#". With no Spanish text that block is left
// out altogether, not written empty.
std::string Bilingual(const std::string& en, const std::string& es) {
    std::string out = "#EN" + en + "EN#";
    if (!es.empty()) out += "#ES" + es + "ES#";
    return out;
}

std::string CompositionDocument(const CompositionPlan& plan) {
    auto doc = CREATION::NewDocument();
    pugi::xml_node root = doc->document_element();
    pugi::xml_node header = CREATION::Add_EncabezadoDeComposicion(
        root, false, plan.id, "", KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer,
        "Imagen_Subtitle_Texto", 0);
    pugi::xml_node environment = CREATION::Add_ENVIRONMENT_node(root);
    CREATION::Add_CameraTargetDeComposicion(environment, plan.cameraTarget);
    // The puzzle alias and the bound points are independent of each other: either can be present
    // alone, and an empty one leaves no section.
    if (!plan.puzzleAlias.empty()) CREATION::Add_puzzle_alias(environment, plan.puzzleAlias);
    if (!plan.boundSamples.empty()) CREATION::Add_BoundPointsDeComposicion(environment, plan.boundSamples);
    CREATION::Add_CameraOrbitacionDeComposicion(environment, plan.orbitX, plan.orbitY, plan.cameraDistance,
                                                plan.orthographicSize);
    AddLabels(environment, plan);
    AddTour(header, environment, plan);
    AddHistologies(environment, plan);
    AddStructures(environment, plan);
    return KES::XML_lib::XMLDocument_To_String(doc);
}

} // namespace sample
