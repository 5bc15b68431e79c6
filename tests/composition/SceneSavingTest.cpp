// The scene written back as a composition: what the loader reads of the document is the scene
// that was saved, section by section, and the undo history can restore a snapshot with it.
#include "LoadFixture.h"

#include "annotation/LabelRecords.h"
#include "annotation/TEST_Script.h"
#include "composition/EnvironmentCreation.h"
#include "core/STATER_Script.h"
#include "core/XML_lib.h"
#include "interaction/MouseOrbit.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {

using KES::ENVIRONMENT_lib::LoadMode;
using KES::TIMELINE_lib::EventoInf_hide;
using KES::TIMELINE_lib::EventoInf_visibility;

// Saves the running scene to text and loads that text back, then checks values field by field
// against what the fixtures hold. SetUp caches three structures and builds the scene; loadAndWait
// runs a whole load, and CopiarStageToDoc writes the stage out again. Comparable makes two saves
// comparable as text, and Labels gives the labels in use. The tests work on one stage and one
// current scene, so each load or direct write changes what the following lines see. References
// into the stage must therefore be read with the last load in mind.
class SceneSaving : public LoadFixture {
  protected:
    void SetUp() override {
        LoadFixture::SetUp();
        // Adding 2 to the pointer steps over "E_", so E_A is cached with M_A, E_B with M_B and E_C
        // with M_C.
        for (const char* id : {"E_A", "E_B", "E_C"})
            cacheStructure(id, std::string("M_") + (id + 2), "");
        buildScene();
    }
    // Passing "FromState" keeps a loaded timeline from starting to play, so the scene stands still
    // while it is compared. The default mode replaces the scene, while ANADIR adds to it. A failed
    // ASSERT here leaves only this helper: the test is marked as failed but runs on.
    void loadAndWait(const std::string& text, LoadMode mode = LoadMode::ACTUALIZAR) {
        ASSERT_TRUE(loaded(load(text, mode, "FromState")));
    }
    // The saved text without what differs on every save: the new id and the random vertex sample.
    static std::string Comparable(const std::string& text) {
        // Works on its own parsed copy, so the caller's text stays complete and can still be
        // loaded afterwards. What remains is compared as text, which makes the order of the
        // elements and the way numbers are written count too.
        auto doc = document(text);
        auto datos = doc->child("KEDATA").child("Datos");
        datos.remove_child("ID");
        datos.remove_child("Nombre_De_La_Composicion");
        doc->child("KEDATA").child("ENVIRONMENT").remove_child("BOUNDPOINTS");
        return KES::XML_lib::XMLDocument_To_String(*doc);
    }
    // An index into the result is a position among the labels in use, not a slot number: with slot
    // 2 marked NULL_, three labels become two. The pointers are shared with the stage, so these
    // are the live labels and not copies.
    static std::vector<KES::LABELS_lib::LabelPtr> Labels() {
        std::vector<KES::LABELS_lib::LabelPtr> labels;
        for (const auto& L : stage().LABELs.selectedLL->Labels)
            if (L && !L->NULL_) labels.push_back(L);
        return labels;
    }
};

