/*
 * Casts rays at unit cubes and strips and checks what is hit, and how much had to be built to find
 * it. The fixture places three cubes, a test changes transforms, layers, meshes or components, and
 * the next cast through PhysicsWorld has to show the change. Colliders first wait outside the flat
 * scene and settle() takes them in, so several tests cast on both sides of that call. The world's
 * counters tell placings, mesh builds and shapes still held apart. Tables that need clean counters
 * or cubes call SetUp again for each row.
 */
#include "PhysicsScene.h"

#include "platform/base/LogCapture.h"
#include "platform/gfx/MeshFilter.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Scene.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

using namespace platform;
using atlas::test::runFrames;
using atlas::test::triangleStrip;

namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// A NaN in `actual` makes the length NaN, and the comparison is then false, so the check fails
// instead of passing unnoticed.
void expectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
    EXPECT_LT(glm::length(actual - expected), 1e-4f)
        << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Unit cubes: "Near" at z 5 and "Far" at z 10 on BODY, "Side" at x 3, z 5 on OTHER.
class Raycast : public atlas::test::PhysicsScene {
  protected:
    // The base goes first: it defines the layers that addCollider looks up by name. Running this
    // again replaces all three pointers, so a row that calls SetUp starts with the cubes back in
    // their places.
    void SetUp() override {
        PhysicsScene::SetUp();
        near = addCollider("Near", {0, 0, 5});
        far = addCollider("Far", {0, 0, 10});
        side = addCollider("Side", {3, 0, 5}, "OTHER");
    }
    std::shared_ptr<SceneObject> near, far, side;
};

struct CastCase {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    uint32_t mask;
    const char* object; // "" for no hit
    float distance;
    glm::vec3 normal;
};

// Distances are measured in world units to the cube's face, not to its centre: Near's front lies
// at 5 - 0.5 = 4.5, which is 14.5 from z -10, so a limit of 14.51 reaches it and 14.49 does not. A
// direction of length 7 gives the same 14.5. A ray starting at z 5 is inside Near, leaves through
// a back face, and goes on to Far's front at 9.5, 4.5 away.
TEST_F(Raycast, MasksDistancesAndTheNearestFrontFace) {
    const uint32_t body = Layers::current().mask("BODY"), other = Layers::current().mask("OTHER");
    const CastCase cases[] = {
        {"nearest of two", {0, 0, -10}, {0, 0, 1}, 100, body, "Near", 14.5f, {0, 0, -1}},
        {"direction of any length", {0, 0, -10}, {0, 0, 7}, 100, body, "Near", 14.5f, {0, 0, -1}},
        {"unbounded", {0, 0, -10}, {0, 0, 1}, inf, body, "Near", 14.5f, {0, 0, -1}},
        {"just long enough", {0, 0, -10}, {0, 0, 1}, 14.51f, body, "Near", 14.5f, {0, 0, -1}},
        {"short of the first", {0, 0, -10}, {0, 0, 1}, 14.49f, body, "", 0, {}},
        {"back faces are passed", {0, 0, 5}, {0, 0, 1}, 100, body, "Far", 4.5f, {0, 0, -1}},
        {"from behind", {0, 0, 20}, {0, 0, -1}, 100, body, "Far", 9.5f, {0, 0, 1}},
        {"from the side", {10, 0, 5}, {-1, 0, 0}, 100, body | other, "Side", 6.5f, {1, 0, 0}},
        {"other layer not in the mask", {3, 0, -10}, {0, 0, 1}, 100, body, "", 0, {}},
        {"only the other layer", {0, 0, 5}, {1, 0, 0}, 100, other, "Side", 2.5f, {-1, 0, 0}},
        {"both layers", {3, 0, -10}, {0, 0, 1}, 100, body | other, "Side", 14.5f, {0, 0, -1}},
        {"unknown layer name", {0, 0, -10}, {0, 0, 1}, 100, Layers::current().mask("NOPE"), "", 0, {}},
        {"zero direction", {0, 0, -10}, {0, 0, 0}, 100, body, "", 0, {}},
        {"NaN direction", {0, 0, -10}, {0, nan, 1}, 100, body, "", 0, {}},
        {"NaN origin", {nan, 0, -10}, {0, 0, 1}, 100, body, "", 0, {}},
        {"negative distance", {0, 0, -10}, {0, 0, 1}, -1, body, "", 0, {}},
        {"NaN distance", {0, 0, -10}, {0, 0, 1}, nan, body, "", 0, {}},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto hit = PhysicsWorld::current().raycast({c.origin, c.direction}, c.maxDistance, c.mask);
        ASSERT_EQ(hit ? hit->object->name : "", c.object);
        // Rows without a hit stop here, so the zero and NaN directions do not reach normalize
        // below.
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        expectNear(hit->point, c.origin + glm::normalize(c.direction) * c.distance, "point");
        expectNear(hit->normal, c.normal, "normal");
        EXPECT_EQ(hit->collider.get(), hit->object->getComponent<MeshCollider>().get());
    }
}

