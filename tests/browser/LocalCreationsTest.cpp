// The local creations: four records per creation in the settings store, the page built from
// them, and the create, reorder and delete of that page acting on the store.
#include "BrowserFixture.h"

#include "browser/BwDiv.h"
#include "browser/BwFramework.h"
#include "core/EncBase64.h"
#include "platform/base/LogCapture.h"
#include "platform/gfx/Texture.h"
#include "platform/storage/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

using Interfaz = KES::BROWSER_lib::bw_framework_interfaz;
using KES::BROWSER_lib::bw_additemto;
using KES::BROWSER_lib::bw_item;
using KES::ENC_lib::UTF8ToBase64;

// A small scene with one recognisable value, so a test can show that the stored text was parsed
// again by reading C/Datos/ID.
constexpr const char* kScene = "<C><Datos><ID>C_LOCAL</ID></Datos></C>";

// The 16 x 16 size tells this picture apart from the 128 x 128 blank one used when a creation has
// no picture. Tests compare its bytes with those of a separate call, which relies on the encoder
// giving the same bytes for the same pixels.
std::vector<uint8_t> Jpeg() {
    platform::Texture picture(16, 16);
    picture.fill({200, 40, 40, 255});
    return picture.encodeToJPG();
}

class LocalCreations : public atlas::test::BrowserFixture {
  protected:
    // The settings store is a single shared instance, so it is emptied after the base set-up;
    // creations left there would otherwise appear in the lists checked here.
    void SetUp() override {
        BrowserFixture::SetUp();
        settings().deleteAll();
    }
    static platform::SettingsStore& settings() { return platform::SettingsStore::instance(); }
    // A creation stored the way a local save stores it.
    void Store(const std::string& id, const std::string& alias, bool withPicture = true) {
        bw_item item;
        item.id = id;
        item.alias = alias;
        const auto jpeg = Jpeg();
        // The picture is handed over already in Base64, and saving encodes each record once more.
        // An empty string stands for a creation without a picture.
        hotcomp->Save_offline_Item(id, item.Serialize(), kScene, "self",
                                   withPicture ? KES::ENC_lib::Base64Encode(jpeg) : std::string());
    }
    // Reopens the page from the store and gives each card as "id@orden". The add card and the
    // first creation both show 0, because the creations are numbered from 0 among themselves.
    std::vector<std::string> ShownIds() {
        hotcomp->OpenCreations();
        std::vector<std::string> ids;
        for (const auto& item : browser->fw->divs.at(0)->items)
            ids.push_back(item->id + "@" + item->orden);
        return ids;
    }
};

TEST_F(LocalCreations, ThePageListsTheAddCardThenTheStoredCreationsInOrder) {
    struct Row {
        std::optional<std::string> list; // "creations" before opening; nullopt: no key
        std::vector<std::string> shown;
    };
    // The records of "a" and "b" exist in every row, yet the first two rows show only the add
    // card: the "creations" list alone decides what is shown and in which order.
    const Row rows[] = {
        {std::nullopt, {"add@0"}},
        {"", {"add@0"}},
        {"b,a", {"add@0", "b@0", "a@1"}},
    };
    Store("a", "A");
    Store("b", "B");
    for (const auto& row : rows) {
        if (row.list)
            settings().setString("creations", *row.list);
        else
            settings().deleteKey("creations");
        EXPECT_EQ(ShownIds(), row.shown) << row.list.value_or("(no key)");
    }
    const auto& page = *browser->fw;
    EXPECT_EQ(page.url, "creations");
    EXPECT_EQ(page.additemto, bw_additemto::offline);
    EXPECT_EQ(page.interfaz, Interfaz::offline_creations);
    EXPECT_EQ(browser->interfaz, Interfaz::offline_creations);
    EXPECT_EQ(page.divs[0]->title->fullmsg, "*AT45");
    const auto& add = *page.divs[0]->items[0];
    EXPECT_EQ(add.onclick, "pan=addselfcreation");
    EXPECT_EQ(add.tipo, KES::BROWSER_lib::bw_item_tipo::A);
}

TEST_F(LocalCreations, RecordsAreWrittenAsTextInBase64AndRebuildIntoAnItemThatOpensItsScene) {
    Store("c1", "Foot");
    const auto jpeg = Jpeg();
    EXPECT_EQ(settings().getString("CREATION#c1_xml_doc"), UTF8ToBase64(kScene));
    EXPECT_EQ(settings().getString("CREATION#c1_xml_img_id"), UTF8ToBase64("self"));
    EXPECT_EQ(settings().getString("CREATION#c1_xml_img"), UTF8ToBase64(KES::ENC_lib::Base64Encode(jpeg)))
        << "the JPEG is Base64-encoded twice";
    // The item is put together from the separate records. Its scene and picture ids come back as
    // "self_offline", although the picture id was stored as "self".
    const auto item = hotcomp->Get_Item("c1");
    EXPECT_EQ(item->id, "c1");
    EXPECT_EQ(item->alias, "Foot");
    EXPECT_EQ(item->xml.xml_id, "self_offline");
    EXPECT_EQ(item->img.img_id, "self_offline");
    EXPECT_EQ(item->onclick, "loadxml");
    EXPECT_EQ(item->edicion, KES::BROWSER_lib::bw_edicion::OFFLINE);
    ASSERT_TRUE(item->xml.xml_doc);
    EXPECT_STREQ(item->xml.xml_doc->child("C").child("Datos").child_value("ID"), "C_LOCAL");
    ASSERT_TRUE(item->img.img_texture_jpgbytes);
    // Equal bytes show that both layers of Base64 were taken off again.
    EXPECT_EQ(*item->img.img_texture_jpgbytes, jpeg);
    EXPECT_EQ(item->img.img_texture->width(), 16);

    Store("c2", "No picture", false);
    const auto bare = hotcomp->Get_Item("c2");
    ASSERT_TRUE(bare->img.img_texture);
    EXPECT_EQ(bare->img.img_texture->width(), 128) << "a blank 128 x 128 picture";
    EXPECT_TRUE(bare->xml.xml_doc) << "the scene still opens";
}

