// Saving a preset to the servers, over the fake transport answered by the test peer.
#include "core/CommunicationTypes.h"
#include "core/EncAes.h"
#include "core/GV.h"
#include "core/RESOURCES_Script.h"
#include "gui/GUI_FLASH.h"
#include "net/Deserializador_Script.h"
#include "net/ReplyDispatch.h"
#include "net/XmlText.h"
#include "peer/FakePeer.h"
#include "peer/PeerRouter.h"
#include "peer/ReplyBuilder.h"
#include "platform/base/LogCapture.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/scene/Scene.h"
#include "render/HISTOLOGYS_Script.h"
#include "render/HistologyTable.h"
#include "render/PresetId.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"
#include "support/system/TestSecrets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

namespace atlas::test {
namespace {
using namespace KES::HISTOLOGYS_lib;
using peer::DecodedRequest;
using peer::PeerReply;
using peer::PeerRequest;

// Runs the real saving path from the script component to the fake transport, with a peer that
// decodes each request and answers as the accept flag says. Log lines, decoded requests and
// on-screen messages are the three places where a test reads the outcome.
class HistologySave : public FreshGlobals {
  protected:
    void SetUp() override {
        FreshGlobals::SetUp();
        data_ = std::make_unique<TempDataFolder>();
        installTestSecrets();
        auto& n = KES::GV::get().ENLACER;
        n.CTs = KES::ENLACER_lib::CreateComunicationTypes();
        n.mainserver = "https://main.test.invalid";
        n.assetsserver = "https://assets.test.invalid";
        KES::GV::get().USER.Login("7", "s3ss", "ana", "pw");
        router = std::make_unique<peer::PeerRouter>(peer::PeerKeys::fromRunConfig());
        // The handler reads accept when it answers a request, not when it is registered, so a test
        // can switch between saved and refused without building a new router.
        router->on("SaveHISTOLOGY", [this](const DecodedRequest&, const PeerRequest&) {
            return PeerReply::of(
                peer::ReplyBuilder::statusReply(accept ? "HistologySAVED" : "HistologyUNSAVED"));
        });
        platform::Http::setTransport(
            std::make_shared<platform::FakeTransport>(peer::fakeHandler(router->handler())));
        auto& scene = platform::Scene::current();
        scene.createObject("RESOURCES")->addComponent<RESOURCES_Script>();
        scene.createObject("DESERIALIZADOR")->addComponent<Deserializador_Script>();
        // These raw pointers only borrow components that belong to scene objects. They must not be
        // used after TearDown has reset the scene.
        script = scene.createObject("ARRAYS")->addComponent<HISTOLOGYS_Script>().get();
        flash = scene.createObject("GUI")->addComponent<GUI_FLASH>().get();
        scene.start();
        runFrames(1);
        KES::ENLACER_lib::InstallReplyProcessing();
        Create_GAME_HISTOLOGYS(kHistologyCount);
    }
    // The transport's handler comes from the router, so the transport is removed here while the
    // router still exists; the router goes later, with the fixture. The data folder is released
    // last, so it is still there while the scene and the globals are torn down.
    void TearDown() override {
        platform::Scene::reset();
        platform::Http::setTransport(nullptr);
        FreshGlobals::TearDown();
        data_.reset();
    }
    // Gives the asynchronous reply up to 600 frames and stops as soon as the line appears. A line
    // that is already logged costs no frame, and the final check also counts one written during
    // the last frame.
    bool runUntilLogged(platform::LogCapture& log, const std::string& line) {
        for (int i = 0; i < 600 && !log.contains(line); ++i)
            runFrames(1);
        return log.contains(line);
    }
    // Gathers texts from both the message array and CurrentMsg, so a message is found in either
    // place. Null entries and empty texts are skipped; a message held in both places would be
    // listed twice, which does not matter to a search.
    std::vector<std::string> flashTexts() const {
        std::vector<std::string> texts;
        for (const auto& m : flash->FH.msg_array)
            if (m && !m->msg.empty()) texts.push_back(m->msg);
        if (flash->CurrentMsg && !flash->CurrentMsg->msg.empty()) texts.push_back(flash->CurrentMsg->msg);
        return texts;
    }

