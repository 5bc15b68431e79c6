// A 2D image plane started as --image2d does: the builder makes the plane, asks for its picture
// and leaves; the picture's arrival shows it under the 2D viewer.
#include "LoadFixture.h"

#include "app/StartImage2D.h"
#include "composition/IMGStarter.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Material.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/gfx/Renderer.h"
#include "platform/physics/MeshCollider.h"

namespace atlas::test {
namespace {

class ImagePlaneStart : public LoadFixture {
  protected:
    // Both helpers search the current scene by name on each call, so they report the state after
    // the frames run so far. plane() gives null when no such object exists.
    platform::SceneObject* plane() { return platform::Scene::current().find("IMG2D_0"); }
    bool temporaryLeft() { return platform::Scene::current().find("IMG2D_TEMPORARY_PLANE") != nullptr; }
};

TEST_F(ImagePlaneStart, ThePictureArrivesOnThePlaneAndTheBuilderLeaves) {
    // The record must be in the cache before buildScene, which builds the cache index.
    cache("IMG_1", I::DownloadTEXTURE, readFixtureText("records/texture_png.xml"));
    buildScene();
    // Capturing starts before the task, so that its log lines are not missed.
    platform::LogCapture log;
    atlas::StartImage2D("IMG_1");
    ASSERT_TRUE(runUntil([&] { return log.contains("IMG2D loaded IMG_1"); }, 300));
    runFrames(2);
    auto* object = plane();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getComponentPtr<IMGStarter>(), nullptr);
    EXPECT_FALSE(temporaryLeft());
    EXPECT_EQ(object->layer, 9);
    auto* renderer = object->getComponentPtr<platform::Renderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->enabled);
    EXPECT_NE(object->getComponentPtr<platform::MeshCollider>(), nullptr);
    // This compares pointers: the drawn plane and the collider must share one mesh object, not
    // just equal geometry.
    EXPECT_EQ(object->getComponentPtr<platform::MeshFilter>()->mesh,
              object->getComponentPtr<platform::MeshCollider>()->mesh);
    EXPECT_EQ(object->parent(), platform::Scene::current().find("CUERPO_2DVIEWER"));
}

TEST_F(ImagePlaneStart, WithoutAnImageIdTheTaskEndsWithAnErrorAndNothingIsAskedFor) {
    buildScene();
    // Counted after buildScene, so that requests made by the set-up do not matter; only the
    // difference caused by the task is tested.
    const auto before = transport->requests().size();
    platform::LogCapture log;
    atlas::StartImage2D("");
    runFrames(3);
    EXPECT_TRUE(log.contains("no image id"));
    auto* object = plane();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getComponentPtr<IMGStarter>(), nullptr);
    EXPECT_FALSE(temporaryLeft());
    auto* renderer = object->getComponentPtr<platform::Renderer>();
    ASSERT_NE(renderer, nullptr);
    // The plane itself remains, but its renderer stays off, so a plane without a picture is not
    // shown.
    EXPECT_FALSE(renderer->enabled);
    EXPECT_EQ(renderer->sharedMaterial()->shader()->name(), "Custom/FlatTXT");
    EXPECT_EQ(transport->requests().size(), before);
}

} // namespace
} // namespace atlas::test
