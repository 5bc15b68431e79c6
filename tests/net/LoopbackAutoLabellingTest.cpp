// Automatic labelling over real HTTPS from the loopback peer: a structure's "_acc" label list
// that the server does not have is asked for once more in its plain form, for the receiver
// "LOAD_LL", and the server answers that request with a label list document.
#include "ReplyFixture.h"

#include "annotation/LABELS_Script.h"
#include "annotation/LabelRecords.h"
#include "composition/AtlasEstructure.h"
#include "core/GV_packs_TASKS.h"
#include "core/ObjDat.h"
#include "peer/LoopbackServer.h"
#include "peer/LoopbackTls.h"
#include "platform/base/LogCapture.h"

#include <pugixml.hpp>

#include <chrono>
#include <sstream>
#include <thread>

namespace {
using atlas::peer::ItemFault;
using atlas::peer::LoopbackServer;
using atlas::peer::LoopbackTls;

class LoopbackAutoLabelling : public atlas::test::ReplyFixture {
  protected:
    // The order matters: the base creates `server`, whose handler the loopback peer serves, and
    // the peer needs the certificates of tls_. Both server addresses then point to the peer, so
    // asset requests go there too.
    void SetUp() override {
        ReplyFixture::SetUp();
        ASSERT_TRUE(tls_.ok());
        tls_.install(LoopbackTls::Trust::testOnly);
        loopback_ = std::make_unique<LoopbackServer>(tls_.ca(), server->handler());
        ASSERT_TRUE(loopback_->ok());
        net().mainserver = loopback_->baseUrl();
        net().assetsserver = loopback_->baseUrl();
        labels = platform::Scene::current().find("ARRAYS")->addComponent<LABELS_Script>().get();
    }
    // Undoes SetUp in reverse. The peer goes before the base's TearDown because it answers through
    // the handler taken from `server`.
    void TearDown() override {
        tls_.uninstall();
        loopback_.reset();
        ReplyFixture::TearDown();
    }
    // Frames with a short real pause until `done` (at most 20 s of real time); `each` after every
    // frame.
    static bool runUntilReal(const std::function<bool()>& done, const std::function<void()>& each) {
        // Two bounds, frames and real time, so a reply that fails to come ends the wait. The
        // return value asks `done` once more and so tells success from running out.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; i < 20000 && !done() && std::chrono::steady_clock::now() < deadline; ++i) {
            atlas::test::runFrames(1);
            each();
            // Replies travel over real sockets and need real time; frames alone could use up their
            // bound before one arrives. A pause in every eighth frame is enough and keeps the test
            // fast.
            if (i % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return done();
    }
    // A label list document of one label, as the labels library writes it.
    static std::string LabelListDocument(const std::string& id) {
        KES::LABELS_lib::ATLAS_LabelList list(4);
        list.SetID(id);
        auto label = std::make_shared<KES::LABELS_lib::ATLAS_Labels>();
        label->SetID("lb1");
        label->texto.SetAllMsg("Talus");
        label->WorldPosition = {1, 2, 3};
        list.Anadir_Label(label);
        // Must follow Anadir_Label: the text is saved from list.doc, which this call brings up to
        // date with the label just added.
        list.RefreshXMLDocument();
        std::ostringstream text;
        list.doc->save(text, "", pugi::format_raw);
        return text.str();
    }
    // The receiver waiting for `id`, as its texts; empty when none waits.
    static std::vector<std::string> ReceiverOf(const std::string& id) {
        for (const auto& entry : resources().RECIPIENTES_PENDIENTES.recipientes) {
            // The first empty slot ends the search, so the filled ones are expected to stand
            // together at the front.
            if (!entry) break;
            if (entry->ID() != id) continue;
            // A receiver that is not stored as a list of texts gives null here and is passed over.
            if (const auto* texts = entry->recipiente.get<std::vector<std::string>>()) return *texts;
        }
        return {};
    }

    // Declared before loopback_ and therefore destroyed after it, so the certificates outlast the
    // peer that uses them.
    LoopbackTls tls_;
    std::unique_ptr<LoopbackServer> loopback_;
    // Not owned: the component belongs to the "ARRAYS" object of the scene and must not be used
    // once that is gone.
    LABELS_Script* labels = nullptr;
};

TEST_F(LoopbackAutoLabelling, AMissingAccListIsAskedForOnceInItsPlainFormForTheListLoader) {
    server->itemFault("l123_surface_acc", ItemFault::fileUnfound);
    server->put("l123_surface", LabelListDocument("l123_surface"));
    auto OD = std::make_shared<KES::ObjDat>();
    // The list ids derive from this id: "e123" asks for "l123_surface_acc", and after the failure
    // for "l123_surface".
    OD->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>("e123");
    platform::LogCapture log;
    labels->Autoetiquetar("Autoetiquetar_SURFACE_ACC", {OD});

    std::vector<std::string> receiver;
    // Task 0 is the "_acc" request; the retry joins the same multi-task as task 1 once that has
    // failed. It is looked up anew on each call, and null means that there is no retry yet.
    const auto retried = [&]() -> std::shared_ptr<KES::TASK_lib::TASK_ITEM> {
        for (const auto& MT : KES::GV::get().TASKS.MultiTASKS)
            if (MT && MT->ID().rfind("AUTOETIQUETANDO]_", 0) == 0 && MT->tasks.size() > 1)
                return MT->tasks[1];
        return nullptr;
    };
    ASSERT_TRUE(runUntilReal([&] { return retried() && retried()->ready; },
                             [&] {
                                 // Sampled after each frame and kept at the first sight, because
                                 // the receiver waits just until its list arrives and could not be
                                 // read afterwards.
                                 if (receiver.empty()) receiver = ReceiverOf("l123_surface");
                             }));
    // Nothing more is asked for once the plain list has been answered.
    atlas::test::runFrames(30);

    EXPECT_EQ(log.count(platform::LogLevel::Error, "FileUNFOUND"), 1);
    EXPECT_TRUE(log.contains("Redescargando  l123_surface"));
    EXPECT_EQ(retried()->ITEM_ID, "l123_surface");
    EXPECT_FALSE(retried()->error) << retried()->server_msg;
    EXPECT_NE(retried()->atlas_object, nullptr);
    EXPECT_EQ(receiver, (std::vector<std::string>{"LOAD_LL", "l123_surface"}));
    // Both ids asked for exactly once: the failed form is not repeated, and the plain form is not
    // tried again after its answer.
    EXPECT_EQ(server->timesAsked("l123_surface_acc"), 1);
    EXPECT_EQ(server->timesAsked("l123_surface"), 1);
}

TEST_F(LoopbackAutoLabelling, AnAccListTheServerHasReachesItsReceiverAndNothingMoreIsAsked) {
    server->put("l123_surface_acc", LabelListDocument("l123_surface_acc"));
    auto OD = std::make_shared<KES::ObjDat>();
    OD->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>("e123");
    platform::LogCapture log;
    labels->Autoetiquetar("Autoetiquetar_SURFACE_ACC", {OD});
    // The multi-task exists as soon as Autoetiquetar returns, so its first item is taken before a
    // frame runs. Holding the pointer keeps the item readable even if the multi-task is removed
    // later.
    std::shared_ptr<KES::TASK_lib::TASK_ITEM> item;
    for (const auto& MT : KES::GV::get().TASKS.MultiTASKS)
        if (MT && MT->ID().rfind("AUTOETIQUETANDO]_", 0) == 0) item = MT->tasks.front();
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(runUntilReal([&] { return item->ready; }, [] {}));
    // Thirty further frames give an unwanted second request the time to show up before the counts
    // are checked.
    atlas::test::runFrames(30);

    EXPECT_FALSE(item->error) << item->server_msg;
    const auto list = std::dynamic_pointer_cast<KES::LABELS_lib::ATLAS_LabelList>(item->atlas_object);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->doc, nullptr);
    // Reads the id from the received document itself, which shows that the "_acc" list arrived and
    // not the plain one.
    EXPECT_STREQ(list->doc->child("LABELLIST").child("Datos").child("ID").text().get(), "l123_surface_acc");
    EXPECT_FALSE(log.contains("Redescargando"));
    EXPECT_EQ(server->timesAsked("l123_surface_acc"), 1);
    EXPECT_EQ(server->timesAsked("l123_surface"), 0);
}

} // namespace