struct ChangeCase {
    const char* name;
    std::function<void(SceneObject& near)> change;
    const char* hitAfter;
};

TEST_F(Raycast, ChangesShowInTheNextCast) {
    auto parent = Scene::current().createObject("Parent");
    // The lambdas hold `parent` by reference because the loop below assigns a new one for each
    // scene; by value they would go on using the object made above, in a scene already replaced.
    const ChangeCase cases[] = {
        {"nothing", [](SceneObject&) {}, "Near"},
        {"moved", [](SceneObject& o) { o.transform.position.x = 3; }, "Far"},
        {"moved back", [](SceneObject& o) { o.transform.position.x = 3, o.transform.position.x = 0; },
         "Near"},
        {"parent moved", [&](SceneObject& o) { o.setParent(parent.get()), parent->transform.position.y = 5; },
         "Far"},
        {"disabled", [](SceneObject& o) { o.getComponent<MeshCollider>()->enabled = false; }, "Far"},
        {"inactive", [](SceneObject& o) { o.active = false; }, "Far"},
        {"parent inactive", [&](SceneObject& o) { o.setParent(parent.get()), parent->active = false; },
         "Far"},
        {"other layer", [](SceneObject& o) { o.layer = 10; }, "Far"},
        {"mesh gone", [](SceneObject& o) { o.getComponent<MeshCollider>()->mesh = nullptr; }, "Far"},
        {"mesh edited",
         [](SceneObject& o) {
             // Far is expected to stay on the ray, so this mesh must be Near's own and not one
             // shared by the cubes.
             auto& mesh = *o.getComponent<MeshCollider>()->mesh;
             for (glm::vec3& p : mesh.positions)
                 p.x += 3;
             mesh.markChanged();
         },
         "Far"},
        {"destroyed, before the frame ends", [](SceneObject& o) { Scene::current().destroy(o); }, "Far"},
        {"parent destroyed",
         [&](SceneObject& o) { o.setParent(parent.get()), Scene::current().destroy(*parent); }, "Far"},
        {"collider destroyed",
         [](SceneObject& o) { Scene::current().destroy(*o.getComponent<MeshCollider>()); }, "Far"},
    };
    // Changed while the colliders wait for the flat scene, and after it took them in.
    for (const bool settled : {false, true})
        for (const ChangeCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (settled ? ", in the flat scene" : ""));
            SetUp(); // a fresh scene for each case
            parent = Scene::current().createObject("Parent");
            // The cast before the change makes the world take in the old state, so the cast after
            // it has something outdated to replace.
            ASSERT_EQ(hitAlongZ({0, 0, -10}), "Near");
            if (settled) PhysicsWorld::current().settle();
            c.change(*near);
            EXPECT_EQ(hitAlongZ({0, 0, -10}), c.hitAfter);
            runFrames(1);
            EXPECT_EQ(hitAlongZ({0, 0, -10}), c.hitAfter) << "after the frame";
        }
}

