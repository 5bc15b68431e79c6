/*
 * Checks when coroutine routines started on a component resume, counted in frames. Most tests
 * start a routine on the fixture's host, advance the scene with runFrames and compare the trace
 * the routine left behind. Since mark adds the frame number to its text, such a comparison settles
 * order and timing together. The later tests end routines in other ways: by stopping the host from
 * outside or from within, and by destroying its object. The last one covers which predicates an
 * Until wait accepts.
 */
#include "platform/base/FrameClock.h"
#include "platform/scene/Scene.h"
#include "support/platform/FreshPlatform.h"

#include <string>
#include <vector>

using namespace platform;
using atlas::test::runFrames;

namespace {

class Host : public Component {};

struct SceneRoutines : atlas::test::FreshPlatform {
    std::shared_ptr<Host> host;
    std::vector<std::string> trace;
    void SetUp() override {
        FreshPlatform::SetUp();
        host = Scene::current().createObject("HOST")->addComponent<Host>();
    }
    // An entry such as "b@1" says that b was reached while the frame count was 1; entries written
    // before any frame has run carry 0.
    void mark(const std::string& what) {
        trace.push_back(what + "@" + std::to_string(FrameClock::frameCount()));
    }
};

TEST_F(SceneRoutines, FirstStepRunsInsideStart) {
    auto r = [this]() -> Routine {
        mark("a");
        co_await wait::NextFrame{};
        mark("b");
    };
    // The body runs up to its first co_await inside this call, so "a" is recorded with frame 0.
    // The coroutine reaches its captures through the closure r, which therefore has to outlive the
    // routine's last step.
    host->startRoutine(r());
    EXPECT_EQ(trace, (std::vector<std::string>{"a@0"}));
    runFrames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a@0", "b@1"}));
}

TEST_F(SceneRoutines, EachWaitKindResumesWhenItShould) {
    bool flag = false;
    auto r = [&]() -> Routine {
        co_await wait::NextFrame{};
        mark("next");
        co_await wait::Seconds{0.5}; // 32 frames of 1/64 s
        mark("seconds");
        co_await wait::Until{[&] { return flag; }};
        mark("until");
        co_await wait::EndOfFrame{};
        mark("end");
    };
    host->startRoutine(r());
    // The half second starts at frame 1 and ends at 1 + 32 = 33, so after 40 frames the routine is
    // held by Until alone. The flag set next is seen in frame 41, and EndOfFrame resumes later in
    // that same frame.
    runFrames(40);
    flag = true;
    runFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"next@1", "seconds@33", "until@41", "end@41"}));
}

TEST_F(SceneRoutines, EndOfFrameRunsAfterTheGuiPass) {
    struct Gui : Component {
        std::vector<std::string>* trace;
        void onGui() override { trace->push_back("gui"); }
        void update() override { trace->push_back("update"); }
    };
    auto gui = Scene::current().createObject("GUI")->addComponent<Gui>();
    gui->trace = &trace;
    auto r = [this]() -> Routine {
        co_await wait::EndOfFrame{};
        trace.push_back("end");
    };
    host->startRoutine(r());
    runFrames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"update", "gui", "end"}));
}

TEST_F(SceneRoutines, WaitingOnAnotherRoutineResumesWhenItEnds) {
    auto child = [this]() -> Routine {
        co_await wait::NextFrame{};
        co_await wait::NextFrame{};
        mark("child");
    };
    auto parent = [&]() -> Routine {
        co_await host->startRoutine(child());
        mark("parent");
        // The inner routine ends during its own start, so the wait finds it done and the parent
        // goes on without losing a frame. It captures nothing, so its temporary closure may vanish
        // at once.
        co_await host->startRoutine([]() -> Routine { co_return; }());
        mark("parent-again");
    };
    host->startRoutine(parent());
    runFrames(3);
    EXPECT_EQ(trace, (std::vector<std::string>{"child@2", "parent@2", "parent-again@2"}));
}

TEST_F(SceneRoutines, StopAllEndsEveryRoutineOfTheHostAndReleasesWaiters) {
    auto other = Scene::current().createObject("OTHER")->addComponent<Host>();
    auto forever = [this]() -> Routine {
        while (true)
            co_await wait::NextFrame{};
    };
    RoutineHandle a = host->startRoutine(forever());
    host->startRoutine(forever());
    auto waiter = [&]() -> Routine {
        co_await a;
        mark("released");
    };
    // The waiter belongs to another host, otherwise stopping the first host would end it too
    // instead of releasing it.
    other->startRoutine(waiter());
    runFrames(2);
    // No frame runs between this call and the check of the trace, so the waiter must resume within
    // the call itself.
    host->stopAllRoutines();
    EXPECT_TRUE(a.done());
    EXPECT_EQ(Scene::current().routines().activeCount(host.get()), 0u);
    EXPECT_EQ(trace, (std::vector<std::string>{"released@2"}));
}

TEST_F(SceneRoutines, ARoutineMayStopItsOwnHost) {
    auto r = [this]() -> Routine {
        co_await wait::NextFrame{};
        // The step that is running carries on to its next co_await, which is why "after-stop" is
        // still recorded; after that the routine is not resumed.
        host->stopAllRoutines();
        mark("after-stop");
        co_await wait::NextFrame{};
        mark("never");
    };
    auto handle = host->startRoutine(r());
    runFrames(3);
    EXPECT_TRUE(handle.done());
    EXPECT_EQ(trace, (std::vector<std::string>{"after-stop@1"}));
}

TEST_F(SceneRoutines, DestroyingTheHostStopsItsRoutinesAtTheEndOfTheFrame) {
    auto r = [this]() -> Routine {
        while (true) {
            co_await wait::NextFrame{};
            mark("tick");
        }
    };
    host->startRoutine(r());
    runFrames(1);
    // The fixture still holds a shared_ptr to the component, so what stops the routine is the
    // scene's destruction of the object, not the end of the component's life.
    Scene::current().destroy(host->sceneObject());
    runFrames(3);
    // The destruction asked for between frames 1 and 2 takes effect at the end of frame 2.
    EXPECT_EQ(trace, (std::vector<std::string>{"tick@1", "tick@2"}));
}

} // namespace

TEST_F(SceneRoutines, UntilTakesOnlyPredicatesWithoutOwningCaptures) {
    auto owned = std::make_shared<int>(1);
    const int* plain = owned.get();
    auto owning = [owned] { return *owned == 2; };
    auto borrowing = [plain] { return *plain == 2; };
    // The check happens at compile time: a capture that owns a shared_ptr is rejected, while a raw
    // pointer to the same int is accepted.
    static_assert(!std::is_constructible_v<wait::Until, decltype(owning)>);
    static_assert(std::is_constructible_v<wait::Until, decltype(borrowing)>);
    // The pointer comes in as a by-value parameter because parameters are copied into the
    // coroutine frame, which lives as long as the routine does; the predicate may then borrow from
    // it across the wait.
    auto r = [](std::shared_ptr<int> p) -> Routine {
        const int* value = p.get(); // the frame owns p; the wait borrows it
        co_await wait::Until{[value] { return *value == 2; }};
    };
    auto handle = host->startRoutine(r(owned));
    runFrames(2);
    EXPECT_FALSE(handle.done());
    *owned = 2;
    runFrames(2);
    EXPECT_TRUE(handle.done());
}
