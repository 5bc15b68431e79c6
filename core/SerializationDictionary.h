#pragma once
// A key-value record sent to the server as one text: Base64 key ":" Base64 value ";" per entry.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KES::ENC_lib::SERIALIZATION_lib {

class Dictionary {
  public:
    // Entries in the order added; entries are never removed.
    std::vector<std::pair<std::string, std::string>> items;

    // Adds the entry; a key already held keeps its place and takes the new value. Never fails.
    void Add(std::string_view key, std::string_view value);
    // The value of `key`, or nullptr.
    const std::string* Find(std::string_view key) const;
    // UTF8ToBase64(key) + ":" + UTF8ToBase64(value) + ";" for each entry in order; "" when empty.
    std::string Serialize() const;
};

} // namespace KES::ENC_lib::SERIALIZATION_lib