// A collider of the flat scene that moves, changes layer or mesh, or leaves is met where it is
// now and nowhere else, and one that stayed keeps being met.
TEST_F(Raycast, TheFlatSceneFollowsWhatChangedAfterItWasBuilt) {
    auto& world = PhysicsWorld::current();
    ASSERT_EQ(hitAlongZ({0, 0, -10}), "Near");
    ASSERT_EQ(hitAlongZ({3, 0, -10}, "OTHER"), "Side");
    world.settle();
    near->transform.position = {6, 0, 5};
    EXPECT_EQ(hitAlongZ({6, 0, -10}), "Near") << "at its new place";
    EXPECT_EQ(hitAlongZ({0, 0, -10}), "Far") << "not at its old one";
    world.settle();
    EXPECT_EQ(hitAlongZ({6, 0, -10}), "Near") << "at its new place, in the flat scene again";
    EXPECT_EQ(hitAlongZ({0, 0, -10}), "Far");

    side->layer = Layers::current().number("BODY");
    EXPECT_EQ(hitAlongZ({3, 0, -10}, "OTHER"), "") << "left the layer";
    EXPECT_EQ(hitAlongZ({3, 0, -10}, "BODY"), "Side") << "joined the other";
    // The strip starts at Side's x 3 and covers x 3 to 5, while the old cube ended at 3.5, so a
    // hit at 4.5 can come from the new mesh only.
    side->getComponent<MeshCollider>()->mesh = triangleStrip();
    EXPECT_EQ(hitAlongZ({4.5f, 0.2f, -10}), "Side") << "its new mesh";
    world.settle();
    EXPECT_EQ(hitAlongZ({4.5f, 0.2f, -10}), "Side");
    EXPECT_EQ(hitAlongZ({3, 0.5f, -10}, "OTHER"), "");

    Scene::current().destroy(*near);
    EXPECT_EQ(hitAlongZ({6, 0, -10}), "") << "destroyed";
    runFrames(1);
    world.settle();
    EXPECT_EQ(hitAlongZ({6, 0, -10}), "");
    EXPECT_EQ(hitAlongZ({0, 0, -10}), "Far") << "the one that stayed";
}

TEST_F(Raycast, AHitOfADestroyedObjectReadsEmptyAfterTheFrame) {
    auto hit = PhysicsWorld::current().raycast({{0, 0, -10}, {0, 0, 1}}, 100, Layers::current().mask("BODY"));
    ASSERT_TRUE(hit);
    Scene::current().destroy(*near);
    // The fixture's own pointer goes too, so the test itself no longer keeps the object alive; the
    // hit must not do so either and reads empty.
    near.reset();
    runFrames(1);
    EXPECT_FALSE(hit->object);
    EXPECT_FALSE(hit->collider);
    EXPECT_EQ(PhysicsWorld::current().colliderCount(), 2);
}

struct PlacedCase {
    const char* name;
    Transform transform;
    glm::vec3 origin, direction;
    int triangle; // -1 for no hit
    glm::vec3 point, normal;
};

