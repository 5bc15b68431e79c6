#pragma once
// The user's image gallery (on "GUI"): the texture records it shows, in order, and what its
// panel gives back to. Its window and uploads come with the gallery itself.
#include "core/FxHandler.h"
#include "gui/DragHelper.h"
#include "gui/GUI_lib.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace KES::TEXTURES_lib {
class ATLAS_Texture;
}
namespace KES::GUI_lib {
struct InterfaceWindow;
}

class GUI_IMGCREATOR : public platform::Component {
  public:
    DragHelper DH_IMGCREATORGALLERY; // the picture gallery's scroll state
    std::vector<std::shared_ptr<KES::TEXTURES_lib::ATLAS_Texture>> gallerytextures;
    // Where the gallery's Back returns, and who receives a picked picture.
    KES::GUI_lib::InterfaceWindow* ReturnInterface = nullptr; // owned by the panel table
    KES::GUI_lib::GUIStep ReturnStep = KES::GUI_lib::GUIStep::dissection;
    KES::FxHandler OnSelected;

    // Keeps the three and, until the gallery exists, logs that it is not available.
    void Load_GalleryInterface(KES::GUI_lib::InterfaceWindow* returnTo, KES::GUI_lib::GUIStep step,
                               KES::FxHandler onSelected);
    // A picked picture for the page; comes with the gallery.
    void AT_To_HTML(const KES::FxArgs&) {}
};
