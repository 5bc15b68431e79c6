// The hosting web page's calls into the start-up component and the system's calls to the page,
// through a page that records what it is asked.
#include "core/WebPageBridge.h"
#include "core/EncUrlEscape.h"
#include "core/GV.h"
#include "core/LOADER_Script.h"
#include "core/MultiTASK.h"
#include "core/TASK_lib.h"
#include "core/WELCOME_Script.h"
#include "gui/GUI_FLASH.h"
#include "gui/GUI_LOGIN.h"
#include "net/Credentials.h"
#include "platform/base/LogCapture.h"
#include "platform/scene/Scene.h"
#include "support/platform/FreshPlatform.h"
#include "support/platform/TempDataFolder.h"
#include "support/system/FreshGlobals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace atlas::test {
namespace {

// Records each call as text in order, "name" or "name(argument)", so one list comparison checks
// names, arguments, count and order.
class FakeWebPage final : public KES::WebPageBridge {
  public:
    std::vector<std::string> calls;
    void Call(std::string_view function) override { calls.emplace_back(function); }
    void Call(std::string_view function, std::string_view argument) override {
        calls.push_back(std::string(function) + "(" + std::string(argument) + ")");
    }
};

class WebPageBridgeTest : public FreshGlobals {
  protected:
    void SetUp() override {
        FreshGlobals::SetUp();
        data_ = std::make_unique<TempDataFolder>();
        auto& scene = platform::Scene::current();
        auto gui = scene.createObject("GUI");
        login = gui->addComponent<GUI_LOGIN>().get();
        gui->addComponent<GUI_FLASH>();
        welcome = scene.createObject("ARRAYS")->addComponent<WELCOME_Script>().get();
        loader = scene.createObject("LOADER")->addComponent<LOADER_Script>().get();
        // Set before scene.start() so that the loader already has it when the scene starts.
        loader->LoginEnabled = false;
        scene.start();
        runFrames(1);
        // Attached only after the first frame, so page calls made during start-up do not reach the
        // fake and its list begins empty.
        loader->WebPage = page;
    }
    void TearDown() override {
        // Undoes SetUp backwards: the scene goes while the data folder and the globals still
        // exist. The raw component pointers must not be used from here on.
        platform::Scene::reset();
        data_.reset();
        FreshGlobals::TearDown();
    }
    // Builds the six comma-separated fields: three fillers, the user, then attachments and load
    // page, both encoded as Setear_WEBOPTIONS expects them.
    static std::string Options(const std::string& user, const std::string& attachments,
                               const std::string& load) {
        return "a,b,c," + user + "," + KES::ENC_lib::FriendlizeEncode64_Url(attachments) + "," +
               KES::ENC_lib::FriendlizeEncode64_Url(load);
    }
    std::shared_ptr<FakeWebPage> page = std::make_shared<FakeWebPage>();
    LOADER_Script* loader = nullptr;
    WELCOME_Script* welcome = nullptr;
    GUI_LOGIN* login = nullptr;