TEST_F(Raycast, TriangleIndexPointAndNormalUnderAnyTransform) {
    const glm::quat halfTurnY = glm::angleAxis(glm::pi<float>(), glm::vec3(0, 1, 0));
    const glm::quat quarterTurnZ = glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 0, 1));
    const Transform still{{0, 0, 5}, {1, 0, 0, 0}, {1, 1, 1}};
    // A negative scale reverses the winding, yet the strip must still face -z: a ray along +z hits
    // it and one from behind passes. It now covers x -2 to 0, so the ray at x 1.2 misses.
    const Transform mirrored{{0, 0, 5}, {1, 0, 0, 0}, {-1, 1, 1}};
    // x 1.2 is mirrored to -1.2 and the half turn brings it back to 1.2, so the strip covers its
    // old place but faces +z; the ray has to come from z 10.
    const Transform mirroredTurned{{0, 0, 5}, halfTurnY, {-1, 1, 1}};
    // Scale comes before rotation: the strip's point (1.2, 0.2) becomes (2.4, 0.6), and the
    // quarter turn, (x, y) to (-y, x), puts it at (-0.6, 2.4).
    const Transform scaled{{0, 0, 5}, quarterTurnZ, {2, 3, 1}};
    const glm::vec3 ahead{0, 0, 1}, back{0, 0, -1};
    const PlacedCase cases[] = {
        {"lower-left of the first square", still, {0.2f, 0.3f, 0}, ahead, 0, {0.2f, 0.3f, 5}, back},
        {"upper-right of the first square", still, {0.8f, 0.7f, 0}, ahead, 1, {0.8f, 0.7f, 5}, back},
        {"lower-left of the second square", still, {1.2f, 0.2f, 0}, ahead, 2, {1.2f, 0.2f, 5}, back},
        {"upper-right of the second square", still, {1.9f, 0.9f, 0}, ahead, 3, {1.9f, 0.9f, 5}, back},
        {"seen from behind", still, {1.2f, 0.2f, 10}, back, -1, {}, {}},
        {"mirrored", mirrored, {-1.2f, 0.2f, 0}, ahead, 2, {-1.2f, 0.2f, 5}, back},
        {"mirrored, off the diagonal", mirrored, {-1.1f, 0.3f, 0}, ahead, 2, {-1.1f, 0.3f, 5}, back},
        {"mirrored, where it was", mirrored, {1.2f, 0.2f, 0}, ahead, -1, {}, {}},
        {"mirrored, from behind", mirrored, {-1.2f, 0.2f, 10}, back, -1, {}, {}},
        {"mirrored and turned round", mirroredTurned, {1.2f, 0.2f, 10}, back, 2, {1.2f, 0.2f, 5}, ahead},
        {"scaled and turned", scaled, {-0.6f, 2.4f, 0}, ahead, 2, {-0.6f, 2.4f, 5}, back},
    };
    auto strip = addCollider("Strip", {}, "OTHER", triangleStrip());
    for (const PlacedCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& world = PhysicsWorld::current();
        // Placed elsewhere first, so that the hit below is met on a collider still waiting for
        // the flat scene even where the last row's placement was the same.
        strip->transform.position.y += 100;
        ASSERT_FALSE(world.raycast({c.origin, c.direction}, 100, Layers::current().mask("OTHER")));
        strip->transform = c.transform;
        auto hit = world.raycast({c.origin, c.direction}, 100, Layers::current().mask("OTHER"));
        ASSERT_EQ(hit ? hit->triangleIndex : -1, c.triangle);
        // The same hit from the flat scene, in world space.
        world.settle();
        auto flat = world.raycast({c.origin, c.direction}, 100, Layers::current().mask("OTHER"));
        ASSERT_EQ(flat ? flat->triangleIndex : -1, c.triangle) << "in the flat scene";
        // A row without a hit has been checked in both states by now.
        if (!hit) continue;
        EXPECT_EQ(hit->object.get(), strip.get());
        expectNear(hit->point, c.point, "point");
        expectNear(hit->normal, c.normal, "normal");
        EXPECT_EQ(flat->object.get(), strip.get());
        expectNear(flat->point, c.point, "point in the flat scene");
        expectNear(flat->normal, c.normal, "normal in the flat scene");
        expectNear(flat->barycentric, hit->barycentric, "weights in the flat scene");
        expectNear(glm::vec3(flat->textureCoord, 0), glm::vec3(hit->textureCoord, 0), "uv in the flat scene");
    }
}

TEST_F(Raycast, TextureCoordinateAndWeightsAtTheHit) {
    addCollider("Strip", {0, 0, 5}, "OTHER", triangleStrip());
    auto hit =
        PhysicsWorld::current().raycast({{1.2f, 0.2f, 0}, {0, 0, 1}}, 100, Layers::current().mask("OTHER"));
    ASSERT_TRUE(hit);
    // The corners' uv weighted by the hit: 0.6 * 0.5 + 0.2 * 0.5 + 0.2 * 1 = 0.6 for x, and 0.2 *
    // 1 = 0.2 for y.
    EXPECT_NEAR(hit->textureCoord.x, 0.6f, 1e-5f);
    EXPECT_NEAR(hit->textureCoord.y, 0.2f, 1e-5f);
    // Triangle 2 is (1,0), (1,1), (2,0): the point weighs 0.6, 0.2, 0.2.
    expectNear(hit->barycentric, {0.6f, 0.2f, 0.2f}, "weights");
}

