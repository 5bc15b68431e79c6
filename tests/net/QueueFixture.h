#pragma once
// Shared set-up of the download-queue tests: fresh packs, the test keys, the request-type table,
// a scene with "RESOURCES" and "DESERIALIZADOR" (the network host), and the fake transport
// answered by the protocol peer, which decodes every request it is sent.
#include "core/CommunicationTypes.h"
#include "core/EventArgs.h"
#include "core/GV.h"
#include "core/MultiTASK.h"
#include "core/RESOURCES_Script.h"
#include "net/ComunicateWithSever.h"
#include "net/Deserializador_Script.h"
#include "net/DownloadQueue.h"
#include "net/NetStatics.h"
#include "peer/FakePeer.h"
#include "peer/PeerRouter.h"
#include "peer/ReplyBuilder.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/scene/Scene.h"
#include "support/system/FreshGlobals.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atlas::test {

inline constexpr const char* kMainServer = "https://main.test.invalid";
inline constexpr const char* kAssetServer = "https://assets.test.invalid";

class QueueFixture : public FreshGlobals {
  protected:
    void SetUp() override {
        FreshGlobals::SetUp();
        installTestSecrets();
        auto& net = KES::GV::get().ENLACER;
        net.CTs = KES::ENLACER_lib::CreateComunicationTypes();
        net.mainserver = kMainServer;
        net.assetsserver = kAssetServer;
        router = std::make_unique<peer::PeerRouter>(peer::PeerKeys::fromRunConfig());
        // Every request gets a well-formed reply, so that the link stays ready.
        router->otherwise([](const peer::DecodedRequest&, const peer::PeerRequest&) {
            return peer::PeerReply::of(peer::ReplyBuilder::statusReply("ErrorREPORTED"));
        });
        transport = std::make_shared<platform::FakeTransport>(peer::fakeHandler(router->handler()));
        platform::Http::setTransport(transport);
        auto& scene = platform::Scene::current();
        scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
        scene.createObject("DESERIALIZADOR")->addComponent<Deserializador_Script>();
        scene.start();
        // After the scene has started: these tests take the records where reply processing would.
        net.SetProcessingFX([this](const KES::FxArgs& args) {
            processed.push_back(static_cast<const KES::PP_arg&>(args).PP);
        });
    }
    // Runs frames until `done` holds, at most `frames` of them; whether it holds.
    static bool runFramesUntil(const std::function<bool()>& done, int frames = 400) {
        for (int i = 0; i < frames && !done(); ++i)
            runFrames(1);
        return done();
    }
    void TearDown() override {
        platform::Http::setTransport(nullptr);
        jobs().clear();
        FreshGlobals::TearDown();
    }

  public:
    static KES::GV_packs::ENLACER& net() { return KES::GV::get().ENLACER; }
    // A task item registered in a multi-task of its own, so that it can be completed.
    static std::shared_ptr<KES::TASK_lib::TASK_ITEM> task(const std::string& itemId) {
        auto multi = std::make_shared<KES::TASK_lib::MultiTASK>("job " + itemId);
        multi->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("item " + itemId, itemId));
        jobs().push_back(multi);
        return multi->tasks.front();
    }
    // Queues a resource request as the resource lookup does.
    static void lookup(const std::shared_ptr<KES::TASK_lib::TASK_ITEM>& TI,
                       KES::ENLACER_lib::ATLAS_Instruction ins, const std::string& id,
                       const std::string& hash = "") {
        auto RI = std::make_shared<KES::ENLACER_lib::ResourceInf>(id);
        RI->DataHash = hash;
        KES::ENLACER_lib::ComunicateWithSever(TI, ins, {}, RI, KES::ENLACER_lib::Recipiente(), false, nullptr,
                                              false);
    }
    static std::vector<std::shared_ptr<KES::TASK_lib::MultiTASK>>& jobs() {
        static std::vector<std::shared_ptr<KES::TASK_lib::MultiTASK>> held;
        return held;
    }

  protected:
    std::unique_ptr<peer::PeerRouter> router;
    std::shared_ptr<platform::FakeTransport> transport;
    std::vector<std::shared_ptr<KES::ENLACER_lib::ATLAS_PendienteDeProcesamiento>> processed;
};

} // namespace atlas::test
