// The load routine in the program's scene with records in the local cache: the load modes, the
// undo recording, refused and kind-less documents, loads that overlap, replacements, records
// that fail, and the mesh build rules (gate, vertex budget, quiet network, mirrored forms,
// collider outside dissection, objects gone while waiting).
#include "LoadFixture.h"

#include "composition/AtlasMesh.h"
#include "core/GV_packs.h"
#include "core/LOADER_Script.h"
#include "core/PackAccess.h"
#include "core/STATER_Script.h"
#include "dialogs/GUI_ADDS.h"
#include "dialogs/GUI_MODALWINDOW.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_EXTENSION.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Mesh.h"
#include "platform/system/SystemInfo.h"

namespace atlas::test {
namespace {

using KES::ENVIRONMENT_lib::LoadMode;
using KES::GUI_lib::GUIStep;

// Prepares four structures, E_A to E_D, in the local cache, so most tests only have to name them
// in a document. Helpers start a load, wait for its end and list what is in play.
class CompositionLoad : public LoadFixture {
  protected:
    void SetUp() override {
        LoadFixture::SetUp();
        // id + 2 skips the "E_", so E_A gets the mesh M_A. The base SetUp must have run before, as
        // these records go into what it prepares.
        for (const char* id : {"E_A", "E_B", "E_C", "E_D"})
            cacheStructure(id, std::string("M_") + (id + 2), "");
    }
    STATER_Script& stater() { return *platform::Scene::current().findComponent<STATER_Script>(); }
    // Reads up to the first empty slot and sorts the ids, so a test does not depend on the order
    // in which the meshes were built.
    std::vector<std::string> inPlayIds() {
        std::vector<std::string> ids;
        for (const auto& OD : stage().GOs.InPlay.Get_objs()) {
            if (!OD) break;
            ids.push_back(OD->informacion->ID());
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // The assertion ends only this helper: the test goes on after a load that did not finish, and
    // its own checks then run on whatever is there.
    void loadAndWait(const std::string& doc, LoadMode mode = LoadMode::ACTUALIZAR,
                     const std::string& params = "") {
        auto h = load(doc, mode, params);
        ASSERT_TRUE(loaded(h));
    }
    // A mesh record of `vertices` vertices (a triangle fan strip), as the cache holds it.
    static std::string bigMesh(const std::string& id, int vertices) {
        // The vertices lie on a grid 100 wide with steps of 0.01. The second division is between
        // integers and gives the row: vertex 250 lands at 0.5, 0.02.
        platform::Mesh mesh;
        for (int i = 0; i < vertices; ++i) {
            mesh.positions.push_back(
                {static_cast<float>(i % 100) * 0.01f, static_cast<float>(i / 100) * 0.01f, 0});
            mesh.normals.push_back({0, 0, -1});
            mesh.uv.push_back({0, 0});
        }
        // Each three vertices form a triangle of their own, so no vertex is shared; one or two
        // left at the end get none. 33000 vertices give 11000 triangles.
        for (int i = 0; i + 2 < vertices; i += 3)
            mesh.indices.insert(mesh.indices.end(), {uint32_t(i), uint32_t(i + 1), uint32_t(i + 2)});
        return KES::MESHES_lib::ATLAS_Mesh::BuildRecordText(id, mesh, false);
    }
};

TEST_F(CompositionLoad, ModesReplaceAddAndRemove) {
    // The rows run in one scene and build on each other, so their order matters. Replacing a
    // filled scene adds two undo states, while the first load, adding and removing add one each
    // and restoring adds none: 1, 3, 4, 5, 6, 6, 8. Adding and removing end in puzzle mode, the
    // other modes in dissection.
    struct Step {
        const char* name;
        std::string entries;
        LoadMode mode;
        std::vector<std::string> after;
        GUIStep step;
        std::size_t states; // undo states after the step
    } steps[] = {
        {"replace",
         Entry("E_A") + Entry("E_B"),
         LoadMode::ACTUALIZAR,
         {"E_A", "E_B"},
         GUIStep::dissection,
         1},
        {"replace keeps one, drops one",
         Entry("E_B") + Entry("E_C"),
         LoadMode::ACTUALIZAR,
         {"E_B", "E_C"},
         GUIStep::dissection,
         3},
        {"add what is there already", Entry("E_B"), LoadMode::ANADIR, {"E_B", "E_C"}, GUIStep::puzzle, 4},
        {"add one", Entry("E_D"), LoadMode::ANADIR, {"E_B", "E_C", "E_D"}, GUIStep::puzzle, 5},
        {"remove one and a missing one",
         Entry("E_C") + Entry("E_A"),
         LoadMode::RESTAR,
         {"E_B", "E_D"},
         GUIStep::puzzle,
         6},
        {"restore a state", Entry("E_A"), LoadMode::STATER, {"E_A"}, GUIStep::dissection, 6},
        {"empty section", "", LoadMode::ACTUALIZAR, {}, GUIStep::dissection, 8},
    };
    buildScene();
    for (const auto& s : steps) {
        loadAndWait(Composition(s.entries), s.mode);
        EXPECT_EQ(inPlayIds(), s.after) << s.name;
        EXPECT_EQ(gui->GetCurrentStep(), s.step) << s.name;
        EXPECT_EQ(stater().states.size(), s.states) << s.name;
        EXPECT_EQ(count(stage().GOs.InLoading), 0) << s.name;
    }
    // Everything came from the local cache, the loads that add and remove included.
    EXPECT_TRUE(transport->requests().empty());
}

TEST_F(CompositionLoad, AMessageThatIsNotBlankOpensTheOnLoadMessageWindowAtTheEnd) {
    buildScene();
    auto& bar = *platform::Scene::current().findComponent<GUI_BAR>();
    auto& modal = *platform::Scene::current().findComponent<GUI_MODALWINDOW>();
    // Puts the message right after the opening ENVIRONMENT tag, because it is read only inside
    // that section.
    const auto withMessage = [](const std::string& base64) {
        std::string doc = Composition(Entry("E_A"));
        const std::string at = "<ENVIRONMENT>";
        doc.insert(doc.find(at) + at.size(), "<OnLoadMsg><msg>" + base64 + "</msg></OnLoadMsg>");
        return doc;
    };
    // The language marks around the spaces do not count as text, so the blank check has to look
    // between them.
    loadAndWait(withMessage("I0VOICAgRU4j")); // "#EN   EN#": blank
    EXPECT_FALSE(bar.GetOnloadmsgFX().Live());
    loadAndWait(withMessage("I0VOSGVsbG9FTiM=")); // "#ENHelloEN#"
    EXPECT_TRUE(bar.GetOnloadmsgFX().Live());
    EXPECT_EQ(modal.onloadmsg_status, GUI_MODALWINDOW::Onloadmsg_status::showing);
}

// Checks two separate things: the "FromState" parameter keeps a load out of the undo list, and
// STATER mode ignores the document's camera.
TEST_F(CompositionLoad, FromStateRecordsNothingAndStaterKeepsTheCamera) {
    buildScene();
    loadAndWait(Composition(Entry("E_A")), LoadMode::ACTUALIZAR, "FromState");
    EXPECT_TRUE(stater().states.empty());
    // The load still counts as a composition although it left no undo state.
    EXPECT_EQ(KES::GV::get().USER.CompCount, 1);
    auto* camera = platform::Camera::main();
    std::string doc = Composition(Entry("E_B"), "Comp#S");
    doc.insert(doc.find("<LABELS/>"),
               "<Camara><MouseOrbit><OrtographicSize>3</OrtographicSize></MouseOrbit></Camara>");
    loadAndWait(doc, LoadMode::STATER);
    // The finalisation may frame the structures; the document's own size is not taken.
    EXPECT_NE(camera->orthographicSize, 3.0f);
    EXPECT_NE(stage().CAMARA.CurrentOrthoSize, 3.0f);
    EXPECT_EQ(stage().ID(), "Comp#S");
    // The same document in ACTUALIZAR mode does set the size to 3, which proves that the section
    // is readable and that only the mode held it back above.
    loadAndWait(doc, LoadMode::ACTUALIZAR);
    EXPECT_EQ(camera->orthographicSize, 3.0f);
}

// A refused document has to end its load without touching the scene or the composition count. A
// document of kind undefined is not refused, but it leaves the scene alone too.
TEST_F(CompositionLoad, RefusedDocumentsLeaveTheSceneAndKindlessOnesEndInDissection) {
    buildScene();
    loadAndWait(Composition(Entry("E_A")));
    platform::LogCapture log;
    loadAndWait("<KEDATA><Nothing/></KEDATA>");
    loadAndWait("<KEDATA><Datos><ID>x</ID><StageType>Basic2DTest</StageType></Datos></KEDATA>");
    EXPECT_EQ(log.count(platform::LogLevel::Error, "Composition refused"), 2);
    EXPECT_EQ(inPlayIds(), std::vector<std::string>{"E_A"});
    EXPECT_EQ(KES::GV::get().USER.CompCount, 1);
    // Cleared first, so that the dissection step seen afterwards must have been set by the load.
    gui->SetCurrentStep(GUIStep::undefined);
    loadAndWait("<KEDATA><Datos><ID>u</ID><StageType>undefined</StageType></Datos></KEDATA>");
    EXPECT_EQ(gui->GetCurrentStep(), GUIStep::dissection);
    EXPECT_EQ(inPlayIds(), std::vector<std::string>{"E_A"});
}

// The first load is already running when the others are asked for. The second is dropped while it
// waits, with one warning, and the third runs after the first, so two compositions are counted.
TEST_F(CompositionLoad, OfSeveralWaitingLoadsOnlyTheNewestRuns) {
    buildScene();
    platform::LogCapture log;
    auto first = load(Composition(Entry("E_A"), "Comp#1"));
    auto second = load(Composition(Entry("E_B"), "Comp#2"));
    auto third = load(Composition(Entry("E_C"), "Comp#3"));
    // The dropped load must report done as well, or whoever waits on its handle would wait
    // forever.
    ASSERT_TRUE(runUntil([&] { return first.done() && second.done() && third.done(); }));
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "a newer load was asked for"), 1);
    EXPECT_EQ(stage().ID(), "Comp#3");
    EXPECT_EQ(inPlayIds(), std::vector<std::string>{"E_C"});
    EXPECT_EQ(KES::GV::get().USER.CompCount, 2);
}

// One load with eight entries that fail at different stages. Three end in play, four leave no
// object behind, and the entry without an id is skipped before anything is made for it.
TEST_F(CompositionLoad, FailingRecordsEndTheirItemsAndLeaveNoHalfBuiltObject) {
    cache("E_BAD", I::DownloadESTRUCTURE, "<ESTRUCTURE><Datos><ID>E_BAD</ID></Datos></ESTRUCTURE>");
    cacheStructure("E_NOMESH", "", "");
    // The broken copies go in first: the cache keeps the first copy of an id.
    cache("M_BAD", I::DownloadMESH, readFixtureText("mesh/bad_base64.xml"));
    cache("X_BAD", I::DownloadTEXTURE, readFixtureText("records/texture_undecodable.xml"));
    cacheStructure("E_BADMESH", "M_BAD", "");
    cacheStructure("E_BADTX", "M_A2", "X_BAD");
    // This structure has a good mesh but names a texture that is not in the cache.
    cacheStructure("E_NOTX", "M_A3", "", "<MainTxt_ID>X_MISSING</MainTxt_ID>");
    buildScene();
    KES::GV::get().OFFMODE.offline = true; // a record missing from the cache is not found
    platform::LogCapture log;
    loadAndWait(Composition(Entry("E_A") + Entry("E_GONE") + Entry("E_BAD") + Entry("E_NOMESH") +
                            Entry("E_BADMESH") + Entry("E_BADTX") + Entry("E_NOTX") +
                            "<E><PRS>1,2,3</PRS></E>"));
    // A texture that is not found fails its item and destroys nothing.
    EXPECT_EQ(inPlayIds(), (std::vector<std::string>{"E_A", "E_BADTX", "E_NOTX"}));
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Procesar_ITEM_NOTFOUND   X_MISSING"), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "On composition   X_MISSING     Comp#T     "), 1);
    // Failed items have to leave the loading list like finished ones.
    EXPECT_EQ(count(stage().GOs.InLoading), 0);
    for (const char* gone : {"E_GONE", "E_BAD", "E_NOMESH", "E_BADMESH"})
        EXPECT_EQ(platform::Scene::current().find(gone), nullptr) << gone;
    EXPECT_EQ(log.count(platform::LogLevel::Error, "Structure entry skipped"), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "ESTRUCTURA SIN MALLAAAAAAAA"), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "Mesh M_BAD of E_BADMESH does not decode"), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "Texture record X_BAD does not decode"), 1);
    EXPECT_EQ(inPlay("E_BADTX")->AdH.Default_MainTex, nullptr); // the material is untouched
}

