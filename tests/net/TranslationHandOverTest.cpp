// Translation records handed over to a waiting text: the references a record brings in are asked
// for in turn, and records whose texts name themselves or each other end the text's job with an
// error instead of growing the text for ever.
#include "ReplyFixture.h"

#include "core/AtlasTranslation.h"
#include "core/NumberedTranslations.h"
#include "core/TransHelper.h"

#include <map>

namespace {
using KES::TRANS_lib::ATLAS_Translation;
using KES::TRANS_lib::TransHelper;

class TranslationHandOver : public atlas::test::ReplyFixture {
  protected:
    // Registers a record whose English text is `text`, so that the lookup hands it over at once.
    static void record(const std::string& digits, const std::string& text) {
        auto AT = std::make_shared<ATLAS_Translation>("t_" + digits);
        AT->trans_EN = text;
        ASSERT_TRUE(
            resources().Resources_ARRAY.Anadir_O_Actualizar_ObjArray(AT, KES::AtlasType::ATLAS_Translation));
    }
};

TEST_F(TranslationHandOver, RecordsNamingThemselvesEndTheTextWithAnError) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> records;
        const char* text;
        const char* shown;
        bool error;
    };
    const Case cases[] = {
        {"a record naming itself",
         {{"000000000001", "x *000000000001"}},
         "*000000000001",
         "x *000000000001",
         true},
        {"two records naming each other",
         {{"000000000001", "a *000000000002"}, {"000000000002", "b *000000000001"}},
         "*000000000001",
         "a b *000000000001",
         true},
        // Two records bringing in the same third one is no cycle.
        {"two records naming a third",
         {{"000000000001", "*000000000003"}, {"000000000002", "*000000000003"}, {"000000000003", "c"}},
         "*000000000001 *000000000002",
         "c c",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        resources().Resources_ARRAY.ResetAllObjs();
        for (const auto& [digits, text] : c.records)
            record(digits, text);
        auto th = std::make_shared<TransHelper>();
        th->TransMsg = c.text;
        const auto TI = task(c.name);
        const auto job = TI->rootTASK.lock();
        KES::TRANS_lib::parseTRANSLATION_init(TI, th->TransMsg, KES::ENLACER_lib::Recipiente(th));
        ASSERT_TRUE(runUntil([&] { return job->percent >= 1; }, 60)) << th->TransMsg;
        // Nothing is left to come: the text stays as it is.
        atlas::test::runFrames(5);
        EXPECT_EQ(th->TransMsg, c.shown);
        EXPECT_EQ(TI->error, c.error) << TI->server_msg;
        // Every item of the job names the text's own item, not the item that asked for it.
        for (const auto& item : job->tasks) {
            if (!item || item == TI) continue;
            EXPECT_TRUE(item->ID().ends_with(" ( " + TI->ID() + " )")) << item->ID();
        }
        EXPECT_EQ(server->timesAsked("t_000000000001"), 0);
    }
}

} // namespace
