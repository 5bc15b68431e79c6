// Clicks on items and section headings by action string, the web-address rows checked against
// the recording opener, composition loads by resource id, and the offline pack as page source.
#include "BrowserFixture.h"

#include "composition/AtlasEnvironment.h"
#include "platform/base/LogCapture.h"
#include "support/platform/UrlOpenerRecorder.h"
#include "support/system/PackWriter.h"

namespace {
using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;
using KES::BROWSER_lib::bw_div;
using KES::BROWSER_lib::bw_item;
using KES::ENC_lib::UTF8ToBase64;
using KES::ENVIRONMENT_lib::LoadMode;

// Tests that don't call overLoopback stay on the fake transport of the base fixture, where running
// frames is enough; the others need real time and wait with runUntilReal. Loads are observed from
// outside, through the registered tasks and the log line written at the hand-over.
class BrowserClicks : public atlas::test::BrowserFixture {
  protected:
    // Whether a registered multi-task holds an item about resource `id`.
    static bool TaskAbout(const std::string& id) {
        // Entries of both lists are checked for null before they are read.
        for (const auto& MT : KES::GV::get().TASKS.MultiTASKS)
            if (MT)
                for (const auto& TI : MT->tasks)
                    if (TI && TI->ITEM_ID == id) return true;
        return false;
    }
    // What each load was handed while `log` listened, oldest first: the load logs it.
    static std::vector<std::string> HandOffs(const platform::LogCapture& log) {
        // A search backwards from position 0 can match only at the start of the line, so a line
        // that merely quotes the phrase is left out. What follows the prefix is returned:
        // resource, mode, params and the next step.
        std::vector<std::string> handed;
        for (const auto& line : log.lines())
            if (line.text.rfind(kHandOff, 0) == 0) handed.push_back(line.text.substr(kHandOff.size()));
        return handed;
    }
    static constexpr std::string_view kHandOff = "Composition load asked for: ";
};

TEST_F(BrowserClicks, ItemsAndSectionsByActionString) {
    // The defaults describe a click that does nothing, so a row with just an action string, such
    // as "unknown", expects no request, no step and no load.
    struct Row {
        std::string onclick;
        bool onSection = false;
        // Together with xml_id and onSection this decides whether "lex=11" loads. The first row
        // meets all the conditions, and each of the next three breaks one: still waiting, an
        // xml_id other than "self", or a section instead of an item.
        bool waiting2xml = false;
        std::string xml_id = "self";
        std::string browsed = "";  // BROWSE asked of the peer
        // "bwtm" fetches a page without adding a step, while "bwg", "bwm" and "lpi" add one each.
        int steps = 0;             // history steps added
        std::string logged = "";   // a log line the action writes
        std::string resource = ""; // composition resource asked for
        bool moved = false;        // a MoveITEM request of 12 under 34 sent
        // Expected for "pan=creationsXYZ" too, so the text after "creations" doesn't prevent the
        // match.
        bool creations = false;    // the local creations on screen
    };
    const Row rows[] = {
        {"lex=11", false, false, "self", "", 0, "", "ITEM#11_xml"},
        {"lex=11", false, true, "self"},
        {"lex=11", false, false, "other"},
        {"lex=11", true},
        {"bwtm=5,9", false, false, "self", "bwtm=5,9", 0},
        {"bwtm=5,9", true, false, "self", "bwtm=5,9", 0},
        {"bwg=10", false, false, "self", "bwg=10", 1},
        {"bwm=more", true, false, "self", "bwm=more", 1},
        {"lpi=x", false, false, "self", "lpi=x", 1},
        {"moveitem=12,34", false, false, "self", "", 0, "", "", true},
        {"moveitem=12,34", true, false, "self", "", 0, "", "", true},
        {"moveitem=12", false},
        {"pan=creations", true, false, "self", "", 0, "", "", false, true},
        {"pan=creationsXYZ", false, false, "self", "", 0, "", "", false, true},
        {"pan=addselfcreation", false, false, "self", "", 0, "PrepararCrear_item_CORR"},
        {"lpex=", true},
        {"loadxml", true},
        {""},
        {"unknown"},
    };
    // Answers the move requests, which the router also records; the recorded fields are compared
    // further down.
    server->router().on("MoveITEM", [](const atlas::peer::DecodedRequest&, const atlas::peer::PeerRequest&) {
        return atlas::peer::PeerReply::of(atlas::peer::ReplyBuilder::statusReply("ItemMOVED"));
    });
    for (const auto& r : rows) {
        SCOPED_TRACE(r.onclick + (r.onSection ? " on a section" : " on an item"));
        for (const char* url : {"bwtm=5,9", "bwg=10", "bwm=more", "lpi=x"})
            pages.page(url, Framework(url));
        // Each row starts from a page without a url and an empty history. A url left on screen
        // could keep the next browse from being fetched, and steps left over would spoil the
        // count, which is compared as a total.
        browser->fw = std::make_shared<KES::BROWSER_lib::bw_framework>();
        browser->historial = {};
        browser->interfaz = Interfaz::browser;
        // The peer's records grow over the rows, so requests are judged by the difference from
        // here.
        const auto askedBefore = pages.asked().size();
        const auto movesBefore = server->router().decodedOf("MoveITEM").size();
        // Made after the reset and just before the click, so that the first captured line is the
        // one EvaluateClick writes.
        platform::LogCapture log;
        if (r.onSection) {
            auto div = std::make_shared<bw_div>();
            div->onclick = r.onclick;
            browser->EvaluateClick(KES::BROWSER_lib::bw_arg(div));
        } else {
            auto item = std::make_shared<bw_item>();
            item->id = "11";
            item->onclick = r.onclick;
            item->waiting2xml = r.waiting2xml;
            item->xml.xml_id = r.xml_id;
            browser->EvaluateClick(item);
        }
        runUntil([&] { return browser->interfaz != Interfaz::loading; }, 500);
        // For a row without a browse the wait above ends at once, so these frames give an unwanted
        // request or load the chance to show itself.
        atlas::test::runFrames(5);
        EXPECT_EQ(log.lines().front().text,
                  std::string("EvaluateClick  ") + (r.onSection ? "bw_div " : "bw_item ") + r.onclick);
        const auto asked = pages.asked();
        if (r.browsed.empty())
            EXPECT_EQ(asked.size(), askedBefore);
        else {
            // Also guards the next line, because back() needs a list that isn't empty.
            ASSERT_EQ(asked.size(), askedBefore + 1);
            EXPECT_EQ(asked.back(), r.browsed);
        }
        EXPECT_EQ(browser->historial.Count(), r.steps);
        const auto moves = server->router().decodedOf("MoveITEM");
        ASSERT_EQ(moves.size(), movesBefore + (r.moved ? 1 : 0));
        if (r.moved) {
            // "moveitem=12,34" carries the item first and its new parent second. With
            // "moveitem=12" the parent is missing, and no request is sent.
            EXPECT_EQ(moves.back().value("id"), "12");
            EXPECT_EQ(moves.back().value("new_parent_id"), "34");
        }
        EXPECT_EQ(browser->fw->url == "creations", r.creations);
        // Checked both ways: the line must appear for the row that names it and be absent for all
        // the others.
        for (const char* line : {"PrepararCrear_item_CORR"})
            EXPECT_EQ(log.contains(line), !r.logged.empty() && r.logged.rfind(line, 0) == 0) << line;
        if (!r.logged.empty()) {
            EXPECT_TRUE(log.contains(r.logged));
        }
        EXPECT_EQ(TaskAbout("ITEM#11_xml"), !r.resource.empty());
        if (r.resource.empty()) {
            EXPECT_TRUE(HandOffs(log).empty());
        } else {
            // The task is registered by now, but the document is handed over some frames later, so
            // this has to wait.
            ASSERT_TRUE(runUntil([&] { return !HandOffs(log).empty(); }, 500));
            EXPECT_NE(HandOffs(log)[0].find("(mode ACTUALIZAR, params \"ResetStates\","), std::string::npos)
                << HandOffs(log)[0];
        }
        // Drops the task of this row. The first row registers "ITEM#11_xml", and the following
        // "lex=11" rows would otherwise still find it and seem to have loaded.
        KES::GV::get().TASKS = {};
    }
}

TEST_F(BrowserClicks, OnlyAForcedBrowseFetchesTheUrlOnScreen) {
    pages.page("bwtm=5,9", Framework("bwtm=5,9"));
    for (const char* onclick : {"bwtm=5,9", "bwm=0"}) {
        // Makes the url of the click the one already on screen. "bwtm=5,9" is fetched even so,
        // while "bwm=0" is not, which leaves a single request in the list below.
        browser->fw->url = onclick;
        auto div = std::make_shared<bw_div>();
        div->onclick = onclick;
        browser->EvaluateClick(div);
        runUntil([&] { return browser->interfaz != Interfaz::loading; }, 500);
    }
    EXPECT_EQ(pages.asked(), std::vector<std::string>{"bwtm=5,9"});
}

TEST_F(BrowserClicks, LoadXmlHandsTheParsedDocumentOver) {
    platform::LogCapture log;
    auto item = std::make_shared<bw_item>();
    item->onclick = "loadxml";
    browser->EvaluateClick(item); // no parsed document: nothing
    item->xml.xml_doc = std::make_shared<pugi::xml_document>();
    // The id in the document, C_PARSED, is what the hand-over logs, which shows that this document
    // is used without a download.
    ASSERT_TRUE(item->xml.xml_doc->load_string("<C><Datos><ID>C_PARSED</ID></Datos></C>"));
    browser->EvaluateClick(item);
    atlas::test::runFrames(2);
    // Exactly one entry, so the first click, made without a document, handed nothing over.
    EXPECT_EQ(HandOffs(log),
              std::vector<std::string>{"C_PARSED (mode ACTUALIZAR, params \"ResetStates\", then nothing)"});
}

TEST_F(BrowserClicks, PuzzlePieceTogglesAndFlashesItsTitle) {
    auto item = std::make_shared<bw_item>();
    item->onclick = "lpex=3";
    // The language is set before the title is read, because GetTransMsg picks the part that
    // matches it; the title here has a Spanish part only.
    KES::GV::get().USER.Language = platform::SystemLanguage::Spanish;
    item->title->FullMsg(std::string("#ESFemurES#"));
    ASSERT_EQ(item->title->GetTransMsg(), "Femur");
    // The same item is clicked twice: the first click selects it, the second clears it, and both
    // flash the title.
    for (const bool selected : {true, false}) {
        browser->EvaluateClick(item);
        EXPECT_EQ(item->puzzle_selected, selected);
        const auto shown = flash->FH.FindNext();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->msg, "Femur");
        EXPECT_FLOAT_EQ(shown->duration, 5.f);
        atlas::test::runFrames(2);
    }
}

