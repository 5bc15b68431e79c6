#pragma once
// Applying the welcome reply: asset servers, the cache synchronisation address, the social link,
// the pages of the terms of use, the dates of items updated on the server, the GUI option flags
// and the offline edition's store link. The reply comes from outside: an element that is
// missing or malformed is skipped with one warning and the value it would set stays.
#include "platform/base/LocalClock.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Component;
}

namespace KES::WELCOME_lib {

// "d/m/yyyy h:m:s" (fields with or without leading zeros); nullopt when it is not a valid
// calendar date and time of day.
std::optional<platform::LocalDateTime> String2SpanishDateTime(const std::string& s);

struct WelcomeApplied {
    std::optional<std::vector<std::string>> terms; // the pages, when the reply had the element
    int skipped = 0;                               // elements or children left out as malformed
    bool assetServersStarted = false;
};

// Applies the reply document `doc` to the packs and the cache; the asset-server choice runs on
// `host` (none: not started). Never fails.
WelcomeApplied Process_WelcomeMSG(const pugi::xml_document& doc, platform::Component* host);

} // namespace KES::WELCOME_lib
