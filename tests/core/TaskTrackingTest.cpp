/*
 * Exercises the tracking of jobs, each a MultiTASK with items in slots, and the global registry
 * that finds jobs by ID. A job counts the items added and the items ready and derives its percent
 * from the two. Completing an item updates its job and then passes the result, error flag and
 * message to the items waiting on it, which may belong to other jobs, so one completion can run
 * along a chain. The registry puts a new job in the first free slot and later drops finished jobs
 * by their age in frames. Its tests rebuild the globals before and after, so jobs do not leak
 * between them.
 */
#include "core/GV.h"
#include "core/MultiTASK.h"
#include "core/TASK_lib.h"
#include "core/TaskItem.h"
#include "platform/base/FrameClock.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "support/platform/FreshPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using KES::TASK_lib::MultiTASK;
using KES::TASK_lib::TASK_ITEM;
using platform::LogCapture;
using platform::LogLevel;

namespace {

std::shared_ptr<MultiTASK> multi(const std::string& id) {
    return std::make_shared<MultiTASK>(id);
}
// The first ID names the item within its job, and two items may share it. The second becomes
// ITEM_ID, the resource the item is about, which FileUNFOUND_CleanTASKS searches for.
std::shared_ptr<TASK_ITEM> item(const std::string& id, const std::string& itemId = "") {
    return std::make_shared<TASK_ITEM>(id, itemId);
}

struct TaskItems : atlas::test::FreshPlatform {};

} // namespace

TEST_F(TaskItems, FreshRecordsHaveTheirInitialValues) {
    auto mt = multi("job");
    EXPECT_EQ(mt->ID(), "job");
    EXPECT_FALSE(mt->NULL_);
    // The five slots exist from the start but are empty, so tasks.size() is room and not the
    // number of items; Count gives that number.
    EXPECT_EQ(mt->tasks.size(), 5u);
    EXPECT_EQ(mt->percent, 0);
    EXPECT_EQ(mt->first(), nullptr);
    EXPECT_EQ(mt->main(), nullptr);

    auto ti = std::make_shared<TASK_ITEM>("only");
    EXPECT_EQ(ti->ITEM_ID, "");
    EXPECT_FALSE(ti->ready);
    EXPECT_FALSE(ti->error);
    EXPECT_TRUE(ti->WaitingTASKs.empty());
    EXPECT_TRUE(ti->rootTASK.expired());

    EXPECT_EQ(multi("")->ID().rfind("TemporalID#", 0), 0u);
    EXPECT_NE(multi("")->ID(), multi("")->ID());
}

TEST_F(TaskItems, PercentFollowsTheCounts) {
    struct Case {
        int added;
        int readied;
        float percent;
    };
    // Percent is a fraction from 0 to 1: one of four ready gives 0.25. A job without items gives
    // 0, where dividing 0 by 0 would give NaN.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 0}, Case{1, 1, 1}, Case{4, 1, 0.25f}, Case{4, 4, 1}}) {
        auto mt = multi("job");
        std::vector<std::shared_ptr<TASK_ITEM>> items;
        for (int i = 0; i < c.added; ++i)
            items.push_back(mt->Add_ITEM(item(std::to_string(i))));
        for (int i = 0; i < c.readied; ++i)
            mt->Set_ITEM_Ready(items[static_cast<std::size_t>(i)]);
        mt->RefreshPercent();
        EXPECT_FLOAT_EQ(mt->percent, c.percent) << c.added << " added, " << c.readied << " ready";
        EXPECT_EQ(mt->Count, static_cast<float>(c.added));
    }
}

