// Share links: each builder returns its address and leaves it in `link`.
#include "gui/GUI_SOCIAL.h"

#include "platform/base/RunConfig.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/platform/FreshPlatform.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {

class SocialLinks : public FreshPlatform {
  protected:
    void SetUp() override {
        FreshPlatform::SetUp();
        platform::RunConfig::set("site_address", "https://atlas.example");
        platform::RunConfig::set("facebook_page_address", "https%3A%2F%2Ffb.example%2Fatlas");
        platform::RunConfig::set("twitter_page_address", "https%3A%2F%2Ftw.example%2Fatlas");
        platform::RunConfig::set("facebook_host", "https://www.fb.example");
        platform::RunConfig::set("twitter_host", "https://tw.example");
        platform::RunConfig::set("google_host", "https://www.gg.example");
        social = platform::Scene::current().createObject("GUI")->addComponent<::GUI_SOCIAL>().get();
    }
    ::GUI_SOCIAL* social = nullptr;
};

TEST_F(SocialLinks, EachBuilderOverwritesTheLink) {
    using Builder = std::string (::GUI_SOCIAL::*)();
    const std::pair<Builder, const char*> cases[] = {
        {&::GUI_SOCIAL::Generate_SharedPage, "https://atlas.example"},
        {&::GUI_SOCIAL::Generate_FACEBOOK_link,
         "https://www.fb.example/sharer/sharer.php?u=https%3A%2F%2Ffb.example%2Fatlas&title=Kestrova"},
        {&::GUI_SOCIAL::Generate_FACEBOOK_link_SUB, "https%3A%2F%2Ffb.example%2Fatlas&title=Kestrova"},
        {&::GUI_SOCIAL::Generate_TWITTER_link,
         "https://tw.example/intent/tweet?source=webclient&text=https%3A%2F%2Ftw.example%2Fatlas"},
        {&::GUI_SOCIAL::Generate_GOOGLE_link,
         "https://www.gg.example/bookmarks/mark?op=edit&bkmk=https://atlas.example/&title=Kestrova"},
        {&::GUI_SOCIAL::Generate_SharedPage, "https://atlas.example"},
    };
    // No structured binding of the member pointer: gcc 12 with UBSan loses `this` through it.
    for (const auto& c : cases) {
        EXPECT_EQ((social->*c.first)(), c.second);
        EXPECT_EQ(social->link, c.second);
    }
}

TEST_F(SocialLinks, UnsetAddressesReadAsEmpty) {
    platform::RunConfig::clear();
    EXPECT_EQ(social->Generate_SharedPage(), "");
    EXPECT_EQ(social->Generate_TWITTER_link(), "/intent/tweet?source=webclient&text=");
}

} // namespace
} // namespace atlas::test
