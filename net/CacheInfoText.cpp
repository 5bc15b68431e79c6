#include "net/CacheInfoText.h"

#include "core/EncUtf8.h"
#include "net/CacheLayout.h"

#include <charconv>

namespace KES::CACHE_lib {
namespace {

// The element with every occurrence of the prefix taken out, as the stored texts are read.
std::string WithoutPrefix(std::string element, std::string_view prefix) {
    for (std::size_t at = element.find(prefix); at != std::string::npos; at = element.find(prefix, at))
        element.erase(at, prefix.size());
    return element;
}

bool IsPlainNumber(std::string_view text, std::int64_t& value) {
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string ResourceInfoText(std::int64_t creationTicks, std::string_view version, std::string_view dataHash,
                             std::int64_t expiresTicks) {
    return "cd:" + std::to_string(creationTicks) + ",cwv:" + std::string(version) +
           ",dh:" + std::string(dataHash) + ",x:" + std::to_string(expiresTicks);
}

std::string WidthsInfoText() {
    return "sh:" + std::to_string(stacksize_hash) + ",si:" + std::to_string(stacksize_info) +
           ",sds:" + std::to_string(stacksize_datstart) + ",sdl:" + std::to_string(stacksize_datlong);
}

std::vector<std::string> SplitInfo(std::span<const std::uint8_t> field) {
    const std::string text = ENC_lib::Utf8Text(field.data(), field.size());
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (std::size_t comma = text.find(','); comma != std::string::npos; comma = text.find(',', begin)) {
        parts.push_back(text.substr(begin, comma - begin));
        begin = comma + 1;
    }
    parts.push_back(text.substr(begin));
    return parts;
}

void ReadElements(State& state) {
    for (const std::string& element : state.header.informacion_externa) {
        // When two elements share a prefix the later one wins.
        if (element.starts_with("cd:"))
            state.CurrentFileCreation = WithoutPrefix(element, "cd:");
        else if (element.starts_with("cwv:"))
            state.CurrentFileVersion = WithoutPrefix(element, "cwv:");
        else if (element.starts_with("dh:"))
            state.CurrentFileDataHash = WithoutPrefix(element, "dh:");
    }
    std::int64_t ticks = 0;
    if (IsPlainNumber(state.CurrentFileCreation, ticks)) state.CreationDate = ticks;
}

} // namespace KES::CACHE_lib