TEST_F(TaskItems, ItemSlotsDoubleTwoBeforeFull) {
    struct Case {
        int items;
        std::size_t slots;
    };
    // The slots double when an item arrives with only two left. The fourth arrives with 3 of 5
    // used and makes 10, the ninth with 8 of 10 makes 20, and the nineteenth with 18 of 20 makes
    // 40.
    for (const Case c : {Case{3, 5}, Case{4, 10}, Case{8, 10}, Case{9, 20}, Case{18, 20}, Case{19, 40}}) {
        auto mt = multi("job");
        for (int i = 0; i < c.items; ++i)
            mt->Add_ITEM(item(std::to_string(i)));
        EXPECT_EQ(mt->tasks.size(), c.slots) << c.items << " items";
        EXPECT_EQ(mt->tasks[static_cast<std::size_t>(c.items - 1)]->ID(), std::to_string(c.items - 1));
    }
}

TEST_F(TaskItems, AddingLinksTheItemToItsMultiTask) {
    auto mt = multi("job");
    auto ti = mt->Add_ITEM(item("Main", "res"));
    EXPECT_EQ(ti->rootTASK.lock(), mt);
    // main() goes by the ID "Main" and first() by position; here both lead to the same item.
    EXPECT_EQ(mt->main(), ti);
    EXPECT_EQ(mt->first(), ti);
    EXPECT_EQ(ti->StringPath(), "MultiTASK,job,Main");
}

TEST_F(TaskItems, ReadyByIdSkipsItemsAlreadyReady) {
    auto mt = multi("job");
    auto a = mt->Add_ITEM(item("same"));
    auto b = mt->Add_ITEM(item("same"));
    mt->Add_ITEM(item("other"));

    // Completing by ID takes the first item of that name that is not ready yet, so repeated calls
    // work through the duplicates in slot order. After two calls, 2 of 3 items are ready.
    EXPECT_EQ(mt->Set_ITEM_Ready("same"), a);
    EXPECT_EQ(mt->Set_ITEM_Ready("same"), b);
    EXPECT_TRUE(b->ready);
    EXPECT_FLOAT_EQ(b->percent, 1);
    EXPECT_FLOAT_EQ(mt->Count_Ready, 2);
    EXPECT_FLOAT_EQ(mt->percent, 2.0f / 3.0f);

    LogCapture cap;
    // Both items named "same" are done, so a third call returns null, logs an error and leaves the
    // count alone.
    EXPECT_EQ(mt->Set_ITEM_Ready("same"), nullptr);
    EXPECT_FLOAT_EQ(mt->Count_Ready, 2);
    EXPECT_EQ(cap.count(LogLevel::Error, "NOSE ENCUENTRA EL ITEM DEL TASK: same en la tarea:   job"), 1);
}

TEST_F(TaskItems, ReadyingTheSameItemTwiceCountsOnce) {
    auto mt = multi("job");
    auto a = mt->Add_ITEM(item("a"));
    mt->Add_ITEM(item("b"));
    mt->Set_ITEM_Ready(a);
    // An item already ready is not counted again, so the job stays at 1 of 2. Without that rule
    // percent would reach 1 with an item still pending.
    mt->Set_ITEM_Ready(a);
    EXPECT_FLOAT_EQ(mt->Count_Ready, 1);
    EXPECT_FLOAT_EQ(mt->percent, 0.5f);
}

TEST_F(TaskItems, UnknownItemIdsLogAndChangeNothing) {
    auto mt = multi("job");
    auto a = mt->Add_ITEM(item("a"));
    LogCapture cap;
    mt->Set_ITEM_Percent("a", 0.5f);
    mt->Set_ITEM_Percent("zz", 0.7f);
    EXPECT_EQ(mt->Find_ITEM("a"), a);
    EXPECT_EQ(mt->Find_ITEM("zz"), nullptr);
    EXPECT_TRUE(mt->Check_ITEM("a"));
    EXPECT_FALSE(mt->Check_ITEM("zz"));

    EXPECT_FLOAT_EQ(a->percent, 0.5f);
    // An item's own percent does not feed into the job's, which counts only items that are ready.
    EXPECT_FLOAT_EQ(mt->percent, 0);
    // Three calls above name the unknown ID but only two lines are logged, so one of those lookups
    // is silent.
    ASSERT_EQ(cap.lines().size(), 2u);
    for (const auto& line : cap.lines()) {
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_EQ(line.text, "NOSE ENCUENTRA EL ITEM DEL TASK: zz en la tarea:   job");
    }
}

