#pragma once
// The page of the last scene a run's settings store keeps, as the page runs read it back.
#include "browser/HtmlPage.h"

#include <string>

namespace atlas::test {

// Empty when the store keeps no scene or the scene holds no page.
KES::HTML_lib::html_fw StoredPage(const std::string& dataFolder);

} // namespace atlas::test
