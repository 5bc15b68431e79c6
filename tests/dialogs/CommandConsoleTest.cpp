// The hidden console: the pure command helpers as tables, and runs of the commands whose
// effects show on the panel, the store, the log or the controller's switches.
#include "DialogFrames.h"

#include "browser/GUI_IMGCREATOR.h"
#include "composition/AtlasEstructure.h"
#include "composition/COMPS_Script.h"
#include "core/AtlasObjArray.h"
#include "core/AtlasStage.h"
#include "core/CommunicationTypes.h"
#include "core/EncDigest.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GV_packs_RESOURCES.h"
#include "core/GV_packs_TASKS.h"
#include "core/MultiTASK.h"
#include "core/ObjDat.h"
#include "core/PackAccess.h"
#include "core/TaskItem.h"
#include "dialogs/ConsoleCommands.h"
#include "net/AssetServer.h"
#include "net/CacheFileSystem.h"
#include "net/CacheLayout.h"
#include "net/CacheWriter.h"
#include "net/DescargaPendiente.h"
#include "net/GV_packs_OFFMODE.h"
#include "net/ResourceInf.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Texture.h"
#include "platform/scene/Scene.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/Application.h"
#include "platform/system/SystemInfo.h"
#include "render/ScreenShot_Script.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atlas::test {
namespace {

namespace D = KES::DIALOGS_lib;
using Ids = std::vector<std::string>;
using KES::ENLACER_lib::ATLAS_Instruction;

TEST(ConsoleCommands, TheSizeChainsMoveEachSizeOneStep) {
    struct Case {
        const char* id;
        bool up;
        const char* after;
    };
    // The first row guards against replacing sizes one after another, where 1024 becomes 2048 and
    // then 4096 in a single step. 4096 and 32 are the ends and stay put, an id with two sizes has
    // both moved, and an id without a size is returned unchanged.
    const Case cases[] = {{"t_s1024", true, "t_s2048"}, {"t_s2048", true, "t_s4096"},
                          {"t_s4096", true, "t_s4096"}, {"t_s32", false, "t_s32"},
                          {"t_s64", false, "t_s32"},    {"a_s32_b_s512", true, "a_s64_b_s1024"},
                          {"plain", true, "plain"}};
    for (const auto& c : cases)
        EXPECT_EQ(D::StepTextureSize(c.id, c.up), c.after) << c.id;
    EXPECT_EQ(D::StepTextureSize(D::StepTextureSize("t_s1024", true), true), "t_s4096");
}

TEST(ConsoleCommands, NumberedAndPastedIds) {
    // Numbering starts at 0 and is padded to four digits, so a count of 3 ends at 0002. A count of
    // zero or one that is no number gives an empty list.
    EXPECT_EQ(D::NumberedIds("e_p", "3"), (Ids{"e_p0000", "e_p0001", "e_p0002"}));
    EXPECT_TRUE(D::NumberedIds("e_p", "0").empty());
    EXPECT_TRUE(D::NumberedIds("e_p", "three").empty());
    EXPECT_EQ(D::NumberedIds("e_", "1001").back(), "e_1000");
    // A new id begins at each e_, so ids pasted without any separator still come apart. Text
    // before the first one is dropped, and spaces and line ends are not kept in the ids.
    EXPECT_EQ(D::PastedIds("e_1e_2e_3"), (Ids{"e_1", "e_2", "e_3"}));
    EXPECT_EQ(D::PastedIds("junk e_1\ne_2\r\ne_3 "), (Ids{"e_1", "e_2", "e_3"}));
    EXPECT_TRUE(D::PastedIds("no ids here").empty());
}

TEST(ConsoleCommands, CaptureSizesRefuseWhatTheyCannotUse) {
    // Anything below 1 or unreadable falls back to 256 instead of being raised to the nearest
    // allowed size.
    for (auto [text, size] : {std::pair{"128", 128}, {"0", 256}, {"-4", 256}, {"big", 256}, {"", 256}})
        EXPECT_EQ(D::CompositionSizeOf(text), size) << text;
    // Here numbers are clamped to 0 to 5 instead, so 9 becomes 5 and -2 becomes 0; a text that is
    // no number also gives 0.
    for (auto [text, size] : {std::pair{"9", 5}, {"-2", 0}, {"3", 3}, {"x", 0}})
        EXPECT_EQ(D::ScreenshotSizeOf(text), size) << text;
}

class CommandConsole : public DialogFrames {
  public:
    void SetUp() override {
        DialogFrames::SetUp();
        const auto dialogs = extraComponents;
        // Wraps the hook of the base fixture rather than replacing it, so its components are still
        // added. The old hook is captured as a copy: reading the member from inside the lambda
        // would call the lambda itself without end.
        extraComponents = [dialogs](platform::SceneObject& o) {
            dialogs(o);
            o.addComponent<GUI_IMGCREATOR>();
        };
        Start();
        shot = platform::Scene::current()
                   .createObject("ImageEffectsCamera")
                   ->addComponent<ScreenShot_Script>()
                   .get();
    }
    ScreenShot_Script* shot = nullptr;
    // The multi-task of the latest run.
    static std::shared_ptr<KES::TASK_lib::MultiTASK> LastRun() {
        // The last match in the list wins, since each run may leave its own task there; other
        // tasks and null entries are passed over.
        std::shared_ptr<KES::TASK_lib::MultiTASK> last;
        for (const auto& MT : KES::Pack::TASKS().MultiTASKS)
            if (MT && MT->ID().rfind("PARSEPARAMETERS_", 0) == 0) last = MT;
        return last;
    }
    // Fills all three fields each time, so no argument or answer of an earlier run is left over.
    // The 70 frames outlast the time the run button stays hidden.
    void Run(const std::string& p1, const std::string& p2 = "", const std::string& p3 = "") {
        settings->Param1 = p1;
        settings->Param2 = p2;
        settings->Param3 = p3;
        settings->ParseParameters();
        Frames(70);
    }
};

TEST_F(CommandConsole, TheRunButtonIsHiddenForOneSecondEvenForUnknownCommands) {
    settings->Param1 = "NOSUCHCOMMAND";
    settings->ParseParameters();
    EXPECT_FALSE(settings->ShowParamButt);
    // The button is still hidden after 60 frames and back after 70, so the wait ends somewhere
    // between the two.
    Frames(60);
    EXPECT_FALSE(settings->ShowParamButt);
    Frames(10);
    EXPECT_TRUE(settings->ShowParamButt);
}

TEST_F(CommandConsole, ExactCommandsNeedTheirCaseUpperCasedOnesDoNot) {
    platform::SystemInfo::setSystemLanguage(platform::SystemLanguage::French);
    Run("gsl");
    EXPECT_EQ(settings->Param2, "French");
    Run("locales");
    EXPECT_EQ(settings->opciones_menu, GUI_AJUSTES::kLocalePage);
    // Run() has just emptied Param3, so finding it empty means the lower-case form produced no
    // answer.
    Run("md5sum", "abc");
    EXPECT_EQ(settings->Param3, "");
    Run("MD5SUM", "abc");
    EXPECT_EQ(settings->Param3, KES::ENC_lib::Md5Sum("abc"));
    Run("SCS", "128");
    EXPECT_EQ(controller->GUI_IMGCREATOR_Script->composition_size, 128);
    // The size was 128 from the run before, so 256 shows that the refused value resets the size
    // instead of keeping it.
    Run("SCS", "0");
    EXPECT_EQ(settings->Param3, "256 OK");
    EXPECT_EQ(controller->GUI_IMGCREATOR_Script->composition_size, 256) << "below 1 is refused";
    // Goes through the same clamping as the table above: 9 ends at 5, and -2 at 0.
    Run("SCREENSHOTSIZE", "9");
    EXPECT_EQ(shot->RT_sizeMultiplier, 5);
    Run("SCREENSHOTSIZE", "-2");
    EXPECT_EQ(shot->RT_sizeMultiplier, 0);
    Run("login");
    EXPECT_TRUE(controller->GUI_PERSONAL);
}

TEST_F(CommandConsole, ARefusedHistologyRequestLeavesTheSwitchOff) {
    // Has to exist before the run, as it counts the warning written during it.
    platform::LogCapture log;
    Run("GUI_HISTOLOGY");
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "PERMISO DENEGADO"), 1);
    EXPECT_FALSE(controller->GUI_HISTOLOGY);
    // A refusal must not leave the console stuck: the button returns as after any other command.
    EXPECT_TRUE(settings->ShowParamButt);
}

