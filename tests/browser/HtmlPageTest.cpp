// The page document: what each kind of item writes, how items read back (defaults of missing
// elements included), and how a document that does not read stops.
#include "browser/HtmlPage.h"

#include "core/EncBase64.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

namespace {
using namespace KES::HTML_lib;
using KES::ENC_lib::UTF8ToBase64;

// Builds pages in memory, writes them with Serialize and reads them back, to pin which elements
// each kind of item writes and what survives the trip. Other tests hand the reader small documents
// put together from B64Element, to see the defaults of missing elements and the point at which a
// faulty document stops. Each test makes its own pages and items, so nothing is shared between
// them.
std::shared_ptr<html_item> Item(html_type type) {
    return std::make_shared<html_item>(type);
}

// The page written and read back into a new page.
html_fw RoundTrip(const html_fw& page) {
    // Reading into a new page means that whatever the caller finds in it came from the text.
    html_fw read;
    EXPECT_TRUE(read.Deserialize(page.Serialize()).ok());
    return read;
}

// Gives the element names in document order, so comparing the lists checks the order of writing as
// well as the selection.
std::vector<std::string> ChildNames(const std::string& itemText) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(itemText.c_str()));
    std::vector<std::string> names;
    for (auto child : doc.document_element().children())
        names.push_back(child.name());
    return names;
}

// Only the value is encoded, not the name. The result serves both as input for the reader and as
// text to look for in written items.
std::string B64Element(const char* name, const std::string& value) {
    return std::string("<") + name + ">" + UTF8ToBase64(value) + "</" + name + ">";
}

TEST(HtmlPage, EachKindWritesItsElementsAndReadsBack) {
    html_fw empty;
    EXPECT_EQ(empty.Serialize(), "<html_fw />\n");
    EXPECT_TRUE(RoundTrip(empty).items.empty());

    auto text = Item(html_type::text);
    EXPECT_EQ(ChildNames(text->Serialize()),
              (std::vector<std::string>{"type", "align", "text", "textsize", "textpos", "tab"}));
    auto image = Item(html_type::image);
    image->img = {{"pic_a", nullptr}, {"pic_b", nullptr}};
    EXPECT_EQ(ChildNames(image->Serialize()),
              (std::vector<std::string>{"type", "align", "text", "img_id", "img_points"}));
    // Each id is followed by a comma, the last one too, yet the list reads back as two pictures
    // and not three. Only the ids travel; the textures are null again after reading.
    EXPECT_NE(image->Serialize().find(B64Element("img_id", "pic_a,pic_b,")), std::string::npos);
    EXPECT_NE(image->Serialize().find("<img_points></img_points>"), std::string::npos);
    auto link = Item(html_type::link);
    // A link writes neither this text nor an element for it, so the page read back below has an
    // empty text.
    link->text.SetAllMsg("kept in memory only");
    EXPECT_EQ(ChildNames(link->Serialize()), (std::vector<std::string>{"type", "align"}));

    html_fw page;
    page.items = {text, image, link};
    const html_fw read = RoundTrip(page);
    ASSERT_EQ(read.items.size(), 3u);
    EXPECT_EQ(read.items[0]->type, html_type::text);
    EXPECT_EQ(read.items[0]->textsize, html_textsize::h4);
    EXPECT_EQ(read.items[0]->align, html_align::center); // as stored
    ASSERT_EQ(read.items[1]->img.size(), 2u);
    EXPECT_EQ(read.items[1]->img[0].img_id, "pic_a");
    EXPECT_EQ(read.items[1]->img[1].img_id, "pic_b");
    EXPECT_EQ(read.items[1]->img[0].img_texture, nullptr);
    EXPECT_TRUE(read.items[1]->img_points.empty());
    EXPECT_EQ(read.items[2]->type, html_type::link);
    EXPECT_TRUE(read.items[2]->text.GetTransMsg().empty());
}

TEST(HtmlPage, MissingElementsReadTheirDefaults) {
    html_fw page;
    ASSERT_TRUE(
        page.Deserialize("<html_fw><item>" + B64Element("type", "text") + "</item><item/></html_fw>").ok());
    ASSERT_EQ(page.items.size(), 2u);
    const auto& t = *page.items[0];
    // The constructor's center applies only to items made in code. A reader that left align alone
    // when the element is missing would give center here.
    EXPECT_EQ(t.align, html_align::left); // not the constructor's center
    EXPECT_EQ(t.textpos, html_align::left);
    EXPECT_EQ(t.textsize, html_textsize::h4);
    EXPECT_EQ(t.tab, 0);
    EXPECT_EQ(page.items[1]->type, html_type::undefined);
    // Elements are read whatever the kind.
    html_fw linkPage;
    ASSERT_TRUE(linkPage
                    .Deserialize("<html_fw><item>" + B64Element("type", "link") +
                                 B64Element("text", "#ENstrayEN#") + B64Element("tab", "3") +
                                 "</item></html_fw>")
                    .ok());
    // The reader accepts what the writer never produces: writing this link again would drop both
    // the text and the tab, since a link writes only type and align.
    EXPECT_EQ(linkPage.items[0]->text.FullMsg(), "#ENstrayEN#");
    EXPECT_EQ(linkPage.items[0]->tab, 3);
}

