/*
 * Joins run settings with fixed path and query text into share addresses. Every builder overwrites
 * the one shared link member, so it holds the address of the latest call.
 */
#include "gui/GUI_SOCIAL.h"

#include "platform/base/RunConfig.h"

namespace {
std::string Setting(const char* key) {
    return platform::RunConfig::get(key).value_or("");
}
} // namespace

std::string GUI_SOCIAL::Generate_SharedPage() {
    link = Setting(kSiteKey);
    return link;
}

std::string GUI_SOCIAL::Generate_FACEBOOK_link() {
    // Kept in a local first, since this call also writes link; the full address then replaces it.
    const std::string query = Generate_FACEBOOK_link_SUB();
    link = Setting(kFacebookHostKey) + "/sharer/sharer.php" + "?u=" + query;
    return link;
}

std::string GUI_SOCIAL::Generate_FACEBOOK_link_SUB() {
    link = Setting(kFacebookPageKey) + "&title=Kestrova";
    return link;
}

std::string GUI_SOCIAL::Generate_TWITTER_link() {
    link = Setting(kTwitterHostKey) + "/intent/tweet" + "?source=webclient&text=" + Setting(kTwitterPageKey);
    return link;
}

std::string GUI_SOCIAL::Generate_GOOGLE_link() {
    link = Setting(kGoogleHostKey) + "/bookmarks/mark" + "?op=edit&bkmk=" + Setting(kSiteKey) + "/" +
           "&title=Kestrova";
    return link;
}
