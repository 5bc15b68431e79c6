#pragma once
// The GUI shell with the image gallery, the page panel and the browser on "GUI", the network
// host and the texture hand-over, its requests answered over real HTTPS by the loopback peer's
// gallery; the panel drawn where the panel table puts it.
#include "GuiShellFrames.h"

#include "peer/ContentServer.h"
#include "peer/GalleryPeer.h"
#include "peer/LoopbackServer.h"
#include "peer/TestCa.h"
#include "platform/gui/GuiRecord.h"
#include "support/platform/TempDataFolder.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FlashMsg;
class GUI_BAR;
class GUI_EXTENSION;
class GUI_IMGCREATOR;
class GUI_HTML;
class GUI_BROWSER;

namespace atlas::test {

class GalleryFrames : public GuiShellFrames {
  public:
    void SetUp() override;
    void TearDown() override;

    // Frames with a short real pause until `done` holds or 20 s pass.
    bool RunUntil(const std::function<bool()>& done);
    // Opens the gallery for the page and waits for the list and its thumbnails.
    void OpenForPage(std::size_t expectedEntries);
    // An upload of the peer, with a thumbnail and a picture of one colour.
    void Upload(const std::string& id, uint8_t shade);
    std::vector<platform::GuiRecord> Pictured(const std::string& image);
    // The grid's tiles in the last pass: buttons of the tile size inside the grid.
    std::vector<platform::GuiRecord> Tiles();
    void Click(const platform::GuiRecord& r, const std::function<void()>& afterFrame = {});
    // Frames for that much frame time.
    void Frames(double seconds);
    // The flash message of that text, waiting or on screen; nullptr when there is none.
    std::shared_ptr<FlashMsg> Flashed(const std::string& text);
    GUI_EXTENSION* Windows();
    GUI_BAR* Bar();

    GUI_IMGCREATOR* gallery = nullptr;
    GUI_HTML* page = nullptr;
    GUI_BROWSER* browser = nullptr;
    std::unique_ptr<peer::ContentServer> content;
    peer::GalleryPeer peer;

  private:
    std::unique_ptr<TempDataFolder> data_;
    peer::TestCa ca_;
    std::unique_ptr<peer::LoopbackServer> loopback_;
};

} // namespace atlas::test
