// The program's authored scene as it stands before the sign-in.
#include "LoadFixture.h"

#include "app/AuthoredScene.h"
#include "platform/scene/Component.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {

class AuthoredScene : public LoadFixture {};

// They do their per-frame work only once the sign-in's hand-off enables them.
TEST_F(AuthoredScene, TheContentComponentsWaitDisabledForTheSignIn) {
    atlas::BuildAuthoredScene();
    auto* arrays = platform::Scene::current().find("ARRAYS");
    ASSERT_NE(arrays, nullptr);
    for (const char* name : {"LABELS_Script", "HISTOLOGYS_Script", "ESTRUCTURES_Script", "MESHES_Script",
                             "TEXTURES_Script", "TRANSLATIONS_Script"}) {
        const auto component = arrays->getComponent(name);
        ASSERT_NE(component, nullptr) << name;
        EXPECT_FALSE(component->enabled) << name;
    }
    for (const char* name : {"TRANSFORMER_Script", "COMPS_Script", "WELCOME_Script"})
        EXPECT_TRUE(arrays->getComponent(name)->enabled) << name;
}

} // namespace
} // namespace atlas::test
