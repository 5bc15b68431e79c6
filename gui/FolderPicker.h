#pragma once
// The file-picker window of the GUI: a folder listing with the drive (root), parent and back
// entries, the folders, and the files the extension filter lets through. Drawn with our GUI in
// its rectangle; a press on a file chooses it.
#include "gui/GUI_FileBrowser.h"
#include "platform/gui/GuiRect.h"

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <vector>

class FolderPicker : public FilePicker {
  public:
    struct Look {
        std::optional<platform::GuiSkin> skin;
        GuiIconRef file{"fb_file"}, image{"fb_image"}, folder{"fb_folder"}, back{"fb_back"},
            drive{"fb_drive"};
    };
    enum class EntryKind { drive, parent, back, folder, image, file };
    struct Entry {
        EntryKind kind;
        std::string name; // shown
        std::string path; // absolute
    };

    // `extensions` in lower case with their dot; empty lets every file through.
    FolderPicker(const platform::GuiRect& area, Look look, std::vector<std::string> extensions,
                 const std::string& startFolder);

    std::optional<std::string> Draw() override;

    const std::string& folder() const { return folder_; }
    const std::vector<Entry>& entries() const { return entries_; }
    // Opens a folder (the listing is read again); the one left becomes the back entry's.
    void Open(const std::string& folder);
    // What pressing the entry does: a folder opens, a file is chosen (its path returned).
    std::optional<std::string> Press(const Entry& entry);

    // The entries of `folder`: drive, parent (not at the root), back (when `previous` is not
    // empty), then folders and then the files passing `extensions`, each sorted by name; hidden
    // names (a leading dot) are left out. An unreadable folder lists only the fixed entries.
    static std::vector<Entry> List(const std::string& folder, const std::string& previous,
                                   const std::vector<std::string>& extensions);

  private:
    const platform::Texture* IconOf(EntryKind kind) const;

    platform::GuiRect area_;
    Look look_;
    std::vector<std::string> extensions_;
    std::string folder_;
    std::vector<std::string> history_; // folders left, for the back entry
    std::vector<Entry> entries_;
    glm::vec2 scroll_{0.0f};
};