// Equal first and second saves show that nothing is lost between them, but something dropped by
// both would go unnoticed. That is why the reloaded scene is also checked value by value against
// the fixture.
TEST_F(SceneSaving, ASavedSceneLoadsBackToTheSameScene) {
    loadAndWait(readFixtureText("documents/scene_full.xml"));
    const std::string first = comps->CopiarStageToDoc();
    const auto saved = document(first);
    const auto env = saved->child("KEDATA").child("ENVIRONMENT");
    const auto datos = saved->child("KEDATA").child("Datos");
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the id begins with "Comp#".
    EXPECT_EQ(std::string(datos.child("ID").text().get()).rfind("Comp#", 0), 0u);
    // The presence of the element is the flag; its text is not looked at.
    EXPECT_TRUE(datos.child("IsTimelined") && datos.child("IsTest"));
    // The scene has three labels and a quiz, which without keys would be marked multi-label. Its
    // three keys make it a timed scene, and that mark excludes the other.
    EXPECT_FALSE(datos.child("IsMultilabel")) << "a timed scene is not marked multi-label";
    EXPECT_STREQ(env.child("Test").child("Test_MODE").text().get(), "FindPoint");
    EXPECT_STREQ(env.child("puzzle_alias").text().get(), "ALBUM");

    // Loading the saved document rebuilds the scene that was saved, and saving that gives the same.
    loadAndWait(Composition(""));
    // The stage is emptied between the save and the reload, so the structures found later must
    // come from the saved text and cannot be left over from the first load.
    ASSERT_EQ(count(stage().GOs.InPlay), 0);
    loadAndWait(first);
    const std::string second = comps->CopiarStageToDoc();
    EXPECT_EQ(Comparable(second), Comparable(first));

    // And that scene is the fixture's.
    EXPECT_TRUE(inPlay("E_A") && inPlay("E_B"));
    EXPECT_EQ(inPlay("E_A")->AdH.Get_OverlayColor(), glm::vec4(1, 0, 0, 1));
    const auto& camera = stage().CAMARA;
    // Exact comparison works here because 0.5, 0.25 and 0.125 have exact binary forms.
    EXPECT_EQ(camera.CameraTargetRealPos, glm::vec3(0.5f, -0.25f, 0.125f));
    const auto& orbit = *platform::Scene::current().findComponent<MouseOrbit>();
    EXPECT_EQ(orbit.CurrentXY, glm::vec2(35, -12));
    EXPECT_EQ(camera.distance, 40.0f);
    const auto labels = Labels();
    // An inactive label still counts, because Labels filters by NULL_ and not by active; the
    // second of the three is the inactive one.
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->ID(), "L_one");
    EXPECT_EQ(labels[0]->subtexto, "bone");
    EXPECT_TRUE(labels[0]->simetric);
    EXPECT_EQ(labels[0]->FontSize, 3);
    EXPECT_EQ(labels[0]->color, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(labels[0]->CloudCount(), 3);
    EXPECT_EQ(labels[0]->multiple_surface_POINTARRAY[1]->V, glm::vec3(-0.5f, 0.5f, 0.5f));
    EXPECT_EQ(labels[0]->multiple_surface_POINTARRAY[1]->TriangleHitted, 7);
    EXPECT_EQ(labels[0]->multiple_surface_POINTARRAY[1]->paintradius, 1.25f);
    // The point holds a weak reference, so it has to resolve to the E_B object that the scene
    // holds now.
    EXPECT_EQ(labels[0]->multiple_surface_POINTARRAY[2]->Transform.lock(),
              platform::Scene::current().findShared("E_B"));
    EXPECT_FALSE(labels[1]->active);
    const auto& timeline = stage().TIMELINE;
    ASSERT_EQ(timeline.KeyCount, 3);
    EXPECT_EQ(timeline.CurrK_index, 1);
    const auto& k0 = *timeline.timekeys[0];
    EXPECT_EQ(k0.PauseDelay, 2.5f);
    EXPECT_EQ(k0.Indicator, KES::TIMELINE_lib::TimeIndicatorType::flecha);
    ASSERT_EQ(k0.eventos.count, 2);
    // The cast gives null for an event of another type, so it must be asserted before the target
    // is read.
    const auto* hide = dynamic_cast<const EventoInf_hide*>(k0.eventos.Get_Eventos()[0].get());
    ASSERT_TRUE(hide) << "the hide event survives two saves";
    EXPECT_EQ(hide->TargetEstructure_OD.lock(), inPlay("E_A"));
    const auto* vis = dynamic_cast<const EventoInf_visibility*>(k0.eventos.Get_Eventos()[1].get());
    ASSERT_TRUE(vis);
    EXPECT_FALSE(vis->val);
    // The comparison is exact, so the writer must keep enough digits: 0.333333, with six, would
    // read back as a different float.
    EXPECT_EQ(timeline.timekeys[2]->PauseDelay, 0.3333333f);
    EXPECT_TRUE(stage().quiz_enabled);
}

