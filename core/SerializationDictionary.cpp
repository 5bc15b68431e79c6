/*
 * Keeps key-value pairs in a vector searched from the front, so the order of insertion survives
 * into the text that Serialize builds.
 */
#include "core/SerializationDictionary.h"

#include "core/EncBase64.h"

namespace KES::ENC_lib::SERIALIZATION_lib {

void Dictionary::Add(std::string_view key, std::string_view value) {
    for (auto& [k, v] : items) {
        if (k == key) {
            v = value;
            return;
        }
    }
    items.emplace_back(key, value);
}

const std::string* Dictionary::Find(std::string_view key) const {
    for (auto& [k, v] : items)
        if (k == key) return &v;
    return nullptr;
}

std::string Dictionary::Serialize() const {
    std::string out;
    for (auto& [k, v] : items) {
        // Base64 text contains neither ':' nor ';', so the separators stay unambiguous whatever
        // the key or value holds.
        out += UTF8ToBase64(k);
        out += ':';
        out += UTF8ToBase64(v);
        out += ';';
    }
    return out;
}

} // namespace KES::ENC_lib::SERIALIZATION_lib
