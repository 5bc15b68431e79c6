// A translation reply becomes a record holding all seven texts, in both document layouts: the
// service reply and the record with a `Datos` header.
#include "ReplyFixture.h"

#include "core/AtlasTranslation.h"
#include "peer/ReplyRecords.h"

namespace {
using namespace KES::ENLACER_lib;
using atlas::peer::ReplyRecords;

class TranslationRecord : public atlas::test::ReplyFixture {};

TEST_F(TranslationRecord, KeepsAllSevenTextsInBothLayouts) {
    const std::string id = "t_000000000042";
    for (const bool header : {false, true}) {
        SCOPED_TRACE(header ? "with Datos" : "service reply");
        // Both passes use the same id, so without this the second could find the first pass's
        // record and succeed without having stored anything.
        resources().Resources_ARRAY.ResetAllObjs();
        auto TI = task(id);
        deliver(request(ATLAS_Instruction::DownloadTRANSLATION, id, TI),
                ReplyRecords::translation(ReplyRecords::numberedTexts(id), header ? id : ""));
        // The cast gives null both for a missing record and for an object of another type, so the
        // one assertion covers both before the fields are read.
        const auto record = std::dynamic_pointer_cast<KES::TRANS_lib::ATLAS_Translation>(
            resources().Resources_ARRAY.Find(id));
        ASSERT_NE(record, nullptr);
        // Each numbered text starts with its own language code, for example "LA 000000000042", so
        // a text stored under the wrong language fails.
        const std::pair<const std::string*, const char*> fields[] = {
            {&record->trans_LA, "LA"}, {&record->trans_ES, "ES"}, {&record->trans_EN, "EN"},
            {&record->trans_PR, "PR"}, {&record->trans_FR, "FR"}, {&record->trans_IT, "IT"},
            {&record->trans_GR, "GR"}};
        for (const auto& [field, code] : fields)
            EXPECT_EQ(*field, std::string(code) + " 000000000042") << code;
    }
}

// Only trans_ES is sent. The reply must still make a record, with the six absent languages as
// empty strings rather than an error.
TEST_F(TranslationRecord, MissingLanguagesAreEmptyTexts) {
    auto TI = task("t_000000000043");
    deliver(request(ATLAS_Instruction::DownloadTRANSLATION, "t_000000000043", TI),
            ReplyRecords::translation({{"trans_ES", "solo"}}));
    const auto record = std::dynamic_pointer_cast<KES::TRANS_lib::ATLAS_Translation>(
        resources().Resources_ARRAY.Find("t_000000000043"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->trans_ES, "solo");
    for (const auto* empty : {&record->trans_LA, &record->trans_EN, &record->trans_PR, &record->trans_FR,
                              &record->trans_IT, &record->trans_GR})
        EXPECT_TRUE(empty->empty());
}

} // namespace