TEST_F(BrowserClicks, WebAddressesOpenOnlyAsHttpOrHttps) {
    const struct {
        std::string onclick;
        // Empty where the address must be refused. The address has to be absolute with http or
        // https, and even an https one is refused when it contains a control character, as in the
        // row with \x01.
        std::string opened;
    } rows[] = {
        {"www=" + UTF8ToBase64("https://example.org/a?b=1"), "https://example.org/a?b=1"},
        {"www=" + UTF8ToBase64("http://example.org"), "http://example.org"},
        {"www=" + UTF8ToBase64("javascript:alert(1)"), ""},
        {"www=" + UTF8ToBase64("file:///etc/passwd"), ""},
        {"www=" + UTF8ToBase64("/relative/page"), ""},
        {"www=" + UTF8ToBase64("https://example.org/\x01x"), ""},
        {"www=not base64!", ""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.onclick);
        // A recorder and a log per row, so one call or one warning can't be counted for another
        // row.
        atlas::test::UrlOpenerRecorder opener;
        platform::LogCapture log;
        auto div = std::make_shared<bw_div>();
        div->onclick = r.onclick;
        browser->EvaluateClick(div);
        if (r.opened.empty()) {
            EXPECT_TRUE(opener.calls().empty());
            EXPECT_GE(log.count(platform::LogLevel::Warning, "nothing opened"), 1);
            for (const auto& line : log.lines())
                if (line.level == platform::LogLevel::Warning) {
                    // The address in the action string is in Base64, so "example" in a warning
                    // could come only from the decoded text. The row with the control character is
                    // the one that would show it: the warning may say that nothing opened, but not
                    // what.
                    EXPECT_EQ(line.text.find("example"), std::string::npos);
                }
        } else {
            ASSERT_EQ(opener.calls().size(), 1u);
            EXPECT_EQ(opener.calls()[0].back(), r.opened);
        }
    }
}