TEST_F(LocalCreations, SavingTwiceOverwritesInPlaceAndDeletingRemovesTheFourKeys) {
    Store("a", "A");
    Store("b", "B");
    Store("a", "A again");
    // Saving "a" gives "a", saving "b" puts it in front as "b,a", and saving "a" again replaces
    // its records without moving it.
    EXPECT_EQ(settings().getString("creations"), "b,a") << "newest first; a second save keeps the place";
    EXPECT_EQ(hotcomp->Get_Item("a")->alias, "A again");
    hotcomp->DeleteItem("a");
    EXPECT_EQ(settings().getString("creations"), "b");
    // Goes through the same list of record names that GUI_HOTCOMP declares, so a record added
    // there is checked here as well.
    for (const char* record : GUI_HOTCOMP::kRecords)
        EXPECT_FALSE(settings().hasKey(GUI_HOTCOMP::RecordKey("a", record))) << record;
}

TEST_F(LocalCreations, MissingOrUnreadableRecordsShowAsAnEmptyItemAndTheOthersOpen) {
    Store("good", "Good");
    // Three kinds of damage stand before one intact creation: "gone" has no records, "bad64" has
    // properties that do not decode, and "badxml" has properties that decode to unclosed XML.
    // Placing "good" last shows that reading goes on after each failure.
    settings().setString("creations", "gone,bad64,badxml,good");
    settings().setString("CREATION#bad64_properties", "%%% not base64");
    // The scene record itself is valid. The item still has to come out without a scene, so
    // unreadable properties are enough to leave the whole item empty.
    settings().setString("CREATION#bad64_xml_doc", UTF8ToBase64(kScene));
    settings().setString("CREATION#bad64_xml_img", "");
    settings().setString("CREATION#badxml_properties", UTF8ToBase64("<item><id>"));
    settings().setString("CREATION#badxml_xml_doc", UTF8ToBase64(kScene));
    settings().setString("CREATION#badxml_xml_img", "");
    platform::LogCapture log;
    hotcomp->OpenCreations();
    const auto& items = browser->fw->divs.at(0)->items;
    // The add card plus the four listed creations; a damaged one keeps its place in the page.
    // Indexes 1 to 3 are therefore the damaged ones and 4 the intact one.
    ASSERT_EQ(items.size(), 5u);
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_TRUE(items[i]->onclick.empty()) << items[i]->id;
        EXPECT_FALSE(items[i]->xml.xml_doc) << items[i]->id;
    }
    EXPECT_EQ(items[4]->onclick, "loadxml");
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "creation bad64 "), 1);
    EXPECT_EQ(log.count(platform::LogLevel::Warning, "creation badxml "), 1);
}

TEST_F(LocalCreations, ASubmittedItemIsStoredUnderItsOwnIdOrAFreshOne) {
    hotcomp->OpenCreations();
    auto edited = std::make_shared<bw_item>();
    edited->id = "mine";
    edited->xml.xml_doc = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(edited->xml.xml_doc->load_string(kScene));
    // For an offline target the whole creation has to finish inside startRoutine, since no frame
    // runs before the stored ids are read.
    browser->startRoutine(browser->CreateITEM(edited, true, bw_additemto::offline));
    auto fresh = std::make_shared<bw_item>();
    browser->startRoutine(browser->CreateITEM(fresh, true, bw_additemto::offline));
    // New creations go to the front, so the item without an id, submitted second, is at index 0
    // under its generated id and "mine" is at index 1.
    const auto ids = hotcomp->GetIds();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1], "mine");
    EXPECT_FALSE(ids[0].empty());
    EXPECT_NE(ids[0], "mine");
    EXPECT_EQ(browser->interfaz, Interfaz::offline_creations);
    EXPECT_EQ(browser->fw->divs.at(0)->items.size(), 3u) << "the creations are shown again";
    EXPECT_TRUE(server->router().decodedOf("CreateITEMV2").empty());
}

TEST_F(LocalCreations, DeletingALocalCreationSendsNothing) {
    Store("a", "A");
    hotcomp->OpenCreations();
    // Index 1 is the stored creation, as the add card takes index 0. The local shared pointer
    // keeps the item alive while the delete rebuilds the page that held it.
    const auto item = browser->fw->divs.at(0)->items.at(1);
    browser->startRoutine(browser->DeleteITEM(item, true));
    EXPECT_TRUE(hotcomp->GetIds().empty());
    // Only the add card is left, which shows that the page was built again after the store had
    // changed.
    EXPECT_EQ(browser->fw->divs.at(0)->items.size(), 1u);
    EXPECT_TRUE(server->router().decodedOf("DeleteITEM").empty());
}

} // namespace
