/*
 * Slices the address with views and copies only the scheme and the bare host part into the result.
 */
#include "platform/http/UrlOrigin.h"

namespace platform {

std::string urlOrigin(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return "(address without scheme)";
    const auto authorityStart = schemeEnd + 3;
    auto authorityEnd = url.find_first_of("/?#", authorityStart);
    if (authorityEnd == std::string_view::npos) authorityEnd = url.size();
    std::string_view authority = url.substr(authorityStart, authorityEnd - authorityStart);
    const auto at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    std::string origin(url.substr(0, authorityStart));
    origin += authority;
    return origin;
}

} // namespace platform
