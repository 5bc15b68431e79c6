// The resource lookup: the registry, the disk cache, the offline edition and the server, the
// pending receivers, the ready-to-load list and its drain by the hand-over.
#include "ReplyFixture.h"

#include "core/ObjDat.h"
#include "net/CacheIndex.h"
#include "net/CacheWriter.h"
#include "peer/ReplyRecords.h"
#include "platform/base/LogCapture.h"

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;
using atlas::peer::ReplyRecords;
using atlas::test::runFrames;
using KES::AtlasType;
using KES::RECIPIENTES_PENDIENTES_mainclass;
using platform::LogLevel;

// The tests follow an item through three shared places: the registry Resources_ARRAY, the queue
// RECIPIENTES_PENDIENTES of those waiting for it, and Resources_ReadyToLoad, which a frame drains
// to match arrived items with their receivers. New_Resource_Counter and count tell how many
// entries the last two hold.
class ResourceLookup : public atlas::test::ReplyFixture {
  protected:
    // Puts a bare record straight into the registry. It isn't listed as ready, so by itself it
    // triggers no hand-over.
    static std::shared_ptr<KES::ATLAS_OBJECT> held(const std::string& id,
                                                   AtlasType type = AtlasType::ATLAS_Mesh) {
        auto record = std::make_shared<KES::ATLAS_OBJECT>();
        record->SetID(id);
        resources().Resources_ARRAY.Anadir_O_Actualizar_ObjArray(record, type);
        return record;
    }
    // Puts the receiver last so that tests can leave it out; the call below takes it before the
    // instruction.
    static void lookup(const std::shared_ptr<KES::TASK_lib::TASK_ITEM>& TI, const std::string& id,
                       I instruction, Recipiente receiver = Recipiente()) {
        resources().Buscar_RECURSO_O_DESCARGAR(TI, id, std::move(receiver), instruction);
    }
};

TEST_F(ResourceLookup, ARegisteredItemIsHandedOverAtTheNextFrameWithoutARequest) {
    const auto record = held("m1");
    auto TI = task("m1");
    lookup(TI, "m1", I::DownloadMESH, Recipiente(std::string("receiver")));
    // The task gets its object during the lookup, but ready is set only by the hand-over in the
    // next frame. Code that waits must test ready and not the object.
    EXPECT_EQ(TI->atlas_object, record);
    EXPECT_EQ(resources().New_Resource_Counter, 1);
    EXPECT_FALSE(TI->ready);
    runFrames(1);
    EXPECT_TRUE(TI->ready);
    EXPECT_FALSE(TI->error);
    EXPECT_EQ(resources().New_Resource_Counter, 0);
    EXPECT_EQ(resources().RECIPIENTES_PENDIENTES.count, 0);
    // Ten further frames, so that a request sent late would be noticed too.
    runFrames(10);
    EXPECT_TRUE(transport->requests().empty());
}

TEST_F(ResourceLookup, AForcedDownloadDoesNotUseTheRegisteredCopy) {
    held("m1");
    resources().DESCARGAR_RECURSO(task("m1"), "m1", Recipiente(), I::DownloadMESH);
    // The item is registered, yet a download holding its id is queued: DESCARGAR_RECURSO goes past
    // the registry check that the plain lookup makes.
    EXPECT_NE(net().DESCARGAS_PENDIENTES_ARRAY.FirstHolding("m1"), nullptr);
}

TEST_F(ResourceLookup, AnEmptyIdDoesNothing) {
    auto TI = task("");
    lookup(TI, "", I::DownloadMESH, Recipiente(1));
    // The receiver isn't queued either; with an empty id no item could arrive to release it.
    EXPECT_EQ(resources().RECIPIENTES_PENDIENTES.count, 0);
    EXPECT_EQ(net().descargas_pendientes, 0);
    EXPECT_FALSE(TI->ready);
}

TEST_F(ResourceLookup, TwoLookupsOfOneItemSendOneRequestAndServeBothReceivers) {
    auto first = task("e1");
    auto second = task("e1");
    lookup(first, "e1", I::DownloadESTRUCTURE, Recipiente(1));
    lookup(second, "e1", I::DownloadESTRUCTURE, Recipiente(2));
    // Each lookup queues its own receiver even though the second adds no request. The one reply
    // must then serve both.
    EXPECT_EQ(resources().RECIPIENTES_PENDIENTES.count, 2);
    ASSERT_TRUE(runUntil([&] { return first->ready && second->ready; }, 400));
    EXPECT_EQ(transport->requests().size(), 1u);
    EXPECT_EQ(first->atlas_object, resources().Resources_ARRAY.Find("e1"));
    // Both tasks share the registered object; neither gets a copy.
    EXPECT_EQ(second->atlas_object, first->atlas_object);
    EXPECT_FALSE(second->error);
}