TEST_F(TaskItems, LogListsThePendingItems) {
    auto mt = multi("job");
    mt->Add_ITEM(item("a", "res-a"));
    auto b = mt->Add_ITEM(item("b", "res-b"));
    mt->Add_ITEM(item("c", "res-c"));
    mt->Set_ITEM_Percent("c", 0.5f);
    mt->Set_ITEM_Ready(b);
    LogCapture cap;
    mt->Log();
    ASSERT_EQ(cap.lines().size(), 2u);
    // A line gives the slot, the item's ID, its ITEM_ID and its percent. The finished item in slot
    // 1 is left out without renumbering, so the next line starts with 2.
    EXPECT_EQ(cap.lines()[0].text, "0  Pendiente:   a  res-a  0");
    EXPECT_EQ(cap.lines()[1].text, "2  Pendiente:   c  res-c  0.5");
    EXPECT_EQ(cap.lines()[1].level, LogLevel::Message);
}

TEST_F(TaskItems, DeleteRetiresTheMultiTask) {
    auto mt = multi("job");
    auto a = mt->Add_ITEM(item("a"));
    mt->Set_ITEM_Ready(a);
    mt->Delete();
    EXPECT_TRUE(mt->NULL_);
    // The job takes a generated ID, so a search for "job" no longer reaches it.
    EXPECT_EQ(mt->ID().rfind("TemporalID#", 0), 0u);
    // No slots are left at all, so adding an item later has to make new ones; doubling a size of 0
    // would give no room.
    EXPECT_TRUE(mt->tasks.empty());
    EXPECT_EQ(mt->first(), nullptr);
    EXPECT_EQ(mt->Count, 0);
    EXPECT_EQ(mt->Count_Ready, 0);
    EXPECT_EQ(mt->percent, 0);
    // Still usable by the job that holds it.
    mt->Add_ITEM(item("late"));
    EXPECT_EQ(mt->first()->ID(), "late");
}

TEST_F(TaskItems, CompletingAnItemWithoutMultiTaskChangesNothing) {
    auto lone = item("lone");
    auto other = multi("other");
    auto waiting = other->Add_ITEM(item("w"));
    lone->Add_WaitingTask(waiting);
    lone->server_msg = "text";
    // An item that was not added to a job is returned unchanged: it is not marked ready and
    // nothing is passed to its waiters. This differs from an item whose job existed and has since
    // been destroyed, which still completes.
    EXPECT_EQ(lone->Set_ITEM_Ready(), lone);
    EXPECT_FALSE(lone->ready);
    EXPECT_EQ(waiting->server_msg, "");
}

TEST_F(TaskItems, WaitingItemsInheritResultAndPrefixedMessages) {
    // The waiters receive the same prefix whether the source failed or not, so the word ERROR in a
    // message proves nothing; the error flag has to be read.
    for (const bool failed : {false, true}) {
        auto first = multi("first");
        auto second = multi("second");
        auto a = first->Add_ITEM(item("A", "res"));
        auto w1 = second->Add_ITEM(item("W1", "res"));
        auto w2 = second->Add_ITEM(item("W2", "res"));
        a->Add_WaitingTask(w1);
        // The waiters form a chain. Completing A completes W1, which completes W2, and each step
        // puts its own source in front, so W2's message names W1 first and A second.
        w1->Add_WaitingTask(w2);

        auto result = std::make_shared<KES::ATLAS_OBJECT>();
        a->atlas_object = result;
        a->error = failed;
        a->server_msg = "reply";
        a->resource_id = "rid";
        a->Set_ITEM_Ready();

        EXPECT_TRUE(a->ready);
        EXPECT_FLOAT_EQ(first->percent, 1);
        EXPECT_FLOAT_EQ(second->percent, 1);
        EXPECT_EQ(w1->server_msg, "[ERROR HEREDADO DE LA TAREA A ]reply");
        EXPECT_EQ(w2->server_msg, "[ERROR HEREDADO DE LA TAREA W1 ][ERROR HEREDADO DE LA TAREA A ]reply");
        for (const auto& w : {w1, w2}) {
            EXPECT_TRUE(w->ready);
            EXPECT_EQ(w->error, failed);
            EXPECT_EQ(w->atlas_object, result);
            // The resource ID is not handed on, unlike the result object, error flag and message.
            EXPECT_EQ(w->resource_id, "");
        }
    }
}