// The server refuses a whole package whose listing holds an id with its separator in it.
TEST_F(CompositionLoad, AnIdHoldingTheListingSeparatorFailsAloneAndTheRestOfItsPackageLoads) {
    // Only the structure E_NEW is left for the server; its mesh is cached, so the request count
    // below concerns the structure alone.
    cache("M_NEW", I::DownloadMESH, readFixtureText("mesh/cube_record.xml"));
    server->put("E_NEW", structureRecord("E_NEW", "M_NEW", ""));
    buildScene();
    platform::LogCapture log;
    loadAndWait(readFixtureText("documents/structure_id_with_separator.xml"));
    EXPECT_EQ(inPlayIds(), (std::vector<std::string>{"E_A", "E_NEW"}));
    // Asked for once: the bad id was kept out of the request, so the package did not have to be
    // repeated.
    EXPECT_EQ(server->timesAsked("E_NEW"), 1);
    // The bad id is neither used as a name nor split into its parts; E_A is in play through an
    // entry of its own.
    EXPECT_EQ(platform::Scene::current().find(",E_A"), nullptr);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "holds a listing separator"), 1);
    EXPECT_EQ(count(stage().GOs.InLoading), 0);
}

TEST_F(CompositionLoad, ReplacementsJoinTheLoadAndCyclesAreCut) {
    // The replacement list may hold an empty piece, here between the two commas, which is passed
    // over.
    cacheStructure("E_R", "", "", "<ReplaceBy>E_C,,E_D</ReplaceBy>");
    // E_LOOP leads to E_BACK and back again. The chain is cut with one error when E_LOOP comes up
    // a second time, and neither of the two is built.
    cacheStructure("E_LOOP", "", "", "<ReplaceBy>E_BACK</ReplaceBy>");
    cacheStructure("E_BACK", "", "", "<ReplaceBy>E_LOOP</ReplaceBy>");
    buildScene();
    platform::LogCapture log;
    loadAndWait(Composition(Entry("E_R") + Entry("E_LOOP")));
    // The load waited for the replacements: they are built when it ends.
    EXPECT_EQ(inPlayIds(), (std::vector<std::string>{"E_C", "E_D"}));
    EXPECT_EQ(platform::Scene::current().find("E_R"), nullptr);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "leads back to E_LOOP"), 1);
    // The replaced structures must not stay in the loading list either.
    EXPECT_EQ(count(stage().GOs.InLoading), 0);
}