  private:
    std::unique_ptr<TempDataFolder> data_;
};

TEST_F(WebPageBridgeTest, TheSystemCallsThePageByName) {
    loader->GetLOADID();
    loader->Solicitar_WEBOPTIONS();
    EXPECT_EQ(page->calls, (std::vector<std::string>{"GetLOADID(argument)", "PedirWEBOPTIONS(argument)"}));
    page->calls.clear();
    auto h = loader->startRoutine(loader->FixWebGl());
    runFrames(2);
    EXPECT_EQ(page->calls.size(), 1u) << "once after one frame";
    // The cap of 2000 frames turns a routine that never ends into a failed check instead of a
    // hang.
    for (int i = 0; i < 2000 && !h.done(); ++i)
        runFrames(1);
    EXPECT_TRUE(h.done());
    EXPECT_EQ(page->calls, (std::vector<std::string>(3, "OnLoaded")));
}

TEST_F(WebPageBridgeTest, TheLoadIdIsStoredAndShownAtOnce) {
    loader->SetLOADID("COMP_42");
    EXPECT_EQ(loader->loadid, "COMP_42");
    EXPECT_EQ(welcome->loadpag, "COMP_42");
    auto flash = platform::Scene::current().findComponent<GUI_FLASH>();
    ASSERT_TRUE(flash);
    // The message may take some frames to become current, so up to ten are run; if it never
    // arrives, the check after the loop fails.
    for (int i = 0; i < 10 && flash->CurrentMsg->msg != "COMP_42"; ++i)
        runFrames(1);
    EXPECT_EQ(flash->CurrentMsg->msg, "COMP_42");
    EXPECT_EQ(flash->CurrentMsg->duration, 5.0f);
}

TEST_F(WebPageBridgeTest, OptionsAreAppliedOrRefusedWhole) {
    struct Case {
        const char* name;
        std::string user; // signed-in user
        std::string options;
        bool applied;
        bool modulesHidden;
        // The defaults equal the values set before each call, so a refused row can leave them out.
        std::string attachments = "", loadpag = "kept";
    } cases[] = {
        {"full options", "ana", Options("Official", "adj page", "load page"), true, false, "adj page",
         "load page"},
        {"demo account hides the sign-in modules", "demo", Options("Official", "adj", "pag"), true, true,
         "adj", "pag"},
        {"free user too", "freeuser", Options("Official", "adj", "pag") + ",extra", true, true, "adj", "pag"},
        {"five fields", "demo", "a,b,c,Official,QQ==", false, false},
        {"empty text", "demo", "", false, false},
        {"field 5 not Base64", "demo", "a,b,c,Official,QQ==,%%%", false, false},
    };
    for (const auto& c : cases) {
        // Each row starts from values that differ from what the options would write, so a refused
        // text that changed even one field shows up. With "%%%" as the last field, the valid one
        // before it must not be applied either.
        welcome->WEBOPTIONS_arg = "before";
        welcome->officialAtlas = "OfficialUser";
        welcome->loadpag = "kept";
        welcome->FirstPag_AdjuntosPag.clear();
        login->SHOW_LOGIN_Module = login->SHOW_REG_Module = true;
        KES::GV::get().USER.CREDS = KES::Credentials("1", "s", c.user, "p");
        // Made anew for each row, so the count covers this row alone.
        platform::LogCapture log;
        // At least six fields are needed: five are refused, while a seventh is accepted and kept
        // in WEBOPTIONS_arg. Refused options also leave the demo user's sign-in modules visible.
        loader->Setear_WEBOPTIONS(c.options);
        EXPECT_EQ(welcome->WEBOPTIONS_arg, c.applied ? c.options : "before") << c.name;
        EXPECT_EQ(welcome->officialAtlas, c.applied ? "Official" : "OfficialUser") << c.name;
        EXPECT_EQ(welcome->loadpag, c.loadpag) << c.name;
        EXPECT_EQ(welcome->FirstPag_AdjuntosPag, c.attachments) << c.name;
        EXPECT_EQ(login->SHOW_LOGIN_Module, !c.modulesHidden) << c.name;
        EXPECT_EQ(login->SHOW_REG_Module, !c.modulesHidden) << c.name;
        EXPECT_EQ(log.count(platform::LogLevel::Error, "Web options refused"), c.applied ? 0 : 1) << c.name;
    }
}

TEST_F(WebPageBridgeTest, OptionsMarkTheStartItemWhenThereIsOne) {
    auto MT = KES::TASK_lib::Anadir_MultiTASK(std::make_shared<KES::TASK_lib::MultiTASK>("STARTLOADING"));
    ASSERT_TRUE(MT);
    // Setear_WEBOPTIONS has to find this item through the registered task, since the loader is
    // handed no pointer to it. The test above adds no such task and its options are still applied.
    auto item = MT->Add_ITEM(std::make_shared<KES::TASK_lib::TASK_ITEM>("WebOptions", "WebOptions"));
    loader->Setear_WEBOPTIONS(Options("Official", "adj", "pag"));
    EXPECT_TRUE(item->ready);
}

} // namespace
} // namespace atlas::test
