#include "platform/storage/DataFolder.h"

#include <cstdlib>

namespace platform {
namespace {
std::string defaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/atlas";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/atlas";
    return "./atlas-data";
}
std::string& current() {
    static std::string p = defaultPath();
    return p;
}
} // namespace

const std::string& DataFolder::path() { return current(); }
void DataFolder::setPath(std::string path) { current() = std::move(path); }

} // namespace platform
