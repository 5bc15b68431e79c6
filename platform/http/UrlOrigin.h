#pragma once
// What of an address may be logged: scheme, host and port. Queries carry protected fields and
// user information may carry a password, so neither is ever written out.
#include <string>
#include <string_view>

namespace platform {

// "https://host:port" of `url` (user information, path, query and fragment dropped), or
// "(address without scheme)" when `url` has no "scheme://". Never fails.
std::string urlOrigin(std::string_view url);

} // namespace platform
