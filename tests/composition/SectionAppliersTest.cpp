// The sections of a composition that do not describe structures: presets, camera, timeline and
// quiz, applied as the load routine does.
#include "LoadFixture.h"

#include "annotation/GUI_TIMELINE.h"
#include "annotation/TEST_Script.h"
#include "composition/TimelineReading.h"
#include "core/TASK_lib.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "interaction/MouseOrbit.h"
#include "peer/ReplyRecords.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Camera.h"
#include "render/HistologyTable.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {
using KES::TIMELINE_lib::EventoInf_hide;
using KES::TIMELINE_lib::EventoInf_visibility;
using KES::TIMELINE_lib::EventoType;

// Feeds small hand-written documents to the section readers of comps and checks what they leave in
// the stage, the scene's components and the items of a MultiTASK. Key and Doc build the text; some
// tests call one reader directly, others run a whole load to see the sections work together. The
// scene must be built before a reader is called or an accessor used, because both work on its
// components. Several tests run a table on a single scene, so a row also checks that what the row
// before it left is replaced or kept as expected.
class SectionAppliers : public LoadFixture {
  protected:
    // Builds one timeline key in the current layout. The positions, angles and zoom have different
    // numbers, so a reader that mixes up two of them is noticed. The events are inserted as they
    // stand and must be well-formed elements.
    static std::string Key(const std::string& id, const std::string& events = "", const char* pause = "2.5") {
        return "<TK><id>" + id + "</id><msg>caption " + id + "</msg><PauseDelay>" + pause +
               "</PauseDelay><CameraPos><x>1</x><y>2</y><z>3</z></CameraPos><CameraRotXY><x>10</x><y>20</y>"
               "</CameraRotXY><TargetPos><x>4</x><y>5</y><z>6</z></TargetPos><Zoom>7</Zoom>"
               "<Indicator>angulo2</Indicator><IndicatorAngle>45</IndicatorAngle><IndicatorSize>3</"
               "IndicatorSize>"
               "<Eventos>" +
               events + "</Eventos></TK>";
    }
    // Puts the sections under ENVIRONMENT, as the current layout does. A document in the older
    // layout has to be written out by the test itself.
    static std::string Doc(const std::string& sections) {
        return "<KEDATA><Datos><ID>Comp#S</ID><StageType>Basic3DViewer</StageType></Datos><ENVIRONMENT>" +
               sections + "</ENVIRONMENT></KEDATA>";
    }
    KES::GV_packs::TIMELINE& timeline() { return stage().TIMELINE; }
    // Dereferences the component that was found, so it may be used only once buildScene has run;
    // the same holds for orbit.
    TEST_Script& quiz() { return *platform::Scene::current().findComponent<TEST_Script>(); }
    MouseOrbit& orbit() { return *platform::Scene::current().findComponent<MouseOrbit>(); }
};

TEST_F(SectionAppliers, TwoPresetEntriesOfOneTissueBothJoinTheLoadAndBothAreAskedFor) {
    cachePreset("HIST#HUESO#1");
    cachePreset("HIST#HUESO#2");
    buildScene();
    const auto doc = document(Doc("<HISTOLOGYS><H><histology>HUESO</histology><ID>HIST#HUESO#1</ID></H>"
                                  "<H><histology>HUESO</histology><ID>HIST#HUESO#2</ID></H>"
                                  "<H><histology>VENA</histology><ID>mine</ID></H></HISTOLOGYS>"));
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>("job"));
    comps->Extract_HISTOLOGYS(*doc, MT);
    ASSERT_EQ(MT->Count, 3.0f);
    // Both items carry the same ID, made from the tissue, and differ only in ITEM_ID, the record
    // they ask for. Merging items by ID would give a count of 2 and lose one of the records.
    EXPECT_EQ(MT->tasks[0]->ID(), "HIST#HUESO#0");
    EXPECT_EQ(MT->tasks[1]->ID(), "HIST#HUESO#0");
    EXPECT_EQ(MT->tasks[0]->ITEM_ID, "HIST#HUESO#1");
    EXPECT_EQ(MT->tasks[1]->ITEM_ID, "HIST#HUESO#2");
    EXPECT_EQ(MT->tasks[2]->ITEM_ID, "HIST#VENA#0") << "a foreign id asks for the default preset";
    // The third item is left out of the wait, because no record for it was put in the cache.
    EXPECT_TRUE(runUntil([&] { return MT->tasks[0]->ready && MT->tasks[1]->ready; }, 100));
    EXPECT_FALSE(MT->tasks[0]->error);
    EXPECT_FALSE(MT->tasks[1]->error);
}