TEST_F(Raycast, MirroredClosedMeshIsHitFromOutsideOnEverySide) {
    // Mirroring turns the triangles' winding round; if that were taken as it stands, the ray would
    // pass the near face and meet the opposite one from inside.
    near->transform.scale = {-1, 1, 1};
    const struct {
        glm::vec3 origin, direction, normal;
    } sides[] = {{{-10, 0, 5}, {1, 0, 0}, {-1, 0, 0}},
                 {{10, 0, 5}, {-1, 0, 0}, {1, 0, 0}},
                 {{0, 0, -4}, {0, 0, 1}, {0, 0, -1}},
                 {{0, 10, 5}, {0, -1, 0}, {0, 1, 0}}};
    for (const auto& s : sides) {
        // A length of 10 reaches the near face at 9.5 but not the opposite one at 10.5. The z ray
        // starts 8.5 from the near face and 9.5 from the opposite, so there the normal tells them
        // apart. Side, at x 3, is kept off the x rays by the mask.
        auto hit =
            PhysicsWorld::current().raycast({s.origin, s.direction}, 10, Layers::current().mask("BODY"));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object.get(), near.get());
        expectNear(hit->normal, s.normal, "outward normal");
    }
}

TEST_F(Raycast, AddingCollidersBuildsNothingUntilTheNextCast) {
    auto world = &PhysicsWorld::current();
    auto shared = triangleStrip();
    std::vector<std::shared_ptr<SceneObject>> strips;
    // The strips are two wide and three apart, so S7 covers x 31 to 33, and x 10.5 + 3 * i meets
    // strip i alone.
    for (int i = 0; i < 50; ++i)
        strips.push_back(addCollider("S" + std::to_string(i), {10.0f + 3 * i, 0, 5}, "BODY", shared));
    EXPECT_EQ(world->buildCount(), 0);
    EXPECT_EQ(hitAlongZ({10.5f + 3 * 49, 0.2f, 0}), "S49");
    EXPECT_EQ(hitAlongZ({10.5f, 0.2f, 0}), "S0");
    EXPECT_EQ(world->buildCount(), 1);
    EXPECT_EQ(world->meshBuildCount(), 1) << "the shared strip once; no ray reached a cube";
    strips[7]->transform.position.y = 100;
    strips[8]->getComponent<MeshCollider>()->enabled = false;
    EXPECT_EQ(hitAlongZ({10.5f + 3 * 7, 0.2f, 0}), "");
    EXPECT_EQ(world->buildCount(), 2);
    strips[8]->getComponent<MeshCollider>()->enabled = true;
    EXPECT_EQ(hitAlongZ({10.5f + 3 * 8, 0.2f, 0}), "S8");
    EXPECT_EQ(world->meshBuildCount(), 1) << "placing again reuses the built meshes";
}

struct PathCase {
    const char* name;
    glm::vec3 origin, direction;
    float maxDistance;
    const char* layers;
    const char* object; // "" for no hit
    int built;
};

