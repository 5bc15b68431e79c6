/*
 * Converts between a map of pages and the pack's list text. The two directions are not mirror
 * images: Build encodes plain documents, while Parse leaves the values in Base64 for its caller to
 * decode.
 */
#include "net/OfflinePackPageList.h"

#include "core/EncBase64.h"
#include "platform/base/Log.h"

namespace KES {

std::string OfflinePackPageList::Build(const std::map<std::string, std::string>& urlToDocument) {
    std::string text;
    for (const auto& [url, document] : urlToDocument) {
        // Only the URL needs this test, as "|" is not in the Base64 alphabet.
        if (url.find_first_of("|\r\n") != std::string::npos) {
            platform::Log::error("Offline pack: the browse URL " + url +
                                 " holds \"|\" or a line break; left out");
            continue;
        }
        text += url + "|" + ENC_lib::UTF8ToBase64(document) + "\n";
    }
    return text;
}

std::map<std::string, std::string> OfflinePackPageList::Parse(std::string_view text) {
    std::map<std::string, std::string> pairs;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        // On a last line without a line break, end is npos: substr takes all that is left, and the
        // emptied text ends the loop.
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        const std::size_t bar = line.find('|');
        if (bar == std::string_view::npos) continue;
        pairs.emplace(std::string(line.substr(0, bar)), std::string(line.substr(bar + 1)));
    }
    return pairs;
}

} // namespace KES
