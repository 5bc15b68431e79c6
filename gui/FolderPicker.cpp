/*
 * Browses folders and hands back the path of a pressed file. Draw shows the current entries and
 * passes a press to Press, which returns a file's path or moves to another folder through Open or
 * the history. Each move replaces the folder, the scroll position and the listing together, and
 * the last folder in the history becomes the listing's back entry.
 */
#include "gui/FolderPicker.h"

#include "platform/gui/Gui.h"
#include "platform/storage/Files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

using platform::Gui;
using platform::GuiContent;
using platform::GuiRect;

namespace {

namespace fs = std::filesystem;

constexpr float kRowHeight = 28;

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// which bytes of non-ASCII names can be.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The extension keeps its dot: "photo.PNG" is compared as ".png".
bool Passes(const std::string& name, const std::vector<std::string>& extensions) {
    if (extensions.empty()) return true;
    const std::string ext = Lower(fs::path(name).extension().string());
    return std::find(extensions.begin(), extensions.end(), ext) != extensions.end();
}

// Gives one absolute spelling per folder, with links and ".." resolved where the path exists;
// "/a/../b" becomes "/b" when a is a plain folder. Errors and an empty name fall back to the root
// instead of throwing.
std::string Normal(const std::string& folder) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(folder.empty() ? "/" : folder), ec);
    if (ec || p.empty()) p = "/";
    return p.string();
}

} // namespace

FolderPicker::FolderPicker(const GuiRect& area, Look look, std::vector<std::string> extensions,
                           const std::string& startFolder)
    : area_(area), look_(std::move(look)), extensions_(std::move(extensions)) {
    // Passes lowers only the file's extension, so the filter has to be lowered here to match.
    for (auto& e : extensions_)
        e = Lower(e);
    folder_ = Normal(platform::Files::isDirectory(startFolder) ? startFolder : "/");
    entries_ = List(folder_, {}, extensions_);
}

std::vector<FolderPicker::Entry> FolderPicker::List(const std::string& folder, const std::string& previous,
                                                    const std::vector<std::string>& extensions) {
    std::vector<Entry> out{{EntryKind::drive, "/", "/"}};
    const fs::path here(folder);
    // The root is its own parent, so it gets no parent entry.
    if (here != here.root_path()) out.push_back({EntryKind::parent, "..", here.parent_path().string()});
    if (!previous.empty()) out.push_back({EntryKind::back, "<", previous});
    std::vector<Entry> folders, files;
    if (platform::Files::isDirectory(folder))
        for (const std::string& name : platform::Files::listDirectory(folder)) {
            if (name.empty() || name.front() == '.') continue;
            const std::string path = (here / name).string();
            if (platform::Files::isDirectory(path))
                folders.push_back({EntryKind::folder, name, path});
            else if (Passes(name, extensions))
                files.push_back({extensions.empty() ? EntryKind::file : EntryKind::image, name, path});
        }
    out.insert(out.end(), folders.begin(), folders.end());
    out.insert(out.end(), files.begin(), files.end());
    return out;
}

// A target that is not a folder leaves everything as it was, the history included. Otherwise the
// folder being left is pushed before folder_ changes: going from /a to /a/b makes /a the back
// entry.
void FolderPicker::Open(const std::string& folder) {
    const std::string next = Normal(folder);
    if (!platform::Files::isDirectory(next)) return;
    history_.push_back(folder_);
    folder_ = next;
    scroll_ = {0, 0};
    entries_ = List(folder_, history_.back(), extensions_);
}

std::optional<std::string> FolderPicker::Press(const Entry& entry) {
    switch (entry.kind) {
    case EntryKind::image:
    case EntryKind::file:
        return entry.path;
    case EntryKind::back: {
        // Going back takes the folder off the history and does not record the one being left, so
        // repeated presses walk further back instead of swapping between two folders.
        if (history_.empty()) return std::nullopt;
        folder_ = Normal(history_.back());
        history_.pop_back();
        scroll_ = {0, 0};
        entries_ = List(folder_, history_.empty() ? std::string() : history_.back(), extensions_);
        return std::nullopt;
    }
    default:
        // Drive, parent and folder entries all go through Open, so going up can be undone with the
        // back entry too.
        Open(entry.path);
        return std::nullopt;
    }
}

const platform::Texture* FolderPicker::IconOf(EntryKind kind) const {
    switch (kind) {
    case EntryKind::drive:
        return look_.drive.get();
    case EntryKind::parent:
    case EntryKind::back:
        return look_.back.get();
    case EntryKind::folder:
        return look_.folder.get();
    case EntryKind::image:
        return look_.image.get();
    case EntryKind::file:
        return look_.file.get();
    }
    return nullptr;
}

std::optional<std::string> FolderPicker::Draw() {
    // The skin is shared by the whole GUI, so the earlier one is put back after drawing.
    const platform::GuiSkin before = Gui::skin();
    if (look_.skin) Gui::setSkin(*look_.skin);
    Gui::beginGroup(area_);
    Gui::label({0, 0, area_.width, 24}, GuiContent(folder_));
    const GuiRect list{0, 30, area_.width, area_.height - 30};
    const auto count = static_cast<float>(entries_.size());
    // The content is 20 narrower than the view, leaving room for the vertical scroll bar.
    scroll_ = Gui::beginScrollView(list, scroll_, {0, 0, list.width - 20, kRowHeight * count});
    std::optional<std::string> chosen;
    std::optional<Entry> pressed;
    Gui::rows({0, 0, list.width - 20, kRowHeight}, static_cast<int>(entries_.size()), 1,
              [&](int i, const GuiRect& row) {
                  const Entry& e = entries_[static_cast<std::size_t>(i)];
                  // The entry is copied, because Press replaces entries_ while it still holds a
                  // reference to its argument.
                  if (Gui::button(row, GuiContent(e.name, IconOf(e.kind)))) pressed = e;
              });
    Gui::endScrollView();
    Gui::endGroup();
    if (look_.skin) Gui::setSkin(before);
    // The listing changes only after the pass has drawn it whole.
    if (pressed) chosen = Press(*pressed);
    return chosen;
}