// One mesh of 33000 vertices leaves the frame's budget open, and two, 66000 together, use it up.
// The second is therefore still built in the same frame and the third waits for the next.
TEST_F(CompositionLoad, MeshesOverHalfTheBudgetBuildTwoPerFrame) {
    for (const char* id : {"E_1", "E_2", "E_3"}) {
        cache(std::string("MB") + id, I::DownloadMESH, bigMesh(std::string("MB") + id, 33000));
        cacheStructure(id, std::string("MB") + id, "");
    }
    buildScene();
    // A request in flight holds the three at the gate until all have arrived.
    KES::GV::get().ENLACER.descargas_en_curso = 1;
    auto h = load(Composition(Entry("E_1") + Entry("E_2") + Entry("E_3")));
    runFrames(40);
    // If something had been built already, the steps recorded below would say nothing about the
    // budget, so the test stops here.
    ASSERT_EQ(count(stage().GOs.InPlay), 0);
    KES::GV::get().ENLACER.descargas_en_curso = 0;
    std::vector<int> built;
    // The limit of 600 frames turns a load that hangs into a failure at the check after the loop.
    for (int frame = 0; frame < 600 && !h.done(); ++frame) {
        runFrames(1);
        const int n = count(stage().GOs.InPlay);
        // Notes the count only when it grows, so idle frames leave no trace: 2, 3 means two
        // objects in one frame and one in a later frame.
        if (n > (built.empty() ? 0 : built.back())) built.push_back(n);
    }
    ASSERT_TRUE(h.done());
    EXPECT_EQ(built, (std::vector<int>{2, 3}));
}