TEST_F(TaskItems, CompletingAgainPassesTheResultOnAgain) {
    auto mt = multi("job");
    auto a = mt->Add_ITEM(item("A"));
    // This job is a temporary and is gone at the end of the line, so the waiting item completes
    // below without one.
    auto late = multi("late")->Add_ITEM(item("L"));
    a->Set_ITEM_Ready();
    a->Add_WaitingTask(late);
    a->server_msg = "second";
    // The waiter was added after the first completion and has missed it. Completing again reaches
    // it with the present message, while the job's count stays at 1.
    a->Set_ITEM_Ready();
    EXPECT_FLOAT_EQ(mt->Count_Ready, 1);
    EXPECT_TRUE(late->ready);
    EXPECT_EQ(late->server_msg, "[ERROR HEREDADO DE LA TAREA A ]second");
}

TEST_F(TaskItems, AnItemOutlivingItsMultiTaskStillCompletesItsWaiters) {
    auto waiting = multi("waiter");
    auto w = waiting->Add_ITEM(item("W"));
    std::shared_ptr<TASK_ITEM> orphan;
    {
        auto gone = multi("gone");
        orphan = gone->Add_ITEM(item("O"));
    }
    // The job went out of scope with the block above, so the item's link to it has expired. The
    // item still completes and serves its waiter, and the job's place in StringPath is left empty.
    orphan->Add_WaitingTask(w);
    orphan->Set_ITEM_Ready();
    EXPECT_TRUE(orphan->ready);
    EXPECT_TRUE(w->ready);
    EXPECT_EQ(w->server_msg, "[ERROR HEREDADO DE LA TAREA O ]");
    EXPECT_EQ(orphan->StringPath(), "MultiTASK,,O");
}

TEST_F(TaskItems, AWaitingCycleEndsWithAnError) {
    auto mt = multi("job");
    auto a = mt->Add_ITEM(item("A"));
    auto b = mt->Add_ITEM(item("B"));
    a->Add_WaitingTask(b);
    b->Add_WaitingTask(a);
    LogCapture cap;
    // Completion goes from A to B and back to A. It has to stop there with one error, or the two
    // items would call each other without end.
    a->Set_ITEM_Ready();
    EXPECT_TRUE(a->ready);
    EXPECT_TRUE(b->ready);
    EXPECT_EQ(cap.count(LogLevel::Error, "waits on itself"), 1);
    b->WaitingTASKs.clear(); // let both go
}

TEST_F(TaskItems, DeleteAfterInactiveDeletesOnlyAFinishedMultiTaskAfterTwentySeconds) {
    // A bare component that exists only to run the routine.
    struct Host : platform::Component {};
    auto host = platform::Scene::current().createObject("HOST")->addComponent<Host>();
    for (const bool finished : {true, false}) {
        auto mt = multi("job");
        auto a = mt->Add_ITEM(item("a"));
        if (finished) mt->Set_ITEM_Ready(a);
        host->startRoutine(mt->DeleteAfterInactive5min());
        // The test clock makes 64 frames a second, so 1279 frames end just before 20 seconds and
        // two more pass it. The wait is 20 seconds in spite of the 5min in the method's name.
        atlas::test::runFrames(64 * 20 - 1);
        EXPECT_FALSE(mt->NULL_) << "before 20 s";
        atlas::test::runFrames(2);
        // When the wait ends, a job with a pending item is left as it is and keeps its ID.
        EXPECT_EQ(mt->NULL_, finished);
        EXPECT_EQ(mt->ID() == "job", !finished);
    }
}

