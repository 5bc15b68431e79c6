#pragma once
// The scene of the start-up chain (loader, login window, GUI shell, network host, browser and
// composition loader) in a temporary data folder, with the fake transport answered by the
// protocol peer (welcome, sign-in, account operations and browse pages), run frame by frame
// with scripted input that may click controls by caption.
#include "core/LOADER_Script.h"
#include "gui/GUI_LOGIN.h"
#include "peer/AccountServer.h"
#include "peer/BrowsePages.h"
#include "peer/PeerRouter.h"
#include "platform/gui/GuiContext.h"
#include "platform/http/FakeTransport.h"
#include "platform/input/ScriptPlayer.h"
#include "platform/scene/FrameLoop.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class GUI_CONTROLLER;
class GUI_FLASH;

namespace atlas::test {

inline constexpr const char* kStartupServer = "https://main.test.invalid";

class StartupFrames : public FreshGlobals {
  public:
    void SetUp() override;
    void TearDown() override;
    // Builds and starts the scene; `configure` runs on the loader before it is created.
    void Build(const std::function<void(LOADER_Script&)>& configure = {});
    void Frame();
    // Plays `script` (one frame per script frame), then frames until `done` or `limit` frames.
    bool Run(const std::function<bool()>& done, int limit = 2000, std::string_view script = {});
    // The instructions of every request sent so far, in order.
    std::vector<std::string> Instructions() const;

    LOADER_Script* loader = nullptr;
    GUI_LOGIN* login = nullptr;
    GUI_CONTROLLER* controller = nullptr;
    GUI_FLASH* flash = nullptr;
    std::unique_ptr<TempDataFolder> data;
    std::unique_ptr<peer::PeerRouter> router;
    peer::AccountServer accounts;
    peer::BrowsePages pages;
    std::shared_ptr<platform::FakeTransport> transport;

  private:
    std::unique_ptr<platform::GuiContext> gui_;
    std::unique_ptr<platform::ScriptPlayer> player_;
    platform::FrameLoop loop_;
};

// The browser's home page, a framework document with one item.
std::string HomePage();

} // namespace atlas::test
