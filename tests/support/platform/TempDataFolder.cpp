/*
 * Swaps the platform's data folder for a new temporary one and swaps it back on destruction.
 */
#include "support/platform/TempDataFolder.h"

#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace atlas::test {

TempDataFolder::TempDataFolder() : previous_(platform::DataFolder::path()) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "atlas-data-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer. Throwing here leaves the previous
    // folder in use, as the path is not yet changed.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary data folder");
    path_ = pattern;
    platform::DataFolder::setPath(path_);
}

TempDataFolder::~TempDataFolder() {
    platform::DataFolder::setPath(previous_);
    std::error_code ec;
    // The error_code form keeps a failed delete from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string TempDataFolder::file(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

} // namespace atlas::test
