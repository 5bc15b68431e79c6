// The error report: the send press's cases, the facts block with a fixed device, and what a
// refused or accepted report leaves behind. Nothing typed is lost unless the server took it.
#include "DialogFrames.h"

#include "core/CommunicationTypes.h"
#include "core/GV.h"
#include "core/GV_packs_ENLACER.h"
#include "core/GV_packs_TASKS.h"
#include "core/GuiTextTable.h"
#include "core/MultiTASK.h"
#include "core/PackAccess.h"
#include "core/TaskItem.h"
#include "gui/GUI_ERROR.h"
#include "net/GV_packs_OFFMODE.h"
#include "platform/base/LogCapture.h"
#include "platform/http/FakeTransport.h"
#include "platform/http/Http.h"
#include "platform/storage/SettingsStore.h"
#include "platform/system/DeviceInfo.h"
#include "platform/system/SystemInfo.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

namespace atlas::test {
namespace {

using platform::GuiControlKind;

// Drives the error-report form as a user would and plays the server's part by hand. The fixture
// opens the report panel over a transport whose requests do not finish; Send fills the two fields
// and clicks the send button, Report looks up the task which that press queued, and Answer marks
// the task's item as failed or accepted so that the following frames react to it. A test therefore
// runs Send, then Report, then Answer. The last test skips the form and compares the composed text
// with a stored fixture.
class ErrorReport : public DialogFrames {
  public:
    void SetUp() override {
        DialogFrames::SetUp();
        Start();
        // Requests never end: the test answers the report's task itself.
        transport = std::make_shared<platform::FakeTransport>(
            [](const platform::HttpRequestSpec&) { return platform::FakeReply::text(200, "", 1 << 30); });
        // The fixture keeps its own share of the transport, so a test can ask afterwards which
        // requests reached it; the offline test relies on that to show there were none.
        platform::Http::setTransport(transport);
        bar->Set_ExtensionInterface(&panels->IF_EXT_ERRORREPORT);
    }
    void Send(const std::string& description, const std::string& email = "") {
        // Each send starts with newly created communication types, also when one test sends
        // several times.
        KES::Pack::ENLACER().CTs = KES::ENLACER_lib::CreateComunicationTypes();
        modal->softwareError = description;
        modal->emailerOfError = email;
        // Click reads positions from the last recorded pass, so the form must have been drawn with
        // the new texts before the button is looked up.
        Frames(2);
        // The button is found by its image. If it was not drawn, the assertion inside Click fails
        // the test but leaves only Click, so the caller still runs on.
        Click(Find([](const auto& r) { return r.kind == GuiControlKind::Button && r.image == "gui_next"; }));
    }
    // Returns the first queued task whose id starts with SENDERROR_, or null when there is none.
    // Empty slots in the list are skipped, and rfind with position 0 serves as a plain prefix
    // test.
    std::shared_ptr<KES::TASK_lib::MultiTASK> Report() {
        for (const auto& MT : KES::Pack::TASKS().MultiTASKS)
            if (MT && MT->ID().rfind("SENDERROR_", 0) == 0) return MT;
        return nullptr;
    }
    std::shared_ptr<platform::FakeTransport> transport;
    // Needs a report that is already queued, because the result of Report() is used directly. The
    // four frames at the end give the GUI time to notice the finished item.
    void Answer(bool error) {
        auto item = Report()->Find_ITEM("Main");
        ASSERT_NE(item, nullptr);
        // The outcome is set before the item becomes ready, so that whoever sees it ready also
        // sees the right result.
        item->error = error;
        item->Set_ITEM_Ready();
        Frames(4);
    }
};

// Top to bottom, each element of the form starts below the one before.
TEST_F(ErrorReport, TheTitleTheExplanationAndTheFieldsStandClearOfEachOther) {
    KES::Pack::USER().Login("0", "", "demo", ""); // the e-mail row shows
    Frames(2);
    const auto caption = [&](int text) {
        return Find([&](const platform::GuiRecord& r) { return r.caption == KES::TRANS_lib::GuiText(text); });
    };
    // These pointers lead into the record of the last pass. No frame may be drawn until the
    // comparisons below are done, since the next pass replaces the record.
    std::vector<const platform::GuiRecord*> column = {caption(270), caption(271)};
    for (const auto& r : LastPass().controls)
        if (r.kind == GuiControlKind::TextArea) column.push_back(&r);
    // The text areas are appended in drawing order, so the e-mail field is expected to be drawn
    // before the description.
    ASSERT_EQ(column.size(), 4u) << "title, explanation, e-mail and description";
    for (std::size_t i = 1; i < column.size(); ++i) {
        // A caption that was not drawn still takes a place in the column as null. The count above
        // cannot notice that, so each pair is checked before use.
        ASSERT_TRUE(column[i - 1] && column[i]);
        EXPECT_LE(column[i - 1]->placed.y + column[i - 1]->placed.height, column[i]->placed.y) << i;
    }
}

// The limit counts the trimmed text: five spaces and 20 letters make 25 characters but count as 20
// and are not sent, while 21 letters are. Whatever the outcome, the field keeps exactly what was
// typed, leading spaces included.
TEST_F(ErrorReport, TheSendPressSendsOnlyDescriptionsLongerThanTwentyCharacters) {
    struct Case {
        const char* text;
        bool demo;
        bool sent;
    };
    const Case cases[] = {
        {"LANG_EN", false, false},                   // a command, not a report
        {" LANG_EN", false, false},                  // a description, too short
        {"", true, false},                           // the demo's e-mail alone
        {"abcdefghijklmnopqrstu", false, true},      // 21 characters
        {"     abcdefghijklmnopqrst", false, false}, // 20 once trimmed
    };
    for (const auto& c : cases) {
        // The fifth case expects no report right after the fourth has queued one, so each case
        // must start from rebuilt global state.
        KES::GV::Rebuild();
        if (c.demo) KES::Pack::USER().Login("0", "", "demo", "");
        Send(c.text, c.demo ? "a@b.org" : "");
        EXPECT_EQ(Report() != nullptr, c.sent) << "'" << c.text << "'";
        EXPECT_EQ(modal->softwareError, c.text) << "kept until the server takes it";
    }
    // Read after the whole loop, so it also shows that rebuilding the global state between cases
    // leaves the stored language choice alone.
    EXPECT_EQ(platform::SettingsStore::instance().getString("CustomLang"), "English");
}

TEST_F(ErrorReport, AnAcceptedReportClearsTheFormAndClosesThePanel) {
    Send("the skull does not turn at all");
    ASSERT_NE(Report(), nullptr);
    EXPECT_EQ(bar->Get_ExtensionIF(), &panels->IF_EXT_ERRORREPORT) << "open until answered";
    Answer(false);
    EXPECT_EQ(bar->Get_ExtensionIF(), nullptr);
    EXPECT_EQ(modal->softwareError, "");
    EXPECT_FALSE(controller->GUI_ERROR);
}

// The panel closes after a refusal just as after an acceptance. What differs is that the text
// survives, the failure window opens and one error is logged.
TEST_F(ErrorReport, ARefusedReportKeepsTheTextAndShowsTheFailureWindow) {
    platform::LogCapture log;
    Send("the skull does not turn at all");
    Answer(true);
    EXPECT_EQ(bar->Get_ExtensionIF(), nullptr);
    EXPECT_EQ(modal->softwareError, "the skull does not turn at all");
    EXPECT_TRUE(controller->GUI_ERROR);
    auto* window = controller->sceneObject().getComponent<GUI_ERROR>().get();
    // The window's data is asserted first because the title is read through it on the next line.
    ASSERT_NE(window->ERROR_data, nullptr);
    EXPECT_EQ(window->ERROR_data->ErrorTITLE->fullmsg, KES::TRANS_lib::GuiText(1010));
    EXPECT_EQ(log.count(platform::LogLevel::Error, "NO SE PUEDO ENVIAR EL MENSAJE AL SERVIDOR"), 1);
}

// The offline edition has no server to send to: the report fails at once, with the report's own
// failure window, and nothing is queued that could retry or open the connection windows.
TEST_F(ErrorReport, TheOfflineEditionRefusesTheReportAtOnceAndKeepsTheText) {
    // Must be set before the press, which is the moment when the report is refused. Answer is not
    // called here: the item has to be ready and failed without any help from the test.
    KES::Pack::OFFMODE().offline = true;
    platform::LogCapture log;
    Send("the skull does not turn at all");
    ASSERT_NE(Report(), nullptr);
    const auto item = Report()->Find_ITEM("Main");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->ready);
    EXPECT_TRUE(item->error);
    Frames(4);
    EXPECT_EQ(bar->Get_ExtensionIF(), nullptr);
    EXPECT_EQ(modal->softwareError, "the skull does not turn at all");
    auto* window = controller->sceneObject().getComponent<GUI_ERROR>().get();
    ASSERT_TRUE(controller->GUI_ERROR);
    ASSERT_NE(window->ERROR_data, nullptr);
    EXPECT_EQ(window->ERROR_data->ErrorTITLE->fullmsg, KES::TRANS_lib::GuiText(1010));
    // At 64 frames a second this is a little over three seconds, which gives a retry or a
    // connection window the chance to appear and replace the title.
    Frames(200);
    EXPECT_EQ(window->ERROR_data->ErrorTITLE->fullmsg, KES::TRANS_lib::GuiText(1010))
        << "no connection window replaces it";
    EXPECT_EQ(KES::Pack::ENLACER().descargas_pendientes, 0);
    EXPECT_NE(KES::Pack::ENLACER().Connection, KES::GV_packs::ConnectioState::Lost);
    // An empty request list shows that the refusal happened before the transport, not that a
    // request was sent and failed.
    EXPECT_TRUE(transport->requests().empty());
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Offline edition: ReportERROR not sent"), 1);
}

TEST_F(ErrorReport, TheFactsBlockNamesEveryFactAndMarksTheUnknownOnes) {
    auto& user = KES::Pack::USER();
    user.Login("0", "", "demo", "");
    user.Language = platform::SystemLanguage::English;
    user.LoginCount = 3;
    user.CompCount = 7;
    user.CompCount_thissession = 1;
    // Facts that would differ from one machine to another are pinned from here on, so the text can
    // be compared with a fixture character by character.
    platform::SystemInfo::setPlatform(platform::PlatformKind::LinuxDesktop);
    platform::SystemInfo::setGraphicsShaderLevel(330);
    platform::DeviceInfo::setOperatingSystem("Linux 6.1 (Debian GNU/Linux 12)");
    platform::DeviceInfo::setDeviceModel("Test Board");
    // Deliberately left without a value, so that the report has an unknown fact to mark.
    platform::DeviceInfo::setDeviceName(std::nullopt);
    platform::DeviceInfo::setProcessorType("Test CPU");
    platform::DeviceInfo::setGraphicsDeviceName("llvmpipe");
    platform::DeviceInfo::GraphicsFacts gfx;
    gfx.maxTextureSize = 8192;
    gfx.vendor = "Mesa";
    gfx.version = "3.3 Mesa";
    platform::DeviceInfo::setGraphicsFacts(gfx);
    // If the fixture cannot be opened, the expected text stays empty and the comparison below
    // fails rather than passing unnoticed.
    std::ifstream in(std::string(ATLAS_SOURCE_DIR) + "/tests/dialogs/fixtures/error-report.txt");
    std::stringstream golden;
    golden << in.rdbuf();
    const std::string report = modal->AppendErrorInfo("it broke");
    // The whole report is printed on a mismatch, so the differing text can be read straight from
    // the test output.
    EXPECT_EQ(report, golden.str()) << report;
}

} // namespace
} // namespace atlas::test
