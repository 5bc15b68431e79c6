#include "platform/input/InputScript.h"

#include "platform/base/Log.h"
#include "platform/input/ScriptParser.h"

#include <fstream>
#include <sstream>

namespace platform {

InputScript InputScript::parse(std::string_view text, std::string_view sourceName) {
    ScriptParser parser{std::string(sourceName)};
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        parser.parseLine(line, ++number);
        start = end + 1;
    }
    return parser.finish();
}

InputScript InputScript::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error("Input script: cannot read " + path);
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

} // namespace platform