// A mesh is built when the ray enters its box in time. From z 5 the ray starts inside Near's box,
// so Near is built and searched, its back face passed, and Far built too: 2. From z -10 a limit of
// 14 ends before Near's box at 14.5: 0. The slanting ray is at z 7.6 when it crosses x 0, between
// Near's end at 5.5 and Far's start at 9.5.
TEST_F(Raycast, ACastBuildsOnlyTheMeshesOnItsPath) {
    const PathCase cases[] = {
        {"the nearest box: the one behind it starts past the hit",
         {0, 0, -10},
         {0, 0, 1},
         100,
         "BODY",
         "Near",
         1},
        {"from inside the near box", {0, 0, 5}, {0, 0, 1}, 100, "BODY", "Far", 2},
        {"beside every box", {0, 2, -10}, {0, 0, 1}, 100, "BODY", "", 0},
        {"short of every box", {0, 0, -10}, {0, 0, 1}, 14, "BODY", "", 0},
        {"through a box of a layer not asked for", {3, 0, -10}, {0, 0, 1}, 100, "BODY", "", 0},
        {"slanting between the boxes", {-10, 0, 7.5f}, {1, 0, 0.01f}, 100, "BODY", "", 0},
        {"along the side box only", {10, 0, 5}, {-1, 0, 0}, 100, "OTHER", "Side", 1},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp(); // a fresh world for each case
        auto hit = PhysicsWorld::current().raycast({c.origin, c.direction}, c.maxDistance,
                                                   Layers::current().mask(c.layers));
        EXPECT_EQ(hit ? hit->object->name : "", c.object);
        EXPECT_EQ(PhysicsWorld::current().builtShapeCount(), c.built);
        EXPECT_EQ(PhysicsWorld::current().meshBuildCount(), c.built);
    }
}

TEST_F(Raycast, AMeshFirstReachedLaterIsBuiltThen) {
    auto& world = PhysicsWorld::current();
    ASSERT_EQ(hitAlongZ({0, 0, -10}), "Near");
    ASSERT_EQ(world.builtShapeCount(), 1);
    EXPECT_EQ(hitAlongZ({0, 0, 20}, "BODY"), "");
    EXPECT_EQ(world.builtShapeCount(), 1) << "nothing ahead of the ray";
    // z 10 is Far's centre: the ray is inside the box, so the mesh must be built and searched
    // before it is known that only a back face lies ahead.
    EXPECT_EQ(hitAlongZ({0, 0, 10}), "") << "its back faces are passed";
    EXPECT_EQ(world.builtShapeCount(), 2) << "the far cube, searched from inside";
    EXPECT_EQ(hitAlongZ({3, 0, -10}, "OTHER"), "Side");
    EXPECT_EQ(hitAlongZ({3, 0, -10}, "OTHER"), "Side");
    EXPECT_EQ(world.builtShapeCount(), 3);
    EXPECT_EQ(world.meshBuildCount(), 3) << "each mesh built once";
    EXPECT_EQ(world.buildCount(), 1) << "no change, no new placing";
}

struct OverlapCase {
    const char* name;
    glm::vec3 cube; // where the small cube sits, inside the slope's box
    const char* object;
    float distance;
    int built;
};

// The slope's box is entered first, but its surface lies deep inside the box: a cube between
// the box's front and the surface is hit first, and a cube beyond the surface is never searched.
TEST_F(Raycast, TheNearestHitWinsWhereAFartherSurfaceIsBoxedFirst) {
    // At height 4 the ray meets the tilted strip 4 / cos 60 = 8 along its length, so the depth is
    // 8 * sin 60 = 4 * sqrt(3), about 6.93, and the distance 16.93. The cube at z 3 starts at 2.5,
    // nearer, though the slope's box starts at 0 and is searched first: 2 built. The cube at z 8
    // starts at 7.5, past the hit: 1 built.
    const OverlapCase cases[] = {
        {"cube before the slope's surface", {0.5f, 4, 3}, "Cube", 12.5f, 2},
        {"cube behind the slope's surface", {0.5f, 4, 8}, "Slope", 10 + 4 * std::sqrt(3.0f), 1},
        {"cube off the ray", {0.5f, 1, 3}, "Slope", 10 + 4 * std::sqrt(3.0f), 1},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The strip stretched ten times along y, then tilted 60 degrees about x: it rises from
        // (y 0, z 0) to (y 5, z 8.66), facing the ray along +z.
        auto slope = addCollider("Slope", {}, "BODY", triangleStrip());
        slope->transform.scale = {1, 10, 1};
        slope->transform.rotation = glm::angleAxis(glm::radians(60.0f), glm::vec3(1, 0, 0));
        addCollider("Cube", c.cube);
        auto hit =
            PhysicsWorld::current().raycast({{0.5f, 4, -10}, {0, 0, 1}}, 100, Layers::current().mask("BODY"));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->object->name, c.object);
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
        EXPECT_EQ(PhysicsWorld::current().builtShapeCount(), c.built);
    }
}

