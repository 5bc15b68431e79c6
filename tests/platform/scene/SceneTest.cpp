/*
 * Checks how the scene drives component hooks and how objects are found and destroyed. Recorder
 * components write each hook call to a log shared by the test, and comparing that log after
 * runFrames shows the order across passes and objects. Creation is deferred until the scene starts
 * with its first frame, so a test can fill in a component's fields after adding it. Destruction is
 * likewise deferred, to the end of the frame.
 */
#include "platform/scene/Scene.h"
#include "support/platform/FreshPlatform.h"

#include <string>
#include <vector>

using namespace platform;
using atlas::test::runFrames;

namespace {

// The hooks use log without a null check, so a test has to set it before the first frame; the
// deferred onCreate leaves room for that.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void onCreate() override { log->push_back(tag + ":create"); }
    void update() override { log->push_back(tag + ":update"); }
    void lateUpdate() override { log->push_back(tag + ":late"); }
    void onGui() override { log->push_back(tag + ":gui"); }
    void onDestroy() override { log->push_back(tag + ":destroy"); }
};

using SceneObjects = atlas::test::FreshPlatform;

TEST_F(SceneObjects, PassesRunInOrderForEnabledComponentsOfActiveObjects) {
    std::vector<std::string> log;
    auto a = Scene::current().createObject("A")->addComponent<Recorder>();
    a->log = &log, a->tag = "a";
    auto b = Scene::current().createObject("B")->addComponent<Recorder>();
    b->log = &log, b->tag = "b";
    runFrames(1);
    // Each pass goes over all components before the next pass begins, so the entries are grouped
    // by hook and not by object.
    EXPECT_EQ(log, (std::vector<std::string>{"a:create", "b:create", "a:update", "b:update", "a:late",
                                             "b:late", "a:gui", "b:gui"}));
    log.clear();
    // One component is switched off itself and the other through its object; either way none of
    // its hooks may run, so the cleared log stays empty.
    a->enabled = false;
    b->sceneObject().active = false;
    runFrames(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneObjects, LatePassRunsByLateOrderThenSceneOrder) {
    std::vector<std::string> log;
    // The order here is deliberately mixed. Sorting by lateOrder gives -5, 0, 0, 100, and the tie
    // between "a" and "b" is settled by their order in the scene.
    const std::pair<const char*, int> components[] = {{"last", 100}, {"a", 0}, {"first", -5}, {"b", 0}};
    for (auto [tag, order] : components) {
        auto c = Scene::current().createObject(tag)->addComponent<Recorder>();
        c->log = &log, c->tag = tag, c->lateOrder = order;
    }
    runFrames(1);
    std::vector<std::string> late;
    for (auto& line : log)
        if (line.ends_with(":late")) late.push_back(line);
    EXPECT_EQ(late, (std::vector<std::string>{"first:late", "a:late", "b:late", "last:late"}));
}

TEST_F(SceneObjects, FindsByNameTypeAndTypeName) {
    auto object = Scene::current().createObject("RESOURCES");
    auto recorder = object->addComponent<Recorder>();
    std::vector<std::string> log;
    recorder->log = &log;
    EXPECT_EQ(Scene::current().find("RESOURCES"), object.get());
    EXPECT_EQ(Scene::current().find("NOPE"), nullptr);
    EXPECT_EQ(object->getComponent<Recorder>(), recorder);
    EXPECT_EQ(object->getComponent("Recorder"), recorder);
    EXPECT_EQ(Scene::current().findComponent<Recorder>(), recorder);
}

TEST_F(SceneObjects, DestructionTakesEffectAtTheEndOfTheFrame) {
    std::vector<std::string> log;
    auto parent = Scene::current().createObject("P");
    auto child = Scene::current().createObject("C", parent.get());
    auto recorder = child->addComponent<Recorder>();
    recorder->log = &log, recorder->tag = "c";
    runFrames(1);
    Ref<SceneObject> childRef(child);
    Ref<Recorder> recorderRef(recorder);
    // The test gives up its own shared pointers so that the two Refs show only whether the scene
    // still keeps the objects.
    child.reset();
    recorder.reset();
    Scene::current().destroy(*parent);
    EXPECT_TRUE(childRef); // still there until the frame ends
    // A doomed object can no longer be found by name, even though it still exists, and this
    // reaches children of the destroyed parent.
    EXPECT_EQ(Scene::current().find("C"), nullptr);
    parent.reset();
    runFrames(1);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    EXPECT_EQ(log.back(), "c:destroy");
}

// Takes the log through its constructor because, once the scene has started, onCreate runs inside
// addComponent, before a caller could set a field.
struct Tagged : Component {
    Tagged(std::vector<std::string>* log) : log(log) {}
    std::vector<std::string>* log;
    void onCreate() override { log->push_back("created"); }
};

TEST_F(SceneObjects, ComponentsAddedAfterStartAreCreatedAtOnce) {
    std::vector<std::string> log;
    auto object = Scene::current().createObject("T");
    object->addComponent<Tagged>(&log);
    EXPECT_TRUE(log.empty()); // the authored scene is created as a whole when it starts
    runFrames(1);
    EXPECT_EQ(log.size(), 1u);
    object->addComponent<Tagged>(&log);
    EXPECT_EQ(log.size(), 2u);
}

} // namespace