TEST_F(SectionAppliers, APresetThatFailsToReadFailsItsItemAndTheLoadGoesOn) {
    cacheStructure("E_A", "M_A", "");
    // Starts from a good record and spoils a single number, so that a failure can come only from
    // that field.
    std::string broken = readFixtureText("records/preset_hueso.xml");
    // The lengths 9 and 20 are those of the texts searched for. If the fixture no longer contained
    // one of them, find would return npos and replace would throw, so the test cannot go on with
    // an unspoiled record.
    broken.replace(broken.find("PRESET_ID"), 9, "HIST#HUESO#5");
    broken.replace(broken.find("<_Brillo>0</_Brillo>"), 20, "<_Brillo>NaN</_Brillo>");
    cache("HIST#HUESO#5", I::DownloadHISTOLOGY, broken);
    buildScene();
    auto bone = KES::HISTOLOGYS_lib::Tejido2GameHist(KES::HISTOLOGYS_lib::HISTOLOGY::HUESO);
    // A recognisable value is set before the load, so that a record applied in part would show by
    // overwriting it.
    bone->_Contraste = 0.75f;
    platform::LogCapture log;
    ASSERT_TRUE(
        loaded(load(Doc("<LABELS/><HISTOLOGYS><H><histology>HUESO</histology><ID>HIST#HUESO#5</ID></H>"
                        "</HISTOLOGYS><ESTRUCTURES>" +
                        Entry("E_A") + "</ESTRUCTURES>"))));
    EXPECT_TRUE(log.contains("_Brillo is not a number"));
    // Reading is all or nothing: one bad number leaves the id, the contrast and the colour of the
    // slot as they were.
    EXPECT_EQ(bone->ID(), "") << "the slot keeps its values";
    EXPECT_FLOAT_EQ(bone->_Contraste, 0.75f);
    EXPECT_FLOAT_EQ(bone->_Superficie_NORMAL.r, 0.0f);
    // The structure comes after the failed preset in the document and still reaches play, so the
    // failure stays with its own item.
    ASSERT_TRUE(inPlay("E_A"));
}

