#pragma once
// The page list of the offline pack: one line per browse URL, "url|Base64(document)".
#include <map>
#include <string>
#include <string_view>

namespace KES {

class OfflinePackPageList {
  public:
    // The list text for plain documents, lines ended by "\n". URLs holding "|" or a line break
    // would not read back as written: they are left out and logged. Never fails.
    static std::string Build(const std::map<std::string, std::string>& urlToDocument);
    // URL -> Base64 value for every line that holds "|" (split at the first one); a repeated URL
    // keeps its first value. Lines end at "\n", so a "\r" before it stays with the value, which
    // Base64 decoding skips. Never fails.
    static std::map<std::string, std::string> Parse(std::string_view text);
};

} // namespace KES
