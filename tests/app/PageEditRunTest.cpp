// A page composition edited in the running atlas against the loopback HTTPS peer: the remembered
// author opens the page from the home page and presses the add row's text and table icons; the
// last scene kept in the settings store holds the page with both new items. The demo account
// gets no add row.
#include "AtlasProcess.h"
#include "ContentRun.h"
#include "StoredPage.h"

#include "browser/HtmlPage.h"
#include "core/EncBase64.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {
namespace fs = std::filesystem;
using namespace atlas::peer;
using KES::HTML_lib::html_fw;
using KES::HTML_lib::html_type;

std::string B64(const std::string& s) {
    return KES::ENC_lib::UTF8ToBase64(s);
}

// The item's onclick, lex=30, is the text both tests look for in the log. Its id 30 is also the
// number in ITEM#30_xml, the record that SetUp serves, so change the three together.
std::string HomePage() {
    return "<framework><url>" + B64("bwm=0") + "</url><interfaz>" + B64("browser") +
           "</interfaz><divs><div><style>" + B64("grid") + "</style><items><item><id>" + B64("30") +
           "</id><title>" + B64("#ENFoot pageEN#") + "</title><tipo>" + B64("F") + "</tipo><xml_id>" +
           B64("self") + "</xml_id><onclick>" + B64("lex=30") +
           "</onclick></item></items></div></divs></framework>";
}

// An empty page composition.
std::string PageComposition() {
    // Only the serialized page is in Base64; the tags and fields around it are plain text.
    // StoredPage reads the page back through the same nesting: KEDATA, ENVIRONMENT,
    // HtmlInformation.
    return "<KEDATA><Datos><Tipo>ENVIRONMENT</Tipo><ID>ITEM#30_xml</ID><StageType>HtmlLayout</StageType>"
           "<anticopy>false</anticopy></Datos><ENVIRONMENT><HtmlInformation>" +
           B64(html_fw().Serialize()) + "</HtmlInformation></ENVIRONMENT></KEDATA>";
}

class PageEditRun : public atlas::test::ContentRun {
  protected:
    void SetUp() override {
        LoopbackRun::SetUp();
        // A fatal assertion in the base SetUp ends only that function, so without this check the
        // set-up would carry on with a half-built peer. The home page and the record are then
        // registered before the peer starts.
        if (HasFatalFailure()) return;
        ServeContent();
        pages.page("bwm=0", HomePage());
        content->put("ITEM#30_xml", PageComposition());
        StartContentPeer();
    }
    atlas::test::AtlasRun Run() {
        const std::string script = std::string(ATLAS_SOURCE_DIR) + "/tests/app/scripts/page-edit.script";
        // Both tests play the same script, so only the account makes the difference. The data
        // folder passed here is the one StoredPage reads once the program has ended.
        return atlas::test::runAtlas({"--headless", "--fixed-step", "--config", Config(), "--data-dir",
                                      Data(), "--input-script", script, "--screenshot",
                                      (dir / "last.png").string()});
    }
    html_fw StoredPage() const { return atlas::test::StoredPage(Data()); }
};

TEST_F(PageEditRun, TheAuthorAddsATextAndATableThatTheLastSceneKeeps) {
    RememberStart("ana");
    const auto run = Run();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.linesWith("EvaluateClick  bw_item lex=30").size(), 1u) << run.output;
    EXPECT_EQ(content->timesAsked("ITEM#30_xml"), 1);
    const html_fw page = StoredPage();
    // This has to be an ASSERT: with fewer than two items, the indexing below would read past the
    // end of the vector.
    ASSERT_EQ(page.items.size(), 2u) << run.output;
    const auto& text = *page.items[0];
    EXPECT_EQ(text.type, html_type::text);
    EXPECT_EQ(text.textsize, KES::HTML_lib::html_textsize::h2);
    EXPECT_EQ(text.text.GetTransMsg(), "########\n########\n########\n########");
    const auto& table = *page.items[1];
    EXPECT_EQ(table.type, html_type::table);
    // The floats are compared exactly, so the widths must come through the store unchanged. They
    // are shares that add up to 1: 0.2 + 0.4 + 0.4.
    EXPECT_EQ(table.table->cols, (std::vector<float>{0.2f, 0.4f, 0.4f}));
    EXPECT_EQ(table.table->th[0]->GetTransMsg(), "####");
    EXPECT_EQ(table.table->tr.size(), 2u);
}

TEST_F(PageEditRun, TheDemoAccountHasNoAddRow) {
    const auto run = Run();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    ASSERT_EQ(run.linesWith("EvaluateClick  bw_item lex=30").size(), 1u) << run.output;
    // StoredPage also gives an empty page when no scene can be read, so the click check above is
    // what shows that the composition was pressed.
    EXPECT_TRUE(StoredPage().items.empty());
}

} // namespace