TEST(HtmlPage, PointsAndTablesRoundTrip) {
    auto image = Item(html_type::image);
    auto point = std::make_shared<bw_item_img_point>();
    // Both numbers are exact in binary, which lets the check after the trip use plain equality.
    point->point = {0.25f, 0.5f};
    point->text = std::make_shared<KES::TRANS_lib::TransHelper>("#ENcalcaneusEN#");
    image->img_points.push_back(point);
    auto table = Item(html_type::table);
    table->table->Title->FullMsg("#ENBones of the footEN#");
    // Has to come before the next two lines: index 3 is the fourth column, which exists in the
    // heading and in the rows only once it is added.
    table->table->AddColumn();
    table->table->th[3]->FullMsg("#ENCountEN#");
    table->table->tr[1][3]->FullMsg("#EN14EN#");
    html_fw page;
    page.items = {image, table};
    const html_fw read = RoundTrip(page);
    ASSERT_EQ(read.items.size(), 2u);
    ASSERT_EQ(read.items[0]->img_points.size(), 1u);
    EXPECT_EQ(read.items[0]->img_points[0]->point, glm::vec2(0.25f, 0.5f));
    EXPECT_EQ(read.items[0]->img_points[0]->text->FullMsg(), "#ENcalcaneusEN#");
    const auto& t = *read.items[1]->table;
    EXPECT_EQ(t.Title->FullMsg(), "#ENBones of the footEN#");
    ASSERT_EQ(t.cols.size(), 4u);
    // Column widths are compared with a small tolerance, as they may lose their last digits on the
    // way through text.
    for (std::size_t j = 0; j < 4; ++j)
        EXPECT_NEAR(t.cols[j], table->table->cols[j], 1e-6f);
    EXPECT_EQ(t.th[3]->FullMsg(), "#ENCountEN#");
    ASSERT_EQ(t.tr.size(), 2u);
    EXPECT_EQ(t.tr[1][3]->FullMsg(), "#EN14EN#");
    // The table is embedded as its own element, not as Base64.
    EXPECT_NE(table->Serialize().find("<table>"), std::string::npos);
}

TEST(HtmlPage, AReadThatFailsKeepsTheItemsBeforeIt) {
    const std::string good = "<item>" + B64Element("type", "text") + "</item>";
    // In the first case the document holds a good item, a bad one and another good one: one item
    // is kept, so reading stops at the fault and the third is never added. Text that is no XML
    // fails before any item and keeps none.
    const struct {
        const char* name;
        std::string document;
        std::size_t kept;
        const char* names; // in the error
    } cases[] = {
        {"bad Base64 in the second item",
         "<html_fw>" + good + "<item><type>%%%</type></item>" + good + "</html_fw>", 1, "'type'"},
        {"an unknown member",
         "<html_fw>" + good + "<item>" + B64Element("textsize", "h9") + "</item></html_fw>", 1, "'textsize'"},
        {"a tab that is no integer", "<html_fw><item>" + B64Element("tab", "two") + "</item></html_fw>", 0,
         "'tab'"},
        {"a point of two parts",
         "<html_fw>" + good + good + "<item>" +
             B64Element("img_points", UTF8ToBase64("1") + "|" + UTF8ToBase64("2") + ",") +
             "</item></html_fw>",
         2, "'img_points'"},
        {"not XML", "<html_fw><item>", 0, "not XML"},
        {"plain text", "Bones of the foot", 0, "not XML"},
    };
    for (const auto& c : cases) {
        html_fw page;
        const auto read = page.Deserialize(c.document);
        EXPECT_FALSE(read.ok()) << c.name;
        // The error must name the element at fault, or say that the text is not XML, so that a bad
        // page can be traced from the message alone.
        EXPECT_NE(read.error.find(c.names), std::string::npos) << c.name << ": " << read.error;
        EXPECT_EQ(page.items.size(), c.kept) << c.name;
    }
}

} // namespace
