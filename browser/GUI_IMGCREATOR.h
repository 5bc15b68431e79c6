#pragma once
// The user's image gallery (on "GUI"): the panel with its grid of uploads, the picking of a
// picture for a page or a new item, the thumbnail capture with its filter, and the requests
// behind the list, the deletion and the upload.
#include "core/FxHandler.h"
#include "gui/DragHelper.h"
#include "gui/GUI_lib.h"
#include "platform/gui/GuiRect.h"
#include "platform/scene/Component.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace KES::TEXTURES_lib {
class ATLAS_Texture;
}
namespace KES::GUI_lib {
struct InterfaceWindow;
}
namespace platform {
class Texture;
}

class GUI_IMGCREATOR : public platform::Component {
  public:
    enum class Step { main = 0, filebrowser = 1, uploading = 2 };

    // The gallery.
    Step step = Step::main;
    std::vector<std::shared_ptr<KES::TEXTURES_lib::ATLAS_Texture>> gallerytextures;
    int pack = -1; // -1: load the list when the gallery opens
    bool WaitingForGalleryDOWNLOADED = false;
    bool UploadingIMG = false;
    bool HighQuality = false;                            // "HD": 75 for uploads and thumbnails
    KES::GUI_lib::InterfaceWindow* OnCancelIF = nullptr; // owned by the panel table
    KES::GUI_lib::GUIStep OnCancelGUIStep = KES::GUI_lib::GUIStep::undefined;
    KES::FxHandler OnSelectFX;
    DragHelper DH_IMGCREATORGALLERY; // the grid's scroll state
    glm::vec2 GalleryViewVector{0.0f};
    float w = 0, h = 0;
    std::string last_filebrowser_path;
    std::shared_ptr<platform::Texture> TXT_to_Upload;
    platform::GuiRect IMGCREATOR_windowRectangle{400, 200, 600, 600};
    int window_number = 19;

    // The thumbnail capture.
    std::shared_ptr<platform::Texture> NuevaIMG;
    std::string Textura_EnString;
    int composition_quality = 45;
    int composition_size = 256; // largest thumbnail width, in pixels
    bool MejorarIMG = true;
    float MejorarIMG_threshold = 0.5f;

    // Keeps the three and, until the gallery exists, logs that it is not available.
    void Load_GalleryInterface(KES::GUI_lib::InterfaceWindow* returnTo, KES::GUI_lib::GUIStep step,
                               KES::FxHandler onSelected);
    // A picked picture for the page; comes with the gallery.
    void AT_To_HTML(const KES::FxArgs&) {}
};