    std::unique_ptr<TempDataFolder> data_;
    std::unique_ptr<peer::PeerRouter> router;
    HISTOLOGYS_Script* script = nullptr;
    GUI_FLASH* flash = nullptr;
    std::atomic<bool> accept = true;
};

TEST_F(HistologySave, ThePresetGoesOutEncryptedUnderItsIdAndTheOutcomeIsLoggedAndShown) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok ? "saved" : "refused by the server");
        accept = ok;
        // Both passes use the same slot object, so the second one overwrites the id of the first.
        auto h = GAME_HISTOLOGYS()[1];
        h->SetID(ok ? "HIST#HUESO#3" : "HIST#HUESO#4");
        h->name = "hueso";
        h->_Brillo = 0.25f;
        platform::LogCapture log;
        // The router keeps the requests of earlier passes. Comparing with the count taken here
        // shows that this one call sent exactly one request.
        const std::size_t before = router->decodedOf("SaveHISTOLOGY").size();
        script->Guardar_HISTOLOGIA(h);
        const std::string outcome =
            ok ? "La histologia se ha guardado con exito" : "La histologia NO SE HA GUARDADO";
        ASSERT_TRUE(runUntilLogged(log, outcome));
        EXPECT_TRUE(log.contains("   PRESET SERIALIZADA - PROCEDIENDO A LA ENCRIPTACION"));
        // The capture is new in each pass, so the opposite outcome can only appear here if this
        // save logged both.
        EXPECT_FALSE(
            log.contains(ok ? "La histologia NO SE HA GUARDADO" : "La histologia se ha guardado con exito"));

        const auto sent = router->decodedOf("SaveHISTOLOGY");
        ASSERT_EQ(sent.size(), before + 1);
        const auto& request = sent.back();
        EXPECT_TRUE(request.ok());
        EXPECT_EQ(request.values("HistologyData").size(), 1u);
        // The field is still encrypted after the router has decoded the request, so the test has
        // to decrypt it before it can compare the XML.
        const auto clear = KES::ENC_lib::FromToBase64AndDecrypt(request.value("HistologyData").value_or(""));
        ASSERT_TRUE(clear.ok()) << clear.error;
        // Rebuilds the document from the same entry, so the sent text must equal a fresh
        // serialisation. This needs the entry to be unchanged since the save. The search for the
        // _Brillo element then checks a real value, which the comparison alone would not do if
        // both documents lacked it.
        h->CrearDocDeHistologia();
        EXPECT_EQ(clear.value, KES::ENLACER_lib::DocToString(*h->doc));
        EXPECT_NE(clear.value.find("<_Brillo>0.25</_Brillo>"), std::string::npos);
        EXPECT_EQ(request.value("fileName_decrypted"), h->ID());

        const auto texts = flashTexts();
        const std::string shown = ok ? "The histology was saved" : "The histology was not saved";
        // A substring search is enough to tell the outcomes apart, since "was saved" does not
        // occur within "was not saved".
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const std::string& t) { return t.find(shown) != std::string::npos; }));
        EXPECT_EQ(h->_Brillo, 0.25f) << "the entry keeps its values";
        // Without this, the message of the first pass would still be among the texts read in the
        // second.
        flash->FH.Clear();
    }
}

TEST_F(HistologySave, AnIdThatIsNoPresetIdIsRefusedAndNothingIsSent) {
    // Each id departs from HIST#TISSUE#number in its own way: a tissue in the wrong case, no
    // digits, a letter after the digits, a sign, path parts before or after, no second separator,
    // a lowercase prefix, a trailing space, nothing at all, and a tissue name that differs from
    // the real one by a single capital.
    const char* ids[] = {
        "HIST#hueso#1",         "HIST#HUESO#", "HIST#HUESO#1a", "HIST#HUESO#-1", "../HIST#HUESO#1",
        "HIST#HUESO#1/../x",    "HIST#HUESO",  "hist#HUESO#1",  "HIST#HUESO#1 ", "",
        "HIST#CRESTA_AMPULAR#1"};
    for (const char* id : ids) {
        SCOPED_TRACE(id);
        auto h = std::make_shared<ATLAS_Histology>();
        // Written straight to the field rather than through SetID, which the other test uses.
        h->VisualID = id;
        platform::LogCapture log;
        script->Guardar_HISTOLOGIA(h);
        EXPECT_TRUE(log.contains("is not a preset id"));
    }
    // A request might leave some frames after the call, so 20 frames pass before the test checks
    // that none arrived.
    runFrames(20);
    EXPECT_TRUE(router->decodedOf("SaveHISTOLOGY").empty());
    // The counterpart to the last refused id: with the lowercase l the tissue is known, and a
    // number of two digits is accepted.
    EXPECT_TRUE(IsPresetId("HIST#CRESTA_AMPUlAR#12"));
}

} // namespace
} // namespace atlas::test