// Saving twice must not lose what the first load read: a hide event keeps its target (the older
// writer dropped it, so the reloaded event hid nothing) and a full cloud keeps its fortieth point.
TEST_F(SceneSaving, SavedTwiceAHideEventAndAFullCloudAreKept) {
    loadAndWait(readFixtureText("documents/hide_event.xml"));
    // Each round saves the scene and loads the text at once, so the second round starts from the
    // output of the first and a loss in either save shows below.
    for (int save = 0; save < 2; ++save)
        loadAndWait(comps->CopiarStageToDoc());
    ASSERT_EQ(stage().TIMELINE.KeyCount, 1);
    const auto& events = stage().TIMELINE.timekeys[0]->eventos;
    ASSERT_EQ(events.count, 1);
    const auto* hide = dynamic_cast<const EventoInf_hide*>(events.Get_Eventos()[0].get());
    ASSERT_TRUE(hide);
    EXPECT_EQ(hide->TargetEstructure_ID, "E_A");
    // The id and the object are checked separately, because an event can keep the id of its target
    // without having found the structure.
    EXPECT_EQ(hide->TargetEstructure_OD.lock(), inPlay("E_A"));

    loadAndWait(readFixtureText("documents/full_cloud.xml"));
    for (int save = 0; save < 2; ++save)
        loadAndWait(comps->CopiarStageToDoc());
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    // Must hold before index 39 is used below, which is the last point of the cloud.
    ASSERT_EQ(labels[0]->CloudCount(), 40);
    EXPECT_EQ(labels[0]->multiple_surface_POINTARRAY[39]->V, glm::vec3(0.4f, 0.5f, 0.25f));
    EXPECT_EQ(labels[0]->multiple_surface_POINTARRAY[39]->TriangleHitted, 39);
}

TEST_F(SceneSaving, AnOlderLayoutLoadsAndSavesInTheCurrentOne) {
    // The capture has to exist before the load, since the message looked for below is logged while
    // loading.
    platform::LogCapture log;
    loadAndWait(readFixtureText("documents/scene_legacy.xml"));
    EXPECT_TRUE(inPlay("E_A"));
    EXPECT_EQ(stage().CAMARA.CameraTargetRealPos, glm::vec3(1, 2, 3));
    const auto labels = Labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->ID(), "L_old");
    EXPECT_EQ(labels[0]->color, glm::vec4(0, 0.91f, 0.97f, 1));
    ASSERT_EQ(labels[0]->CloudCount(), 2);
    EXPECT_EQ(labels[0]->multiple_surface_POINTARRAY[0]->TriangleHitted, 6);
    EXPECT_EQ(labels[0]->multiple_surface_POINTARRAY[0]->paintradius, 1.0f)
        << "five values: the default radius";
    const auto& timeline = stage().TIMELINE;
    ASSERT_EQ(timeline.KeyCount, 2);
    EXPECT_FLOAT_EQ(timeline.timekeys[0]->PauseDelay, -0.3f);
    EXPECT_FLOAT_EQ(timeline.timekeys[1]->PauseDelay, 1.0f);
    EXPECT_TRUE(log.contains("MSG CORREGIDO  *123456789012"));
    EXPECT_EQ(timeline.timekeys[0]->eventos.count, 1) << "a hide event of the older writer, without target";
    EXPECT_EQ(timeline.timekeys[1]->eventos.count, 1);
    EXPECT_TRUE(stage().quiz_enabled);
    EXPECT_EQ(platform::Scene::current().findComponent<TEST_Script>()->Creator, "teacher");

    const auto saved = document(comps->CopiarStageToDoc());
    const auto env = saved->child("KEDATA").child("ENVIRONMENT");
    EXPECT_TRUE(env.child("TIMELINE").child("TIMEKEYS"));
    EXPECT_TRUE(env.child("LABELS").child("L"));
    // The older layout keeps its sections directly under the root. After the save the timeline
    // must be found under ENVIRONMENT and no longer at the root.
    EXPECT_FALSE(saved->child("KEDATA").child("TIMELINE"));
    EXPECT_STREQ(saved->child("KEDATA").child("Datos").child("StageType").text().get(), "Basic3DViewer");
}