// The counter of running downloads is set by hand, so the test decides when the network falls
// quiet.
TEST_F(CompositionLoad, ARequestInFlightHoldsTheBuildFiveFramesAfterItEnds) {
    buildScene();
    auto& net = KES::GV::get().ENLACER;
    net.descargas_en_curso = 1;
    auto h = load(Composition(Entry("E_A")));
    runFrames(40);
    EXPECT_EQ(count(stage().GOs.InPlay), 0);
    net.descargas_en_curso = 0;
    // Four quiet frames are not enough. The object must then appear within the next three, so the
    // build falls on the fifth frame at the earliest.
    runFrames(4);
    EXPECT_EQ(count(stage().GOs.InPlay), 0);
    ASSERT_TRUE(runUntil([&] { return count(stage().GOs.InPlay) == 1; }, 3));
    EXPECT_TRUE(loaded(h));
}

// Both structures name the mesh M_S, and the last argument makes E_M the mirrored one. The record
// keeps a mesh for each form, and the objects share those instead of holding copies.
TEST_F(CompositionLoad, MirroredAndSharedMeshesAreDecodedOncePerForm) {
    cacheStructure("E_P", "M_S", "");
    cacheStructure("E_M", "M_S", "", "", true);
    buildScene();
    loadAndWait(Composition(Entry("E_P") + Entry("E_M")));
    const auto P = inPlay("E_P"), M = inPlay("E_M");
    ASSERT_TRUE(P && M);
    // The resource array hands out records of a general type, so the cast also checks that M_S is
    // a mesh record.
    auto record = std::dynamic_pointer_cast<KES::MESHES_lib::ATLAS_Mesh>(
        KES::GV::get().RESOURCES.Resources_ARRAY.Find("M_S"));
    ASSERT_TRUE(record);
    // The pointers are compared, not the contents: equal content in a second copy would mean a
    // second decode.
    EXPECT_EQ(P->meshFilter->mesh, record->mesh);
    EXPECT_EQ(M->meshFilter->mesh, record->mesh_simetric);
    EXPECT_NE(record->mesh, record->mesh_simetric);
}

