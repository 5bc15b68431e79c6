/*
 * Drives the real image gallery inside the GUI shell, with its network requests going over HTTPS
 * to a server in the same process. SetUp prepares the peer, the server and the transport first,
 * then builds the GUI whose components fill page, browser and gallery. Tests then alternate
 * between running frames, reading the controls recorded in the last pass and playing clicks at the
 * places those records give. Replies arrive in real time while frame time moves by fixed steps, so
 * waiting for the network goes through RunUntil, and waiting for timers goes through Frames.
 */
#include "GalleryFrames.h"

#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HTML.h"
#include "browser/GUI_IMGCREATOR.h"
#include "browser/GUI_TABLEVIEWER.h"
#include "composition/TRANSFORMER_Script.h"
#include "core/CommunicationTypes.h"
#include "core/FlashMsg.h"
#include "core/GUI_TRANSEDITOR.h"
#include "core/GV.h"
#include "core/STATER_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "gui/GUI_FileBrowser.h"
#include "net/Deserializador_Script.h"
#include "net/ReplyDispatch.h"
#include "platform/base/FrameClock.h"
#include "platform/base/RunConfig.h"
#include "platform/http/CurlTransport.h"
#include "platform/http/Http.h"
#include "platform/scene/Scene.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace atlas::test {

void GalleryFrames::SetUp() {
    GuiShellFrames::SetUp();
    data_ = std::make_unique<TempDataFolder>();
    installTestSecrets();
    auto& n = KES::GV::get().ENLACER;
    n.CTs = KES::ENLACER_lib::CreateComunicationTypes();
    content = std::make_unique<peer::ContentServer>(peer::PeerKeys::fromRunConfig());
    peer.install(*content);
    ASSERT_TRUE(ca_.ok());
    platform::RunConfig::set(platform::CurlTransport::kExtraCaSetting, ca_.caFile());
    // The extra CA setting is in place before the transport is made, and the server's address is
    // read only once it has started, since the two base URLs depend on it.
    platform::Http::setTransport(std::make_shared<platform::CurlTransport>(std::string()));
    loopback_ = std::make_unique<peer::LoopbackServer>(ca_, content->handler());
    ASSERT_TRUE(loopback_->ok());
    n.mainserver = loopback_->baseUrl();
    n.assetsserver = loopback_->baseUrl();
    auto& scene = platform::Scene::current();
    scene.createObject("DESERIALIZADOR")->addComponent<Deserializador_Script>();
    scene.createObject("ARRAYS")->addComponent<TRANSFORMER_Script>();
    // Runs only when Build makes the "GUI" object, so page, browser and gallery stay null until
    // then.
    extraComponents = [this](platform::SceneObject& gui) {
        gui.addComponent<GUI_FileBrowser>();
        gui.addComponent<GUI_TRANSEDITOR>();
        gui.addComponent<STATER_Script>();
        gui.addComponent<GUI_TABLEVIEWER>();
        page = gui.addComponent<GUI_HTML>().get();
        browser = gui.addComponent<GUI_BROWSER>().get();
        gallery = gui.addComponent<GUI_IMGCREATOR>().get();
    };
    Build(1280, 720, 96);
    controller->sceneObject().getComponent<GUI_EXTENSION>()->Generate_InterfaceWindows();
    KES::ENLACER_lib::InstallReplyProcessing();
    KES::GV::get().USER.CREDS.demo = false;
}

// Takes things down from user to provider: the scene with its components, then the transport they
// send through, then the server that answers. The data folder goes last.
void GalleryFrames::TearDown() {
    platform::Scene::reset();
    platform::Http::setTransport(nullptr);
    loopback_.reset();
    platform::RunConfig::set(platform::CurlTransport::kExtraCaSetting, std::nullopt);
    GuiShellFrames::TearDown();
    data_.reset();
}

// Tests the condition before the first frame and once more after the deadline, so a state that
// already holds costs no frame and one reached by the last frame still counts. The limit is real
// time, not frame time.
bool GalleryFrames::RunUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        Frame();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return done();
}

// The size alone is not enough to wait for: with 0 expected entries an empty list matches before
// the reply is in. A failed ASSERT leaves only this helper, not the calling test.
void GalleryFrames::OpenForPage(std::size_t expectedEntries) {
    page->PrepareToAddImage(nullptr);
    ASSERT_TRUE(RunUntil([&] {
        return !gallery->WaitingForGalleryDOWNLOADED && gallery->gallerytextures.size() == expectedEntries;
    })) << gallery->gallerytextures.size()
        << " entries";
    Frame();
    Frame();
}

// The thumbnail is 16x16 and the full picture 48x32, so a test can tell by the width which of them
// it was given.
void GalleryFrames::Upload(const std::string& id, uint8_t shade) {
    peer.upload(id, peer::GalleryPeer::jpegOf(16, 16, shade, shade, shade),
                peer::GalleryPeer::jpegOf(48, 32, shade, 0, 0));
}

std::vector<platform::GuiRecord> GalleryFrames::Pictured(const std::string& image) {
    std::vector<platform::GuiRecord> out;
    for (const auto& r : LastPass().controls)
        if (r.image == image) out.push_back(r);
    return out;
}

// Size is the sole test, so another 100x100 button in the pass would count as a tile.
std::vector<platform::GuiRecord> GalleryFrames::Tiles() {
    std::vector<platform::GuiRecord> out;
    for (const auto& r : LastPass().controls)
        if (r.kind == platform::GuiControlKind::Button && r.rect.width == 100 && r.rect.height == 100)
            out.push_back(r);
    return out;
}

// The script's y runs opposite to the record's, hence 720 minus y, where 720 is the height given
// to Build. A centre at (60, 600) is played as "click 60 120".
void GalleryFrames::Click(const platform::GuiRecord& r, const std::function<void()>& afterFrame) {
    const glm::vec2 c = r.screen.center();
    Play("click " + std::to_string(static_cast<int>(c.x)) + " " +
             std::to_string(720 - static_cast<int>(c.y)) + "\n",
         afterFrame, 1);
}

// Rounds up to whole frames: 0.25 s at a step of 0.1 runs three, at t = 0, 0.1 and 0.2. The step
// must be above zero for the loop to end.
void GalleryFrames::Frames(double seconds) {
    for (double t = 0; t < seconds; t += platform::FrameClock::fixedStep())
        Frame();
}

// The message on screen has left or may have left the queue, so both places are searched; the text
// must match exactly.
std::shared_ptr<FlashMsg> GalleryFrames::Flashed(const std::string& text) {
    auto* flash = controller->sceneObject().getComponentPtr<GUI_FLASH>();
    if (flash->CurrentMsg && flash->CurrentMsg->msg == text) return flash->CurrentMsg;
    for (const auto& m : flash->FH.msg_array)
        if (m && m->msg == text) return m;
    return nullptr;
}

GUI_EXTENSION* GalleryFrames::Windows() {
    return controller->sceneObject().getComponentPtr<GUI_EXTENSION>();
}

GUI_BAR* GalleryFrames::Bar() {
    return controller->sceneObject().getComponentPtr<GUI_BAR>();
}

} // namespace atlas::test
