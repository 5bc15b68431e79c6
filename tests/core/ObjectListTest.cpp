/*
 * Exercises the lists that hold a scene's objects in slots filled from 0, with running counts of
 * entries, hidden, selected, coloured and cut objects, and mesh vertices. Adding and removing
 * entries adjusts the counts from the state each object has at that moment. Later state changes go
 * through the object's own records and reach the counters of the scene's list, so the test for
 * that uses the global scene and not a local list. The scene groups several such lists, and
 * removing an object through the group takes it out of the ones that hold it.
 */
#include "core/AtlasObjDataKeeper.h"
#include "core/GV.h"
#include "core/ObjDat.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/scene/Scene.h"
#include "render/Asignadores.h"
#include "support/system/FreshGlobals.h"

using namespace KES;
using atlas::test::runFrames;

namespace {

using ObjectLists = atlas::test::FreshGlobals;

std::shared_ptr<ObjDat> structure(const std::string& id) {
    auto od = std::make_shared<ObjDat>();
    od->informacion->SetID(id);
    return od;
}

TEST_F(ObjectLists, GrowsByDoublingTwoSlotsBeforeFull) {
    GV_packs::ObjDatArray list;
    std::vector<std::shared_ptr<ObjDat>> added;
    for (int i = 0; i < 48; ++i)
        added.push_back(list.Add(structure("S" + std::to_string(i))));
    EXPECT_EQ(list.objs.size(), 50u);
    list.Add(structure("S48")); // n_counter 48 = length - 2
    EXPECT_EQ(list.objs.size(), 100u);
    // Growing must keep every entry in its slot, not just keep the count right.
    for (int i = 0; i < 48; ++i)
        EXPECT_EQ(list.objs[static_cast<std::size_t>(i)], added[static_cast<std::size_t>(i)]);
    EXPECT_EQ(list.n_counter, 49);
}

TEST_F(ObjectLists, RemovalMovesTheLastEntryIntoTheGap) {
    GV_packs::ObjDatArray list;
    auto a = list.Add(structure("A")), b = list.Add(structure("B")), c = list.Add(structure("C"));
    // C, the last entry, moves from slot 2 into slot 0, and slot 2 is cleared. B stays where it
    // was. Filled slots stay adjacent, but the order of adding is lost, so a slot number must not
    // be kept across a removal.
    list.Remove(a.get());
    EXPECT_EQ(list.n_counter, 2);
    EXPECT_EQ(list.objs[0], c);
    EXPECT_EQ(list.objs[1], b);
    EXPECT_EQ(list.objs[2], nullptr);

    auto stranger = structure("Z");
    list.Remove(stranger.get());
    EXPECT_EQ(list.n_counter, 2);

    list.Remove(b.get());
    list.Remove(c.get());
    EXPECT_EQ(list.n_counter, 0);
    for (auto& slot : list.objs)
        EXPECT_EQ(slot, nullptr);
}

TEST_F(ObjectLists, AddRemoveAndRefreshCountTheStateOfTheEntries) {
    GV_packs::ObjDatArray list; // not the scene's: only Add, Remove and RefreshCounters count here
    auto hidden = structure("H");
    // The flags are set before Add, so the hidden count has to come from the state the entry
    // brings with it.
    hidden->AdT.active = true;
    hidden->AdT.disable_renderer = true;
    list.Add(hidden);
    list.Add(structure("V"));
    EXPECT_EQ(list.n_hidden, 1);
    // Recounts from zero; if it added to the present values, the counts would double to 4 and 2.
    list.RefreshCounters();
    EXPECT_EQ(list.n_counter, 2);
    EXPECT_EQ(list.n_hidden, 1);
    list.Remove(hidden.get());
    EXPECT_EQ(list.n_hidden, 0);
}

TEST_F(ObjectLists, RenderStateChangesKeepTheSceneCountersCurrent) {
    // The scene's own list is needed here, because the changes below are made on the object and
    // not through the list.
    auto& list = GV::get().STAGEs.main.GOs.InPlay;
    auto od = list.Add(structure("V"));
    od->AdT.Set_visibility(false);
    od->AdH.Select();
    od->AdH.Select(); // no change, no count
    od->AdH.Set_OverlayColor({1, 0, 0, 1});
    od->AdP.Set_PlanoActivo(true);
    od->AdE.Set_BisturiActivo(true);
    EXPECT_EQ(list.n_hidden, 1);
    EXPECT_EQ(list.n_selected, 1);
    EXPECT_EQ(list.n_colored, 1);
    EXPECT_EQ(list.n_cortadoplano, 1);
    EXPECT_EQ(list.n_cortadoesferico, 1);

    // Neutral grey stands for no overlay, so setting it takes the object out of the coloured
    // count.
    od->AdH.Set_OverlayColor(ASIGNADORES_lib::kNeutralGrey);
    od->AdT.Set_visibility(true);
    od->AdH.ToogleSelect();
    EXPECT_EQ(list.n_colored, 0);
    EXPECT_EQ(list.n_hidden, 0);
    EXPECT_EQ(list.n_selected, 0);

    // The two cuts are still active at this point, so Remove itself must take them off the
    // counters.
    list.Remove(od.get());
    EXPECT_EQ(list.n_cortadoplano, 0);
    EXPECT_EQ(list.n_cortadoesferico, 0);
}

TEST_F(ObjectLists, VerticesCountTheMeshesOfTheEntries) {
    auto object = platform::Scene::current().createObject("S");
    auto filter = object->addComponent<platform::MeshFilter>();
    filter->mesh = std::make_shared<platform::Mesh>();
    filter->mesh->positions.resize(8);
    auto od = structure("S");
    od->meshFilter = filter;
    GV_packs::ObjDatArray list;
    list.Add(od);
    // An entry without a mesh filter adds no vertices and must not break the count.
    list.Add(structure("no-mesh"));
    EXPECT_EQ(list.Vertices, 8);
    list.Remove(od.get());
    EXPECT_EQ(list.Vertices, 0);
}

TEST_F(ObjectLists, FindByVisualIdGivesTheLowerSlotAndStopsAtTheFirstGap) {
    GV_packs::ObjDatArray list;
    auto first = list.Add(structure("A"));
    list.Add(structure("A"));
    // The list accepts two entries with the same ID; the search returns the one in the lower slot.
    EXPECT_EQ(list.FindByVisualID("A"), first);
    EXPECT_EQ(list.FindByVisualID("B"), nullptr);
    list.Clear();
    EXPECT_EQ(list.FindByVisualID("A"), nullptr);
    EXPECT_EQ(list.n_counter, 0);
}

TEST_F(ObjectLists, DestroyLeavesInactiveUnlessRemovedFirst) {
    auto& gos = GV::get().STAGEs.main.GOs;
    auto object = platform::Scene::current().createObject("S");
    auto keeper = object->addComponent<ATLAS_ObjDataKeeper>();
    auto od = keeper->ObjDat;
    od->informacion->SetID("S");
    od->gameObject = object;
    gos.InPlay.Add(od);
    gos.Inactive.Add(od);
    // Destroy takes the object out of InPlay but leaves its entry in Inactive, which keeps the
    // record until RemoveFromGOs is called.
    od->Destroy();
    EXPECT_EQ(gos.InPlay.n_counter, 0);
    EXPECT_EQ(gos.Inactive.n_counter, 1);
    // The Ref watches the object without keeping it alive. The test drops its own handles before
    // running a frame, so they cannot hold the object when the Ref is checked.
    platform::Ref<platform::SceneObject> ref(object);
    object.reset();
    keeper.reset();
    runFrames(1);
    EXPECT_FALSE(ref);

    gos.RemoveFromGOs(od.get());
    EXPECT_EQ(gos.Inactive.n_counter, 0);
}

TEST_F(ObjectLists, RemovingAnObjectInNoListLeavesEveryListAsItWas) {
    auto& gos = GV::get().STAGEs.main.GOs;
    auto a = structure("A"), b = structure("B"), c = structure("C");
    gos.InPlay.Add(a);
    gos.InPlay.Add(b);
    a->AdH.Select();
    gos.InFrustrum.Add(a);
    gos.Inactive.Add(c);
    // Neither an unknown object nor null may touch a list. A search that reported "not found" as
    // slot 0 would take out A here.
    const auto stranger = structure("Z");
    gos.RemoveFromGOs(stranger.get());
    gos.RemoveFromGOs(nullptr);
    EXPECT_EQ(gos.InPlay.n_counter, 2);
    EXPECT_EQ(gos.InPlay.n_selected, 1);
    EXPECT_EQ(gos.InPlay.objs[0], a);
    EXPECT_EQ(gos.InPlay.objs[1], b);
    EXPECT_EQ(gos.InFrustrum.n_counter, 1);
    EXPECT_EQ(gos.InFrustrum.objs[0], a);
    EXPECT_EQ(gos.Inactive.n_counter, 1);
    EXPECT_EQ(gos.Inactive.objs[0], c);
    EXPECT_EQ(gos.InLoading.n_counter, 0);
    EXPECT_EQ(gos.OutFrustrum.n_counter, 0);
    // The object that is in them still goes from every one.
    gos.RemoveFromGOs(a.get());
    // A leaves both InPlay and InFrustrum and takes its selection off the count. B moves from slot
    // 1 to slot 0, and C, held only by Inactive, is untouched.
    EXPECT_EQ(gos.InPlay.n_counter, 1);
    EXPECT_EQ(gos.InPlay.n_selected, 0);
    EXPECT_EQ(gos.InPlay.objs[0], b);
    EXPECT_EQ(gos.InFrustrum.n_counter, 0);
    EXPECT_EQ(gos.Inactive.n_counter, 1);
}

TEST_F(ObjectLists, RenderStateRecordsBelongToTheirObject) {
    ObjDat od;
    // The state records point back to the object that contains them; this is how a change made on
    // a record finds its object.
    EXPECT_EQ(od.AdT.Root_ObjDat, &od);
    EXPECT_EQ(od.AdA.Root_ObjDat, &od);
    EXPECT_EQ(od.RandomScope, -1);
    EXPECT_EQ(od.LastFrameScoped, -1);
    EXPECT_FALSE(od.informacion->NULL_);
    // rfind with position 0 tests for a prefix, so this shows that a new record starts with a
    // generated ID.
    EXPECT_EQ(od.informacion->ID().rfind("TemporalID#", 0), 0u);
}

} // namespace
