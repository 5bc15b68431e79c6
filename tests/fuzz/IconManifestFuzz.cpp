// The icon manifest reader on arbitrary manifests, next to a good icon, a folder, an endless
// device and a name that is missing.
#include "FuzzFolder.h"
#include "FuzzInput.h"

#include "platform/gui/IconSet.h"

#include <filesystem>

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    atlas::fuzz::quietLog();
    const auto& folder = atlas::fuzz::fuzzFolder();
    fs::copy_file(fs::path(ATLAS_SOURCE_DIR) / "data" / "gui" / "icons" / "gui_swap.png",
                  folder / "icon.png");
    fs::create_directory(folder / "folder");
    fs::create_symlink("/dev/zero", folder / "endless");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const auto path = atlas::fuzz::writeFuzzFile("icons.txt", atlas::fuzz::bytesOf(data, size));
    auto icons = platform::IconSet::load(path);
    for (const auto& name : icons.names())
        icons.get(name);
    return 0;
}
