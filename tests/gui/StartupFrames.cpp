/*
 * Assembles a start-up scene against a fake network and advances it by hand. SetUp prepares the
 * globals, screen, peer and transport, Build creates and starts the scene objects, and Run or
 * Frame then move it on, so Build has to come after SetUp and before the first scripted Run.
 * Requests sent through platform::Http reach the fake transport, which answers them from the
 * router's handler, and Instructions reads the exchanges the router kept.
 */
#include "StartupFrames.h"

#include "browser/GUI_BROWSER.h"
#include "composition/COMPS_Script.h"
#include "composition/ContentAnchors.h"
#include "composition/TRANSFORMER_Script.h"
#include "core/EncBase64.h"
#include "core/GV.h"
#include "core/RESOURCES_Script.h"
#include "core/TRANSLATIONS_Script.h"
#include "core/WELCOME_Script.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_CONTROLLER.h"
#include "gui/GUI_ERROR.h"
#include "gui/GUI_EXTENSION.h"
#include "gui/GUI_FLASH.h"
#include "gui/GUI_STYLES.h"
#include "gui/GuiTextPack.h"
#include "interaction/GUI_KEYBOARD.h"
#include "net/Deserializador_Script.h"
#include "peer/DecodedRequest.h"
#include "peer/FakePeer.h"
#include "peer/PeerKeys.h"
#include "platform/base/FrameClock.h"
#include "platform/gfx/Camera.h"
#include "platform/gui/GuiLoop.h"
#include "platform/http/Http.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/system/SystemInfo.h"
#include "render/AccionActual.h"
#include "support/system/TestSecrets.h"

namespace atlas::test {

std::string HomePage() {
    // The tags stay plain and each value between them is base64, so the item id "1" is sent as
    // "MQ==".
    const auto b = [](const std::string& s) { return KES::ENC_lib::UTF8ToBase64(s); };
    return "<framework><url>" + b("bwm=0") + "</url><interfaz>" + b("browser") +
           "</interfaz><divs><div><style>" + b("grid") + "</style><items><item><id>" + b("1") +
           "</id></item></items></div></divs></framework>";
}

void StartupFrames::SetUp() {
    FreshGlobals::SetUp();
    data = std::make_unique<TempDataFolder>();
    installTestSecrets();
    platform::SystemInfo::setScreen(1280, 720, 96);
    // The router has to exist before the account server and the pages install themselves on it,
    // and the transport below is built from its handler.
    router = std::make_unique<peer::PeerRouter>(peer::PeerKeys::fromRunConfig());
    accounts.welcome(peer::AccountServer::welcomeXml(kStartupServer));
    accounts.install(*router);
    pages.install(*router);
    // The page is registered under the same text that HomePage carries, encoded, in its url
    // element.
    pages.page("bwm=0", HomePage());
    transport = std::make_shared<platform::FakeTransport>(peer::fakeHandler(router->handler()));
    platform::Http::setTransport(transport);
}

void StartupFrames::TearDown() {
    // The scene goes first, while the GUI context and the globals still exist. The player follows
    // before gui_, because its caption locator was made from that context. The raw component
    // pointers keep their old values, so a new Build must set them before they are used again.
    platform::Scene::reset();
    player_.reset();
    gui_.reset();
    platform::Http::setTransport(nullptr);
    FreshGlobals::TearDown();
    data.reset();
}

void StartupFrames::Build(const std::function<void(LOADER_Script&)>& configure) {
    KES::GV::get().ENLACER.mainserver = kStartupServer;
    KES::GV::get().ENLACER.assetsserver = kStartupServer;
    gui_ = std::make_unique<platform::GuiContext>();
    auto& scene = platform::Scene::current();
    auto loaderObject = scene.createObject("LOADER");
    auto loaderComponent = loaderObject->addComponent<LOADER_Script>();
    loader = loaderComponent.get();
    // The loader component is already attached here, but scene.start() has not run and the objects
    // below do not exist yet, so `configure` can only prepare the loader itself.
    if (configure) configure(*loader);
    scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
    scene.createObject("DESERIALIZADOR")->addComponent<Deserializador_Script>();
    auto arrays = scene.createObject("ARRAYS");
    arrays->addComponent<TRANSFORMER_Script>();
    arrays->addComponent<MESHES_Script>();
    arrays->addComponent<TEXTURES_Script>();
    arrays->addComponent<ESTRUCTURES_Script>();
    arrays->addComponent<COMPS_Script>();
    arrays->addComponent<TRANSLATIONS_Script>();
    arrays->addComponent<WELCOME_Script>();
    auto object = scene.createObject("GUI");
    object->addComponent<GUI_STYLES>();
    object->addComponent<GUI_BAR>();
    object->addComponent<GUI_EXTENSION>();
    object->addComponent<GUI_ERROR>();
    object->addComponent<GUI_KEYBOARD>();
    flash = object->addComponent<GUI_FLASH>().get();
    auto c = object->addComponent<GUI_CONTROLLER>();
    c->TransPack = KES::GUI_lib::LoadTransPack();
    controller = c.get();
    object->addComponent<GUI_BROWSER>();
    login = object->addComponent<GUI_LOGIN>().get();
    auto camera = scene.createObject("Main Camera");
    camera->addComponent<platform::Camera>()->isMain = true;
    camera->addComponent<AccionActual>();
    scene.start();
    // The callbacks read gui_ and player_ when they are called, so a player made by a later Run is
    // picked up without wiring the loop again. The pass size equals the screen size given in
    // SetUp.
    loop_.onGuiBegin = [this] { gui_->beginPass(1280, 720); };
    loop_.onGuiEnd = [this] { gui_->endPass(); };
    loop_.onInput = [this] {
        platform::Input::beginFrame();
        // Without a script there is no player, and a finished one is no longer asked for frames.
        if (player_ && !player_->finished()) player_->playFrame();
    };
}

void StartupFrames::Frame() {
    loop_.runFrame(platform::FrameClock::fixedStep());
}

bool StartupFrames::Run(const std::function<bool()>& done, int limit, std::string_view script) {
    if (!script.empty()) {
        player_ =
            std::make_unique<platform::ScriptPlayer>(platform::InputScript::parse(script, "test script"));
        player_->setCaptionLocator(platform::GuiLoop::captionLocator(*gui_));
        // Script frames neither consult `done` nor count towards `limit`: a script of 5 frames
        // with a limit of 2000 may run 2005 frames.
        while (!player_->finished())
            Frame();
    }
    // The condition is tested before each frame, so one that already holds costs no frame. Without
    // `done`, exactly `limit` frames run and the result is true.
    for (int i = 0; i < limit && !(done && done()); ++i)
        Frame();
    // Asked once more, so a condition met by the very last frame still counts; `done` must
    // therefore bear repeated calls.
    return !done || done();
}

std::vector<std::string> StartupFrames::Instructions() const {
    std::vector<std::string> names;
    for (const auto& e : router->exchanges())
        names.push_back(e.decoded.instruction());
    return names;
}

} // namespace atlas::test