TEST_F(SectionAppliers, TimelineKeysAndThePlayAfterLoadFlag) {
    buildScene();
    ASSERT_TRUE(loaded(load(Composition(""))));
    // Puts E_A in play by hand, without a record, so that events naming it find a target while
    // those naming E_Z do not.
    auto E_A = std::make_shared<KES::ObjDat>();
    E_A->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>("E_A");
    stage().GOs.InPlay.Add(E_A);
    // The five events share one key text, so the reader must not treat them as one. The value "
    // TRUE ", with spaces and capitals, has to read as true.
    const std::string events =
        "<E><k>fixedkey</k><t>hide</t><i>E_A</i></E><E><k>fixedkey</k><t>hide</t><i>E_Z</i></E>"
        "<E><k>fixedkey</k><t>visibility</t><i>E_A</i><val> TRUE </val></E>"
        "<E><k>fixedkey</k><t>visibility</t><i>E_Z</i><val>true</val></E>"
        "<E><k>fixedkey</k><t>show</t></E>";
    const std::string three = "<TIMELINE><Curr_K_index>2</Curr_K_index><TIMEKEYS>" + Key("k0", events) +
                              Key("k1") + Key("k2") + "</TIMEKEYS></TIMELINE>";
    // The expected play flag needs at least three keys and a load that is not from a state: three
    // keys give true, the same three with "FromState" give false, and two keys give false.
    struct Case {
        const char* what;
        std::string sections, params;
        int keys;
        bool play;
    } cases[] = {
        {"three keys", three, "", 3, true},
        {"three keys from a state", three, "FromState", 3, false},
        {"two keys", "<TIMELINE><TIMEKEYS>" + Key("k0") + Key("k1") + "</TIMEKEYS></TIMELINE>", "", 2, false},
        {"no timeline", "", "", 0, false},
        {"keys directly in the section",
         "<TIMELINE>" + Key("k0") + Key("k1") + Key("k2") + Key("k3") + "</TIMELINE>", "", 4, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::LogCapture log;
        // The rows reuse one timeline, so each call must also remove the keys of the row before:
        // the row without a timeline follows one with two keys and has to end with none.
        comps->SetTimeline_FromDoc(*document(Doc(c.sections)), c.params);
        EXPECT_EQ(timeline().KeyCount, c.keys);
        EXPECT_EQ(comps->PlayAfterLoad, c.play);
        // The array keeps its 20 slots whatever the number of keys; the used ones come first and
        // the rest are null.
        ASSERT_EQ(timeline().timekeys.size(), 20u);
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(static_cast<bool>(timeline().timekeys[i]), i < c.keys) << i;
    }

    // Reads the three keys again, because the last row of the table left four.
    comps->SetTimeline_FromDoc(*document(Doc(three)), "");
    EXPECT_EQ(timeline().CurrK_index, 2);
    // Three keys with a pause of 2.5 each add up to 7.5.
    EXPECT_FLOAT_EQ(platform::Scene::current().findComponent<GUI_TIMELINE>()->TotalDuration, 7.5f);
    const auto& k0 = *timeline().timekeys[0];
    EXPECT_EQ(k0.ID(), "k0");
    EXPECT_EQ(k0.KeyIndex, 0);
    EXPECT_EQ(timeline().timekeys[2]->KeyIndex, 2);
    EXPECT_FLOAT_EQ(k0.PauseDelay, 2.5f);
    EXPECT_EQ(k0.CameraPos, glm::vec3(1, 2, 3));
    EXPECT_EQ(k0.CameraRotXY, glm::vec2(10, 20));
    EXPECT_EQ(k0.TargetPos, glm::vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(k0.Zoom, 7);
    EXPECT_EQ(k0.Indicator, KES::TIMELINE_lib::TimeIndicatorType::undefined) << "angulo2 reads as undefined";
    EXPECT_FLOAT_EQ(k0.IndicatorSize, 3);
    EXPECT_FLOAT_EQ(k0.IndicatorAngle, 45);
    // Both hide events are kept, the one without a structure too; the visibility event whose
    // structure is missing and the show event are not.
    ASSERT_EQ(k0.eventos.count, 3);
    const auto* hideA = dynamic_cast<const EventoInf_hide*>(k0.eventos.Get_Eventos()[0].get());
    ASSERT_TRUE(hideA);
    EXPECT_EQ(hideA->TargetEstructure_OD.lock(), E_A);
    const auto* hideZ = dynamic_cast<const EventoInf_hide*>(k0.eventos.Get_Eventos()[1].get());
    ASSERT_TRUE(hideZ);
    // The id is kept even though no structure was found for it, so the event still says what it
    // refers to.
    EXPECT_EQ(hideZ->TargetEstructure_ID, "E_Z");
    EXPECT_EQ(hideZ->TargetEstructure_OD.lock(), nullptr);
    const auto* visible = dynamic_cast<const EventoInf_visibility*>(k0.eventos.Get_Eventos()[2].get());
    ASSERT_TRUE(visible);
    EXPECT_EQ(visible->eventotype, EventoType::visibility);
    EXPECT_TRUE(visible->val);
    EXPECT_EQ(visible->TargetEstructure_OD.lock(), E_A);
}

TEST_F(SectionAppliers, ALoadedTimelinePlaysAndGetsItsEasyWindowByKeysModeAndOrigin) {
    // Gives a document for a whole load, with empty label and structure sections around the
    // timeline, because the window and the playing state are checked after the load has ended.
    const auto doc = [&](int keys) {
        std::string list;
        for (int i = 0; i < keys; ++i)
            list += Key("k" + std::to_string(i));
        return Doc("<LABELS/><TIMELINE><TIMEKEYS>" + list + "</TIMEKEYS></TIMELINE><ESTRUCTURES/>");
    };
    // In order: each row starts from the timeline the one before left.
    struct Row {
        // The keys in the document and the keys afterwards differ where the mode leaves the
        // timeline alone: STATER and ANADIR bring two keys, but the three of the row before
        // remain. The window appears with three keys or more, except after an addition, and
        // playing starts only for a replacing load without "FromState".
        const char* name;
        int keys;
        LoadMode mode;
        const char* params;
        int keysAfter;
        bool easyWindow;
        bool playing;
    } rows[] = {
        {"three keys play", 3, LoadMode::ACTUALIZAR, "", 3, true, true},
        {"two keys stop it, no window", 2, LoadMode::ACTUALIZAR, "", 2, false, false},
        {"three keys from a state", 3, LoadMode::ACTUALIZAR, "FromState", 3, true, false},
        {"a state keeps the timeline", 2, LoadMode::STATER, "", 3, true, false},
        {"an addition keeps it, no window", 2, LoadMode::ANADIR, "", 3, false, false},
        {"four keys play", 4, LoadMode::ACTUALIZAR, "", 4, true, true},
        {"an empty timeline", 0, LoadMode::ACTUALIZAR, "", 0, false, false},
    };
    buildScene();
    auto& scene = platform::Scene::current();
    auto bar = scene.findComponent<GUI_BAR>();
    auto windows = scene.findComponent<GUI_EXTENSION>();
    for (const auto& r : rows) {
        ASSERT_TRUE(loaded(load(doc(r.keys), r.mode, r.params))) << r.name;
        EXPECT_EQ(timeline().KeyCount, r.keysAfter) << r.name;
        // Compares addresses, so it tells whether the current easy window is the one of the
        // timeline and not just whether there is one.
        EXPECT_EQ(bar->Get_EasyIF() == &windows->IF_EXT_TIMELINE_easy, r.easyWindow) << r.name;
        EXPECT_EQ(timeline().Playing, r.playing) << r.name;
    }
}

TEST_F(SectionAppliers, MoreThanTwentyKeysKeepTheFirstTwenty) {
    buildScene();
    std::string keys;
    // Makes 23 keys, k0 to k22, for 20 slots: k19 is the last one kept and the other 3 are
    // reported.
    for (int i = 0; i < 23; ++i)
        keys += Key("k" + std::to_string(i));
    platform::LogCapture log;
    comps->SetTimeline_FromDoc(*document(Doc("<TIMELINE><TIMEKEYS>" + keys + "</TIMEKEYS></TIMELINE>")), "");
    EXPECT_EQ(timeline().KeyCount, 20);
    ASSERT_EQ(timeline().timekeys.size(), 20u);
    EXPECT_EQ(timeline().timekeys[19]->ID(), "k19");
    // The surplus is reported in one message with its number, not in one message for each key.
    EXPECT_EQ(log.count(platform::LogLevel::Error, "3 keys past the 20 slots"), 1);
}

TEST_F(SectionAppliers, OlderKeysTakeTheirPauseFromKeyTimeAndFreezeOnPos) {
    buildScene();
    // The key has no PauseDelay, which is what makes the reader turn to the two older elements.
    const std::string older =
        "<TK><id>old</id><KeyTime>0.5</KeyTime><FreezeOnPos>0.2</FreezeOnPos>"
        "<CameraPos><x>0</x><y>0</y><z>0</z></CameraPos><CameraRotXY><x>0</x><y>0</y></CameraRotXY>"
        "<TargetPos><x>0</x><y>0</y><z>0</z></TargetPos><Zoom>1</Zoom></TK>";
    comps->SetTimeline_FromDoc(
        *document(Doc("<TIMELINE><TIMEKEYS>" + older + older + "</TIMEKEYS></TIMELINE>")), "");
    // The first pause agrees with 0.2 - 0.5 = -0.3. The second key has the same text and gets 1.0,
    // so the place of a key in the list matters and not just its own elements.
    EXPECT_FLOAT_EQ(timeline().timekeys[0]->PauseDelay, -0.3f);
    EXPECT_FLOAT_EQ(timeline().timekeys[1]->PauseDelay, 1.0f);
}

TEST_F(SectionAppliers, TheQuizFlagAndItsMode) {
    buildScene();
    // The quiz keeps whole angles cut towards zero, so 12.7 becomes 12 and -3.9 becomes -3, where
    // rounding would give 13 and -4.
    orbit().CurrentXY = {12.7f, -3.9f};
    stage().CAMARA.CurrentOrthoSize = 4.5f;
    // Capitals do not matter in "true", but "1" does not switch the quiz on.
    const std::pair<const char*, bool> flags[] = {
        {"true", true}, {"True", true}, {"TRUE", true}, {"false", false}, {"1", false}};
    for (const auto& [text, on] : flags) {
        SCOPED_TRACE(text);
        const auto doc =
            document(Doc("<LABELS><L/><L/></LABELS><Test><TestActivo>" + std::string(text) +
                         "</TestActivo><Test_MODE>FindWord</Test_MODE><Creator>ana</Creator></Test>"));
        comps->Load_PRE_Test(*doc);
        EXPECT_EQ(stage().quiz_enabled, on);
        EXPECT_EQ(quiz().Test_MODE, TEST_Script::Test_MODE_t::FindPoint) << "FindWord still gives FindPoint";
        EXPECT_EQ(quiz().Usable_Test_MODE, TEST_Script::Test_MODE_t::FindPoint);
        EXPECT_EQ(quiz().Creator, "ana");
        // Counted from the two L elements of the document; this test never loads them as labels
        // into the stage.
        EXPECT_EQ(quiz().TotalVisibleLabels, 2);
        EXPECT_EQ(quiz().CamX, 12);
        EXPECT_EQ(quiz().CamY, -3);
        EXPECT_FLOAT_EQ(quiz().Zoom, 4.5f);

        // The second half of the preparation runs as a routine over several frames and relies on
        // the flag that Load_PRE_Test has just set, so the order of the two calls matters.
        auto h = comps->startRoutine(comps->Load_FINAL_Test(doc));
        runFrames(1);
        EXPECT_EQ(h.done(), !on) << "an inactive quiz ends after its first frame";
        // Six more frames, seven in all, are enough for an active quiz to finish.
        runFrames(6);
        EXPECT_TRUE(h.done());
        // The step and the window are checked only for an active quiz. The rows with the flag off
        // come last and would still find what the active ones left.
        if (on) {
            EXPECT_EQ(gui->GetCurrentStep(), KES::GUI_lib::GUIStep::initializring_test);
            auto bar = platform::Scene::current().findComponent<GUI_BAR>();
            auto windows = platform::Scene::current().findComponent<GUI_EXTENSION>();
            EXPECT_EQ(bar->Get_EasyIF(), &windows->IF_EXT_TEST_easy_FindPoint);
        }
    }
    // Without the section nothing is prepared.
    stage().quiz_enabled = true;
    // The flag is set to true beforehand, so that a reader which reset it without finding the
    // section would be noticed.
    comps->Load_PRE_Test(*document(Doc("")));
    EXPECT_TRUE(stage().quiz_enabled);
}

TEST_F(SectionAppliers, TheCameraIsPlacedWithoutAGlideAndALegacyDocumentGetsItsCameraAndPreset) {
    cacheStructure("E_A", "M_A", "");
    cachePreset("HIST#PIEL#7");
    buildScene();
    const std::string camera =
        "<CamaraTarget><Posicion><x>1</x><y>2</y><z>3</z></Posicion></"
        "CamaraTarget><Camara><MouseOrbit><x>30</x>"
        "<y>20</y><distance>40</distance><OrtographicSize>2.5</OrtographicSize></MouseOrbit></Camara>";
    // The older layout: the sections sit under the root, and the preset id is "ATLAS_Histology_ID".
    const std::string legacy =
        "<KEDATA><Datos><ID>Comp#L</ID><StageType>Basic3DViewer</StageType></Datos>" + camera +
        "<LABELS/><HISTOLOGYS><H><histology>PIEL</histology><ATLAS_Histology_ID>HIST#PIEL#7"
        "</ATLAS_Histology_ID></H></HISTOLOGYS><ESTRUCTURES>" +
        Entry("E_A") + "</ESTRUCTURES></KEDATA>";
    ASSERT_TRUE(loaded(load(legacy)));
    // The angles are compared with the document first and the current ones with these after, which
    // shows that the orbit is already at its goal.
    EXPECT_EQ(orbit().RealXY, glm::vec2(30, 20));
    EXPECT_EQ(orbit().CurrentXY, orbit().RealXY) << "no glide after the load";
    EXPECT_FLOAT_EQ(stage().CAMARA.distance, 40);
    // (The finalisation framed the structure, which moved the target; placed alone it is the
    // document's.)
    comps->SetCameraTarget_FromDoc(*document(legacy));
    EXPECT_EQ(stage().CAMARA.CameraTargetRealPos, glm::vec3(1, 2, 3));
    // The current target must equal the real one at once, since a difference between them would be
    // a movement still to come.
    EXPECT_EQ(stage().CAMARA.CameraTargetCurrentPos, glm::vec3(1, 2, 3));
    const auto skin = KES::HISTOLOGYS_lib::Tejido2GameHist(KES::HISTOLOGYS_lib::HISTOLOGY::PIEL);
    // The id is found although the document gives it under the older element name, and the colour
    // shows that the values were applied too.
    EXPECT_EQ(skin->ID(), "HIST#PIEL#7");
    EXPECT_FLOAT_EQ(skin->_Superficie_NORMAL.r, 0.9f);
}

TEST_F(SectionAppliers, LabelsAreAnchoredInPlayLoadingOrNotAndNoneLeavesTheLoadWaiting) {
    buildScene();
    auto make = [](const std::string& id) {
        auto od = std::make_shared<KES::ObjDat>();
        od->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>(id);
        return od;
    };
    // One structure is put in play and the other left as still loading, without records, so that
    // labels can be tried against both lists and against a structure that is in neither.
    const auto playing = stage().GOs.InPlay.Add(make("E_PLAY"));
    const auto loading = stage().GOs.InLoading.Add(make("E_LOAD"));
    // The id serves as the label's text as well, and the one point is both its position and its
    // single cloud point, on triangle 3 of the structure.
    auto label = [](const std::string& id, const std::string& structure, const std::string& point) {
        return "<L><id>" + id + "</id><texto>" + id + "</texto><subtexto/><associated_ATLAS_Estructure_ID>" +
               structure + "</associated_ATLAS_Estructure_ID><active>True</active><WorldPosition>" + point +
               "</WorldPosition><type>multiple_surface</type><multiple_surface_POINTARRAY><V>" + point + "," +
               structure + ",3</V></multiple_surface_POINTARRAY></L>";
    };
    // The fourth label differs from the first in id and text but has the same structure and point,
    // which is enough to be refused. The fifth has nothing but an id and cannot be read.
    const auto doc = document(Doc("<LABELS>" + label("in play", "E_PLAY", "1,2,3") +
                                  label("loading", "E_LOAD", "4,5,6") + label("missing", "E_GONE", "7,8,9") +
                                  label("duplicate", "E_PLAY", "1,2,3") + "<L><id>broken</id></L></LABELS>"));
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>("job"));
    platform::LogCapture log;
    comps->SetPagLabels(*doc, MT, true);
    // Each label in the document gets an item, also those that end up refused or unreadable, so
    // the count is 5 while three labels are stored.
    ASSERT_EQ(MT->Count, 5.0f);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(MT->tasks[i]->ID(), "SetLabel_" + std::to_string(i));
        // An item must become ready when its label is refused or fails as well, or the load would
        // never reach its end.
        EXPECT_TRUE(MT->tasks[i]->ready) << i << ": no item is left waiting";
    }
    EXPECT_FALSE(MT->tasks[3]->error) << "a duplicate is refused, not failed";
    EXPECT_TRUE(log.contains("Label refused as a duplicate: duplicate"));
    EXPECT_TRUE(MT->tasks[4]->error) << "an unreadable label fails its item";
    const auto& list = stage().LABELs.selectedLL->Labels;
    ASSERT_TRUE(list[0] && list[1] && list[2]);
    // The refused label and the broken one take no slot, so the list ends after three.
    EXPECT_FALSE(list[3]);
    EXPECT_EQ(list[0]->asociated_OD.lock(), playing);
    EXPECT_EQ(list[1]->asociated_OD.lock(), loading);
    // A label whose structure is nowhere is kept, just without an anchor.
    EXPECT_EQ(list[2]->asociated_OD.lock(), nullptr);
    EXPECT_FALSE(list[0]->Su_PuntoDeAnclaje_esta_visible);
    // The structure has no scene object of its name: the point keeps its position, not its triangle.
    EXPECT_EQ(list[0]->multiple_surface_POINTARRAY[0]->V, glm::vec3(1, 2, 3));
    EXPECT_EQ(list[0]->multiple_surface_POINTARRAY[0]->TriangleHitted, 0);
}

