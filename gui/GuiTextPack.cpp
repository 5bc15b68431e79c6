/*
 * Locates the shipped GUI text pack and reads it whole, in binary mode and unparsed; a file that
 * cannot be opened is logged and gives nullopt, an empty one an empty string.
 */
#include "gui/GuiTextPack.h"

#include "platform/base/Log.h"
#include "platform/gui/GuiContext.h"

#include <fstream>
#include <sstream>

namespace KES::GUI_lib {

std::string TransPackPath() {
    return platform::GuiContext::defaultAssetDirectory() + "/TransPack.xml";
}

std::optional<std::string> LoadTransPack(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        platform::Log::error("GUI text pack not found: " + path);
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace KES::GUI_lib
