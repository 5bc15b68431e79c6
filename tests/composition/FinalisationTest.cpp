// The end of a load: the repair of the in-play list, the finalisation's frames, framing and
// presets, and the share of a composition available locally.
#include "LoadFixture.h"

#include "annotation/LABELS_Script.h"
#include "composition/AtlasEstructure.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Camera.h"
#include "render/HistologyTable.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {
using KES::HISTOLOGYS_lib::HISTOLOGY;

// Fills the in-play list with bare records and runs the steps that end a load. The repair is
// called directly and judged by the list and the scene objects left behind, while the finalisation
// runs as a routine stepped one frame at a time, so that the order of its effects can be seen. The
// last test needs no in-play objects: it compares a document's entries with the registered and
// cached structures. The scene must be built before the loader in comps is used.
class Finalisation : public LoadFixture {
  protected:
    // A bare in-play record of structure `id`, with a scene object of that name.
    std::shared_ptr<KES::ObjDat> add(const std::string& id, HISTOLOGY tissue = HISTOLOGY::HUESO) {
        auto od = std::make_shared<KES::ObjDat>();
        od->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>(id);
        od->informacion->histology = tissue;
        od->gameObject = platform::Scene::current().createObject(id);
        return stage().GOs.InPlay.Add(od);
    }
    // Stops at the first empty slot, because a removal fills its gap with the last entry and so
    // keeps the list packed at the front.
    std::vector<std::string> ids() {
        std::vector<std::string> out;
        for (const auto& od : stage().GOs.InPlay.Get_objs()) {
            if (!od) break;
            out.push_back(od->informacion->ID());
        }
        return out;
    }
};

TEST_F(Finalisation, TheRepairSortsInOneFixedOrderAndDestroysDuplicates) {
    buildScene();
    stage().StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer;
    for (const char* id : {"b", "A", "E_X", "a", "C", "E_X", "E_X"})
        add(id);
    platform::LogCapture log;
    // Sorting brings the copies together in slots 0 to 2. Removing slot 1 moves A there, giving
    // E_X A E_X C b a; removing slot 2 moves a there, giving E_X A a C b. The final list is
    // therefore no longer in sorted order.
    comps->FixEnviroment();
    // Sorted E_X E_X E_X C b a A (case folded, then ordinal, descending); each removal moves
    // the list's last entry into the freed slot.
    EXPECT_EQ(ids(), (std::vector<std::string>{"E_X", "A", "a", "C", "b"}));
    EXPECT_EQ(log.count(platform::LogLevel::Error, "Fix  E_X"), 2);
    // No frame runs after the repair, so destroyed objects may still be listed in the scene; those
    // marked for destruction are left out of the count.
    int live = 0;
    for (const auto& o : platform::Scene::current().objects())
        if (o->name == "E_X" && !o->destroyRequested()) ++live;
    EXPECT_EQ(live, 1) << "the duplicates are destroyed, not only unlisted";
}

TEST_F(Finalisation, APageLayoutIsLeftUnchanged) {
    buildScene();
    // On this stage type the same id may appear more than once, so both the order and the repeated
    // a must survive.
    stage().StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::HtmlLayout;
    for (const char* id : {"a", "b", "a"})
        add(id);
    comps->FixEnviroment();
    EXPECT_EQ(ids(), (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(Finalisation, FiveFramesWithSomethingInViewSevenAndAFramingBeforeThePresetsWithout) {
    buildScene();
    auto bone = KES::HISTOLOGYS_lib::Tejido2GameHist(HISTOLOGY::HUESO);
    // Serves as a marker: the added records are bone by default, so this value appears in their
    // AdH on the frame the presets are applied.
    bone->_Brillo = 0.4f;
    auto& labels = *platform::Scene::current().findComponent<LABELS_Script>();

    struct Case {
        const char* what;
        int objects;
        bool inView;
        int frames;
        bool framed;
    } cases[] = {
        {"one structure in view", 2, true, 5, false},
        {"nothing in view", 2, false, 7, true},
        {"no structure", 0, false, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one scene, so objects from the previous case must go before the next is
        // counted.
        comps->DestroyAllSceneObjects();
        std::vector<std::shared_ptr<KES::ObjDat>> objs;
        for (int i = 0; i < c.objects; ++i)
            objs.push_back(add("E_" + std::to_string(i)));
        // The labels component outlives each case and its counter keeps growing, so only the
        // increase is checked.
        const int checks = labels.visibilityChecks;
        platform::LogCapture log;
        auto h = comps->startRoutine(comps->Finalize_Load_Composition());
        int frames = 0, framedAt = -1, presetAt = -1;
        // The limit of 50 turns a routine that never finishes into a failed frame count instead of
        // a hang.
        while (!h.done() && frames < 50) {
            runFrames(1);
            ++frames;
            // These bare records have no mesh, so the view test finds none in view; the second
            // stands for one that is.
            if (c.inView) objs[1]->AdVSB.IsInFrustrum = true;
            // The log capture is new for each case, so a framing logged by an earlier case cannot
            // be mistaken for this one.
            if (framedAt < 0 && log.contains("FRAME_Bounds")) framedAt = frames;
            if (presetAt < 0 && !objs.empty() && objs[0]->AdH._Brillo == 0.4f) presetAt = frames;
        }
        EXPECT_EQ(frames, c.frames);
        EXPECT_EQ(framedAt >= 0, c.framed);
        if (c.framed) {
            EXPECT_LT(framedAt, presetAt) << "framed before the presets are applied";
        }
        if (!objs.empty()) {
            // The presets must arrive in the very frame that ends the routine: frame 5 normally,
            // or frame 7 when framing was needed.
            EXPECT_EQ(presetAt, c.frames) << "the presets come last";
        }
        EXPECT_GE(labels.visibilityChecks, checks + 1) << "the finalisation checks the labels";
        // The tissue slot is shared by the cases, so the flag must return to false in the last
        // one, which has no structures.
        EXPECT_EQ(bone->IsInScene, c.objects > 0);
    }
}

TEST_F(Finalisation, TheShareOfLocallyAvailableStructures) {
    // Only presence in the cache matters for the share, so an empty record is enough.
    cache("E_CACHED", I::DownloadESTRUCTURE, "<ESTRUCTURE/>");
    buildScene();
    auto registered = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>("E_REG");
    KES::GV::get().RESOURCES.Resources_ARRAY.Anadir_O_Actualizar_ObjArray(registered,
                                                                          KES::AtlasType::ATLAS_Estructure);
    // The share is the available entries divided by all entries, where registered or cached both
    // count: 2 of 4 gives 0.5, and 1 of 3 is logged as 33%. A composition without entries counts
    // as fully available and logs no percentage.
    struct Case {
        std::string entries;
        float share;
        const char* logged;
    } cases[] = {
        {Entry("E_REG") + Entry("E_CACHED") + Entry("E_NONE") + Entry("E_OTHER"), 0.5f, "Percent 50%"},
        {Entry("E_REG"), 1.0f, "Percent 100%"},
        {Entry("E_NONE") + Entry("E_OTHER") + Entry("E_CACHED"), 1.0f / 3.0f, "Percent 33%"},
        {"", 1.0f, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entries);
        platform::LogCapture log;
        const auto doc = document(Composition(c.entries));
        EXPECT_FLOAT_EQ(comps->CheckPercentOfEstructures(*doc), c.share);
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        } else {
            EXPECT_FALSE(log.contains("Percent"));
        }
    }
}

} // namespace
} // namespace atlas::test
