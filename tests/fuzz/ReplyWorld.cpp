/*
 * Sets up the process-wide state that reply processing works on (globals, HTTP transport, scene)
 * and feeds it finished transfers that never touched a network. A request gets its own job and
 * task item; its body is then wrapped as a completed download and added to the pending processing,
 * which the following frames carry forward. Because that state is global, a second world alive at
 * the same time would overwrite the first, and the destructor has to put it back in a set order.
 */
#include "ReplyWorld.h"

#include "FuzzInput.h"

#include "composition/TRANSFORMER_Script.h"
#include "core/CommunicationTypes.h"
#include "core/GV.h"
#include "core/MultiTASK.h"
#include "core/RESOURCES_Script.h"
#include "net/Deserializador_Script.h"
#include "net/DownloadQueue.h"
#include "net/ReplyDispatch.h"
#include "net/SubPaquete.h"
#include "peer/ContentServer.h"
#include "peer/FakePeer.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/scene/Scene.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/TestSecrets.h"

#include <vector>

namespace atlas::fuzz {

namespace N = KES::ENLACER_lib;

struct ReplyWorld::State {
    std::unique_ptr<test::TempDataFolder> data;
    std::unique_ptr<peer::ContentServer> server;
    // Keeps each request's job alive as long as the world, since the request itself is handed only
    // a task item.
    std::vector<std::shared_ptr<KES::TASK_lib::MultiTASK>> jobs;
};

ReplyWorld::ReplyWorld() : state_(std::make_unique<State>()) {
    test::resetGlobals();
    quietLog();
    state_->data = std::make_unique<test::TempDataFolder>();
    test::installTestSecrets();
    auto& net = KES::GV::get().ENLACER;
    net.CTs = N::CreateComunicationTypes();
    net.mainserver = "https://main.test.invalid";
    net.assetsserver = "https://assets.test.invalid";
    state_->server = std::make_unique<peer::ContentServer>(peer::PeerKeys::fromRunConfig());
    // The handler comes from the server in state_, so the destructor removes the transport before
    // state_ is freed.
    platform::Http::setTransport(
        std::make_shared<platform::FakeTransport>(peer::fakeHandler(state_->server->handler())));
    auto& scene = platform::Scene::current();
    scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
    scene.createObject("DESERIALIZADOR")->addComponent<Deserializador_Script>();
    scene.createObject("ARRAYS")->addComponent<TRANSFORMER_Script>();
    scene.start();
    test::runFrames(1);
    N::InstallReplyProcessing();
    // Errors are expected with arbitrary replies, so both callbacks do nothing.
    net.SetErrorFX([](const KES::FxArgs&) {});
    net.SetErrorFX_close([](const KES::FxArgs&) {});
}

// The scene goes first, so no component is left running while the transport, jobs and globals are
// taken away. The data folder goes last, after everything that may still use it.
ReplyWorld::~ReplyWorld() {
    platform::Scene::reset();
    platform::Http::setTransport(nullptr);
    state_->jobs.clear();
    test::resetGlobals();
    quietLog();
    state_->data.reset();
}

std::shared_ptr<N::DESCARGA_PENDIENTE> ReplyWorld::request(N::ATLAS_Instruction instruction,
                                                           const std::string& id, bool withRow) {
    auto multi = std::make_shared<KES::TASK_lib::MultiTASK>("job " + id);
    multi->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("item " + id, id));
    state_->jobs.push_back(multi);
    auto DP = std::make_shared<N::DESCARGA_PENDIENTE>();
    DP->Instruction = instruction;
    DP->RI = std::make_shared<N::ResourceInf>(id);
    DP->RI->SourceServer = N::SourceServer::mainserver;
    // The job has just one item at this point, so the front is the one made for id; a package adds
    // two more behind it.
    DP->TI = multi->tasks.front();
    if (withRow) DP->CT = KES::GV::get().ENLACER.FindCT(instruction);
    if (instruction == N::ATLAS_Instruction::MultiPACK ||
        instruction == N::ATLAS_Instruction::MultiPACK_CACHEABLE) {
        // The items of the package fixtures.
        DP->MultiPACK = true;
        // Each part is expected under its id as a mesh. Its task item has to be added to the job
        // first, because tasks.back() is how the part gets hold of it.
        DP->SubPaquetes = std::make_shared<N::SubPaquetesTable>();
        for (const char* item : {"m1", "m2"}) {
            multi->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>(std::string("item ") + item, item));
            DP->SubPaquetes->Add(item, std::make_shared<N::SubPaquete>(std::make_shared<N::ResourceInf>(item),
                                                                       N::ATLAS_Instruction::DownloadMESH,
                                                                       N::Recipiente(), multi->tasks.back()));
        }
    }
    return DP;
}

void ReplyWorld::deliver(const std::shared_ptr<N::DESCARGA_PENDIENTE>& DP, std::string body, bool fromCache,
                         int frames) {
    auto DeC = std::make_shared<N::DESCARGA_EN_CURSO>(DP);
    DeC->DataOrigin = fromCache ? N::DeC_DatOrigin::cache : N::DeC_DatOrigin::www;
    DeC->percent = 1;
    DeC->bytes = std::vector<uint8_t>(body.begin(), body.end());
    // The body skips the transport and goes straight to processing, so the caller sees results
    // only after enough frames.
    N::Add_Procesamientos_Pendiente(DeC);
    test::runFrames(frames);
}

N::ATLAS_Instruction instructionOf(std::uint8_t pick) {
    static const N::ATLAS_Instruction read[] = {
        N::ATLAS_Instruction::DownloadPAG,
        N::ATLAS_Instruction::DownloadTEXTURE,
        N::ATLAS_Instruction::DownloadESTRUCTURE,
        N::ATLAS_Instruction::DownloadMESH,
        N::ATLAS_Instruction::DownloadTRANSLATION,
        N::ATLAS_Instruction::DownloadHISTOLOGY,
        N::ATLAS_Instruction::DownloadMOVIE,
        N::ATLAS_Instruction::DownloadENVIRONMENT,
        N::ATLAS_Instruction::DownloadWELCOME_MSG,
        N::ATLAS_Instruction::GetMYGALERYIMG,
        N::ATLAS_Instruction::MultiPACK,
        N::ATLAS_Instruction::MultiPACK_CACHEABLE,
        N::ATLAS_Instruction::BROWSE,
        N::ATLAS_Instruction::CheckLOGIN2,
        N::ATLAS_Instruction::ReportERROR,
        N::ATLAS_Instruction::CreateITEM,
    };
    // With sixteen entries only the low four bits matter, which leaves the high bits free for
    // ReplyDispatchFuzz's flags. A pick of 0xC5 is 197, and 197 % 16 = 5 gives DownloadHISTOLOGY,
    // with no table row and from the cache.
    return read[pick % std::size(read)];
}

} // namespace atlas::fuzz