TEST_F(CompositionLoad, OutsideDissectionTheObjectInViewGetsItsColliderAtOnce) {
    // The first PRS value, 900, moves E_B far out of the camera's view, while E_A stays where it
    // can be seen.
    std::string doc = Composition(Entry("E_A") + Entry("E_B", "<PRS>900,0,0,0,0,0,1,1,1,1</PRS>"));
    buildScene();
    loadAndWait(doc, LoadMode::ANADIR); // ends in puzzle mode: no random delay
    runFrames(2);
    EXPECT_TRUE(inPlay("E_A")->collider);
    EXPECT_FALSE(inPlay("E_B")->collider);
    EXPECT_FALSE(inPlay("E_B")->AdVSB.IsInFrustrum);
    // The list of visible objects must agree with the flag: E_A alone is in it.
    EXPECT_EQ(count(stage().GOs.InFrustrum), 1);
}

// An object may be destroyed between its request and its build. Its item has to end with a
// warning, so that the load still finishes and the other object is built.
TEST_F(CompositionLoad, AnObjectDestroyedWhileItsMeshWaitsEndsItsItem) {
    buildScene();
    auto& net = KES::GV::get().ENLACER;
    net.descargas_en_curso = 1; // holds every build at the gate
    auto h = load(Composition(Entry("E_A") + Entry("E_B")));
    runFrames(20);
    auto waiting = stage().GOs.InLoading.FindByVisualID("E_A");
    ASSERT_TRUE(waiting);
    platform::LogCapture log;
    waiting->Destroy();
    // Drops the test's own reference, so that it does not keep the destroyed object alive when the
    // gate opens.
    waiting.reset();
    net.descargas_en_curso = 0;
    ASSERT_TRUE(loaded(h));
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "its object went away before the build"), 1);
    EXPECT_EQ(inPlayIds(), std::vector<std::string>{"E_B"});
}

} // namespace
} // namespace atlas::test

