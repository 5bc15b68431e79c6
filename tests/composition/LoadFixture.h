#pragma once
// Set-up of the loader's tests: fresh packs and cache in a temporary data folder, the test keys,
// the request table, the authored scene of the program, reply processing, and a fake transport
// answered by the test peer that counts every request sent. Records are put in the disk cache
// as the peer's replies; the cache index is built before the scene starts.
#include "RecordFixtures.h"
#include "app/AuthoredScene.h"
#include "composition/COMPS_Script.h"
#include "composition/TRANSFORMER_Script.h"
#include "core/AtlasStage.h"
#include "core/CommunicationTypes.h"
#include "core/GV.h"
#include "core/LOADER_Script.h"
#include "core/ObjDat.h"
#include "gui/GUI_CONTROLLER.h"
#include "net/CacheIndex.h"
#include "net/CacheStatics.h"
#include "net/CacheWriter.h"
#include "net/ReplyDispatch.h"
#include "peer/ContentServer.h"
#include "peer/FakePeer.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/scene/Scene.h"
#include "render/HistologyNames.h"
#include "render/HistologyTable.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <pugixml.hpp>
#include <string>

namespace atlas::test {

class LoadScene {
  public:
    using I = KES::ENLACER_lib::ATLAS_Instruction;
    using LoadMode = KES::ENVIRONMENT_lib::LoadMode;
    using AfterLoad = KES::ENVIRONMENT_lib::AfterLoad;

    void setUp() {
        data_ = std::make_unique<TempDataFolder>();
        installTestSecrets();
        auto& n = KES::GV::get().ENLACER;
        n.CTs = KES::ENLACER_lib::CreateComunicationTypes();
        n.mainserver = "https://main.test.invalid";
        n.assetsserver = "https://assets.test.invalid";
        server = std::make_unique<peer::ContentServer>(peer::PeerKeys::fromRunConfig());
        transport = std::make_shared<platform::FakeTransport>(peer::fakeHandler(server->handler()));
        platform::Http::setTransport(transport);
    }
    void tearDown() {
        platform::Scene::reset();
        platform::Http::setTransport(nullptr);
        data_.reset();
    }

    // Stores `text` in the disk cache as the reply to `instruction` for `id`.
    static void cache(const std::string& id, I instruction, const std::string& text) {
        KES::CACHE_lib::WriteDataCache(KES::ENLACER_lib::ResourceInf(id), instruction,
                                       std::vector<uint8_t>(text.begin(), text.end()));
    }
    // A structure record as the server sends it.
    static std::string structureRecord(const std::string& id, const std::string& mesh,
                                       const std::string& texture, const std::string& extra = "",
                                       bool mirrored = false) {
        return "<ESTRUCTURE><Datos><Tipo>ESTRUCTURE</Tipo><ID>" + id +
               "</ID></Datos><COMPONENTES_PREDEFINIDOS><ATLAS_Estructure_ID>" + id +
               "</ATLAS_Estructure_ID><Tejido>HUESO</Tejido><mesh_ID>" + mesh +
               "</mesh_ID><invertir_simetria>" + (mirrored ? "True" : "False") +
               "</invertir_simetria><MainTxt_ID>" + texture +
               "</MainTxt_ID><Translation_ID>t_1</Translation_ID>" + extra +
               "</COMPONENTES_PREDEFINIDOS></ESTRUCTURE>";
    }
    // The structure records used by the compositions, and a cube mesh and a texture for each.
    static void cacheStructure(const std::string& id, const std::string& mesh, const std::string& texture,
                               const std::string& extra = "", bool mirrored = false) {
        cache(id, I::DownloadESTRUCTURE, structureRecord(id, mesh, texture, extra, mirrored));
        if (!mesh.empty()) cache(mesh, I::DownloadMESH, readFixtureText("mesh/cube_record.xml"));
        if (!texture.empty()) cache(texture, I::DownloadTEXTURE, readFixtureText("records/texture_png.xml"));
    }
    // The bone preset of the fixtures under `id`, with its main texture.
    static void cachePreset(const std::string& id) {
        std::string text = readFixtureText("records/preset_hueso.xml");
        text.replace(text.find("PRESET_ID"), 9, id);
        cache(id, I::DownloadHISTOLOGY, text);
        cache("X_HUESO", I::DownloadTEXTURE, readFixtureText("records/texture_png.xml"));
    }

