// The duplicate check: a second request for an item already pending (alone or in a package), in
// transfer or waiting for processing queues nothing, and its task item waits on the first one's.
#include "QueueFixture.h"

#include "net/DuplicateCheck.h"
#include "platform/base/LogCapture.h"

namespace {
using namespace KES::ENLACER_lib;
using I = ATLAS_Instruction;

class DuplicateCheck : public atlas::test::QueueFixture {};

// placeFirst moves the entry through these places by hand, without running a frame, so each one
// can be tested while it stands still.
enum class Where { PendingAlone, PendingInPackage, InTransfer, Processing };

// Puts a first request for `id` where asked and gives its task item.
TaskItemPtr placeFirst(Where where, const std::string& id) {
    auto TI = atlas::test::QueueFixture::task(id);
    auto& net = KES::GV::get().ENLACER;
    // A mesh asked for through the lookup ends up in a package, so its id is found inside the
    // package's contents and not as the key of a pending entry.
    if (where == Where::PendingInPackage) {
        atlas::test::QueueFixture::lookup(TI, I::DownloadMESH, id);
        return TI;
    }
    ComunicateWithSever(TI, I::SaveHISTOLOGY, {"d"}, id);
    if (where == Where::PendingAlone) return TI;
    // Copied out before the removal, because the entry in transfer is built from it. Find must
    // succeed here, which holds as the request was queued under `id` just above.
    const auto DP = *net.DESCARGAS_PENDIENTES_ARRAY.Find(id);
    Eliminar_DESCARGA_PENDIENTE(DP);
    const auto DeC = Anadir_DESCARGA_EN_CURSO(DP);
    if (where == Where::Processing) {
        // The same transfer entry leaves one array and joins the next, so the item is found in one
        // place at a time.
        Eliminar_DESCARGA_EN_CURSO(DeC);
        Add_Procesamientos_Pendiente(DeC);
    }
    return TI;
}

TEST_F(DuplicateCheck, ASecondRequestWaitsOnTheFirstWhereverItIs) {
    for (Where where : {Where::PendingAlone, Where::PendingInPackage, Where::InTransfer, Where::Processing}) {
        SCOPED_TRACE(static_cast<int>(where));
        // Every place starts from fresh globals; otherwise the "X1" of the previous round could be
        // the match.
        KES::GV::Rebuild();
        net().CTs = CreateComunicationTypes();
        const auto first = placeFirst(where, "X1");
        const int pending = net().descargas_pendientes;
        const auto second = task("X1");
        ASSERT_TRUE(Comprobar_Si_se_esta_descargando_actualmente(ResourceInf("X1"), second));
        EXPECT_EQ(net().descargas_pendientes, pending);
        EXPECT_FALSE(second->ready);

        auto object = std::make_shared<KES::ATLAS_OBJECT>();
        // The result is filled in before Set_ITEM_Ready, which hands it on to the waiting task.
        // Object and error are set together to show that both are passed, and that the object is
        // shared, not copied.
        first->atlas_object = object;
        first->error = true;
        first->Set_ITEM_Ready();
        EXPECT_TRUE(second->ready);
        EXPECT_TRUE(second->error);
        EXPECT_EQ(second->atlas_object, object);
    }
}

TEST_F(DuplicateCheck, AnItemAskedAgainWhilePendingOrInTransferIsSentOnce) {
    // Eight polls keep the package in transfer long enough for the third task to ask during it.
    transport->setHandler(atlas::peer::fakeHandler(router->handler(), 8));
    // As the resource lookup asks: the check first, the queue only without a match.
    const auto ask = [](const TaskItemPtr& TI) {
        if (!Comprobar_Si_se_esta_descargando_actualmente(ResourceInf("M1"), TI))
            lookup(TI, I::DownloadMESH, "M1");
    };
    const auto first = task("M1");
    const auto whilePending = task("M1");
    const auto whileInTransfer = task("M1");
    ask(first);
    ask(whilePending);
    // Runs just until the package has gone out, so the next question meets the item in transfer
    // and no longer pending.
    for (int i = 0; i < 10 && transport->requests().empty(); ++i)
        atlas::test::runFrames(1);
    ASSERT_EQ(transport->requests().size(), 1u);
    ask(whileInTransfer);
    ASSERT_TRUE(runFramesUntil([&] { return !processed.empty(); }));
    // Ten more frames are longer than the five-frame gap, so a second request left in the queue
    // would have been sent by now.
    atlas::test::runFrames(10);
    EXPECT_EQ(transport->requests().size(), 1u);
    first->Set_ITEM_Ready(); // what reply processing does for the package's item
    EXPECT_TRUE(whilePending->ready);
    EXPECT_TRUE(whileInTransfer->ready);
}

TEST_F(DuplicateCheck, NoMatchMeansFalse) {
    placeFirst(Where::PendingInPackage, "M1");
    EXPECT_FALSE(Comprobar_Si_se_esta_descargando_actualmente(ResourceInf("M2"), task("M2")));
    // The task has the same lower-case id as the resource, so the comparison with the pending "M1"
    // is what fails.
    EXPECT_FALSE(Comprobar_Si_se_esta_descargando_actualmente(ResourceInf("m1"), task("m1")))
        << "case counts";
}

TEST_F(DuplicateCheck, AMatchWithoutTaskToWaitOnAttachesNothing) {
    // Queued without a task item. The match still counts, so nothing is queued again, but no task
    // exists that could complete the second one.
    lookup(nullptr, I::DownloadMESH, "M1");
    const auto second = task("M1");
    EXPECT_TRUE(Comprobar_Si_se_esta_descargando_actualmente(ResourceInf("M1"), second));
    EXPECT_FALSE(second->ready);
}

TEST_F(DuplicateCheck, TheProbeAnswersAndLeavesTheOtherTaskAsItIs) {
    const auto first = placeFirst(Where::PendingInPackage, "M1");
    EXPECT_TRUE(Comprobar_Si_se_esta_descargando_actualmente(ResourceInf("M1")));
    EXPECT_FALSE(Comprobar_Si_se_esta_descargando_actualmente(ResourceInf("M2")));
    // The form without a task item is a pure question: after it the first task completes as usual,
    // without an error.
    first->Set_ITEM_Ready();
    EXPECT_TRUE(first->ready);
    EXPECT_FALSE(first->error);
}

TEST_F(DuplicateCheck, AFinishedTaskCompletesTheSecondAtOnce) {
    const auto first = placeFirst(Where::Processing, "X1");
    // The first task is ready before the second one attaches, so waiting for its completion would
    // last for ever; the check has to complete the second itself.
    first->Set_ITEM_Ready(); // processed, entry not yet removed
    const auto second = task("X1");
    EXPECT_TRUE(Comprobar_Si_se_esta_descargando_actualmente(ResourceInf("X1"), second));
    EXPECT_TRUE(second->ready);
}

TEST_F(DuplicateCheck, BadArgumentsAreLoggedAndTheCheckGoesOn) {
    struct Case {
        std::string resource, taskItem, logged;
    } cases[] = {
        {" ", " ", "ERROR GRAVE: SE ESTA COPROBANDO LA DESCARGA DE UN ARCHIVO VACIO"},
        {"A", "", "ERROR GRAVE: EXISTE UNA  TAREA  CON ITEM_ID VACIO"},
        {"A", "B", "ERROR GRAVE: EL ITEM_ID(B) DE LA TAREA NO ENCAJA CON EL ARCHIVO BUSCADO(A)"},
    };
    // Nothing is pending, so each search ends in false after its message. A new capture for each
    // case keeps the counts apart.
    for (const auto& c : cases) {
        platform::LogCapture log;
        EXPECT_FALSE(Comprobar_Si_se_esta_descargando_actualmente(ResourceInf(c.resource), task(c.taskItem)));
        EXPECT_EQ(log.count(platform::LogLevel::Error, c.logged), 1) << c.logged;
    }
}

} // namespace