// One run per row, each from a fresh console state: the command as typed, its arguments, and
// what the run leaves in the scene, the registry, the network queue and the fields.
TEST_F(CommandConsole, EachRowDoesWhatItsCommandSays) {
    platform::Scene::current().createObject("ARRAYS")->addComponent<COMPS_Script>();
    auto& net = KES::Pack::ENLACER();
    net.CTs = KES::ENLACER_lib::CreateComunicationTypes();
    net.MaximasDescargasSimultaneas = 0; // requests stay queued where the test can see them
    // The one structure in play that the texture commands act on. Its three textures all start at
    // 512, so a step up gives 1024 and a step down 256, and separate prefixes show which texture
    // was changed.
    auto od = std::make_shared<KES::ObjDat>();
    od->informacion = std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>("e_foot");
    od->informacion->MainTxt_ID = "m_s512";
    od->informacion->BumpMap_ID = "b_s512";
    od->informacion->AlphaTxt_ID = "a_s512";
    KES::Pack::STAGEs().main.GOs.InPlay.Add(od);
    // References into the object held by od, so the checks read what the latest run left there and
    // not a copy from before it.
    auto& info = *od->informacion;
    auto& A = od->AdH;
    // Counts the waiting downloads with one instruction, whatever their key; null entries are
    // skipped.
    const auto Queued = [&](ATLAS_Instruction what) {
        int n = 0;
        net.DESCARGAS_PENDIENTES_ARRAY.ForEach([&](const std::string&, const auto& DP) {
            if (DP && DP->Instruction == what) ++n;
        });
        return n;
    };
    // Checks that the latest run holds an item for each id, that is, that the command asked for
    // them; whether they load is not looked at.
    const auto Fetches = [&](const Ids& ids) {
        const auto MT = LastRun();
        ASSERT_NE(MT, nullptr);
        for (const auto& id : ids)
            EXPECT_TRUE(MT->Check_ITEM(id)) << id;
    };

    // An empty before means the row needs no preparation. Both functions are plain lambdas over
    // the locals above, so they must not outlive this test.
    struct Row {
        const char* p1;
        const char* p2;
        const char* p3;
        std::function<void()> before;
        std::function<void()> check;
    };
    // The fields are refilled for each run, but the scene, the globals and the queue carry over,
    // so the order of the rows matters: several of them check that a value from the row before is
    // still there.
    const Row rows[] = {
        {"deletecache", "", "",
         [&] {
             // Without a record on disk the check for the missing files would pass even if the
             // command did nothing.
             ASSERT_TRUE(KES::CACHE_lib::WriteDataCache(KES::ENLACER_lib::ResourceInf("kept"),
                                                        ATLAS_Instruction::DownloadPAG, {'x'}));
             ASSERT_TRUE(KES::CACHE_lib::Disk().fileExists(KES::CACHE_lib::DatPath()));
         },
         [&] {
             EXPECT_FALSE(KES::CACHE_lib::Disk().fileExists(KES::CACHE_lib::DatPath()));
             EXPECT_FALSE(KES::CACHE_lib::Disk().fileExists(KES::CACHE_lib::InfPath()));
         }},
        {"LE", "e_1", "", {}, [&] { Fetches({"e_1"}); }},
        {"LOAD_ESTRUCTURE", "e_2", "", {}, [&] { Fetches({"e_2"}); }},
        {"le", "e_3", "", {}, [&] { EXPECT_FALSE(LastRun()->Check_ITEM("e_3")) << "exact case only"; }},
        {"LER",
         "e_p",
         "3",
         {},
         [&] {
             // Prefix and count are expanded as in the NumberedIds table: e_p and 3 give three
             // ids, from 0000 to 0002.
             Fetches({"e_p0000", "e_p0001", "e_p0002"});
         }},
        {"LEP",
         "junk e_4\ne_5e_6",
         "",
         {},
         [&] {
             // Split by the same rule as the pasted ids: the junk is dropped, and the line break
             // and the missing separator make no difference.
             Fetches({"e_4", "e_5", "e_6"});
         }},
        {"MAINTXT",
         "UP",
         "",
         {},
         [&] {
             // One step up from the 512 set above. The next row starts from this 1024, and would
             // find 2048 if its lower-case argument were accepted.
             EXPECT_EQ(info.MainTxt_ID, "m_s1024");
             Fetches({"m_s1024"});
         }},
        {"MAINTXT", "up", "", {}, [&] { EXPECT_EQ(info.MainTxt_ID, "m_s1024") << "the argument is exact"; }},
        {"BUMPTXT_DOWN",
         "",
         "",
         {},
         [&] {
             // Only the bump map moves, from 512 down to 256; the command carries its direction in
             // its name and takes no argument.
             EXPECT_EQ(info.BumpMap_ID, "b_s256");
             Fetches({"b_s256"});
         }},
        {"ALPHATXT_UP",
         "",
         "",
         {},
         [&] {
             EXPECT_EQ(info.AlphaTxt_ID, "a_s1024");
             Fetches({"a_s1024"});
         }},
        {"ALTERNATIVE_MAINTXT",
         "alt",
         "",
         {},
         [&] {
             // The object keeps the plain id alt, while the item of the run is looked up under
             // alt_1.
             EXPECT_EQ(A.MainTxt_2nd_ID, "alt");
             Fetches({"alt_1"}); // after "Main"
         }},
        {"ALTERNATIVE_BUMPMAP", "", "",
         [&] {
             // Both are filled first, because an empty argument is meant to clear the id and the
             // texture, and that would not show on fields already empty.
             A.BumpMap_2nd_ID = "old";
             A.Default_BumpMap = std::make_shared<platform::Texture>(2, 2);
         },
         [&] {
             EXPECT_EQ(A.BumpMap_2nd_ID, "");
             EXPECT_EQ(A.Default_BumpMap, nullptr);
         }},
        {"ALTERNATIVE_ALPHATXT", "", "", [&] { A._AlphaTxT = std::make_shared<platform::Texture>(2, 2); },
         [&] { EXPECT_EQ(A._AlphaTxT, nullptr); }},
        {"LOAD_TEXTURE", "t_9", "", {}, [&] { EXPECT_EQ(LastRun()->Find_ITEM("Main")->ITEM_ID, "t_9"); }},
        {"SDPI",
         "",
         "",
         {},
         [&] { EXPECT_EQ(settings->Param3.rfind("Screen.dpi ", 0), 0u) << settings->Param3; }},
        {"chooseas", "", "",
         [&] {
             // With a single server in the list, choosing again can only return to it, so the
             // counted error is the visible sign that the command ran.
             net.assetsserver_array = {KES::ENLACER_lib::AssetServer("as.example")};
             net.assetsserver = "as.example";
         },
         [&] {
             EXPECT_EQ(net.assetsserver_array.at(0).errors, 1);
             EXPECT_EQ(net.assetsserver, "as.example") << "the one server is taken again";
         }},
        {"puzzlealias",
         "  my foot ",
         "",
         {},
         [&] { EXPECT_EQ(KES::Pack::STAGEs().main.PUZZLE.puzzle_alias, "my foot"); }},
        {" PUZZLEALIAS",
         "other",
         "",
         {},
         [&] {
             // The alias still comes from the row before. The leading space stays part of this
             // command's name, so it matches nothing.
             EXPECT_EQ(KES::Pack::STAGEs().main.PUZZLE.puzzle_alias, "my foot") << "upper-cased, not trimmed";
         }},
        {" Gui_Personal ", "", "", [&] { controller->GUI_PERSONAL = false; },
         [&] { EXPECT_TRUE(controller->GUI_PERSONAL) << "upper-cased and trimmed"; }},
        {"RESETALLOBJS", "", "",
         [&] {
             // One held resource makes the later size of 0 mean something; the assertion stops the
             // preparation if it could not be added.
             ASSERT_TRUE(KES::Pack::RESOURCES().Resources_ARRAY.Anadir_O_Actualizar_ObjArray(
                 std::make_shared<KES::ESTRUCTURES_lib::ATLAS_Estructure>("e_held"),
                 KES::AtlasType::ATLAS_Estructure));
         },
         [&] { EXPECT_EQ(KES::Pack::RESOURCES().Resources_ARRAY.size(), 0u); }},
        {"GUI_IMAGEFX",
         "a",
         "b",
         {},
         [&] {
             EXPECT_EQ(settings->Param2, "");
             EXPECT_EQ(settings->Param3, "");
             // The request can be counted because no download slot is open; with one it might
             // already have left the queue.
             EXPECT_EQ(Queued(ATLAS_Instruction::OpenIMAGEFXPANEL), 1);
             EXPECT_TRUE(settings->ShowParamButt) << "nothing waits for the answer";
         }},
        {"GUI_IMAGEFX", "", "", [&] { KES::Pack::OFFMODE().offline = true; },
         [&] {
             const auto main = LastRun()->Find_ITEM("Main");
             // Ready together with error means finished and failed, so nothing is left waiting for
             // a download that will not come.
             EXPECT_TRUE(main->ready && main->error) << "the offline edition refuses it at once";
             // The one request is from the previous row, so the offline run queued nothing of its
             // own.
             EXPECT_EQ(Queued(ATLAS_Instruction::OpenIMAGEFXPANEL), 1) << "only the online run's";
             // A refusal in the offline edition is not a lost connection and must not be reported
             // as one.
             EXPECT_NE(net.Connection, KES::GV_packs::ConnectioState::Lost);
             // Set back by the row itself, since the switch is global and would hold for any run
             // after it.
             KES::Pack::OFFMODE().offline = false;
         }},
    };
    for (const auto& row : rows) {
        // Adds the command and its first argument to each failure message, as all rows share the
        // same lines of code.
        SCOPED_TRACE(std::string(row.p1) + " " + row.p2);
        if (row.before) row.before();
        Run(row.p1, row.p2, row.p3);
        ASSERT_NE(LastRun(), nullptr);
        row.check();
    }
}

TEST_F(CommandConsole, DelPrefsSparesTheLocalCreationsAndQuits) {
    auto& store = platform::SettingsStore::instance();
    // Two keys that must survive, spelled in different case, and two ordinary settings that must
    // go.
    store.setString("creations", "list");
    store.setString("CREATION#1", "one");
    store.setInt("Quality", 3);
    store.setString("PrivacyPolicy", "Y");
    Run("delprefs");
    // The comparison includes the order: CREATION#1 comes before creations although it was stored
    // second.
    EXPECT_EQ(store.keys(), (Ids{"CREATION#1", "creations"}));
    // Quitting is only requested, so the test goes on and can read the flag.
    EXPECT_TRUE(platform::Application::quitRequested());
}

} // namespace
} // namespace atlas::test
