#pragma once
// A scene with the browser panel on "GUI" and the composition component on "ARRAYS", its
// requests answered over real HTTPS by the loopback peer, which serves browse pages on demand.
#include "net/ReplyFixture.h"

#include "browser/GUI_BROWSER.h"
#include "browser/GUI_HOTCOMP.h"
#include "composition/COMPS_Script.h"
#include "core/EncBase64.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_FLASH.h"
#include "peer/BrowsePages.h"
#include "peer/LoopbackServer.h"
#include "peer/TestCa.h"
#include "platform/base/FrameClock.h"
#include "platform/base/RunConfig.h"
#include "platform/gui/GuiContext.h"
#include "platform/http/CurlTransport.h"
#include "platform/scene/FrameLoop.h"

#include <chrono>
#include <thread>

namespace atlas::test {

// Draws the browser panel in the GUI pass, as the side panel's window does.
class PanelDrawer : public platform::Component {
  public:
    GUI_BROWSER* browser = nullptr;
    platform::GuiRect window;
    void onGui() override {
        if (browser) browser->Make_MAIN(window);
    }
};

class BrowserFixture : public ReplyFixture {
  protected:
    void SetUp() override {
        ReplyFixture::SetUp();
        pages.install(server->router());
        auto& scene = platform::Scene::current();
        comps = scene.find("ARRAYS")->addComponent<COMPS_Script>().get();
        auto gui = scene.createObject("GUI");
        flash = gui->addComponent<GUI_FLASH>().get();
        // The controller finds the local creations, and the browser the controller, as added.
        hotcomp = gui->addComponent<GUI_HOTCOMP>().get();
        controller = gui->addComponent<GUI_CONTROLLER>().get();
        browser = gui->addComponent<GUI_BROWSER>().get();
    }
    void TearDown() override {
        if (loopback_) {
            platform::Http::setTransport(nullptr);
            loopback_.reset();
            platform::RunConfig::set(platform::CurlTransport::kExtraCaSetting, std::nullopt);
        }
        ReplyFixture::TearDown();
        gui_.reset();
    }
    // Real HTTPS to the loopback peer instead of the fake transport.
    void overLoopback() {
        ASSERT_TRUE(ca_.ok());
        platform::RunConfig::set(platform::CurlTransport::kExtraCaSetting, ca_.caFile());
        platform::Http::setTransport(std::make_shared<platform::CurlTransport>(std::string()));
        loopback_ = std::make_unique<peer::LoopbackServer>(ca_, server->handler());
        ASSERT_TRUE(loopback_->ok());
        net().mainserver = loopback_->baseUrl();
        net().assetsserver = loopback_->baseUrl();
    }
    // From here on every frame draws the panel in `window` of a 1280 x 720 screen, recorded, in
    // the step that shows it.
    void drawPanel(platform::GuiRect window = {0, 0, 600, 700}) {
        gui_ = std::make_unique<platform::GuiContext>();
        auto* drawer = platform::Scene::current().find("GUI")->addComponent<PanelDrawer>().get();
        drawer->browser = browser;
        drawer->window = window;
        controller->SetCurrentStep(KES::GUI_lib::GUIStep::dissection);
        loop_.onGuiBegin = [this] { gui_->beginPass(1280, 720); };
        loop_.onGuiEnd = [this] { gui_->endPass(); };
    }
    const platform::GuiPassRecord& lastPass() { return gui_->recorder().last(); }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            loop_.runFrame(platform::FrameClock::fixedStep());
    }
    // Frames with a short real pause until `done` holds or 20 s pass.
    bool runUntilReal(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    bool browseEnds() {
        return runUntilReal(
            [this] { return browser->interfaz != KES::BROWSER_lib::bw_framework_interfaz::loading; });
    }
    // A framework document with one grid section of one item.
    static std::string Framework(const std::string& url, const char* interfaz = "browser",
                                 bool withDivs = true) {
        const auto b = [](const std::string& s) { return KES::ENC_lib::UTF8ToBase64(s); };
        std::string xml = "<framework><url>" + b(url) + "</url><interfaz>" + b(interfaz) + "</interfaz>";
        if (withDivs)
            xml += "<divs><div><style>" + b("grid") + "</style><items><item><id>" + b("1") +
                   "</id></item></items></div></divs>";
        return xml + "</framework>";
    }

    peer::BrowsePages pages;
    COMPS_Script* comps = nullptr;
    GUI_FLASH* flash = nullptr;
    GUI_BROWSER* browser = nullptr;
    GUI_HOTCOMP* hotcomp = nullptr;
    GUI_CONTROLLER* controller = nullptr;
    peer::TestCa ca_;
    std::unique_ptr<peer::LoopbackServer> loopback_;
    std::unique_ptr<platform::GuiContext> gui_;
    platform::FrameLoop loop_;
};

} // namespace atlas::test