namespace atlas::test {
namespace {

// Calls the choice directly, without a load. The browser comes back only if it was the open
// window, the mode is not STATER, the screen is wide enough and the browser leaves room on it: 350
// of 1280 passes, 700 of 1280 does not, and a 600 wide screen fails even for 100.
TEST_F(CompositionLoad, TheBrowserIsReopenedOnlyFromItselfOnAWideScreen) {
    struct Case {
        int width;
        float browserWidth;
        bool fromBrowser;
        LoadMode mode;
        bool reopened;
    } cases[] = {
        {1280, 350, true, LoadMode::ACTUALIZAR, true}, {1280, 700, true, LoadMode::ACTUALIZAR, false},
        {600, 100, true, LoadMode::ACTUALIZAR, false}, {1280, 350, false, LoadMode::ACTUALIZAR, false},
        {1280, 350, true, LoadMode::STATER, false},
    };
    buildScene();
    auto& scene = platform::Scene::current();
    auto bar = scene.findComponent<GUI_BAR>();
    auto windows = scene.findComponent<GUI_EXTENSION>();
    for (const auto& c : cases) {
        gui->ScreenWidthCorrected = c.width;
        windows->IF_EXT_BROWSER.TotalArea.width = c.browserWidth;
        // The first row leaves the browser open and the second expects it closed, so the call must
        // also replace an extension that is already showing.
        comps->ChooseFinalExtension(c.mode, c.fromBrowser ? &windows->IF_EXT_BROWSER : nullptr);
        EXPECT_EQ(bar->Get_ExtensionIF() == &windows->IF_EXT_BROWSER, c.reopened)
            << c.width << " " << c.browserWidth;
    }
}

TEST_F(CompositionLoad, HeaderKindQuizAndCopyRestriction) {
    // All five rows end as the 3D viewer. The quiz depends on the IsTest element and not on the
    // kind, so Basic3DTest alone does not enable it. The restriction is lifted by a plain false or
    // by an id that holds Comp#ana# anywhere; a missing value or "maybe" keeps it.
    struct Case {
        const char* datos;
        bool quiz;
        bool anticopy;
    } cases[] = {
        {"<ID>Comp#1</ID>", false, true},
        {"<ID>Comp#1</ID><StageType>Basic3DVIewer</StageType><anticopy>TRUE</anticopy><IsTest/>", true, true},
        {"<ID>Comp#1</ID><StageType>Basic3DTest</StageType><anticopy>false</anticopy>", false, false},
        {"<ID>x Comp#ana# y</ID><anticopy>true</anticopy>", false, false},
        {"<ID>Comp#1</ID><StageType>1</StageType><anticopy>maybe</anticopy>", false, true},
    };
    buildScene();
    // The owner check compares the id with the name of the signed-in user, so "ana" must be logged
    // in before the loads.
    KES::GV::get().USER.Login("1", "s", "ana", "p");
    for (const auto& c : cases) {
        loadAndWait(std::string("<KEDATA><Datos>") + c.datos +
                    "</Datos><ENVIRONMENT><ESTRUCTURES/></ENVIRONMENT></KEDATA>");
        EXPECT_EQ(stage().StageType, KES::ENVIRONMENT_lib::ATLAS_StageTypes::Basic3DViewer) << c.datos;
        EXPECT_EQ(stage().quiz_enabled, c.quiz) << c.datos;
        EXPECT_EQ(stage().anticopy, c.anticopy) << c.datos;
    }
}

TEST_F(CompositionLoad, AnObjectUpdatedInPlaceFindsItsNearestBoundPointsAgain) {
    buildScene();
    loadAndWait(Composition(Entry("E_A")));
    const auto od = inPlay("E_A");
    ASSERT_TRUE(od);
    auto& bounds = od->AdVSB;
    // The nearest points are searched among these vertices; without any, the checks at the end
    // would prove nothing.
    ASSERT_TRUE(bounds.Vertex_Sferical_Bounds && !bounds.Vertex_Sferical_Bounds->empty());
    bounds.listo_para_calcular_P_mas_cercano = false; // the frame driver leaves them alone
    // A point far away from the structure, which no search among its vertices could return, so any
    // new value shows that the search ran.
    const glm::vec3 stale(1000.0f);
    bounds.punto_mas_cercano = bounds.punto_mas_cercano_cubical = stale;
    loadAndWait(Composition(Entry("E_A")), LoadMode::STATER, "FromState");
    // Comparing the pointers shows that the second load kept the object; a rebuilt one would have
    // new bounds and hide the case.
    ASSERT_EQ(inPlay("E_A"), od) << "updated in place";
    EXPECT_NE(bounds.punto_mas_cercano, stale);
    EXPECT_NE(bounds.punto_mas_cercano_cubical, stale);
}

TEST_F(CompositionLoad, TheEndOfALoadClearsTheNoticeAndLogsTheHeaderDataSize) {
    struct Case {
        const char* datos;
        int logged;
    } cases[] = {
        {"<ID>Comp#1</ID><datasize>12.5</datasize>", 1},
        {"<ID>Comp#1</ID>", 0},
    };
    buildScene();
    auto& notice = *platform::Scene::current().findComponent<GUI_ADDS>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.datos);
        // The notice is raised before each load, so finding it cleared afterwards is the work of
        // the load.
        notice.SelectAdd(GUI_ADDS::AddType::OFF);
        platform::LogCapture log;
        loadAndWait(std::string("<KEDATA><Datos>") + c.datos +
                    "</Datos><ENVIRONMENT><ESTRUCTURES/></ENVIRONMENT></KEDATA>");
        EXPECT_EQ(notice.CurrentAddType, GUI_ADDS::AddType::undefined);
        // The size is logged only when the header has one; a missing element must not appear as a
        // line with 0.
        EXPECT_EQ(log.count(platform::LogLevel::Message, "Data Size:  12.5"), c.logged);
    }
}