// Enough colliders that their boxes fall in several groups of neighbours: each is still found.
TEST_F(Raycast, EveryOneOfManyCollidersIsFound) {
    // Ten columns three apart in x, six rows three apart in y; the depth is 20 plus 0, 2, 4, 1, 3
    // and repeats after five columns.
    for (int i = 0; i < 60; ++i)
        addCollider("G" + std::to_string(i), {100.0f + 3 * (i % 10), 3.0f * (i / 10), 20.0f + (7 * i) % 5});
    for (int i = 59; i >= 0; --i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(hitAlongZ({100.0f + 3 * (i % 10), 3.0f * (i / 10) + 0.3f, 0}), "G" + std::to_string(i));
        // Along the row at the box's height, from beyond the row's end.
        auto hit = PhysicsWorld::current().raycast({{200, 3.0f * (i / 10), 20.0f + (7 * i) % 5}, {-1, 0, 0}},
                                                   1000, Layers::current().mask("BODY"));
        ASSERT_TRUE(hit);
        // Boxes k and k + 5 of a row stand at the same height; the one further along x is met.
        const int k = i % 10 < 5 ? i % 10 + 5 : i % 10;
        // For i = 23 the row starts at G20 and column 3 shares its depth with column 8, so the ray
        // from x 200 meets G28; for i = 28 it is G28 itself.
        EXPECT_EQ(hit->object->name, "G" + std::to_string(i / 10 * 10 + k));
    }
    EXPECT_EQ(PhysicsWorld::current().buildCount(), 1);
}

TEST_F(Raycast, ChangesAfterACastReachBuiltAndUnbuiltMeshes) {
    auto& world = PhysicsWorld::current();
    ASSERT_EQ(hitAlongZ({0, 0, -10}), "Near");
    side->transform.position = {0, 0, 2};
    side->layer = Layers::current().number("BODY");
    EXPECT_EQ(hitAlongZ({0, 0, -10}), "Side") << "moved onto the ray: built now";
    EXPECT_EQ(world.builtShapeCount(), 2);

    auto& mesh = *near->getComponent<MeshCollider>()->mesh;
    for (glm::vec3& p : mesh.positions)
        p.x += 5;
    mesh.markChanged();
    EXPECT_EQ(hitAlongZ({5, 0, -10}), "Near") << "the edited mesh, built again";
    // The ray starts behind Side, which ends at 2.5, and Near's points are off at x 5, so Far is
    // reached for the first time and built.
    EXPECT_EQ(hitAlongZ({0, 0, 3}), "Far");
    // Builds so far: Near, Side, Near after the edit, Far. Near's second build replaced its first,
    // so three shapes are held.
    EXPECT_EQ(world.meshBuildCount(), 4);
    EXPECT_EQ(world.builtShapeCount(), 3);

    Scene::current().destroy(*side);
    runFrames(1);
    EXPECT_EQ(hitAlongZ({0, 0, -10}), "Far");
    EXPECT_EQ(world.builtShapeCount(), 2) << "no collider holds the side cube's mesh";
    near->getComponent<MeshCollider>()->enabled = false;
    EXPECT_EQ(hitAlongZ({5, 0, -10}), "");
    EXPECT_EQ(world.builtShapeCount(), 2) << "a disabled collider keeps its mesh built";
}