TEST_F(ResourceLookup, ACachedItemIsServedWithoutARequestOnlyForCacheableKinds) {
    const std::string record = ReplyRecords::recordFor("DownloadMESH", "c1");
    KES::CACHE_lib::WriteDataCache(ResourceInf("c1"), I::DownloadMESH,
                                   std::vector<uint8_t>(record.begin(), record.end()));
    // Run after the record is written, so that the cache lookup below can find it.
    KES::CACHE_lib::VolatilCache_Prepare();
    auto TI = task("c1");
    lookup(TI, "c1", I::DownloadMESH);
    // A cached item is read and registered within the lookup itself, before any frame runs.
    ASSERT_NE(resources().Resources_ARRAY.Find("c1"), nullptr);
    runFrames(1);
    EXPECT_TRUE(TI->ready);
    EXPECT_TRUE(transport->requests().empty());
    EXPECT_EQ(net().descargas_pendientes, 0);
    // The same id asked for with an operation that is never cached goes to the server.
    resources().Resources_ARRAY.Delete("c1");
    // The registry copy was deleted first, otherwise it would answer and the cache rule would not
    // be reached.
    lookup(task("c1"), "c1", I::DownloadWELCOME_MSG);
    EXPECT_EQ(net().descargas_pendientes, 1);
}

// Offline the registry keeps no more than ten items; a translation asked for twice before it is
// handed over (a structure's two names) is read from the cache once and serves both receivers.
TEST_F(ResourceLookup, OfflineATranslationListedAsReadyServesASecondLookupOfIt) {
    const std::string id = "t_000000000007";
    const std::string record = ReplyRecords::translation("siete", "seven");
    KES::CACHE_lib::WriteDataCache(ResourceInf(id), I::DownloadTRANSLATION,
                                   std::vector<uint8_t>(record.begin(), record.end()));
    KES::CACHE_lib::VolatilCache_Prepare();
    KES::GV::get().OFFMODE.offline = true;
    // Ten items fill the offline registry, so the translation can't be registered and the ready
    // list is the one place that still holds it.
    for (int i = 0; i < 10; ++i)
        held("r" + std::to_string(i));
    auto first = task(id);
    auto second = task(id);
    lookup(first, id, I::DownloadTRANSLATION, Recipiente(1));
    ASSERT_EQ(resources().New_Resource_Counter, 1);
    // Kept to compare by identity: the second lookup must reuse this very object, not an equal one
    // read again.
    const auto arrived = resources().Resources_ReadyToLoad[0];
    EXPECT_EQ(resources().Resources_ARRAY.Find(id), nullptr);
    lookup(second, id, I::DownloadTRANSLATION, Recipiente(2));
    // The same object is listed twice, one entry per lookup, and both receivers are served in one
    // frame.
    EXPECT_EQ(resources().New_Resource_Counter, 2);
    EXPECT_EQ(resources().Resources_ReadyToLoad[1], arrived);
    EXPECT_EQ(second->atlas_object, arrived);
    runFrames(1);
    EXPECT_TRUE(first->ready);
    EXPECT_TRUE(second->ready);
    EXPECT_EQ(first->atlas_object, arrived);
    EXPECT_EQ(second->atlas_object, arrived);
    EXPECT_EQ(resources().RECIPIENTES_PENDIENTES.count, 0);
    // A forced download does not take the listed copy.
    lookup(task(id), id, I::DownloadTRANSLATION);
    const auto listed = resources().New_Resource_Counter;
    resources().DESCARGAR_RECURSO(task(id), id, Recipiente(), I::DownloadTRANSLATION);
    // The forced download adds an entry of its own at index listed, and it holds a newly read
    // object.
    EXPECT_EQ(resources().New_Resource_Counter, listed + 1);
    EXPECT_NE(resources().Resources_ReadyToLoad[static_cast<std::size_t>(listed)], arrived);
    EXPECT_TRUE(transport->requests().empty());
}

