#pragma once
// Share links (on "GUI"): the addresses with which a user recommends the application on three
// outside services. Each builder returns its address and keeps it in `link`. The addresses are
// run settings (deployment data); an unset one reads as empty.
#include "platform/scene/Component.h"

#include <string>

class GUI_SOCIAL : public platform::Component {
  public:
    // Run-setting keys. The two page addresses are stored already percent-encoded.
    static constexpr const char* kSiteKey = "site_address";
    static constexpr const char* kFacebookPageKey = "facebook_page_address";
    static constexpr const char* kTwitterPageKey = "twitter_page_address";
    static constexpr const char* kFacebookHostKey = "facebook_host";
    static constexpr const char* kTwitterHostKey = "twitter_host";
    static constexpr const char* kGoogleHostKey = "google_host";

    std::string link;

    std::string Generate_SharedPage();
    std::string Generate_FACEBOOK_link();
    std::string Generate_FACEBOOK_link_SUB();
    std::string Generate_TWITTER_link();
    std::string Generate_GOOGLE_link();
};
