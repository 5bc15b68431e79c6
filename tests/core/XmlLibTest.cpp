// Documents the system writes itself: an empty root made by parsing, Base64 or plain children,
// and the writer's text form that replies and records are checked against.
#include "core/EncBase64.h"
#include "core/XML_lib.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>

namespace {
using namespace KES;

TEST(XmlLib, WritesIndentedWithoutADeclaration) {
    auto doc = XML_lib::CreateDoc("KEDATA");
    ASSERT_NE(doc, nullptr);
    // RAW means not Base64: the text is still escaped when written, so & and < become entities and
    // cannot open an element.
    EXPECT_TRUE(XML_lib::appendRAW(doc, "Tipo", "ITEM & <more>"));
    EXPECT_TRUE(XML_lib::appendB64(doc, "title", "H\xC3\xBAmero"));
    std::string text = XML_lib::XMLDocument_To_String(doc);
    EXPECT_EQ(text, "<KEDATA>\n  <Tipo>ITEM &amp; &lt;more&gt;</Tipo>\n  <title>" +
                        ENC_lib::UTF8ToBase64("H\xC3\xBAmero") + "</title>\n</KEDATA>\n");
    EXPECT_EQ(text.find("<Tipo>"), 11u) << "replies are checked for the type at index 11";
}

TEST(XmlLib, AnEmptyDocumentIsItsRootOnly) {
    auto doc = XML_lib::CreateDoc("ITEM");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->document_element().name(), std::string("ITEM"));
    EXPECT_FALSE(doc->document_element().first_child());
}

TEST(XmlLib, BadNamesAreRefusedWithoutBreakingTheDocument) {
    platform::LogCapture log;
    // The fourth name would close its own tag and open another if it were pasted into markup
    // unchecked; the others are empty, contain a space or start with a character XML does not
    // allow first.
    for (const char* bad : {"", "1abc", "a b", "a></a><b", "-x"})
        EXPECT_EQ(XML_lib::CreateDoc(bad), nullptr) << bad;
    // One error for each of the five names, counted before the refusals below can add their own.
    EXPECT_EQ(log.count(platform::LogLevel::Error, "XML"), 5);

    auto doc = XML_lib::CreateDoc("KEDATA");
    EXPECT_FALSE(XML_lib::appendB64(doc, "bad name", "v"));
    EXPECT_FALSE(XML_lib::appendRAW(nullptr, "id", "v"));
    // A refused append leaves no half-made child behind, so the root is still written as an empty
    // element.
    EXPECT_EQ(XML_lib::XMLDocument_To_String(doc), "<KEDATA />\n");
    EXPECT_EQ(XML_lib::XMLDocument_To_String(std::shared_ptr<pugi::xml_document>()), "");
}

} // namespace