TEST_F(ResourceLookup, OfflineAMissIsAMarkerAndTheRegistryKeepsTenItems) {
    KES::GV::get().OFFMODE.offline = true;
    auto TI = task("gone");
    lookup(TI, "gone", I::DownloadTEXTURE, Recipiente(std::vector<std::string>{"ESTRUCTURE"}));
    // The miss is stored in the registry under the id asked for, as an object of its own type. The
    // cast gives null for an ordinary record, so it also proves which kind was stored.
    const auto marker =
        std::dynamic_pointer_cast<KES::ATLAS_NOTFOUND>(resources().Resources_ARRAY.Find("gone"));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->error_msg, "Not found in cache whith offline mode");
    runFrames(1);
    EXPECT_TRUE(TI->ready);
    EXPECT_TRUE(TI->error);
    EXPECT_EQ(TI->server_msg, "FileUNFOUND");
    EXPECT_TRUE(transport->requests().empty());

    // Clears the marker as well, so the ten places are counted from an empty registry.
    resources().Resources_ARRAY.ResetAllObjs();
    for (int i = 0; i < 11; ++i) {
        auto record = std::make_shared<KES::ATLAS_OBJECT>();
        record->SetID("r" + std::to_string(i));
        // r0 to r9 are accepted and r10 is refused. The refused record still gets its type.
        EXPECT_EQ(resources().Anadir_O_Actualizar_ITEM(record, AtlasType::ATLAS_Mesh), i < 10);
        EXPECT_EQ(record->type, AtlasType::ATLAS_Mesh);
    }
    EXPECT_EQ(resources().Resources_ARRAY.Find("r10"), nullptr);
    // Eleven are listed although ten are registered: a refused item is still handed over to
    // whoever waits for it.
    EXPECT_EQ(resources().New_Resource_Counter, 11); // the marker was handed over already
}

TEST_F(ResourceLookup, PendingReceiversAreTakenOnceInTheOrderMet) {
    auto& queue = resources().RECIPIENTES_PENDIENTES;
    for (const char* id : {"a", "b", "a", "c", "a"})
        queue.anadir_RECIPIENTE_PENDIENTE(task(id), id, Recipiente());
    // Slots start as a b a c a. Slot 0 is taken and filled by the last a, which is taken as well
    // and replaced by c, giving c b a; then the a in slot 2 is taken. The entries therefore come
    // out as first, fifth, third, which is the order of the walk and not of arrival.
    const auto taken = queue.Comprobar_recipientes("a");
    ASSERT_EQ(taken.size(), 3u);
    EXPECT_EQ(queue.count, 2);
    EXPECT_TRUE(taken[0]->revisado);
    // Taking removes the entries, so a second arrival of the same id can't serve a receiver again.
    EXPECT_TRUE(queue.Comprobar_recipientes("a").empty());
    EXPECT_EQ(queue.recipientes[0]->ID(), "c"); // the last entry fills the gap
    EXPECT_EQ(queue.recipientes[1]->ID(), "b");
    EXPECT_EQ(queue.recipientes[2], nullptr);
}

// The walk against a plain model of it: ids packed in front, each take walks from the front,
// takes every match in the order met and fills its slot from the end. Adds and takes mixed, so
// that entries moved into gaps are looked for again from their new slots.
TEST_F(ResourceLookup, PendingReceiversFollowTheWalkOverManyAddsAndTakes) {
    auto& queue = resources().RECIPIENTES_PENDIENTES;
    std::vector<std::shared_ptr<KES::TASK_lib::TASK_ITEM>> model;
    // A fixed seed gives the same sequence of steps on every run, so a failure can be repeated
    // from its step number.
    unsigned state = 7;
    // Gives 0 to 10. The unsigned product wraps, which is well defined, and the shift drops the
    // low bits, which vary least in this kind of generator.
    const auto next = [&] { return state = state * 1103515245u + 12345u, (state >> 16) % 11u; };
    for (int step = 0; step < 600; ++step) {
        const std::string id = "item" + std::to_string(next() % 6);
        // Six of the eleven results add and five take. A take removes every match, so the queue
        // keeps changing but stays short.
        if (next() < 6) {
            model.push_back(task(id));
            queue.anadir_RECIPIENTE_PENDIENTE(model.back(), id, Recipiente());
            continue;
        }
        std::vector<std::shared_ptr<KES::TASK_lib::TASK_ITEM>> expected;
        for (std::size_t slot = 0; slot < model.size();) {
            if (model[slot]->ITEM_ID != id) {
                ++slot;
                continue;
            }
            expected.push_back(model[slot]);
            // The slot is not advanced after a fill, since the entry moved in may match too. If
            // the match is the last entry, it is copied onto itself and then removed.
            model[slot] = model.back();
            model.pop_back();
        }
        const auto taken = queue.Comprobar_recipientes(id);
        ASSERT_EQ(taken.size(), expected.size()) << "step " << step;
        for (std::size_t i = 0; i < taken.size(); ++i)
            EXPECT_EQ(taken[i]->TI, expected[i]) << "step " << step;
        ASSERT_EQ(queue.count, static_cast<int>(model.size()));
        for (std::size_t slot = 0; slot < model.size(); ++slot)
            ASSERT_EQ(queue.recipientes[slot]->TI, model[slot]) << "step " << step << " slot " << slot;
        // The slot just past the end must be cleared: a stale entry left there would be found by a
        // later walk.
        ASSERT_EQ(queue.recipientes[model.size()], nullptr);
    }
}

