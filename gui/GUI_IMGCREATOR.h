#pragma once
// The user's image gallery (on "GUI"): the texture records it shows, in order. Its window and
// uploads come with the gallery itself.
#include "gui/DragHelper.h"
#include "platform/scene/Component.h"

#include <memory>
#include <vector>

namespace KES::TEXTURES_lib {
class ATLAS_Texture;
}

class GUI_IMGCREATOR : public platform::Component {
  public:
    DragHelper DH_IMGCREATORGALLERY; // the picture gallery's scroll state
    std::vector<std::shared_ptr<KES::TEXTURES_lib::ATLAS_Texture>> gallerytextures;
};