// Drives one scene through a table by overwriting key slots, label marks and the quiz flag before
// each save. In the rows, two keys make a scene timed and one does not; three or more labels make
// it multi-label unless it is timed, with or without a quiz.
TEST_F(SceneSaving, WhichFlagsTheHeaderGets) {
    loadAndWait(Composition(Entry("E_A")));
    // The qualified name is needed: inside its own initialiser the local variable already hides
    // the function called stage.
    auto& stage = LoadScene::stage();
    auto object = platform::Scene::current().findShared("E_A");
    for (int i = 0; i < 5; ++i) {
        auto L = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
        // Marks the label as in use; one with NULL_ set is passed over as an empty slot.
        L->NULL_ = false;
        L->SetID("L" + std::to_string(i));
        stage.LABELs.selectedLL->Anadir_Label(L);
    }
    // Makes a new key for each slot, so that no two slots share one object.
    auto key = [] {
        auto k = std::make_shared<KES::TIMELINE_lib::TimeKey>();
        k->NULL_ = false;
        return k;
    };
    struct Case {
        const char* what;
        int keys, labels;
        bool quiz, timed, multilabel;
    } cases[] = {
        {"2 keys and 5 labels", 2, 5, false, true, false},
        {"1 key and 5 labels", 1, 5, false, false, true},
        {"a quiz of 3 labels", 0, 3, true, false, true},
        {"2 labels", 0, 2, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the slots first. Without this the second row, which has one key, would still hold
        // the second key of the row before.
        stage.TIMELINE.timekeys.assign(20, nullptr);
        for (int i = 0; i < c.keys; ++i)
            stage.TIMELINE.timekeys[static_cast<std::size_t>(i)] = key();
        // The count does not follow from filling the slots directly, so it is set by hand to agree
        // with them.
        stage.TIMELINE.KeyCount = c.keys;
        // With 2 labels, slots 0 and 1 are in use and 2 to 4 are marked empty. The labels
        // themselves stay in the list, so a later row can bring them back.
        for (int i = 0; i < 5; ++i)
            stage.LABELs.selectedLL->Labels[static_cast<std::size_t>(i)]->NULL_ = i >= c.labels;
        stage.quiz_enabled = c.quiz;
        const auto doc = document(comps->CopiarStageToDoc());
        const auto datos = doc->child("KEDATA").child("Datos");
        const auto env = doc->child("KEDATA").child("ENVIRONMENT");
        EXPECT_EQ(static_cast<bool>(datos.child("IsTimelined")), c.timed);
        EXPECT_EQ(static_cast<bool>(datos.child("IsMultilabel")), c.multilabel);
        // The multi-label mark is written in two places, the header and the environment, and both
        // must agree.
        EXPECT_EQ(static_cast<bool>(env.child("IsMultilabel")), c.multilabel);
        EXPECT_EQ(static_cast<bool>(datos.child("IsTest")), c.quiz);
        EXPECT_EQ(static_cast<bool>(env.child("Test")), c.quiz);
    }
    auto& orbit = *platform::Scene::current().findComponent<MouseOrbit>();
    // The angles are cut towards zero when saved: 359.7 gives 359 where rounding would give 360,
    // and -12.9 gives -12 where rounding down would give -13.
    orbit.CurrentXY = {359.7f, -12.9f};
    const auto doc = document(comps->CopiarStageToDoc());
    const auto angles = doc->child("KEDATA").child("ENVIRONMENT").child("Camara").child("MouseOrbit");
    EXPECT_STREQ(angles.child("x").text().get(), "359");
    EXPECT_STREQ(angles.child("y").text().get(), "-12");
    EXPECT_TRUE(object);
}

TEST_F(SceneSaving, APageSceneHoldsOnlyItsPageAndMessage) {
    stage().StageType = KES::ENVIRONMENT_lib::ATLAS_StageTypes::HtmlLayout;
    const auto doc = document(comps->CopiarStageToDoc());
    std::vector<std::string> names;
    // Collects the names of all the children, so that an additional section fails the comparison
    // as surely as a missing one.
    for (const auto& c : doc->child("KEDATA").child("ENVIRONMENT").children())
        names.emplace_back(c.name());
    EXPECT_EQ(names, std::vector<std::string>{"HtmlInformation"});
    EXPECT_STREQ(doc->child("KEDATA").child("Datos").child("StageType").text().get(), "HtmlLayout");
}

TEST_F(SceneSaving, APrefetchAsksForTheRecordsAndBuildsNothing) {
    cachePreset("HIST#HUESO#1");
    // One structure entry has no id, and one preset entry names a tissue without an id; the
    // routine must still end as loaded.
    const auto doc =
        document("<KEDATA><Datos><ID>Comp#P</ID></Datos><ESTRUCTURES><E><AE_ID>E_A</AE_ID></E><E/>"
                 "</ESTRUCTURES><HISTOLOGYS><H><histology>HUESO</histology><ID>HIST#HUESO#1</ID></H>"
                 "<H><histology>VENA</histology></H></HISTOLOGYS></KEDATA>");
    platform::LogCapture log;
    auto h = comps->startRoutine(comps->Download_Composition_HIDDEN(doc));
    ASSERT_TRUE(loaded(h));
    EXPECT_TRUE(log.contains("Comp DOWNLOADED in  HIDDEN MODE : Comp#P"));
    // The structure is registered among the resources, yet both object lists stay empty: the
    // record is asked for and nothing is placed.
    EXPECT_TRUE(KES::GV::get().RESOURCES.Resources_ARRAY.Find("E_A"));
    EXPECT_EQ(count(stage().GOs.InPlay), 0);
    EXPECT_EQ(count(stage().GOs.InLoading), 0);
}

TEST_F(SceneSaving, TheUndoHistoryRestoresAnEarlierSnapshot) {
    loadAndWait(readFixtureText("documents/scene_full.xml"));
    auto& stater = *platform::Scene::current().findComponent<STATER_Script>();
    // Starts from an empty history, so that the snapshot taken next is index 0.
    stater.states.clear();
    stater.AddState();
    // Change the scene: one more structure, a label gone, a key's pause, the camera target.
    loadAndWait(Composition(Entry("E_C")), LoadMode::ANADIR);
    ASSERT_TRUE(inPlay("E_C"));
    stage().LABELs.selectedLL->Labels[2]->NULL_ = true;
    stage().TIMELINE.timekeys[1]->PauseDelay = 9;
    stage().CAMARA.CameraTargetRealPos = {5, 5, 5};
    // Drops whatever states were added after the first, so that the snapshot of the changed scene
    // lands at index 1.
    stater.states.resize(1);
    stater.AddState();
    ASSERT_EQ(stater.states.size(), 2u);
    EXPECT_NE(Comparable(stater.states[0].document), Comparable(stater.states[1].document));

    // Loads in the default replacing mode, which is what removes E_C; an addition would leave it
    // in play.
    loadAndWait(stater.states[0].document);
    EXPECT_FALSE(inPlay("E_C"));
    EXPECT_EQ(Labels().size(), 3u);
    EXPECT_EQ(stage().TIMELINE.timekeys[1]->PauseDelay, 1.0f);
    EXPECT_EQ(Comparable(comps->CopiarStageToDoc()), Comparable(stater.states[0].document));
    // Going forward again must work as well: E_C returns, and the label marked NULL_ before this
    // snapshot is not in it, which leaves two.
    loadAndWait(stater.states[1].document);
    EXPECT_TRUE(inPlay("E_C"));
    EXPECT_EQ(Labels().size(), 2u);
}

} // namespace
} // namespace atlas::test
