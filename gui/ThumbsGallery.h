#pragma once
// The named built-in pictures the browser looks up, and ten thumbnail slots stepped through
// with next and previous.
#include "gui/GUIGAL.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace KES::GUI_lib {

struct ATLAS_Thumb {
    std::string ID;
    GuiIconRef texture; // an empty name is no picture
    bool ignore_prevnext = false;
};

class ThumbsGallery {
  public:
    std::vector<GuiIconRef> pimg;
    std::array<ATLAS_Thumb, 10> thumbs;

    // The first picture of that name; nullptr when there is none.
    const GuiIconRef* GetPIMGTexture(const std::string& name) const;
    // That picture as a texture handle that does not own it (the pictures live as long as the
    // GUI's manifest); nullptr when there is none.
    std::shared_ptr<platform::Texture> SharedPIMG(const std::string& name) const;
    // Outside 0..9, or a text that is not a whole number: slot 0.
    const ATLAS_Thumb& GetThumb(int index) const;
    const ATLAS_Thumb& GetThumb(const std::string& index_s) const;
    // nullptr for an empty slot.
    const GuiIconRef* GetThumbTexture(int index) const;
    const GuiIconRef* GetThumbTexture(const std::string& index_s) const;
    // The next slot not flagged to be skipped; after twelve moves the slot reached.
    const ATLAS_Thumb& NextThumb(int index) const;
    const GuiIconRef* NextTexture(int index) const;
    // The first slot holding that picture; 0 when none does.
    int TextureToIndex(const std::string& name) const;
};

} // namespace KES::GUI_lib