TEST_F(SectionAppliers, ALabelNamingTwoTranslationsCompletesTheLoadOnlyWithBothAndShowsThem) {
    // One record waits in the cache, the other comes from the server later.
    cache("t_000000000001", I::DownloadTRANSLATION,
          peer::ReplyRecords::translation(peer::ReplyRecords::numberedTexts("t_000000000001")));
    buildScene();
    const auto doc = document(
        Doc("<LABELS><L><id>two</id><texto>#EN*000000000001 / *000000000002EN#</texto><subtexto/>"
            "<associated_ATLAS_Estructure_ID>E_A</associated_ATLAS_Estructure_ID><active>True</active>"
            "<WorldPosition>1,2,3</WorldPosition><type>simple</type></L></LABELS>"));
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>("job"));
    // The label is in the list as soon as this returns, before its translations are there, which
    // is why it can be taken from slot 0 and watched.
    comps->SetPagLabels(*doc, MT, true);
    const auto label = stage().LABELs.selectedLL->Labels[0];
    ASSERT_TRUE(label);
    // A text still waiting stands in the message as a star and its digits, so the translation has
    // arrived once that mark is gone.
    const auto arrived = [&](const char* digits) {
        return label->texto.TransMsg.find(std::string("*") + digits) == std::string::npos;
    };
    bool sawOne = false;
    ASSERT_TRUE(runUntil(
        [&] {
            MT->RefreshPercent();
            // Comparing the two answers with != is true when exactly one has arrived, the moment
            // at which the load must not yet count as complete.
            if (arrived("000000000001") != arrived("000000000002")) {
                sawOne = true;
                EXPECT_LT(MT->percent, 1.0f) << "one translation of two has arrived";
            }
            return arrived("000000000001") && arrived("000000000002");
        },
        200));
    // Without this the check on the percentage might never have run and the test would pass
    // without having tested it.
    EXPECT_TRUE(sawOne) << "the two records arrive in different frames";
    // The percentage may reach 1 some frames after the texts have arrived, so it is given a wait
    // of its own and refreshed at each look.
    ASSERT_TRUE(runUntil(
        [&] {
            MT->RefreshPercent();
            return MT->percent >= 1.0f;
        },
        50));
    // Both marks are replaced inside the same message, the language signs around it are gone and
    // the separator between the two stays.
    EXPECT_EQ(label->texto.TransMsg, "EN 000000000001 / EN 000000000002");
}

} // namespace
} // namespace atlas::test