// ---- The registry ----------------------------------------------------------------------

namespace {

using KES::TASK_lib::Anadir_MultiTASK;
using KES::TASK_lib::Find_MultiTASK;

struct TaskRegistry : atlas::test::FreshPlatform {
    void SetUp() override {
        // The base fixture is set up before the globals are built, and the globals are rebuilt
        // before it is torn down, so each rebuild runs while the fixture's platform state is in
        // place.
        FreshPlatform::SetUp();
        KES::GV::Rebuild();
    }
    void TearDown() override {
        KES::GV::Rebuild();
        FreshPlatform::TearDown();
    }
    static KES::GV_packs::TASKS& reg() { return KES::GV::get().TASKS; }
    // Moves only the frame clock, without running the scene; that is enough because a job's age is
    // measured in frames.
    static void advanceFrames(int n) {
        for (int i = 0; i < n; ++i)
            platform::FrameClock::beginFrame(platform::FrameClock::fixedStep());
    }
    static std::shared_ptr<MultiTASK> finished(const std::string& id) {
        auto mt = multi(id);
        mt->Set_ITEM_Ready(mt->Add_ITEM(item("a")));
        return mt;
    }
    // IDs of the live entries, slot by slot, up to the first empty slot.
    static std::vector<std::string> liveIds() {
        // Retired jobs still lying in a slot are shown as "<deleted>", and reading stops at the
        // first empty slot. Entries left behind a gap would therefore be missing from the result
        // and fail the comparison.
        std::vector<std::string> ids;
        for (const auto& slot : reg().MultiTASKS) {
            if (!slot) break;
            ids.push_back(slot->NULL_ ? "<deleted>" : slot->ID());
        }
        return ids;
    }
};

} // namespace

