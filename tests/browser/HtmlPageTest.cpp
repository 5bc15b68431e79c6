// The page document as the composition document carries it.
#include "browser/HtmlPage.h"

#include <gtest/gtest.h>

namespace {
using KES::HTML_lib::html_fw;

TEST(HtmlPage, ReadsAndWritesItsItemsUnchanged) {
    const std::string text =
        "<html_fw>\n  <item>\n    <type>text</type>\n    <text>SG9sYQ==</text>\n  </item>\n"
        "  <item>\n    <type>img</type>\n  </item>\n</html_fw>\n";
    html_fw page;
    ASSERT_TRUE(page.Deserialize(text).ok());
    EXPECT_EQ(page.items.size(), 2u);
    EXPECT_EQ(page.Serialize(), text);
    EXPECT_EQ(html_fw().Serialize(), "<html_fw />\n");
}

TEST(HtmlPage, TextThatIsNotXmlReadsNoItem) {
    html_fw page;
    for (const char* bad : {"", "<html_fw><item>", "plain"}) {
        EXPECT_FALSE(page.Deserialize(bad).ok()) << bad;
        EXPECT_TRUE(page.items.empty());
    }
}

} // namespace