// The text the pointer rested on names a structure of the scene being replaced.
TEST_F(CompositionLoad, ALoadDropsTheTooltipOfTheSceneItReplaces) {
    buildScene();
    gui->ToolTipMsg = "Calcaneus";
    gui->ToolTipMsg_submsg = "Os calcis";
    gui->ToolTipCounter = 30;
    const auto h = load(Composition(""));
    // Checked before waiting for the load, since a tooltip cleared only at the end would name a
    // structure of the old scene meanwhile.
    EXPECT_EQ(gui->ToolTipMsg, "") << "from the load's start";
    EXPECT_EQ(gui->ToolTipMsg_submsg, "");
    EXPECT_EQ(gui->ToolTipCounter, 0);
    EXPECT_TRUE(loaded(h));
}

// While a load runs, a phone of the online edition shows the offline edition's notice when the
// welcome reply gave its store link; the end of the load clears it. Every load logs the puzzle
// alias step.
TEST_F(CompositionLoad, ALoadOnAPhoneOffersTheOfflineEditionWhileItRuns) {
    using platform::PlatformKind;
    // The first row meets all the conditions and each later row breaks just one of them, so a
    // failure names the condition at fault.
    struct Case {
        const char* name;
        PlatformKind kind;
        const char* link;
        bool offline, offered;
    } cases[] = {
        {"a phone of the online edition", PlatformKind::Android, "https://store.test.invalid/off", false,
         true},
        {"no store link", PlatformKind::Android, "", false, false},
        {"the offline edition", PlatformKind::Android, "https://store.test.invalid/off", true, false},
        {"a desktop", PlatformKind::LinuxDesktop, "https://store.test.invalid/off", false, false},
    };
    buildScene();
    auto& notice = *platform::Scene::current().findComponent<GUI_ADDS>();
    auto& loader = *platform::Scene::current().findComponent<LOADER_Script>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SystemInfo::setPlatform(c.kind);
        // The link and the edition are set again in every row because they carry over from the row
        // before.
        KES::Pack::PRO().androidmarketlinkoff = c.link;
        loader.OFFLINEMODE = c.offline;
        platform::LogCapture log;
        const auto h = load(Composition(""));
        bool offered = false;
        EXPECT_TRUE(runUntil([&] {
            // The end of the load clears the notice, so it is looked at on each check while the
            // load runs and remembered once seen.
            offered |= notice.CurrentAddType == GUI_ADDS::AddType::OFF;
            return h.done();
        }));
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(notice.CurrentAddType, GUI_ADDS::AddType::undefined);
        EXPECT_EQ(log.count(platform::LogLevel::Message, "ShortCuts_SCHEME_FOLDER"), 1);
    }
    // The platform is set through a static call, so it is put back here whichever row ran last.
    platform::SystemInfo::setPlatform(PlatformKind::LinuxDesktop);
}

} // namespace
} // namespace atlas::test