TEST_F(TaskRegistry, RegistrationFillsTheFirstFreeSlot) {
    auto a = Anadir_MultiTASK(multi("a"));
    auto b = Anadir_MultiTASK(multi("b"));
    EXPECT_EQ(liveIds(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(reg().MultiTASKS_index, 2);

    // Delete retires the job but leaves it in its slot. Registration treats that slot as free, so
    // "c" takes slot 0 in front of "b".
    a->Delete();
    Anadir_MultiTASK(multi("c"));
    EXPECT_EQ(liveIds(), (std::vector<std::string>{"c", "b"}));
    // The index rises with each registration, even when an old slot is reused. Three registrations
    // give 3 although two jobs are live, so it must not be read as a count.
    EXPECT_EQ(reg().MultiTASKS_index, 3);

    auto m = KES::TASK_lib::Anadir_MultiTASK_withMain(multi("d"), "res-d");
    ASSERT_NE(m->main(), nullptr);
    EXPECT_EQ(m->main()->ITEM_ID, "res-d");
    EXPECT_EQ(Find_MultiTASK("d"), m);
}

TEST_F(TaskRegistry, FindTakesTheHighestSlotAndNeverMatchesAnEmptyId) {
    auto low = Anadir_MultiTASK(multi("same"));
    auto high = Anadir_MultiTASK(multi("same"));
    // With duplicate IDs the search returns the job in the highest slot, here the newer one. The
    // comparison is case-sensitive.
    EXPECT_EQ(Find_MultiTASK("same"), high);
    EXPECT_NE(Find_MultiTASK("same"), low);
    EXPECT_EQ(Find_MultiTASK("Same"), nullptr);
    EXPECT_EQ(Find_MultiTASK(""), nullptr);
    EXPECT_EQ(Find_MultiTASK("none"), nullptr);
}

TEST_F(TaskRegistry, CleaningDeletesFinishedMultiTasksOlderThan2000Frames) {
    struct Case {
        int age;
        bool deleted;
    };
    // The limit is strict: at exactly 2000 frames a finished job stays, and at 2001 it goes.
    for (const Case c : {Case{2000, false}, Case{2001, true}}) {
        KES::GV::Rebuild();
        platform::FrameClock::reset();
        auto old = Anadir_MultiTASK(finished("old"));
        auto open = Anadir_MultiTASK(multi("open"));
        open->Add_ITEM(item("pending"));
        // A job without items has a percent of 0, so it does not count as finished, however old it
        // is.
        auto empty = Anadir_MultiTASK(multi("empty"));
        advanceFrames(c.age);
        KES::TASK_lib::Delete_FINISHED_MultiTASKs();

        EXPECT_EQ(Find_MultiTASK("old") == nullptr, c.deleted) << "age " << c.age;
        EXPECT_EQ(old->NULL_, c.deleted);
        EXPECT_EQ(Find_MultiTASK("open"), open);
        EXPECT_EQ(Find_MultiTASK("empty"), empty);
        // With "old" gone, the last entry moves from slot 2 into slot 0, so "empty" now comes
        // before "open". Nothing moves when nothing is deleted.
        const auto expected = c.deleted ? std::vector<std::string>{"empty", "open"}
                                        : std::vector<std::string>{"old", "open", "empty"};
        EXPECT_EQ(liveIds(), expected);
    }
}

TEST_F(TaskRegistry, CleaningKeepsTheLiveEntriesPackedAndFindable) {
    for (const std::string id : {"a", "b", "c", "d", "e", "f"}) {
        // "b" and "d" are finished and will be old enough; the others have no items and stay open.
        Anadir_MultiTASK(id == "b" || id == "d" ? finished(id) : multi(id));
    }
    Find_MultiTASK("c")->Delete(); // retired by its own job
    // Cleaning now meets both cases: two finished jobs it must delete itself and one slot whose
    // job has already been retired. All three have to go, and "a", "e" and "f" remain without
    // gaps.
    advanceFrames(2001);
    KES::TASK_lib::Delete_FINISHED_MultiTASKs();

    const auto live = liveIds();
    EXPECT_EQ(live.size(), 3u);
    for (const auto& id : live)
        EXPECT_NE(id, "<deleted>");
    for (const std::string id : {"a", "e", "f"})
        EXPECT_NE(Find_MultiTASK(id), nullptr) << id;
    for (const std::string id : {"b", "c", "d"})
        EXPECT_EQ(Find_MultiTASK(id), nullptr) << id;
    // The index bounds the part of the registry that is searched. Three packed entries end in slot
    // 2, so it must be at least 2 or the last one could no longer be found.
    EXPECT_GE(reg().MultiTASKS_index + 1, static_cast<int>(live.size()));

    // Cleaning again with nothing to do keeps every entry in reach.
    KES::TASK_lib::Delete_FINISHED_MultiTASKs();
    EXPECT_EQ(liveIds(), live);
    for (const std::string id : {"a", "e", "f"})
        EXPECT_NE(Find_MultiTASK(id), nullptr) << id;
    Anadir_MultiTASK(multi("g"));
    EXPECT_EQ(liveIds().size(), 4u);
    EXPECT_NE(Find_MultiTASK("g"), nullptr);
}

TEST_F(TaskRegistry, CleaningAnEmptyRegistryLeavesTheIndexAtZero) {
    KES::TASK_lib::Delete_FINISHED_MultiTASKs();
    KES::TASK_lib::ReOrder_MultiTASK();
    // With nothing to pack, the index must stay at 0 and not step below it, or the next
    // registration would start from a bad position.
    EXPECT_EQ(reg().MultiTASKS_index, 0);
    Anadir_MultiTASK(multi("a"));
    EXPECT_NE(Find_MultiTASK("a"), nullptr);
}

TEST_F(TaskRegistry, RegistrationNearFullRunsTheCleaning) {
    Anadir_MultiTASK(finished("old"));
    advanceFrames(2001);
    // Sets the index close to the end instead of registering that many jobs. The next registration
    // then cleans first, which removes "old" and lets "fresh" take slot 0.
    reg().MultiTASKS_index = 497;
    auto fresh = Anadir_MultiTASK(multi("fresh"));
    EXPECT_EQ(Find_MultiTASK("old"), nullptr);
    EXPECT_EQ(Find_MultiTASK("fresh"), fresh);
    EXPECT_EQ(liveIds(), (std::vector<std::string>{"fresh"}));
}

TEST_F(TaskRegistry, AFullRegistryStillReturnsTheMultiTaskButCannotFindIt) {
    // Each job gets a pending item, so cleaning finds nothing it may delete and the registry stays
    // full.
    for (int i = 0; i < 500; ++i)
        Anadir_MultiTASK(multi("t" + std::to_string(i)))->Add_ITEM(item("x"));
    const int index = reg().MultiTASKS_index;
    // The caller still gets a working job, but it has no slot and cannot be found by ID. Code that
    // looks jobs up later must expect null here, although the index has risen as usual.
    auto extra = Anadir_MultiTASK(multi("extra"));
    EXPECT_EQ(extra->ID(), "extra");
    EXPECT_FALSE(extra->NULL_);
    EXPECT_EQ(Find_MultiTASK("extra"), nullptr);
    EXPECT_EQ(reg().MultiTASKS_index, index + 1);
    // The first, a middle and the last slot, to show that the extra job replaced none of them.
    for (const std::string id : {"t0", "t250", "t499"})
        EXPECT_NE(Find_MultiTASK(id), nullptr) << id;
}

TEST_F(TaskRegistry, UnfoundItemsCompleteAsFailuresInOnePass) {
    auto job = Anadir_MultiTASK(multi("job"));
    auto missing = job->Add_ITEM(item("1", "gone"));
    auto other = job->Add_ITEM(item("2", "here"));
    auto waiterTask = multi("waiter"); // not registered: reached only by waiting
    auto waiter = waiterTask->Add_ITEM(item("W", "gone"));
    missing->Add_WaitingTask(waiter);
    auto done = Anadir_MultiTASK(finished("done"));
    // Sets up a state that contradicts itself: the job stays at percent 1 while its item is marked
    // not ready. If the search looked only at the items, it would complete this one.
    done->tasks[0]->ITEM_ID = "gone";
    done->tasks[0]->ready = false; // a finished multi-task is not looked at

    LogCapture cap;
    KES::TASK_lib::FileUNFOUND_CleanTASKS("gone");

    EXPECT_TRUE(missing->ready);
    EXPECT_TRUE(missing->error);
    EXPECT_EQ(missing->server_msg, "FileUNFOUND");
    EXPECT_FALSE(other->ready);
    EXPECT_FLOAT_EQ(job->percent, 0.5f);
    // The waiter's job is not in the registry, so the search cannot see it. The item completes
    // because the failed item passes on its error flag and message.
    EXPECT_TRUE(waiter->ready);
    EXPECT_TRUE(waiter->error);
    EXPECT_EQ(waiter->server_msg, "[ERROR HEREDADO DE LA TAREA 1 ]FileUNFOUND");
    EXPECT_FALSE(done->tasks[0]->ready);
    // Only the item found directly is reported, not its waiter. The percent in the line is taken
    // after the item is completed: 1 of 2 gives 0.5.
    ASSERT_EQ(cap.lines().size(), 1u);
    EXPECT_EQ(cap.lines()[0].level, LogLevel::Warning);
    EXPECT_EQ(cap.lines()[0].text, "task found:1  percent 0.5");

    // Nothing about the id: returns at once and changes nothing.
    cap.clear();
    KES::TASK_lib::FileUNFOUND_CleanTASKS("nowhere");
    EXPECT_FALSE(other->ready);
    EXPECT_TRUE(cap.lines().empty());
}
