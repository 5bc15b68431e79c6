// The page writer against the page reader: a page read, written and read again is the same page.
#include "browser/BwDiv.h"
#include "browser/BwFramework.h"
#include "browser/BwItem.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {
using namespace KES::BROWSER_lib;

// Takes home.xml through reader, writer and reader again, then compares the two pages field by
// field, section by section and item by item. The first page is the reference, so a value the
// reader misses both times goes unnoticed here.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(ATLAS_SOURCE_DIR) + "/tests/browser/fixtures/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(FrameworkWriter, APageReadWrittenAndReadAgainKeepsEveryField) {
    bw_framework first;
    ASSERT_TRUE(first.deserialize(Fixture("home.xml"), ""));
    bw_framework again;
    ASSERT_TRUE(again.deserialize(first.Serialize(), ""));
    EXPECT_EQ(again.url, first.url);
    EXPECT_EQ(again.item_id, first.item_id);
    EXPECT_EQ(again.view, first.view);
    EXPECT_EQ(again.interfaz, first.interfaz);
    EXPECT_EQ(again.edicion, first.edicion);
    EXPECT_EQ(again.additemmenu, first.additemmenu);
    EXPECT_EQ(again.additemto, first.additemto);
    EXPECT_FLOAT_EQ(again.view_compact_imgwidth, first.view_compact_imgwidth);
    EXPECT_FLOAT_EQ(again.view_compact_mrg, first.view_compact_mrg);
    // ASSERT, because the loop indexes both lists by the first page's count; the item lists below
    // get the same guard.
    ASSERT_EQ(again.divs.size(), first.divs.size());
    for (std::size_t d = 0; d < first.divs.size(); ++d) {
        const bw_div& a = *first.divs[d];
        const bw_div& b = *again.divs[d];
        EXPECT_EQ(b.title->FullMsg(), a.title->FullMsg());
        EXPECT_EQ(b.style, a.style);
        EXPECT_EQ(b.onclick, a.onclick);
        EXPECT_EQ(b.grow, a.grow);
        EXPECT_EQ(b.custom_params, a.custom_params);
        EXPECT_EQ(b.group_img.id, a.group_img.id);
        EXPECT_EQ(b.group_img.SerializePoints(), a.group_img.SerializePoints());
        ASSERT_EQ(b.items.size(), a.items.size());
        // Items are compared through their own serialized text, so a field added to the item
        // writer is covered here without a new line.
        for (std::size_t i = 0; i < a.items.size(); ++i)
            EXPECT_EQ(b.items[i]->Serialize(), a.items[i]->Serialize()) << "item " << i;
    }
}

} // namespace