    // The program's scene, started, with the first frame run and reply processing installed.
    void buildScene() {
        KES::CACHE_lib::VolatilCache_Prepare();
        // What the sign-in would have made: the histology table.
        KES::HISTOLOGYS_lib::Create_GAME_HISTOLOGYS(KES::HISTOLOGYS_lib::kHistologyCount);
        atlas::BuildAuthoredScene();
        auto& scene = platform::Scene::current();
        // These loads start from a ready scene, not through the sign-in chain, whose hand-off
        // enables the content components.
        scene.findComponent<LOADER_Script>()->LoginEnabled = false;
        for (const char* name : {"LABELS_Script", "HISTOLOGYS_Script", "ESTRUCTURES_Script", "MESHES_Script",
                                 "TEXTURES_Script", "TRANSLATIONS_Script"})
            scene.find("ARRAYS")->getComponent(name)->enabled = true;
        scene.start();
        runFrames(1);
        auto& resources = KES::GV::get().RESOURCES;
        for (auto& slot : resources.Resources_ReadyToLoad)
            slot.reset();
        resources.New_Resource_Counter = 0;
        KES::ENLACER_lib::InstallReplyProcessing();
        comps = scene.findComponent<COMPS_Script>().get();
        gui = scene.findComponent<GUI_CONTROLLER>().get();
    }

    static std::shared_ptr<pugi::xml_document> document(const std::string& text) {
        auto doc = std::make_shared<pugi::xml_document>();
        EXPECT_TRUE(doc->load_string(text.c_str()));
        return doc;
    }
    platform::RoutineHandle load(const std::string& text, LoadMode mode = LoadMode::ACTUALIZAR,
                                 const std::string& params = "", AfterLoad after = AfterLoad::undefined) {
        return comps->startRoutine(comps->Cargar_Environment(document(text), mode, params, after));
    }
    // Runs frames until `done` holds, at most `limit`; whether it holds.
    static bool runUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i)
            runFrames(1);
        return done();
    }
    bool loaded(const platform::RoutineHandle& h, int limit = 600) {
        return runUntil([&] { return h.done(); }, limit);
    }

    static KES::ATLAS_Stage& stage() { return KES::GV::get().STAGEs.main; }
    static std::shared_ptr<KES::ObjDat> inPlay(const std::string& id) {
        return stage().GOs.InPlay.FindByVisualID(id);
    }
    static int count(KES::GV_packs::ObjDatArray& list) {
        int n = 0;
        for (const auto& OD : list.Get_objs()) {
            if (!OD) break;
            ++n;
        }
        return n;
    }

    std::unique_ptr<peer::ContentServer> server;
    std::shared_ptr<platform::FakeTransport> transport;
    COMPS_Script* comps = nullptr;
    GUI_CONTROLLER* gui = nullptr;

  private:
    std::unique_ptr<TempDataFolder> data_;
};

class LoadFixture : public FreshGlobals, public LoadScene {
  protected:
    void SetUp() override {
        FreshGlobals::SetUp();
        setUp();
    }
    void TearDown() override {
        tearDown();
        FreshGlobals::TearDown();
    }
};

// A composition document with the given structure entries (inner text of "ESTRUCTURES").
inline std::string Composition(const std::string& entries, const std::string& id = "Comp#T") {
    return "<KEDATA><Datos><Tipo>ENVIRONMENT</Tipo><ID>" + id +
           "</ID><StageType>Basic3DViewer</StageType><anticopy>false</anticopy></Datos><ENVIRONMENT><LABELS/>"
           "<ESTRUCTURES>" +
           entries + "</ESTRUCTURES></ENVIRONMENT></KEDATA>";
}

inline std::string Entry(const std::string& id, const std::string& more = "") {
    return "<E><AE_ID>" + id + "</AE_ID>" + more + "</E>";
}

} // namespace atlas::test
