#pragma once
// Shared set-up of the reply tests: fresh packs and cache in a temporary data folder, the test
// keys, the request-type table, a scene with "RESOURCES", "DESERIALIZADOR" (the network host) and
// "ARRAYS" (the hand-over), reply processing installed, the error-window callbacks recorded, and
// the fake transport answered by a content server that decodes every request.
#include "composition/TRANSFORMER_Script.h"
#include "core/CommunicationTypes.h"
#include "core/EventArgs.h"
#include "core/GV.h"
#include "core/MultiTASK.h"
#include "core/RESOURCES_Script.h"
#include "net/CacheStatics.h"
#include "net/ComunicateWithSever.h"
#include "net/Deserializador_Script.h"
#include "net/DownloadQueue.h"
#include "net/NetStatics.h"
#include "net/ReplyDispatch.h"
#include "net/ReplyState.h"
#include "net/TransferMonitor.h"
#include "peer/ContentServer.h"
#include "peer/FakePeer.h"
#include "peer/ReplyBuilder.h"
#include "platform/base/FrameClock.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/scene/Scene.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace atlas::test {

inline constexpr const char* kReplyMainServer = "https://main.test.invalid";
inline constexpr const char* kReplyAssetServer = "https://assets.test.invalid";

struct WindowCall {
    bool close = false;
    std::string title;
    std::string message;
    bool backButton = false;
    std::string picture;
    int64_t frame = 0;
};

class ReplyFixture : public FreshGlobals {
  protected:
    void SetUp() override {
        FreshGlobals::SetUp();
        data_ = std::make_unique<TempDataFolder>();
        installTestSecrets();
        auto& n = net();
        n.CTs = KES::ENLACER_lib::CreateComunicationTypes();
        n.mainserver = kReplyMainServer;
        n.assetsserver = kReplyAssetServer;
        server = std::make_unique<peer::ContentServer>(peer::PeerKeys::fromRunConfig());
        transport = std::make_shared<platform::FakeTransport>(peer::fakeHandler(server->handler()));
        platform::Http::setTransport(transport);
        auto& scene = platform::Scene::current();
        scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
        scene.createObject("DESERIALIZADOR")->addComponent<Deserializador_Script>();
        transformer = scene.createObject("ARRAYS")->addComponent<TRANSFORMER_Script>().get();
        scene.start();
        // The delayed start-up steps (request table, placeholder textures) run in the first frame;
        // the placeholders leave the ready list so that each test starts with it empty.
        runFrames(1);
        for (auto& slot : resources().Resources_ReadyToLoad)
            slot.reset();
        resources().New_Resource_Counter = 0;
        KES::ENLACER_lib::InstallReplyProcessing();
        n.SetErrorFX([this](const KES::FxArgs& e) {
            const auto& arg = static_cast<const KES::ERROR_arg&>(e);
            windows.push_back({false, arg.ErrorTITLE, arg.ErrorMSG, arg.ShowBackButton, arg.ErrorTXT_ID,
                               platform::FrameClock::frameCount()});
        });
        n.SetErrorFX_close([this](const KES::FxArgs&) {
            windows.push_back({true, "", "", false, "", platform::FrameClock::frameCount()});
        });
    }
    void TearDown() override {
        platform::Scene::reset();
        platform::Http::setTransport(nullptr);
        jobs().clear();
        FreshGlobals::TearDown();
        data_.reset();
    }

  public:
    static KES::GV_packs::ENLACER& net() { return KES::GV::get().ENLACER; }
    static KES::GV_packs::RESOURCES& resources() { return KES::GV::get().RESOURCES; }
    // A task item registered in a multi-task of its own, so that it can be completed.
    static std::shared_ptr<KES::TASK_lib::TASK_ITEM> task(const std::string& itemId) {
        auto multi = std::make_shared<KES::TASK_lib::MultiTASK>("job " + itemId);
        multi->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("item " + itemId, itemId));
        jobs().push_back(multi);
        return multi->tasks.front();
    }
    static std::vector<std::shared_ptr<KES::TASK_lib::MultiTASK>>& jobs() {
        static std::vector<std::shared_ptr<KES::TASK_lib::MultiTASK>> held;
        return held;
    }
    // A request as reply processing sees it (no row: like a package part or a cached copy
    // unless `withRow`).
    static std::shared_ptr<KES::ENLACER_lib::DESCARGA_PENDIENTE>
    request(KES::ENLACER_lib::ATLAS_Instruction instruction, const std::string& id,
            std::shared_ptr<KES::TASK_lib::TASK_ITEM> TI, bool withRow = true) {
        auto DP = std::make_shared<KES::ENLACER_lib::DESCARGA_PENDIENTE>();
        DP->Instruction = instruction;
        DP->RI = std::make_shared<KES::ENLACER_lib::ResourceInf>(id);
        DP->RI->SourceServer = KES::ENLACER_lib::SourceServer::mainserver;
        DP->TI = std::move(TI);
        if (withRow) DP->CT = net().FindCT(instruction);
        return DP;
    }
    // Hands `body` to reply processing as the finished transfer of `DP`.
    static std::shared_ptr<KES::ENLACER_lib::DESCARGA_EN_CURSO>
    deliver(const std::shared_ptr<KES::ENLACER_lib::DESCARGA_PENDIENTE>& DP, const std::string& body,
            KES::ENLACER_lib::DeC_DatOrigin origin = KES::ENLACER_lib::DeC_DatOrigin::www) {
        auto DeC = std::make_shared<KES::ENLACER_lib::DESCARGA_EN_CURSO>(DP);
        DeC->DataOrigin = origin;
        DeC->percent = 1;
        DeC->bytes = std::vector<uint8_t>(body.begin(), body.end());
        KES::ENLACER_lib::Add_Procesamientos_Pendiente(DeC);
        return DeC;
    }
    static std::string text(const std::optional<std::vector<uint8_t>>& bytes) {
        return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    }
    // Runs frames until `done` holds, at most `limit` frames; whether it holds.
    static bool runUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit && !done(); ++i)
            runFrames(1);
        return done();
    }
    // The window calls that opened a window (not closes).
    std::vector<WindowCall> opened() const {
        std::vector<WindowCall> found;
        for (const auto& w : windows)
            if (!w.close) found.push_back(w);
        return found;
    }

  protected:
    std::unique_ptr<TempDataFolder> data_;
    std::unique_ptr<peer::ContentServer> server;
    std::shared_ptr<platform::FakeTransport> transport;
    TRANSFORMER_Script* transformer = nullptr;
    std::vector<WindowCall> windows;
};

} // namespace atlas::test
