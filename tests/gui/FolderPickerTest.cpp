// The folder picker's listing and navigation: the fixed entries, the extension filter, hidden
// names, opening folders, going back and choosing a file.
#include "gui/FolderPicker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Kind = FolderPicker::EntryKind;

class FolderPickerListing : public ::testing::Test {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("atlas-picker-" + std::to_string(::getpid()));
        fs::create_directories(root / "b_folder");
        fs::create_directories(root / "a_folder");
        fs::create_directories(root / ".hidden");
        for (const char* name : {"z.PNG", "photo.jpg", "scan.jpeg", "notes.txt", ".secret.png"})
            std::ofstream(root / name) << "x";
        std::ofstream(root / "a_folder" / "inner.png") << "x";
    }
    void TearDown() override { fs::remove_all(root); }
    static std::vector<std::string> Names(const std::vector<FolderPicker::Entry>& entries) {
        std::vector<std::string> out;
        for (const auto& e : entries)
            out.push_back(e.name);
        return out;
    }
    const std::vector<std::string> images{".jpeg", ".jpg", ".png"};
    fs::path root;
};

TEST_F(FolderPickerListing, FixedEntriesThenFoldersThenThePicturesTheFilterLetsThrough) {
    const auto entries = FolderPicker::List(root.string(), "", images);
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"/", "..", "a_folder", "b_folder", "photo.jpg",
                                                        "scan.jpeg", "z.PNG"}));
    EXPECT_EQ(entries[0].kind, Kind::drive);
    EXPECT_EQ(entries[1].kind, Kind::parent);
    EXPECT_EQ(entries[1].path, root.parent_path().string());
    EXPECT_EQ(entries[2].kind, Kind::folder);
    EXPECT_EQ(entries[4].kind, Kind::image);
    EXPECT_EQ(entries[4].path, (root / "photo.jpg").string());
    // Without a filter every file shows, as a plain file.
    const auto all = FolderPicker::List(root.string(), "/elsewhere", {});
    EXPECT_EQ(all[2].kind, Kind::back);
    EXPECT_EQ(all[2].path, "/elsewhere");
    EXPECT_EQ(all.back().kind, Kind::file);
    EXPECT_EQ(all.size(), 3u + 2 + 4);
    // The root has no parent; a folder that cannot be read lists only the fixed entries.
    EXPECT_EQ(Names(FolderPicker::List("/", "", images))[1] == "..", false);
    EXPECT_EQ(Names(FolderPicker::List((root / "missing").string(), "", images)),
              (std::vector<std::string>{"/", ".."}));
}

TEST_F(FolderPickerListing, FoldersOpenBackReturnsAndAFileIsChosen) {
    FolderPicker picker({0, 0, 400, 300}, {}, images, root.string());
    EXPECT_EQ(picker.folder(), root.string());
    EXPECT_EQ(picker.Press(picker.entries()[2]), std::nullopt); // a_folder
    EXPECT_EQ(picker.folder(), (root / "a_folder").string());
    const auto inside = picker.entries();
    ASSERT_EQ(Names(inside), (std::vector<std::string>{"/", "..", "<", "inner.png"}));
    EXPECT_EQ(picker.Press(inside[3]), (root / "a_folder" / "inner.png").string());
    EXPECT_EQ(picker.Press(inside[2]), std::nullopt); // back
    EXPECT_EQ(picker.folder(), root.string());
    // A start folder that is not there opens at the root.
    FolderPicker lost({0, 0, 400, 300}, {}, images, (root / "missing").string());
    EXPECT_EQ(lost.folder(), "/");
}

} // namespace
