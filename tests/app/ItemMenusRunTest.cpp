// The context menus of browser and page items in the running atlas against the loopback HTTPS
// peer: the remembered author asks to delete an album that still holds items and is told why it
// stays; then, on a page composition, copies a text, pastes it and enlarges the pasted one, and
// the last scene kept in the settings store holds both texts.
#include "AtlasProcess.h"
#include "ContentRun.h"
#include "StoredPage.h"

#include "browser/HtmlPage.h"
#include "core/EncBase64.h"
#include "peer/DecodedRequest.h"
#include "peer/ReplyBuilder.h"

#include <gtest/gtest.h>

namespace {
using namespace atlas::peer;
using KES::HTML_lib::html_fw;
using KES::HTML_lib::html_item;
using KES::HTML_lib::html_textsize;
using KES::HTML_lib::html_type;

std::string B64(const std::string& s) {
    return KES::ENC_lib::UTF8ToBase64(s);
}

// An album with items, which the author may edit, and a page composition.
std::string HomePage() {
    const auto item = [](const char* id, const char* title, const char* tipo, const char* onclick) {
        return "<item><id>" + B64(id) + "</id><title>" + B64(std::string("#EN") + title + "EN#") +
               "</title><tipo>" + B64(tipo) + "</tipo><edicion>" + B64("FULL") + "</edicion><onclick>" +
               B64(onclick) + "</onclick>" +
               (std::string(tipo) == "F" ? "<xml_id>" + B64("self") + "</xml_id>" : "") + "</item>";
    };
    return "<framework><url>" + B64("bwm=0") + "</url><interfaz>" + B64("browser") +
           "</interfaz><additemto>" + B64("online") + "</additemto><divs><div><style>" + B64("grid") +
           "</style><items>" + item("40", "Bones", "G", "bwg=40") + item("30", "Foot page", "F", "lex=30") +
           "</items></div></divs></framework>";
}

// A page composition with one text.
std::string PageComposition() {
    html_fw page;
    auto text = std::make_shared<html_item>(html_type::text);
    text->text.SetAllMsg("Heel bone");
    text->textsize = html_textsize::h3;
    page.items.push_back(text);
    return "<KEDATA><Datos><Tipo>ENVIRONMENT</Tipo><ID>ITEM#30_xml</ID><StageType>HtmlLayout</StageType>"
           "<anticopy>false</anticopy></Datos><ENVIRONMENT><HtmlInformation>" +
           B64(page.Serialize()) + "</HtmlInformation></ENVIRONMENT></KEDATA>";
}

class ItemMenusRun : public atlas::test::ContentRun {
  protected:
    void SetUp() override {
        LoopbackRun::SetUp();
        if (HasFatalFailure()) return;
        ServeContent();
        pages.page("bwm=0", HomePage());
        content->put("ITEM#30_xml", PageComposition());
        content->router().on("DeleteITEM", [](const DecodedRequest&, const PeerRequest&) {
            return PeerReply::of(ReplyBuilder::statusReply("ItemSTILLHASCHILD"));
        });
        StartContentPeer();
        RememberStart("ana");
    }
    atlas::test::AtlasRun Run() {
        const std::string script = std::string(ATLAS_SOURCE_DIR) + "/tests/app/scripts/item-menus.script";
        return atlas::test::runAtlas({"--headless", "--fixed-step", "--config", Config(), "--data-dir",
                                      Data(), "--input-script", script});
    }
    html_fw StoredPage() const { return atlas::test::StoredPage(Data()); }
};

TEST_F(ItemMenusRun, AnAlbumWithItemsStaysWithTheReasonAndAPastedTextIsEnlarged) {
    const auto run = Run();
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_TRUE(run.linesWith("no control captioned").empty()) << run.output;
    // The album's delete, answered that it still holds items.
    const auto deletes = content->router().decodedOf("DeleteITEM");
    ASSERT_EQ(deletes.size(), 1u) << run.output;
    EXPECT_EQ(deletes[0].value("id"), "40");
    EXPECT_EQ(run.linesWith("FlashMsg: Child items should be removed before remove this one").size(), 1u)
        << run.output;
    // The page: the text, and its copy pasted after it and enlarged by one size, alone.
    const html_fw page = StoredPage();
    ASSERT_EQ(page.items.size(), 2u) << run.output;
    for (const auto& item : page.items) {
        EXPECT_EQ(item->type, html_type::text);
        EXPECT_EQ(item->text.GetTransMsg(), "Heel bone");
    }
    EXPECT_EQ(page.items[0]->textsize, html_textsize::h3);
    EXPECT_EQ(page.items[1]->textsize, html_textsize::h2);
    EXPECT_NE(page.items[0]->Key(), page.items[1]->Key());
}

} // namespace
