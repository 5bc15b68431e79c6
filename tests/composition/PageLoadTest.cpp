// A page composition loaded into the page panel: a new page scrolled to the top, its document
// read whole (or up to its first fault, with one error), its pictures asked for, and the page
// written back unchanged by the scene writer.
#include "LoadFixture.h"

#include "browser/GUI_HTML.h"
#include "composition/EnvironmentCreation.h"
#include "composition/EnvironmentReading.h"
#include "core/EncBase64.h"
#include "core/XML_lib.h"
#include "gui/GUI_BAR.h"
#include "gui/GUI_EXTENSION.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

namespace atlas::test {
namespace {

using namespace KES::HTML_lib;
using KES::ENVIRONMENT_lib::ATLAS_StageTypes;
using KES::ENVIRONMENT_lib::CREATION;

// Wraps a page document in a composition: a header typed HtmlLayout and an ENVIRONMENT node whose
// HtmlInformation holds the page as Base64. The text is encoded as it stands, so a test can pass a
// damaged document through.
std::string PageComposition(const std::string& pageText) {
    auto doc = CREATION::NewDocument();
    auto root = doc->document_element();
    CREATION::Add_EncabezadoDeComposicion(root, false, "Comp#page", "", ATLAS_StageTypes::HtmlLayout, "x", 0);
    auto env = CREATION::Add_ENVIRONMENT_node(root);
    env.append_child("HtmlInformation").text().set(KES::ENC_lib::UTF8ToBase64(pageText).c_str());
    return KES::XML_lib::XMLDocument_To_String(doc);
}

// The tests rely on this order of items: heading, picture, table. The picture item, at index 1,
// holds two images and a marked point with a label, so nested parts go through writing and reading
// as well.
html_fw SamplePage() {
    html_fw page;
    auto heading = std::make_shared<html_item>(html_type::text);
    heading->text.FullMsg("#ENBones of the footEN#");
    heading->textsize = html_textsize::h1;
    auto picture = std::make_shared<html_item>(html_type::image);
    picture->img = {{"ITEM#1001_img", nullptr}, {"ITEM#1002_img", nullptr}};
    auto point = std::make_shared<bw_item_img_point>();
    point->point = {0.25f, 0.5f};
    point->text = std::make_shared<KES::TRANS_lib::TransHelper>("#ENCalcaneusEN#");
    picture->img_points = {point};
    auto table = std::make_shared<html_item>(html_type::table);
    table->table->th[0]->FullMsg("#ENGroupEN#");
    page.items = {heading, picture, table};
    return page;
}

class PageLoad : public LoadFixture {
  protected:
    void SetUp() override {
        LoadFixture::SetUp();
        // Of the two pictures in SamplePage this one is cached; ITEM#1002_img is not, which gives
        // the test a picture that cannot be found.
        cache("ITEM#1001_img", KES::ENLACER_lib::ATLAS_Instruction::DownloadTEXTURE,
              readFixtureText("records/texture_png.xml"));
        buildScene();
        // Looked up after buildScene, which puts the component in place. The pointer does not own
        // it.
        page = platform::Scene::current().findComponent<GUI_HTML>().get();
    }
    GUI_HTML* page = nullptr;
};

TEST_F(PageLoad, TheLoadedPageIsWrittenBackUnchanged) {
    const std::string text = SamplePage().Serialize();
    const auto old = page->fw;
    // Scroll values other than zero make the reset to the top visible.
    page->DH.ScrollV2 = {0, 300};
    page->DH.ScrollV2_searched = {0, 300};
    ASSERT_TRUE(loaded(load(PageComposition(text))));
    EXPECT_NE(page->fw, old);
    EXPECT_EQ(page->DH.ScrollV2, glm::vec2(0.0f));
    EXPECT_EQ(page->DH.ScrollV2_searched, glm::vec2(0.0f));
    ASSERT_EQ(page->fw->items.size(), 3u);
    EXPECT_EQ(stage().StageType, ATLAS_StageTypes::HtmlLayout);
    // The picture the cache holds reaches its item; the other is not found.
    ASSERT_TRUE(runUntil([&] { return page->fw->items[1]->img[0].img_texture != nullptr; }));
    // Checked after the first picture has arrived, because before that a null image would only
    // mean that nothing is in yet.
    EXPECT_EQ(page->fw->items[1]->img[1].img_texture, nullptr);
    auto& scene = platform::Scene::current();
    EXPECT_EQ(scene.findComponent<GUI_BAR>()->Get_EasyIF(),
              &scene.findComponent<GUI_EXTENSION>()->IF_EXT_HTML_easy);

    const auto saved = document(comps->CopiarStageToDoc());
    // The program's own reader takes the page back out of the saved Base64. Comparing the whole
    // text catches a lost or reordered field that a count of items would miss.
    const auto back = KES::ENVIRONMENT_lib::ReadHtmlInformation(*saved);
    ASSERT_TRUE(back.ok() && back.value);
    EXPECT_EQ(*back.value, text);
}

TEST_F(PageLoad, APageThatDoesNotReadWholeShowsTheItemsBeforeItsFault) {
    const std::string good = SamplePage().Serialize();
    // Cuts off the last closing tag and adds a fourth item before a new one. The XML stays well
    // formed; the fault is %%, which names no item type, so the three good items are kept and the
    // error speaks of item 4.
    const std::string text =
        good.substr(0, good.rfind("</html_fw>")) + "<item><type>%%</type></item></html_fw>";
    platform::LogCapture log;
    ASSERT_TRUE(loaded(load(PageComposition(text))));
    EXPECT_EQ(page->fw->items.size(), 3u);
    EXPECT_EQ(log.count(platform::LogLevel::Error, "HtmlInformation: page item 4: element 'type'"), 1);
    // Text that is not XML: an empty page and the error.
    log.clear();
    // The same scene loads a second time. The Base64 decodes, but the text holds no markup, and
    // the three items of the load before must be gone.
    ASSERT_TRUE(loaded(load(PageComposition("Bones of the foot"))));
    EXPECT_TRUE(page->fw->items.empty());
    EXPECT_EQ(log.count(platform::LogLevel::Error, "HtmlInformation: page document is not XML"), 1);
}

} // namespace
} // namespace atlas::test