TEST_F(Raycast, ColliderTakesTheMeshFilterMeshAndIgnoresABrokenMesh) {
    auto object = Scene::current().createObject("Filtered");
    object->transform.position = {0, 0, 2};
    object->layer = 9;
    object->addComponent<MeshFilter>()->mesh = triangleStrip();
    object->addComponent<MeshCollider>();
    EXPECT_EQ(hitAlongZ({0.3f, 0.2f, -10}), "Filtered");

    LogCapture log;
    auto broken = triangleStrip();
    // The strip has six points, 0 to 5, so index 99 makes the mesh unusable. The collider's own
    // mesh comes before the filter's: the filter still holds a good strip, yet the ray goes on to
    // Near.
    broken->indices.back() = 99;
    object->getComponent<MeshCollider>()->mesh = broken;
    EXPECT_EQ(hitAlongZ({0.3f, 0.2f, -10}), "Near");
    EXPECT_EQ(log.count(LogLevel::Error, "\"Filtered\""), 1);
    near->transform.position.y = 0.5f; // a rebuild does not log it again
    EXPECT_EQ(hitAlongZ({0.3f, 0.2f, -10}), "Near");
    EXPECT_EQ(log.count(LogLevel::Error, "\"Filtered\""), 1);
}

TEST_F(Raycast, AFlatteningTransformIsNotHit) {
    // A zero scale leaves a matrix with no inverse. The collider is left out of the cast, not met
    // as a flat sheet at z 5.
    near->transform.scale = {1, 1, 0};
    EXPECT_EQ(hitAlongZ({0, 0, -10}), "Far");
    near->transform.position.x = nan;
    EXPECT_EQ(hitAlongZ({0, 0, -10}), "Far");
}

TEST_F(Raycast, WorldBoundsFollowTheTransform) {
    // The cube's 2 along x is turned onto z, so the box is 1 by 1 by 2 about the same centre.
    near->transform = {{1, 2, 3}, glm::angleAxis(glm::half_pi<float>(), glm::vec3(0, 1, 0)), {2, 1, 1}};
    const Bounds box = near->getComponent<MeshCollider>()->bounds();
    expectNear(box.center, {1, 2, 3}, "centre");
    expectNear(box.size, {1, 1, 2}, "size");
    far->transform = {{0, 0, 5}, {1, 0, 0, 0}, {-1, 1, 1}};
    // The strip's x 0 to 2 is mirrored to -2 to 0: min and max have to swap in x, and the box is
    // flat in z.
    far->getComponent<MeshCollider>()->mesh = triangleStrip();
    expectNear(far->getComponent<MeshCollider>()->bounds().min(), {-2, 0, 5}, "mirrored min");
    expectNear(far->getComponent<MeshCollider>()->bounds().max(), {0, 1, 5}, "mirrored max");
    far->getComponent<MeshCollider>()->enabled = false;
    expectNear(far->getComponent<MeshCollider>()->bounds().size, {0, 0, 0}, "disabled");
}

} // namespace

// Inside a steady run the placing is checked at its first cast only: a move made before the run
// shows, a move made inside it does not until the run ends; colliders that join or leave still
// show at once, and the run's end makes the next cast check again.
TEST_F(Raycast, ASteadyRunOfCastsChecksThePlacingAtItsFirstCast) {
    auto& world = PhysicsWorld::current();
    ASSERT_EQ(hitAlongZ({0, 0, -10}), "Near");
    near->transform.position.x = 3;
    {
        // The run lasts as long as this object, which ends with the block.
        const PhysicsWorld::SteadyCasts steady(world);
        EXPECT_EQ(hitAlongZ({0, 0, -10}), "Far") << "the move before the run";
        near->transform.position.x = 0;
        EXPECT_EQ(hitAlongZ({0, 0, -10}), "Far") << "the move inside the run waits for its end";
        auto added = addCollider("Added", {0, 0, 1});
        EXPECT_EQ(hitAlongZ({0, 0, -10}), "Added") << "a collider that joined";
        // The joining and the leaving make the world place again, which also picks up Near's move
        // to x 0, made earlier in the run; a stale placing would give Far here.
        Scene::current().destroy(*added->getComponent<MeshCollider>());
        runFrames(1);
        EXPECT_EQ(hitAlongZ({0, 0, -10}), "Near") << "a collider that left places again";
    }
    near->transform.position.x = 3;
    EXPECT_EQ(hitAlongZ({0, 0, -10}), "Far") << "after the run";
}
