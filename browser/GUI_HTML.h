#pragma once
// The page panel (on "GUI"): the page of a 2D page composition on screen. Its drawing and
// editing come with the page viewer.
#include "browser/HtmlPage.h"
#include "platform/scene/Component.h"

#include <memory>

class GUI_HTML : public platform::Component {
  public:
    std::shared_ptr<KES::HTML_lib::html_fw> fw = std::make_shared<KES::HTML_lib::html_fw>();
};
