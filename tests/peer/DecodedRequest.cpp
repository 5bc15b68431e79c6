#include "peer/DecodedRequest.h"

namespace atlas::peer {

std::optional<std::string> DecodedRequest::value(std::string_view name) const {
    for (const auto& field : fields)
        if (field.name == name) return field.value;
    return std::nullopt;
}

std::vector<std::string> DecodedRequest::values(std::string_view name) const {
    std::vector<std::string> found;
    for (const auto& field : fields)
        if (field.name == name) found.push_back(field.value);
    return found;
}

std::vector<std::string> DecodedRequest::names() const {
    std::vector<std::string> found;
    for (const auto& field : fields)
        found.push_back(field.name);
    return found;
}

} // namespace atlas::peer
