#pragma once
// The persistent data folder: where settings, the cache and the protected store live.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class DataFolder {
  public:
    // $XDG_DATA_HOME/atlas (or ~/.local/share/atlas) unless set.
    static const std::string& path();
    // Makes `path` absolute and normalised; closes the run's stores so that they reopen under the
    // new folder. An empty path is refused with a log line and changes nothing.
    static void setPath(std::string path);
    // Makes sure `path` can be the data folder: creates it (with its parents) when missing and
    // checks that it is a folder that takes a new file. The reason when it cannot be.
    static std::optional<std::string> prepare(const std::string& path);
    // Back to the folder chosen from the environment.
    static void resetPath();

    // A relative path joined to the folder ("." is the folder itself), or an absolute path as is,
    // normalised. Nullopt (logged) for an empty path or one with a ".." component.
    static std::optional<std::filesystem::path> resolve(std::string_view path);
};

} // namespace platform
