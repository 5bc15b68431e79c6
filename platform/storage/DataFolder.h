#pragma once
// Files under the persistent data folder.
#include <string>

namespace platform {

class DataFolder {
public:
    // $XDG_DATA_HOME/atlas (or ~/.local/share/atlas) unless set.
    static const std::string& path();
    static void setPath(std::string path);
};

} // namespace platform