TEST_F(ResourceLookup, ARetiredReceiverIsNeverTaken) {
    auto& queue = resources().RECIPIENTES_PENDIENTES;
    const auto retired = queue.anadir_RECIPIENTE_PENDIENTE(task("a"), "a", Recipiente());
    // The entry stays in its slot, but the walk no longer sees it as waiting, so it is neither
    // returned nor marked revisado.
    retired->Reset();
    EXPECT_TRUE(queue.Comprobar_recipientes("a").empty());
    EXPECT_FALSE(retired->revisado);
}

// A receiver reset in the middle of the front ends every later walk there, as an empty slot
// does: the receivers past it wait unseen, and later gaps are filled as the count says.
TEST_F(ResourceLookup, AReceiverResetInTheMiddleEndsTheWalkThere) {
    auto& queue = resources().RECIPIENTES_PENDIENTES;
    std::vector<RECIPIENTES_PENDIENTES_mainclass::EntryPtr> entries;
    for (const char* id : {"a", "b", "c", "d", "e"})
        entries.push_back(queue.anadir_RECIPIENTE_PENDIENTE(task(id), id, Recipiente()));
    // Reset clears the entry but not the count, which stays at 5. A fill takes slot count - 1, so
    // from here the count and the occupied slots no longer agree.
    entries[2]->Reset();
    // Slot 4 fills slot 0 and the count drops to 4, leaving e b _ d. The walk then stops at slot
    // 2, so d isn't reached by the next take.
    EXPECT_EQ(queue.Comprobar_recipientes("a").size(), 1u); // "e" fills slot 0
    EXPECT_TRUE(queue.Comprobar_recipientes("d").empty());
    queue.anadir_RECIPIENTE_PENDIENTE(task("f"), "f", Recipiente()); // into the reset slot
    EXPECT_EQ(queue.recipientes[2]->ID(), "f");
    // With f in slot 2 the walk reaches d again. The count is 5, so the gap is filled from slot 4,
    // which is empty, and the count becomes 4.
    EXPECT_EQ(queue.Comprobar_recipientes("d").size(), 1u);
    // The fill comes from slot 3, emptied by the take before, so slot 0 becomes empty and hides b
    // and f from the walks below. The count is now 3.
    EXPECT_EQ(queue.Comprobar_recipientes("e").size(), 1u); // slot 0 is emptied: nothing fills it
    EXPECT_TRUE(queue.Comprobar_recipientes("b").empty());
    EXPECT_TRUE(queue.Comprobar_recipientes("f").empty());
    EXPECT_EQ(queue.count, 3);
    // A new receiver takes the emptied first slot; a take fills its gap from a slot emptied before.
    queue.anadir_RECIPIENTE_PENDIENTE(task("g"), "g", Recipiente());
    // The slots are g b f _ and the count is 4, so b is replaced by the empty slot 3. That hides f
    // again, while g in slot 0 can still be taken.
    EXPECT_EQ(queue.Comprobar_recipientes("b").size(), 1u);
    EXPECT_EQ(queue.recipientes[1], nullptr);
    EXPECT_TRUE(queue.Comprobar_recipientes("f").empty());
    EXPECT_EQ(queue.Comprobar_recipientes("g").size(), 1u);
}

