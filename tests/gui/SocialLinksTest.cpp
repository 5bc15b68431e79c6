// Share links: each builder returns its address and leaves it in `link`.
#include "gui/GUI_SOCIAL.h"

#include "platform/base/RunConfig.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "support/platform/FreshPlatform.h"

#include <gtest/gtest.h>

#include <functional>

namespace atlas::test {
namespace {

// The configuration is filled with known addresses, so the expected links can be written out in
// full. A test asks a builder for its link and compares both the returned text and the component's
// `link` field.
class SocialLinks : public FreshPlatform {
  protected:
    void SetUp() override {
        FreshPlatform::SetUp();
        platform::RunConfig::set("site_address", "https://atlas.example");
        // The page addresses are stored already percent-encoded. The builders put them into the
        // query as they are, and encoding them there would encode the percent signs a second time.
        platform::RunConfig::set("facebook_page_address", "https%3A%2F%2Ffb.example%2Fatlas");
        platform::RunConfig::set("twitter_page_address", "https%3A%2F%2Ftw.example%2Fatlas");
        platform::RunConfig::set("facebook_host", "https://www.fb.example");
        platform::RunConfig::set("twitter_host", "https://tw.example");
        platform::RunConfig::set("google_host", "https://www.gg.example");
        social = platform::Scene::current().createObject("GUI")->addComponent<::GUI_SOCIAL>().get();
    }
    ::GUI_SOCIAL* social = nullptr;
};

// The table runs on one component without a reset between rows. The shared page comes first and
// again last, so the final row shows a short link replacing a longer one instead of being added to
// it.
TEST_F(SocialLinks, EachBuilderOverwritesTheLink) {
    // Calls through lambdas: gcc 12 under UndefinedBehaviorSanitizer loses `this` after a call
    // through a member-function pointer here.
    using Builder = std::function<std::string()>;
    const std::pair<Builder, const char*> cases[] = {
        {[this] { return social->Generate_SharedPage(); }, "https://atlas.example"},
        {[this] { return social->Generate_FACEBOOK_link(); },
         "https://www.fb.example/sharer/sharer.php?u=https%3A%2F%2Ffb.example%2Fatlas&title=Kestrova"},
        {[this] { return social->Generate_FACEBOOK_link_SUB(); },
         "https%3A%2F%2Ffb.example%2Fatlas&title=Kestrova"},
        {[this] { return social->Generate_TWITTER_link(); },
         "https://tw.example/intent/tweet?source=webclient&text=https%3A%2F%2Ftw.example%2Fatlas"},
        {[this] { return social->Generate_GOOGLE_link(); },
         "https://www.gg.example/bookmarks/mark?op=edit&bkmk=https://atlas.example/&title=Kestrova"},
        {[this] { return social->Generate_SharedPage(); }, "https://atlas.example"},
    };
    for (const auto& c : cases) {
        // The call must come before the check of `link`, because the builder is what fills it.
        EXPECT_EQ(c.first(), c.second);
        EXPECT_EQ(social->link, c.second);
    }
}

TEST_F(SocialLinks, UnsetAddressesReadAsEmpty) {
    // The component already exists at this point, so the builders must read the configuration on
    // each call and not keep what was set at creation. With the host gone too, the link starts at
    // its fixed path.
    platform::RunConfig::clear();
    EXPECT_EQ(social->Generate_SharedPage(), "");
    EXPECT_EQ(social->Generate_TWITTER_link(), "/intent/tweet?source=webclient&text=");
}

} // namespace
} // namespace atlas::test
