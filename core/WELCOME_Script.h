#pragma once
// The welcome screen's texts, picture and link (on "ARRAYS"), and the page the hosting web page
// asked for. They start empty; the welcome screen passes on while the title is empty.
#include "core/TransHelper.h"
#include "platform/scene/Component.h"

#include <memory>
#include <string>

namespace platform {
class Texture;
}

class WELCOME_Script : public platform::Component {
  public:
    std::shared_ptr<KES::TRANS_lib::TransHelper> Welcome_TITLE =
        std::make_shared<KES::TRANS_lib::TransHelper>();
    std::shared_ptr<KES::TRANS_lib::TransHelper> Welcome_MSG =
        std::make_shared<KES::TRANS_lib::TransHelper>();
    std::shared_ptr<KES::TRANS_lib::TransHelper> Welcome_LINK_text =
        std::make_shared<KES::TRANS_lib::TransHelper>();
    std::string Welcome_LINK_url;
    const platform::Texture* Welcome_IMG = nullptr;
    std::string loadpag;
    // The last options text of the hosting web page, and what it carried.
    std::string WEBOPTIONS_arg;
    std::string officialAtlas = "OfficialUser";
    std::string FirstPag_AdjuntosPag;
};