TEST_F(ResourceLookup, TheReceiverQueueAndTheReadyListGrowBeforeTheyAreFull) {
    auto& queue = resources().RECIPIENTES_PENDIENTES;
    platform::LogCapture log;
    // A null task is accepted, as the queue only stores it. The single warning shows that the
    // growth leaves enough room for the remaining adds.
    for (int i = 0; i < 4000; ++i)
        queue.anadir_RECIPIENTE_PENDIENTE(nullptr, "x", Recipiente());
    EXPECT_EQ(log.count(LogLevel::Warning, " RECIPIENTES_PENDIENTES lleno al 90%"), 1);
    EXPECT_EQ(queue.recipientes.size(), 8000u);
    EXPECT_EQ(queue.count, 4000);

    auto& ready = resources().Resources_ReadyToLoad;
    // Fills indexes 0 to 995 and the list keeps its 1000 slots; the next item makes it grow to
    // 2000 and lands at index 996, so the entries keep their places.
    for (int i = 0; i < 996; ++i)
        resources().Set_Resource_ReadyToLoad(held("r" + std::to_string(i)));
    EXPECT_EQ(ready.size(), 1000u);
    resources().Set_Resource_ReadyToLoad(held("last"));
    EXPECT_EQ(ready.size(), 2000u);
    EXPECT_EQ(ready[996]->ID(), "last");
}

TEST_F(ResourceLookup, TheDrainHandsOverAboutHalfTheListEachFrame) {
    std::vector<std::shared_ptr<KES::TASK_lib::TASK_ITEM>> tasks;
    for (const char* id : {"A", "B", "C"}) {
        tasks.push_back(task(id));
        lookup(tasks.back(), id, I::DownloadMESH);
    }
    // Nothing happens while nobody waits: the lookups queued receivers, so take those first.
    for (const char* id : {"A", "B", "C"})
        resources().RECIPIENTES_PENDIENTES.Comprobar_recipientes(id);
    // Registered and listed by hand, so all three are ready at once with no receiver waiting.
    for (const char* id : {"A", "B", "C"})
        resources().Set_Resource_ReadyToLoad(held(id));
    runFrames(3);
    // Arrived items are kept until someone waits, so a receiver queued later still gets its item.
    EXPECT_EQ(resources().New_Resource_Counter, 3);
    for (std::size_t i = 0; i < 3; ++i)
        resources().RECIPIENTES_PENDIENTES.anadir_RECIPIENTE_PENDIENTE(tasks[i], tasks[i]->ITEM_ID,
                                                                       Recipiente());
    // Of three listed items the first frame hands over two, A and B, and the second frame the
    // remaining one. Spreading the work keeps a long list from loading in a single frame.
    runFrames(1);
    EXPECT_TRUE(tasks[0]->ready);
    EXPECT_TRUE(tasks[1]->ready);
    EXPECT_FALSE(tasks[2]->ready);
    runFrames(1);
    EXPECT_TRUE(tasks[2]->ready);
}

TEST_F(ResourceLookup, ANotFoundMarkerDestroysAWaitingStructureObject) {
    auto object = platform::Scene::current().createObject("S1");
    auto OD = std::make_shared<KES::ObjDat>();
    OD->gameObject = object;
    auto& stage = KES::GV::get().STAGEs.main;
    // The object is registered as still loading on the main stage, the state of a structure whose
    // data has been asked for.
    stage.GOs.InLoading.Add(OD);
    auto TI = task("S1");
    resources().RECIPIENTES_PENDIENTES.anadir_RECIPIENTE_PENDIENTE(TI, "S1", Recipiente(OD));
    // Stands in for the server's answer that the item doesn't exist. The marker passes through the
    // ready list like an item, and its hand-over ends the task with an error and removes the scene
    // object.
    resources().Anadir_UNFOUND_ITEM("S1", I::DownloadESTRUCTURE, "FileUNFOUND");
    runFrames(2);
    EXPECT_TRUE(TI->ready);
    EXPECT_TRUE(TI->error);
    EXPECT_EQ(platform::Scene::current().find("S1"), nullptr);
}

TEST_F(ResourceLookup, AnItemOfAnUnknownTypeIsLoggedAndItsTaskEndsWithAnError) {
    auto record = std::make_shared<KES::ATLAS_OBJECT>();
    record->SetID("odd");
    // The type is set directly and the record is listed without being registered, so the hand-over
    // meets a type it has no loading steps for.
    record->type = AtlasType::other;
    auto TI = task("odd");
    resources().RECIPIENTES_PENDIENTES.anadir_RECIPIENTE_PENDIENTE(TI, "odd", Recipiente());
    resources().Set_Resource_ReadyToLoad(record);
    // Started before the frame, because the error is logged during the hand-over.
    platform::LogCapture log;
    runFrames(1);
    EXPECT_EQ(
        log.count(LogLevel::Error, "NO hay instrucciones de como cargar el objecto en el recipiente  odd"),
        1);
    // The task must end even though nothing was loaded; otherwise whoever waits on ready would
    // wait forever.
    EXPECT_TRUE(TI->ready);
    EXPECT_TRUE(TI->error);
}

} // namespace
