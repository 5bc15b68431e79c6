// The table model: its edits keep the widths summing to 1 and every row as wide as the columns;
// its document reads plain or Base64 values, and a malformed one is mended with one warning.
#include "browser/AtlasTable.h"

#include "core/EncBase64.h"
#include "core/NumberText.h"
#include "platform/base/LogCapture.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <fstream>
#include <functional>
#include <numeric>
#include <sstream>

namespace {
using KES::TABLE_lib::ATLAS_Table;

// Turns the widths into text, so a case can list "0.2" instead of a float that has no exact
// decimal form. The match is on whole strings, so it pins the digits General prints too: a third
// must come out as "0.3333333".
std::vector<std::string> Widths(const ATLAS_Table& t) {
    std::vector<std::string> out;
    for (float c : t.cols)
        out.push_back(KES::NumberText::General(c));
    return out;
}

// Text that doesn't parse is recorded as a failure, yet the document is still returned, so the
// caller carries on and may report further failures that follow from it.
std::shared_ptr<pugi::xml_document> Parsed(const std::string& text) {
    auto doc = std::make_shared<pugi::xml_document>();
    EXPECT_TRUE(doc->load_string(text.c_str())) << text;
    return doc;
}

// Reads in binary, so line ends and bytes stay as stored. A file that can't be opened gives an
// empty string; Parsed then reports it, because pugixml counts text without a root element as a
// failed parse.
std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(ATLAS_SOURCE_DIR) + "/tests/browser/fixtures/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A new table has columns of 0.2, 0.4 and 0.4, the starting point of the edits below. RefreshDoc
// must run before the read, as it writes the fields into doc.
TEST(AtlasTable, NewTableWritesItsWidthsAsBase64) {
    ATLAS_Table table;
    table.RefreshDoc();
    std::vector<std::string> written;
    for (auto col : table.doc->document_element().child("cols_data").children())
        written.push_back(col.text().get());
    EXPECT_EQ(written,
              (std::vector<std::string>{KES::ENC_lib::UTF8ToBase64("0.2"), KES::ENC_lib::UTF8ToBase64("0.4"),
                                        KES::ENC_lib::UTF8ToBase64("0.4")}));
}

TEST(AtlasTable, EditsOfTheDefaultTable) {
    // Expected widths keep the proportions of the columns that remain. Deleting the middle one
    // leaves 0.2 and 0.4, which sum to 0.6, so they become 0.2 / 0.6 and 0.4 / 0.6. An added
    // column gets a third, and the old widths shrink to two thirds: 0.2 becomes 0.1333333.
    const struct {
        const char* name;
        std::function<void(ATLAS_Table&)> edit;
        std::vector<std::string> widths;
        // Rows of tr left after the edit, from 2 at the start; the headings in th are not counted.
        // Deleting more rows than there are still leaves 1.
        std::size_t rows;
    } cases[] = {
        {"add a column",
         [](ATLAS_Table& t) { t.AddColumn(); },
         {"0.1333333", "0.2666667", "0.2666667", "0.3333333"},
         2},
        {"delete the middle column",
         [](ATLAS_Table& t) { t.DeleteColumn(1); },
         {"0.3333333", "0.6666666"},
         2},
        {"delete the only column",
         [](ATLAS_Table& t) {
             // The index is 0 each time because the later columns move down. The third call meets
             // a table of one column, which has to stay and fill the whole width.
             t.DeleteColumn(0);
             t.DeleteColumn(0);
             t.DeleteColumn(0);
         },
         {"1"},
         2},
        {"delete every row",
         [](ATLAS_Table& t) { t.DeleteRow(0), t.DeleteRow(0), t.DeleteRow(0); },
         {"0.2", "0.4", "0.4"},
         1},
        {"add a row", [](ATLAS_Table& t) { t.AddRow(); }, {"0.2", "0.4", "0.4"}, 3},
        {"swap the first column does nothing",
         [](ATLAS_Table& t) { t.SwapColumns(0); },
         {"0.2", "0.4", "0.4"},
         2},
        {"swap the second column", [](ATLAS_Table& t) { t.SwapColumns(1); }, {"0.4", "0.2", "0.4"}, 2},
        {"out of range does nothing",
         [](ATLAS_Table& t) { t.DeleteColumn(7), t.DeleteRow(-1), t.SwapRows(9), t.ResizeColumn(5, 1.5f); },
         {"0.2", "0.4", "0.4"},
         2},
        {"a resize pair moves width to the neighbour",
         [](ATLAS_Table& t) {
             // The two calls make up one move. The first two columns held 0.2 + 0.4 = 0.6 and
             // still do as 0.17 + 0.43, so the third column keeps its 0.4.
             t.ResizeColumn(1, 1.02f);
             t.ResizeColumn(0, 0.98f);
         },
         {"0.17", "0.43", "0.4"},
         2},
    };
    for (const auto& c : cases) {
        // A table per case, so that no edit starts from the result of another.
        ATLAS_Table table;
        c.edit(table);
        EXPECT_EQ(Widths(table), c.widths) << c.name;
        // Summed from the floats and with a tolerance: the printed "0.3333333" and "0.6666666"
        // would add up to 0.9999999.
        EXPECT_NEAR(std::accumulate(table.cols.begin(), table.cols.end(), 0.0f), 1.0f, 1e-5f) << c.name;
        ASSERT_EQ(table.tr.size(), c.rows) << c.name;
        EXPECT_EQ(table.th.size(), table.cols.size()) << c.name;
        for (const auto& row : table.tr)
            EXPECT_EQ(row.size(), table.cols.size()) << c.name;
    }
}

// ExtractText gets nothing but the text, with no mark of its encoding, so the form decides.
// "Group" has five characters, and Base64 comes in groups of four; "QUJD" fits the form and is
// decoded to "ABC", even if someone meant it as a plain word.
TEST(AtlasTable, ValuesReadPlainOrAsBase64) {
    const struct {
        std::string stored;
        std::string read;
    } cases[] = {
        {"Group", "Group"},                               // five characters: plain
        {"tarsals 7", "tarsals 7"},                       // a blank: plain
        {KES::ENC_lib::UTF8ToBase64("Huesos"), "Huesos"}, // Base64
        {"QUJD", "ABC"},                                  // four Base64 characters are Base64
        {"SGVsbG8h", "Hello!"},                           // and eight
        {"YWI=", "ab"},                                   // padded
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ATLAS_Table::ExtractText(c.stored), c.read) << c.stored;
}

TEST(AtlasTable, ARoundTripKeepsEveryLanguage) {
    ATLAS_Table table;
    table.Title->FullMsg("#ESHuesos del pieES##ENBones of the footEN#");
    table.th[1]->FullMsg("#ESGrupoES##ENGroupEN#");
    // The bytes C3 81 are one accented capital A in UTF-8, so a character of two bytes makes the
    // trip as well. The n after them is no hex digit and therefore ends the escape.
    table.tr[1][2]->FullMsg("#ES\xC3\x81nguloES##ENAngleEN#");
    table.RowH_multipler = 1.5f;
    // Carries the edits above from the fields into doc, which is what the second table loads.
    table.RefreshDoc();
    ATLAS_Table read(100);
    // Listens from before the load, so a count of zero means that a document written by RefreshDoc
    // needs no mending when it is read.
    platform::LogCapture log;
    read.LoadDoc(table.doc);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Table document mended"), 0);
    EXPECT_EQ(read.Title->FullMsg(), table.Title->FullMsg());
    EXPECT_EQ(read.th[1]->FullMsg(), "#ESGrupoES##ENGroupEN#");
    EXPECT_EQ(read.tr[1][2]->FullMsg(), table.tr[1][2]->FullMsg());
    EXPECT_EQ(Widths(read), Widths(table));
    // An exact comparison works here because 1.5 has an exact binary form.
    EXPECT_EQ(read.RowH_multipler, 1.5f);
    // Read plain, written back in Base64.
    EXPECT_EQ(std::string(read.doc->document_element().child("inf").child("RowH_multipler").text().get()),
              KES::ENC_lib::UTF8ToBase64("1.5"));
}

TEST(AtlasTable, MalformedDocumentsAreMendedWithOneWarning) {
    const struct {
        const char* fixture;
        std::vector<std::string> widths;
        // One entry per expected row, holding its number of cells: {2, 2} stands for two rows of
        // two cells.
        std::vector<std::size_t> rowSizes;
    } cases[] = {
        {"tables/table_no_cols.xml", {"1"}, {1}},
        {"tables/table_widths_sum_two.xml", {"0.5", "0.5"}, {2}},
        {"tables/table_ragged_rows.xml", {"0.5", "0.5"}, {2, 2}},
        {"tables/table_zero_width.xml", {"0.375", "0.25", "0.375"}, {3}},
    };
    for (const auto& c : cases) {
        // A capture per fixture, so the count of 1 belongs to this load alone. One warning covers
        // the whole document, however many repairs it took.
        platform::LogCapture log;
        ATLAS_Table table;
        table.LoadDoc(Parsed(Fixture(c.fixture)));
        EXPECT_EQ(log.count(platform::LogLevel::Warning, "Table document mended"), 1) << c.fixture;
        EXPECT_EQ(Widths(table), c.widths) << c.fixture;
        EXPECT_EQ(table.th.size(), table.cols.size()) << c.fixture;
        // Must stop the test on a mismatch, since the loop below uses the table's row numbers as
        // indexes into rowSizes.
        ASSERT_EQ(table.tr.size(), c.rowSizes.size()) << c.fixture;
        for (std::size_t r = 0; r < table.tr.size(); ++r) {
            EXPECT_EQ(table.tr[r].size(), c.rowSizes[r]) << c.fixture;
            for (const auto& cell : table.tr[r])
                EXPECT_NE(cell, nullptr) << c.fixture;
        }
        // The document is rewritten in the mended form.
        const auto cols = table.doc->document_element().child("cols_data");
        // The iterators of pugixml go from sibling to sibling and give no size, so distance walks
        // the children to count them, one per column.
        EXPECT_EQ(static_cast<std::size_t>(std::distance(cols.begin(), cols.end())), table.cols.size())
            << c.fixture;
    }
    // Nothing to read at all: one empty column.
    platform::LogCapture log;
    // The document loaded here has no root element. Looking up children in it is harmless, as
    // pugixml answers with empty nodes, so the load ends in the mended form: a single column of
    // width 1.
    ATLAS_Table table;
    table.LoadDoc(std::make_shared<pugi::xml_document>());
    EXPECT_EQ(Widths(table), std::vector<std::string>{"1"});
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "Table document mended"), 1);
}

} // namespace