TEST_F(BrowserClicks, ACompositionIsLoadedByResourceId) {
    overLoopback();
    platform::LogCapture log;
    // The load is a routine that advances with the frames, so it is started on the browser and its
    // result awaited in the log.
    browser->startRoutine(browser->DownloadAndLoadEnviroment("ITEM#42_xml", LoadMode::ACTUALIZAR, ""));
    ASSERT_TRUE(runUntilReal([&] { return !HandOffs(log).empty(); }));
    const std::string handed = HandOffs(log)[0];
    EXPECT_EQ(handed.find("no document"), std::string::npos) << handed;
    EXPECT_NE(handed.find("(mode ACTUALIZAR, params \"\", then undefined)"), std::string::npos) << handed;
    // The line that marks a load without a document; the next test waits for it.
    EXPECT_FALSE(log.contains("EnvironmentDoc  NULL"));
}

TEST_F(BrowserClicks, ACompositionThePeerLacksLeavesTheSceneAlone) {
    overLoopback();
    server->itemFault("ITEM#43_xml", atlas::peer::ItemFault::fileUnfound);
    platform::LogCapture log;
    browser->startRoutine(browser->DownloadAndLoadEnviroment("ITEM#43_xml", LoadMode::ACTUALIZAR, ""));
    // Waits for the end of the failed load. Checking for hand-overs any earlier would prove
    // nothing, as the reply might not have arrived.
    ASSERT_TRUE(runUntilReal([&] { return log.contains("EnvironmentDoc  NULL"); }));
    EXPECT_GE(log.count(platform::LogLevel::Error, "FileUNFOUND"), 1);
    EXPECT_TRUE(HandOffs(log).empty());
}

TEST_F(BrowserClicks, OfflinePagesComeFromThePack) {
    atlas::test::PackWriter writer;
    // The pack holds this one page, so "bwm=missing" below is a url it can't answer.
    writer.pages = {{"bwm=0", Framework("bwm=0")}};
    auto& off = KES::GV::get().OFFMODE;
    off.offline = true;
    ASSERT_TRUE(off.Deserialize(writer.build(), false));
    platform::LogCapture log;
    browser->browse_home();
    ASSERT_TRUE(browseEnds());
    EXPECT_EQ(browser->fw->url, "bwm=0");
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "From OFFLINETREE"), 1);

    const auto home = browser->fw;
    browser->browserurl("bwm=missing");
    ASSERT_TRUE(browseEnds());
    EXPECT_EQ(log.count(platform::LogLevel::Error, "URL not found in OFFLINETREE"), 1);
    // A url the pack lacks ends the loading and leaves the former page in place, just as a failed
    // fetch does online.
    EXPECT_EQ(browser->fw, home);
    // Neither browse may reach the network, not even the one the pack couldn't answer.
    EXPECT_TRUE(pages.asked().empty());
    EXPECT_TRUE(server->router().exchanges().empty());
}

} // namespace
