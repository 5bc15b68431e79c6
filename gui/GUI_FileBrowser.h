#pragma once
// The holder of the file picker's look (on "GUI") and the picker in use. The picker window
// itself comes with the image gallery; it is reached only through FilePicker.
#include "gui/GUIGAL.h"
#include "platform/gui/GuiSkin.h"
#include "platform/scene/Component.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

// A file-picker window: drawn once per GUI pass; reports the chosen file's full path in the pass
// in which the user chose it, and none otherwise.
class FilePicker {
  public:
    virtual ~FilePicker() = default;
    virtual std::optional<std::string> Draw() = 0;
};

class GUI_FileBrowser : public platform::Component {
  public:
    std::optional<platform::GuiSkin> skin; // authored
    GuiIconRef file{"fb_file"}, image{"fb_image"}, folder{"fb_folder"}, back{"fb_back"}, drive{"fb_drive"};
    std::array<std::string, 2> layoutTypes{"Type 0", "Type 1"};
    std::shared_ptr<FilePicker> fb;
    std::string output = "no file";

    void Initialize(std::shared_ptr<FilePicker> new_fb) { fb = std::move(new_fb); }
    // Draws the picker for this pass; the chosen path once, when the user has chosen.
    std::optional<std::string> RenderFB() {
        if (!fb) return std::nullopt;
        auto chosen = fb->Draw();
        if (chosen) output = *chosen;
        return chosen;
    }
};
