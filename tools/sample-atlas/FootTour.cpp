/*
 * Builds one composition of the whole foot with a timeline of three keys, and returns it with its
 * titles and its record. The phalanges are found by name while the structures are listed, and the
 * same ids then drive the visibility changes of the second and third keys.
 */
#include "FootTour.h"

#include "net/ResourceInf.h"

namespace sample {

platform::Result<SampleComposition> FootTour(const SampleSource& foot, const CompositionStyle& footStyle) {
    using R = platform::Result<SampleComposition>;
    SampleComposition out;
    out.itemId = kTourItemId;
    out.titleEn = "Foot skeleton: a guided tour";
    out.titleEs = "Esqueleto del pie: visita guiada";
    out.descEn = "Three stops around the foot skeleton, with the toes' bones set aside on the way.";
    out.descEs =
        "Tres paradas alrededor del esqueleto del pie, apartando en el camino los huesos de los dedos.";
    out.zUp = footStyle.zUp;
    CompositionPlan plan;
    plan.id = "ITEM#" + out.itemId + "_xml";
    plan.tissues = {footStyle.tissue};
    plan.cameraDistance = kSceneExtent * 1.6f;
    plan.orthographicSize = kSceneExtent * footStyle.viewShare;
    plan.orbitX = footStyle.orbitX;
    plan.orbitY = footStyle.orbitY;
    std::vector<std::string> phalanges;
    for (std::size_t i = 0; i < foot.parts.size(); ++i) {
        const std::string id = PartId(footStyle.prefix, "E_", i);
        plan.structures.push_back({id, std::nullopt, std::nullopt});
        if (foot.parts[i].name.find("phalanx") != std::string::npos) phalanges.push_back(id);
    }
    if (phalanges.empty()) return R::failure("foot tour: the foot has no phalanx");
    // Starts from the composition's own orbit and size, and its empty visibility list changes no
    // bone.
    TourKey whole{"The foot skeleton: 26 bones in three groups.",
                  "El esqueleto del pie: 26 huesos en tres grupos.",
                  {static_cast<float>(footStyle.orbitX), static_cast<float>(footStyle.orbitY)},
                  plan.orthographicSize,
                  1,
                  true,
                  {}};
    // Turned to a fixed 60 in the second orbit value, with the view size cut to nine tenths to
    // close in on the fewer bones.
    TourKey without{"Without the phalanges: the tarsals and the metatarsals.",
                    "Sin las falanges: los tarsianos y los metatarsianos.",
                    {static_cast<float>(footStyle.orbitX), 60},
                    plan.orthographicSize * 0.9f,
                    1,
                    false,
                    {}};
    TourKey toes{"The 14 phalanges are the bones of the toes.",
                 "Las 14 falanges son los huesos de los dedos.",
                 {static_cast<float>(footStyle.orbitX) + 40, 25},
                 plan.orthographicSize,
                 1,
                 false,
                 {}};
    // The third key must list the phalanges as visible again, because the second has hidden them.
    for (const auto& id : phalanges) {
        without.visibility.emplace_back(id, false);
        toes.visibility.emplace_back(id, true);
    }
    // The keys are copied here, so their visibility lists have to be filled before this line.
    plan.tour = {whole, without, toes};
    // The plan is written out at this point; a later change to it would not reach the record.
    out.records.push_back({plan.id, KES::ENLACER_lib::ATLAS_Instruction::DownloadENVIRONMENT,
                           CompositionDocument(plan), kItemVersion});
    return R::success(std::move(out));
}

} // namespace sample
